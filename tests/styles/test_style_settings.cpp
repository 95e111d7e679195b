/*
 * Tests for style_settings_t, which holds a cell's number format, font, fill, border, alignment
 * and protection together with an apply mask. The set_ forms store a group and raise its bit,
 * unapply_ forms clear it, and the copy_ forms, parent and flags leave the mask alone. Region
 * operations split a range's settings over its cells, keeping border sides according to presence
 * bits. Helpers build settings with chosen sides present, pick the split a table would use for a
 * given row and column, and spell out which sides a result keeps, so expectations can be written
 * as short letter strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mta/table/style/style_settings.h"

using namespace xq;
using namespace xq::mta;

namespace {

border_side line(border_style_enum style, uint16_t theme)
{
    // A border side with the given style and theme colour.
    return border_side{style, color_t::from_theme(theme)};
}

// A range's settings with the given sides marked present.
style_settings_t with_sides(std::initializer_list<border_index> sides)
{
    style_settings_t s;
    border_t b;
    uint16_t theme = 1;
    // Each listed side gets a thin line in its own theme colour (1, 2, ...), so a test can tell
    // which source line a cell side came from.
    for (border_index which : sides) {
        b.side(which) = line(border_style_enum::thin, theme++);
        b.set(border_t::present_bit(which));
    }
    s.set_border(b);
    return s;
}

// How the table splits a range of rows x cols over its cells.
style_settings_t cell_of_range(const style_settings_t& s, int row, int col, int rows, int cols)
{
    // By rows: a one-row range keeps r, and the first, last and middle rows use the top, bottom
    // and internal single-column splits.
    auto by_row = [&](const style_settings_t& r) {
        if (rows == 1)
            return r;
        if (row == 0)
            return r.top_cell_on_single_col_settings();
        if (row == rows - 1)
            return r.bottom_cell_on_single_col_settings();
        return r.internal_cell_on_single_col_settings();
    };
    // A range of several rows and columns is split by column first, and then by_row splits that
    // column slice by rows. One-row ranges use the single-row splits directly.
    if (cols == 1)
        return by_row(s);
    if (rows == 1) {
        if (col == 0)
            return s.left_cell_on_single_row_settings();
        if (col == cols - 1)
            return s.right_cell_on_single_row_settings();
        return s.internal_cell_on_single_row_settings();
    }
    if (col == 0)
        return by_row(s.left_on_col_region_settings());
    if (col == cols - 1)
        return by_row(s.right_on_col_region_settings());
    return by_row(s.internal_on_col_region_settings());
}

std::string present_sides(const border_t& b)
{
    // names is indexed by the border_index value, so its order must follow that enum's order.
    static const char* names[] = {"L", "R", "T", "B", "H", "V", "D"};
    std::string out;
    for (border_index which : all_border_sides) {
        if (b.is_present(which))
            out += names[static_cast<int>(which)];
    }
    return out;
}

} // namespace

TEST(StyleSettings, NumberFormat)
{
    style_settings_t s;
    // An empty code sets nothing, not even the mask bit.
    s.set_numfmt_code("");
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.get_apply(), 0u);

    s.copy_numfmt_id(3);
    // copy_numfmt_id stores id 3 without the bit. Setting a code afterwards raises the bit but
    // keeps id 3.
    s.set_numfmt_code("0.00");
    EXPECT_EQ(s.get_numfmt_code(), "0.00");
    EXPECT_EQ(s.get_numfmt_id(), 3);
    EXPECT_EQ(s.get_apply(), uint64_t{apply_numfmt});

    // Setting an id clears the code.
    s.set_numfmt_id(14);
    EXPECT_EQ(s.get_numfmt_id(), 14);
    EXPECT_EQ(s.get_numfmt_code(), "");

    // Unapplying resets to id 0, reports the code as "General" and clears the bit.
    s.unapply_numfmt();
    EXPECT_EQ(s.get_numfmt_id(), 0);
    EXPECT_EQ(s.get_numfmt_code(), "General");
    EXPECT_EQ(s.get_apply(), 0u);
}

TEST(StyleSettings, EachPartOwnsItsMaskBit)
{
    struct part_case {
        const char* what;
        uint64_t bit;
        std::function<void(style_settings_t&)> set;
        std::function<void(style_settings_t&)> unapply;
    };
    font_t bold;
    bold.b = true;
    fill_t solid;
    solid.patternType = pattern_type_enum::solid;
    alignment_t wrap;
    wrap.wrapText = true;
    const part_case cases[] = {
        {"numfmt", apply_numfmt, [](auto& s) { s.set_numfmt_id(2); }, [](auto& s) { s.unapply_numfmt(); }},
        {"font", apply_font, [&](auto& s) { s.set_font(bold); }, [](auto& s) { s.unapply_font(); }},
        {"fill", apply_fill, [&](auto& s) { s.set_fill(solid); }, [](auto& s) { s.unapply_fill(); }},
        {"border", apply_border, [](auto& s) { s.set_border(border_t()); }, [](auto& s) { s.unapply_border(); }},
        {"alignment", apply_alignment, [&](auto& s) { s.set_alignment(wrap); },
         [](auto& s) { s.unapply_alignment(); }},
        {"lock", apply_protection, [](auto& s) { s.set_lock(true); }, [](auto& s) { s.unapply_protection(); }},
        {"hidden", apply_protection, [](auto& s) { s.set_hidden(true); }, [](auto& s) { s.unapply_protection(); }},
    };
    // Each case starts with a bold font, so before is apply_font. set must add exactly its bit,
    // and unapply must return to before, except for the font, which clears that bit too and leaves
    // 0.
    for (const part_case& c : cases) {
        style_settings_t s;
        s.set_font(bold);
        const uint64_t before = s.get_apply();
        c.set(s);
        EXPECT_EQ(s.get_apply(), before | c.bit) << c.what;
        c.unapply(s);
        EXPECT_EQ(s.get_apply(), c.bit == apply_font ? 0 : before) << c.what;
    }

    // Neither the parent, the flags nor the copy forms touch the mask.
    style_settings_t s;
    s.set_xfId(5);
    s.set_quote_pre(true);
    s.set_pivot_button(true);
    s.copy_numfmt_id(9);
    s.copy_border(with_sides({border_index::left}).get_border());
    EXPECT_EQ(s.get_apply(), 0u);
}

TEST(StyleSettings, EmptyAndEquality)
{
    style_settings_t parent_only;
    parent_only.set_xfId(5);
    // The parent is not part of emptiness or equality.
    EXPECT_TRUE(parent_only.empty());
    EXPECT_TRUE(parent_only == style_settings_t());

    style_settings_t unprotected;
    // Unapplying protection unlocks and makes the settings non-empty.
    unprotected.unapply_protection();
    EXPECT_FALSE(unprotected.empty());
    EXPECT_FALSE(unprotected.get_protection().locked);

    style_settings_t quoted;
    quoted.set_quote_pre(true);
    EXPECT_TRUE(quoted != style_settings_t());
    // The quote prefix makes settings unequal, and init() clears it back to empty.
    quoted.init();
    EXPECT_TRUE(quoted.empty());

    // A mask bit alone makes a difference: applying a default font is not "no font".
    style_settings_t default_font;
    default_font.set_font(font_t());
    EXPECT_FALSE(default_font.empty());
}

TEST(StyleSettings, ThickTopAndBottom)
{
    // None and hair are thin; medium, slanted dash-dot, double and thick count as thick.
    const std::pair<border_style_enum, bool> cases[] = {
        {border_style_enum::none, false},   {border_style_enum::hair, false},
        {border_style_enum::medium, true},  {border_style_enum::slant_dash_dot, true},
        {border_style_enum::double_, true}, {border_style_enum::thick, true},
    };
    for (auto [style, thick] : cases) {
        style_settings_t s;
        s.border().top.style = style;
        EXPECT_EQ(s.thick_top(), thick) << static_cast<int>(style);
        // thick_bottom looks only at the bottom side.
        EXPECT_FALSE(s.thick_bottom());
        s.border().bottom.style = style;
        EXPECT_EQ(s.thick_bottom(), thick);
    }
}

TEST(StyleSettings, OutsideBoxSplitsIntoCorners)
{
    const style_settings_t box =
        with_sides({border_index::left, border_index::right, border_index::top, border_index::bottom});
    // In a 3x3 range the corners keep two outer sides, edge cells one, and the middle none.
    const char* expected[3][3] = {{"LT", "T", "RT"}, {"L", "", "R"}, {"LB", "B", "RB"}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const style_settings_t cell = cell_of_range(box, row, col, 3, 3);
            EXPECT_EQ(present_sides(cell.get_border()), expected[row][col]) << row << "," << col;
        }
    }
    const border_t corner = cell_of_range(box, 0, 0, 3, 3).get_border();
    // The corner keeps the source lines themselves, and its right side stays unset.
    EXPECT_TRUE(corner.left == box.get_border().left);
    EXPECT_TRUE(corner.top == box.get_border().top);
    EXPECT_EQ(corner.right.style, border_style_enum::none);
    const style_settings_t middle = cell_of_range(box, 1, 1, 3, 3);
    EXPECT_TRUE(middle.get_border() == border_t());
}

TEST(StyleSettings, InnerLinesBecomeCellSides)
{
    const style_settings_t all =
        with_sides({border_index::left, border_index::right, border_index::top, border_index::bottom,
                    border_index::horizontal, border_index::vertical});
    const border_t& b = all.get_border();

    // One column: every cell keeps left and right; inner cells take the horizontal line.
    const border_t mid = cell_of_range(all, 1, 0, 3, 1).get_border();
    EXPECT_EQ(present_sides(mid), "LRTB");
    EXPECT_TRUE(mid.left == b.left && mid.right == b.right);
    EXPECT_TRUE(mid.top == b.horizontal && mid.bottom == b.horizontal);
    // The last row takes the outer bottom line.
    EXPECT_TRUE(cell_of_range(all, 2, 0, 3, 1).get_border().bottom == b.bottom);

    // One row: the vertical line between cells.
    const border_t left = cell_of_range(all, 0, 0, 1, 3).get_border();
    // The first cell of a 1x3 row takes the vertical line on its right.
    EXPECT_TRUE(left.left == b.left && left.right == b.vertical && left.top == b.top);

    // A 3x3 middle cell takes inner lines on all four sides and keeps none of its own.
    const border_t centre = cell_of_range(all, 1, 1, 3, 3).get_border();
    EXPECT_EQ(present_sides(centre), "LRTB");
    EXPECT_TRUE(centre.left == b.vertical && centre.top == b.horizontal);

    // A column slice keeps the horizontal line for the split by rows.
    EXPECT_EQ(present_sides(all.internal_on_col_region_settings().get_border()), "LRTBH");
}

TEST(StyleSettings, RegionOperationsCarryOnlyWhatTheyShould)
{
    // The source has left and diagonal present, the diagonal_up flag, parent 4, and number format
    // id 10 together with a code.
    style_settings_t s = with_sides({border_index::left, border_index::diagonal});
    s.border().set(border_t::diagonal_up);
    s.set_xfId(4);
    s.copy_numfmt_id(10);
    s.set_numfmt_code("0.0%");
    s.set_quote_pre(true);

    // A middle cell of a column drops the parent and the code but keeps id 10, the quote prefix,
    // the left and diagonal sides and diagonal_up, without diagonal_down.
    const style_settings_t cell = s.internal_cell_on_single_col_settings();
    EXPECT_EQ(cell.get_xfId(), 0);
    EXPECT_EQ(cell.get_numfmt_id(), 10);
    EXPECT_EQ(cell.get_numfmt_code(), "");
    EXPECT_TRUE(cell.quote_pre());
    EXPECT_EQ(present_sides(cell.get_border()), "LD");
    EXPECT_TRUE(cell.get_border().has(border_t::diagonal_up));
    EXPECT_FALSE(cell.get_border().has(border_t::diagonal_down));
    EXPECT_TRUE(cell.get_border().diagonal == s.get_border().diagonal);

    // Without the border bit nothing of the border is taken, presence bits or not.
    style_settings_t unapplied = s;
    unapplied.unapply_border();
    // copy_border brings back the presence bits but not the border bit.
    unapplied.copy_border(s.get_border());
    const style_settings_t none = unapplied.top_cell_on_single_col_settings();
    EXPECT_TRUE(none.get_border() == border_t());
    EXPECT_EQ(none.get_apply() & apply_border, 0u);
}

TEST(StyleSettings, OverlayTakesPresentSidesOnly)
{
    style_settings_t cell = with_sides({border_index::left, border_index::top});
    cell.set_xfId(3);
    cell.set_numfmt_code("0.00");
    const border_t before = cell.get_border();

    style_settings_t over = with_sides({border_index::top, border_index::horizontal});
    over.border().top.style = border_style_enum::thick;
    over.set_numfmt_id(14);
    over.set_xfId(9);

    style_settings_t as_cell = cell;
    // Applying as a cell keeps the cell's own parent 3, takes id 14 with an empty code, and takes
    // the thick top. The horizontal line of over is dropped.
    as_cell.apply_cell_settings(over);
    EXPECT_EQ(as_cell.get_xfId(), 3);
    EXPECT_EQ(as_cell.get_numfmt_id(), 14);
    EXPECT_EQ(as_cell.get_numfmt_code(), "");
    EXPECT_TRUE(as_cell.get_border().left == before.left);
    EXPECT_EQ(as_cell.get_border().top.style, border_style_enum::thick);
    EXPECT_EQ(present_sides(as_cell.get_border()), "LT");

    style_settings_t as_range = cell;
    // Applying as a range also keeps over's horizontal line.
    as_range.apply_range_settings(over);
    EXPECT_EQ(present_sides(as_range.get_border()), "LTH");

    // Other without a border bit leaves the border alone.
    style_settings_t no_border;
    // no_border applies protection (hidden) only.
    no_border.set_hidden(true);
    style_settings_t kept = cell;
    kept.apply_cell_settings(no_border);
    EXPECT_TRUE(kept.get_border() == before);
    EXPECT_TRUE(kept.get_protection().hidden);
}
