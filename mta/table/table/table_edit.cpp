#include <cstdint>

#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/formula/formula_cell_register.h"
#include "mta/table/formula_model/formula_model_context.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/edit_checks.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_validation.h"
#include "mta/table/utils/line_shift.h"
#include "mta/table/utils/table_definition/tabledef.h"

namespace xq::mta {

// Every test runs before anything moves. The sheet features then move before the cells: their
// own checks read the table's data, and must find it as the tests saw it.

namespace {

// Attributes and custom sizes follow lines that span the sheet: a row's height belongs with its
// custom-height flag.
template <typename Attr>
void move_line_data(segment_array<int, Attr>& attrs, Table::size_tree& sizes, bool spans_sheet, int keep_below,
                    int moved_from, int delta)
{
    if (!spans_sheet)
        return;
    attrs = moved_lines(attrs, keep_below, moved_from, delta);
    move_sizes(sizes, keep_below, moved_from, delta);
}

} // namespace

bool Table::test_edit_(const std::optional<line_edit_t>& edit) const
{
    return edit && m_merges.test(*edit) && m_tabledefs.test(*edit) && keeps_arrays_whole_(*edit);
}

bool Table::apply_edit_(const std::optional<line_edit_t>& edit)
{
    if (!test_edit_(edit))
        return false;
    const line_edit_t& e = *edit;
    // The formulas the edit moves and rewrites, on this sheet and others, are indexed afresh
    // once at the end rather than one by one.
    const formula::formula_cell_register::batch registrations(formula::formula_register(), m_context->workbook_key());
    const table_columns tables = table_columns_();
    m_merges.apply(e);
    m_tabledefs.apply(e);
    // Lines from moved_from on move by the shift; the inserted or deleted ones start at first.
    const int32_t moved_from = e.insert ? e.first : e.last() + 1;
    if (e.rows)
        move_line_data(m_row_attrs, m_row_heights, e.spans_sheet(), e.first, moved_from, e.shift());
    else
        move_line_data(m_col_attrs, m_col_widths, e.spans_sheet(), e.first, moved_from, e.shift());
    m_columns->apply(e);
    follow_edit_(e, tables);
    if (!e.rows && e.insert)
        name_inserted_columns_(e.cross_first, e.cross_last, e.first, e.count);
    const Limits& limits = Limits::get();
    const bool spans_table = e.rows ? e.cross_first == limits.first_col && e.cross_last == last_col()
                                    : e.cross_first == limits.first_row && e.cross_last == last_row();
    if (spans_table) {
        table_outline& outline = e.rows ? m_row_outline : m_col_outline;
        if (e.insert)
            outline.insert_lines(e.first, static_cast<uint32_t>(e.count));
        else
            outline.delete_lines(e.first, static_cast<uint32_t>(e.count));
    }
    return true;
}

bool Table::test_insert_row(int32_t first_col, int32_t last_col, int32_t row, int32_t count) const
{
    return test_edit_(table_validation(*this).row_insertion(first_col, last_col, row, count));
}

bool Table::test_insert_col(int32_t first_row, int32_t last_row, int32_t col, int32_t count) const
{
    return test_edit_(table_validation(*this).col_insertion(first_row, last_row, col, count));
}

bool Table::test_delete_row(int32_t first_col, int32_t last_col, int32_t first_row, int32_t last_row) const
{
    return test_edit_(table_validation(*this).row_deletion(first_col, last_col, first_row, last_row));
}

bool Table::test_delete_col(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col) const
{
    return test_edit_(table_validation(*this).col_deletion(first_row, last_row, first_col, last_col));
}

bool Table::insert_row(int32_t first_col, int32_t last_col, int32_t row, int32_t count)
{
    return apply_edit_(table_validation(*this).row_insertion(first_col, last_col, row, count));
}

bool Table::delete_row(int32_t first_col, int32_t last_col, int32_t first_row, int32_t last_row)
{
    return apply_edit_(table_validation(*this).row_deletion(first_col, last_col, first_row, last_row));
}

bool Table::insert_col(int32_t first_row, int32_t last_row, int32_t col, int32_t count)
{
    return apply_edit_(table_validation(*this).col_insertion(first_row, last_row, col, count));
}

bool Table::delete_col(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col)
{
    return apply_edit_(table_validation(*this).col_deletion(first_row, last_row, first_col, last_col));
}

void Table::name_inserted_columns_(int32_t first_row, int32_t last_row, int32_t col, int32_t count)
{
    // A table grown inside took its new columns before the cells moved; their header cells are
    // empty only now. The other header cells moved with the sheet and keep what they show.
    for (const auto& entry : m_tabledefs.tabledef()) {
        tabledef_t& def = *entry.second;
        const range_t range = def.get_range();
        if (range.first.row < first_row || range.first.row > last_row || col <= range.first.col || col > range.last.col)
            continue;
        const auto first = static_cast<std::size_t>(col - range.first.col);
        def.write_column_names(first, first + static_cast<std::size_t>(count) - 1);
    }
}

} // namespace xq::mta
