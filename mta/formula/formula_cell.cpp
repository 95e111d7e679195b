#include "mta/formula/formula_cell.h"

namespace xq::mta::formula {

formula_cell::formula_cell(formula_model_context& context, const coord_t& coordinate, std::string_view expr)
    : m_context(context), m_coordinate(coordinate), m_expr(expr)
{
}

cell_role_enum formula_cell::get_formula_role() const
{
    switch (m_value.index()) {
    case 1:
        return cell_role_enum::number;
    case 2:
        return cell_role_enum::text;
    case 3:
        return cell_role_enum::boolean;
    case 4:
        return cell_role_enum::datetime;
    case 5:
        return cell_role_enum::error;
    default:
        return cell_role_enum::formula;
    }
}

} // namespace xq::mta::formula
