#include "mta/formula/parser/token_resolver.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/include/ascii.h"
#include "common/include/column_letters.h"
#include "common/include/limits.h"
#include "common/include/name_rules.h"

#include "mta/formula/address_translation.h"
#include "mta/formula/formula_function.h"
#include "mta/formula/model_context.h"
#include "mta/formula/parser/structured_reference.h"

namespace xq::mta::formula {

namespace {

// 'It''s'...: the name after the opening apostrophe up to the closing one, apostrophes
// undoubled, and the position past the closing one; nothing when none closes it.
std::optional<std::pair<std::string, std::size_t>> read_quoted(std::string_view text)
{
    std::string name;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '\'') {
            name += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\'') {
            name += '\'';
            ++i;
            continue;
        }
        return std::pair{std::move(name), i + 1};
    }
    return std::nullopt;
}

// 'It''s'!rest: the sheet name with its apostrophes undoubled and the text after the "!".
bool split_quoted_sheet(std::string_view name, std::string& sheet, std::string_view& rest)
{
    std::optional<std::pair<std::string, std::size_t>> quoted = read_quoted(name);
    if (!quoted || quoted->second >= name.size() || name[quoted->second] != '!')
        return false;
    sheet = std::move(quoted->first);
    rest = name.substr(quoted->second + 1);
    return true;
}

// 'It''s': the name within the quotes; nothing unless the text is quoted whole.
std::optional<std::string> quoted_whole(std::string_view text)
{
    std::optional<std::pair<std::string, std::size_t>> quoted = text.starts_with('\'') ? read_quoted(text) : std::nullopt;
    if (!quoted || quoted->second != text.size() || quoted->first.empty())
        return std::nullopt;
    return std::move(quoted->first);
}

// The span with the table ids of its ends, in the workbook's order, when both name sheets.
std::optional<sheet_span> named_span(const token_resolver_t& resolver, sheet_span span)
{
    if (!resolver.names_sheet(span.first, span.first_id) || !resolver.names_sheet(span.last, span.last_id))
        return std::nullopt;
    if (resolver.sheet_position(span.first_id) > resolver.sheet_position(span.last_id)) {
        std::swap(span.first, span.last);
        std::swap(span.first_id, span.last_id);
        span.reversed = true;
    }
    return span;
}

// One side of a whole-line range: "$"? then column letters (within the sheet) or row digits.
bool line_part(std::string_view text, bool columns)
{
    if (!text.empty() && text.front() == '$')
        text.remove_prefix(1);
    if (text.empty() || text.size() > (columns ? 3 : 7))
        return false;
    if (columns) {
        const std::optional<int32_t> col = to_column_num(text);
        return col && Limits::get().valid_col(*col);
    }
    int64_t row = 0;
    for (const char c : text) {
        if (!is_digit(c))
            return false;
        row = row * 10 + (c - '0');
    }
    return Limits::get().valid_row(row);
}

// "_xlfn.NAME": a newer function as files write it, whatever its name.
bool unlisted_function_name(std::string_view name)
{
    constexpr std::string_view prefix = "_xlfn.";
    if (!istarts_with(name, prefix) || name.size() == prefix.size())
        return false;
    const std::string_view rest = name.substr(prefix.size());
    if (!is_letter(rest.front()) && rest.front() != '_')
        return false;
    return std::ranges::all_of(rest, [](char c) { return is_letter(c) || is_digit(c) || c == '.' || c == '_'; });
}

// The number n of a sheet or name written after "[n]" (an external workbook the workbook links
// to), with the text after the "]"; nothing for another text or a number of 0 (this workbook).
std::optional<std::pair<int32_t, std::string_view>> linked_workbook(std::string_view text)
{
    if (text.size() < 3 || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close == 1 || close > 8)
        return std::nullopt;
    int32_t number = 0;
    for (const char c : text.substr(1, close - 1)) {
        if (!is_digit(c))
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number == 0)
        return std::nullopt;
    return std::pair{number, text.substr(close + 1)};
}

// "[n]", the workbook part of a linked reference; appended, as GCC 12 warns falsely about a
// literal joined to a short string.
std::string link_text(std::int32_t number)
{
    std::string text(1, '[');
    text += std::to_string(number);
    return text += ']';
}

} // namespace

