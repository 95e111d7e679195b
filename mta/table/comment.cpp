/*
 * Holds a table's cell comments in a range-keyed container. Each comment has rich text, an id into
 * an author list that is never reduced, a visibility flag and a shape id. Adding to a cell
 * replaces its comment. The shift methods move comments along with inserted or deleted cells, and
 * drop those that are deleted or pushed outside the table. Queries on a cell with no comment give
 * an empty text, -1 or null.
 */
#include "mta/table/comment.h"

#include <algorithm>
#include <utility>

#include "mta/table/table/table.h"

namespace xq::mta::utils {

namespace {

range_t cell_range(int32_t row, int32_t col)
{
    return range_t(row, col, row, col);
}

// Matches every comment, so an erase removes whatever sits at the cell.
bool any(const cell_comment::comment_t&)
{
    return true;
}

} // namespace

cell_comment::cell_comment(Table& table) : m_table(table) {}

cell_comment::~cell_comment() = default;

void cell_comment::add(int32_t row, int32_t col, const rich_text& text, const char* author)
{
    // Erasing first keeps at most one comment per cell. The new comment starts hidden, with shape
    // -1.
    erase(row, col);
    const int32_t id = add_author__(author);
    m_comments.insert(cell_range(row, col), comment_t{text, id, false, -1});
}

void cell_comment::add(int32_t row, int32_t col, std::string_view text, const char* author)
{
    rich_text rt;
    rich_text_run run;
    // Plain text becomes one run with the default font; append marks it preserve if it has blank
    // ends.
    run.text = text;
    rt.append(run);
    add(row, col, rt, author);
}

int32_t cell_comment::add_author__(const char* author)
{
    // A null author is stored as -1: get_author then returns an empty view, and get_author_id
    // returns -1.
    if (!author)
        return -1;
    if (auto it = m_author_ids.find(author); it != m_author_ids.end())
        return it->second;
    // Ids are positions in the author list, given in order of first use: authors A, B, A get 0, 1,
    // 0. Authors are never removed here, so ids stay valid after their comments are erased.
    const auto id = static_cast<int32_t>(m_authors.size());
    m_author_ids.emplace(m_authors.emplace_back(author), id);
    return id;
}

void cell_comment::erase(int32_t row, int32_t col)
{
    m_comments.erase(cell_range(row, col), any);
}

void cell_comment::erase(const range_t& range)
{
    // Erasing invalidates a search, so the cells are collected first.
    std::vector<range_t> cells;
    m_comments.for_each_overlap(range, [&cells](const range_t& cell, const comment_t&) { cells.push_back(cell); });
    for (const range_t& cell : cells)
        m_comments.erase(cell, any);
}

const cell_comment::comment_t* cell_comment::find__(int32_t row, int32_t col) const
{
    return m_comments.find(cell_range(row, col));
}

cell_comment::comment_t* cell_comment::find__(int32_t row, int32_t col)
{
    return m_comments.find(cell_range(row, col));
}

const rich_text* cell_comment::richtext(int32_t row, int32_t col) const
{
    const comment_t* comment = find__(row, col);
    return comment ? &comment->text : nullptr;
}

std::string cell_comment::get_text(int32_t row, int32_t col) const
{
    const rich_text* text = richtext(row, col);
    return text ? text->text() : std::string();
}

std::string_view cell_comment::get_author(int32_t row, int32_t col) const
{
    const comment_t* comment = find__(row, col);
    if (!comment || comment->author_id < 0)
        return {};
    return m_authors[static_cast<size_t>(comment->author_id)];
}

int32_t cell_comment::get_author_id(int32_t row, int32_t col) const
{
    const comment_t* comment = find__(row, col);
    return comment ? comment->author_id : -1;
}

bool cell_comment::visible(int32_t row, int32_t col) const
{
    const comment_t* comment = find__(row, col);
    return comment && comment->visible;
}

void cell_comment::show(int32_t row, int32_t col, bool visible)
{
    comment_t* comment = find__(row, col);
    if (!comment || comment->visible == visible)
        return;
    comment->visible = visible;
    // A change of visibility unlinks the shape (-1); tie_shape is the method that sets both
    // together.
    comment->shape = -1;
}

void cell_comment::tie_shape(int32_t row, int32_t col, int32_t shape, bool visible)
{
    if (comment_t* comment = find__(row, col)) {
        comment->shape = shape;
        comment->visible = visible;
    }
}

int32_t cell_comment::shape(int32_t row, int32_t col) const
{
    const comment_t* comment = find__(row, col);
    return comment ? comment->shape : -1;
}

std::vector<std::string_view> cell_comment::get_authors() const
{
    return {m_authors.begin(), m_authors.end()};
}

std::vector<coord_t> cell_comment::get_comment_coords() const
{
    // Only comments inside the table's extent are listed.
    const range_t table_extent = m_table.extent();
    std::vector<coord_t> coords;
    m_comments.for_each_overlap(table_extent, [&coords](const range_t& cell, const comment_t&) {
        coords.emplace_back(cell.first.row, cell.first.col);
    });
    return coords;
}

void cell_comment::shift_right(const range_t& range)
{
    shift_right_or_down__(range, true);
}

void cell_comment::shift_down(const range_t& range)
{
    shift_right_or_down__(range, false);
}

void cell_comment::shift_left(const range_t& range)
{
    shift_left_or_up__(range, true);
}

void cell_comment::shift_up(const range_t& range)
{
    shift_left_or_up__(range, false);
}

void cell_comment::shift_right_or_down__(const range_t& range, bool along_cols)
{
    range_box band(range);
    const int32_t width = band.last_col - band.first_col + 1;
    const int32_t height = band.last_row - band.first_row + 1;
    if (along_cols) {
        // The band runs from the range's first column to the table's last, so every later comment
        // in those rows moves. max keeps it at least as wide as the range. Example: cols 2..3 in a
        // table ending at col 10 gives band 2..10, shifted right by 2.
        band.last_col = std::max(band.last_col, m_table.last_col());
        move_band__(band, 0, width);
    } else {
        band.last_row = std::max(band.last_row, m_table.last_row());
        move_band__(band, height, 0);
    }
}

void cell_comment::shift_left_or_up__(const range_t& range, bool along_cols)
{
    // Comments in the deleted range go first; the band after it then moves back by its size.
    // Deleting cols 2..3 moves a comment at col 5 to col 3.
    erase(range);
    range_box band(range);
    const int32_t width = band.last_col - band.first_col + 1;
    const int32_t height = band.last_row - band.first_row + 1;
    if (along_cols) {
        band.first_col = band.last_col + 1;
        // When the range reaches past the table's last column, max keeps last_col no smaller than
        // first_col.
        band.last_col = std::max(band.first_col, m_table.last_col());
        move_band__(band, 0, -width);
    } else {
        band.first_row = band.last_row + 1;
        band.last_row = std::max(band.first_row, m_table.last_row());
        move_band__(band, -height, 0);
    }
}

void cell_comment::move_band__(const range_box& band, int32_t row_by, int32_t col_by)
{
    std::vector<std::pair<range_t, comment_t>> moved;
    // All comments are taken out before any is put back, so a moved comment cannot land on one
    // still waiting to move and overwrite it.
    m_comments.for_each_overlap(band.to_range(), [&moved](const range_t& cell, comment_t& comment) {
        moved.emplace_back(cell, std::move(comment));
    });
    for (const auto& [cell, comment] : moved)
        m_comments.erase(cell, any);
    for (auto& [cell, comment] : moved) {
        // The sums are done in 64 bits so that the offset cannot overflow int32; valid_coord drops
        // comments pushed outside the table.
        const int64_t row = int64_t{cell.first.row} + row_by;
        const int64_t col = int64_t{cell.first.col} + col_by;
        if (m_table.valid_coord(row, col))
            m_comments.insert(cell_range(static_cast<int32_t>(row), static_cast<int32_t>(col)), std::move(comment));
    }
}

} // namespace xq::mta::utils
