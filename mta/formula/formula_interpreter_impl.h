#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mta/formula/formula_interpreter.h"
#include "mta/formula/formula_token.h"

// The evaluator behind formula_interpreter; shared by its units only.
namespace xq::mta::formula {

class formula_cell;
class model_context;

inline constexpr function_opcode_t now_function{321};

class formula_interpreter::impl {
public:
    explicit impl(formula_cell& cell);

    void interpret();
    void get_reference_tokens();
    int32_t get_error() const { return m_error; }

private:
    // Token list
    void init();
    // False when a name refers back to itself or the list grows past its caps; the reason is
    // then on the stack.
    bool expand_tokens(const std::vector<token_t>& tokens);
    const std::vector<token_t>* get_tokens_for_defined_name(const token_t& token) const;
    bool has_token() const { return m_cursor < m_tokens.size(); }
    const token_t& current() const { return *m_tokens[m_cursor]; }
    bool current_is(opcode_t op) const { return has_token() && current().opcode == op; }
    void next();

    // Stack; its entries point into the token list's targets or the two stores, whose elements
    // never move while the run lasts.
    void push_stack(const token_t* token) { m_stack.push_front(token); }
    void push_extra_token(token_t&& token);
    void push_error(int32_t code, std::string message);
    const token_t* get_stack_top() const { return m_stack.empty() ? nullptr : m_stack.front(); }
    const token_t* pop_stack();
    // The top entry, taken off; throws code 10 when there is none.
    const token_t& pop_operand();
    [[noreturn]] void throw_empty_stack();
    bool top_is_error() const;
    // Pushes the first error operand as the result; false when neither is one.
    bool pass_error(const token_t& left, const token_t& right);

    token_value_t convert(const token_t& token) const;
    void calc(opcode_t op, const token_t& left, const token_t& right);
    void union_step(opcode_t, const token_t& left, const token_t& right);
    void intersect_step(opcode_t, const token_t& left, const token_t& right);
    void range_step(opcode_t, const token_t& left, const token_t& right);
    // Joins the operands of &. A text an earlier join of this evaluation made grows in place, so
    // a chain of joins holds its one result rather than every text on the way to it.
    void join(const token_t& left, const token_t& right);

    // Grammar, loosest level first
    void expression() { compare(); }
    using step_t = void (impl::*)(opcode_t, const token_t&, const token_t&);
    void compare() { binary_level(&impl::concat, opcode_t::eq, opcode_t::ge, &impl::calc); }
    void concat() { binary_level(&impl::addsub, opcode_t::concat, opcode_t::concat, &impl::calc); }
    void addsub() { binary_level(&impl::muldiv, opcode_t::add, opcode_t::sub, &impl::calc); }
    void muldiv() { binary_level(&impl::power, opcode_t::mul, opcode_t::div, &impl::calc); }
    void power() { binary_level(&impl::postfix, opcode_t::pow, opcode_t::pow, &impl::calc); }
    void postfix();
    void prefix();
    void Union() { binary_level(&impl::intersect, opcode_t::union_op, opcode_t::union_op, &impl::union_step); }
    void intersect()
    {
        binary_level(&impl::Range, opcode_t::intersection, opcode_t::intersection, &impl::intersect_step);
    }
    void Range() { binary_level(&impl::factor, opcode_t::range_op, opcode_t::range_op, &impl::range_step); }
    // A left-associative level: an operand, then pairs of an operator from low to high and an
    // operand, each pair combined by step with the result so far.
    void binary_level(void (impl::*operand)(), opcode_t low, opcode_t high, step_t step);
    void factor();
    void parenthesis();
    void constant_array();
    void function();

    // References
    void reference();
    void range();
    void table_ref();
    range_t range_op(const token_t& left, const token_t& right);
    range_t intersect_op(const token_t& left, const token_t& right);
    // Adds right to the set of `into`, or makes a new set of left and right when `into` is null;
    // returns the set's token.
    token_t* union_op(const token_t& left, const token_t& right, token_t* into);
    void push_reference(const range_t& range);
    // A reference to no cell of the sheet: #REF! as the operand.
    void push_reference_error();
    void put_reference_tokens();

    model_context& m_context;
    formula_cell& m_cell;
    std::vector<const token_t*> m_tokens;
    std::deque<token_t> m_reference_store;
    int32_t m_error = 0;
    std::deque<token_t> m_result_store;
    std::deque<const token_t*> m_stack;
    std::size_t m_cursor = 0;
    // Texts the joins made, each viewed by one token of the result store; by that token, the
    // text and the token to update when it grows.
    std::deque<std::string> m_texts;
    std::unordered_map<const token_t*, std::pair<token_t*, std::string*>> m_joined;
    // Names being expanded, innermost last, by their token vectors.
    std::vector<const std::vector<token_t>*> m_expanding;
    bool m_expansion_failed = false;
    // The range set the union level made last.
    token_t* m_union_set = nullptr;
    int32_t m_depth = 0;
};

} // namespace xq::mta::formula