std::optional<std::string> written_link(std::string_view name)
{
    // Quoted, a folder or file may stand before the number ('C:\d\[2]Sheet1'!A1); a sheet name
    // holds no "[", so the last one opens it.
    if (name.starts_with('\'')) {
        std::optional<std::pair<std::string, std::size_t>> quoted = read_quoted(name);
        const std::size_t open = quoted ? quoted->first.rfind('[') : std::string::npos;
        if (open == std::string::npos)
            return std::nullopt;
        const std::size_t close = quoted->first.find(']', open);
        return quoted->first.substr(open + 1, close == std::string::npos ? close : close - open - 1);
    }
    // Unquoted, the link stands first and a sheet, or nothing, between it and the "!"; "[0]!Name"
    // is a name of this workbook. Anything else in brackets is a table's column.
    const std::size_t close = name.starts_with('[') ? name.find(']') : std::string_view::npos;
    const std::size_t bang = close == std::string_view::npos ? close : name.find('!', close);
    if (bang == std::string_view::npos)
        return std::nullopt;
    const std::string_view sheet = name.substr(close + 1, bang - close - 1);
    const std::string_view link = name.substr(1, close - 1);
    if (sheet.find_first_of("[]") != std::string_view::npos || (sheet.empty() && link == "0"))
        return std::nullopt;
    return std::string(link);
}

std::string_view lexer_text(std::string_view formula, const lexer_token_t& token)
{
    if (token.stop() < token.start() || token.start() >= formula.size())
        return {};
    return formula.substr(token.start(), token.stop() - token.start() + 1);
}

bool make_span_reference(token_t& token, std::string span)
{
    if (token.opcode == opcode_t::ref) {
        std::get<ref_t>(token.value).table_id = 0;
    } else if (token.opcode == opcode_t::range) {
        auto& range = std::get<range_t>(token.value);
        range.first.table_id = 0;
        range.last.table_id = 0;
    } else {
        return false;
    }
    token.texts = {std::nullopt, std::nullopt, std::move(span)};
    return true;
}

bool is_span_reference(const token_t& token)
{
    return (token.opcode == opcode_t::ref || token.opcode == opcode_t::range) && !token.texts[0] && token.texts[2];
}

std::optional<std::string> written_sheet(std::string_view name)
{
    if (!name.empty() && name.front() == '\'') {
        std::string sheet;
        std::string_view rest;
        if (!split_quoted_sheet(name, sheet, rest))
            return std::nullopt;
        return sheet;
    }
    const std::size_t bang = name.find('!');
    if (bang == std::string_view::npos)
        return std::nullopt;
    return std::string(name.substr(0, bang));
}

std::optional<sheet_span> quoted_span(const token_resolver_t& resolver, std::string_view sheets)
{
    const std::size_t colon = sheets.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return named_span(resolver, {std::string(sheets.substr(0, colon)), std::string(sheets.substr(colon + 1))});
}

std::optional<sheet_span> span_sheets(const token_resolver_t& resolver, std::string_view first, std::string_view last)
{
    std::optional<std::string> first_sheet = quoted_whole(first);
    if (!first_sheet && first.find_first_of("'[!") == std::string_view::npos)
        first_sheet = std::string(first);
    std::optional<std::string> last_sheet = written_sheet(last);
    if (!first_sheet || !last_sheet)
        return std::nullopt;
    return named_span(resolver, {std::move(*first_sheet), std::move(*last_sheet)});
}

bool excel_token_resolver_t::names_sheet(std::string_view sheet, int32_t& id) const
{
    const int32_t own = m_context.get_table_id();
    if (sheet.empty() || !m_context.get_table_id(id, {}, sheet, {}))
        return false;
    // A table outside a workbook, or without a name, takes every sheet name for its own.
    const std::string_view name = m_context.get_table_name();
    return id != own || !m_context.get_table(own) || name.empty() || equal_ignoring_case(sheet, name);
}

int64_t excel_token_resolver_t::sheet_position(int32_t id) const
{
    return m_context.sheet_position(id);
}

token_t excel_token_resolver_t::defined_name(std::string_view name, int32_t local_sheet_id) const
{
    // Without a sheet prefix, a name local to the formula's own sheet comes before the workbook's.
    if (local_sheet_id == -1)
        if (const defined_name_key local{name, m_context.get_table_id()}; m_context.has_defined_name(local))
            return token_t(local);
    const defined_name_key key{name, local_sheet_id};
    if (m_context.has_defined_name(key))
        return token_t(key);
    return token_t(formula_error(err::formula_error_enum::undefined_name));
}

