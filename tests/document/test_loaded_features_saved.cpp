/*
 * Checks that sheet, workbook, table and hyperlink details written by other applications survive a
 * load and a save. Each test builds a package with package_builder and hands it to
 * loaded_and_saved. That helper writes the package, loads and saves it twice in fresh documents,
 * requires the two saves to be byte-identical, and returns the first save. entry_starting then
 * finds the saved sheet or table entry by prefix, and each test searches that entry's XML text for
 * strings that must appear unchanged, or must be absent.
 */
#include "document/document_support.h"

#include <string>
#include <vector>

#include "document/package_builder.h"

using document_test::managed_document;
using document_test::package_builder;
using document_test::saved_package;
using zip_test::scratch_dir;

// What other applications write on a sheet survives a load and a save: each of these was lost
// or changed once (found by reading LibreOffice's and openpyxl's files).
namespace {

// The r prefix is bound to rel_doc minus its last character. The sheet carries values a writer
// might normalise: a fractional column width, an explicit collapsed="false", a protection hash,
// one external hyperlink through rId1, one internal hyperlink by location, long decimal margins,
// and a table part through rId2.
const std::string sheet_xml =
    "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
    document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) + "\">"
    "<sheetFormatPr defaultColWidth=\"10.08203125\" defaultRowHeight=\"12.8\"/>"
    "<cols><col min=\"2\" max=\"2\" width=\"20\" customWidth=\"true\" collapsed=\"false\"/></cols>"
    "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Key</t></is></c>"
    "<c r=\"B1\" t=\"inlineStr\"><is><t>Value</t></is></c></row>"
    "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\"><v>2</v></c></row></sheetData>"
    "<sheetProtection sheet=\"true\" password=\"daa7\" formatCells=\"false\"/>"
    "<hyperlinks><hyperlink ref=\"C1\" r:id=\"rId1\" tooltip=\"Example &amp; more\" display=\"external\"/>"
    "<hyperlink ref=\"C2\" location=\"Sheet1!A1\" display=\"internal\"/></hyperlinks>"
    "<pageMargins left=\"0.75\" right=\"0.75\" top=\"1.05277777777778\" bottom=\"1\" header=\"0.511811023622047\" "
    "footer=\"0.5\"/>"
    "<tableParts count=\"1\"><tablePart r:id=\"rId2\"/></tableParts></worksheet>";

// A table as LibreOffice writes it: no tableStyleInfo.
const std::string table_xml =
    "<table xmlns=\"" + document_test::ns_main + "\" id=\"1\" name=\"Plain\" displayName=\"Plain\" ref=\"A1:B2\">"
    "<autoFilter ref=\"A1:B2\"/><tableColumns count=\"2\"><tableColumn id=\"1\" name=\"Key\"/>"
    "<tableColumn id=\"2\" name=\"Value\"/></tableColumns></table>";

// Matches on prefix and the .xml suffix so the test does not depend on the exact name the saver
// chose. With no match it records a failure and returns an empty string, which the caller still
// passes to text.
std::string entry_starting(const saved_package& saved, const std::string& prefix)
{
    for (const std::string& name : saved.names)
        if (name.starts_with(prefix) && name.ends_with(".xml"))
            return name;
    ADD_FAILURE() << "no entry " << prefix;
    return "";
}

// The package loaded and saved; a second load and save of that writes the same bytes.
saved_package loaded_and_saved(const package_builder& package, const scratch_dir& dir)
{
    package.write(dir.path / "in.xlsx");
    // Each round uses its own document, so the second load sees only what the first save wrote.
    const auto resave = [&](const char* from, const char* to) {
        managed_document doc;
        doc.load((dir.path / from).string().c_str(), false);
        doc.save((dir.path / to).string().c_str(), xq::file_format_enum::standard_package);
    };
    // The first round turns the foreign input into this writer's form; the second round checks
    // that form is stable.
    resave("in.xlsx", "out.xlsx");
    resave("out.xlsx", "again.xlsx");
    // Equal bytes mean another load-save round changes nothing, not just that the output can be
    // read back.
    EXPECT_TRUE(zip_test::read_file(dir.path / "out.xlsx") == zip_test::read_file(dir.path / "again.xlsx"))
        << "the second load-save differs";
    return saved_package(dir.path / "out.xlsx");
}

} // namespace

