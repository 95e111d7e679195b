/*
 * Exercises a table's hyperlink manager on tables that have a fake document access attached. Links
 * come in two ways. add validates the range and restyles the linked cells' fonts. add_link__
 * either detects the link kind from the location text or keeps the flag it is given, depending on
 * its third argument, and in every case here it leaves fonts untouched. Records are read and
 * edited by index, erase shifts the later records down and takes the link look off, and the
 * SheetLinks fixture repeats the font checks over whole rows and the whole sheet.
 */
#include <gtest/gtest.h>

#include <string>

#include "mta/formula/formula_token.h"
#include "mta/table/defined_names.h"
#include "mta/table/style/style_settings.h"
#include "mta/table/table/table.h"
#include "mta/table/table_hyperlink.h"
#include "tests/table/fake_doc_access.h"

using xq::range_t;
using xq::mta::Table;

namespace {

// A table of an A1 document, where locations are parsed.
struct Hyperlinks : ::testing::Test {
    // Attached in the constructor so that document access is in place before any test adds a link.
    Hyperlinks() { table.set_doc_model_access(new table_test::fake_doc_access); }

    // Rows 1 to 100 and columns 1 to 20, so row 0, row 101 and column 21 fall outside in the
    // refusal checks.
    Table table{xq::Rect<int64_t>{}, 100, 20};
    // Bound after table because members initialize in declaration order, so this reference points
    // into the table's own manager.
    xq::mta::table_hyperlink_manager& links = table.get_hyperlink_manager();
};

} // namespace

TEST_F(Hyperlinks, DetectionParsesTheLocation)
{
    const struct {
        const char* location;
        bool external;
    } cases[] = {
        {"B3", false},
        {"$C$4", false},
        {"A1:B2", false},
        {"http://x", true},
        {"https://example.org/a?b=1", true},
        {"mailto:someone@example.org", true},
        {"B3+1", true},
        {"42", true},
        {"\"text\"", true},
        {"", true},
        // Unclosed: the parser's refusal makes it external.
        {"SUM(1", true},
        {"Target", false},
        {"Unknown", true},
        {"SUM", true},
    };
    // With Target defined, a bare Target detects as internal, while Unknown and a bare SUM detect
    // as external.
    table.get_defined_name_manager()->add({"Target", -1}, "$A$1", {});
    for (const auto& c : cases) {
        // Each add appends, so the new link's index is the size before adding.
        const uint64_t index = links.size();
        // The external flag given is ignored when detecting.
        ASSERT_TRUE(links.add_link__(range_t(1, 1, 1, 1), c.location, true, !c.external)) << c.location;
        EXPECT_EQ(links.is_external(index), c.external) << c.location;
        EXPECT_EQ(links.location(index), c.location);
    }
}

TEST_F(Hyperlinks, LoadedLinksKeepTheirKind)
{
    EXPECT_TRUE(links.add_link__(range_t(2, 2, 2, 2), "B3", false, true));
    EXPECT_TRUE(links.add_link__(range_t(2, 2, 2, 2), "http://x", false, false));
    EXPECT_TRUE(links.is_external(0));
    EXPECT_FALSE(links.is_external(1));

    // Outside the table, or half outside: refused without a message.
    EXPECT_FALSE(links.add_link__(range_t(0, 1, 1, 1), "B3", false, false));
    EXPECT_FALSE(links.add_link__(range_t(1, 1, 101, 1), "B3", false, false));
    // add also refuses a range reaching column 21, and no refused call adds a record, so two
    // remain.
    EXPECT_FALSE(links.add(range_t(1, 21, 1, 1), "B3"));
    EXPECT_EQ(links.size(), 2u);
}

TEST_F(Hyperlinks, RecordsByIndex)
{
    // Two links over the same range are both kept as separate records.
    links.add_link__(range_t(1, 1, 2, 2), "A9", true, false);
    links.add_link__(range_t(1, 1, 2, 2), "http://x", true, false);
    links.set_display(1, "shown");
    links.set_tooltip(1, "tip");
    // Index 2 is past the end, so this set is dropped.
    links.set_display(2, "ignored");
    EXPECT_EQ(links.display(0), "");
    EXPECT_EQ(links.display(1), "shown");
    EXPECT_EQ(links.tooltip(1), "tip");

    // Out of range: empty values, and nothing happens.
    EXPECT_EQ(links.get_range(2), range_t());
    EXPECT_TRUE(links.location(2).empty());
    EXPECT_TRUE(links.display(2).empty());
    EXPECT_FALSE(links.is_external(2));
    links.erase(2);
    EXPECT_EQ(links.size(), 2u);

    // Erasing index 0 shifts the second record down, and its display, tooltip and range move with
    // it.
    links.erase(0);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.location(0), "http://x");
    EXPECT_EQ(links.tooltip(0), "tip");
    EXPECT_EQ(links.get_range(0), range_t(1, 1, 2, 2));
}

