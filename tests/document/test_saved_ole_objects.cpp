#include "document/document_support.h"

#include <regex>
#include <string>
#include <vector>

#include "document/package_builder.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

using document_test::managed_document;
using document_test::package_builder;
using document_test::saved_package;
using zip_test::scratch_dir;

// Embedded OLE objects of a loaded sheet: bound to their parts while the sheet's parts are
// read, and written back naming those parts by the ids the save gave them.
TEST(SavedOleObjects, ObjectsKeepTheirPartsThroughASave)
{
    managed_document doc;
    doc.load((std::string(XQ_TEST_DATA_DIR) + "/real-world/WithEmbeded.xlsx").c_str(), false);
    const xq::workbook_t* workbook = doc.get_workbook();
    ASSERT_NE(workbook, nullptr);
    const xq::worksheet_t* sheet = workbook->get_worksheet("Sheet1");
    ASSERT_NE(sheet, nullptr);
    const xq::worktable_t* table = sheet->get_worktable("Sheet1");
    ASSERT_NE(table, nullptr);
    const std::vector<xq::ole_object>& objects = table->data().ole_objects;
    ASSERT_EQ(objects.size(), 2u);
    const char* embedded[] = {"Microsoft_Office_Excel_97-2003_Worksheet1.xls", "oleObject1.bin"};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ASSERT_NE(objects[i].part, nullptr) << i;
        EXPECT_EQ(std::string(objects[i].part->get_original_read_id()), objects[i].r_id);
        EXPECT_EQ(objects[i].part->get_data().size(),
                  i == 0 ? 32768u : 4096u) << "the embedded bytes are carried as read";
    }

    scratch_dir dir;
    doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
    saved_package saved(dir.path / "out.xlsx");
    const std::string xml = saved.text("xl/worksheets/sheet1.xml");
    const std::string rels = saved.text("xl/worksheets/_rels/sheet1.xml.rels");
    const std::regex object("<oleObject progId=\"(\\w+)\" shapeId=\"(\\d+)\" r:id=\"(\\w+)\"/>");
    std::vector<std::smatch> found;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), object); it != std::sregex_iterator(); ++it)
        found.push_back(*it);
    ASSERT_EQ(found.size(), 2u) << xml;
    EXPECT_EQ(found[0][1].str() + found[0][2].str(), "Worksheet1025");
    EXPECT_EQ(found[1][1].str() + found[1][2].str(), "Package1026");
    EXPECT_LT(xml.find("<legacyDrawing"), xml.find("<oleObjects>"));
    for (std::size_t i = 0; i < found.size(); ++i) {
        std::smatch target;
        const std::regex record("<Relationship Id=\"" + found[i][3].str() +
                                "\" Type=\"[^\"]*/oleObject\" Target=\"([^\"]+)\"");
        ASSERT_TRUE(std::regex_search(rels, target, record)) << found[i][3] << " in " << rels;
        EXPECT_EQ(saved.zip.read_entry(document_test::resolved("xl/worksheets/", target[1].str())).size(),
                  i == 0 ? 32768u : 4096u)
            << embedded[i];
    }
}

// An object's flags are written where they differ from the schema's defaults: one set to "0"
// against a default of true stays "0", one left to its default stays unwritten.
TEST(SavedOleObjects, FlagsSetAgainstTheirDefaultsStay)
{
    const struct {
        std::string read;
        std::string written;
    } cases[] = {
        {"defaultSize=\"0\" autoPict=\"0\" dde=\"1\"", "<objectPr defaultSize=\"0\" autoPict=\"0\" dde=\"1\">"},
        {"locked=\"false\" print=\"0\" disabled=\"1\" uiObject=\"true\" autoFill=\"0\" autoLine=\"0\"",
         "<objectPr locked=\"0\" print=\"0\" disabled=\"1\" uiObject=\"1\" autoFill=\"0\" autoLine=\"0\">"},
        {"locked=\"1\" defaultSize=\"true\"", "<objectPr>"},
    };
    for (const auto& c : cases) {
        package_builder package;
        package.entries["xl/worksheets/sheet1.xml"] =
            "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:xdr=\"http://schemas.openxmlformats.org/"
            "drawingml/2006/spreadsheetDrawing\"><sheetData/><oleObjects><oleObject progId=\"Package\" "
            "shapeId=\"1025\"><objectPr " + c.read + "><anchor moveWithCells=\"1\"><from><xdr:col>1</xdr:col>"
            "<xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></from><to><xdr:col>3</xdr:col>"
            "<xdr:colOff>0</xdr:colOff><xdr:row>4</xdr:row><xdr:rowOff>0</xdr:rowOff></to></anchor></objectPr>"
            "</oleObject></oleObjects></worksheet>";
        scratch_dir dir;
        package.write(dir.path / "in.xlsx");
        managed_document doc;
        doc.load((dir.path / "in.xlsx").string().c_str(), false);
        doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
        const std::string xml = saved_package(dir.path / "out.xlsx").text("xl/worksheets/sheet1.xml");
        EXPECT_NE(xml.find(c.written), std::string::npos) << c.read << "\n" << xml;
    }
}
