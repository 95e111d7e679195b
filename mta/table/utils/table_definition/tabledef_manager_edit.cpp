/*
 * Keeps the sheet's table definitions in step with row and column insertions and deletions. A
 * public entry point turns its arguments into a line_edit_t through table_validation. test then
 * refuses edits that would split a table, push it past the sheet's edge, or strip its header or
 * all its data rows. apply changes each table the edit's band touches: it moves, grows or shrinks
 * the table, or collects it for erase_. erase_ unregisters the dropped tables and only then tells
 * the drop listener. apply itself checks nothing, so it relies on test having accepted the edit.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "common/include/runtime_message.h"
#include "mta/table/table/line_edit.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_validation.h"
#include "mta/table/utils/range_box.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

namespace xq::mta {

namespace {

constexpr const char* move_message = "The operation would move cells in a table.";

} // namespace

// The tables are returned in m_tables' iteration order. The result is a separate vector, so
// callers can reshape or erase tables while walking it.
std::vector<tabledef_t*> tabledef_manager_t::tables_in_(const range_box& area) const
{
    std::vector<tabledef_t*> out;
    for (const auto& [added, def] : m_tables)
        if (range_box(def->get_range()).overlaps(area))
            out.push_back(def.get());
    return out;
}

bool tabledef_manager_t::area_keeps_tables_(const range_box& area, bool rows_edited, int pushed) const
{
    // Pushed lines run along the edited axis, so the limit is the sheet's last row for row edits
    // and its last column for column edits.
    const int sheet_end = rows_edited ? m_table.last_row() : m_table.last_col();
    for (const tabledef_t* def : tables_in_(area)) {
        const range_box t(def->get_range());
        // A row edit must span every column of each table it touches, and a column edit every row;
        // otherwise it would shift only part of a table.
        const bool within = rows_edited ? t.first_col >= area.first_col && t.last_col <= area.last_col
                                        : t.first_row >= area.first_row && t.last_row <= area.last_row;
        // A table pushed past the sheet's end would lose its last rows or columns.
        const long long end = static_cast<long long>(rows_edited ? t.last_row : t.last_col) + pushed;
        // With a sheet ending at row 100, a table ending at row 98 and 3 rows inserted, 98 + 3 =
        // 101 > 100, so the edit is refused. The sum is taken as long long so that it cannot
        // overflow int.
        if (!within || end > sheet_end)
            return refuse(move_message);
    }
    return true;
}

range_box tabledef_manager_t::band_(const line_edit_t& edit) const
{
    // The area the edit affects, computed by line_edit_t from the sheet's last row and column;
    // every stage below filters tables by this same area.
    return edit.band(m_table.last_row(), m_table.last_col());
}

bool tabledef_manager_t::test(const line_edit_t& edit) const
{
    const range_box area = band_(edit);
    // Deletions push nothing, so only insertions pass a count for the end-of-sheet check.
    if (!area_keeps_tables_(area, edit.rows, edit.insert ? edit.count : 0))
        return false;
    // Row insertions and all column edits need only the shape checks above; only row deletions can
    // remove a header or the whole body.
    if (!edit.rows || edit.insert)
        return true;
    for (const tabledef_t* def : tables_in_(area)) {
        const range_box t(def->get_range());
        // A table above which rows go moves up; one whose rows all go goes with them.
        if (edit.last() < t.first_row || (edit.first <= t.first_row && edit.last() >= t.last_row))
            continue;
        // This case is reached only when the deletion starts at or above the table's first row but
        // does not cover the whole table. With a header row present, that first row is the header.
        if (def->has_header_row() && edit.first <= t.first_row)
            return refuse("The operation would delete table header.");
        // The rows between the header and the totals row, every one of them in a table without a
        // header row: a table may not stay without them.
        const int first_data = t.first_row + (def->has_header_row() ? 1 : 0);
        const int last_data = t.last_row - (def->display_totals_row() ? 1 : 0);
        // For a table on rows 10–15 with header and totals, the data rows are 11–14. Deleting
        // 11–14, or 11–15, covers all of them and is refused.
        if (edit.first <= first_data && edit.last() >= last_data)
            return refuse("The operation would delete all cells in a table.");
    }
    return true;
}

void tabledef_manager_t::apply(const line_edit_t& edit)
{
    if (edit.rows)
        edit.insert ? insert_rows_(edit) : delete_rows_(edit);
    else
        edit.insert ? insert_cols_(edit) : delete_cols_(edit);
}

bool tabledef_manager_t::test_insert_row(int first_col, int last_col, int row, int count) const
{
    const auto edit = table_validation(m_table).rows_inserted(first_col, last_col, row, count);
    // A null edit from table_validation fails the test without reaching the table checks.
    return edit && test(*edit);
}

bool tabledef_manager_t::test_delete_row(int first_col, int last_col, int first_row, int last_row) const
{
    const auto edit = table_validation(m_table).rows_deleted(first_col, last_col, first_row, last_row);
    return edit && test(*edit);
}

bool tabledef_manager_t::test_insert_col(int first_row, int last_row, int col, int count) const
{
    const auto edit = table_validation(m_table).cols_inserted(first_row, last_row, col, count);
    return edit && test(*edit);
}

bool tabledef_manager_t::test_delete_col(int first_row, int last_row, int first_col, int last_col) const
{
    const auto edit = table_validation(m_table).cols_deleted(first_row, last_row, first_col, last_col);
    return edit && test(*edit);
}

bool tabledef_manager_t::insert_row(int first_col, int last_col, int row, int count)
{
    // The validated edit, or its absence, goes straight to test_then_apply, whose result is
    // returned.
    return test_then_apply(*this, table_validation(m_table).rows_inserted(first_col, last_col, row, count));
}

bool tabledef_manager_t::delete_row(int first_col, int last_col, int first_row, int last_row)
{
    return test_then_apply(*this, table_validation(m_table).rows_deleted(first_col, last_col, first_row, last_row));
}

bool tabledef_manager_t::insert_col(int first_row, int last_row, int col, int count)
{
    return test_then_apply(*this, table_validation(m_table).cols_inserted(first_row, last_row, col, count));
}

bool tabledef_manager_t::delete_col(int first_row, int last_row, int first_col, int last_col)
{
    return test_then_apply(*this, table_validation(m_table).cols_deleted(first_row, last_row, first_col, last_col));
}

void tabledef_manager_t::rewrite_column_formulas(const std::function<void(std::string&, const tabledef_t&)>& rewrite)
{
    // Only tables registered in m_formula_tables are visited. Empty formulas are never passed to
    // rewrite.
    for (tabledef_t* def : m_formula_tables)
        for (tabledef_column_t& column : def->m_columns) {
            if (!column.calculated_formula.empty())
                rewrite(column.calculated_formula, *def);
            if (!column.totals_formula.empty())
                rewrite(column.totals_formula, *def);
        }
}

void tabledef_manager_t::insert_rows_(const line_edit_t& edit)
{
    for (tabledef_t* def : tables_in_(band_(edit))) {
        // An insertion at or above the table's first row moves the whole table down; a later one
        // grows it in place.
        if (edit.first <= def->m_range.first.row)
            def->move__(edit.count, 0);
        else
            def->insert_rows__(0, edit.count);
    }
    // Table positions have changed, so the header index is rebuilt after all tables are updated.
    reindex_headers_();
}

void tabledef_manager_t::delete_rows_(const line_edit_t& edit)
{
    std::vector<tabledef_t*> deleted;
    for (tabledef_t* def : tables_in_(band_(edit))) {
        const int header = def->m_range.first.row;
        const int bottom = def->m_range.last.row;
        if (edit.first > header) {
            // Offsets count from the row after the first. For a table on rows 10–20 and a deletion
            // of rows 12–25, this deletes offsets 1 to 9.
            def->delete_rows__(edit.first - header - 1, std::min(edit.last(), bottom) - header - 1);
        }
        else if (edit.last() >= bottom) {
            // Fully covered tables are only collected here and erased together after the loop.
            deleted.push_back(def);
        }
        else {
            // Only a table without a header row can lose its first rows and stay: it then starts
            // where the edit did. Its last rows never go here.
            range_t kept = def->m_range;
            // Table on 10–20, deleting 3–5 (count 3): it becomes 7–17. Headerless table on 10–20,
            // deleting 8–12 (count 5): rows 13–20 remain and become 8–15.
            kept.first.row = edit.last() >= header ? edit.first : header - edit.count;
            kept.last.row -= edit.count;
            def->reshape_(kept, def->m_attr.totalsRowCount);
        }
    }
    erase_(deleted);
}

void tabledef_manager_t::insert_cols_(const line_edit_t& edit)
{
    for (tabledef_t* def : tables_in_(band_(edit))) {
        // The same split as for rows: an insertion at or left of the first column shifts the
        // table; one inside adds columns at the offset.
        if (edit.first <= def->m_range.first.col)
            def->move__(0, edit.count);
        else
            def->insert_columns__(edit.first - def->m_range.first.col, edit.count);
    }
    reindex_headers_();
}

void tabledef_manager_t::delete_cols_(const line_edit_t& edit)
{
    std::vector<tabledef_t*> deleted;
    for (tabledef_t* def : tables_in_(band_(edit))) {
        const int left = def->m_range.first.col;
        const int right = def->m_range.last.col;
        if (edit.last() < left) {
            def->move__(0, -edit.count);
        }
        else if (edit.first <= left && edit.last() >= right) {
            deleted.push_back(def);
        }
        else if (edit.first <= left) {
            // The columns before the table go too: what is left starts where the edit started.
            def->delete_columns__(0, edit.last() - left);
            // Table on columns 5–10, deleting 3–6: offsets 0–1 (columns 5 and 6) go, then a shift
            // of 3 − 5 = −2 puts the rest at 3–6.
            def->move__(0, edit.first - left);
        }
        else {
            // Table on 5–10, deleting 8–12: the deletion is clipped to the table's right edge,
            // removing offsets 3 to 5.
            def->delete_columns__(edit.first - left, std::min(edit.last(), right) - left);
        }
    }
    erase_(deleted);
}

void tabledef_manager_t::erase_(const std::vector<tabledef_t*>& tables)
{
    // In adding order, as the listeners are told of them.
    std::vector<const tabledef_t*> doomed;
    for (const tabledef_t* def : tables)
        if (position_(*def) != m_tables.end())
            doomed.push_back(def);
    std::ranges::sort(doomed, {}, &tabledef_t::m_added);
    std::vector<std::pair<std::string, std::int32_t>> dropped;
    for (const tabledef_t* def : doomed) {
        // The key and id are copied out before the tables are erased, so the later notifications
        // read no erased definitions.
        dropped.emplace_back(def->m_key, def->get_attr().id);
        unname_(def->m_key, *def, true);
        unname_(def->m_display_name, *def, false);
        forget_formula_table_(*def);
    }
    // Every table is unregistered from the name and formula lookups before any is erased from
    // m_tables.
    for (const tabledef_t* def : doomed)
        m_tables.erase(def->m_added);
    reindex_headers_();
    // Listeners are called only after all removals and the header reindex are done, so they see
    // the final state.
    if (m_on_drop)
        for (const auto& [name, id] : dropped)
            m_on_drop(name, id);
}

} // namespace xq::mta
