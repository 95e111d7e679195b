#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/range.h"
#include "mta/table/cell/rich_text.h"
#include "mta/table/utils/range_box.h"
#include "mta/types/range_index.h"

namespace xq::mta {
class Table;
}

namespace xq::mta::utils {

// The comments of one table, at most one per cell, with the table's author names. Comments
// follow their cells when rows or columns are inserted or deleted.
class cell_comment {
public:
    struct comment_t {
        rich_text text;
        int32_t author_id = -1;
        bool visible = false;
        // The note shape of a loaded legacy drawing that shows the comment as read; -1 for
        // none. Replacing the comment or changing what the shape shows drops it.
        int32_t shape = -1;
    };

    explicit cell_comment(Table& table);
    cell_comment(const cell_comment&) = delete;
    cell_comment& operator=(const cell_comment&) = delete;
    ~cell_comment();

    // Replaces the cell's comment with a hidden one; the cell is not tested. A null author
    // means none.
    void add(int32_t row, int32_t col, const rich_text& text, const char* author);
    // The text becomes one run with an empty font.
    void add(int32_t row, int32_t col, std::string_view text, const char* author);
    // The author's id, appending a new name; -1 for null.
    int32_t add_author__(const char* author);
    void erase(int32_t row, int32_t col);
    // Every comment whose cell lies in the range.
    void erase(const range_t& range);

    const rich_text* richtext(int32_t row, int32_t col) const;
    // The runs' texts joined; empty without a comment.
    std::string get_text(int32_t row, int32_t col) const;
    // Empty without a comment or an author.
    std::string_view get_author(int32_t row, int32_t col) const;
    int32_t get_author_id(int32_t row, int32_t col) const;
    bool visible(int32_t row, int32_t col) const;
    // A change of the flag drops the comment's loaded note shape.
    void show(int32_t row, int32_t col, bool visible);
    // Ties the comment at the cell to a loaded note shape, with the shape's visibility.
    void tie_shape(int32_t row, int32_t col, int32_t shape, bool visible);
    // The loaded note shape tied to the comment at the cell, -1 for none.
    int32_t shape(int32_t row, int32_t col) const;
    std::vector<std::string_view> get_authors() const;
    // The commented cells inside the table (table id 0), in the index's search order, which
    // is the order the writers list them in.
    std::vector<coord_t> get_comment_coords() const;

    // Moving the comments beside inserted or deleted cells: right and left along the rows of
    // the range, down and up along its columns, by its width or height. Left and up first
    // drop the comments inside the range; comments pushed out of the table are dropped.
    void shift_right(const range_t& range);
    void shift_down(const range_t& range);
    void shift_left(const range_t& range);
    void shift_up(const range_t& range);

private:
    void shift_right_or_down__(const range_t& range, bool along_cols);
    void shift_left_or_up__(const range_t& range, bool along_cols);
    // Takes out the comments of the band and puts back those whose moved cell is in the table.
    void move_band__(const range_box& band, int32_t row_by, int32_t col_by);
    const comment_t* find__(int32_t row, int32_t col) const;
    comment_t* find__(int32_t row, int32_t col);

    // Names keep their place as more are appended: m_author_ids views them.
    std::deque<std::string> m_authors;
    std::unordered_map<std::string_view, int32_t> m_author_ids;
    // One entry per commented cell, its extent that single cell.
    range_index<comment_t> m_comments;
    Table& m_table;
};

} // namespace xq::mta::utils
