#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "common/include/datetime/datetime_base.h"
#include "mta/table/cell/cell_role.h"
#include "mta/table/cell/error_value.h"
#include "mta/types/range.h"

namespace xq::mta::formula {

class formula_model_context;

// The cached result of a formula; monostate while the formula has none (dirty).
using formula_value_t =
    std::variant<std::monostate, double, std::string, bool, datetime_base_t<1900, true>, error_value_enum>;

// One formula of a table: where it stands, its expression text (without the leading "=")
// and its cached result. Owned by the formula block of its column, hence not copyable.
class formula_cell {
public:
    formula_cell(formula_model_context& context, const coord_t& coordinate, std::string_view expr);
    formula_cell(const formula_cell&) = delete;
    formula_cell& operator=(const formula_cell&) = delete;

    formula_model_context& context() const { return m_context; }
    const coord_t& coordinate() const { return m_coordinate; }
    // The column store keeps this true when the cell moves with its rows or columns.
    void set_coordinate(const coord_t& coordinate) { m_coordinate = coordinate; }

    std::string_view get_expr() const { return m_expr; }

    void set_formula_value(formula_value_t value) { m_value = std::move(value); }
    void set_dirty() { m_value = std::monostate(); }
    const formula_value_t& get_formula_value() const { return m_value; }
    cell_role_enum get_formula_role() const;

private:
    formula_model_context& m_context;
    coord_t m_coordinate;
    std::string m_expr;
    formula_value_t m_value;
};

} // namespace xq::mta::formula
