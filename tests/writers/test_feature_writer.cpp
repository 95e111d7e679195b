/*
 * Checks the worksheet XML written for protection, merged ranges, hyperlinks, child-part
 * references, sheet properties, fit-to-page and ignored errors, and that these elements come out
 * in the worksheet order. Most tests compare sheet_body_of output with exact strings. Others save
 * a whole package and search it, because sheetPr, sheetViews and pageSetup lie outside that body.
 * targets_of and rid_of together follow an element's r:id into the sheet's relationships file.
 * This lets a test check that a reference reaches the right kind of part without fixing which id
 * number it gets.
 */
#include "writers/writers_support.h"

#include <functional>
#include <map>
#include <regex>

#include "support/last_message.h"
#include "xqsheet/parts/internal/include/worktable_part.h"

using writers_test::book;
using writers_test::range_of;
using writers_test::saved_package;
using writers_test::sheet_body_of;
using zip_test::scratch_dir;

namespace {

// Relationship type prefix; the tests append a type name to it, as in relationships + "drawing".
const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Each call saves into its own scratch directory, so a test can change the document and call this
// again to get a fresh save.
std::string sheet_of(book& doc)
{
    scratch_dir dir;
    return saved_package(doc.save_to(dir)).text("xl/worksheets/sheet1.xml");
}

// Relationship id to target, from a relationships file.
std::map<std::string, std::string> targets_of(const std::string& rels)
{
    std::map<std::string, std::string> targets;
    // Captures a relationship only when Id, Type and Target come in that order with double quotes.
    // If an id repeats, the later target replaces the earlier one.
    const std::regex relationship(R"re(<Relationship Id="([^"]*)" Type="[^"]*" Target="([^"]*)")re");
    for (std::sregex_iterator it(rels.begin(), rels.end(), relationship), end; it != end; ++it)
        targets[(*it)[1]] = (*it)[2];
    return targets;
}

// The r:id an element carries, from the element's first occurrence.
std::string rid_of(const std::string& xml, const std::string& element)
{
    std::smatch match;
    // Matches only a self-closing element whose first attribute is r:id. When nothing matches, the
    // empty result finds no target in targets_of's map.
    const std::regex pattern("<" + element + " r:id=\"([^\"]*)\"/>");
    return std::regex_search(xml, match, pattern) ? match[1].str() : std::string();
}

} // namespace

TEST(FeatureWriter, ProtectionItemsPasswordAndEditableRanges)
{
    book doc;
    xq::worktable_t& table = doc.table();
    // Without a password and with this item set, the only attribute written is sheet="1".
    ASSERT_TRUE(table.protect(static_cast<xq::protect_items_enum>(0x7FF0), nullptr));
    EXPECT_EQ(sheet_body_of(doc), "<sheetData></sheetData><sheetProtection sheet=\"1\"/>");

    // Calling protect again replaces the earlier settings. Taking protect_format_cells out of the
    // set and adding protect_objects writes just formatCells="0" and objects="1", plus the
    // password attribute.
    ASSERT_TRUE(table.protect(static_cast<xq::protect_items_enum>((0x7FF0 & ~xq::protect_format_cells) | xq::protect_objects),
                              "password"));
    EXPECT_EQ(sheet_body_of(doc), R"(<sheetData></sheetData><sheetProtection sheet="1" password="83AF" objects="1" formatCells="0"/>)");

    // A separate book shows that editable ranges alone give a sheetProtection element. The ranges
    // are named "Range 1" and "Range 2" in the order they are added, and the single cell E5 is
    // written as E5:E5.
    book ranges;
    ASSERT_TRUE(ranges.table().set_editable_range(range_of("B2:C3")));
    ASSERT_TRUE(ranges.table().set_editable_range(range_of("E5")));
    EXPECT_EQ(sheet_body_of(ranges), R"(<sheetData></sheetData><sheetProtection sheet="1" objects="1" scenarios="1"/>)"
                            R"(<protectedRanges><protectedRange sqref="B2:C3" name="Range 1"/>)"
                            R"(<protectedRange sqref="E5:E5" name="Range 2"/></protectedRanges>)");
}

TEST(FeatureWriter, LoadedModernHashesAreKept)
{
    // Without them a sheet protected by a SHA-512 password would be saved with no password.
    book doc;
    // These fields are set directly, as a load would leave them, so that the writer has to copy
    // the stored hash, salt and spin count and not derive anything from a password.
    xq::worktable_data& data = doc.table().data();
    data.protection.sheet = true;
    data.protection.items = 0x7FF0;
    data.protection.algorithmName = 8;
    data.protection.hashValue = "aGFzaA==";
    data.protection.saltValue = "c2FsdA==";
    data.protection.spinCount = 100000;
    xq::protected_range range;
    range.name = "R&D";
    range.sqref = range_of("A1:B2");
    // Written after sqref in a single space-separated list: "A1:B2 D1:D3 F2:G2". The ampersand in
    // the name is written as &amp;.
    range.further_sqref = {range_of("D1:D3"), range_of("F2:G2")};
    range.algorithmName = 9;
    range.hashValue = "eA==";
    data.editable_ranges.push_back(range);
    EXPECT_EQ(sheet_body_of(doc), R"(<sheetData></sheetData><sheetProtection sheet="1" algorithmName="SHA-512")"
                            R"( hashValue="aGFzaA==" saltValue="c2FsdA==" spinCount="100000"/>)"
                            R"(<protectedRanges><protectedRange algorithmName="SHA-512" hashValue="eA==")"
                            R"( sqref="A1:B2 D1:D3 F2:G2" name="R&amp;D"/></protectedRanges>)");
}

TEST(FeatureWriter, MergedRanges)
{
    book doc;
    // A new sheet writes no mergeCells at all; one added range gives count="1".
    EXPECT_EQ(sheet_body_of(doc), "<sheetData></sheetData>");
    ASSERT_TRUE(doc.table().get_merge_cell_manager().add__(range_of("B2:C3")));
    EXPECT_EQ(sheet_body_of(doc), R"(<sheetData></sheetData><mergeCells count="1"><mergeCell ref="B2:C3"/></mergeCells>)");
}

TEST(FeatureWriter, HyperlinksShareTheirIdsWithTheRelationships)
{
    scratch_dir dir;
    book doc;
    auto& links = doc.table().get_hyperlink_manager();
    // Links added with true as the last argument get an r:id and an external relationship. The
    // internal "Sheet2!A1" link is written with location and takes no relationship id, so D4 gets
    // rId4 and not rId5.
    ASSERT_TRUE(links.add_link__(range_of("A1"), "https://example.com/?a=1&b=2", false, true));
    ASSERT_TRUE(links.add_link__(range_of("B2:C3"), "Sheet2!A1", false, false));
    ASSERT_TRUE(links.add_link__(range_of("D4"), "other.xlsx", false, true));
    // Tooltip and display are set by link index in order of adding: 0 is A1 and 1 is B2:C3. The
    // angle brackets must be escaped in the attribute.
    links.set_tooltip(0, "Go <there>");
    links.set_display(1, "Back");
    // Two child parts before the links: the links take rId3 and rId4.
    auto& part = static_cast<xq::worktable_part_t&>(doc.table().part_());
    ASSERT_NE(part.create_child_part(relationships + "drawing", "rId1"), nullptr);
    ASSERT_NE(part.create_child_part(relationships + "vmlDrawing", "rId2"), nullptr);
    saved_package saved(doc.save_to(dir));
    const std::string xml = saved.text("xl/worksheets/sheet1.xml");
    EXPECT_NE(xml.find(R"(<hyperlinks><hyperlink ref="A1:A1" r:id="rId3" tooltip="Go &lt;there&gt;"/>)"
                       R"(<hyperlink ref="B2:C3" location="Sheet2!A1" display="Back"/>)"
                       R"(<hyperlink ref="D4:D4" r:id="rId4"/></hyperlinks>)"),
              std::string::npos)
        << xml;
    // The ampersand in the URL is escaped in the rels file, and the relationship ids must match
    // the r:id values in the sheet.
    const std::string rels = saved.text("xl/worksheets/_rels/sheet1.xml.rels");
    EXPECT_NE(rels.find(R"(<Relationship Id="rId3" Type=")" + relationships +
                        R"(hyperlink" Target="https://example.com/?a=1&amp;b=2" TargetMode="External"/>)"
                        R"(<Relationship Id="rId4" Type=")" + relationships +
                        R"(hyperlink" Target="other.xlsx" TargetMode="External"/>)"),
              std::string::npos)
        << rels;
}

