#pragma once

#include <cstdint>

namespace xq::mta {

class Table;

// Argument checks of row and column edits over one table. A refusal puts its reason on the
// last-message channel and answers false; an accepted pair of lines comes back ordered.
class table_validation {
public:
    explicit table_validation(const Table& table) : m_table(table) {}

    bool chk_row_param(int32_t& first, int32_t& last) const;
    bool chk_col_param(int32_t& first, int32_t& last) const;
    // The count is at least 1 and never pushes cells holding data off the end of the table.
    bool chk_insert_row_param(int32_t row, int32_t& count) const;
    bool chk_insert_col_param(int32_t col, int32_t& count) const;
    bool chk_delete_row_param(int32_t& first, int32_t& last) const;
    bool chk_delete_col_param(int32_t& first, int32_t& last) const;

private:
    const Table& m_table;
};

} // namespace xq::mta
