#include <string>
#include <utility>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/cell/rich_text.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/limits_clip.h"
#include "mta/table/table/style_ids.h"
#include "mta/table/table/table.h"

namespace xq::mta {

namespace {

constexpr uint16_t no_style = 0;

// The common path of every store: coordinate, refusals, the column, then the new cell's style.
// A new value drops the cell's phonetic flag, which belonged to the text it replaces.
template <typename Put>
bool store_value(Table& table, int32_t row, int32_t col, bool force, Put put)
{
    if (!table.valid_coord(row, col))
        return refuse("Cell coordinate out of range.");
    if (!force && !table.can_set_value_(row, col))
        return false;
    Column& column = table.create_column_if_not_exists(col);
    put(column);
    column.set_phonetic(row, false);
    table.format_non_empty_cell_(row, col);
    return true;
}

template <typename T>
bool store_number(Table& table, int32_t row, int32_t col, T value, bool force)
{
    return store_value(table, row, col, force,
                       [&](Column& column) { column.cells().set(static_cast<std::size_t>(row - 1), value); });
}

// A style that differs from another only in the inner horizontal line of a range.
style_settings_t without_inner_horizontal(style_settings_t settings)
{
    settings.border().horizontal = {};
    settings.border().set(border_t::horizontal_present, false);
    return settings;
}

// A cell's own style goes where it is the style of its line, or differs from it only in the inner
// horizontal line of a range; the id it keeps.
uint16_t restored_id(const style_manager_t& styles, uint16_t own, uint16_t line_id)
{
    if (own == no_style)
        return own;
    if (own == line_id
        || without_inner_horizontal(styles.get_style_by_id(own))
            == without_inner_horizontal(styles.get_style_by_id(line_id)))
        return no_style;
    return own;
}

int32_t index_of(const Table::metadata_map& map, int32_t row, int32_t col)
{
    const auto found = map.find({row, col});
    return found == map.end() ? -1 : found->second;
}

} // namespace

bool Table::set_value(int32_t row, int32_t col, const int32_t& value, bool force)
{
    return store_value(*this, row, col, force, [&](Column& column) { column.set_number(row, value); });
}

bool Table::set_value(int32_t row, int32_t col, const int64_t& value, bool force)
{
    return store_number(*this, row, col, value, force);
}

bool Table::set_value(int32_t row, int32_t col, const double& value, bool force)
{
    return store_value(*this, row, col, force, [&](Column& column) { column.set_double(row, value); });
}

bool Table::set_value(int32_t row, int32_t col, const bool& value, bool force)
{
    return store_number(*this, row, col, value, force);
}

bool Table::set_value(int32_t row, int32_t col, const error_value_enum& value, bool force)
{
    return store_number(*this, row, col, value, force);
}

bool Table::set_string(int32_t row, int32_t col, std::string_view text, bool force)
{
    return store_value(*this, row, col, force, [&](Column& column) { column.set_string(row, text); });
}

bool Table::set_rich_string(int32_t row, int32_t col, rich_text& text, bool force)
{
    return store_value(*this, row, col, force, [&](Column& column) { column.set_rich_string(row, text); });
}

bool Table::set_rich_text(int32_t row, int32_t col, rich_text text, const uint16_t* style_id, bool force)
{
    if (!style_id)
        return set_rich_string(row, col, text, force);
    if (!valid_coord(row, col))
        return refuse("Cell coordinate out of range.");
    if (!get_style_manager()->check_style_id(*style_id))
        return refuse("No such style id.");
    if (!set_rich_string(row, col, text, force))
        return false;
    m_columns->get_column(col)->set_style_id(row, *style_id);
    return true;
}

bool Table::set_datetime(int32_t row, int32_t col, datetime_base_t<1900, true> value, bool force)
{
    return set_datetime(row, col, value.to_serial(), force);
}

bool Table::set_datetime(int32_t row, int32_t col, double serial, bool force)
{
    return store_value(*this, row, col, force, [&](Column& column) { column.set_datetime(row, serial); });
}

bool Table::set_empty(int32_t row, int32_t col, bool force)
{
    if (!valid_coord(row, col))
        return refuse("Cell coordinate out of range.");
    if (!force && !can_set_value_(row, col))
        return false;
    delete_range_value(range_t(row, col, row, col));
    return true;
}

bool Table::can_set_value_(int32_t row, int32_t col) const
{
    if (m_tabledefs.header_at(row, col))
        return refuse("The cell is the header cell of table and cannot have a value set.");
    range_t merged;
    if (m_merges.get_merge(row, col, merged) && (row != merged.first.row || col != merged.first.col))
        return refuse("The cell has been merged and cannot set a value.");
    return true;
}

// Only a cell without a style of its own takes its lines' styles, so that clearing it can tell
// them apart from a style given to the cell.
void Table::format_non_empty_cell_(int32_t row, int32_t col)
{
    if (m_columns->size() < static_cast<std::size_t>(col))
        return;
    if (m_columns->get_column(col)->get_style_id(row) != no_style)
        return;
    const uint16_t row_id = get_row_attr_(row).style_id();
    const uint16_t col_id = get_col_attr_(col).style_id();
    if (row_id == no_style && col_id == no_style)
        return;
    set_cell_style(row, col, detail::line_style(*get_style_manager(), row_id, col_id));
}

void Table::delete_range_value(const range_t& range)
{
    const std::optional<range_box> cut = detail::clip_to_limits(range);
    if (!cut)
        return;
    detail::for_each_held_column(*m_columns, *cut, [&](Column& column, int32_t) {
        column.clear_range_value(cut->first_row, cut->last_row);
    });
    const range_t cleared = cut->to_range();
    restore_range_style_(cleared);
    restore_specific_content_within_cleared_range_(cleared);
    resize_columns_();
}

// Only cells with a style of their own can lose one, and only under exactly one styled line:
// the walk follows the runs of row styles and of the cells' own styles of the existing columns
// instead of every cell of the range.
void Table::restore_range_style_(const range_t& range)
{
    const range_box box(range);
    const style_manager_t& styles = *get_style_manager();
    detail::style_id_memo restored;
    detail::for_each_held_column(*m_columns, box, [&](Column& column, int32_t col) {
        if (column.is_style_empty())
            return;
        const uint16_t col_id = get_col_attr_(col).style_id();
        m_row_attrs.for_each_run(box.first_row, box.last_row, [&](int first, int last, detail::row_attr_t attr) {
            const uint16_t row_id = attr.style_id();
            if ((row_id == no_style) == (col_id == no_style))
                return;
            const uint16_t line_id = row_id != no_style ? row_id : col_id;
            column.map_style_ids(first, last, [&](int, int, uint16_t own) {
                return restored.get(own, line_id, [&] { return restored_id(styles, own, line_id); });
            });
        });
    });
}

void Table::restore_specific_content_within_cleared_range_(const range_t& range)
{
    const range_box cleared(range);
    // A table the range holds whole has its header row there too: the tables are found by their
    // headers. Names are copied: deleting a definition may move the names the listing points into.
    const std::vector<std::pair<std::string, tabledef_t*>> defs = m_tabledefs.headers_over(range);
    std::vector<const tabledef_t*> gone;
    for (const auto& [name, def] : defs)
        if (range_box(def->get_range()).inside(cleared))
            gone.push_back(def);
    // While the tables are still there to read the formulas calling them.
    if (!gone.empty())
        drop_tables_from_references_(gone);
    for (const auto& [name, def] : defs) {
        if (range_box(def->get_range()).inside(cleared)) {
            m_tabledefs.delete_tabledef(name);
            continue;
        }
        const range_box header(def->get_header_range());
        if (!header.overlaps(cleared))
            continue;
        const int32_t first = std::max(header.first_col, cleared.first_col) - header.first_col;
        const int32_t last = std::min(header.last_col, cleared.last_col) - header.first_col;
        def->write_column_names(static_cast<std::size_t>(first), static_cast<std::size_t>(last));
    }
}

cell_t Table::get_cell(int32_t row, int32_t col) const
{
    return cell_t(*this, row, col);
}

cell_role_enum Table::get_cell_role(int32_t row, int32_t col) const
{
    return get_cell(row, col).get_cell_role();
}

range_value_matrix Table::get_range_value(const range_t& range) const
{
    const Limits& limits = Limits::get();
    for (const ref_t& corner : {range.first, range.last})
        if (!limits.valid_row(corner.row) || !limits.valid_col(corner.col))
            throw mta_error("The range " + range.to_string() + " lies outside the sheet.");
    return m_columns->get_range_value(range);
}

int32_t Table::first_data_row() const
{
    return m_columns->first_data_row().value_or(0);
}

int32_t Table::first_data_col() const
{
    return m_columns->first_data_col().value_or(0);
}

int32_t Table::last_data_row(int32_t first_col, int32_t last_col) const
{
    return m_columns->last_data_row(first_col, last_col).value_or(0);
}

int32_t Table::last_data_col(int32_t first_row, int32_t last_row) const
{
    return m_columns->last_data_col(first_row, last_row).value_or(0);
}

void Table::set_cm_idx__(int32_t row, int32_t col, int32_t index)
{
    if (valid_coord(row, col) && index >= 0)
        m_cell_cm[{row, col}] = index;
}

void Table::set_vm_idx__(int32_t row, int32_t col, int32_t index)
{
    if (valid_coord(row, col) && index >= 0)
        m_cell_vm[{row, col}] = index;
}

int32_t Table::get_cm_idx__(int32_t row, int32_t col) const
{
    return index_of(m_cell_cm, row, col);
}

int32_t Table::get_vm_idx__(int32_t row, int32_t col) const
{
    return index_of(m_cell_vm, row, col);
}

} // namespace xq::mta
