/*
 * Evaluates one formula cell's token list by recursive descent and stores the result as the cell's
 * value. init flattens the cell's tokens into a list of pointers, splicing in the tokens of each
 * defined name. expression() then walks that list through one method per precedence level, and
 * each level pushes its result on a stack of token pointers. New values live in deque stores so
 * those pointers stay valid, and a failure inside the formula is pushed as an error token that
 * outer levels pass on rather than combine. interpret pops the top of the stack, calls
 * put_reference_tokens, and only then stores the value or reports an empty stack.
 */
#include "mta/formula/formula_interpreter.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "mta/formula/formula_cell.h"
#include "mta/formula/formula_compare.h"
#include "mta/formula/formula_function.h"
#include "mta/formula/formula_interpreter_impl.h"
#include "mta/formula/formula_operation.h"
#include "mta/formula/model_context.h"

namespace xq::mta::formula {

namespace {

// Deeper nesting of parentheses and function calls ends in an error value: each level costs a
// dozen stack frames.
constexpr int32_t max_depth = 256;
// Expanded defined names may not grow the token list past this.
constexpr std::size_t max_tokens = std::size_t{1} << 20;

// The operation unit throws std::runtime_error with this same text, so callers see one message for
// both sources.
const char* const unsupported = "unsupported parameter combination";
const char* const value_message = "#VALUE";
const char* const deep_message = "The formula is nested too deeply.";

// The code is cast straight to the error enumeration.
formula_error make_error(int32_t code, std::string message)
{
    return formula_error(static_cast<err::formula_error_enum>(code), std::move(message));
}

// An inclusive test on opcode numbers, so each grammar level names its operators as one contiguous
// block, such as eq to ge for the comparisons.
bool in(opcode_t op, opcode_t low, opcode_t high)
{
    const auto value = static_cast<int32_t>(op);
    return value >= static_cast<int32_t>(low) && value <= static_cast<int32_t>(high);
}

// The token of a value of any kind but a defined name.
token_t to_token(token_value_t&& value)
{
    // A defined name never becomes a result, and reaching one throws the unsupported message;
    // every other alternative goes to the token_t constructor for its type.
    return std::visit(
        [](auto&& v) -> token_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, defined_name_key>)
                throw std::runtime_error(unsupported);
            else if constexpr (std::is_same_v<T, tabledef_ref> || std::is_same_v<T, matrix_t>)
                return token_t(v);
            else
                return token_t(static_cast<const T&>(v));
        },
        std::move(value));
}

// A scalar operand of & as text; empty for other kinds.
std::optional<std::string> concat_text(const token_value_t& value)
{
    // The shortest decimal form that reads back as the same double, so 2 joins as "2" and 0.1 as
    // "0.1".
    const auto number_text = [](double x) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
        return std::string(buffer, result.ptr);
    };
    // Index 0 is a number, 1 a boolean, 2 a text and 3 a date-time, which joins by its serial
    // number; any other alternative makes join throw.
    switch (value.index()) {
    case 0:
        return number_text(std::get<0>(value));
    case 1:
        return std::string(std::get<1>(value) ? "TRUE" : "FALSE");
    case 2:
        return std::string(std::get<2>(value));
    case 3:
        return number_text(std::get<3>(value).to_serial());
    default:
        return std::nullopt;
    }
}

} // namespace

formula_interpreter::impl::impl(formula_cell& cell) : m_context(cell.context()), m_cell(cell) {}

// Every store is cleared before the list is rebuilt, because stack entries point into them.
void formula_interpreter::impl::init()
{
    m_stack.clear();
    m_tokens.clear();
    m_reference_store.clear();
    m_result_store.clear();
    m_texts.clear();
    m_joined.clear();
    m_expanding.clear();
    m_expansion_failed = false;
    m_union_set = nullptr;
    m_depth = 0;
    m_cursor = 0;
    // On failure the list is emptied, but the reason is already on the stack and
    // m_expansion_failed stops interpret from treating the formula as empty; expression then sees
    // the error on top and leaves it as the value.
    if (!std::as_const(m_cell).tokens().empty() && !expand_tokens(m_cell.tokens())) {
        m_tokens.clear();
        m_expansion_failed = true;
    }
}

