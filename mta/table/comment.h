#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mta/table/cell/rich_text.h"
#include "mta/types/range.h"

namespace xq::mta {
class Table;
}

namespace xq::mta::utils {

// The comments of one table, at most one per cell, with the table's author names.
class cell_comment {
public:
    struct comment_t {
        rich_text text;
        int32_t author_id = -1;
        bool visible = false;
    };

    explicit cell_comment(Table& table);
    cell_comment(const cell_comment&) = delete;
    cell_comment& operator=(const cell_comment&) = delete;

    // Replaces the cell's comment; the cell is not tested. A null author means none.
    void add(int32_t row, int32_t col, const rich_text& text, const char* author);
    // The text becomes one run with an empty font.
    void add(int32_t row, int32_t col, std::string_view text, const char* author);
    // The author's id, appending a new name; -1 for null.
    int32_t add_author__(const char* author);
    void erase(int32_t row, int32_t col);

    const rich_text* richtext(int32_t row, int32_t col) const;
    // The runs' texts joined; empty without a comment.
    std::string get_text(int32_t row, int32_t col) const;
    int32_t get_author_id(int32_t row, int32_t col) const;
    std::vector<std::string_view> get_authors() const;
    // The commented cells inside the table, row by row.
    std::vector<coord_t> get_comment_coords() const;

private:
    Table& m_table;
    // Names keep their place as more are appended: m_author_ids views them.
    std::deque<std::string> m_authors;
    std::unordered_map<std::string_view, int32_t> m_author_ids;
    std::map<std::pair<int32_t, int32_t>, comment_t> m_comments;
};

} // namespace xq::mta::utils
