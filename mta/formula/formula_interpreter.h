#pragma once

#include <cstdint>
#include <memory>

namespace xq::mta::formula {

class formula_cell;

// Evaluates the tokens of one formula cell and stores the result as the cell's cached value, or
// lists the ranges the formula reads. Built for one call on the caller's thread; the cell and
// its context outlive it.
class formula_interpreter {
public:
    explicit formula_interpreter(formula_cell& cell);
    ~formula_interpreter();
    formula_interpreter(const formula_interpreter&) = delete;
    formula_interpreter& operator=(const formula_interpreter&) = delete;

    // Failures inside the formula become its error value. An empty token list leaves the cell
    // as it is. Throws formula_error code 3 for a range operator on other operands than ranges
    // of one table, and std::runtime_error "unsupported parameter combination" from the
    // operators; the cell then keeps its cached value.
    void interpret();
    // Hands the cell the absolute ranges of its references, in order, and sets its volatile
    // mark when it calls NOW; evaluates nothing.
    void get_reference_tokens();
    // The code of the last failure detected, 0 for none.
    int32_t get_error() const;

    class impl;

private:
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::mta::formula