TEST_F(Hyperlinks, ACopiedTableCopiesTheLinks)
{
    links.add_link__(range_t(3, 3, 4, 4), "http://x", false, true);
    // The copy gets its own records: erasing from the original afterwards leaves the copy's link,
    // range and external flag intact.
    Table copy(table);
    links.erase(0);
    ASSERT_EQ(copy.get_hyperlink_manager().size(), 1u);
    EXPECT_EQ(copy.get_hyperlink_manager().get_range(0), range_t(3, 3, 4, 4));
    EXPECT_TRUE(copy.get_hyperlink_manager().is_external(0));
}

namespace {

// Sets a name, size, bold, double underline and an rgb color with a tint, so the tests can tell
// which attributes the link look replaces.
xq::mta::font_t styled_font()
{
    xq::mta::font_t font;
    font.name = "Arial";
    font.sz = 14.0;
    font.b = true;
    font.u = xq::mta::underline_enum::double_;
    font.color.set_rgb(0xFF112233);
    font.color.set_tint(0.25);
    return font;
}

} // namespace

TEST_F(Hyperlinks, AddingAndErasingChangeTheLinkLookOnly)
{
    xq::mta::style_settings_t settings;
    settings.set_font(styled_font());
    // Styles a 3 by 3 block, one row and column wider than the link, so the outer band shows cells
    // the link must leave alone.
    table.set_range_style(range_t(1, 1, 3, 3), settings);

    // Corners given in either order.
    ASSERT_TRUE(links.add(range_t(2, 2, 1, 1), "http://x"));
    for (int32_t row = 1; row <= 3; ++row)
        for (int32_t col = 1; col <= 3; ++col) {
            const xq::mta::font_t font = table.get_cell_style(row, col).get_font();
            EXPECT_EQ(font.name, "Arial");
            EXPECT_EQ(font.sz, 14.0);
            EXPECT_TRUE(font.b);
            // Row 3 and column 3 lie outside the link and keep the styled font exactly.
            if (row == 3 || col == 3) {
                EXPECT_EQ(font, styled_font()) << row << "," << col;
                continue;
            }
            // Inside the link the color becomes theme 10 with the rgb dropped but the 0.25 tint
            // kept, and the double underline becomes single, while name, size and bold survive.
            EXPECT_TRUE(font.color.has_theme());
            EXPECT_EQ(font.color.theme(), 10);
            EXPECT_FALSE(font.color.has_rgb());
            EXPECT_EQ(font.color.tint(), 0.25);
            EXPECT_EQ(font.u, xq::mta::underline_enum::single);
        }

    // After erasing, no color is set and the underline is none, so the rgb and double underline
    // from before the link do not come back, while name, size and bold remain.
    links.erase(0);
    for (int32_t row = 1; row <= 2; ++row)
        for (int32_t col = 1; col <= 2; ++col) {
            const xq::mta::font_t font = table.get_cell_style(row, col).get_font();
            EXPECT_FALSE(font.color.is_set()) << row << "," << col;
            EXPECT_EQ(font.u, xq::mta::underline_enum::none);
            EXPECT_EQ(font.name, "Arial");
            EXPECT_EQ(font.sz, 14.0);
            EXPECT_TRUE(font.b);
        }
}

TEST_F(Hyperlinks, UnstyledCellsTakeTheLookOverTheDefaultFont)
{
    // Cell 5,5 has no style of its own, so only its color and underline should differ from the
    // table's default font.
    const xq::mta::font_t before = table.get_cell_style(5, 5).get_font();
    ASSERT_TRUE(links.add(range_t(5, 5, 5, 5), "B3"));
    const xq::mta::font_t font = table.get_cell_style(5, 5).get_font();
    EXPECT_EQ(font.name, before.name);
    EXPECT_EQ(font.sz, before.sz);
    EXPECT_EQ(font.color.theme(), 10);
    EXPECT_EQ(font.u, xq::mta::underline_enum::single);
}

