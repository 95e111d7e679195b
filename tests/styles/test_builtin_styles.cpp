/*
 * Checks the static built-in style tables for their sizes, for agreement between the cell style
 * entries and the font, fill and border rows they point at, and for selected row contents. It also
 * checks the preset table style name lookups on style_manager_t. Each test only reads the tables
 * and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mta/table/style/builtin_styles.h"
#include "mta/table/style/style_manager.h"

using namespace xq;
using namespace xq::mta;

// The sizes asserted here are also the upper bounds used for the font, fill and border ids in the
// loop below, so a change to a table length has to be made in both places.
TEST(BuiltinStyles, TablesHaveTheirSizesAndAgreeWithEachOther)
{
    EXPECT_EQ(builtin_fonts().size(), 18u);
    EXPECT_EQ(builtin_fills().size(), 33u);
    EXPECT_EQ(builtin_borders().size(), 10u);
    EXPECT_EQ(builtin_cell_style_xfs().size(), 47u);
    EXPECT_EQ(builtin_cell_styles().size(), 47u);
    // There are 54 name slots but only 47 styles, so some ids have no name; the next test checks
    // that ids such as 1 and 2 return an empty name.
    EXPECT_EQ(builtin_cell_style_names().size(), 54u);
    EXPECT_EQ(preset_table_style_names().size(), 60u);
    EXPECT_EQ(preset_table_styles().size(), 60u);

    // Each xfId is collected here; 47 distinct values with a maximum of 46 mean the 47 styles
    // cover xf rows 0 to 46, one row per style.
    std::set<int32_t> rows;
    for (const auto& [name, style] : builtin_cell_styles()) {
        // A name looked up by builtinId must give back the key the style is stored under.
        EXPECT_EQ(builtin_cell_style_name(style.builtinId), name);
        EXPECT_TRUE(style.customBuiltin);
        EXPECT_FALSE(style.hidden);
        EXPECT_EQ(style.iLevel, 0);
        rows.insert(style.xfId);
        const xf_t& x = builtin_cell_style_xfs()[style.xfId];
        EXPECT_LT(x.fontId, 18);
        EXPECT_LT(x.fillId, 33);
        EXPECT_LT(x.borderId, 10);
        EXPECT_TRUE(x.protection.locked);
    }
    EXPECT_EQ(rows.size(), 47u);
    EXPECT_EQ(*rows.rbegin(), 46);
}

TEST(BuiltinStyles, StylesResolveToTheirRows)
{
    // Holds the expected cell style xf row and builtin id, then the numFmt, font, fill and border
    // ids and the apply mask read from that xf row.
    struct row {
        const char* name;
        int32_t xf_row, builtin_id, numfmt, font, fill, border;
        uint64_t apply;
    };
    const row rows[] = {
        {"normal", 0, 0, 0, 0, 0, 0, 0x3F},        {"comma", 1, 3, 43, 1, 0, 0, 0x1},
        {"currency0", 4, 7, 42, 1, 0, 0, 0x1},     {"heading1", 7, 16, 0, 3, 0, 1, 0xA},
        {"good", 11, 26, 0, 6, 2, 0, 0x6},         {"checkCell", 18, 23, 0, 13, 7, 7, 0xE},
        {"explanatoryText", 21, 53, 0, 15, 0, 0, 0x2}, {"total", 22, 25, 0, 16, 0, 9, 0xA},
        {"accent1", 23, 29, 0, 17, 9, 0, 0x6},     {"accent3pct40", 33, 39, 0, 1, 19, 0, 0x6},
        {"accent6pct60", 46, 52, 0, 1, 32, 0, 0x6},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Lookup is by the exact lower-camel name; "Normal" below returns null, so the match is
        // case-sensitive.
        const cell_style* style = find_builtin_cell_style(r.name);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->xfId, r.xf_row);
        EXPECT_EQ(style->builtinId, r.builtin_id);
        const xf_t& x = builtin_cell_style_xfs()[style->xfId];
        EXPECT_EQ(x.numFmtId, r.numfmt);
        EXPECT_EQ(x.fontId, r.font);
        EXPECT_EQ(x.fillId, r.fill);
        EXPECT_EQ(x.borderId, r.border);
        EXPECT_EQ(x.apply, r.apply);
    }
    EXPECT_EQ(find_builtin_cell_style("Normal"), nullptr);
    // Ids that fall into gaps of the name table, or lie outside 0 to 53, give an empty name rather
    // than an error.
    for (int32_t id : {1, 2, 8, 9, 12, 13, 14, 54, -1})
        EXPECT_TRUE(builtin_cell_style_name(id).empty()) << id;
}

TEST(BuiltinStyles, RowValues)
{
    // Font 6 and fill 2 are the rows that the "good" style uses in the table above.
    const font_t& good_font = builtin_fonts()[6];
    EXPECT_EQ(good_font.name, "Calibri");
    EXPECT_EQ(good_font.sz, 11);
    EXPECT_TRUE(good_font.color.has_rgb());
    EXPECT_EQ(good_font.color.rgb(), 0xFF006100u);
    EXPECT_EQ(good_font.family, font_family_enum::swiss);
    const fill_t& good_fill = builtin_fills()[2];
    EXPECT_EQ(good_fill.patternType, pattern_type_enum::solid);
    EXPECT_EQ(good_fill.fgColor.rgb(), 0xFFC6EFCEu);
    // A solid fill here carries only a foreground colour; the background is left unset.
    EXPECT_FALSE(good_fill.bgColor.is_set());

    // Font 0 is the default font of a new workbook; it differs from row 1 only in its scheme.
    font_t minor = builtin_fonts()[0];
    EXPECT_EQ(minor.scheme, font_scheme_enum::none);
    minor.scheme = font_scheme_enum::minor;
    EXPECT_TRUE(minor == builtin_fonts()[1]);
    EXPECT_TRUE(builtin_fonts()[3].b);
    EXPECT_EQ(builtin_fonts()[3].sz, 15);
    EXPECT_TRUE(builtin_fonts()[15].i);
    EXPECT_FALSE(builtin_fonts()[17].color.is_set());
    EXPECT_EQ(builtin_fonts()[2].name, "Calibri Light");

    // Fill 19 belongs to accent3pct40; its foreground is a theme colour with a tint, and its
    // background is an indexed colour.
    const fill_t& accent3pct40 = builtin_fills()[19];
    EXPECT_EQ(accent3pct40.patternType, pattern_type_enum::solid);
    EXPECT_TRUE(accent3pct40.fgColor == color_t::from_theme(6, 0.5999938962981048));
    EXPECT_TRUE(accent3pct40.bgColor == color_t::from_indexed(65));
    // Fill 17 uses the same theme colour with no tint and no background.
    EXPECT_TRUE(builtin_fills()[17].fgColor == color_t::from_theme(6));
    EXPECT_FALSE(builtin_fills()[17].bgColor.is_set());
    EXPECT_EQ(builtin_fills()[1].patternType, pattern_type_enum::gray125);

    // Border 1 belongs to heading1 and draws only its bottom side.
    const border_t& heading1 = builtin_borders()[1];
    EXPECT_EQ(heading1.bottom.style, border_style_enum::thick);
    EXPECT_TRUE(heading1.bottom.color == color_t::from_theme(4));
    EXPECT_EQ(heading1.top.style, border_style_enum::none);
    EXPECT_EQ(heading1.flags, 0);
    // The tint must match to double precision, so the stored literal may not be rounded.
    EXPECT_DOUBLE_EQ(builtin_borders()[2].bottom.color.tint(), 0.499984740745262);
    // Border 9 belongs to "total": a thin line on top and a double line at the bottom.
    const border_t& total = builtin_borders()[9];
    EXPECT_EQ(total.top.style, border_style_enum::thin);
    EXPECT_EQ(total.bottom.style, border_style_enum::double_);
    // Border 7 belongs to checkCell and has a double line on every side.
    const border_t& check = builtin_borders()[7];
    for (border_index side : {border_index::left, border_index::right, border_index::top, border_index::bottom})
        EXPECT_EQ(check.side(side).style, border_style_enum::double_);
}

// The positions probe the first and last index of the Light, Medium and Dark families, plus 60 and
// -1 just outside the range, which must give empty names.
TEST(BuiltinStyles, PresetTableStyleNames)
{
    const struct {
        int32_t n;
        const char* name;
    } positions[] = {{0, "TableStyleLight1"},   {20, "TableStyleLight21"}, {21, "TableStyleMedium1"},
                     {48, "TableStyleMedium28"}, {49, "TableStyleDark1"},  {59, "TableStyleDark11"},
                     {60, ""},                   {-1, ""}};
    for (const auto& p : positions)
        EXPECT_EQ(style_manager_t::get_table_style(p.n), p.name) << p.n;

    // The name check is exact: it rejects the empty string, a different case, a number one past
    // the end of each family, and a zero-padded number.
    EXPECT_TRUE(style_manager_t::has_table_style("TableStyleMedium2"));
    for (const char* name : {"", "tablestylemedium2", "TableStyleLight22", "TableStyleMedium29", "TableStyleDark12",
                             "TableStyleDark01"})
        EXPECT_FALSE(style_manager_t::has_table_style(name)) << name;
}
