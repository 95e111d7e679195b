/*
 * Answers the formula engine's questions by calling into the Table held by reference, so each
 * result reflects the table's current state rather than a stored copy. Answers that need the
 * document go through get_doc_model_access and fall back to an empty view, -1, 0 or an empty set
 * when the table has none. Lookups of other tables share get_table, which asks the table for a
 * workbook table by id. Formula cells are stored on the table, while releasing one goes to the
 * table formula model.
 */
#include "mta/table/formula_model/formula_model_context.h"

#include "mta/formula/formula_cell.h"
#include "mta/table/cell/cell.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/document_model_access.h"
#include "mta/table/table/table.h"

namespace xq::mta::formula {

int32_t formula_model_context::get_reference_mode() const
{
    // Read from the table on every call; the separator tests below depend on it, so a change of
    // the table's mode changes which characters split arguments and matrix rows.
    return m_table.formula_ref_mode();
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
    return m_table.get_name();
}

// The group's name comes from the document: a table without one has none.
std::string_view formula_model_context::get_group_name() const
{
    return m_table.get_doc_model_access() ? m_table.get_group_name() : std::string_view();
}

int32_t formula_model_context::workbook_key() const
{
    return m_table.group_key();
}

// An id that names no table answers an empty range.
range_t formula_model_context::get_table_span(int32_t id) const
{
    const Table* table = get_table(id);
    // The span is built from the found table's own row and column counts, not from this table's.
    return table ? table_span(id, table->row_count(), table->col_count()) : range_t();
}

bool formula_model_context::is_registered_table_id(int32_t id) const
{
    return get_table(id) != nullptr;
}

Table* formula_model_context::get_table(int32_t id) const
{
    return m_table.get_workbook_table(id);
}

const model_context* formula_model_context::get_table_context(int32_t id) const
{
    const Table* table = get_table(id);
    // Null both for an id that names no table and for a table that has no formula model yet.
    if (!table || !table->get_formula_model_())
        return nullptr;
    return &table->get_formula_model_()->context();
}

int32_t formula_model_context::get_table_id() const
{
    // Asked with an empty name, sheet and file; 0 stays if the call leaves the id unset.
    int32_t id = 0;
    m_table.get_table_id(id, {}, {}, {});
    return id;
}

int64_t formula_model_context::sheet_position(int32_t id) const
{
    const document_model_access* access = m_table.get_doc_model_access();
    // -1 when the table has no document access.
    return access ? access->get_sheet_position(id) : -1;
}

bool formula_model_context::get_table_id(int32_t& id, std::string_view name, std::string_view sheet,
                                         std::string_view file) const
{
    return m_table.get_table_id(id, name, sheet, file);
}

// A table without a document links to nothing.
int32_t formula_model_context::external_link_count() const
{
    const document_model_access* access = m_table.get_doc_model_access();
    return access ? access->external_link_count() : 0;
}

bool formula_model_context::has_defined_name(const defined_name_key& key) const
{
    return m_table.has_defined_name(key);
}

bool formula_model_context::names_tabledef(std::string_view name) const
{
    return m_table.calls_table(name);
}

bool formula_model_context::table_before_name(std::string_view name, const defined_name_key& found) const
{
    return m_table.table_before_name(name, found);
}

defined_name_manager* formula_model_context::get_defined_name_manager()
{
    return m_table.get_defined_name_manager();
}

const std::vector<token_t>* formula_model_context::get_tokens_for_defined_name(const defined_name_key& key) const
{
    return m_table.get_defined_name_tokens(key);
}

// A cell outside the table holds no value.
std::optional<cell_value_t> formula_model_context::get_cell_value(int32_t row, int32_t col) const
{
    // The coordinate is checked before a cell_t is built over it.
    if (!m_table.valid_coord(row, col))
        return std::nullopt;
    return cell_t(m_table, row, col).value();
}

matrix_t formula_model_context::get_range_value(const range_t& range) const
{
    // Read through the table's column container, which answers the whole range as one matrix.
    return m_table.columns().get_range_value(range);
}

// A table without a document has no structured references to resolve.
range_set_t formula_model_context::get_table_ref_range(const coord_t& where, std::string_view table_name,
                                                       tabledef_item_enum item, std::string_view first_column,
                                                       std::string_view second_column) const
{
    const document_model_access* access = m_table.get_doc_model_access();
    if (!access)
        return {};
    return access->get_table_ref_range(where, table_name, item, first_column, second_column);
}

table_formula_model* formula_model_context::get_formula_model()
{
    return m_table.get_formula_model_();
}

void formula_model_context::set_formula_cell(formula_cell* cell)
{
    // The table takes the pointer: table_formula_model::set_formula__ hands it over with release,
    // so the table owns the cell from here on.
    m_table.set_formula_cell_(cell);
}

formula_cell* formula_model_context::get_formula_cell(const coord_t& where) const
{
    // Only the row and column reach the table; the coordinate's table id is ignored, so callers
    // first ask the context of the cell's own table, as formula_at does.
    return m_table.get_formula_cell__(where.row, where.col);
}

// noexcept, so an exception from unregistering would end the program; the try keeps it from
// leaving.
void formula_model_context::release_formula_cell(const formula_cell& cell) noexcept
{
    try {
        table_formula_model::release_formula_cell(cell);
    } catch (...) {
        // A registration that cannot be taken back is left behind; the cell still goes.
    }
}

void formula_model_context::note_formula_cell()
{
    // Only marks the table through may_refer_; the cell itself is not passed.
    m_table.may_refer_();
}

} // namespace xq::mta::formula
