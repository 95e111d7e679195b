/*
 * Checks the styles part writer. Most tests fill a bare style_sheet and render it in memory
 * through write_style_sheet. One or two tests save a whole book and read xl/styles.xml back
 * instead. Small helpers build a sheet holding a single font, fill, border or format and cut out
 * the first element of a given name. Each expected string pins element order, attribute order,
 * escaping and number formatting.
 */
#include "writers/writers_support.h"

#include <string>

#include "mta/table/style/style_manager.h"
#include "mta/table/style/style_sheet.h"
#include "xqsheet/xml/xl_xml/writers/workbook_styles_part_xml.h"

using writers_test::book;
using writers_test::declaration;
using writers_test::saved_package;
using zip_test::scratch_dir;
namespace mta = xq::mta;

namespace {

// The styleSheet start tag with its namespace declarations, written just after the XML
// declaration.
constexpr std::string_view styles_root =
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
    R"( xmlns:x16r2="http://schemas.microsoft.com/office/spreadsheetml/2015/02/main")"
    R"( xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac" mc:Ignorable="x14ac x16r2")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">)";

// Renders the whole sheet into a string through a writer whose sink appends to out. The inner
// braces end the writer before out is returned.
std::string written(const mta::style_sheet& sheet)
{
    std::string out;
    {
        xq::xml::xml_writer writer([&](const char* p, std::uint32_t n) { out.append(p, n); });
        xq::write_style_sheet(writer, sheet);
    }
    return out;
}

// The text of the first element of that name, start tag to end tag.
std::string element(const std::string& xml, const std::string& name)
{
    // The two searches accept "<name>" or "<name " only. That is why a lookup for "font" skips
    // "<fonts count=" and lands on the first real <font>. If no closing tag follows, the rest of
    // the text is returned. The length "</" + name + ">" is name.size() + 3.
    const std::size_t start = xml.find("<" + name + ">") != std::string::npos ? xml.find("<" + name + ">")
                                                                              : xml.find("<" + name + " ");
    if (start == std::string::npos)
        return {};
    const std::size_t end = xml.find("</" + name + ">", start);
    return xml.substr(start, end == std::string::npos ? std::string::npos : end + name.size() + 3 - start);
}

std::string one_font(const mta::font_t& font)
{
    mta::style_sheet sheet;
    sheet.fonts.push_back(font);
    return element(written(sheet), "font");
}

std::string one_fill(const mta::fill_t& fill)
{
    mta::style_sheet sheet;
    sheet.fills.push_back(fill);
    return element(written(sheet), "fill");
}

std::string one_border(const mta::border_t& border)
{
    mta::style_sheet sheet;
    sheet.borders.push_back(border);
    return element(written(sheet), "border");
}

// When style_list is true the format goes into cellStyleXfs, otherwise into cellXfs. The two lists
// are written with different attribute sets.
mta::style_sheet with_xf(const mta::xf_t& xf, bool style_list)
{
    mta::style_sheet sheet;
    (style_list ? sheet.cellStyleXfs : sheet.cellXfs).push_back(xf);
    return sheet;
}

} // namespace

TEST(StylesWriter, SavedPartHasRootInOrderAndEscapedCustomFormats)
{
    scratch_dir dir;
    book plain;
    const std::string bare = saved_package(plain.save_to(dir, "plain.xlsx")).text("xl/styles.xml");
    // A plain book has no custom number formats, so <fonts> follows the root directly and no
    // numFmts group is written.
    EXPECT_EQ(bare.find(std::string(declaration) + std::string(styles_root) + "<fonts count="), 0u) << bare;

    book doc;
    mta::style_manager_t& styles = *doc.table().get_style_manager();
    // Custom format codes are numbered from 164 in the order they are added. The second code gets
    // 165.
    ASSERT_EQ(styles.add_numfmt_code(R"(0.00" pcs")"), 164);
    ASSERT_EQ(styles.add_numfmt_code("#,##0 \"&\""), 165);
    const std::string xml = saved_package(doc.save_to(dir)).text("xl/styles.xml");
    // Quotes in a format code are written as &quot; and & as &amp;. numFmts sits between the root
    // and fonts.
    EXPECT_NE(xml.find(std::string(styles_root) + R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="0.00&quot; pcs&quot;"/>)"
                       R"(<numFmt numFmtId="165" formatCode="#,##0 &quot;&amp;&quot;"/></numFmts><fonts )"),
              std::string::npos)
        << xml;
    EXPECT_TRUE(xml.ends_with("</styleSheet>"));
}