TEST(LoadedFeaturesSaved, SheetSettingsOfOtherApplicationsAreKept)
{
    scratch_dir dir;
    package_builder package;
    package.entries["xl/worksheets/sheet1.xml"] = sheet_xml;
    package.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "hyperlink", "https://example.com/", true});
    package.add_part("xl/tables/table1.xml", table_xml,
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml",
                     "xl/worksheets/_rels/sheet1.xml.rels", {"rId2", "table", "../tables/table1.xml"});
    // The sheet's rels carries the external hyperlink (rId1) and the table (rId2), matching the
    // r:id values in sheet_xml.
    saved_package saved = loaded_and_saved(package, dir);
    const std::string sheet = saved.text(entry_starting(saved, "xl/worksheets/sheet"));
    for (const char* kept : {
             "defaultColWidth=\"10.08203125\" defaultRowHeight=\"12.8\"",
             "password=\"daa7\"",
             "tooltip=\"Example &amp; more\" display=\"external\"",
             "location=\"Sheet1!A1\" display=\"internal\"",
             "top=\"1.05277777777778\"",
             "header=\"0.511811023622047\"",
         })
        EXPECT_NE(sheet.find(kept), std::string::npos) << kept << " not in " << sheet;
    // The explicit collapsed="false" on the column is expected to be left out of the saved sheet.
    EXPECT_EQ(sheet.find("collapsed"), std::string::npos) << sheet;

    const std::string table = saved.text(entry_starting(saved, "xl/tables/table"));
    // The input table had no tableStyleInfo, and the save must not add one.
    EXPECT_EQ(table.find("tableStyleInfo"), std::string::npos) << table;
}

// Values a file gives that equal no default of the model, or the schema's defaults spelled out,
// come back as they were: each was lost or rewritten once.
TEST(LoadedFeaturesSaved, ViewFormatAndRowSettingsComeBackAsGiven)
{
    scratch_dir dir;
    package_builder package;
    package.entries["xl/workbook.xml"] =
        "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
        document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
        "\"><bookViews><workbookView tabRatio=\"500\"/><workbookView xWindow=\"-20\" windowHeight=\"0\"/></bookViews>"
        "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    package.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + document_test::ns_main + "\">"
        "<sheetViews><sheetView showZeros=\"0\" showRuler=\"0\" showWhiteSpace=\"0\" defaultGridColor=\"0\" "
        "colorId=\"10\" workbookViewId=\"0\"><pane xSplit=\"1\" ySplit=\"2\" topLeftCell=\"B3\" activePane=\"bottomRight\" "
        "state=\"frozen\"/><selection pane=\"topRight\" activeCell=\"B1\" sqref=\"B1\"/>"
        "<selection pane=\"bottomLeft\" activeCell=\"A3\" sqref=\"A3\"/>"
        "<selection pane=\"bottomRight\" activeCell=\"C4\" activeCellId=\"1\" sqref=\"B3 C4\"/></sheetView>"
        "<sheetView workbookViewId=\"1\" colorId=\"64\"/></sheetViews>"
        "<sheetFormatPr defaultColWidth=\"0\" defaultRowHeight=\"15\"/>"
        "<sheetData><row r=\"1\" ht=\"409.5\" customHeight=\"1\"><c r=\"A1\"><v>0</v></c>"
        "<c r=\"B1\" t=\"str\"><f>\"\"</f><v/></c></row></sheetData>"
        "<printOptions gridLines=\"1\" gridLinesSet=\"0\"/></worksheet>";
    // The view flags, the three pane selections, the zero default column width, the 409.5 row
    // height and an empty-string formula result all go through the round trip.
    saved_package saved = loaded_and_saved(package, dir);
    const std::string sheet = saved.text(entry_starting(saved, "xl/worksheets/sheet"));
    // The expected sheetView lists its attributes in a different order from the input, so the
    // match follows the saver's attribute order rather than the file's. The second view's
    // colorId="64" is expected to be dropped, while the first view's colorId="10" is kept.
    for (const char* kept : {
             "<sheetView defaultGridColor=\"0\" colorId=\"10\" showRuler=\"0\" showWhiteSpace=\"0\" showZeros=\"0\" "
             "workbookViewId=\"0\">",
             "<selection pane=\"topRight\" activeCell=\"B1\" sqref=\"B1\"/>",
             "<selection pane=\"bottomLeft\" activeCell=\"A3\" sqref=\"A3\"/>",
             "<selection pane=\"bottomRight\" activeCell=\"C4\" activeCellId=\"1\" sqref=\"B3 C4\"/>",
             "<sheetView workbookViewId=\"1\">",
             "defaultColWidth=\"0\"",
             "ht=\"409.5\"",
             "<c r=\"B1\" t=\"str\"><f>&quot;&quot;</f><v></v></c>",
             "<printOptions gridLines=\"1\" gridLinesSet=\"0\"/>",
         })
        EXPECT_NE(sheet.find(kept), std::string::npos) << kept << " not in " << sheet;

    const std::string book = saved.text("xl/workbook.xml");
    // Both workbook views must come back with exactly the attributes given, including the negative
    // xWindow and the zero windowHeight, and with nothing added between them.
    EXPECT_NE(book.find("<bookViews><workbookView tabRatio=\"500\"/><workbookView xWindow=\"-20\" windowHeight=\"0\"/>"),
              std::string::npos)
        << book;
}