// Works depth-first: each defined name is replaced in place by its own tokens. Only pointers into
// the cell's and the names' vectors are kept, so those vectors must not change during the run.
bool formula_interpreter::impl::expand_tokens(const std::vector<token_t>& tokens)
{
    for (const token_t& token : tokens) {
        if (token.opcode != opcode_t::defined_name) {
            // Caps the flattened list at 2^20 pointers; a name used many times inside other names
            // could otherwise multiply its length.
            if (m_tokens.size() >= max_tokens) {
                push_error(3, "The formula is too long.");
                return false;
            }
            m_tokens.push_back(&token);
            continue;
        }
        const std::vector<token_t>* name_tokens = get_tokens_for_defined_name(token);
        // An unknown name leaves an error token on the stack while expansion goes on, and the
        // first level that checks the top returns that error.
        if (!name_tokens) {
            push_error(5, "undefined name");
            continue;
        }
        // A name met again inside its own expansion would expand without end.
        if (std::find(m_expanding.begin(), m_expanding.end(), name_tokens) != m_expanding.end()) {
            push_error(5, "undefined name");
            return false;
        }
        // More than max_depth nested names would recurse too deeply in this function itself.
        if (m_expanding.size() >= static_cast<std::size_t>(max_depth)) {
            push_error(3, deep_message);
            return false;
        }
        // A vector is on m_expanding only while its own tokens are spliced in, so =N+N may still
        // expand N twice side by side.
        m_expanding.push_back(name_tokens);
        const bool expanded = expand_tokens(*name_tokens);
        m_expanding.pop_back();
        if (!expanded)
            return false;
    }
    return true;
}

const std::vector<token_t>* formula_interpreter::impl::get_tokens_for_defined_name(const token_t& token) const
{
    return m_context.get_tokens_for_defined_name(std::get<defined_name_key>(token.value));
}

// Never moves past the end, so has_token stays false once the end is reached.
void formula_interpreter::impl::next()
{
    if (has_token())
        ++m_cursor;
}

// The result store is a deque, so pointers to its earlier elements stay valid as it grows.
void formula_interpreter::impl::push_extra_token(token_t&& token)
{
    m_result_store.push_back(std::move(token));
    push_stack(&m_result_store.back());
}

// Records the code for get_error and pushes the error as an ordinary operand.
void formula_interpreter::impl::push_error(int32_t code, std::string message)
{
    m_error = code;
    push_extra_token(token_t(make_error(code, std::move(message))));
}

// Returns null on an empty stack instead of throwing; interpret relies on this.
const token_t* formula_interpreter::impl::pop_stack()
{
    const token_t* top = get_stack_top();
    if (top)
        m_stack.pop_front();
    return top;
}

const token_t& formula_interpreter::impl::pop_operand()
{
    const token_t* top = pop_stack();
    if (!top)
        throw_empty_stack();
    return *top;
}

// m_error is set before the throw, so get_error still reports code 10 after the exception has left
// interpret.
void formula_interpreter::impl::throw_empty_stack()
{
    m_error = 10;
    throw make_error(10, "No data or wrong type of data on the stack.");
}

bool formula_interpreter::impl::top_is_error() const
{
    const token_t* top = get_stack_top();
    return top && top->opcode == opcode_t::error;
}

// Failures travel as values: an error operand is the result, the left one first.
bool formula_interpreter::impl::pass_error(const token_t& left, const token_t& right)
{
    if (left.opcode != opcode_t::error && right.opcode != opcode_t::error)
        return false;
    push_stack(left.opcode == opcode_t::error ? &left : &right);
    return true;
}

// The tokens of a prefix minus and a postfix percent stand for the factors -1 and 0.01, so calc
// applies both as multiplications: 50% is 0.01 * 50 and -x is -1 * x.
token_value_t formula_interpreter::impl::convert(const token_t& token) const
{
    if (token.opcode == opcode_t::neg)
        return -1.0;
    if (token.opcode == opcode_t::percent)
        return 0.01;
    return token.value;
}

