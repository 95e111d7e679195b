#include "mta/table/comment.h"

#include <algorithm>
#include <utility>

#include "common/include/limits.h"
#include "mta/table/table/table.h"

namespace xq::mta::utils {

namespace {

using extent_t = mdds::rtree<int32_t, cell_comment::comment_t>::extent_type;
using search_t = mdds::rtree<int32_t, cell_comment::comment_t>::search_type;

extent_t cell_extent(int32_t row, int32_t col)
{
    return {{row, col}, {row, col}};
}

extent_t range_extent(const range_t& range)
{
    return {{std::min(range.first.row, range.last.row), std::min(range.first.col, range.last.col)},
            {std::max(range.first.row, range.last.row), std::max(range.first.col, range.last.col)}};
}

} // namespace

cell_comment::cell_comment(Table& table) : m_table(table) {}

cell_comment::~cell_comment() = default;

void cell_comment::add(int32_t row, int32_t col, const rich_text& text, const char* author)
{
    erase(row, col);
    const int32_t id = add_author__(author);
    m_comments.insert(cell_extent(row, col), comment_t{text, id, false});
}

void cell_comment::add(int32_t row, int32_t col, std::string_view text, const char* author)
{
    rich_text rt;
    rich_text_run run;
    run.text = text;
    rt.append(run);
    add(row, col, rt, author);
}

int32_t cell_comment::add_author__(const char* author)
{
    if (!author)
        return -1;
    if (auto it = m_author_ids.find(author); it != m_author_ids.end())
        return it->second;
    const auto id = static_cast<int32_t>(m_authors.size());
    m_author_ids.emplace(m_authors.emplace_back(author), id);
    return id;
}

void cell_comment::erase(int32_t row, int32_t col)
{
    auto found = m_comments.search(cell_extent(row, col), search_t::match);
    if (auto it = found.begin(); it != found.end())
        m_comments.erase(it);
}

void cell_comment::erase(const range_t& range)
{
    // Erasing invalidates a search, so the cells are collected first.
    std::vector<extent_t> cells;
    auto found = m_comments.search(range_extent(range), search_t::overlap);
    for (auto it = found.begin(); it != found.end(); ++it)
        cells.push_back(it.extent());
    for (const extent_t& cell : cells)
        erase(cell.start.d[0], cell.start.d[1]);
}

const cell_comment::comment_t* cell_comment::find__(int32_t row, int32_t col) const
{
    auto found = m_comments.search(cell_extent(row, col), search_t::match);
    auto it = found.begin();
    return it == found.end() ? nullptr : &*it;
}

cell_comment::comment_t* cell_comment::find__(int32_t row, int32_t col)
{
    return const_cast<comment_t*>(std::as_const(*this).find__(row, col));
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
    if (comment_t* comment = find__(row, col))
        comment->visible = visible;
}

std::vector<std::string_view> cell_comment::get_authors() const
{
    return {m_authors.begin(), m_authors.end()};
}

std::vector<coord_t> cell_comment::get_comment_coords() const
{
    const Limits& limits = Limits::get();
    const extent_t table_extent{{limits.first_row, limits.first_col},
                                {limits.first_row + m_table.row_count() - 1, limits.first_col + m_table.col_count() - 1}};
    std::vector<coord_t> coords;
    auto found = m_comments.search(table_extent, search_t::overlap);
    for (auto it = found.begin(); it != found.end(); ++it)
        coords.emplace_back(it.extent().start.d[0], it.extent().start.d[1]);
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
    extent_t band = range_extent(range);
    const int32_t width = band.end.d[1] - band.start.d[1] + 1;
    const int32_t height = band.end.d[0] - band.start.d[0] + 1;
    if (along_cols) {
        band.end.d[1] = std::max(band.end.d[1], m_table.col_count());
        move_band__(band, 0, width);
    } else {
        band.end.d[0] = std::max(band.end.d[0], m_table.row_count());
        move_band__(band, height, 0);
    }
}

void cell_comment::shift_left_or_up__(const range_t& range, bool along_cols)
{
    erase(range);
    extent_t band = range_extent(range);
    const int32_t width = band.end.d[1] - band.start.d[1] + 1;
    const int32_t height = band.end.d[0] - band.start.d[0] + 1;
    if (along_cols) {
        band.start.d[1] = band.end.d[1] + 1;
        band.end.d[1] = std::max(band.start.d[1], m_table.col_count());
        move_band__(band, 0, -width);
    } else {
        band.start.d[0] = band.end.d[0] + 1;
        band.end.d[0] = std::max(band.start.d[0], m_table.row_count());
        move_band__(band, -height, 0);
    }
}

void cell_comment::move_band__(const extent_t& band, int32_t row_by, int32_t col_by)
{
    std::vector<std::pair<extent_t, comment_t>> moved;
    {
        auto found = m_comments.search(band, search_t::overlap);
        for (auto it = found.begin(); it != found.end(); ++it)
            moved.emplace_back(it.extent(), std::move(*it));
    }
    for (const auto& [cell, comment] : moved)
        erase(cell.start.d[0], cell.start.d[1]);
    for (auto& [cell, comment] : moved) {
        const int64_t row = int64_t{cell.start.d[0]} + row_by;
        const int64_t col = int64_t{cell.start.d[1]} + col_by;
        if (m_table.valid_coord(row, col))
            m_comments.insert(cell_extent(static_cast<int32_t>(row), static_cast<int32_t>(col)), std::move(comment));
    }
}

} // namespace xq::mta::utils
