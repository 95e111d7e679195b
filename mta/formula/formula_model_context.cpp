#include "mta/formula/formula_model_context.h"

#include <memory>

#include "mta/formula/formula_cell.h"
#include "mta/formula/table_formula_model.h"
#include "mta/table/table/table.h"

namespace xq::mta::formula {

// A table without a document answers A1 notation.
int32_t formula_model_context::get_reference_mode() const
{
    return 3;
}

bool formula_model_context::is_func_arg_sep(char c) const
{
    return is_arg_or_col_sep(get_reference_mode(), c);
}

bool formula_model_context::is_matrix_row_sep(char c) const
{
    return is_row_sep(get_reference_mode(), c);
}

std::string_view formula_model_context::get_table_name() const
{
    return {};
}

std::string_view formula_model_context::get_group_name() const
{
    return {};
}

// Without a registry of tables no id names a table; an unknown id answers an empty range.
range_t formula_model_context::get_table_span(int32_t) const
{
    return {};
}

bool formula_model_context::is_registered_table_id(int32_t id) const
{
    return get_table(id) != nullptr;
}

Table* formula_model_context::get_table(int32_t) const
{
    return nullptr;
}

int32_t formula_model_context::get_table_id() const
{
    int32_t id = 0;
    m_table.get_table_id(id, {}, {}, {});
    return id;
}

bool formula_model_context::get_table_id(int32_t& id, std::string_view name, std::string_view sheet,
                                         std::string_view file) const
{
    return m_table.get_table_id(id, name, sheet, file);
}

bool formula_model_context::has_defined_name(const defined_name_key&) const
{
    return false;
}

defined_name_manager* formula_model_context::get_defined_name_manager()
{
    return nullptr;
}

const std::vector<token_t>* formula_model_context::get_tokens_for_defined_name(const defined_name_key&) const
{
    return nullptr;
}

std::optional<cell_value_t> formula_model_context::get_cell_value(int32_t, int32_t) const
{
    return std::nullopt;
}

matrix_t formula_model_context::get_range_value(const range_t& range) const
{
    return m_table.columns().get_range_value(range);
}

// A table without a document has no structured references to resolve.
range_set_t formula_model_context::get_table_ref_range(const coord_t&, std::string_view, tabledef_item_enum,
                                                       std::string_view, std::string_view) const
{
    return {};
}

table_formula_model* formula_model_context::get_formula_model()
{
    return m_table.get_formula_model_();
}

void formula_model_context::set_formula_cell(formula_cell* cell)
{
    // Owned here until the cell store has taken it, so a refused position frees it.
    std::unique_ptr<formula_cell> owned(cell);
    const coord_t where = owned->coordinate();
    Column& column = m_table.create_column_if_not_exists(where.col);
    column.cells().set(static_cast<std::size_t>(where.row - 1), owned.get());
    owned.release();
}

formula_cell* formula_model_context::get_formula_cell(const coord_t& where) const
{
    if (!m_table.valid_coord(where.row, where.col))
        return nullptr;
    const Column* column = m_table.columns().get_column(where.col);
    return column ? column->get_formula_cell(where.row) : nullptr;
}

void formula_model_context::release_formula_cell(const formula_cell& cell) noexcept
{
    try {
        table_formula_model::release_formula_cell(cell);
    } catch (...) {
        // A registration that cannot be taken back is left behind; the cell still goes.
    }
}

} // namespace xq::mta::formula