// Example: for A&B&C the first join stores "AB" in m_texts behind a new result token. The next
// join finds that token as its left operand in m_joined and appends "C" to the same string.
void formula_interpreter::impl::join(const token_t& left, const token_t& right)
{
    const auto y = concat_text(convert(right));
    if (const auto grown = m_joined.find(&left); grown != m_joined.end() && y) {
        auto [token, text] = grown->second;
        text->append(*y);
        // append may reallocate the string, so the token's view is taken again from it.
        token->value = std::string_view(*text);
        push_stack(token);
        return;
    }
    const auto x = concat_text(convert(left));
    if (!x || !y)
        throw std::runtime_error(unsupported);
    std::string& text = m_texts.emplace_back(*x + *y);
    push_extra_token(token_t(std::string_view(text)));
    token_t& token = m_result_store.back();
    // Keyed by the new token, so a later join with this token on its left grows this text.
    m_joined.emplace(&token, std::pair{&token, &text});
}

// Error operands win before any conversion, & goes to join as text, and every other operator
// converts both tokens and calls the operation unit.
void formula_interpreter::impl::calc(opcode_t op, const token_t& left, const token_t& right)
{
    if (pass_error(left, right))
        return;
    if (op == opcode_t::concat) {
        join(left, right);
        return;
    }
    const token_value_t a = convert(left);
    const token_value_t b = convert(right);
    token_value_t result;
    switch (op) {
    case opcode_t::add: result = plus_op(a, b); break;
    case opcode_t::sub: result = sub_op(a, b); break;
    case opcode_t::mul:
    case opcode_t::neg:
    case opcode_t::percent: result = mul_op(a, b); break;
    case opcode_t::div: result = div_op(a, b); break;
    case opcode_t::pow: result = pow_op(a, b); break;
    case opcode_t::eq: result = equal_cmp(a, b); break;
    case opcode_t::ne: result = not_equal_cmp(a, b); break;
    case opcode_t::lt: result = less_cmp(a, b); break;
    case opcode_t::gt: result = greater_cmp(a, b); break;
    case opcode_t::le: result = less_equal_cmp(a, b); break;
    case opcode_t::ge: result = greater_equal_cmp(a, b); break;
    default: throw std::runtime_error(unsupported);
    }
    push_extra_token(to_token(std::move(result)));
}

void formula_interpreter::impl::binary_level(void (impl::*operand)(), opcode_t low, opcode_t high, step_t step)
{
    (this->*operand)();
    // An error left by the first operand ends the level, and that error is the level's result.
    if (top_is_error())
        return;
    // Pairs are combined left to right, so 1-2-3 reads as (1-2)-3 = -4.
    while (has_token() && in(current().opcode, low, high)) {
        const opcode_t op = current().opcode;
        // The left operand is popped before the right side is parsed, so the right operand is the
        // next top of the stack.
        const token_t& left = pop_operand();
        next();
        (this->*operand)();
        const token_t& right = pop_operand();
        (this->*step)(op, left, right);
    }
}

// Percent binds tighter than ^ and repeats: 50%% is 0.01 * (0.01 * 50) = 0.005.
void formula_interpreter::impl::postfix()
{
    prefix();
    if (top_is_error())
        return;
    while (current_is(opcode_t::percent)) {
        const token_t& percent = current();
        next();
        const token_t& value = pop_operand();
        calc(opcode_t::percent, percent, value);
    }
}

// A run of minus signs is applied innermost first, without a frame per sign.
void formula_interpreter::impl::prefix()
{
    if (top_is_error())
        return;
    // Signs are collected first and applied from the last one read outward, so --2 is -1 * (-1 *
    // 2) = 2.
    std::vector<const token_t*> minus;
    while (current_is(opcode_t::neg)) {
        minus.push_back(&current());
        next();
    }
    // The operand under the signs is the union level, so a sign binds looser than :, the
    // intersection and the union.
    Union();
    for (auto it = minus.rbegin(); it != minus.rend(); ++it) {
        const token_t& value = pop_operand();
        calc(opcode_t::neg, **it, value);
    }
}

