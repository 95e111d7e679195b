#pragma once

#include "mta/formula/formula_model_context.h"

namespace xq::mta::formula {

// The formulas of one table, built over the table's context; the table owns one.
class table_formula_model {
public:
    explicit table_formula_model(formula_model_context& context) : m_context(context) {}
    table_formula_model(const table_formula_model&) = delete;
    table_formula_model& operator=(const table_formula_model&) = delete;

    formula_model_context& context() const { return m_context; }

private:
    formula_model_context& m_context;
};

} // namespace xq::mta::formula
