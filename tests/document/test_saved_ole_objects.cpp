#include "document/document_support.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "document/object_note_packages.h"
#include "document/package_builder.h"
#include "document/saved_round_trip.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

using document_test::managed_document;
using document_test::package_builder;
using document_test::saved_package;
using zip_test::scratch_dir;

namespace {

// The compatibility blocks of the saved sheet that match block, in order; each gives the object's
// shape, the ids of its embedded part and of its picture as its first three groups, and is
// checked to be the object of ole_objects_package at its place: shape 1025 + i, naming
// oleObject<i + 1>.bin and image<i + 1>.png. Nothing follows the last block.
std::vector<std::smatch> saved_blocks(saved_package& saved, const std::string& sheet, const std::string& xml,
                                      const std::regex& block)
{
    std::vector<std::smatch> found;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), block); it != std::sregex_iterator(); ++it)
        found.push_back(*it);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(found[i][1].str(), std::to_string(1025 + i));
        const std::string embedded = document_test::target_of(saved, sheet, found[i][2].str());
        EXPECT_EQ(embedded, "xl/embeddings/oleObject" + n + ".bin");
        EXPECT_EQ(saved.text(embedded), "embedded object " + n);
        EXPECT_EQ(document_test::target_of(saved, sheet, found[i][3].str()), "xl/media/image" + n + ".png");
    }
    if (!found.empty())
        EXPECT_EQ(xml.find("<oleObject", found.back().position() + found.back().length()), std::string::npos) << xml;
    return found;
}

} // namespace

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

// Objects Excel writes as compatibility blocks keep them through a save, whatever edit or sheet
// deletion came first: the choice with the object's properties and picture and the fallback copy
// for programs that do not read the choice, both naming the object's embedded part by the id
// the save gave it, and the choice declaring the prefix it requires wherever the file bound it.
// A deleted sheet takes its objects with their parts; the package stays whole and saves the
// same bytes again.
TEST(SavedOleObjects, FallbackCopiesGoWithTheirObjects)
{
    struct fallback_case {
        const char* name;
        bool x14_on_block;
        std::function<void(xq_workbook*)> edit;
        bool objects_kept;
    };
    const fallback_case cases[] = {
        {"as read", false, {}, true},
        {"x14 bound on the block", true, {}, true},
        {"rows inserted above", false, [](xq_workbook* wb) { ws_insert_row(wb_get_sheet(wb, 0), 1, 2); }, true},
        {"a column deleted", true, [](xq_workbook* wb) { ws_delete_col(wb_get_sheet(wb, 0), 1, 1); }, true},
        {"Sheet2 deleted", false, [](xq_workbook* wb) { wb_delete_sheet(wb, 1); }, true},
        {"Sheet1 deleted", false, [](xq_workbook* wb) { wb_delete_sheet(wb, 0); }, false},
    };
    const std::string sheet = "xl/worksheets/sheet1.xml";
    for (const fallback_case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        const std::filesystem::path source = dir.path / "source.xlsx";
        object_note_test::ole_objects_package(c.x14_on_block).write(source);
        saved_package saved = document_test::round_trip(dir, source.string(), c.edit);
        if (!c.objects_kept) {
            for (const std::string& name : saved.names)
                EXPECT_FALSE(name.starts_with("xl/embeddings/") || name.starts_with("xl/media/")) << name;
            continue;
        }
        const std::string xml = saved.text(sheet);
        // Bound on the block, x14 is bound again on each choice; bound on the sheet, once for all.
        const std::string x14 = "xmlns:x14=\"" + object_note_test::ns_x14 + "\"";
        EXPECT_NE(xml.find(c.x14_on_block ? "<oleObjects>" : "<oleObjects " + x14 + ">"), std::string::npos) << xml;
        const std::regex block(
            "<mc:AlternateContent><mc:Choice " + (c.x14_on_block ? x14 + " " : "") + "Requires=\"x14\">"
            "<oleObject progId=\"Package\" shapeId=\"(\\d+)\" r:id=\"(\\w+)\"><objectPr defaultSize=\"0\" "
            "autoPict=\"0\" r:id=\"(\\w+)\"><anchor [^>]*>.*?</anchor></objectPr></oleObject></mc:Choice><mc:Fallback>"
            "<oleObject progId=\"Package\" shapeId=\"\\1\" r:id=\"\\2\"/></mc:Fallback></mc:AlternateContent>");
        EXPECT_EQ(saved_blocks(saved, sheet, xml, block).size(), 2u) << xml;
    }
}

