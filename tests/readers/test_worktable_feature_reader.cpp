/*
 * Tests the reader for a worksheet's sheet-level elements outside the cell data: columns, merges,
 * hyperlinks, protected ranges, validations, conditional formats, controls and single-valued
 * settings. The local loaded_table builds a document with one worksheet and worktable, puts the
 * reader over it, and passes every parsed node of a wrapped sheet body to assign_node. Some
 * results are checked through the table's own queries, such as widths, hidden flags, outlines and
 * merges. Others are checked through worktable_data, where the reader keeps records such as
 * pending hyperlinks. A final test runs the reader over the worksheet parts of sample xlsx files
 * under XQ_TEST_DATA_DIR.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mta/table/style/style_manager.h"
#include "readers_support.h"
#include "tests/components/components_support.h"
#include "xqsheet/xml/xl_xml/assignment/worktable_feature_reader.h"

using components_test::document;
using readers_test::failure;
using readers_test::sheet;
using readers_test::xml_node_t;
using xq::mta::detail::col_attr_t;

namespace {

// The markup-compatibility namespace, bound to the mc prefix in the controls test so that
// AlternateContent, Choice and Fallback are recognised.
constexpr const char* mc_ns = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// A worktable with the reader over it; every node of a worksheet document goes to the reader.
struct loaded_table {
    document doc;
    // Members are set up in declaration order, so doc exists before the table is added to its
    // workbook, and table is set before the reader binds to it.
    xq::worktable_t* table = doc.workbook.add_worksheet("A", UINT64_MAX)->add_worktable({});
    xq::worktable_feature_reader_t reader{*table};

    // The reader's message of a failed load; "" when it loads.
    std::string load(std::string_view body)
    {
        return failure(sheet(body), [&](const xml_node_t* node) { return reader.assign_node(node); });
    }
    const xq::worktable_data& data() const { return table->data(); }
};

// A range with both corner marks cleared, for comparing with ranges the reader parsed from
// reference text. Merge lookups are compared with the plain range_t constructor instead.
xq::range_t range(int first_row, int first_col, int last_row, int last_col)
{
    xq::range_t r(first_row, first_col, last_row, last_col);
    r.first.mark = r.last.mark = 0;
    return r;
}

} // namespace

// Records the status of every node, opening and closing tags alike, so a container shows up twice.
// The reader answers leave for what it does not take: the root, views, sheetData with its rows,
// and pageMargins. It answers erase for tableParts and legacyDrawing, with their children.
TEST(WorktableFeatureReader, OnlyItsOwnTopLevelElementsAreTaken)
{
    loaded_table t;
    std::vector<std::pair<std::string, xq::xml::sxml::status_t>> answers;
    readers_test::parse(sheet("<sheetViews><sheetView/></sheetViews><sheetData><row r=\"1\"/></sheetData>"
                              "<pageMargins left=\"1\"/><tableParts count=\"1\"><tablePart r:id=\"rId1\"/></tableParts>"
                              "<legacyDrawing r:id=\"rId2\"/>"),
                        [&](const xml_node_t* node) {
                            const auto status = t.reader.assign_node(node);
                            answers.emplace_back(node->name, status);
                            return status;
                        });
    const std::vector<std::pair<std::string, xq::xml::sxml::status_t>> expected{
        {"worksheet", xq::xml::sxml::leave},  {"sheetViews", xq::xml::sxml::leave},
        {"sheetView", xq::xml::sxml::leave},
        {"sheetViews", xq::xml::sxml::leave}, {"sheetData", xq::xml::sxml::leave},
        {"row", xq::xml::sxml::leave},        {"sheetData", xq::xml::sxml::leave},
        {"pageMargins", xq::xml::sxml::leave}, {"tableParts", xq::xml::sxml::erase},
        {"tablePart", xq::xml::sxml::erase},  {"tableParts", xq::xml::sxml::erase},
        {"legacyDrawing", xq::xml::sxml::erase}, {"worksheet", xq::xml::sxml::leave},
    };
    EXPECT_EQ(answers, expected);
}

TEST(WorktableFeatureReader, ColumnsSetWidthHiddenFlagsAndStyle)
{
    loaded_table t;
    // Each <col> applies to every column from min to max. Flags accept both "1" and "true".
    ASSERT_EQ(t.load("<cols><col min=\"2\" max=\"4\" width=\"20\" hidden=\"1\"/>"
                     "<col min=\"6\" max=\"6\" bestFit=\"true\" customWidth=\"1\" phonetic=\"1\" outlineLevel=\"0\" "
                     "collapsed=\"0\" style=\"0\"/><col min=\"7\" max=\"7\" collapsed=\"true\"/></cols>"),
              "");
    // Widths are read back in character units within 0.01, since they need not come back exactly.
    for (int col = 2; col <= 4; ++col) {
        EXPECT_TRUE(t.table->col_hidden(col)) << col;
        const auto width = t.table->get_custom_col_width(col, col, xq::mta::width_unit_enum::characters);
        ASSERT_TRUE(width.has_value()) << col;
        EXPECT_NEAR(*width, 20, 0.01) << col;
    }
    for (int col : {1, 5})
        EXPECT_FALSE(t.table->col_hidden(col)) << col;
    EXPECT_FALSE(t.table->get_custom_col_width(5, 5, xq::mta::width_unit_enum::characters).has_value());

    const col_attr_t six = t.table->get_col_attr_(6);
    for (std::uint32_t flag : {col_attr_t::best_fit, col_attr_t::custom_width, col_attr_t::phonetic,
                               col_attr_t::outline_level_read})
        EXPECT_TRUE(six.has(flag)) << std::hex << flag;
    EXPECT_FALSE(six.has(col_attr_t::hidden));
    // LibreOffice writes collapsed="false" on every column: only a true flag is kept and saved.
    EXPECT_FALSE(six.has(col_attr_t::collapsed_read));
    EXPECT_TRUE(t.table->get_col_attr_(7).has(col_attr_t::collapsed_read));
    // outlineLevel="0" on column 6 still sets outline_level_read. Column 2 has no outlineLevel, so
    // the mark is absent.
    EXPECT_FALSE(t.table->get_col_attr_(2).has(col_attr_t::outline_level_read));
}

TEST(WorktableFeatureReader, ColumnSpansAreClampedToTheSheet)
{
    // first_hidden and last_hidden bound the columns expected hidden. 0 and -1 make an empty span,
    // so no column may be hidden.
    const struct {
        const char* col;
        int first_hidden;
        int last_hidden;
    } cases[] = {
        {"<col min=\"16380\" max=\"16385\" hidden=\"1\"/>", 16380, 16384},
        {"<col min=\"0\" max=\"2\" hidden=\"1\"/>", 1, 2},
        // Empty spans: nothing is set and nothing fails.
        {"<col hidden=\"1\" width=\"9\"/>", 0, -1},
        {"<col min=\"5\" max=\"3\" hidden=\"1\"/>", 0, -1},
        {"<col min=\"16385\" max=\"20000\" hidden=\"1\"/>", 0, -1},
    };
    for (const auto& c : cases) {
        loaded_table t;
        ASSERT_EQ(t.load(std::string("<cols>") + c.col + "</cols>"), "") << c.col;
        // The probes cover both ends of the sheet, where clamping happens: max above 16384 is cut
        // to 16384, and min 0 is raised to 1.
        for (int col : {1, 2, 3, 4, 5, 16379, 16380, 16384})
            EXPECT_EQ(t.table->col_hidden(col), col >= c.first_hidden && col <= c.last_hidden) << c.col << " " << col;
    }
}

TEST(WorktableFeatureReader, ColumnOutlineLevelsAndCollapse)
{
    loaded_table t;
    // Level and collapsed apply across a span, so columns 5 and 6 both get level 2.
    ASSERT_EQ(t.load("<cols><col min=\"5\" max=\"6\" outlineLevel=\"2\" collapsed=\"1\"/>"
                     "<col min=\"8\" max=\"8\" outlineLevel=\"1\"/>"
                     "<col min=\"10\" max=\"10\" outlineLevel=\"9\" hidden=\"1\"/>"
                     "<col min=\"12\" max=\"12\" collapsed=\"1\"/></cols>"),
              "");
    EXPECT_EQ(t.table->col_outline_level(5), 2);
    EXPECT_EQ(t.table->col_outline_level(6), 2);
    EXPECT_TRUE(t.table->col_collapsed(5));
    EXPECT_EQ(t.table->col_outline_level(8), 1);
    EXPECT_FALSE(t.table->col_collapsed(8));
    // A summary column carries the mark without a level.
    EXPECT_TRUE(t.table->col_collapsed(12));
    EXPECT_EQ(t.table->col_outline_level(12), 0);
    // A level beyond the outline's is refused on its own; the rest of the column is read.
    EXPECT_EQ(t.table->col_outline_level(10), 0);
    EXPECT_TRUE(t.table->col_hidden(10));
    EXPECT_EQ(last_message(), "Illegal outline level.");
}

TEST(WorktableFeatureReader, ColumnStyleNamingNoFormatFallsBackToTheDefault)
{
    loaded_table t;
    // cell_xf_size is the number of formats, so that value is one past the last valid id and falls
    // back to 0. formats - 1 is kept.
    const auto formats = t.table->get_style_manager()->cell_xf_size();
    ASSERT_EQ(t.load("<cols><col min=\"1\" max=\"1\" style=\"" + std::to_string(formats) + "\" hidden=\"1\"/>"
                     "<col min=\"2\" max=\"2\" style=\"" + std::to_string(formats - 1) + "\"/></cols>"),
              "");
    EXPECT_EQ(t.table->get_col_attr_(1).style_id(), 0);
    EXPECT_TRUE(t.table->col_hidden(1));
    EXPECT_EQ(t.table->get_col_attr_(2).style_id(), formats - 1);
}

TEST(WorktableFeatureReader, MalformedColumnNumbersAreDroppedWithAWarning)
{
    using readers_test::ignored;
    // Each case holds one bad attribute. That attribute is dropped with the paired warning, which
    // readers_test::outcome returns, and the element's other attributes still load.
    const std::pair<const char*, std::string> cases[] = {
        {"<col min=\"1\" max=\"2\" style=\"s\" width=\"12\"/>", ignored("col", "style", "s")},
        {"<col min=\"1\" max=\"2\" width=\"wide\"/>", ignored("col", "width", "wide")},
        {"<col min=\"1\" max=\"2\" width=\"-3\"/>", "<col> width=\"-3\" is out of range: the attribute is ignored."},
        {"<col min=\"1\" max=\"2\" hidden=\"maybe\"/>", ignored("col", "hidden", "maybe")},
    };
    for (const auto& [col, message] : cases) {
        loaded_table t;
        EXPECT_EQ(readers_test::outcome([&] { return t.load(std::string("<cols>") + col + "</cols>"); }), message)
            << col;
        EXPECT_EQ(t.table->get_col_attr_(2).style_id(), 0) << col;
        EXPECT_FALSE(t.table->col_hidden(2)) << col;
        // Only the first case has a width that converts (12), and the search for "12" in the XML
        // singles it out as the one case where a width must be set.
        EXPECT_EQ(t.table->get_custom_col_width(2, 2, xq::mta::width_unit_enum::characters).has_value(),
                  std::string(col).find("12") != std::string::npos)
            << col << ": only a width that converts is set";
    }
}

TEST(WorktableFeatureReader, MergedRangesAreRecorded)
{
    loaded_table t;
    // The single-cell E5 merge is not recorded, which leaves two merges.
    ASSERT_EQ(t.load("<mergeCells count=\"3\"><mergeCell ref=\"A1:D1\"/><mergeCell ref=\"B3:D4\"/>"
                     "<mergeCell ref=\"E5\"/></mergeCells>"),
              "");
    xq::range_t merged;
    // get_merge finds a merge from any cell inside it: C1 lies in A1:D1 and B4 lies in B3:D4.
    ASSERT_TRUE(t.table->get_merge_cell_manager().get_merge(1, 3, merged));
    EXPECT_EQ(merged, xq::range_t(1, 1, 1, 4));
    ASSERT_TRUE(t.table->get_merge_cell_manager().get_merge(4, 2, merged));
    EXPECT_EQ(merged, xq::range_t(3, 2, 4, 4));
    EXPECT_EQ(t.table->get_merge_cell_manager().merge_count(), 2u);
}

TEST(WorktableFeatureReader, OverlappingOrInvalidMergesStopTheLoad)
{
    // Against A1:B2, the second merge overlaps it, covers it, sits inside it, equals it, or names
    // row 0. Every one of these fails the load with the same message.
    for (const char* second : {"B2:C3", "A1:C3", "B1:B1", "A1:B2", "A0:B2"}) {
        loaded_table t;
        EXPECT_EQ(t.load(std::string("<mergeCells><mergeCell ref=\"A1:B2\"/><mergeCell ref=\"") + second +
                         "\"/></mergeCells>"),
                  "An error occurred while assigning node: mergeCell")
            << second;
    }
}

TEST(WorktableFeatureReader, HyperlinksWaitForTheirTargets)
{
    loaded_table t;
    ASSERT_EQ(t.load("<hyperlinks><hyperlink ref=\"A4\" r:id=\"rId1\" display=\"ext\"/>"
                     "<hyperlink ref=\"A5:B6\" location=\"Other!A1\" tooltip=\"go\"/></hyperlinks>"),
              "");
    // Targets are not resolved here. Each link is stored in order with its range and raw
    // attributes, and an attribute that is missing stays an empty string.
    const auto& links = t.data().pending_hyperlinks;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].range, range(4, 1, 4, 1));
    EXPECT_EQ(links[0].r_id, "rId1");
    EXPECT_EQ(links[0].display, "ext");
    EXPECT_EQ(links[1].range, range(5, 1, 6, 2));
    EXPECT_EQ(links[1].r_id, "");
    EXPECT_EQ(links[1].location, "Other!A1");
    EXPECT_EQ(links[1].tooltip, "go");
}

TEST(WorktableFeatureReader, ProtectedRangesAreUniqueByNameAndKeepTheirLists)
{
    loaded_table t;
    ASSERT_EQ(t.load("<protectedRanges>"
                     "<protectedRange name=\"R\" sqref=\"A1:A3 C1:C3 A1:A3\" algorithmName=\"SHA-512\" "
                     "hashValue=\"h==\" saltValue=\"s==\" spinCount=\"100000\"/>"
                     "<protectedRange name=\"Q\" sqref=\"E5\" algorithmName=\"SHA512\"/>"
                     "<protectedRange name=\"R\" sqref=\"F1\"><securityDescriptor>D:(A;;CC;;;WD)</securityDescriptor>"
                     "</protectedRange></protectedRanges>"),
              "");
    // The second R does not add a range and leaves F1 out, but its security descriptor joins the
    // first R. The first listed range becomes sqref, the rest go to further_sqref with the
    // repeated A1:A3 dropped. SHA-512 and SHA512 give the same enumeration value.
    const auto& ranges = t.data().editable_ranges;
    ASSERT_EQ(ranges.size(), 2u);
    const xq::protected_range& r = ranges[0];
    EXPECT_EQ(r.name, "R");
    EXPECT_EQ(r.sqref, range(1, 1, 3, 1));
    EXPECT_EQ(r.further_sqref, std::vector<xq::range_t>{range(1, 3, 3, 3)});
    EXPECT_EQ(r.algorithmName, 9);
    EXPECT_EQ(r.hashValue, "h==");
    EXPECT_EQ(r.saltValue, "s==");
    EXPECT_EQ(r.spinCount, 100000);
    EXPECT_EQ(r.securityDescriptor, std::vector<std::string>{"D:(A;;CC;;;WD)"});
    EXPECT_EQ(ranges[1].name, "Q");
    EXPECT_EQ(ranges[1].algorithmName, 9);
    EXPECT_TRUE(ranges[1].further_sqref.empty());

    // An algorithm name outside the list fails the whole load instead of only being ignored.
    EXPECT_EQ(loaded_table().load("<protectedRanges><protectedRange name=\"R\" algorithmName=\"SHA-3\"/>"
                                  "</protectedRanges>"),
              "invalid enumeration string value: \"SHA-3\"");
}

TEST(WorktableFeatureReader, DataValidationsKeepTheirFormulasAndRanges)
{
    loaded_table t;
    ASSERT_EQ(t.load("<dataValidations count=\"2\" disablePrompts=\"1\" xWindow=\"10\">"
                     "<dataValidation type=\"list\" allowBlank=\"1\" showErrorMessage=\"1\" sqref=\"A1:A3 C1:C3\" "
                     "errorStyle=\"warning\" error=\"no\" prompt=\"pick\"><formula1>\"a,b\"</formula1></dataValidation>"
                     "<dataValidation type=\"whole\" operator=\"between\" imeMode=\"off\" sqref=\"B2\">"
                     "<formula1>1</formula1><formula2>10</formula2></dataValidation></dataValidations>"),
              "");
    ASSERT_TRUE(t.data().validations.has_value());
    // Container attributes go on data_validations. Each validation stores enumerations as numbers,
    // splits sqref into ranges and keeps formula text without its element. formula2 is empty when
    // absent, and showInputMessage is false when absent.
    const xq::data_validations& all = *t.data().validations;
    EXPECT_TRUE(all.disablePrompts);
    EXPECT_EQ(all.xWindow, 10);
    ASSERT_EQ(all.validations.size(), 2u);
    const xq::data_validation& list = all.validations[0];
    EXPECT_EQ(list.type, 6);
    EXPECT_TRUE(list.allowBlank);
    EXPECT_TRUE(list.showErrorMessage);
    EXPECT_FALSE(list.showInputMessage);
    EXPECT_EQ(list.errorStyle, 2);
    EXPECT_EQ(list.error, "no");
    EXPECT_EQ(list.prompt, "pick");
    EXPECT_EQ(list.sqref, (std::vector<xq::range_t>{range(1, 1, 3, 1), range(1, 3, 3, 3)}));
    EXPECT_EQ(list.formula1, "\"a,b\"");
    EXPECT_EQ(list.formula2, "");
    const xq::data_validation& whole = all.validations[1];
    EXPECT_EQ(whole.type, 7);
    EXPECT_EQ(whole.operator_, 6);
    EXPECT_EQ(whole.imeMode, 3);
    EXPECT_EQ(whole.errorStyle, 1) << "a validation without errorStyle stops";
    EXPECT_EQ(whole.formula1, "1");
    EXPECT_EQ(whole.formula2, "10");
}

TEST(WorktableFeatureReader, ValidationEnumerationsOutsideTheirListsAreDropped)
{
    // Each unknown enumeration text is dropped with the ignored() warning, and the load does not
    // fail.
    for (const auto& [name, text] : {std::pair{"errorStyle", "fatal"}, {"type", "date2"}, {"operator", "above"},
                                     {"imeMode", "x"}}) {
        loaded_table t;
        EXPECT_EQ(readers_test::outcome([&] {
                      return t.load(std::string("<dataValidations><dataValidation sqref=\"A1\" ") + name + "=\"" +
                                    text + "\"/></dataValidations>");
                  }),
                  readers_test::ignored("dataValidation", name, text))
            << name;
    }
}

TEST(WorktableFeatureReader, ConditionalFormatsKeepEveryRuleWithItsThresholds)
{
    loaded_table t;
    ASSERT_EQ(t.load("<conditionalFormatting sqref=\"A1:A3 C1:C3\">"
                     "<cfRule type=\"iconSet\" priority=\"2\"><iconSet iconSet=\"3Arrows\">"
                     "<cfvo type=\"percent\" val=\"0\"/><cfvo type=\"percent\" val=\"33\"/>"
                     "<cfvo type=\"percent\" val=\"67\" gte=\"0\"/></iconSet></cfRule>"
                     "<cfRule type=\"cellIs\" operator=\"between\" dxfId=\"3\" priority=\"1\" stopIfTrue=\"1\">"
                     "<formula>1</formula><formula>10</formula></cfRule></conditionalFormatting>"
                     "<conditionalFormatting sqref=\"D1:D9\"><cfRule type=\"colorScale\" priority=\"3\"><colorScale>"
                     "<cfvo type=\"min\"/><cfvo type=\"max\"/><color rgb=\"FFF8696B\"/><color theme=\"4\"/>"
                     "</colorScale></cfRule><cfRule type=\"dataBar\" priority=\"4\"><dataBar minLength=\"5\" "
                     "showValue=\"0\"><cfvo type=\"num\" val=\"1\"/><cfvo type=\"formula\" val=\"$A$1\"/>"
                     "<color rgb=\"FF638EC6\"/></dataBar></cfRule></conditionalFormatting>"),
              "");
    // Rules keep document order, not priority order: priority 2 is read before 1.
    const auto& formats = t.data().conditional_formats;
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].sqref, (std::vector<xq::range_t>{range(1, 1, 3, 1), range(1, 3, 3, 3)}));
    ASSERT_EQ(formats[0].rules.size(), 2u);

    const xq::cf_rule& icons = formats[0].rules[0];
    EXPECT_EQ(icons.type, 11);
    EXPECT_EQ(icons.priority, 2);
    ASSERT_TRUE(icons.iconSet.has_value());
    EXPECT_EQ(icons.iconSet->settings.iconSet, 0);
    ASSERT_EQ(icons.iconSet->cfvo.size(), 3u);
    EXPECT_EQ(icons.iconSet->cfvo[1].type, 3);
    EXPECT_EQ(icons.iconSet->cfvo[1].val, "33");
    // cfvo gte is true when absent and false for gte="0".
    EXPECT_TRUE(icons.iconSet->cfvo[1].gte);
    EXPECT_FALSE(icons.iconSet->cfvo[2].gte);
    EXPECT_FALSE(icons.colorScale.has_value());

    const xq::cf_rule& between = formats[0].rules[1];
    EXPECT_EQ(between.type, 3);
    EXPECT_EQ(between.operator_, 2);
    EXPECT_EQ(between.dxfId, 3);
    EXPECT_TRUE(between.stopIfTrue);
    EXPECT_EQ(between.formulas, (std::vector<std::string>{"1", "10"}));

    ASSERT_EQ(formats[1].rules.size(), 2u);
    const xq::cf_rule& scale = formats[1].rules[0];
    ASSERT_TRUE(scale.colorScale.has_value());
    EXPECT_EQ(scale.colorScale->cfvo.size(), 2u);
    ASSERT_EQ(scale.colorScale->colors.size(), 2u);
    const xq::cf_rule& bar = formats[1].rules[1];
    ASSERT_TRUE(bar.dataBar.has_value());
    EXPECT_EQ(bar.dataBar->minLength, 5);
    // maxLength was not written and comes back as 90, while minLength keeps its written 5.
    EXPECT_EQ(bar.dataBar->maxLength, 90);
    EXPECT_FALSE(bar.dataBar->showValue);
    ASSERT_EQ(bar.dataBar->cfvo.size(), 2u);
    EXPECT_EQ(bar.dataBar->cfvo[1].type, 5);
    EXPECT_EQ(bar.dataBar->cfvo[1].val, "$A$1");
    EXPECT_EQ(bar.dataBar->colors.size(), 1u);

    // An unknown cfvo type is only a warning, like the other dropped enumerations.
    EXPECT_EQ(readers_test::outcome([] {
                  return loaded_table().load("<conditionalFormatting sqref=\"A1\"><cfRule type=\"iconSet\"><iconSet>"
                                             "<cfvo type=\"median\"/></iconSet></cfRule></conditionalFormatting>");
              }),
              readers_test::ignored("cfvo", "type", "median"));
}

TEST(WorktableFeatureReader, ControlsAreReadFromTheStandardNestingOnce)
{
    loaded_table t;
    // Each wrapper opening is built with the mc namespace declared, so prefixed names resolve
    // inside it.
    const std::string ac = std::string("<mc:AlternateContent xmlns:mc=\"") + mc_ns + "\">";
    ASSERT_EQ(t.load(ac + "<mc:Choice Requires=\"x14\"><controls>" + ac +
                     "<mc:Choice Requires=\"x14\"><control shapeId=\"1025\" r:id=\"rId4\" name=\"Check Box 1\">"
                     "<controlPr defaultSize=\"0\"/></control></mc:Choice>"
                     "<mc:Fallback><control shapeId=\"1025\" r:id=\"rId4\" name=\"Check Box 1\"/></mc:Fallback>"
                     "</mc:AlternateContent>" + ac +
                     "<mc:Fallback><control shapeId=\"1026\" r:id=\"rId5\" name=\"Button 2\"/></mc:Fallback>"
                     "</mc:AlternateContent></controls></mc:Choice><mc:Fallback/></mc:AlternateContent>" + ac +
                     "<mc:Choice Requires=\"x14\"><oleObjects><oleObject shapeId=\"7\"/></oleObjects></mc:Choice>"
                     "</mc:AlternateContent>"
                     "<controls><control shapeId=\"1027\" r:id=\"ctl\" name=\"Bare\" id=\"3\"/></controls>"
                     "<customProperties><customPr name=\"Prop\" r:id=\"rId9\"/></customProperties>"),
              "");
    const auto& controls = t.data().controls;
    // The Choice is read and its Fallback skipped, so Check Box 1 appears once. A wrapper with
    // only a Fallback uses it, which gives Button 2. The bare <controls> adds the third control.
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0].shapeId, 1025);
    EXPECT_EQ(controls[0].name, "Check Box 1");
    EXPECT_EQ(controls[0].r_id, "rId4");
    EXPECT_EQ(controls[1].shapeId, 1026) << "a fallback without a choice is taken";
    EXPECT_EQ(controls[2].r_id, "ctl");
    EXPECT_EQ(controls[2].id, 3);
    // Kept whole to be written back: the wrapper holding controls and the bare element, not the
    // wrapper of objects.
    const auto& kept = t.data().kept_controls;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_STREQ(kept[0].element->name, "mc:AlternateContent");
    EXPECT_STREQ(kept[1].element->name, "controls");
    // oleObjects inside a Choice produce no control and no ole_objects entry.
    EXPECT_TRUE(t.data().ole_objects.empty());
    ASSERT_EQ(t.data().custom_properties.size(), 1u);
    EXPECT_EQ(t.data().custom_properties[0].name, "Prop");
    EXPECT_EQ(t.data().custom_properties[0].r_id, "rId9");
}

TEST(WorktableFeatureReader, RelationshipIdsAndSingleValuesAreKeptAsWritten)
{
    loaded_table t;
    // The fullCalcOnLoad word "true" is accepted, and the dimension text is parsed into a range.
    ASSERT_EQ(t.load("<sheetCalcPr fullCalcOnLoad=\"true\"/><dimension ref=\"A1:E10\"/>"
                     "<drawing r:id=\"anydrawing\"/><picture r:id=\"rId12\"/>"),
              "");
    EXPECT_TRUE(t.data().full_calc_on_load);
    EXPECT_EQ(t.data().dimension, range(1, 1, 10, 5));
    // Relationship ids are stored verbatim, even when they do not follow the rIdN pattern.
    EXPECT_EQ(t.data().drawing_r_id, "anydrawing");
    EXPECT_EQ(t.data().picture_r_id, "rId12");
}

TEST(WorktableFeatureReader, ScenariosSmartTagsConsolidationWatchesAndIgnoredErrors)
{
    loaded_table t;
    ASSERT_EQ(t.load("<scenarios current=\"1\" show=\"0\" sqref=\"B1 B2\"><scenario name=\"Best\" locked=\"1\" "
                     "user=\"me\"><inputCells r=\"B1\" val=\"5\" numFmtId=\"2\"/><inputCells r=\"B2\" val=\"x\" "
                     "deleted=\"1\"/></scenario></scenarios>"
                     "<dataConsolidate function=\"max\" topLabels=\"1\"><dataRefs count=\"1\">"
                     "<dataRef ref=\"A1:B4\" sheet=\"Data\" r:id=\"rIdX\"/></dataRefs></dataConsolidate>"
                     "<smartTags><cellSmartTags r=\"C3\"><cellSmartTag type=\"2\" deleted=\"1\">"
                     "<cellSmartTagPr key=\"k\" val=\"v\"/></cellSmartTag></cellSmartTags></smartTags>"
                     "<cellWatches><cellWatch r=\"D4\"/><cellWatch r=\"E5\"/></cellWatches>"
                     "<ignoredErrors><ignoredError sqref=\"A1:A9 C3\" numberStoredAsText=\"1\"/></ignoredErrors>"),
              "");
    ASSERT_EQ(t.data().scenarios.size(), 1u);
    const xq::scenarios_t& scenarios = t.data().scenarios[0];
    EXPECT_EQ(scenarios.current, 1);
    // The scenarios sqref is kept as text, while each inputCells r is parsed into a coordinate of
    // row then column: B1 is (1, 2).
    EXPECT_EQ(scenarios.sqref, "B1 B2");
    ASSERT_EQ(scenarios.scenarios.size(), 1u);
    EXPECT_EQ(scenarios.scenarios[0].name, "Best");
    EXPECT_TRUE(scenarios.scenarios[0].locked);
    const auto& cells = scenarios.scenarios[0].inputCells;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].r, xq::coord_t(1, 2));
    EXPECT_EQ(cells[0].numFmtId, 2);
    EXPECT_TRUE(cells[1].deleted);
    EXPECT_EQ(cells[1].val, "x");

    ASSERT_TRUE(t.data().consolidate.has_value());
    EXPECT_EQ(t.data().consolidate->function, 3);
    EXPECT_TRUE(t.data().consolidate->topLabels);
    ASSERT_EQ(t.data().consolidate->dataRefs.size(), 1u);
    EXPECT_EQ(t.data().consolidate->dataRefs[0].ref, range(1, 1, 4, 2));
    EXPECT_EQ(t.data().consolidate->dataRefs[0].r_id, "rIdX");

    ASSERT_EQ(t.data().smart_tags.size(), 1u);
    EXPECT_EQ(t.data().smart_tags[0].r, xq::coord_t(3, 3));
    ASSERT_EQ(t.data().smart_tags[0].tags.size(), 1u);
    EXPECT_EQ(t.data().smart_tags[0].tags[0].type, 2);
    EXPECT_EQ(t.data().smart_tags[0].tags[0].properties,
              (std::vector<std::pair<std::string, std::string>>{{"k", "v"}}));

    // Watched cells become coordinates in document order. The ignoredErrors sqref stays text, and
    // flags that are not written read as false.
    EXPECT_EQ(t.data().cell_watches, (std::vector<xq::coord_t>{{4, 4}, {5, 5}}));
    ASSERT_EQ(t.data().ignored_errors.size(), 1u);
    EXPECT_EQ(t.data().ignored_errors[0].sqref, "A1:A9 C3");
    EXPECT_TRUE(t.data().ignored_errors[0].numberStoredAsText);
    EXPECT_FALSE(t.data().ignored_errors[0].formula);
}

TEST(WorktableFeatureReader, SharedElementsLandInTheWorktable)
{
    loaded_table t;
    ASSERT_EQ(t.load("<sheetPr codeName=\"S\"><tabColor rgb=\"FF008000\"/><outlinePr summaryBelow=\"0\"/></sheetPr>"
                     "<sheetProtection sheet=\"1\" formatCells=\"0\"/><autoFilter ref=\"A1:D5\"/>"
                     "<sortState ref=\"A2:D5\"><sortCondition ref=\"B2:B5\"/></sortState>"
                     "<phoneticPr fontId=\"1\"/>"),
              "");
    ASSERT_NE(t.data().properties, nullptr);
    EXPECT_EQ(t.data().properties->codeName, "S");
    // summaryBelow from outlinePr goes into the table's own outline flags. The other elements land
    // in worktable_data.
    EXPECT_FALSE(t.table->get_outline_flags().summaryBelow);
    EXPECT_TRUE(t.data().protection.sheet);
    ASSERT_NE(t.data().autoFilter, nullptr);
    EXPECT_EQ(t.data().autoFilter->ref, range(1, 1, 5, 4));
    EXPECT_NE(t.data().sort_state, nullptr);
    ASSERT_NE(t.data().phonetic, nullptr);
    EXPECT_EQ(t.data().phonetic->fontId, 1);
}

TEST(WorktableFeatureReader, RealWorksheetsLoadTheirSheetLevelElements)
{
    const char* files[] = {"lo-roundtrip-opx-values.xlsx", "lxw-rich-strings.xlsx", "lxw-styles.xlsx",
                           "lxw-values.xlsx", "opx-formulas.xlsx", "opx-image.xlsx", "opx-merged.xlsx",
                           "opx-names-links-comments.xlsx", "opx-sheets.xlsx", "opx-styles.xlsx",
                           "opx-table.xlsx", "opx-values.xlsx"};
    for (const char* file : files) {
        xq::zip_archive zip;
        zip.open_zip_file(std::string(XQ_TEST_DATA_DIR) + "/" + file);
        for (const auto& entry : zip.entries()) {
            // rfind from position 0 matches only at the start, so only names beginning with
            // xl/worksheets/sheet are loaded and the _rels entries are skipped.
            if (entry.name.rfind("xl/worksheets/sheet", 0) != 0)
                continue;
            // Every worksheet part gets a fresh table and must load with an empty failure message.
            loaded_table t;
            const std::vector<char> bytes = zip.read_entry(entry.name);
            EXPECT_EQ(failure(std::string_view(bytes.data(), bytes.size()),
                              [&](const xml_node_t* node) { return t.reader.assign_node(node); }),
                      "")
                << file << " " << entry.name;
        }
    }

    loaded_table merged;
    ASSERT_EQ(failure(readers_test::entry_of("opx-merged.xlsx", "xl/worksheets/sheet1.xml"),
                      [&](const xml_node_t* node) { return merged.reader.assign_node(node); }),
              "");
    EXPECT_EQ(merged.table->get_merge_cell_manager().merge_count(), 4u);
    xq::range_t range_at;
    // Cell (10, 5) lies in the bottom-right corner of the merge B8:E10, so the lookup returns the
    // whole range.
    ASSERT_TRUE(merged.table->get_merge_cell_manager().get_merge(10, 5, range_at));
    EXPECT_EQ(range_at, xq::range_t(8, 2, 10, 5));

    loaded_table layout;
    ASSERT_EQ(failure(readers_test::entry_of("lxw-styles.xlsx", "xl/worksheets/sheet2.xml"),
                      [&](const xml_node_t* node) { return layout.reader.assign_node(node); }),
              "");
    EXPECT_TRUE(layout.table->col_hidden(3));
    EXPECT_EQ(layout.table->col_outline_level(5), 1);
    EXPECT_EQ(layout.table->col_outline_level(7), 0);
    ASSERT_NE(layout.data().properties, nullptr);

    loaded_table links;
    ASSERT_EQ(failure(readers_test::entry_of("opx-names-links-comments.xlsx", "xl/worksheets/sheet1.xml"),
                      [&](const xml_node_t* node) { return links.reader.assign_node(node); }),
              "");
    ASSERT_EQ(links.data().pending_hyperlinks.size(), 4u);
    EXPECT_EQ(links.data().pending_hyperlinks[0].r_id, "rId1");
    EXPECT_EQ(links.data().pending_hyperlinks[1].location, "Other!A1");
    EXPECT_EQ(links.data().pending_hyperlinks[3].range, range(7, 1, 7, 1));
}