TEST(StylesWriter, GroupsInOrderWithDxfsAndTableStylesBeforeColors)
{
    mta::style_sheet sheet;
    sheet.fonts.emplace_back();
    sheet.fills.emplace_back();
    sheet.borders.emplace_back();
    sheet.cellStyleXfs.emplace_back();
    sheet.cellXfs.emplace_back();
    sheet.cellStyles.insert("Normal", {});
    sheet.dxfs.emplace_back();
    sheet.tableStyles.push_back({false, true, "Mine", {{10, 1, 0}}});
    sheet.indexedColors.push_back(0xFF000000);
    const std::string xml = written(sheet);
    // Each group must appear after the previous one. Searching with the trailing space or ">"
    // keeps "<fonts " from matching a "<font>" element.
    std::size_t last = 0;
    for (const char* group : {"<fonts ", "<fills ", "<borders ", "<cellStyleXfs ", "<cellXfs ", "<cellStyles ",
                              "<dxfs ", "<tableStyles ", "<colors>"}) {
        const std::size_t at = xml.find(group);
        ASSERT_NE(at, std::string::npos) << group;
        EXPECT_GT(at, last) << group;
        last = at;
    }
    EXPECT_NE(xml.find(R"(<tableStyles count="1"><tableStyle name="Mine" pivot="0" count="1">)"
                       R"(<tableStyleElement type="headerRow" dxfId="1"/></tableStyle></tableStyles>)"),
              std::string::npos)
        << xml;
    // With an empty sheet, fonts, fills, borders and cellXfs are still written with count="0".
    // Every other group is left out.
    EXPECT_EQ(written(mta::style_sheet{}), std::string(declaration) + std::string(styles_root) +
                                                R"(<fonts count="0"/><fills count="0"/><borders count="0"/>)"
                                                R"(<cellXfs count="0"/></styleSheet>)");
}

TEST(StylesWriter, Fonts)
{
    mta::font_t eleven;
    // Size is written with six decimals. Setting rgb after from_theme leaves only the rgb
    // attribute, and family swiss is written as val="2".
    eleven.sz = 11;
    eleven.name = "Calibri";
    eleven.family = mta::font_family_enum::swiss;
    eleven.u = mta::underline_enum::double_;
    eleven.b = true;
    eleven.color = xq::color_t::from_theme(1);
    eleven.color.set_rgb(0xFF112233);
    EXPECT_EQ(one_font(eleven), R"(<font><sz val="11.000000"/><color rgb="FF112233"/><name val="Calibri"/>)"
                                R"(<family val="2"/><b val="1"/><u val="double"/></font>)");

    mta::font_t half;
    half.sz = 10.5;
    // In a font, an indexed colour with tint 0.5 is written with no tint attribute.
    half.color = xq::color_t::from_indexed(12);
    half.color.set_tint(0.5);
    half.scheme = mta::font_scheme_enum::minor;
    EXPECT_EQ(one_font(half), R"(<font><sz val="10.500000"/><color indexed="12"/><scheme val="minor"/></font>)");

    // A tint that six decimals would change keeps every digit it needs, in a font and a border.
    mta::font_t themed;
    // Tints are written with all the digits the expected text shows, not cut to six decimals. This
    // holds for border colours as well.
    themed.color = xq::color_t::from_theme(8, -0.249977111117893);
    EXPECT_EQ(one_font(themed), R"(<font><color theme="8" tint="-0.249977111117893"/></font>)");
    mta::border_t tinted;
    tinted.left.color = xq::color_t::from_theme(4, 0.3999755851924192);
    EXPECT_NE(one_border(tinted).find(R"(<color theme="4" tint="0.3999755851924192"/>)"), std::string::npos);

    mta::font_t bad;
    // A family value with no name makes the write throw runtime_error, whose message quotes an
    // empty string.
    bad.family = static_cast<mta::font_family_enum>(9);
    try {
        one_font(bad);
        FAIL() << "a family without a name was written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid enumeration string value: \"\"");
    }
}