token_t excel_token_resolver_t::name_alone(std::string_view name) const
{
    token_t named = defined_name(name, -1);
    const auto* found = std::get_if<defined_name_key>(&named.value);
    if ((found && !m_context.table_before_name(name, *found)) || !m_context.names_tabledef(name))
        return named;
    tabledef_ref data;
    data.table_name = name;
    data.item = tabledef_item_enum::data;
    return token_t(std::move(data));
}

std::optional<token_t> excel_a1::parse(const lexer_token_t& token)
{
    const std::string_view name = lexer_text(m_formula, token);
    // A function is called with its bracket; TRUE and FALSE stand alone. Other names of
    // functions ("Rate", "Sum") may be defined names.
    const bool called = token.stop() + 1 < m_formula.size() && m_formula[token.stop() + 1] == '(';
    if (const function_opcode_t function = formula_function::function_opcode(name)) {
        const std::string_view function_name = formula_function::get_function_name(function);
        if (called || function_name == "TRUE" || function_name == "FALSE" || name_alone(name).opcode == opcode_t::error)
            return token_t(function);
    }
    if (called && unlisted_function_name(name))
        return token_t(unlisted_function);
    if (auto ref = a1_to_address(name, m_origin)) {
        // A text past the sheet's last row or column ("Vlook1", "AAAA1") may be a defined name
        // or a table's name, both allowed so.
        if (!within_sheet(*ref))
            if (token_t named = name_alone(name); named.opcode != opcode_t::error)
                return named;
        ref->table_id = m_origin.table_id;
        return token_t(*ref);
    }
    if (auto linked = linked_reference(name))
        return linked;
    const std::size_t pos = name.find_first_of("'[!");
    if (pos == std::string_view::npos)
        return name_alone(name);
    // "[0]!Name": a name of this workbook, as links to it write it.
    if (constexpr std::string_view own = "[0]!"; name.starts_with(own))
        return defined_name(name.substr(own.size()), -1);
    switch (name[pos]) {
    case '\'':
        if (auto quoted_ref = quoted(name))
            return quoted_ref;
        break;
    case '[':
        // Without a table name ("[Q1]", "[@Q1]") it names the table the formula stands in.
        if (auto table_ref = read_structured_reference(name, pos))
            return token_t(std::move(*table_ref));
        break;
    default:
        return sheet_qualified(name.substr(0, pos), name.substr(pos + 1));
    }
    return defined_name(name, -1);
}

// "[1]Sheet1!A1", "'[1]Other sheet'!A1", "[1]!Rate": a cell or a name of an external workbook
// the workbook links to, counted from 1 in the order of its links. The cell is bound to no
// table of this workbook (table id 0) and carries the link ("[1]"), the address and the sheet.
std::optional<token_t> excel_a1::linked_reference(std::string_view name) const
{
    std::string sheet;
    std::string_view target;
    std::optional<std::pair<int32_t, std::string_view>> link;
    if (name.starts_with("'[")) {
        if (!split_quoted_sheet(name, sheet, target) || !(link = linked_workbook(sheet)))
            return std::nullopt;
        sheet = std::string(link->second);
    } else {
        link = linked_workbook(name);
        const std::size_t bang = link ? link->second.find('!') : std::string_view::npos;
        if (bang == std::string_view::npos)
            return std::nullopt;
        sheet = link->second.substr(0, bang);
        target = link->second.substr(bang + 1);
    }
    const std::string workbook = link_text(link->first);
    if (const auto ref = a1_to_address(target, m_origin)) {
        token_t token(*ref);
        token.texts = {workbook, std::string(target), std::move(sheet)};
        return token;
    }
    if (!target.empty() && name_problem(target, "A name").empty())
        return token_t(defined_name_key{target, external_scope});
    return std::nullopt;
}

// The sheet's table is the one the context resolves for a reference without a file.
std::optional<token_t> excel_a1::sheet_reference(std::string_view sheet, std::string_view address) const
{
    auto ref = a1_to_address(address, m_origin);
    int32_t id = 0;
    if (!ref || !m_context.get_table_id(id, address, sheet, {}))
        return std::nullopt;
    ref->table_id = id;
    return token_t(*ref);
}

token_t excel_a1::sheet_qualified(std::string_view sheet, std::string_view rest) const
{
    if (auto ref = sheet_reference(sheet, rest))
        return std::move(*ref);
    int32_t id = 0;
    if (!m_context.get_table_id(id, rest, sheet, {}))
        return token_t(formula_error(err::formula_error_enum::undefined_name));
    return defined_name(rest, id);
}

