#include "mta/formula/parser/structured_reference.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace xq::mta::formula {

namespace {

std::size_t count_non_space(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        count += c != ' ';
    return count;
}

std::optional<tabledef_item_enum> item_of(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, tabledef_item_enum>, 5> items = {{
        {"#All", tabledef_item_enum::all},
        {"#Data", tabledef_item_enum::data},
        {"#Totals", tabledef_item_enum::totals},
        {"#Headers", tabledef_item_enum::headers},
        {"#This Row", tabledef_item_enum::this_row},
    }};
    for (const auto& [name, item] : items)
        if (text == name)
            return item;
    return std::nullopt;
}

// A column name with its escapes resolved; its blanks are part of it ("Field 4 "), as files
// name such columns. Nothing when it is empty or an apostrophe escapes anything but a bracket,
// "#" or an apostrophe.
std::optional<std::string> column_name(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'') {
            if (++i == text.size())
                return std::nullopt;
            const char escaped = text[i];
            if (escaped != '[' && escaped != ']' && escaped != '#' && escaped != '\'')
                return std::nullopt;
        }
        name += text[i];
    }
    return name;
}

class reader {
public:
    explicit reader(tabledef_ref& ref) : m_ref(ref) {}

    // The segment before an opening bracket may only join two bracketed parts.
    bool opening(std::string_view segment)
    {
        if (count_non_space(segment) != 1)
            return true;
        const char c = segment[segment.find_first_not_of(' ')];
        if (c == '@')
            m_ref.item = tabledef_item_enum::this_row;
        return c == ',' || c == ':' || c == '@';
    }

    // The segment before a closing bracket is an item or a column.
    bool closing(std::string_view segment)
    {
        if (segment.front() == '#') {
            const auto item = item_of(segment);
            if (item)
                m_ref.item = *item;
            return item.has_value();
        }
        const std::size_t first = segment.find_first_not_of(' ');
        if (segment[first] == '@') {
            // The short form of a this-row reference: the column follows the at sign.
            m_ref.item = tabledef_item_enum::this_row;
            segment.remove_prefix(first + 1);
            segment.remove_prefix(std::min(segment.find_first_not_of(' '), segment.size()));
        }
        const auto name = column_name(segment);
        if (!name)
            return false;
        return add_column(*name);
    }

private:
    bool add_column(const std::string& name)
    {
        if (m_ref.first_column.empty())
            m_ref.first_column = name;
        else if (m_ref.second_column.empty())
            m_ref.second_column = name;
        else
            return false;
        return true;
    }

    tabledef_ref& m_ref;
};

} // namespace

std::optional<tabledef_ref> read_structured_reference(std::string_view name, std::size_t bracket)
{
    tabledef_ref ref;
    ref.table_name = std::string(name.substr(0, bracket));
    reader read(ref);
    int depth = 1;
    std::size_t segment_start = bracket + 1;
    for (std::size_t i = bracket + 1; i < name.size(); ++i) {
        if (depth == 0)
            return std::nullopt;
        const char c = name[i];
        if (c == '\'') {
            ++i; // the escaped character is never a bracket
            continue;
        }
        if (c != '[' && c != ']')
            continue;
        const std::string_view segment = name.substr(segment_start, i - segment_start);
        if (c == '[') {
            if (++depth >= 3 || !read.opening(segment))
                return std::nullopt;
        } else {
            --depth;
            if (count_non_space(segment) == 0)
                continue; // an empty segment keeps its start
            if (!read.closing(segment))
                return std::nullopt;
        }
        segment_start = i + 1;
    }
    if (depth != 0)
        return std::nullopt;
    return ref;
}

} // namespace xq::mta::formula