// The first object inside 20,000 compatibility blocks nested in each other's choice, mc and x14
// bound on the sheet far above them, and each block binding a prefix of its own or none: it
// loads, keeps its choice with its required prefix and its fallback, and saves as the other one.
TEST(SavedOleObjects, ObjectsInDeeplyNestedBlocksKept)
{
    constexpr int depth = 20000;
    for (const bool own_bindings : {false, true}) {
        SCOPED_TRACE(own_bindings ? "each block binding a prefix" : "no block binding anything");
        package_builder p = object_note_test::ole_objects_package(false);
        std::string& xml = p.entries["xl/worksheets/sheet1.xml"];
        xml.insert(xml.find(" xmlns:r="), " xmlns:mc=\"" + object_note_test::ns_mc + "\"");
        std::string open;
        std::string close;
        for (int i = 0; i < depth - 1; ++i) {
            open += "<mc:AlternateContent" + (own_bindings ? " xmlns:b" + std::to_string(i) + "=\"urn:b\"" : "") +
                    "><mc:Choice Requires=\"x14\">";
            close += "</mc:Choice></mc:AlternateContent>";
        }
        const std::size_t first = xml.find("<mc:AlternateContent");
        xml.insert(xml.find("</mc:AlternateContent>", first) + std::string("</mc:AlternateContent>").size(), close);
        xml.insert(first, open);
        scratch_dir dir;
        const std::filesystem::path source = dir.path / "source.xlsx";
        p.write(source);
        saved_package saved = document_test::round_trip(dir, source.string());
        const std::string text = saved.text("xl/worksheets/sheet1.xml");
        EXPECT_NE(text.find("<oleObjects xmlns:x14=\"" + object_note_test::ns_x14 + "\">"), std::string::npos);
        const std::regex block(
            "<mc:AlternateContent><mc:Choice Requires=\"x14\"><oleObject progId=\"Package\" shapeId=\"(\\d+)\" "
            "r:id=\"(\\w+)\"><objectPr defaultSize=\"0\" autoPict=\"0\" r:id=\"(\\w+)\"><anchor [^>]*>.*?</anchor>"
            "</objectPr></oleObject></mc:Choice><mc:Fallback><oleObject progId=\"Package\" shapeId=\"\\1\" "
            "r:id=\"\\2\"/></mc:Fallback></mc:AlternateContent>");
        EXPECT_EQ(saved_blocks(saved, "xl/worksheets/sheet1.xml", text, block).size(), 2u) << text;
    }
}

// Compatibility blocks as hostile files give them: a long namespace bound on the sheet that each
// block requires, a prefix bound to no namespace, two choices before one fallback. The long
// namespace is written once, the empty binding not at all, each object keeps its fallback, and
// the copy loads again.
TEST(SavedOleObjects, CompatibilityBlocksSavedWholeAndSmall)
{
    const std::string long_ns = "urn:" + std::string(1 << 20, 'n');
    struct block_case {
        const char* name;
        std::string from;
        std::string to;
    };
    const block_case cases[] = {
        {"a long namespace required by each block", "Requires=\"x14\"", "Requires=\"ln x14\""},
        {"a prefix bound to no namespace", "Requires=\"x14\"", "Requires=\"pe x14\""},
        {"two choices before the fallback", "</mc:Choice><mc:Fallback>",
         "</mc:Choice><mc:Choice Requires=\"x14\"><oleObject progId=\"Package\" shapeId=\"$1\"/></mc:Choice>"
         "<mc:Fallback>"},
    };
    const std::string sheet = "xl/worksheets/sheet1.xml";
    for (const block_case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        package_builder p = object_note_test::ole_objects_package(false);
        std::string& xml = p.entries[sheet];
        // The shape of each block is its fallback's.
        xml = std::regex_replace(xml, std::regex(c.from + "(.*?shapeId=\"(\\d+)\")"),
                                 std::regex_replace(c.to, std::regex("\\$1"), "$$2") + "$1");
        xml.insert(xml.find(" xmlns:r="), " xmlns:ln=\"" + long_ns + "\" xmlns:pe=\"\"");
        const std::filesystem::path source = dir.path / "source.xlsx";
        p.write(source);
        saved_package saved = document_test::round_trip(dir, source.string());
        const std::string text = saved.text(sheet);
        EXPECT_LT(text.size(), long_ns.size() + 10000);
        EXPECT_EQ(text.find("xmlns:pe"), std::string::npos);
        std::size_t fallbacks = 0;
        for (std::size_t at = text.find("<mc:Fallback><oleObject"); at != std::string::npos;
             at = text.find("<mc:Fallback><oleObject", at + 1))
            ++fallbacks;
        EXPECT_EQ(fallbacks, 2u) << text.substr(text.find("<oleObjects"));
    }
}

