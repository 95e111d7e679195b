#pragma once

#include <vector>

namespace xq::mta {

// The cells of one column that show their text's phonetic guide (a cell's `ph` flag), as sorted
// 0-based row indexes. Few sheets set the flag at all, so a column pays for the cells that
// carry it only; the edits mirror those of the column's values.
class phonetic_cells {
public:
    bool empty() const noexcept { return m_rows.empty(); }
    bool has(int index) const;
    void set(int index, bool on);
    // Drops the flags of the indexes first..last.
    void clear(int first, int last);

    // Shifts the flags from index on down by count; those pushed to size or past it fall off.
    void insert(int index, int count, int size);
    // Drops the flags of first..last and moves those below up.
    void erase(int first, int last);
    // Hands the flags of first..last to the same indexes of dest, whose own there are dropped.
    void move_to(int first, int last, phonetic_cells& dest);

private:
    std::vector<int> m_rows;
};

} // namespace xq::mta