// Every branch but the parenthesis ends by stepping past one token. function leaves the cursor on
// its closing parenthesis, so that step moves beyond it.
void formula_interpreter::impl::factor()
{
    // No operand is left, as after a trailing operator: #VALUE with code 3.
    if (!has_token()) {
        push_error(3, value_message);
        return;
    }
    const token_t& token = current();
    switch (token.opcode) {
    case opcode_t::open_paren:
        parenthesis();
        return;
    case opcode_t::open_brace:
        constant_array();
        break;
    case opcode_t::number:
    case opcode_t::text:
    case opcode_t::boolean:
    case opcode_t::datetime:
    case opcode_t::error:
        push_stack(&token);
        break;
    case opcode_t::ref:
        reference();
        break;
    case opcode_t::range:
        range();
        break;
    case opcode_t::table_ref:
        table_ref();
        break;
    case opcode_t::function:
        function();
        break;
    // An operator or separator where an operand belongs, such as a closing parenthesis, gives
    // #VALUE and leaves the cursor on it.
    default:
        push_error(3, value_message);
        return;
    }
    next();
}

// Depth counts open parentheses and function arguments together, capping the recursion at 256
// levels.
void formula_interpreter::impl::parenthesis()
{
    if (m_depth >= max_depth) {
        push_error(3, deep_message);
        return;
    }
    ++m_depth;
    next();
    expression();
    --m_depth;
    // A missing closing parenthesis gives code 11 only when the inner expression has not failed
    // already, so the first error is kept.
    if (current_is(opcode_t::close_paren))
        next();
    else if (!top_is_error())
        push_error(11, "incomplete paren.");
}

// Only the empty array {} is read, and it yields matrix_t(1, 1); any element gives code 3.
void formula_interpreter::impl::constant_array()
{
    next();
    if (current_is(opcode_t::close_brace))
        push_extra_token(token_t(matrix_t(1, 1)));
    else
        push_error(3, "An error ocured while interpreting constant array.");
}

// The call leaves the cursor on its closing parenthesis. The function table computes nothing, so
// a call yields the one value it leaves among the arguments, else #VALUE.
void formula_interpreter::impl::function()
{
    const function_opcode_t function = std::get<function_opcode_t>(current().value);
    // NOW marks the cell volatile as soon as the call is read, even if the call fails later.
    if (function == now_function)
        m_cell.set_volatile__();
    next();
    if (!current_is(opcode_t::open_paren)) {
        push_error(3, value_message);
        return;
    }
    if (m_depth >= max_depth) {
        push_error(3, deep_message);
        return;
    }
    next();
    std::deque<token_value_t> args;
    if (!current_is(opcode_t::close_paren)) {
        for (;;) {
            // Depth is raised around each argument, not around the whole call.
            ++m_depth;
            expression();
            --m_depth;
            const token_t& arg = pop_operand();
            // The first error argument becomes the call's result, and the remaining arguments are
            // not parsed.
            if (arg.opcode == opcode_t::error) {
                push_stack(&arg);
                return;
            }
            args.push_back(convert(arg));
            if (!current_is(opcode_t::arg_sep))
                break;
            next();
        }
    }
    if (!current_is(opcode_t::close_paren)) {
        push_error(11, "incomplete paren.");
        return;
    }
    // Example: since args stays as it is, f(5) yields 5, while f() or f(1,2) gives #VALUE with
    // code 3.
    formula_function(m_context).interpret(function, args);
    if (args.size() != 1) {
        push_error(3, value_message);
        return;
    }
    push_extra_token(to_token(std::move(args.front())));
}

void formula_interpreter::impl::interpret()
{
    init();
    // An empty formula with no expansion failure leaves the cell untouched.
    if (m_tokens.empty() && !m_expansion_failed)
        return;
    expression();
    std::optional<token_value_t> value;
    // Only the top of the stack is taken, and its value is copied out before put_reference_tokens
    // runs.
    if (const token_t* top = pop_stack())
        value = top->value;
    put_reference_tokens();
    // An empty stack is reported only after put_reference_tokens has run.
    if (!value)
        throw_empty_stack();
    m_cell.set_formula_value__(*value);
}

formula_interpreter::formula_interpreter(formula_cell& cell) : m_impl(std::make_unique<impl>(cell)) {}

formula_interpreter::~formula_interpreter() = default;

void formula_interpreter::interpret()
{
    m_impl->interpret();
}

void formula_interpreter::get_reference_tokens()
{
    m_impl->get_reference_tokens();
}

int32_t formula_interpreter::get_error() const
{
    return m_impl->get_error();
}

} // namespace xq::mta::formula
