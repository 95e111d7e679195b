#pragma once

#include <cstdint>
#include <optional>

#include "mta/table/utils/segment_array.h"

namespace xq::mta {

// Outline (grouping) levels of the rows or of the columns of one table: 0 (not grouped) up to
// 7 per line, as spreadsheet programs allow, and a collapsed mark per line, which a file sets on
// the summary line of a collapsed group (whatever that line's own level).
class table_outline {
public:
    using levels_t = segment_array<int, int>;
    static constexpr int max_outline_level = 7;
    // A stored value is the level, plus this mark when the line is collapsed.
    static constexpr int collapsed_mark = 1 << 8;

    // The row flag only documents which direction the outline serves.
    table_outline(int first_line, int last_line, bool rows);
    table_outline(const table_outline&) = default;
    table_outline(table_outline&&) noexcept = default;
    table_outline& operator=(const table_outline&) = default;
    table_outline& operator=(table_outline&&) noexcept = default;
    ~table_outline() = default;

    // The runs and their default, for the writers' snapshots.
    const levels_t& levels() const { return m_levels; }

    // The line's level and whether it is collapsed; -1 and false outside the lines.
    int get_level(int line, bool& collapsed) const;
    bool collapsed(int line) const;
    int max_level() const;
    std::optional<int> first_data_line() const;
    std::optional<int> last_data_line() const;

    // Stores a level, with or without the collapsed mark, for every line of the block.
    void set_level__(int first, int last, int level, bool collapsed = false);
    // Raises the level of every line of the block by one, keeping the marks; refuses with a
    // message, changing nothing, when a line of the block is already at the highest level.
    bool group(int first, int last);
    void ungroup(int first, int last);
    void set_collapsed(int line, bool flag);
    void set_collapsed(int first, int last, bool flag);
    void insert_lines(int position, std::uint32_t count);
    void delete_lines(int position, std::uint32_t count);
    void remove_all();

private:
    // Whether first..last lies inside the lines (a moved-from outline has no lines).
    bool covers(int first, int last) const;
    // Rebuilds the runs: lines before keep_below stay, lines from moved_from on move by delta,
    // every other line falls back to level 0.
    void move_lines(int keep_below, int moved_from, int delta);

    levels_t m_levels;
};

} // namespace xq::mta
