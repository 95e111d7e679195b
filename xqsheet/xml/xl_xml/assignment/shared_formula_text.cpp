#include "xqsheet/xml/xl_xml/assignment/shared_formula_text.h"

#include <optional>

#include "common/include/a1_scanner.h"
#include "common/include/ascii.h"
#include "common/include/column_letters.h"
#include "common/include/limits.h"

namespace xq {

namespace {

// A character that continues a name, a function or a reference.
bool is_word(char c) noexcept
{
    return is_letter(c) || is_digit(c) || c == '_' || c == '.' || c == '$' || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
}

// One part of a reference: a column (letters) or a row (digits), maybe made absolute by "$".
struct reference_part {
    bool absolute = false;
    std::int64_t value = 0;
};

// Reads "$"? followed by 1 to 3 letters (columns) or 1 to 7 digits (rows) from the front.
std::optional<reference_part> take_part(std::string_view& text, bool column) noexcept
{
    // Far above any 3 letters or 7 digits, so a longer run is seen by its length.
    const a1_scan_t scan = scan_a1(text, std::int64_t{1} << 40, true);
    // A row stands alone: digits after letters belong to a cell.
    const std::size_t length = column ? scan.letters : scan.letters ? 0 : scan.digits;
    if (length == 0 || length > (column ? 3u : 7u))
        return std::nullopt;
    const bool absolute = column ? scan.col_absolute : scan.row_absolute;
    text.remove_prefix((absolute ? 1 : 0) + length);
    return reference_part{absolute, column ? scan.col : scan.row};
}

// The part moved by the offset, written out; false when it leaves the sheet.
bool write_part(std::string& out, reference_part part, std::int32_t offset, bool column)
{
    const Limits& limits = Limits::get();
    const std::int64_t value = part.absolute ? part.value : part.value + offset;
    if (column ? !limits.valid_col(value) : !limits.valid_row(value))
        return false;
    if (part.absolute)
        out += '$';
    out += column ? to_column_name(static_cast<std::int32_t>(value)) : std::to_string(value);
    return true;
}

// Reads a reference at the front of the word ("A1", "$B$2", "A:B", "1:2" and cell ranges come
// as single references joined by ':'), writes it moved and answers how much it read; 0 when the
// front is no reference.
std::size_t shift_reference(std::string_view text, std::string& out, std::int32_t rows, std::int32_t columns)
{
    std::string_view rest = text;
    std::string moved;
    bool inside = true;
    if (auto column = take_part(rest, true)) {
        if (auto row = take_part(rest, false)) {
            inside = write_part(moved, *column, columns, true) && write_part(moved, *row, rows, false);
        } else {
            // A whole column only as one side of a column range.
            std::string_view second = rest;
            if (second.empty() || second.front() != ':')
                return 0;
            second.remove_prefix(1);
            const auto other = take_part(second, true);
            if (!other || (!second.empty() && is_word(second.front())))
                return 0;
            inside = write_part(moved, *column, columns, true);
            moved += ':';
            inside = inside && write_part(moved, *other, columns, true);
            rest = second;
        }
    } else if (auto row = take_part(rest, false)) {
        // A whole row only as one side of a row range.
        if (rest.empty() || rest.front() != ':')
            return 0;
        rest.remove_prefix(1);
        const auto other = take_part(rest, false);
        if (!other)
            return 0;
        inside = write_part(moved, *row, rows, false);
        moved += ':';
        inside = inside && write_part(moved, *other, rows, false);
    } else {
        return 0;
    }
    // A function name, a longer name or a sheet name is no reference.
    if (!rest.empty() && (is_word(rest.front()) || rest.front() == '(' || rest.front() == '!'))
        return 0;
    out += inside ? moved : "#REF!";
    return text.size() - rest.size();
}

// Copies a run that ends at the closing character (a doubled one stands for itself).
std::size_t copy_quoted(std::string_view text, std::string& out, char close)
{
    std::size_t at = 1;
    while (at < text.size()) {
        if (text[at] == close) {
            if (at + 1 < text.size() && text[at + 1] == close) {
                at += 2;
                continue;
            }
            ++at;
            break;
        }
        ++at;
    }
    out.append(text.substr(0, at));
    return at;
}

// Copies a bracketed run, nested brackets included; an apostrophe takes the next byte literally
// ("Tb[Qty '[kg']]").
std::size_t copy_bracketed(std::string_view text, std::string& out)
{
    std::size_t at = 0;
    int depth = 0;
    do {
        if (text[at] == '\'' && at + 1 < text.size())
            ++at;
        else if (text[at] == '[')
            ++depth;
        else if (text[at] == ']')
            --depth;
        ++at;
    } while (at < text.size() && depth > 0);
    out.append(text.substr(0, at));
    return at;
}

} // namespace

std::string shift_formula_text(std::string_view master, std::int32_t rows, std::int32_t columns)
{
    std::string out;
    out.reserve(master.size() + 8);
    std::size_t at = 0;
    while (at < master.size()) {
        const char c = master[at];
        const std::string_view rest = master.substr(at);
        if (c == '"' || c == '\'') {
            at += copy_quoted(rest, out, c);
        } else if (c == '[') {
            at += copy_bracketed(rest, out);
        } else if (is_word(c) || c == '$') {
            // A word starts here: a reference is moved, anything else copied whole.
            std::size_t used = shift_reference(rest, out, rows, columns);
            if (used == 0) {
                while (used < rest.size() && is_word(rest[used]))
                    ++used;
                out.append(rest.substr(0, used));
            }
            at += used;
        } else {
            out += c;
            ++at;
        }
    }
    return out;
}

} // namespace xq
