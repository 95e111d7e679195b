#include "common/include/name_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <utf8proc.h>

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
    if (name.size() < prefix.size() || !equal_ignoring_ascii_case(name.substr(0, prefix.size()), prefix))
        return false;
    constexpr std::string_view built_in[] = {"Consolidate_Area", "Auto_Open", "Auto_Close", "Extract",
                                             "Database", "Criteria", "Print_Area", "Print_Titles",
                                             "Recorder", "Data_Form", "Auto_Activate", "Auto_Deactivate",
                                             "Sheet_Title", "_FilterDatabase"};
    const std::string_view rest = name.substr(prefix.size());
    for (const std::string_view known : built_in)
        if (equal_ignoring_ascii_case(rest, known))
            return false;
    return true;
}

bool is_ascii(char c) noexcept
{
    return static_cast<unsigned char>(c) < 0x80;
}

// Scripts whose letters LibreOffice compares as written though Unicode gives them one-to-one
// upper cases: Georgian (Mkhedruli and Mtavruli, Nuskhuri and Asomtavruli) and Cherokee. Joining
// them would refuse names it keeps apart.
bool compared_as_written(std::int32_t point) noexcept
{
    return (point >= 0x10A0 && point <= 0x10FF) || (point >= 0x1C90 && point <= 0x1CBF)
           || (point >= 0x2D00 && point <= 0x2D2F) || (point >= 0x13A0 && point <= 0x13FF)
           || (point >= 0xAB70 && point <= 0xABBF);
}

// The one code point a letter of any case stands for: its simple (one-to-one) upper case, which
// keeps apart what spreadsheet programs keep apart ("ß" is not "ss", the Kelvin sign is not "k");
// a result in ASCII is lowered so that it meets the ASCII letters, which are compared lowered.
std::int32_t case_free_point(std::int32_t point) noexcept
{
    constexpr std::int32_t sharp_s = 0xDF;
    constexpr std::int32_t capital_sharp_s = 0x1E9E;
    if (point == sharp_s)
        return capital_sharp_s; // as LibreOffice joins them; Unicode gives "ß" no simple upper case
    if (compared_as_written(point))
        return point;
    const std::int32_t upper = utf8proc_toupper(point);
    return upper < 0x80 ? ascii_lower(static_cast<char>(upper)) : upper;
}

// The code points of a text, each letter as case_free_point gives it. A byte that starts no
// well-formed UTF-8 character stands for itself, as a value past the code points, so that only
// the same byte equals it.
class case_free_points {
public:
    explicit case_free_points(std::string_view text) noexcept : m_text(text) {}

    // The next code point, -1 at the end.
    std::int32_t next() noexcept
    {
        if (m_text.empty())
            return -1;
        const char first = m_text.front();
        if (is_ascii(first)) {
            m_text.remove_prefix(1);
            return ascii_lower(first);
        }
        utf8proc_int32_t point = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(m_text.data()),
                                                         static_cast<utf8proc_ssize_t>(m_text.size()), &point);
        if (length <= 0) {
            m_text.remove_prefix(1);
            return past_code_points + static_cast<unsigned char>(first);
        }
        m_text.remove_prefix(static_cast<std::size_t>(length));
        return case_free_point(point);
    }

private:
    static constexpr std::int32_t past_code_points = 0x110000;
    std::string_view m_text;
};

} // namespace

bool equal_ignoring_case(std::string_view a, std::string_view b) noexcept
{
    // Names are mostly ASCII: their bytes compare as they are, A to Z lowered.
    std::size_t i = 0;
    for (const std::size_t both = std::min(a.size(), b.size()); i < both && is_ascii(a[i]) && is_ascii(b[i]); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    // Each character stands for one code point, so one text ending first is shorter.
    if (i == a.size() || i == b.size())
        return a.size() == b.size();
    case_free_points left(a.substr(i));
    case_free_points right(b.substr(i));
    for (;;) {
        const std::int32_t point = left.next();
        if (point != right.next())
            return false;
        if (point < 0)
            return true;
    }
}

bool holds_ignoring_case(std::string_view text, std::string_view part) noexcept
{
    const auto same = [](char a, char b) { return ascii_lower(a) == ascii_lower(b); };
    return !part.empty() && !std::ranges::search(text, part, same).empty();
}

std::size_t hash_ignoring_case::operator()(std::string_view text) const noexcept
{
    // FNV-1a over the case-free code points; an ASCII start is lowered byte by byte.
    constexpr uint64_t prime = 1099511628211ULL;
    uint64_t h = 14695981039346656037ULL;
    std::size_t i = 0;
    for (; i < text.size() && is_ascii(text[i]); ++i)
        h = (h ^ static_cast<unsigned char>(ascii_lower(text[i]))) * prime;
    if (i < text.size()) {
        case_free_points rest(text.substr(i));
        for (std::int32_t point = rest.next(); point >= 0; point = rest.next())
            h = (h ^ static_cast<uint32_t>(point)) * prime;
    }
    return static_cast<std::size_t>(h);
}

std::string folded_case(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    case_free_points points(text);
    for (std::int32_t point = points.next(); point >= 0; point = points.next()) {
        std::array<utf8proc_uint8_t, 4> bytes{};
        const utf8proc_ssize_t length = utf8proc_encode_char(point, bytes.data());
        if (length > 0)
            out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
        else
            out += static_cast<char>(point & 0xff);
    }
    return out;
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
    if (equal_ignoring_ascii_case(name, "History"))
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
    return equal_ignoring_ascii_case(name, "TRUE") || equal_ignoring_ascii_case(name, "FALSE");
}

} // namespace xq