TEST(FeatureWriter, ChildPartsAreReferencedByTheirOwnIds)
{
    scratch_dir dir;
    book doc;
    auto& part = static_cast<xq::worktable_part_t&>(doc.table().part_());
    // Tables and child parts are created interleaved, the parts with explicit ids. The checks
    // below fix no table id; they only require that each element's id resolves to the matching
    // target.
    ASSERT_NE(doc.table().add_tabledef("Table1", range_of("A1:B2"), nullptr), nullptr);
    ASSERT_NE(part.create_child_part(relationships + "drawing", "rId2"), nullptr);
    ASSERT_NE(part.create_child_part(relationships + "image", "rId3"), nullptr);
    // As the reader leaves a sheet whose picture element names that image.
    doc.table().data().picture_r_id = "rId3";
    ASSERT_NE(part.create_child_part(relationships + "vmlDrawing", "rId4"), nullptr);
    ASSERT_NE(doc.table().add_tabledef("Table2", range_of("D1:E2"), nullptr), nullptr);
    saved_package saved(doc.save_to(dir));
    const std::string xml = saved.text("xl/worksheets/sheet1.xml");
    const auto targets = targets_of(saved.text("xl/worksheets/_rels/sheet1.xml.rels"));
    // A missing r:id or an unknown id returns "no relationship", so the find fails and the sheet
    // XML is printed.
    const auto target = [&](const std::string& element) {
        const auto found = targets.find(rid_of(xml, element));
        return found == targets.end() ? std::string("no relationship") : found->second;
    };
    EXPECT_NE(target("drawing").find("drawings/drawing"), std::string::npos) << xml;
    EXPECT_NE(target("legacyDrawing").find("drawings/vmlDrawing"), std::string::npos) << xml;
    EXPECT_NE(target("picture").find("media/image"), std::string::npos) << xml;
    std::smatch tables;
    // The two tableParts entries come in the order the tables were added, which ties table1.xml to
    // Table1 and table2.xml to Table2.
    ASSERT_TRUE(std::regex_search(xml, tables, std::regex(R"re(<tableParts count="2"><tablePart r:id="(rId\d+)"/>)re"
                                                          R"re(<tablePart r:id="(rId\d+)"/></tableParts>)re")))
        << xml;
    EXPECT_EQ(targets.at(tables[1]), "../tables/table1.xml");
    EXPECT_EQ(targets.at(tables[2]), "../tables/table2.xml");
}

