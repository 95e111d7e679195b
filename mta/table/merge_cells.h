#pragma once

#include <cstdint>
#include <vector>

#include "mta/types/range.h"

namespace xq::mta {

class Table;
struct range_box;

// The merged ranges of one table. Ranges are kept as merged and handed out normalised; no two
// share a cell. Row and column edits are asked first whether they would cut a merged range.
class merge_cell_manager_t {
public:
    explicit merge_cell_manager_t(Table& table);
    merge_cell_manager_t(const merge_cell_manager_t&) = delete;
    merge_cell_manager_t& operator=(const merge_cell_manager_t&) = delete;

    // Records the range: ranges crossing or enclosing it are replaced, a range lying inside it
    // refuses it with a message; an invalid range is refused silently.
    bool add__(const range_t& range);
    // Whether every merged range overlapping the range lies wholly inside it.
    bool can_unmerge(const range_t& range) const;
    // Removes the merged ranges inside the range; removes nothing when one crosses its border.
    bool unmerge(const range_t& range);

    std::vector<range_t> get_merge_cells() const;
    uint64_t merge_count() const { return m_ranges.size(); }

    // True when the edit cuts no merged range apart; otherwise the message is set. They change nothing.
    bool test_insert_row(int first_col, int last_col, int row, int count) const;
    bool test_delete_row(int first_col, int last_col, int first_row, int last_row) const;
    bool test_insert_col(int first_row, int last_row, int col, int count) const;
    bool test_delete_col(int first_row, int last_row, int first_col, int last_col) const;

private:
    // Refuses when a merged range overlaps the band without lying wholly inside it.
    bool band_keeps_merges_(const range_box& band) const;

    Table& m_table;
    std::vector<range_t> m_ranges;
};

} // namespace xq::mta
