#pragma once

#include <cstdint>
#include <optional>

#include "mta/table/table/line_edit.h"

namespace xq::mta {

class Table;

// Argument checks of row and column edits over one table. A refusal puts its reason on the
// last-message channel and answers false; an accepted pair of lines comes back ordered.
class table_validation {
public:
    explicit table_validation(const Table& table) : m_table(table) {}

    bool chk_row_param(int32_t& first, int32_t& last) const;
    bool chk_col_param(int32_t& first, int32_t& last) const;
    // The count is at least 1 and pushes no value of the lines that move, those of the span
    // across (either order) from the inserted line on, off the end of the table. A style alone
    // may go: only a value is data. A span out of the table is left to the span's own check. An
    // accepted count larger than the lines left from the inserted one on is lowered to them.
    bool chk_insert_row_param(int32_t row, int32_t& count, int32_t first_col, int32_t last_col) const;
    bool chk_insert_col_param(int32_t col, int32_t& count, int32_t first_row, int32_t last_row) const;
    bool chk_delete_row_param(int32_t& first, int32_t& last) const;
    bool chk_delete_col_param(int32_t& first, int32_t& last) const;

    // The table's own checks of the edits it is asked for, with their own messages; the edit
    // from the checked arguments, none when a check refuses them.
    std::optional<line_edit_t> row_insertion(int32_t first_col, int32_t last_col, int32_t row, int32_t count) const;
    std::optional<line_edit_t> row_deletion(int32_t first_col, int32_t last_col, int32_t first_row,
                                            int32_t last_row) const;
    std::optional<line_edit_t> col_insertion(int32_t first_row, int32_t last_row, int32_t col, int32_t count) const;
    std::optional<line_edit_t> col_deletion(int32_t first_row, int32_t last_row, int32_t first_col,
                                            int32_t last_col) const;

    // The same from the checks above, as a feature's own edits use them.
    std::optional<line_edit_t> rows_inserted(int32_t first_col, int32_t last_col, int32_t row, int32_t count) const;
    std::optional<line_edit_t> rows_deleted(int32_t first_col, int32_t last_col, int32_t first_row,
                                            int32_t last_row) const;
    std::optional<line_edit_t> cols_inserted(int32_t first_row, int32_t last_row, int32_t col, int32_t count) const;
    std::optional<line_edit_t> cols_deleted(int32_t first_row, int32_t last_row, int32_t first_col,
                                            int32_t last_col) const;

private:
    // last_or_count: the count of an insertion, the last line of a deletion.
    std::optional<line_edit_t> checked_(bool rows, bool insert, int32_t cross_first, int32_t cross_last, int32_t first,
                                        int32_t last_or_count) const;
    bool valid_lines_(bool rows, int32_t first, int32_t last) const;
    // Whether inserting count lines at `at` across the span would push a value off the end.
    bool pushes_values_off_(bool rows, int32_t at, int32_t count, int32_t cross_first, int32_t cross_last) const;
    std::optional<line_edit_t> insertion_(bool rows, int32_t cross_first, int32_t cross_last, int32_t at,
                                          int32_t count) const;
    std::optional<line_edit_t> deletion_(bool rows, int32_t cross_first, int32_t cross_last, int32_t first,
                                         int32_t last) const;

    const Table& m_table;
};

} // namespace xq::mta
