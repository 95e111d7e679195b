/*
 * Tests how the style value records compare and when they count as set: colours, fonts, fills,
 * borders, cell formats, differential formats and cell styles. Several tests use
 * expect_each_change_differs to show that a change to any one field makes a record unequal.
 * Colours, tints, font sizes and gradient stops must match exactly. Gradient geometry is equal
 * within a tolerance, and the parent style id of a cell format is not compared at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mta/table/style/border.h"
#include "mta/table/style/cell_style.h"
#include "mta/table/style/color.h"
#include "mta/table/style/dxf.h"
#include "mta/table/style/fill.h"
#include "mta/table/style/font.h"
#include "mta/table/style/xf.h"

using namespace xq;
using namespace xq::mta;

namespace {

// A labelled change to one field; the lambdas in the tables capture nothing, so they convert to
// these plain function pointers.
template <typename T>
struct change {
    const char* what;
    void (*apply)(T&);
};

// Each change alone must make the record unequal to base.
template <typename T, size_t N>
void expect_each_change_differs(const T& base, const change<T> (&changes)[N])
{
    for (const change<T>& c : changes) {
        // Each change starts from a fresh copy of base, so changes never pile up and every failure
        // names one field.
        T other = base;
        c.apply(other);
        EXPECT_FALSE(base == other) << c.what;
    }
}

} // namespace

// A zero index read from a file still counts as a colour, unlike the interface setters tested
// next.
TEST(Color, LoadedZeroIndexesStayColours)
{
    color_t none;
    color_t theme0;
    theme0.load_theme(0);
    color_t indexed0;
    indexed0.load_indexed(0);
    color_t rgb0;
    rgb0.load_rgb(0);

    EXPECT_FALSE(none.is_set());
    for (const color_t* c : {&theme0, &indexed0, &rgb0}) {
        EXPECT_TRUE(c->is_set());
        EXPECT_FALSE(*c == none);
    }
    EXPECT_TRUE(theme0.has_theme());
    EXPECT_FALSE(theme0.has_indexed());
    EXPECT_TRUE(indexed0.has_indexed());
    EXPECT_TRUE(rgb0.has_rgb());
    // The kind of index is compared: theme 0 and indexed 0 are different colours.
    EXPECT_FALSE(theme0 == indexed0);
    EXPECT_TRUE(theme0 == color_t::from_theme(0));
    EXPECT_TRUE(indexed0 == color_t::from_indexed(0));

    // A copy keeps the colour: a loaded font colour must reach the writer intact.
    font_t font;
    font.color = theme0;
    font_t copy = font;
    EXPECT_TRUE(copy.color.has_theme());
}

// Through the setters, 0 clears the colour instead of storing it, so all three calls leave c
// unset.
TEST(Color, InterfaceZeroMeansNoColour)
{
    color_t c;
    c.set_theme(0);
    c.set_indexed(0);
    c.set_rgb(0);
    EXPECT_FALSE(c.is_set());
    EXPECT_TRUE(c == color_t());

    // Setting 0 through the interface drops a colour that a file gave as 0.
    color_t loaded = color_t::from_theme(0);
    loaded.set_theme(0);
    EXPECT_FALSE(loaded.is_set());

    color_t rgb;
    rgb.set_rgb(0xFF00FF00);
    EXPECT_TRUE(rgb.has_rgb());
    EXPECT_TRUE(rgb == color_t::from_rgb(0xFF00FF00));
}

TEST(Color, FieldsCompareExactly)
{
    // The tint has no tolerance: 0.5 and 0.5000001 already differ.
    EXPECT_FALSE(color_t::from_theme(4, 0.5) == color_t::from_theme(4, 0.5000001));
    EXPECT_FALSE(color_t::from_theme(4) == color_t::from_theme(5));
    color_t automatic;
    // The auto flag alone makes a colour set and unequal to an empty one.
    automatic.set_auto(true);
    EXPECT_TRUE(automatic.is_set());
    EXPECT_FALSE(automatic == color_t());
    color_t nan_tint = color_t::from_theme(1, std::numeric_limits<double>::quiet_NaN());
    // A NaN tint makes a colour unequal even to itself.
    EXPECT_FALSE(nan_tint == nan_tint);
}

TEST(Font, EqualityCoversEveryField)
{
    font_t base;
    base.name = "Calibri";
    base.sz = 11;
    // Base sets only name and sz; each entry changes one more field. The size 11.0000001 differs
    // from 11, so font sizes get no tolerance.
    const change<font_t> changes[] = {
        {"name", [](font_t& f) { f.name = "Calibr"; }},
        {"sz", [](font_t& f) { f.sz = 11.0000001; }},
        {"color", [](font_t& f) { f.color = color_t::from_theme(0); }},
        {"family", [](font_t& f) { f.family = font_family_enum::swiss; }},
        {"scheme", [](font_t& f) { f.scheme = font_scheme_enum::minor; }},
        {"charset", [](font_t& f) { f.charset = 1; }},
        {"u", [](font_t& f) { f.u = underline_enum::double_; }},
        {"vertAlign", [](font_t& f) { f.vertAlign = v_align_run_enum::superscript; }},
        {"b", [](font_t& f) { f.b = true; }},
        {"i", [](font_t& f) { f.i = true; }},
        {"strike", [](font_t& f) { f.strike = true; }},
        {"outline", [](font_t& f) { f.outline = true; }},
        {"shadow", [](font_t& f) { f.shadow = true; }},
        {"condense", [](font_t& f) { f.condense = true; }},
        {"extend", [](font_t& f) { f.extend = true; }},
    };
    expect_each_change_differs(base, changes);
    EXPECT_TRUE(base == font_t(base));

    font_t nan_size;
    nan_size.sz = std::nan("");
    // A font with a NaN size equals itself, yet not a copy of itself.
    EXPECT_TRUE(nan_size == nan_size);
    EXPECT_FALSE(nan_size == font_t(nan_size));
}

TEST(Fill, GradientGeometryWithinTolerance)
{
    struct geometry_case {
        double gradien_fill::*field;
        double delta;
        bool equal;
    };
    // Each case shifts one gradient field of 45.25 by a delta. 45.2500005 stays equal, while
    // 45.250002 differs, so the tolerance lies between 0.0000005 and 0.000002.
    const geometry_case cases[] = {
        {&gradien_fill::degree, 0.0000005, true}, {&gradien_fill::degree, 0.000002, false},
        {&gradien_fill::left, 0.0000005, true},   {&gradien_fill::right, 0.000002, false},
        {&gradien_fill::top, 0.0000005, true},    {&gradien_fill::bottom, 0.000002, false},
    };
    for (const geometry_case& c : cases) {
        fill_t a;
        a.gradient.*c.field = 45.25;
        fill_t b = a;
        b.gradient.*c.field += c.delta;
        EXPECT_EQ(a == b, c.equal) << c.delta;
    }
    fill_t nan_degree;
    nan_degree.gradient.degree = std::nan("");
    // A NaN degree is outside every tolerance, so a copy does not compare equal.
    EXPECT_FALSE(nan_degree == fill_t(nan_degree));
}

TEST(Fill, StopsAndColoursCompareExactly)
{
    fill_t a;
    a.patternType = pattern_type_enum::solid;
    a.fgColor = color_t::from_rgb(0xFFC6EFCE);
    a.gradient.stop = {{color_t::from_theme(0), 0.0}, {color_t::from_theme(4), 1.0}};

    fill_t other_colour = a;
    other_colour.gradient.stop[1].color = color_t::from_theme(5);
    fill_t other_position = a;
    // Stop positions get no tolerance: 0.9999999 differs from 1.0, unlike the gradient geometry
    // above.
    other_position.gradient.stop[1].position = 0.9999999;
    fill_t fewer_stops = a;
    fewer_stops.gradient.stop.pop_back();
    fill_t copy = a;
    fill_t other_bg = a;
    other_bg.bgColor = color_t::from_indexed(64);

    EXPECT_TRUE(a == copy);
    EXPECT_FALSE(a == other_colour);
    EXPECT_FALSE(a == other_position);
    EXPECT_FALSE(a == fewer_stops);
    EXPECT_FALSE(a == other_bg);
}

TEST(Border, SidesFlagsAndPresence)
{
    border_t read;
    read.left.style = border_style_enum::thin;
    read.diagonal.style = border_style_enum::double_;
    // Giving a side a style does not mark it present; only the present flags do that.
    for (border_index which : all_border_sides)
        EXPECT_FALSE(read.is_present(which));

    border_t marked = read;
    // present_bit maps a side to its flag; for the left side that is left_present, as the next
    // check shows.
    marked.set(border_t::present_bit(border_index::left));
    EXPECT_TRUE(marked.is_present(border_index::left));
    EXPECT_TRUE(marked.has(border_t::left_present));
    EXPECT_FALSE(read == marked);

    border_t coloured = read;
    coloured.side(border_index::diagonal).color = color_t::from_theme(0);
    EXPECT_FALSE(read == coloured);

    // Flags are part of equality, and clearing diagonal_up with false restores it exactly.
    border_t up = read;
    up.set(border_t::diagonal_up);
    EXPECT_FALSE(read == up);
    up.set(border_t::diagonal_up, false);
    EXPECT_TRUE(read == up);
    EXPECT_EQ(border_t::present_bit(border_index::diagonal), border_t::diagonal_present);
}

TEST(Xf, ParentIdIsNotCompared)
{
    xf_t a;
    a.numFmtId = 14;
    a.fontId = 2;
    xf_t b = a;
    // A different parent style id alone still compares equal.
    b.xfId = 7;
    EXPECT_TRUE(a == b);

    // Setting locked to false counts as a change, so a new record starts locked.
    const change<xf_t> changes[] = {
        {"numFmtId", [](xf_t& x) { x.numFmtId = 15; }},
        {"fillId", [](xf_t& x) { x.fillId = 1; }},
        {"borderId", [](xf_t& x) { x.borderId = 1; }},
        {"alignment", [](xf_t& x) { x.alignment.textRotation = 90; }},
        {"locked", [](xf_t& x) { x.protection.locked = false; }},
        {"hidden", [](xf_t& x) { x.protection.hidden = true; }},
        {"quotePrefix", [](xf_t& x) { x.quotePrefix = true; }},
        {"pivotButton", [](xf_t& x) { x.pivotButton = true; }},
        {"apply", [](xf_t& x) { x.apply = apply_font; }},
    };
    expect_each_change_differs(a, changes);
}

TEST(Dxf, PresentDefaultPartDiffersFromAbsent)
{
    // Each part of a differential format is optional: a present default font differs from no font.
    dxf_t without;
    dxf_t with_font;
    with_font.font = font_t();
    EXPECT_FALSE(without == with_font);
    EXPECT_TRUE(with_font == dxf_t(with_font));
    EXPECT_TRUE(without == dxf_t());

    dxf_t fmt;
    fmt.numFmt = dxf_num_fmt{164, "0.00"};
    dxf_t other_code = fmt;
    other_code.numFmt->formatCode = "0.000";
    EXPECT_FALSE(fmt == other_code);

    dxf_t fill_a;
    fill_a.fill = fill_t();
    fill_a.fill->gradient.degree = 90;
    dxf_t fill_b = fill_a;
    // A fill inside a differential format keeps the fill tolerance, so 90 and 90.0000005 are
    // equal.
    fill_b.fill->gradient.degree = 90.0000005;
    EXPECT_TRUE(fill_a == fill_b);
}

TEST(CellStyle, NewRecordIsCustomWithEmptyExtensions)
{
    cell_style s;
    // A new cell style has builtinId -1, xfId 0 and an empty extension.
    EXPECT_EQ(s.builtinId, -1);
    EXPECT_EQ(s.xfId, 0);
    EXPECT_TRUE(s.extLst.uri.empty() && s.extLst.content.empty());
    xq::mta::Protection p;
    EXPECT_TRUE(p.locked);
    EXPECT_FALSE(p.hidden);
}
