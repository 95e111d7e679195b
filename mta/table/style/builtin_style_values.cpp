/*
 * Builds the font, fill and border rows that the built-in cell style formats point at through
 * their fontId, fillId and borderId. Each list is a function static made on the first call. Small
 * helpers fill in only the fields that a built-in row varies and leave the rest at their defaults.
 * Colours come from the from_ constructors, so a theme or palette index counts as given even when
 * it is 0.
 */
#include <initializer_list>

#include "mta/table/style/builtin_styles.h"

namespace xq::mta {

namespace {

using bs = border_style_enum;

// Every built-in font is in the swiss family; only name, size, colour, scheme, bold and italic
// differ.
font_t make_font(const char* name, double sz, color_t color, font_scheme_enum scheme, bool bold = false,
                 bool italic = false)
{
    font_t f;
    f.name = name;
    f.sz = sz;
    f.color = color;
    f.family = font_family_enum::swiss;
    f.scheme = scheme;
    f.b = bold;
    f.i = italic;
    return f;
}

// A solid pattern fill; the background defaults to no colour.
fill_t solid(color_t fg, color_t bg = color_t())
{
    fill_t f;
    f.patternType = pattern_type_enum::solid;
    f.fgColor = fg;
    f.bgColor = bg;
    return f;
}

// Gives every listed side the same style and colour; the other sides keep their defaults and no
// present bit is set.
border_t make_border(std::initializer_list<border_index> sides, bs style, color_t color)
{
    border_t b;
    for (border_index which : sides)
        b.side(which) = border_side{style, color};
    return b;
}

// The four outer sides, used by the boxed styles input, output, calculation, checkCell and note.
constexpr std::initializer_list<border_index> box = {border_index::left, border_index::right, border_index::top,
                                                     border_index::bottom};

} // namespace

const std::vector<font_t>& builtin_fonts()
{
    using fs = font_scheme_enum;
    static const std::vector<font_t> fonts = [] {
        // A default colour with no field given, for the fonts that set no colour (rows 13 and 17).
        const color_t none;
        const auto theme = [](uint16_t t) { return color_t::from_theme(t); };
        const auto rgb = [](uint64_t v) { return color_t::from_rgb(v); };
        // Order is the fontId: row 17, the minor font with no colour, is used by the plain accent
        // styles, and row 1 by the tinted accents and the number styles.
        return std::vector<font_t>{
            make_font("Calibri", 11, theme(1), fs::none),
            make_font("Calibri", 11, theme(1), fs::minor),
            make_font("Calibri Light", 18, theme(3), fs::major),
            make_font("Calibri", 15, theme(3), fs::minor, true),
            make_font("Calibri", 13, theme(3), fs::minor, true),
            make_font("Calibri", 11, theme(3), fs::minor, true),
            make_font("Calibri", 11, rgb(0xFF006100), fs::minor),
            make_font("Calibri", 11, rgb(0xFF9C0006), fs::minor),
            make_font("Calibri", 11, rgb(0xFF9C5700), fs::minor),
            make_font("Calibri", 11, rgb(0xFF3F3F76), fs::minor),
            make_font("Calibri", 11, rgb(0xFF3F3F3F), fs::minor, true),
            make_font("Calibri", 11, rgb(0xFFFA7D00), fs::minor, true),
            make_font("Calibri", 11, rgb(0xFFFA7D00), fs::minor),
            make_font("Calibri", 11, none, fs::minor, true),
            make_font("Calibri", 11, rgb(0xFFFF0000), fs::minor),
            make_font("Calibri", 11, rgb(0xFF7F7F7F), fs::minor, false, true),
            make_font("Calibri", 11, theme(1), fs::minor, true),
            make_font("Calibri", 11, none, fs::minor),
        };
    }();
    return fonts;
}

const std::vector<fill_t>& builtin_fills()
{
    static const std::vector<fill_t> fills = [] {
        // Rows 0 and 1 are the default fill and gray125; the seven solid fills that follow are
        // rows 2 to 8, used by good through note.
        std::vector<fill_t> v(2);
        v[1].patternType = pattern_type_enum::gray125;
        for (uint64_t rgb : {0xFFC6EFCE, 0xFFFFC7CE, 0xFFFFEB9C, 0xFFFFCC99, 0xFFF2F2F2, 0xFFA5A5A5, 0xFFFFFFCC})
            v.push_back(solid(color_t::from_rgb(rgb)));
        // Each accent: the plain theme colour, then three lighter tints over palette entry 65.
        for (uint16_t accent = 1; accent <= 6; ++accent) {
            // Accents 1 to 6 become theme indices 4 to 9; each accent adds four rows, so accent 1
            // fills rows 9 to 12 and accent 6 fills rows 29 to 32.
            const auto theme = static_cast<uint16_t>(accent + 3);
            v.push_back(solid(color_t::from_theme(theme)));
            // Variant 1 (pct20) gets the first tint, variant 2 the second and variant 3 the third,
            // matching the fill ids the accent rows compute.
            for (double tint : {0.7999816888943144, 0.5999938962981048, 0.3999755851924192})
                v.push_back(solid(color_t::from_theme(theme, tint), color_t::from_indexed(65)));
        }
        return v;
    }();
    return fills;
}

const std::vector<border_t>& builtin_borders()
{
    static const std::vector<border_t> borders = [] {
        using bi = border_index;
        // The total border has two different sides, so it starts as a top-only border and gets its
        // double bottom afterwards.
        border_t total = make_border({bi::top}, bs::thin, color_t::from_theme(4));
        total.bottom = border_side{bs::double_, color_t::from_theme(4)};
        // Order is the borderId: row 0 is the empty border, rows 1 to 3 are the heading underlines
        // and row 9 is the total border.
        return std::vector<border_t>{
            border_t(),
            make_border({bi::bottom}, bs::thick, color_t::from_theme(4)),
            make_border({bi::bottom}, bs::thick, color_t::from_theme(4, 0.499984740745262)),
            make_border({bi::bottom}, bs::medium, color_t::from_theme(4, 0.3999755851924192)),
            make_border(box, bs::thin, color_t::from_rgb(0xFF7F7F7F)),
            make_border(box, bs::thin, color_t::from_rgb(0xFF3F3F3F)),
            make_border({bi::bottom}, bs::double_, color_t::from_rgb(0xFFFF8001)),
            make_border(box, bs::double_, color_t::from_rgb(0xFF3F3F3F)),
            make_border(box, bs::thin, color_t::from_rgb(0xFFB2B2B2)),
            total,
        };
    }();
    return borders;
}

} // namespace xq::mta
