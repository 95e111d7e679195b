/*
 * Reads styles.xml bodies into a style_sheet and checks each section: fonts, fills, borders, cell
 * formats with their apply masks and children, number format ids, and the messages for bad input.
 * styles wraps a body into a styles part. read_styles returns the filled sheet, and styles_failure
 * returns the error text of a load. A value that cannot be read is dropped with the ignored
 * warning, while an attribute the reader does not know fails the load with a "no such attribute"
 * message. The last test checks that assign_node leaves the elements it does not route.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "styles_support.h"

namespace {

using namespace readers_test;
using namespace xq::mta;

TEST(StylesReader, FontFlagsAndValues)
{
    // Bare <b/>, <strike/> and <u/> mean on, with <u/> read as single. The sz value " 11 " has
    // spaces around it and still reads as 11.
    const auto sheet = read_styles(styles(
        "<fonts count=\"4\">"
        "<font><b/><strike/><u/><sz val=\" 11 \"/><name val=\"Calibri\"/><family val=\"2\"/>"
        "<scheme val=\"minor\"/><color theme=\"1\"/></font>"
        "<font><b val=\"0\"/><i val=\"TRUE\"/><u val=\"double\"/><vertAlign val=\"superscript\"/></font>"
        "<font/>"
        "<font><charset val=\"128\"/></font>"
        "</fonts>"));
    ASSERT_EQ(sheet->fonts.size(), 4u);
    const font_t& first = sheet->fonts[0];
    EXPECT_TRUE(first.b);
    EXPECT_TRUE(first.strike);
    EXPECT_FALSE(first.i);
    EXPECT_EQ(first.u, underline_enum::single);
    EXPECT_EQ(first.sz, 11);
    EXPECT_EQ(first.name, "Calibri");
    EXPECT_EQ(first.family, font_family_enum::swiss);
    EXPECT_EQ(first.scheme, font_scheme_enum::minor);
    EXPECT_EQ(first.color.theme(), 1);
    const font_t& second = sheet->fonts[1];
    // val="0" switches b off, and val="TRUE" in capitals switches i on.
    EXPECT_FALSE(second.b);
    EXPECT_TRUE(second.i);
    EXPECT_EQ(second.u, underline_enum::double_);
    EXPECT_EQ(second.vertAlign, v_align_run_enum::superscript);
    // Each font starts afresh: nothing of the one before leaks into an empty one.
    EXPECT_EQ(sheet->fonts[2], font_t());
    // A font with only a charset keeps every other field at its default.
    EXPECT_EQ(sheet->fonts[3].charset, 128);
    EXPECT_FALSE(sheet->fonts[3].i);
}

TEST(StylesReader, BadValuesAreDroppedAndUnknownAttributesFail)
{
    // Each case pairs a body with the full expected message. Values that cannot be read, such as
    // wavy, dots, ninety, middle, x, yes, bodyRow, or an sz with no val (shown with an empty
    // value), give the ignored warning. A family outside its range has its own out-of-range text.
    // An unknown attribute fails, and the message names its path, such as gradientFill->stop for a
    // stop's offset.
    const struct {
        const char* body;
        std::string message;
    } cases[] = {
        {"<fonts><font><u val=\"wavy\"/></font></fonts>", ignored("u", "val", "wavy")},
        {"<fonts><font><family val=\"6\"/></font></fonts>", "<family> val=\"6\" is out of range: the attribute is ignored."},
        {"<fonts><font><sz/></font></fonts>", ignored("sz", "val", "")},
        {"<fills><fill><patternFill patternType=\"dots\"/></fill></fills>", ignored("patternFill", "patternType", "dots")},
        {"<fills><fill><gradientFill degree=\"ninety\"/></fill></fills>", ignored("gradientFill", "degree", "ninety")},
        {"<fills><fill><gradientFill spin=\"1\"/></fill></fills>",
         "failure: error when assigning styles.xml: no such attribute in gradientFill"},
        {"<fills><fill><gradientFill><stop offset=\"0\"/></gradientFill></fill></fills>",
         "failure: error when assigning styles.xml: no such attribute in gradientFill->stop"},
        {"<borders><border><left style=\"wavy\"/></border></borders>", ignored("left", "style", "wavy")},
        {"<cellXfs><xf/><alignment wrap=\"1\"/></cellXfs>",
         "failure: error when assigning styles.xml: no such attribute in alignment"},
        {"<cellXfs><xf/><alignment horizontal=\"middle\"/></cellXfs>", ignored("alignment", "horizontal", "middle")},
        {"<cellXfs><xf fontId=\"x\"/></cellXfs>", ignored("xf", "fontId", "x")},
        {"<cellXfs><xf applyFont=\"yes\"/></cellXfs>", ignored("xf", "applyFont", "yes")},
        {"<tableStyles><tableStyle name=\"T\"><tableStyleElement type=\"bodyRow\"/></tableStyle></tableStyles>",
         ignored("tableStyleElement", "type", "bodyRow")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome([&] { return styles_failure(c.body); }), c.message) << c.body;
}

TEST(StylesReader, FillsPatternAndGradient)
{
    const auto sheet = read_styles(styles(
        "<fills>"
        "<fill><patternFill/></fill>"
        "<fill><patternFill patternType=\"gray125\"><fgColor rgb=\"FF112233\"/><bgColor indexed=\"64\"/>"
        "</patternFill></fill>"
        "<fill><gradientFill degree=\"90\"><stop position=\"0\"><color theme=\"0\"/></stop>"
        "<stop position=\"1\"><color rgb=\"FF4F81BD\"/></stop></gradientFill></fill>"
        "<fill><gradientFill type=\"path\" left=\"0.5\" right=\"0.5\"/></fill>"
        "<fill/>"
        "</fills>"));
    ASSERT_EQ(sheet->fills.size(), 5u);
    // A patternFill with no patternType reads as none.
    EXPECT_EQ(sheet->fills[0].patternType, pattern_type_enum::none);
    const fill_t& pattern = sheet->fills[1];
    EXPECT_EQ(pattern.patternType, pattern_type_enum::gray125);
    EXPECT_EQ(pattern.fgColor.rgb(), 0xFF112233u);
    EXPECT_EQ(pattern.bgColor.indexed(), 64);
    const gradien_fill& gradient = sheet->fills[2].gradient;
    // A gradientFill with no type is linear.
    EXPECT_EQ(gradient.type, gradient_type_enum::linear);
    EXPECT_EQ(gradient.degree, 90);
    ASSERT_EQ(gradient.stop.size(), 2u);
    EXPECT_EQ(gradient.stop[0].position, 0);
    EXPECT_TRUE(gradient.stop[0].color.has_theme());
    EXPECT_EQ(gradient.stop[1].position, 1);
    EXPECT_EQ(gradient.stop[1].color.rgb(), 0xFF4F81BDu);
    EXPECT_EQ(sheet->fills[3].gradient.type, gradient_type_enum::path);
    EXPECT_EQ(sheet->fills[3].gradient.left, 0.5);
    // A path gradient may have no stops at all.
    EXPECT_TRUE(sheet->fills[3].gradient.stop.empty());
    // An empty <fill/> compares equal to a default fill_t.
    EXPECT_EQ(sheet->fills[4], fill_t());
}

TEST(StylesReader, BordersSidesAndFlags)
{
    const auto sheet = read_styles(styles(
        "<borders>"
        "<border diagonalUp=\"1\"><left style=\"thin\"><color rgb=\"FFFF0000\"/></left>"
        "<right/><top/><bottom/><diagonal/></border>"
        "<border/>"
        "<border diagonalDown=\"true\" outline=\"0\"><start style=\"double\"/><end style=\"medium\"/></border>"
        "</borders>"));
    ASSERT_EQ(sheet->borders.size(), 3u);
    const border_t& thin = sheet->borders[0];
    // diagonalUp="1" sets only the diagonal_up flag.
    EXPECT_EQ(thin.flags, border_t::diagonal_up);
    EXPECT_EQ(thin.left.style, border_style_enum::thin);
    EXPECT_EQ(thin.left.color.rgb(), 0xFFFF0000u);
    for (border_index side : {border_index::right, border_index::top, border_index::bottom, border_index::diagonal})
        EXPECT_EQ(thin.side(side), border_side());
    EXPECT_EQ(sheet->borders[1], border_t());
    const border_t& logical = sheet->borders[2];
    // outline="0" adds no bit, so only diagonal_down is set.
    EXPECT_EQ(logical.flags, border_t::diagonal_down);
    // start fills the left side and end fills the right side, so "double" under start is found in
    // left.style.
    EXPECT_EQ(static_cast<int>(logical.left.style), 12);
    EXPECT_EQ(logical.right.style, border_style_enum::medium);
}

TEST(StylesReader, CellFormatsApplyMasksAndChildren)
{
    const auto sheet = read_styles(styles(
        "<fonts><font/><font/></fonts>"
        "<cellStyleXfs><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
        "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" applyFont=\"0\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
        "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"1\" applyFont=\"1\" quotePrefix=\"1\">"
        "<alignment horizontal=\"center\" indent=\"2\" wrapText=\"0\" vertical=\"top\"/>"
        "<protection locked=\"0\" hidden=\"1\"/></xf></cellXfs>"));
    ASSERT_EQ(sheet->cellStyleXfs.size(), 2u);
    ASSERT_EQ(sheet->cellXfs.size(), 2u);
    // A cellStyleXfs entry applies all six parts by default, which is 0x3F. applyFont="0" clears
    // bit 0x2 and leaves 0x3D. A cellXfs entry applies nothing by default, and applyFont="1" gives
    // 0x2.
    EXPECT_EQ(sheet->cellStyleXfs[0].apply, 0x3Fu);
    EXPECT_EQ(sheet->cellStyleXfs[1].apply, 0x3Du);
    EXPECT_EQ(sheet->cellXfs[0].apply, 0u);
    // Left out, protection is locked and not hidden.
    EXPECT_TRUE(sheet->cellXfs[0].protection.locked);
    EXPECT_FALSE(sheet->cellXfs[0].protection.hidden);
    const xf_t& styled = sheet->cellXfs[1];
    EXPECT_EQ(styled.apply, 0x2u);
    EXPECT_EQ(styled.fontId, 1);
    EXPECT_EQ(styled.xfId, 1);
    EXPECT_TRUE(styled.quotePrefix);
    EXPECT_FALSE(styled.pivotButton);
    EXPECT_EQ(styled.alignment.horizontal, h_align_enum::center);
    EXPECT_EQ(styled.alignment.vertical, v_align_enum::top);
    EXPECT_EQ(styled.alignment.indent, 2);
    EXPECT_FALSE(styled.alignment.wrapText);
    EXPECT_FALSE(styled.protection.locked);
    EXPECT_TRUE(styled.protection.hidden);
}

TEST(StylesReader, NumberFormatsGetTheTableIds)
{
    // LibreOffice writes General under a custom id before its own codes.
    const auto sheet = read_styles(styles(
        "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"General\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"0.0%\"/><numFmt numFmtId=\"170\" formatCode=\"0.00\"/></numFmts>"
        "<cellXfs><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"170\"/><xf numFmtId=\"14\"/>"
        "<xf numFmtId=\"300\"/></cellXfs>"));
    // numfmt_code maps each cell format's table id back to its code.
    std::vector<std::string> codes;
    for (const xf_t& xf : sheet->cellXfs)
        codes.emplace_back(sheet->numfmt_code(xf.numFmtId));
    // File id 164 is General and stays General. Built-in id 14 shows m/d/yyyy. Id 300 is defined
    // nowhere and falls back to General.
    EXPECT_EQ(codes, (std::vector<std::string>{"General", "0.0%", "0.00", "m/d/yyyy", "General"}));
    // The file's 170 ("0.00") maps to the table's id 2 for that code.
    EXPECT_EQ(sheet->cellXfs[2].numFmtId, 2);
    // The custom General is not kept as an entry, so "0.0%" takes the first custom table id, 164,
    // even though its file id was 165.
    EXPECT_EQ(sheet->numFmts.get("0.0%"), 164);
    // check does not throw on the remapped ids.
    EXPECT_NO_THROW(sheet->check());
}

TEST(StylesReader, EmptyFormatCodeIsReportedAndTheLoadGoesOn)
{
    const auto sheet = read_styles(styles("<numFmts><numFmt numFmtId=\"164\" formatCode=\"\"/>"
                                          "<numFmt numFmtId=\"165\" formatCode=\"0.000\"/></numFmts>"
                                          "<cellXfs><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs>"));
    // The empty code is reported through runtime_message, and loading continues.
    EXPECT_EQ(xq::runtime_message::get().last_message(), "Number format code cannot be empty.");
    // The cell format that pointed at the empty code falls back to id 0, while 165 still resolves
    // to its own code.
    EXPECT_EQ(sheet->cellXfs[0].numFmtId, 0);
    EXPECT_EQ(sheet->numfmt_code(sheet->cellXfs[1].numFmtId), "0.000");
}

TEST(StylesReader, RoutingLeavesOtherElements)
{
    xq::mta::style_sheet sheet;
    xq::assign_for_workbook_style_t reader(sheet);
    std::vector<std::pair<std::string, int>> statuses;
    parse(styles("<extLst><ext/></extLst><colors/>"), [&](const xml_node_t* node) {
        // Each node's status is recorded with its name so that a failure shows which element was
        // not left.
        const auto status = reader.assign_node(node);
        statuses.emplace_back(node->name, status);
        return status;
    });
    for (const auto& [name, status] : statuses)
        EXPECT_EQ(status, leave) << name;
}

} // namespace