TEST(StylesWriter, ColoursGivenAsZeroAreKeptAndZeroSetThroughSettingsIsNoColour)
{
    mta::font_t font;
    // Theme 0, indexed 0 and rgb 0 are each still written when given directly. rgb 0 comes out as
    // 00000000.
    font.color = xq::color_t::from_theme(0);
    EXPECT_EQ(one_font(font), R"(<font><color theme="0"/></font>)");
    font.color = xq::color_t::from_indexed(0);
    EXPECT_EQ(one_font(font), R"(<font><color indexed="0"/></font>)");

    mta::border_t border;
    border.top.color = xq::color_t::from_rgb(0);
    EXPECT_NE(one_border(border).find(R"(<top><color rgb="00000000"/></top>)"), std::string::npos);

    scratch_dir dir;
    book doc;
    mta::style_settings_t settings;
    mta::font_t zero;
    zero.name = "Zero";
    // Here a theme and then rgb 0 pass through style_settings and apply_style. The saved font then
    // has no color element at all, only its name.
    zero.color.set_theme(0);
    zero.color.set_rgb(0);
    settings.set_font(zero);
    doc.table().get_style_manager()->apply_style(settings);
    const std::string xml = saved_package(doc.save_to(dir)).text("xl/styles.xml");
    EXPECT_NE(xml.find(R"(<font><name val="Zero"/></font>)"), std::string::npos) << xml;
}

TEST(StylesWriter, Fills)
{
    mta::fill_t gray;
    gray.patternType = mta::pattern_type_enum::gray125;
    EXPECT_EQ(one_fill(gray), R"(<fill><patternFill patternType="gray125"/></fill>)");
    // A default fill is written as a pattern fill of type none.
    EXPECT_EQ(one_fill({}), R"(<fill><patternFill patternType="none"/></fill>)");

    mta::fill_t solid;
    solid.patternType = mta::pattern_type_enum::solid;
    solid.fgColor = xq::color_t::from_theme(4, -0.25);
    // The same themed colour fills both slots. The expected text fixes how each slot formats the
    // tint.
    solid.bgColor = solid.fgColor;
    EXPECT_EQ(one_fill(solid), R"(<fill><patternFill patternType="solid"><fgColor theme="4" tint="-0.25000000000000000"/>)"
                               R"(<bgColor theme="4" tint="-0.250000"/></patternFill></fill>)");

    mta::fill_t path;
    path.gradient.type = mta::gradient_type_enum::path;
    // Stop positions are written with six decimals, and each stop holds its own color element.
    path.gradient.stop = {{xq::color_t::from_rgb(0xFFFF0000), 0}, {xq::color_t::from_theme(1), 1}};
    EXPECT_EQ(one_fill(path), R"(<fill><gradientFill type="path"><stop position="0.000000"><color rgb="FFFF0000"/></stop>)"
                              R"(<stop position="1.000000"><color theme="1"/></stop></gradientFill></fill>)");

    mta::fill_t linear;
    linear.gradient.degree = 90;
    EXPECT_EQ(one_fill(linear), R"(<fill><gradientFill degree="90.000000" type="linear"/></fill>)");

    mta::fill_t tiny;
    // A degree of 0.0000001 with no other gradient field set is written as the default pattern
    // fill, not as a gradient.
    tiny.gradient.degree = 0.0000001;
    EXPECT_EQ(one_fill(tiny), R"(<fill><patternFill patternType="none"/></fill>)");
}

