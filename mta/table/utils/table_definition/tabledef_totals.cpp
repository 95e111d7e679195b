#include "common/include/runtime_message.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

namespace xq::mta {

void tabledef_t::write_cell_(int32_t row, int32_t col, std::string_view text)
{
    m_table.set_string(row, col, text, true);
}

void tabledef_t::set_display_totals_row(bool show)
{
    if (show && m_attr.totalsRowCount == 0)
        show_totals_row_();
    else if (!show && m_attr.totalsRowCount != 0)
        hide_totals_row_();
}

void tabledef_t::show_totals_row_()
{
    // The totals row would fall off the sheet and its label with it.
    if (m_range.last.row >= m_table.last_row()) {
        runtime_message::get().add_msg("The row at the bottom of the table is already the largest row number.");
        return;
    }
    const int32_t below = m_range.last.row + 1;
    if (m_table.get_tabledef_manager().check_if_intersect__(range_t(below, m_range.first.col, below, m_range.last.col))) {
        refuse("This work would move cells in table.");
        return;
    }
    // The cells under the table, across its columns, move down a row as a sheet edit moves
    // them, references to them included: the totals row takes no one's cell.
    if (!m_table.insert_row(m_range.first.col, m_range.last.col, below, 1))
        return;
    range_t grown = m_range;
    grown.last.row = below;
    reshape_(grown, 1);
    if (m_columns.empty())
        return;
    std::string& label = m_columns.front().totalsRowLabel;
    if (label.empty())
        label = "Total";
    write_cell_(m_range.last.row, m_range.first.col, label);
}

void tabledef_t::hide_totals_row_()
{
    const range_t shown = m_range;
    range_t shrunk = shown;
    --shrunk.last.row;
    // Out of the table first, the row goes as cells under it do, and the cells below it move
    // back up; a refused deletion leaves the table as it was.
    reshape_(shrunk, 0);
    if (!m_table.delete_row(shown.first.col, shown.last.col, shown.last.row, shown.last.row))
        reshape_(shown, 1);
}

} // namespace xq::mta
