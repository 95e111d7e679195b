#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mta/table/cell/cell_raw.h"
#include "mta/table/style/style_settings.h"
#include "mta/types/cell_role.h"
#include "mta/types/cell_value.h"

namespace xq::mta {

class Table;

// A read-only snapshot of one cell, taken at construction; it follows no later change and
// takes no lock.
class cell_t {
public:
    // Throws mta_error "Fatal error: Illegal cell coordinates." outside the table.
    cell_t(const Table& table, int32_t row, int32_t col);
    // From a reader's record; the table is not read.
    cell_t(const Table& table, const cell_raw_t& raw);

    int32_t row() const { return m_row; }
    int32_t col() const { return m_col; }
    uint16_t style_id() const { return m_style_id; }
    int32_t shared_string_index() const { return m_sst_index; }
    cell_value_type value_type() const { return m_type; }
    const std::optional<cell_value_t>& value() const { return m_value; }

    // Only for a number held as a number (not a formula's result).
    bool get_num_value(double* value) const;
    style_settings_t get_style() const;
    // The plain text, also of a rich text; empty without one.
    std::string_view get_text() const;
    const rich_text* get_rich_text() const;
    std::string_view get_formula_expr() const;
    std::optional<error_value_enum> get_error() const;
    // A number shown by a date or time format is a date-time.
    cell_role_enum get_cell_role() const;

    // Throws mta_error for a value outside the enumeration.
    static std::string_view get_error_string(error_value_enum value);

private:
    void get_cell__();

    const Table& m_table;
    int32_t m_row;
    int32_t m_col;
    uint16_t m_style_id;
    int32_t m_sst_index = -1;
    std::optional<cell_value_t> m_value;
    cell_value_type m_type = cell_value_type::none;
    // Turns to datetime once the number format was found to show one.
    mutable cell_role_enum m_role = cell_role_enum::empty;
};

} // namespace xq::mta
