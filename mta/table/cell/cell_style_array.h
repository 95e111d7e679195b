#pragma once

#include <cstdint>
#include <optional>

#include "mta/table/style/style_settings.h"
#include "mta/table/utils/segment_array.h"

namespace xq::mta {

// The cell style id of every row of one column (0-based indexes), as runs of equal ids. Kept
// apart from the values: a cell may have a style without a value and the other way round.
class cell_style_array : public segment_array<int, unsigned short> {
public:
    explicit cell_style_array(int rows);

    unsigned short get_style_id(int index) const;
    // Ranges carry no style of their own here: always a default settings record.
    style_settings_t get_range_style(int first, int last) const;

    std::optional<int> first_data_row() const;
    std::optional<int> last_data_row() const;

    // Whether count rows fit in at index without pushing a styled row off the end.
    bool test_insert_row(int index, unsigned long count) const;

    void set_style_id(int first, int last, unsigned short id);
    // Inserts count rows with the id before index; the rows pushed past the end are dropped.
    void insert_row(int index, unsigned long count, unsigned short id);
    // Removes the rows; the rows below move up and the freed bottom rows take the default id.
    void delete_row(int first, int last);
    // Copies the ids of the span to the same indexes of dest, then clears the span here.
    void move_to(int first, int last, cell_style_array& dest);

private:
    int64_t last_index() const { return max_key(); }
};

} // namespace xq::mta
