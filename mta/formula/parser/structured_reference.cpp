#include "mta/formula/parser/structured_reference.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/include/ascii.h"
#include "mta/formula/parser/formula_lexer.h"
#include "mta/formula/parser/token_resolver.h"

namespace xq::mta::formula {

namespace {

std::size_t count_non_space(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        count += c != ' ';
    return count;
}

// An item in any letter case ("#all"), as spreadsheet programs take it, and its spelling in files.
std::optional<std::pair<tabledef_item_enum, std::string_view>> item_of(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, tabledef_item_enum>, 5> items = {{
        {"#All", tabledef_item_enum::all},
        {"#Data", tabledef_item_enum::data},
        {"#Totals", tabledef_item_enum::totals},
        {"#Headers", tabledef_item_enum::headers},
        {"#This Row", tabledef_item_enum::this_row},
    }};
    for (const auto& [name, item] : items)
        if (equal_ignoring_ascii_case(text, name))
            return std::pair{item, name};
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

// Where a column name stands in the text, escapes included; after an at sign without brackets
// of its own ("[@Q1]"), a name that needs them gets them when it is written anew.
struct written_column {
    std::size_t start;
    std::size_t size;
    bool after_at;
};

// An item written in another spelling than files give it ("#all"), and that spelling.
struct misspelled_item {
    std::size_t start;
    std::size_t size;
    std::string_view spelling;
};

struct written_reference {
    tabledef_ref ref;
    bool at_sign = false; // the short form of a this-row reference
    std::vector<written_column> columns; // in the order read: first, then second
    // The items written, an at sign as "#This Row", in their order; and whether one follows a column.
    std::vector<tabledef_item_enum> items;
    bool item_after_column = false;
    std::vector<misspelled_item> misspelled; // in the order read
};

// The file format's grammar has one item alone, or "#Headers" with "#Data" and "#Data" with
// "#Totals" in that order, each before the columns: no other list reads back.
bool items_written_as_files_hold(const written_reference& written)
{
    using enum tabledef_item_enum;
    const std::vector<tabledef_item_enum>& items = written.items;
    if (written.item_after_column)
        return false;
    if (items.size() <= 1)
        return true;
    return items.size() == 2 && ((items[0] == headers && items[1] == data) || (items[0] == data && items[1] == totals));
}

class reader {
public:
    reader(std::string_view name, written_reference& written) : m_name(name), m_written(written) {}

    // The segment before an opening bracket may only join two bracketed parts.
    bool opening(std::string_view segment)
    {
        if (count_non_space(segment) != 1)
            return true;
        const char c = segment[segment.find_first_not_of(' ')];
        if (c == '@')
            at_sign();
        return c == ',' || c == ':' || c == '@';
    }

    // The segment before a closing bracket is an item or a column.
    bool closing(std::string_view segment)
    {
        if (segment.front() == '#') {
            const auto item = item_of(segment);
            if (!item)
                return false;
            add_item(item->first);
            if (segment != item->second)
                m_written.misspelled.push_back(
                    {static_cast<std::size_t>(segment.data() - m_name.data()), segment.size(), item->second});
            return true;
        }
        const std::size_t first = segment.find_first_not_of(' ');
        const bool after_at = segment[first] == '@';
        if (after_at) {
            // The short form of a this-row reference: the column, if any, follows the at sign;
            // without one ("Sales[@]") it is the table's whole row.
            at_sign();
            segment.remove_prefix(first + 1);
            segment.remove_prefix(std::min(segment.find_first_not_of(' '), segment.size()));
            if (segment.empty())
                return true;
        }
        const auto name = column_name(segment);
        if (!name)
            return false;
        m_written.columns.push_back({static_cast<std::size_t>(segment.data() - m_name.data()), segment.size(), after_at});
        return add_column(*name);
    }

private:
    void at_sign()
    {
        add_item(tabledef_item_enum::this_row);
        m_written.at_sign = true;
    }

    void add_item(tabledef_item_enum item)
    {
        m_written.ref.item = item;
        m_written.items.push_back(item);
        m_written.item_after_column = m_written.item_after_column || !m_written.columns.empty();
    }

    bool add_column(const std::string& name)
    {
        tabledef_ref& ref = m_written.ref;
        if (ref.first_column.empty())
            ref.first_column = name;
        else if (ref.second_column.empty())
            ref.second_column = name;
        else
            return false;
        return true;
    }

    std::string_view m_name;
    written_reference& m_written;
};

std::optional<written_reference> read_written(std::string_view name, std::size_t bracket)
{
    written_reference written;
    written.ref.table_name = std::string(name.substr(0, bracket));
    reader read(name, written);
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
    return written;
}

// A name written after an at sign without brackets of its own must be a plain word.
bool needs_brackets(std::string_view column)
{
    return std::ranges::any_of(column, [](char c) {
        return !(is_letter(c) || is_digit(c) || c == '_' || c == '.' || static_cast<unsigned char>(c) >= 0x80);
    });
}

} // namespace

std::optional<tabledef_ref> read_structured_reference(std::string_view name, std::size_t bracket)
{
    std::optional<written_reference> written = read_written(name, bracket);
    if (!written || !items_written_as_files_hold(*written))
        return std::nullopt;
    return std::move(written->ref);
}

bool joins_items_files_lack(std::string_view name, std::size_t bracket)
{
    const std::optional<written_reference> written = read_written(name, bracket);
    return written && !items_written_as_files_hold(*written);
}

std::string escaped_column_name(std::string_view column)
{
    std::string out;
    for (const char c : column) {
        if (c == '[' || c == ']' || c == '#' || c == '\'')
            out += '\'';
        out += c;
    }
    return out;
}

std::optional<tabledef_ref> read_structured_reference_as_written(std::string_view name, std::size_t bracket)
{
    std::optional<written_reference> written = read_written(name, bracket);
    if (!written)
        return std::nullopt;
    return std::move(written->ref);
}

std::optional<std::string> structured_reference_in_file_form(std::string_view name, std::size_t bracket)
{
    const std::optional<written_reference> written = read_written(name, bracket);
    if (!written || !items_written_as_files_hold(*written))
        return std::nullopt;
    if (!written->at_sign) {
        if (written->misspelled.empty())
            return std::nullopt;
        std::string out(name);
        // From the back, so that the places read stay valid.
        for (auto item = written->misspelled.rbegin(); item != written->misspelled.rend(); ++item)
            out.replace(item->start, item->size, item->spelling);
        return out;
    }
    const tabledef_ref& ref = written->ref;
    if (ref.first_column.empty())
        return ref.table_name + "[#This Row]";
    std::string out = ref.table_name + "[[#This Row],[" + escaped_column_name(ref.first_column) + ']';
    if (!ref.second_column.empty())
        out += ":[" + escaped_column_name(ref.second_column) + ']';
    return out + ']';
}

std::optional<std::string> renamed_structured_reference(std::string_view name, std::size_t bracket,
                                                        const tabledef_ref& after)
{
    // A reference without the table's name keeps going without it.
    const std::string_view table = name.substr(0, bracket);
    const bool table_renamed = !table.empty() && table != after.table_name;
    if (bracket == std::string_view::npos)
        return table_renamed ? std::optional(after.table_name) : std::nullopt;
    const std::optional<written_reference> written = read_written(name, bracket);
    if (!written)
        return std::nullopt;
    std::string out(name);
    bool renamed = table_renamed;
    // From the back, so that the places read stay valid.
    for (std::size_t i = written->columns.size(); i-- > 0;) {
        const written_column& column = written->columns[i];
        const std::string& before = i == 0 ? written->ref.first_column : written->ref.second_column;
        const std::string& now = i == 0 ? after.first_column : after.second_column;
        if (now.empty() || now == before)
            continue;
        std::string text = escaped_column_name(now);
        if (column.after_at && needs_brackets(now))
            text = '[' + text + ']';
        out.replace(column.start, column.size, text);
        renamed = true;
    }
    if (!renamed)
        return std::nullopt;
    if (table_renamed)
        out.replace(0, table.size(), after.table_name);
    return out;
}

std::string with_structured_references_replaced(
    std::string_view formula, const std::function<std::optional<std::string>(std::string_view, std::size_t)>& replace)
{
    formula_lexer_t lexer(formula);
    lexer.tokenize();
    std::string out;
    std::size_t copied = 0;
    for (const lexer_token_t& token : lexer.lexer_tokens()) {
        if (token.get_lexer_opcode() != lexer_opcode_t::name)
            continue;
        const std::string_view name = lexer_text(formula, token);
        const std::size_t bracket = name.find_first_of("'[!");
        if (bracket == std::string_view::npos || name[bracket] != '[')
            continue;
        if (const std::optional<std::string> written = replace(name, bracket)) {
            const auto start = static_cast<std::size_t>(token.start());
            out.append(formula.substr(copied, start - copied)).append(*written);
            copied = start + name.size();
        }
    }
    return out.append(formula.substr(copied));
}

} // namespace xq::mta::formula
