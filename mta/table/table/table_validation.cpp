/*
 * Checks the arguments of row and column insertions and deletions and turns accepted ones into a
 * line_edit_t with ordered lines and a fixed count. Two paths share the chk_ checks: the table's
 * own edits go through insertion_ and deletion_, which first check positions with their own
 * messages, while a feature's edits go through checked_, which relies on the chk_ checks and their
 * messages alone. An insertion is refused when it would push a value, not merely a style, off the
 * end of the table, and an oversized count is lowered to the lines left. Each refusal goes through
 * refuse and ends as false or an empty optional.
 */
#include "mta/table/table/table_validation.h"

#include <algorithm>
#include <cstdint>

#include "common/include/runtime_message.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/edit_checks.h"
#include "mta/table/table/table.h"

namespace xq::mta {

namespace {

using detail::order;

// Lines pushed past the end are gone however many there are: an insertion of more lines than
// are left from `at` on inserts as many as are left, so that no edit reaches past the table.
void lower_to_lines_left(int32_t end, int32_t at, int32_t& count)
{
    count = static_cast<int32_t>(std::min<int64_t>(count, int64_t(end) - at + 1));
}

std::optional<line_edit_t> refused(const char* message)
{
    // Reports the message the same way the chk_ checks do and yields no edit.
    refuse(message);
    return std::nullopt;
}

} // namespace

bool table_validation::chk_row_param(int32_t& first, int32_t& last) const
{
    if (!m_table.valid_row(first) || !m_table.valid_row(last))
        return refuse("Start row or end row out of range.");
    // Called only after both lines pass, so an accepted pair comes back with first <= last.
    order(first, last);
    return true;
}

bool table_validation::chk_col_param(int32_t& first, int32_t& last) const
{
    if (!m_table.valid_col(first) || !m_table.valid_col(last))
        return refuse("Start column or end column out of range.");
    order(first, last);
    return true;
}

bool table_validation::chk_insert_row_param(int32_t row, int32_t& count, int32_t first_col, int32_t last_col) const
{
    if (!m_table.valid_row(row))
        return refuse("Insert row out of range.");
    if (count < 1)
        return refuse("Insert at least one row.");
    // The push check takes the count as given, before it is lowered, and the span in either order.
    if (pushes_values_off_(true, row, count, first_col, last_col))
        return refuse("Cannot insert row because it would push non-empty cells off the end of the table.");
    // Lowering comes last; for example, a count of 50 at row 990 of a table ending at 1000 becomes
    // 11.
    lower_to_lines_left(m_table.last_row(), row, count);
    return true;
}

bool table_validation::chk_insert_col_param(int32_t col, int32_t& count, int32_t first_row, int32_t last_row) const
{
    if (!m_table.valid_col(col))
        return refuse("Insert column out of range.");
    if (count < 1)
        return refuse("Insert at least one column.");
    if (pushes_values_off_(false, col, count, first_row, last_row))
        return refuse("Cannot insert column because it would push non-empty cells off the end of the table.");
    lower_to_lines_left(m_table.last_col(), col, count);
    return true;
}

bool table_validation::chk_delete_row_param(int32_t& first, int32_t& last) const
{
    // Ordered before the check, whose answer doesn't depend on order, so even a refused pair comes
    // back swapped.
    order(first, last);
    if (!m_table.valid_row(first) || !m_table.valid_row(last))
        return refuse("Delete row out of range.");
    return true;
}

bool table_validation::chk_delete_col_param(int32_t& first, int32_t& last) const
{
    order(first, last);
    if (!m_table.valid_col(first) || !m_table.valid_col(last))
        return refuse("Delete column out of range.");
    return true;
}

std::optional<line_edit_t> table_validation::rows_inserted(int32_t first_col, int32_t last_col, int32_t row,
                                                          int32_t count) const
{
    return checked_(true, true, first_col, last_col, row, count);
}

std::optional<line_edit_t> table_validation::rows_deleted(int32_t first_col, int32_t last_col, int32_t first_row,
                                                         int32_t last_row) const
{
    return checked_(true, false, first_col, last_col, first_row, last_row);
}

std::optional<line_edit_t> table_validation::cols_inserted(int32_t first_row, int32_t last_row, int32_t col,
                                                          int32_t count) const
{
    return checked_(false, true, first_row, last_row, col, count);
}

std::optional<line_edit_t> table_validation::cols_deleted(int32_t first_row, int32_t last_row, int32_t first_col,
                                                         int32_t last_col) const
{
    return checked_(false, false, first_row, last_row, first_col, last_col);
}

std::optional<line_edit_t> table_validation::checked_(bool rows, bool insert, int32_t cross_first, int32_t cross_last,
                                                     int32_t first, int32_t last_or_count) const
{
    bool lines_ok = false;
    // The lines are checked before the span across; an insertion's push check meanwhile sees that
    // span unchecked, which pushes_values_off_ allows for.
    if (insert)
        lines_ok = rows ? chk_insert_row_param(first, last_or_count, cross_first, cross_last)
                        : chk_insert_col_param(first, last_or_count, cross_first, cross_last);
    else
        lines_ok = rows ? chk_delete_row_param(first, last_or_count) : chk_delete_col_param(first, last_or_count);
    // The span across is checked and ordered last: a row edit checks it as columns, and a column
    // edit as rows.
    if (!lines_ok || !(rows ? chk_col_param(cross_first, cross_last) : chk_row_param(cross_first, cross_last)))
        return std::nullopt;
    // A deletion's count comes from its ordered ends; for example, rows 7..4 become 4..7 with a
    // count of 4.
    return line_edit_t{rows, insert, cross_first, cross_last, first, insert ? last_or_count : last_or_count - first + 1};
}

bool table_validation::valid_lines_(bool rows, int32_t first, int32_t last) const
{
    return rows ? m_table.valid_row(first) && m_table.valid_row(last)
                : m_table.valid_col(first) && m_table.valid_col(last);
}

bool table_validation::pushes_values_off_(bool rows, int32_t at, int32_t count, int32_t cross_first,
                                          int32_t cross_last) const
{
    // An invalid span answers no push and leaves the refusal to the span's own check and its
    // message.
    if (!valid_lines_(!rows, cross_first, cross_last))
        return false;
    order(cross_first, cross_last);
    // The lines from the end less count on leave the table, those before `at` never move: taken
    // in 64 bits so that no count wraps.
    const int64_t end = rows ? m_table.last_row() : m_table.last_col();
    // For example, with end 1000: count 3 at 10 checks 998..1000, and count 3 at 999 checks
    // 999..1000; any count reaching past the end from at makes leaving equal to at.
    const auto leaving = static_cast<int32_t>(std::max<int64_t>(at, end - count + 1));
    const auto last = static_cast<int32_t>(end);
    const column_container& columns = m_table.columns();
    // The box is the span across by the leaving lines, passed in the argument order has_values
    // takes for rows or for columns.
    return rows ? columns.has_values(cross_first, cross_last, leaving, last)
                : columns.has_values(leaving, last, cross_first, cross_last);
}

std::optional<line_edit_t> table_validation::insertion_(bool rows, int32_t cross_first, int32_t cross_last,
                                                       int32_t at, int32_t count) const
{
    // The position and span get their own messages here, so chk_insert_* can refuse only on the
    // count or the push.
    if (!valid_lines_(rows, at, at))
        return refused(rows ? "Starting row out of range." : "Starting column out of range.");
    if (!valid_lines_(!rows, cross_first, cross_last))
        return refused(rows ? "Column out of range." : "Row out of range.");
    order(cross_first, cross_last);
    if (!(rows ? chk_insert_row_param(at, count, cross_first, cross_last)
               : chk_insert_col_param(at, count, cross_first, cross_last)))
        return std::nullopt;
    // count is the value lowered by chk_insert_*, not the one the caller passed.
    return line_edit_t{rows, true, cross_first, cross_last, at, count};
}

std::optional<line_edit_t> table_validation::deletion_(bool rows, int32_t cross_first, int32_t cross_last,
                                                      int32_t first, int32_t last) const
{
    // A deletion needs no push check; both pairs are ordered, and the count is the number of
    // lines, for example 3 for rows 3..5.
    if (!valid_lines_(rows, first, last))
        return refused(rows ? "Row out of range." : "Column out of range.");
    if (!valid_lines_(!rows, cross_first, cross_last))
        return refused(rows ? "Column out of range." : "Row out of range.");
    order(cross_first, cross_last);
    order(first, last);
    return line_edit_t{rows, false, cross_first, cross_last, first, last - first + 1};
}

std::optional<line_edit_t> table_validation::row_insertion(int32_t first_col, int32_t last_col, int32_t row,
                                                          int32_t count) const
{
    return insertion_(true, first_col, last_col, row, count);
}

std::optional<line_edit_t> table_validation::row_deletion(int32_t first_col, int32_t last_col, int32_t first_row,
                                                         int32_t last_row) const
{
    return deletion_(true, first_col, last_col, first_row, last_row);
}

std::optional<line_edit_t> table_validation::col_insertion(int32_t first_row, int32_t last_row, int32_t col,
                                                          int32_t count) const
{
    return insertion_(false, first_row, last_row, col, count);
}

std::optional<line_edit_t> table_validation::col_deletion(int32_t first_row, int32_t last_row, int32_t first_col,
                                                         int32_t last_col) const
{
    return deletion_(false, first_row, last_row, first_col, last_col);
}

} // namespace xq::mta