// 'Sheet name'!A1: the sheet name may hold blanks and operators, an apostrophe doubled and
// not "!".
std::optional<token_t> excel_a1::quoted(std::string_view name) const
{
    if (auto external = external_reference(name))
        return external;
    std::string sheet;
    std::string_view address;
    if (!split_quoted_sheet(name, sheet, address) || sheet.empty() || sheet.find('!') != std::string::npos)
        return std::nullopt;
    int32_t id = 0;
    if (!names_sheet(sheet, id))
        if (auto span = span_reference(name))
            return span;
    return sheet_qualified(sheet, address);
}

// 'Sheet 2:It''s'!A1: two sheets of the workbook parted by ":" within the quotes.
std::optional<token_t> excel_a1::span_reference(std::string_view name) const
{
    std::string sheets;
    std::string_view address;
    if (!split_quoted_sheet(name, sheets, address))
        return std::nullopt;
    const std::optional<sheet_span> span = quoted_span(*this, sheets);
    if (!span)
        return std::nullopt;
    std::optional<token_t> token = sheet_reference(span->last, address);
    if (!token || !make_span_reference(*token, span->first + ':' + span->last))
        return std::nullopt;
    return token;
}

std::optional<token_t> excel_a1::whole_lines(std::string_view first, std::string_view last) const
{
    std::string sheet;
    std::string_view start = first;
    // A span quoted whole ('First:Last'!5:5) covers the lines of every sheet from First to Last.
    std::optional<std::string> span;
    if (!first.empty() && first.front() == '\'') {
        if (!split_quoted_sheet(first, sheet, start) || sheet.empty())
            return std::nullopt;
        int32_t id = 0;
        if (!names_sheet(sheet, id))
            if (std::optional<sheet_span> sheets = quoted_span(*this, sheet)) {
                span = sheets->first + ':' + sheets->last;
                sheet = sheets->last;
            }
    } else if (const std::size_t bang = first.find('!'); bang != std::string_view::npos) {
        sheet = first.substr(0, bang);
        start = first.substr(bang + 1);
    }
    const bool columns = line_part(start, true) && line_part(last, true);
    if (!columns && !(line_part(start, false) && line_part(last, false)))
        return std::nullopt;
    const auto link = linked_workbook(sheet);
    // A whole column runs over every row, a whole row over every column, both fixed.
    const auto corner = [columns](std::string_view part, bool end) {
        return columns ? std::string(part) + (end ? "$1048576" : "$1") : (end ? "$XFD" : "$A") + std::string(part);
    };
    auto from = a1_to_address(corner(start, false), m_origin);
    auto to = a1_to_address(corner(last, true), m_origin);
    int32_t id = m_origin.table_id;
    if (!from || !to || (!sheet.empty() && !m_context.get_table_id(id, corner(start, false), sheet, {})))
        return std::nullopt;
    if (link)
        id = 0;
    from->table_id = id;
    to->table_id = id;
    range_t range(*from, *to);
    range.first.row = std::min(from->row, to->row);
    range.first.col = std::min(from->col, to->col);
    range.last.row = std::max(from->row, to->row);
    range.last.col = std::max(from->col, to->col);
    token_t token(range);
    if (span)
        make_span_reference(token, std::move(*span));
    else if (link)
        token.texts = {link_text(link->first), std::string(start) + ':' + std::string(last),
                       std::string(link->second)};
    return token;
}

// 'folder\[Book.xlsx]Sheet'!A1: a reference into another workbook, left unbound (table id 0);
// it carries the workbook's folder and file name, the address and the sheet name.
std::optional<token_t> excel_a1::external_reference(std::string_view name) const
{
    if (name.size() < 2 || name[1] == '[')
        return std::nullopt;
    const std::size_t close = name.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::size_t quote = name.find("'!", close);
    if (quote == std::string_view::npos)
        return std::nullopt;
    const std::string_view sheet = name.substr(close + 1, quote - close - 1);
    if (sheet.empty() || sheet.find_first_of(" [*/:?\\]") != std::string_view::npos)
        return std::nullopt;
    const std::string_view address = name.substr(quote + 2);
    const auto ref = a1_to_address(address, m_origin);
    if (!ref)
        return std::nullopt;
    std::string location(name.substr(1, close - 1));
    const std::size_t open = location.rfind('[');
    if (open != std::string::npos)
        location.erase(open, 1);
    token_t token(*ref);
    token.texts = {std::move(location), std::string(address), std::string(sheet)};
    return token;
}

} // namespace xq::mta::formula
