/*
 * Builds the records of the built-in named cell styles once, on first use, from one row table plus
 * generated accent rows. for_each_builtin_row is the single walk over all rows. The format list,
 * the name list indexed by builtinId and the name-to-record map each come from that walk, so the
 * r-th style visited has xfId r. The map's string_view keys point into the static name list, which
 * is built first inside builtin_cell_styles and so is destroyed after the map.
 */
#include <string>

#include "mta/table/style/builtin_styles.h"

namespace xq::mta {

namespace {

// One built-in style: its name, builtinId, the ids of its number format, font, fill and border
// rows, and its apply bits.
struct builtin_row {
    const char* name;
    int32_t builtin_id;
    int32_t numfmt_id;
    int32_t font_id;
    int32_t fill_id;
    int32_t border_id;
    uint64_t apply;
};

constexpr int32_t accent_count = 6;
constexpr int32_t first_accent_builtin_id = 29;
// Size of the name list: one past the highest builtinId, which is 53 for explanatoryText.
constexpr size_t builtin_id_count = 54;

// The rows before the accent styles, in table order.
constexpr builtin_row named_rows[] = {
    {"normal", 0, 0, 0, 0, 0, 0x3F},       {"comma", 3, 43, 1, 0, 0, 0x1},
    {"comma0", 6, 41, 1, 0, 0, 0x1},       {"currency", 4, 44, 1, 0, 0, 0x1},
    {"currency0", 7, 42, 1, 0, 0, 0x1},    {"percent", 5, 9, 1, 0, 0, 0x1},
    {"title", 15, 0, 2, 0, 0, 0x2},        {"heading1", 16, 0, 3, 0, 1, 0xA},
    {"heading2", 17, 0, 4, 0, 2, 0xA},     {"heading3", 18, 0, 5, 0, 3, 0xA},
    {"heading4", 19, 0, 5, 0, 0, 0xA},     {"good", 26, 0, 6, 2, 0, 0x6},
    {"bad", 27, 0, 7, 3, 0, 0x6},          {"neutral", 28, 0, 8, 4, 0, 0x6},
    {"input", 20, 0, 9, 5, 4, 0xE},        {"output", 21, 0, 10, 6, 5, 0xE},
    {"calculation", 22, 0, 11, 6, 4, 0xE}, {"linkedCell", 24, 0, 12, 0, 6, 0xA},
    {"checkCell", 23, 0, 13, 7, 7, 0xE},   {"warningText", 11, 0, 14, 0, 0, 0x2},
    {"note", 10, 0, 1, 8, 8, 0xC},         {"explanatoryText", 53, 0, 15, 0, 0, 0x2},
    {"total", 25, 0, 16, 0, 9, 0xA},
};

// Indexed by variant 0 to 3; the plain variant adds no suffix.
constexpr const char* accent_suffixes[] = {"", "pct20", "pct40", "pct60"};

std::string accent_name(int32_t accent, int32_t variant)
{
    // For accent 2, variant 3 this gives "accent2pct60".
    return "accent" + std::to_string(accent) + accent_suffixes[variant];
}

// Every row as (name, builtinId, format), the accent rows generated after the named ones.
template <class Visit>
void for_each_builtin_row(Visit visit)
{
    const auto format = [](const builtin_row& r) {
        xf_t x;
        x.numFmtId = r.numfmt_id;
        x.fontId = r.font_id;
        x.fillId = r.fill_id;
        x.borderId = r.border_id;
        x.apply = r.apply;
        return x;
    };
    for (const builtin_row& r : named_rows)
        visit(std::string(r.name), r.builtin_id, format(r));
    for (int32_t accent = 1; accent <= accent_count; ++accent) {
        for (int32_t variant = 0; variant < 4; ++variant) {
            // Position among the 24 accent rows; accent 2, variant 1 gives step 5, so builtinId 34
            // and fill row 14.
            const int32_t step = 4 * (accent - 1) + variant;
            // The plain accent style takes its text colour from the fill; the tinted ones use the minor font.
            const builtin_row r{nullptr, first_accent_builtin_id + step, 0, variant == 0 ? 17 : 1, 9 + step, 0, 0x6};
            visit(accent_name(accent, variant), r.builtin_id, format(r));
        }
    }
}

} // namespace

const std::vector<xf_t>& builtin_cell_style_xfs()
{
    static const std::vector<xf_t> xfs = [] {
        std::vector<xf_t> v;
        // Appended in visit order, so the vector position becomes the style's xfId.
        for_each_builtin_row([&](const std::string&, int32_t, const xf_t& x) { v.push_back(x); });
        return v;
    }();
    return xfs;
}

const std::vector<std::string>& builtin_cell_style_names()
{
    static const std::vector<std::string> names = [] {
        // Ids that no row uses (1, 2, 8, 9 and 12 to 14) stay empty.
        std::vector<std::string> v(builtin_id_count);
        for_each_builtin_row([&](const std::string& name, int32_t id, const xf_t&) { v[id] = name; });
        return v;
    }();
    return names;
}

const std::unordered_map<std::string_view, cell_style>& builtin_cell_styles()
{
    static const std::unordered_map<std::string_view, cell_style> styles = [] {
        const std::vector<std::string>& names = builtin_cell_style_names();
        std::unordered_map<std::string_view, cell_style> m;
        int32_t row = 0;
        for_each_builtin_row([&](const std::string&, int32_t id, const xf_t&) {
            cell_style s;
            // xfId counts rows in the same visit order as builtin_cell_style_xfs, which ties each
            // record to its format there.
            s.xfId = row++;
            s.builtinId = id;
            s.customBuiltin = true;
            // The key views the static name list rather than the lambda's own name argument, so it
            // stays valid after the walk.
            m.emplace(names[id], s);
        });
        return m;
    }();
    return styles;
}

const cell_style* find_builtin_cell_style(std::string_view name)
{
    const auto& styles = builtin_cell_styles();
    const auto it = styles.find(name);
    // Lookup is by exact, case-sensitive name, so "Normal" gives null.
    return it == styles.end() ? nullptr : &it->second;
}

std::string_view builtin_cell_style_name(int32_t builtin_id)
{
    const std::vector<std::string>& names = builtin_cell_style_names();
    // Negative ids and ids of 54 or more give an empty view, as do unused ids inside the range.
    if (builtin_id < 0 || static_cast<size_t>(builtin_id) >= names.size())
        return {};
    return names[builtin_id];
}

} // namespace xq::mta
