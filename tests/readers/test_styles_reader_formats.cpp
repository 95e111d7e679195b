/*
 * Continues the styles reader checks with named cell styles, differential formats, table styles,
 * colours and the repair of bad references. It then loads the styles part of every test workbook
 * and compares section sizes with their count attributes. Warnings go through the runtime_message
 * singleton. A test first adds the marker "before" and then checks last_message, so an unchanged
 * marker means nothing was reported. style_manager_t::import_from takes a read sheet at the end to
 * show that it is accepted whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "mta/table/style/style_manager.h"
#include "styles_support.h"

namespace {

using namespace readers_test;
using namespace xq::mta;

constexpr const char* bad_references = "styles.xml: invalid style references replaced by the defaults.";

TEST(StylesReaderFormats, NamedStyles)
{
    const auto sheet = read_styles(styles(
        "<cellStyleXfs><xf/><xf/></cellStyleXfs>"
        "<cellStyles><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/><cellStyle name=\"Plain\" xfId=\"0\"/>"
        "<cellStyle name=\"Normal\" xfId=\"1\" builtinId=\"0\" customBuiltin=\"1\" iLevel=\"2\"/></cellStyles>"));
    // The second Normal replaces the first one, so two names remain and Normal holds the later
    // xfId 1, customBuiltin and iLevel.
    ASSERT_EQ(sheet->cellStyles.size(), 2u);
    const cell_style* normal = sheet->cellStyles.find("Normal");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->xfId, 1);
    EXPECT_EQ(normal->builtinId, 0);
    EXPECT_EQ(normal->iLevel, 2);
    EXPECT_TRUE(normal->customBuiltin);
    // Plain gives only xfId 0, so it compares equal to a default cell_style.
    EXPECT_EQ(*sheet->cellStyles.find("Plain"), cell_style());
}

TEST(StylesReaderFormats, DifferentialFormatsCarryOnlyWhatTheyHold)
{
    const auto sheet = read_styles(styles(
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"0.0\"/></numFmts>"
        "<dxfs count=\"5\">"
        "<dxf><font><b/></font></dxf>"
        "<dxf><numFmt numFmtId=\"164\" formatCode=\"0.00000\"/>"
        "<fill><patternFill><bgColor rgb=\"FFFFC7CE\"/></patternFill></fill></dxf>"
        "<dxf><border diagonalUp=\"1\"><left style=\"thin\"><color indexed=\"8\"/></left></border>"
        "<alignment horizontal=\"right\"/><protection hidden=\"1\"/></dxf>"
        "<dxf><numFmt numFmtId=\"170\"/></dxf>"
        "<dxf/>"
        "</dxfs>"));
    ASSERT_EQ(sheet->dxfs.size(), 5u);
    const dxf_t& bold = sheet->dxfs[0];
    ASSERT_TRUE(bold.font.has_value());
    EXPECT_TRUE(bold.font->b);
    EXPECT_FALSE(bold.numFmt.has_value()) << "a dxf without numFmt has none";
    EXPECT_FALSE(bold.fill || bold.border || bold.alignment || bold.protection);

    const dxf_t& coded = sheet->dxfs[1];
    // A dxf's numFmt keeps its own id and code pair, 164 with "0.00000", even though the numFmts
    // section gave 164 another code.
    EXPECT_EQ(coded.numFmt, (dxf_num_fmt{164, "0.00000"}));
    ASSERT_TRUE(coded.fill.has_value());
    EXPECT_EQ(coded.fill->bgColor.rgb(), 0xFFFFC7CEu);
    // Only a bgColor was given, so fill_pattern_given stays false.
    EXPECT_FALSE(coded.fill_pattern_given) << "the fill gave only a colour";
    EXPECT_FALSE(coded.font.has_value());
    // The dxf's code is its own: the table holds only the numFmts section's code.
    EXPECT_EQ(sheet->numFmts.get("0.00000"), -1);

    const dxf_t& framed = sheet->dxfs[2];
    ASSERT_TRUE(framed.border.has_value());
    EXPECT_EQ(framed.border->flags, border_t::diagonal_up);
    EXPECT_EQ(framed.border->left.style, border_style_enum::thin);
    EXPECT_EQ(framed.border->left.color.indexed(), 8);
    ASSERT_TRUE(framed.alignment && framed.protection);
    EXPECT_EQ(framed.alignment->horizontal, h_align_enum::right);
    EXPECT_TRUE(framed.protection->hidden);
    // Left out, locked holds the schema's default, as the writer leaves it out when true: a
    // second load-save must not unlock it.
    EXPECT_TRUE(framed.protection->locked);

    // A numFmt with an id but no formatCode leaves the dxf without a number format.
    EXPECT_FALSE(sheet->dxfs[3].numFmt.has_value());
    // An empty <dxf/> equals a default dxf_t.
    EXPECT_EQ(sheet->dxfs[4], dxf_t());
}

TEST(StylesReaderFormats, TableStyles)
{
    const auto sheet = read_styles(styles(
        "<tableStyles count=\"1\" defaultTableStyle=\"TableStyleMedium2\" defaultPivotStyle=\"PivotStyleLight16\">"
        "<tableStyleElement type=\"totalRow\" dxfId=\"9\"/>"
        "<tableStyle name=\"Mine\" pivot=\"0\" count=\"2\"><tableStyleElement/>"
        "<tableStyleElement type=\"headerRow\" dxfId=\"3\"/></tableStyle></tableStyles>"));
    EXPECT_EQ(sheet->defaultTableStyle, "TableStyleMedium2");
    EXPECT_EQ(sheet->defaultPivotStyle, "PivotStyleLight16");
    ASSERT_EQ(sheet->tableStyles.size(), 1u);
    const table_style& mine = sheet->tableStyles[0];
    EXPECT_EQ(mine.name, "Mine");
    // Left out, a style applies to tables: saved as read, it keeps applying to them.
    EXPECT_TRUE(mine.table);
    EXPECT_FALSE(mine.pivot);
    // The element before any table style is skipped.
    ASSERT_EQ(mine.elements.size(), 2u);
    // The element with no attributes reads as type 27 with size 0. headerRow reads as 10 and keeps
    // its dxfId.
    EXPECT_EQ(mine.elements[0].type, 27);
    EXPECT_EQ(mine.elements[0].size, 0);
    EXPECT_EQ(mine.elements[1].type, 10);
    EXPECT_EQ(mine.elements[1].dxfId, 3);

    // A self-closed tableStyles still gives both default names.
    const auto bare = read_styles(styles("<tableStyles defaultTableStyle=\"T\" defaultPivotStyle=\"P\"/>"));
    EXPECT_EQ(bare->defaultTableStyle, "T");
    EXPECT_EQ(bare->defaultPivotStyle, "P");
}

TEST(StylesReaderFormats, Colours)
{
    const auto sheet = read_styles(styles("<colors><indexedColors><rgbColor rgb=\"FF00FF00\"/><rgbColor/>"
                                          "<rgbColor rgb=\"ff0000ff\"/></indexedColors>"
                                          "<mruColors><color rgb=\"FF123456\"/></mruColors></colors>"));
    // An rgbColor without rgb is skipped, so only two entries remain. Lowercase hex reads the same
    // as uppercase.
    EXPECT_EQ(sheet->indexedColors, (std::vector<uint64_t>{0xFF00FF00u, 0xFF0000FFu}));
    ASSERT_EQ(sheet->mruColors.size(), 1u);
    EXPECT_EQ(sheet->mruColors[0].rgb(), 0xFF123456u);
}

TEST(StylesReaderFormats, BadReferencesBecomeTheDefaults)
{
    // A marker message is added so that the check afterwards sees only what this load reported.
    xq::runtime_message::get().add_msg("before");
    const auto sheet = read_styles(styles(
        "<fonts><font/></fonts><fills><fill/></fills><borders><border/></borders>"
        "<cellStyleXfs><xf fontId=\"3\"/></cellStyleXfs>"
        "<cellXfs><xf fontId=\"999\" fillId=\"999\" borderId=\"999\" xfId=\"7\"/><xf fontId=\"-1\"/></cellXfs>"
        "<cellStyles><cellStyle name=\"Normal\" xfId=\"4\"/></cellStyles>"));
    EXPECT_EQ(xq::runtime_message::get().last_message(), bad_references);
    // There is one font, one fill, one border and one style xf, so ids 999, -1 and xfId 7 are all
    // out of range and become 0.
    for (const xf_t& xf : sheet->cellXfs) {
        EXPECT_EQ(xf.fontId, 0);
        EXPECT_EQ(xf.fillId, 0);
        EXPECT_EQ(xf.borderId, 0);
        EXPECT_EQ(xf.xfId, 0);
    }
    EXPECT_EQ(sheet->cellStyleXfs[0].fontId, 0);
    // The named style's xfId 4 has no cellStyleXfs entry, so it is reset to 0 as well.
    EXPECT_EQ(sheet->cellStyles.find("Normal")->xfId, 0);
    EXPECT_NO_THROW(sheet->check());
}

TEST(StylesReaderFormats, AbsentSectionsGetTheirDefaultEntry)
{
    xq::runtime_message::get().add_msg("before");
    // The bodies are no sections at all, sections with zero entries, and cellXfs alone. Each load
    // ends with one default entry per section, and the marker stays unchanged because no warning
    // is given.
    for (const char* body : {"", "<fonts count=\"0\"/><cellXfs count=\"0\"/>", "<cellXfs><xf/></cellXfs>"}) {
        auto sheet = read_styles(styles(body));
        EXPECT_EQ(sheet->fonts.size(), 1u) << body;
        EXPECT_EQ(sheet->fills.size(), 1u) << body;
        EXPECT_EQ(sheet->borders.size(), 1u) << body;
        EXPECT_EQ(sheet->cellStyleXfs.size(), 1u) << body;
        EXPECT_EQ(sheet->cellXfs.size(), 1u) << body;
        style_manager_t manager;
        EXPECT_NO_THROW(manager.import_from(std::move(sheet))) << body;
    }
    EXPECT_EQ(xq::runtime_message::get().last_message(), "before");
}

// The number of entries of a section as its element counts them.
size_t counted(const std::string& doc, const char* section)
{
    // counted returns 0 when there is no match. The pattern matches only when count is the first
    // attribute after the section name.
    std::smatch match;
    const std::regex count(std::string("<") + section + " count=\"([0-9]+)\"");
    return std::regex_search(doc, match, count) ? std::stoul(match[1]) : 0;
}

TEST(StylesReaderFormats, RealStylesPartsLoadWhole)
{
    size_t files = 0;
    // Every .xlsx file in the test data directory is loaded, and any other file is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(XQ_TEST_DATA_DIR)) {
        if (entry.path().extension() != ".xlsx")
            continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const std::string doc = entry_of(name.c_str(), "xl/styles.xml");
        xq::runtime_message::get().add_msg("before");
        auto sheet = read_styles(doc);
        // The marker is still last, so a real styles part loads without any warning.
        EXPECT_EQ(xq::runtime_message::get().last_message(), "before") << name;
        EXPECT_EQ(sheet->fonts.size(), counted(doc, "fonts")) << name;
        EXPECT_EQ(sheet->fills.size(), counted(doc, "fills")) << name;
        EXPECT_EQ(sheet->borders.size(), counted(doc, "borders")) << name;
        EXPECT_EQ(sheet->cellXfs.size(), counted(doc, "cellXfs")) << name;
        EXPECT_EQ(sheet->cellStyleXfs.size(), counted(doc, "cellStyleXfs")) << name;
        style_manager_t manager;
        EXPECT_NO_THROW(manager.import_from(std::move(sheet))) << name;
    }
    // At least twelve workbooks must be found, so an empty or wrong directory fails instead of
    // passing with nothing checked.
    EXPECT_GE(files, 12u);
}

TEST(StylesReaderFormats, LibreOfficeCustomGeneralKeepsCellsGeneral)
{
    const std::string doc = entry_of("lo-roundtrip-opx-values.xlsx", "xl/styles.xml");
    // The cell formats' file ids, in order, and the code each must show.
    std::vector<std::string> expected;
    // It matches xf elements whose first attribute is numFmtId, from the start of cellXfs to the
    // end of the part.
    const std::regex xf_id("<xf numFmtId=\"([0-9]+)\"");
    const std::string cell_xfs = doc.substr(doc.find("<cellXfs"));
    const std::map<std::string, std::string> codes{
        {"164", "General"}, {"165", "yyyy\\-mm\\-dd"}, {"166", "yyyy\\-mm\\-dd\\ h:mm:ss"}, {"167", "h:mm:ss"}};
    for (std::sregex_iterator at(cell_xfs.begin(), cell_xfs.end(), xf_id), end; at != end; ++at)
        expected.push_back(codes.at((*at)[1]));
    ASSERT_FALSE(expected.empty());

    style_manager_t manager;
    manager.import_from(read_styles(doc));
    const style_sheet& sheet = manager.get_style_sheet();
    // A size mismatch here means the regex counted xf elements that are not cell formats, or the
    // reader lost some.
    ASSERT_EQ(sheet.cellXfs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(manager.get_numfmt_code(sheet.cellXfs[i].numFmtId), expected[i]) << i;
}

} // namespace
