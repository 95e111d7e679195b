#include "common/include/name_rules.h"

#include <algorithm>
#include <cstdint>

#include "common/include/a1_scanner.h"
#include "common/include/ascii.h"
#include "common/include/limits.h"
#include "common/include/text_helpers.h"

namespace xq {

namespace {

constexpr std::size_t max_sheet_name = 31;
constexpr std::size_t max_name = 255;

bool name_letter(char c)
{
    return is_letter(c) || static_cast<unsigned char>(c) >= 0x80;
}

// Up to three letters then digits, on a row of the sheet: "A1", "xfd1048576", and "XFE1",
// which formulas read as a reference past the last column.
bool a1_form(std::string_view name)
{
    const Limits& limits = Limits::get();
    const a1_scan_t scan = scan_a1(name, int64_t{limits.last_row} + 1);
    return scan.letters >= 1 && scan.letters <= 3 && scan.digits > 0 && scan.length == name.size() &&
           limits.valid_row(scan.row);
}

std::size_t skip_digits(std::string_view name, std::size_t i)
{
    while (i < name.size() && is_digit(name[i]))
        ++i;
    return i;
}

// "R", "C", "R1", "C1", "RC", "R1C1", "RC2" in any case.
bool r1c1_form(std::string_view name)
{
    std::size_t i = 0;
    if (i < name.size() && ascii_lower(name[i]) == 'r')
        i = skip_digits(name, i + 1);
    if (i < name.size() && ascii_lower(name[i]) == 'c')
        i = skip_digits(name, i + 1);
    return i > 0 && i == name.size();
}

// The names programs define themselves, which the prefix "_xlnm." marks and reserves.
bool reserved_and_not_built_in(std::string_view name)
{
    constexpr std::string_view prefix = "_xlnm.";
    if (name.size() < prefix.size() || !equal_ignoring_case(name.substr(0, prefix.size()), prefix))
        return false;
    constexpr std::string_view built_in[] = {"Consolidate_Area", "Auto_Open", "Auto_Close", "Extract",
                                             "Database", "Criteria", "Print_Area", "Print_Titles",
                                             "Recorder", "Data_Form", "Auto_Activate", "Auto_Deactivate",
                                             "Sheet_Title", "_FilterDatabase"};
    const std::string_view rest = name.substr(prefix.size());
    for (const std::string_view known : built_in)
        if (equal_ignoring_case(rest, known))
            return false;
    return true;
}

} // namespace

bool equal_ignoring_case(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    return true;
}

bool holds_ignoring_case(std::string_view text, std::string_view part) noexcept
{
    const auto same = [](char a, char b) { return ascii_lower(a) == ascii_lower(b); };
    return !part.empty() && !std::ranges::search(text, part, same).empty();
}

std::size_t hash_ignoring_case::operator()(std::string_view text) const noexcept
{
    // FNV-1a over the bytes with A to Z lowered.
    uint64_t h = 14695981039346656037ULL;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(ascii_lower(c));
        h *= 1099511628211ULL;
    }
    return static_cast<std::size_t>(h);
}

std::string sheet_name_problem(std::string_view name)
{
    if (name.empty())
        return "The sheet name can not be empty.";
    if (utf16_length(name) > max_sheet_name)
        return "Worksheet name cannot contain more than 31 characters.";
    if (name.find_first_of("[]:*?/\\") != std::string_view::npos)
        return "A sheet name cannot contain any of [ ] : * ? / \\.";
    if (name.front() == '\'' || name.back() == '\'')
        return "A sheet name cannot start or end with an apostrophe.";
    if (equal_ignoring_case(name, "History"))
        return "History is a sheet name reserved by spreadsheet programs.";
    return {};
}

std::string name_problem(std::string_view name, std::string_view what)
{
    const std::string subject(what);
    if (name.empty())
        return subject + " cannot be empty.";
    if (utf16_length(name) > max_name)
        return subject + " cannot be longer than 255 characters.";
    bool valid = name_letter(name.front()) || name.front() == '_' || name.front() == '\\';
    for (std::size_t i = 1; valid && i < name.size(); ++i)
        valid = name_letter(name[i]) || is_digit(name[i]) || name[i] == '_' || name[i] == '.';
    if (!valid)
        return subject + " must start with a letter, '_' or '\\' and hold only letters, digits, '_' and '.'.";
    if (reads_as_cell_reference(name))
        return subject + " cannot be a cell reference such as A1 or R1C1.";
    if (reads_as_truth_value(name))
        return subject + " cannot be TRUE or FALSE, which formulas read as the truth values.";
    if (reserved_and_not_built_in(name))
        return subject + " cannot start with \"_xlnm.\" unless it is a built-in name such as _xlnm.Print_Area.";
    return {};
}

bool reads_as_cell_reference(std::string_view name)
{
    return a1_form(name) || r1c1_form(name);
}

bool reads_as_truth_value(std::string_view name) noexcept
{
    return equal_ignoring_case(name, "TRUE") || equal_ignoring_case(name, "FALSE");
}

} // namespace xq
