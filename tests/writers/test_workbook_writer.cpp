/*
 * Saves small documents through the writers_test helpers and compares xl/workbook.xml, or a slice
 * cut out of it by between, against exact expected text. The cases cover a blank book, sheet names
 * that need XML escapes and a veryHidden state, defined names with global, local and unresolvable
 * scopes, and the workbookPr and calcPr elements, which appear only when they are set. The last
 * case covers external-link and pivot-cache parts, whose relationship ids are read back from the
 * saved rels part rather than assumed.
 */
#include "writers/writers_support.h"

#include <cstring>

#include "mta/table/defined_names.h"
#include "xqsheet/parts/part.h"

using writers_test::book;
using writers_test::declaration;
using writers_test::saved_package;
using zip_test::scratch_dir;

namespace {

// The root start tag the tests expect right after the declaration; they concatenate it, so any
// change to namespace order or to the Ignorable list fails them all.
constexpr std::string_view workbook_root =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:x15="http://schemas.microsoft.com/office/spreadsheetml/2010/11/main" mc:Ignorable="x15")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">)";

// Returns the slice from the first from through the end of the first to found after it, with both
// markers included. It is empty when from is absent, and runs to the end of text when to is
// missing. For example, for "x<a>1</a>y" with "<a>" and "</a>", start is 1, end is 5, the length
// is 5 + 4 - 1 = 8, and the result is "<a>1</a>".
std::string between(const std::string& text, std::string_view from, std::string_view to)
{
    const std::size_t start = text.find(from);
    if (start == std::string::npos)
        return {};
    const std::size_t end = text.find(to, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end + to.size() - start);
}

} // namespace

// A blank book holds one sheet named Data, so the workbook lists one sheet with rId1 and sheetId 1
// and a bare workbookView, with no workbookPr, definedNames or calcPr.
TEST(WorkbookWriter, NewDocumentWithOneEmptySheet)
{
    scratch_dir dir;
    book doc;
    saved_package saved(doc.save_to(dir));
    EXPECT_EQ(saved.text("xl/workbook.xml"),
              std::string(declaration) + std::string(workbook_root) +
                  R"(<bookViews><workbookView/></bookViews>)"
                  R"(<sheets><sheet r:id="rId1" sheetId="1" name="Data"/></sheets></workbook>)");
    EXPECT_EQ(saved.text("xl/worksheets/sheet1.xml"),
              R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
              R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
              R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x14ac")"
              R"( xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">)"
              R"(<sheetViews><sheetView workbookViewId="0"></sheetView></sheetViews>)"
              R"(<sheetFormatPr defaultRowHeight="15"/><sheetData></sheetData></worksheet>)");
}

TEST(WorkbookWriter, SheetsViewsStatesAndEscapedNames)
{
    scratch_dir dir;
    // The names hold &, <, >, a double quote and an apostrophe, so the expected list shows all
    // five attribute entities.
    book doc({"A&B", "<\"q'>", "Hidden"});
    // Sheet index 2 given state 2 comes out as state="veryHidden"; the other sheets carry no state
    // attribute.
    doc.get_workbook()->set_sheet_state(2, 2);
    const std::string xml = saved_package(doc.save_to(dir)).text("xl/workbook.xml");
    // Unlike the bare view of the one-sheet book, this view carries activeTab="0".
    EXPECT_NE(xml.find(R"(<workbookView activeTab="0"/>)"),
              std::string::npos)
        << xml;
    EXPECT_EQ(between(xml, "<sheets>", "</sheets>"),
              R"(<sheets><sheet r:id="rId1" sheetId="1" name="A&amp;B"/>)"
              R"(<sheet r:id="rId2" sheetId="2" name="&lt;&quot;q&apos;&gt;"/>)"
              R"(<sheet r:id="rId3" sheetId="3" name="Hidden" state="veryHidden"/></sheets>)");
    // Nothing set names, 1904 dates or a calculation mode, so none of these elements may appear.
    EXPECT_EQ(xml.find("definedNames"), std::string::npos);
    EXPECT_EQ(xml.find("workbookPr"), std::string::npos);
    EXPECT_EQ(xml.find("calcPr"), std::string::npos);
}

