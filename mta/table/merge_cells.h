#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "common/include/range.h"
#include "mta/table/utils/range_box.h"
#include "mta/types/range_index.h"

namespace xq::mta {

class Table;
struct line_edit_t;

// The merged ranges of one table in a spatial index (rows first, columns second). Ranges are
// normalised when recorded and handed out with table id 0 and default flags; no stored range is
// a single cell and no two share a cell.
class merge_cell_manager_t {
public:
    explicit merge_cell_manager_t(Table& table);
    merge_cell_manager_t(const merge_cell_manager_t&) = delete;
    merge_cell_manager_t& operator=(const merge_cell_manager_t&) = delete;
    ~merge_cell_manager_t();

    void clear__();

    // Merges the range: the first value found moves to the top-left cell, the others are
    // cleared but the cells of array formulas, and without keep_style the range gets the
    // default format. Without keep_style (a caller's merge, not a file's) a range holding only
    // part of an array formula is refused with a message.
    bool merge(const range_t& range, bool keep_style);
    // Records the range: merged ranges lying wholly inside it are absorbed, one it only partly
    // covers (crossing its border or enclosing it) refuses it with a message and changes
    // nothing; an invalid range is refused silently and a single cell is accepted without
    // storing anything.
    bool add__(const range_t& range);

    // Removes the merged range covering the cell; false when none does.
    bool unmerge(int32_t row, int32_t col);
    bool erase__(const coord_t& cell);
    // Removes the merged ranges inside the range; removes nothing when one crosses its border.
    bool unmerge(const range_t& range);
    // Whether every merged range overlapping the range lies wholly inside it.
    bool can_unmerge(const range_t& range) const;

    // The merged range covering the cell (its table id is ignored).
    bool get__(const coord_t& cell, range_t& out) const;
    bool get_merge(int32_t row, int32_t col, range_t& out) const;
    // The merged ranges overlapping the range, in the index's search order.
    std::vector<range_box> search__(const range_t& range) const;
    // The merged ranges within the table, normalised, in the index's search order.
    std::vector<range_t> get_merge_cells() const;
    uint64_t merge_count() const { return m_index.size(); }
    // The index-th range of get_merge_cells.
    bool get__(int index, range_t& out) const;
    bool merged_range(int index, range_t& out) const { return get__(index, out); }

    // True when the edit cuts no merged range apart and pushes none off the table; otherwise
    // the message is set. Changes nothing.
    bool test(const line_edit_t& edit) const;
    // Moves the merged ranges, after the test, before the table moves its cells. A range that
    // starts inside deleted lines loses the deleted part and keeps the rest.
    void apply(const line_edit_t& edit);

    // The same edits from their arguments, checked first; all but the tests apply them.
    bool test_insert_row(int first_col, int last_col, int row, int count) const;
    bool test_delete_row(int first_col, int last_col, int first_row, int last_row) const;
    bool test_insert_col(int first_row, int last_row, int col, int count) const;
    bool test_delete_col(int first_row, int last_row, int first_col, int last_col) const;
    bool insert_row(int first_col, int last_col, int row, int count);
    bool delete_row(int first_col, int last_col, int first_row, int last_row);
    bool insert_col(int first_row, int last_row, int col, int count);
    bool delete_col(int first_row, int last_row, int first_col, int last_col);

private:
    range_box band_(const line_edit_t& edit) const;
    // Refuses when a merged range overlaps the band without lying wholly inside it.
    bool band_keeps_merges_(const range_box& band) const;
    void insert_extent_(const range_box& box);
    void erase_extent_(const range_box& box);
    // Whether a cell of the box other than its top-left one holds a value.
    bool holds_values_past_corner_(const range_box& box) const;
    void copy_first_value_(const range_box& box, const std::vector<range_box>& arrays);
    void clear_around_(const range_box& box, const std::vector<range_box>& kept);

    // Every value is 0: a merged range is its extent.
    range_index<int32_t> m_index;
    Table& m_table;
    // get_merge_cells as last listed over the extent beside it, for reading the ranges one index
    // at a time; dropped on every change of the index.
    mutable std::optional<std::vector<range_t>> m_listed;
    mutable range_t m_listed_extent;
    mutable std::mutex m_listed_mutex;
};

} // namespace xq::mta
