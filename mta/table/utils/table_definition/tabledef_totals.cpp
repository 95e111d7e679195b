#include "common/include/runtime_message.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef.h"

namespace xq::mta {

void tabledef_t::write_cell_(int32_t row, int32_t col, std::string_view text)
{
    m_table.set_string(row, col, text, true);
}

void tabledef_t::set_display_totals_row(bool show)
{
    if (show && m_attr.totalsRowCount == 0) {
        // The totals row would fall off the sheet and its label with it.
        if (m_range.last.row >= m_table.last_row()) {
            runtime_message::get().add_msg("The row at the bottom of the table is already the largest row number.");
            return;
        }
        range_t grown = m_range;
        ++grown.last.row;
        reshape_(grown, 1);
        if (m_columns.empty())
            return;
        std::string& label = m_columns.front().totalsRowLabel;
        if (label.empty())
            label = "Total";
        write_cell_(m_range.last.row, m_range.first.col, label);
    }
    else if (!show && m_attr.totalsRowCount != 0) {
        m_table.delete_range_value(range_t(m_range.last.row, m_range.first.col, m_range.last.row, m_range.last.col));
        range_t shrunk = m_range;
        --shrunk.last.row;
        reshape_(shrunk, 0);
    }
}

} // namespace xq::mta
