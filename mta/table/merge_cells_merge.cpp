#include "common/include/runtime_message.h"
#include "mta/table/cell/column.h"
#include "mta/table/merge_cells.h"
#include "mta/table/style/style_settings.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

namespace {

using traits = cell_value_store_traits;

template <typename T>
void copy_cell(const Column& from, int from_row, Column& to, int to_row)
{
    to.cells().set(static_cast<std::size_t>(to_row - 1), from.cells().get<T>(static_cast<std::size_t>(from_row - 1)));
}

} // namespace

bool merge_cell_manager_t::merge(const range_t& range, bool keep_style)
{
    if (!m_table.valid_range(range))
        return refuse("The range" + range.to_string() + " is invalid.");
    if (range.first == range.last)
        return true;
    if (!m_table.get_tabledef_manager().can_merge_cells(range))
        return refuse("Merge cell range includes table.");
    if (!add__(range))
        return false;

    // Columns the store does not hold have no values to move or clear, so it is not grown: a
    // merge out to column XFD would leave thousands of empty columns that every later walk over
    // the columns (the next merge, the sheet writer) pays for.
    const range_box box(range);
    if (m_table.columns().size() < static_cast<std::size_t>(box.first_col))
        return true;

    copy_first_value_(box);
    if (box.last_col > box.first_col)
        m_table.delete_range_value(range_t(box.first_row, box.first_col + 1, box.last_row, box.last_col));
    if (box.last_row > box.first_row)
        m_table.delete_range_value(range_t(box.first_row + 1, box.first_col, box.last_row, box.first_col));
    if (!keep_style)
        m_table.set_range_style(box.to_range(), style_settings_t());
    return true;
}

// The first value row by row; errors and formulas are not carried over, since a formula cell
// belongs to one cell only. Columns are searched block by block: a merge may span the sheet.
void merge_cell_manager_t::copy_first_value_(const range_box& box)
{
    const Column* source = nullptr;
    int source_row = box.last_row + 1;
    for (int col = box.first_col; col <= box.last_col; ++col) {
        const Column* column = m_table.columns().get_column(col);
        if (!column)
            break;
        auto pos = column->data_block(box.first_row);
        int row = box.first_row;
        for (auto block = pos.first; block != column->cells().end() && row < source_row; ++block) {
            if (block->type != traits::empty_block) {
                source = column;
                source_row = row;
                break;
            }
            row = static_cast<int>(block->position + block->size) + 1;
        }
    }
    if (!source || (source_row == box.first_row && source == m_table.columns().get_column(box.first_col)))
        return;
    Column& top = *m_table.columns().get_column(box.first_col);
    switch (source->data_block(source_row).first->type) {
    case traits::boolean_block:
        copy_cell<bool>(*source, source_row, top, box.first_row);
        break;
    case traits::int32_block:
        copy_cell<int32_t>(*source, source_row, top, box.first_row);
        break;
    case traits::int64_block:
        copy_cell<int64_t>(*source, source_row, top, box.first_row);
        break;
    case traits::double_block:
        copy_cell<double>(*source, source_row, top, box.first_row);
        break;
    case traits::decimal_block:
        copy_cell<packed_decimal>(*source, source_row, top, box.first_row);
        break;
    case traits::string_block:
        copy_cell<mtv_string_type>(*source, source_row, top, box.first_row);
        break;
    default:
        break;
    }
}

} // namespace xq::mta