// Objects as broken files give them: fallbacks naming each other's shape, a second block of one
// shape, a plain object of a shape read before. A fallback goes with its own block's choice
// whatever shape it names, so that both crossed blocks are saved as read, each choice with its
// embedded part, picture and anchor. A second object of one shape is left out with a warning.
TEST(SavedOleObjects, EveryObjectKeptOrLeftOutWithAWarning)
{
    struct object_case {
        const char* name;
        std::string from;
        std::string to;
        // The fallback shapes of the blocks saved, in order; the warning (empty for none).
        std::vector<std::string> fallbacks;
        std::string warning;
    };
    const std::string second_block = "<mc:Choice Requires=\"x14\"><oleObject progId=\"Package\" shapeId=\"1026\"";
    const object_case cases[] = {
        {"fallbacks naming each other's shape", "", "", {"1026", "1025"}, ""},
        {"a second block of the first shape", "shapeId=\"1026\"", "shapeId=\"1025\"", {"1025"},
         "<oleObject> names the shape 1025 of an earlier object: the object is left out."},
        {"a plain object of a shape read before", "</oleObjects>",
         "<oleObject progId=\"Package\" shapeId=\"1026\" r:id=\"rId8\"/></oleObjects>", {"1025", "1026"},
         "<oleObject> names the shape 1026 of an earlier object: the object is left out."},
    };
    const std::string sheet = "xl/worksheets/sheet1.xml";
    for (const object_case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        package_builder p = c.from.empty() ? object_note_test::crossed_fallbacks_package()
                                           : object_note_test::ole_objects_package(false);
        std::string& xml = p.entries[sheet];
        if (!c.from.empty())
            xml = std::regex_replace(xml, std::regex(c.from), c.to);
        const std::filesystem::path source = dir.path / "source.xlsx";
        p.write(source);
        xq::runtime_message::get().add_msg("before the load");
        saved_package saved = document_test::round_trip(dir, source.string(), [&](xq_workbook*) {
            EXPECT_EQ(api_test::last_message(), c.warning.empty() ? "before the load" : c.warning);
        });
        const std::string text = saved.text(sheet);
        const std::regex block(
            "<mc:AlternateContent><mc:Choice Requires=\"x14\"><oleObject progId=\"Package\" shapeId=\"(\\d+)\" "
            "r:id=\"(\\w+)\"><objectPr defaultSize=\"0\" autoPict=\"0\" r:id=\"(\\w+)\"><anchor [^>]*moveWithCells=\"1\">"
            "<xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>(\\d+)</xdr:row>.*?</anchor></objectPr>"
            "</oleObject></mc:Choice><mc:Fallback><oleObject progId=\"Package\" shapeId=\"(\\d+)\" r:id=\"\\2\"/>"
            "</mc:Fallback></mc:AlternateContent>");
        const std::vector<std::smatch> found = saved_blocks(saved, sheet, text, block);
        ASSERT_EQ(found.size(), c.fallbacks.size()) << text;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i][4].str(), std::to_string(1 + 4 * i)) << "the anchor's row";
            EXPECT_EQ(found[i][5].str(), c.fallbacks[i]) << "the fallback's shape";
        }
    }
}