TEST(FeatureWriter, SheetPropertiesCarryOutlineFlagsAndFitToPage)
{
    book doc;
    // With every setting at its default, no sheetPr element is written.
    EXPECT_EQ(sheet_of(doc).find("<sheetPr"), std::string::npos);
    doc.table().get_outline_flags().summaryBelow = false;
    std::string xml = sheet_of(doc);
    // Only the outline flag that differs from its default is written, and sheetPr comes straight
    // before sheetViews.
    EXPECT_NE(xml.find(R"(<sheetPr><outlinePr summaryBelow="0"/></sheetPr><sheetViews>)"), std::string::npos) << xml;

    doc.table().get_outline_flags().summaryBelow = true;
    doc.table().get_outline_flags().summaryRight = false;
    // A page count of 2 turns on fitToPage in sheetPr and is written as fitToHeight="2" in
    // pageSetup, along with the paperSize and pageOrder seen in every pageSetup here.
    doc.sheet().set_h_pages_fit(2);
    xml = sheet_of(doc);
    EXPECT_NE(xml.find(R"(<sheetPr><outlinePr summaryRight="0"/><pageSetUpPr fitToPage="1"/></sheetPr><sheetViews>)"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find(R"(<pageSetup paperSize="9" pageOrder="downThenOver" fitToHeight="2"/>)"), std::string::npos)
        << xml;
}

TEST(FeatureWriter, FitToPagesIsWrittenWheneverAskedWithTheCountsAsSet)
{
    const std::string fit = R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>)";
    const struct {
        const char* what;
        std::function<void(xq::worksheet_t&)> change;
        bool fitted;
        // Holds the full pageSetup element that is expected, searched for as a substring.
        const char* page_setup; // empty: none written
    } cases[] = {
        {"one page by one", [](xq::worksheet_t& s) { s.set_v_pages_fit(1); s.set_h_pages_fit(1); }, true, ""},
        {"one page wide, any height", [](xq::worksheet_t& s) { s.set_v_pages_fit(1); s.set_h_pages_fit(0); }, true,
         R"(<pageSetup paperSize="9" pageOrder="downThenOver" fitToHeight="0"/>)"},
        {"any width, three tall", [](xq::worksheet_t& s) { s.set_v_pages_fit(0); s.set_h_pages_fit(3); }, true,
         R"(<pageSetup paperSize="9" pageOrder="downThenOver" fitToHeight="3" fitToWidth="0"/>)"},
        {"a negative count", [](xq::worksheet_t& s) { EXPECT_FALSE(s.set_h_pages_fit(-1)); }, false, ""},
        {"a scale after fitting", [](xq::worksheet_t& s) { s.set_h_pages_fit(2); s.set_print_scale(50); }, false,
         R"(<pageSetup paperSize="9" pageOrder="downThenOver" fitToHeight="2" scale="50"/>)"},
    };
    // Each case starts from a new book, so no setting carries over from an earlier case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        book doc;
        c.change(doc.sheet());
        EXPECT_EQ(doc.sheet().fit_to_page(), c.fitted);
        const std::string xml = sheet_of(doc);
        EXPECT_EQ(xml.find(fit) != std::string::npos, c.fitted) << xml;
        // An empty page_setup string means the sheet must contain no pageSetup element at all.
        if (*c.page_setup)
            EXPECT_NE(xml.find(c.page_setup), std::string::npos) << xml;
        else
            EXPECT_EQ(xml.find("<pageSetup"), std::string::npos) << xml;
    }
    // One page by one fits without writing pageSetup, so counts of 1 appear to be the defaults. A
    // count of 0 is written as given. A rejected negative leaves fitting off. Setting a scale
    // turns fitting off but keeps fitToHeight.
    book doc;
    EXPECT_FALSE(doc.sheet().set_v_pages_fit(-2));
    EXPECT_EQ(last_message(), "The number of pages to fit to cannot be negative (0 leaves that direction free).");
    // The rejected -2 leaves the count at 1 and sets the message checked just above.
    EXPECT_EQ(doc.sheet().v_pages_fit(), 1);
}