TEST_F(Hyperlinks, LoadedLinksLeaveFontsAlone)
{
    xq::mta::style_settings_t settings;
    settings.set_font(styled_font());
    table.set_cell_style(1, 1, settings);
    const xq::mta::font_t plain = table.get_cell_style(2, 2).get_font();
    // Both the kept-flag form and the detecting form leave the styled cell 1,1 and the default
    // cell 2,2 exactly as they were.
    links.add_link__(range_t(1, 1, 2, 2), "http://x", false, true);
    links.add_link__(range_t(1, 1, 2, 2), "B3", true, false);
    EXPECT_EQ(table.get_cell_style(1, 1).get_font(), styled_font());
    EXPECT_EQ(table.get_cell_style(2, 2).get_font(), plain);
}

namespace {

// A sheet of the full size, where a range can be whole rows or columns.
struct SheetLinks : ::testing::Test {
    SheetLinks() { table.set_doc_model_access(new table_test::fake_doc_access); }

    // True when a cell's font has theme color 10 and a single underline, the two marks add puts on
    // linked cells.
    bool linked(int32_t row, int32_t col) const
    {
        const xq::mta::font_t font = table.get_cell_style(row, col).get_font();
        return font.color.has_theme() && font.color.theme() == 10 && font.u == xq::mta::underline_enum::single;
    }

    // At this size the whole-sheet and whole-row ranges below span every column.
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};
    xq::mta::table_hyperlink_manager& links = table.get_hyperlink_manager();
};

} // namespace

TEST_F(SheetLinks, WholeSheetAndWholeRowLinksChangeTheLineFormats)
{
    // Used to restyle every cell of the range one by one: 17 billion cells for the sheet.
    xq::mta::style_settings_t settings;
    settings.set_font(styled_font());
    // A styled cell, a styled row 5 and a cell given empty settings give the link three kinds of
    // existing style to cover.
    table.set_cell_style(7, 3, settings);
    table.set_row_style(5, settings);
    table.set_cell_style(9, 2, xq::mta::style_settings_t());

    // The range runs from 1,1 to the last row and column, so every probe, including the far
    // corner, must show the look.
    ASSERT_TRUE(links.add(range_t(1, 1, 1048576, 16384), "https://x"));
    for (const auto& [row, col] : {std::pair{1, 1}, {7, 3}, {5, 16384}, {9, 2}, {1048576, 16384}})
        EXPECT_TRUE(linked(row, col)) << row << "," << col;
    // The rest of a font stays: a cell's own and a styled row's.
    EXPECT_EQ(table.get_cell_style(7, 3).get_font().name, "Arial");
    // Column 9000 of row 5 has no cell style, so its Arial name and bold come from the row style
    // and must outlast the link.
    EXPECT_EQ(table.get_cell_style(5, 9000).get_font().name, "Arial");
    EXPECT_TRUE(table.get_cell_style(5, 9000).get_font().b);

    // Erasing takes the color and underline off the probed cells, while cell 7,3 keeps its own
    // Arial name.
    links.erase(0);
    for (const auto& [row, col] : {std::pair{1, 1}, {7, 3}, {5, 16384}, {1048576, 16384}}) {
        const xq::mta::font_t font = table.get_cell_style(row, col).get_font();
        EXPECT_FALSE(font.color.is_set()) << row << "," << col;
        EXPECT_EQ(font.u, xq::mta::underline_enum::none);
    }
    EXPECT_EQ(table.get_cell_style(7, 3).get_font().name, "Arial");

    // Whole rows, with a styled column crossing them.
    table.set_col_style(4, settings);
    ASSERT_TRUE(links.add(range_t(3, 1, 4, 16384), "B2"));
    for (const auto& [row, col] : {std::pair{3, 1}, {4, 16384}, {3, 4}})
        EXPECT_TRUE(linked(row, col)) << row << "," << col;
    EXPECT_EQ(table.get_cell_style(3, 4).get_font().name, "Arial");
    // Rows 2 and 5 lie outside the link, even where they meet the styled column 4.
    EXPECT_FALSE(linked(2, 1));
    EXPECT_FALSE(linked(5, 16384));
    EXPECT_FALSE(linked(2, 4));
}