TEST(StylesWriter, Borders)
{
    // The five sides left through diagonal are always written, even empty. Vertical and horizontal
    // appear only when set, and vertical is written before horizontal.
    EXPECT_EQ(one_border({}), R"(<border><left/><right/><top/><bottom/><diagonal/></border>)");

    mta::border_t border;
    border.left.style = mta::border_style_enum::thin;
    border.right.color = xq::color_t::from_rgb(0xFF0000FF);
    border.diagonal.style = mta::border_style_enum::double_;
    border.horizontal.style = mta::border_style_enum::medium;
    border.vertical.style = mta::border_style_enum::dotted;
    // The diagonal flags are attributes of the border element, not of the diagonal side.
    border.set(mta::border_t::diagonal_up | mta::border_t::diagonal_down);
    EXPECT_EQ(one_border(border),
              R"(<border diagonalUp="1" diagonalDown="1"><left style="thin"/><right><color rgb="FF0000FF"/></right>)"
              R"(<top/><bottom/><diagonal style="double"/><vertical style="dotted"/><horizontal style="medium"/></border>)");
}

TEST(StylesWriter, CellFormatsApplyMasksAndBodies)
{
    mta::xf_t xf;
    xf.apply = 0;
    // In cellStyleXfs, each apply bit that is clear is written as "0". With apply 0 all six
    // attributes appear.
    EXPECT_EQ(element(written(with_xf(xf, true)), "cellStyleXfs"),
              R"(<cellStyleXfs count="1"><xf borderId="0" fillId="0" fontId="0" numFmtId="0" applyNumberFormat="0")"
              R"( applyFont="0" applyFill="0" applyBorder="0" applyAlignment="0" applyProtection="0"/></cellStyleXfs>)");
    // With the low six bits all set, no apply attribute is written. xfId is not written in
    // cellStyleXfs.
    xf.apply = 0x3F;
    xf.xfId = 3;
    EXPECT_EQ(element(written(with_xf(xf, true)), "cellStyleXfs"),
              R"(<cellStyleXfs count="1"><xf borderId="0" fillId="0" fontId="0" numFmtId="0"/></cellStyleXfs>)");

    // Entries in cellXfs list numFmtId, fontId, fillId, borderId and xfId in that order. Only set
    // apply bits are written, as "1".
    const auto cell_xf = [](const mta::xf_t& one) { return element(written(with_xf(one, false)), "cellXfs"); };
    mta::xf_t cell;
    // apply 0x3 gives applyNumberFormat and applyFont.
    cell.apply = 0x3;
    cell.numFmtId = 164;
    EXPECT_EQ(cell_xf(cell), R"(<cellXfs count="1"><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0")"
                             R"( applyNumberFormat="1" applyFont="1"/></cellXfs>)");

    // Each case changes one default xf and gives the text expected after the common attributes. A
    // body of "/>" means the xf stays self-closing.
    const struct {
        void (*change)(mta::xf_t&);
        const char* body;
    } cases[] = {
        {[](mta::xf_t& x) { x.alignment.wrapText = true; }, R"(><alignment wrapText="1"/></xf>)"},
        {[](mta::xf_t& x) { x.alignment.vertical = mta::v_align_enum::bottom; }, "/>"},
        {[](mta::xf_t& x) { x.alignment.vertical = mta::v_align_enum::top; }, R"(><alignment vertical="top"/></xf>)"},
        {[](mta::xf_t& x) {
             x.alignment.horizontal = mta::h_align_enum::center;
             x.alignment.indent = 2;
             x.alignment.textRotation = 45;
         },
         R"(><alignment horizontal="center" indent="2" textRotation="45"/></xf>)"},
        {[](mta::xf_t& x) { x.protection.locked = false; }, R"(><protection locked="0"/></xf>)"},
        {[](mta::xf_t& x) {
             // Only fields that differ from their defaults are written, hidden before locked.
             x.protection.locked = false;
             x.protection.hidden = true;
         },
         R"(><protection hidden="1" locked="0"/></xf>)"},
        {[](mta::xf_t& x) { x.quotePrefix = true; }, R"( quotePrefix="1"/>)"},
        {[](mta::xf_t& x) { x.pivotButton = true; }, R"( pivotButton="1"/>)"},
    };
    for (const auto& c : cases) {
        mta::xf_t one;
        c.change(one);
        EXPECT_EQ(cell_xf(one), std::string(R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0")") +
                                    c.body + "</cellXfs>");
    }
}