TEST(LoadedFeaturesSaved, TableAttributesComeBackAsGiven)
{
    scratch_dir dir;
    package_builder package;
    package.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
        document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
        "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Key</t></is></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>Value</t></is></c></row></sheetData>"
        "<tableParts count=\"1\"><tablePart r:id=\"rId2\"/></tableParts></worksheet>";
    // Cell style names, not table style names; a style info without a name has none.
    package.add_part("xl/tables/table1.xml",
                     "<table xmlns=\"" + document_test::ns_main +
                         "\" id=\"1\" name=\"T\" displayName=\"T\" ref=\"A1:B2\" totalsRowShown=\"0\" "
                         "dataCellStyle=\"Currency\" headerRowCellStyle=\"Heading 1\"><tableColumns count=\"2\">"
                         "<tableColumn id=\"1\" name=\"Key\"/><tableColumn id=\"2\" name=\"Value\"/></tableColumns>"
                         "<tableStyleInfo showFirstColumn=\"0\" showLastColumn=\"0\" showRowStripes=\"1\" "
                         "showColumnStripes=\"0\"/></table>",
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml",
                     "xl/worksheets/_rels/sheet1.xml.rels", {"rId2", "table", "../tables/table1.xml"});
    saved_package saved = loaded_and_saved(package, dir);
    const std::string table = saved.text(entry_starting(saved, "xl/tables/table"));
    // The style info must come back with its four flags and still without a name.
    for (const char* kept : {"dataCellStyle=\"Currency\"", "headerRowCellStyle=\"Heading 1\"", "totalsRowShown=\"0\"",
                             "<tableStyleInfo showFirstColumn=\"0\" showLastColumn=\"0\" showRowStripes=\"1\" "
                             "showColumnStripes=\"0\"/>"})
        EXPECT_NE(table.find(kept), std::string::npos) << kept << " not in " << table;
}

TEST(LoadedFeaturesSaved, HyperlinkTargetsComeBackAsRead)
{
    scratch_dir dir;
    package_builder package;
    package.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
        document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
        "\"><sheetData/><hyperlinks><hyperlink ref=\"A1\" r:id=\"rId1\"/><hyperlink ref=\"A2\" r:id=\"rId2\"/>"
        "<hyperlink ref=\"A3\" r:id=\"rId3\"/><hyperlink ref=\"A4\" display=\"nowhere\"/></hyperlinks></worksheet>";
    // Valid URI references (the first an IRI) that an encoder would rewrite.
    const char* targets[] = {"https://example.com/%C3%BC%20\xC3\xBC", "https://example.com/#%@", "a%zz b.xlsx"};
    // rId1 to rId3 map to targets[0] to targets[2] in order, matching the hyperlinks on A1 to A3.
    for (int i = 0; i < 3; ++i)
        package.add_record("xl/worksheets/_rels/sheet1.xml.rels",
                           {"rId" + std::to_string(i + 1), "hyperlink", targets[i], true});
    saved_package saved = loaded_and_saved(package, dir);
    const std::string rels = saved.text("xl/worksheets/_rels/sheet1.xml.rels");
    // Each target is searched as an exact Target="..." attribute, so any re-encoding of a
    // character fails the check.
    for (const char* target : targets)
        EXPECT_NE(rels.find("Target=\"" + std::string(target) + "\""), std::string::npos) << target << " not in " << rels;
    const std::string sheet = saved.text(entry_starting(saved, "xl/worksheets/sheet"));
    // A4 has only a display value, with no r:id and no location, and must be written back with
    // that display.
    EXPECT_NE(sheet.find("display=\"nowhere\"/>"), std::string::npos) << sheet;
    // No hyperlink in the saved sheet may gain a location attribute.
    EXPECT_EQ(sheet.find("location="), std::string::npos) << sheet;
}
