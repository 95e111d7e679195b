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

std::string entry_starting(const saved_package& saved, const std::string& prefix)
{
    for (const std::string& name : saved.names)
        if (name.starts_with(prefix) && name.ends_with(".xml"))
            return name;
    ADD_FAILURE() << "no entry " << prefix;
    return "";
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
    package.write(dir.path / "in.xlsx");

    managed_document doc;
    doc.load((dir.path / "in.xlsx").string().c_str(), false);
    doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);

    saved_package saved(dir.path / "out.xlsx");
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
    EXPECT_EQ(sheet.find("collapsed"), std::string::npos) << sheet;

    const std::string table = saved.text(entry_starting(saved, "xl/tables/table"));
    EXPECT_EQ(table.find("tableStyleInfo"), std::string::npos) << table;
}
