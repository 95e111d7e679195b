#pragma once

#include <cstdint>

namespace xq::mta {
class Table;
}

namespace xq::mta::formula {

// The formula engine's view of one table; the table owns one.
class formula_model_context {
public:
    explicit formula_model_context(Table& table) : m_table(table) {}
    formula_model_context(const formula_model_context&) = delete;
    formula_model_context& operator=(const formula_model_context&) = delete;

    Table& table() const { return m_table; }
    int32_t get_table_id() const;

private:
    Table& m_table;
};

} // namespace xq::mta::formula