TEST(StylesWriter, NamedStylesAndColours)
{
    mta::style_sheet sheet;
    // The values map to xfId, builtinId and iLevel, then a flag and hidden, as the expected
    // attributes show. A builtinId of -1 is left out.
    sheet.cellStyles.insert("Normal", {0, 0, 0, false, false, {}});
    sheet.cellStyles.insert("Mine & Co", {1, -1, 2, false, true, {}});
    for (int i = 0; i < 64; ++i)
        sheet.indexedColors.push_back(i == 0 ? 0 : 0xFF000000u + static_cast<unsigned>(i));
    // An empty colour in the MRU list is written as a bare <color/>.
    sheet.mruColors = {xq::color_t::from_rgb(0xFFABCDEF), xq::color_t::from_theme(0, 0.5), {}};
    const std::string xml = written(sheet);
    EXPECT_EQ(element(xml, "cellStyles"), R"(<cellStyles count="2"><cellStyle name="Normal" xfId="0" builtinId="0"/>)"
                                          R"(<cellStyle name="Mine &amp; Co" xfId="1" hidden="1" iLevel="2"/></cellStyles>)");
    const std::string colors = element(xml, "colors");
    EXPECT_TRUE(colors.starts_with(R"(<colors><indexedColors><rgbColor rgb="00000000"/><rgbColor rgb="FF000001"/>)"))
        << colors;
    std::size_t count = 0;
    // Counts every rgbColor in the colors group, one per indexed entry.
    for (std::size_t at = colors.find("<rgbColor "); at != std::string::npos; at = colors.find("<rgbColor ", at + 1))
        ++count;
    EXPECT_EQ(count, 64u);
    EXPECT_TRUE(colors.ends_with(R"(</indexedColors><mruColors><color rgb="FFABCDEF"/><color theme="0" tint="0.500000"/>)"
                                 R"(<color/></mruColors></colors>)"))
        << colors;

    mta::style_sheet mru_only;
    mru_only.mruColors.push_back(xq::color_t::from_indexed(8));
    // With no indexed colours, colors holds only mruColors.
    EXPECT_EQ(element(written(mru_only), "colors"), R"(<colors><mruColors><color indexed="8"/></mruColors></colors>)");
}

TEST(StylesWriter, DifferentialFormatsInStoredOrder)
{
    mta::style_sheet sheet;
    mta::dxf_t first;
    first.font = mta::font_t{};
    first.font->b = true;
    first.fill = mta::fill_t{};
    first.fill->patternType = mta::pattern_type_enum::solid;
    first.fill->bgColor = xq::color_t::from_rgb(0xFFFFC7CE);
    first.numFmt = mta::dxf_num_fmt{164, "0.0%"};
    mta::dxf_t second;
    second.border = mta::border_t{};
    second.alignment = mta::alignment_t{};
    second.alignment->wrapText = true;
    // In this protection only locked is false, so hidden is not written.
    second.protection = mta::Protection{false, false};
    sheet.dxfs = {first, second};
    // Inside a dxf the order is font, numFmt, fill, alignment, border, protection. Each part is
    // written only when set, and an empty border still gets its five sides.
    EXPECT_EQ(element(written(sheet), "dxfs"),
              R"(<dxfs count="2"><dxf><font><b val="1"/></font><numFmt numFmtId="164" formatCode="0.0%"/>)"
              R"(<fill><patternFill patternType="solid"><bgColor rgb="FFFFC7CE"/></patternFill></fill></dxf>)"
              R"(<dxf><alignment wrapText="1"/><border><left/><right/><top/><bottom/><diagonal/></border>)"
              R"(<protection locked="0"/></dxf></dxfs>)");
}
