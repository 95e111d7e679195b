#include "mta/table/comment.h"

#include "mta/table/table/table.h"

namespace xq::mta::utils {

cell_comment::cell_comment(Table& table) : m_table(table) {}

void cell_comment::add(int32_t row, int32_t col, const rich_text& text, const char* author)
{
    const int32_t id = add_author__(author);
    m_comments[{row, col}] = comment_t{text, id, false};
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
    m_comments.erase({row, col});
}

const rich_text* cell_comment::richtext(int32_t row, int32_t col) const
{
    auto it = m_comments.find({row, col});
    return it == m_comments.end() ? nullptr : &it->second.text;
}

std::string cell_comment::get_text(int32_t row, int32_t col) const
{
    std::string text;
    if (const rich_text* rt = richtext(row, col))
        for (uint64_t i = 0; i < rt->size(); ++i)
            text += rt->get_run(i)->text;
    return text;
}

int32_t cell_comment::get_author_id(int32_t row, int32_t col) const
{
    auto it = m_comments.find({row, col});
    return it == m_comments.end() ? -1 : it->second.author_id;
}

std::vector<std::string_view> cell_comment::get_authors() const
{
    return {m_authors.begin(), m_authors.end()};
}

std::vector<coord_t> cell_comment::get_comment_coords() const
{
    std::vector<coord_t> coords;
    for (const auto& [cell, comment] : m_comments)
        if (m_table.valid_coord(cell.first, cell.second))
            coords.emplace_back(cell.first, cell.second);
    return coords;
}

} // namespace xq::mta::utils