TEST(FeatureWriter, LoadedSheetPropertiesAreWrittenBack)
{
    book doc;
    // Stands in for properties read with the sheet. The writer must write them back with codeName
    // escaped, tabColor written as ARGB hex, and pageSetUpPr after tabColor.
    auto prop = std::make_unique<xq::sheet_prop>();
    prop->codeName = "Sheet<1>";
    prop->filterMode = true;
    prop->fitToPage = true;
    prop->tabColor.set_rgb(0xFFFF0000);
    doc.table().data().properties = std::move(prop);
    const std::string xml = sheet_of(doc);
    EXPECT_NE(xml.find(R"(<sheetPr codeName="Sheet&lt;1&gt;" filterMode="1"><tabColor rgb="FFFF0000"/>)"
                       R"(<pageSetUpPr fitToPage="1"/></sheetPr><sheetViews>)"),
              std::string::npos)
        << xml;
}

TEST(FeatureWriter, ElementsFollowTheWorksheetOrder)
{
    book doc;
    xq::worktable_t& table = doc.table();
    xq::worksheet_t& sheet = doc.sheet();
    // Shows first that a plain sheet writes none of the optional elements, so each one found later
    // comes from a change made below.
    const std::string plain = sheet_of(doc);
    for (const char* absent : {"<sheetPr", "<printOptions", "<pageMargins", "<pageSetup", "<headerFooter", "<rowBreaks",
                               "<colBreaks", "<ignoredErrors"})
        EXPECT_EQ(plain.find(absent), std::string::npos) << absent;

    table.get_outline_flags().summaryBelow = false;
    ASSERT_TRUE(table.set_editable_range(range_of("A1:A2")));
    table.data().autoFilter = std::make_unique<xq::mta::auto_filter_t>();
    table.data().autoFilter->ref = range_of("A1:D20");
    ASSERT_TRUE(table.get_merge_cell_manager().add__(range_of("B2:C3")));
    ASSERT_TRUE(table.get_hyperlink_manager().add_link__(range_of("A1"), "https://example.com", false, true));
    sheet.set_print_gridlines(true);
    sheet.set_left_margin(0.5);
    sheet.set_print_orientation(1);
    sheet.set_page_header("H");
    ASSERT_TRUE(sheet.set_row_break(10, true));
    ASSERT_TRUE(sheet.set_col_break(3, true));
    table.data().ignored_errors.emplace_back().sqref = "A1";
    auto& part = static_cast<xq::worktable_part_t&>(table.part_());
    ASSERT_NE(table.add_tabledef("Table1", range_of("F1:G2"), nullptr), nullptr);
    // Passing nullptr lets the part assign the ids. The parts are created in a different order
    // from the elements' expected order, so the writer's order cannot come from creation order.
    for (const char* type : {"image", "vmlDrawing", "drawing"})
        ASSERT_NE(part.create_child_part(relationships + type, nullptr), nullptr) << type;

    const std::string xml = sheet_of(doc);
    std::size_t previous = 0;
    // Each name ends with a space or '>' so that it cannot match a longer name: "<sheetPr" alone
    // would also match "<sheetProtection".
    for (const char* element : {"<sheetPr>", "<sheetViews>", "<sheetFormatPr ", "<sheetData>", "<sheetProtection ",
                                "<protectedRanges>", "<autoFilter ", "<mergeCells ", "<hyperlinks>", "<printOptions ",
                                "<pageMargins ", "<pageSetup ", "<headerFooter>", "<rowBreaks ", "<colBreaks ",
                                "<ignoredErrors>", "<drawing ", "<legacyDrawing ", "<picture ", "<tableParts "}) {
        const std::size_t at = xml.find(element);
        ASSERT_NE(at, std::string::npos) << element << " missing in " << xml;
        // The check is strict and each search finds the first occurrence. Two elements at the same
        // place, or in the wrong order, fail the test.
        EXPECT_GT(at, previous) << element << " out of order in " << xml;
        previous = at;
    }
}

// Read with the sheet, the ranges whose errors are not flagged are written back; a record
// without ranges, which the schema refuses, is left out.
TEST(FeatureWriter, IgnoredErrorsAreWrittenBack)
{
    book doc;
    std::vector<xq::ignored_error>& ignored = doc.table().data().ignored_errors;
    // resize leaves ignored[1] default, with no sqref, so no ignoredError is written for it. The
    // sqref text "A1:A9 C3" is written as it is.
    ignored.resize(3);
    ignored[0].sqref = "A1:A9 C3";
    ignored[0].numberStoredAsText = true;
    ignored[2].sqref = "B2";
    ignored[2].formula = true;
    ignored[2].calculatedColumn = true;
    EXPECT_EQ(sheet_body_of(doc), "<sheetData></sheetData><ignoredErrors>"
                                  R"(<ignoredError sqref="A1:A9 C3" numberStoredAsText="1"/>)"
                                  R"(<ignoredError sqref="B2" formula="1" calculatedColumn="1"/></ignoredErrors>)");
}