TEST(WorkbookWriter, DefinedNamesScopesAndLostSheets)
{
    scratch_dir dir;
    book doc({"One", "Two", "Three"});
    // A scope of -1 makes the name global: it is written without localSheetId, and the check below
    // ensures the -1 itself never reaches the file. The formula's &, quotes and angle brackets are
    // escaped as element text.
    ASSERT_TRUE(doc.table(0).set_defined_name({"Total", -1}, "One!$A$1&\"<x>\""));
    // A name scoped to the third table's id comes out as localSheetId="2", the zero-based position
    // of sheet Three.
    ASSERT_TRUE(doc.table(2).set_defined_name({"Local", doc.table(2).get_id()}, "Three!$B$2"));
    // A name local to a table that belongs to no sheet any more has no valid scope.
    ASSERT_TRUE(doc.table(0).set_defined_name_("Orphan", "One!$C$3", {}, 999999));
    const std::string xml = saved_package(doc.save_to(dir)).text("xl/workbook.xml");
    EXPECT_EQ(between(xml, "<definedNames>", "</definedNames>"),
              R"(<definedNames><definedName name="Total">One!$A$1&amp;&quot;&lt;x&gt;&quot;</definedName>)"
              R"(<definedName name="Local" localSheetId="2">Three!$B$2</definedName></definedNames>)");
    EXPECT_EQ(xml.find("-1"), std::string::npos);
    // The name with no valid scope is left out entirely rather than written with a bad one.
    EXPECT_EQ(xml.find("Orphan"), std::string::npos);
}

TEST(WorkbookWriter, DateSystemAndCalculationModeSurviveASave)
{
    // Each pass saves a fresh book with a global name, 1904 dates and one calculation mode; mode 1
    // must come out as autoNoTable and mode 2 as manual.
    for (const auto& [mode, name] : {std::pair{1, "autoNoTable"}, std::pair{2, "manual"}}) {
        scratch_dir dir;
        book doc;
        // The name makes definedNames present, which pins where calcPr must land: straight after
        // it, as the last child of the workbook.
        ASSERT_TRUE(doc.table().set_defined_name({"N", -1}, "Data!$A$1"));
        doc.get_workbook()->set_date1904(true);
        doc.get_workbook()->set_calc_mode(mode);
        const std::string xml = saved_package(doc.save_to(dir)).text("xl/workbook.xml");
        const std::string head = std::string(declaration) + std::string(workbook_root);
        // workbookPr with date1904="1" must come first, right after the root and before bookViews.
        ASSERT_TRUE(xml.starts_with(head + R"(<workbookPr date1904="1"/><bookViews>)")) << xml;
        EXPECT_TRUE(xml.ends_with(std::string("</definedNames><calcPr calcMode=\"") + name + "\"/></workbook>")) << xml;
    }
}

// Parts attached to the workbook by hand, as a load would attach them, must survive a save with
// their relationships. The workbook must then name them by the ids the save gives them, not by the
// ids they were read under.
TEST(WorkbookWriter, ExternalReferencesAndPivotCachesKeepTheirParts)
{
    const std::string base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    scratch_dir dir;
    book doc;
    xq::xml_part_t& workbook = *doc.get_workbook_part();
    // Creates a child part of the workbook under the relationship type and the id it was read
    // with, copies the bytes into its buffer and sets its content type.
    const auto add = [&](const std::string& type, const char* read_id, std::string_view bytes, const char* content) {
        xq::xml_part_t* part = workbook.create_child_part(base + type, read_id);
        std::memcpy(part->alloc_data_buffer(bytes.size()), bytes.data(), bytes.size());
        part->set_content_type(content);
    };
    // As loaded: the workbook named the cache by the id its part had in the file.
    add("pivotCacheDefinition", "rId9", "<pivotCacheDefinition/>",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheDefinition+xml");
    add("externalLink", "rId7", "<externalLink/>",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.externalLink+xml");
    // Cache 3 points at the definition part through its read id rId9. Cache 4 points at rId404,
    // under which no part was created, and it is absent from the expected pivotCaches.
    doc.get_workbook()->data().pivot_caches.push_back({3, "rId9"});
    doc.get_workbook()->data().pivot_caches.push_back({4, "rId404"});
    saved_package saved(doc.save_to(dir));
    const std::string xml = saved.text("xl/workbook.xml");
    const std::string rels = saved.text("xl/_rels/workbook.xml.rels");
    // Finds the rels entry whose text contains the target and returns the value of the nearest Id
    // attribute before it; the + 4 skips the four characters of Id=" so the test does not depend
    // on which id the save chose.
    const auto id_of = [&](std::string_view target) {
        const std::size_t at = rels.find(target);
        const std::size_t id = rels.rfind("Id=\"", at);
        return rels.substr(id + 4, rels.find('"', id + 4) - id - 4);
    };
    // After sheets, the workbook must end with externalReferences and then pivotCaches, each
    // naming the id the rels part gives its target.
    EXPECT_TRUE(xml.ends_with("</sheets><externalReferences><externalReference r:id=\"" +
                              id_of("externalLinks/externalLink1.xml") + "\"/></externalReferences><pivotCaches><pivotCache cacheId=\"3\" r:id=\"" +
                              id_of("pivotCacheDefinition1.xml") + "\"/></pivotCaches></workbook>"))
        << xml << "\n"
        << rels;
}
