/*
 * Tests how loading copes with package references that are broken or unusual. These cover part
 * names that differ only in case, hyperlinks to fragments or to missing relationships,
 * relationship records that lack attributes or name absent parts, sheets without parts, and
 * pictures below VML drawings. Most tests build a small package with package_builder and write it
 * into a scratch folder. They then load it either through managed_document (built_load) or through
 * the C interface (public_load). Each checks the loaded parts, the warning left as the last
 * message, and, after a save, the written entries. Two tests load real files from the test data
 * folder instead.
 */
#include "document/document_support.h"
#include "document/package_builder.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/last_message.h"
#include "xqcells/xqcells.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/document/concrete_resolver/package_names.h"
#include "xqsheet/parts/part.h"

using document_test::managed_document;
using document_test::package_builder;
using document_test::saved_package;
using zip_test::scratch_dir;

namespace {

using namespace document_test::kinds;

const std::string workbook_rels = "xl/_rels/workbook.xml.rels";
const std::string sheet_rels = "xl/worksheets/_rels/sheet1.xml.rels";
// rel_doc minus its last character serves as the namespace bound to the r: prefix in the sheet and
// workbook parts built here.
const std::string ns_r = document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1);

// The first child of that kind, or null.
xq::xml_part_t* child_of(const xq::part_container& parts, int kind)
{
    const std::vector<xq::xml_part_t*> found = document_test::children_of(parts, kind);
    return found.empty() ? nullptr : found.front();
}

// Only worksheet children are counted, so sheet indexes worksheets alone. seen++ compares before
// it increments, so sheet 0 is the first worksheet. Null comes back when there are fewer
// worksheets or the chosen one has no worktable child.
xq::xml_part_t* worktable_part(managed_document& doc, std::size_t sheet = 0)
{
    std::size_t seen = 0;
    for (const auto& child : doc.get_workbook_part()->get_child_parts())
        if (child->get_kind() == worksheet_kind && seen++ == sheet)
            return child_of(child->get_child_parts(), worktable_kind);
    return nullptr;
}

// sheetData is written empty and inside follows it, so inside can only hold elements that come
// after sheetData.
void set_sheet(package_builder& package, const std::string& inside)
{
    package.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
                                                  ns_r + "\"><sheetData/>" + inside + "</worksheet>";
}

// A package built by the test and loaded; save() writes it again beside it.
struct built_load {
    // Members are initialised in declaration order, so dir exists before saved is built from its
    // path and before the constructor writes into it.
    scratch_dir dir;
    std::string saved = (dir.path / "saved.xlsx").string();
    managed_document doc;

    explicit built_load(const package_builder& package)
    {
        const std::string path = (dir.path / "book.xlsx").string();
        package.write(path);
        doc.load(path.c_str(), false);
    }
    // The save goes into the same scratch folder as the loaded book, and is removed with it.
    void save() { doc.save(saved.c_str(), xq::file_format_enum::standard_package); }
};

// Writes the package and loads it through the public interface; null with the message on refusal.
struct public_load {
    // Declared before path, which is built from dir's folder.
    scratch_dir dir;
    std::string path = (dir.path / "book.xlsx").string();
    xq_document* doc = nullptr;

    explicit public_load(const package_builder& package)
    {
        package.write(path);
        // doc stays null when loading is refused, and the destructor then releases nothing.
        doc = load_document(path.c_str());
    }
    ~public_load()
    {
        if (doc)
            doc_release(doc);
    }
    xq_workbook* wb() const { return doc_get_workbook(doc); }
};

} // namespace

// Part names compare without regard to ASCII case: a record, a relationships file, an Override and
// a Default that differ from the entries only in case all find them.
TEST(BrokenReferences, PartNamesMatchWhateverTheirCase)
{
    // The records and the Override spell part names in other cases ("Worksheets/SHEET1.xml",
    // "/XL/Drawings/Drawing1.XML", "Sheet1.xml.rels", "DRAWING1.xml.rels"), and the Default uses
    // "PNG". The entries themselves are all lower case.
    package_builder package;
    package.entries[workbook_rels] = package_builder::rels(
        {{"rId1", "worksheet", "Worksheets/SHEET1.xml"}, {"rId3", "sharedStrings", "sharedStrings.xml"}});
    package.overrides += "<Override PartName=\"/XL/Drawings/Drawing1.XML\" "
                         "ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
    package.entries["xl/drawings/drawing1.xml"] = "<xdr:wsDr xmlns:xdr=\"urn:xdr\"/>";
    package.entries["xl/media/image1.png"] = "PNG";
    package.default_type("PNG", "image/png");
    set_sheet(package, "<drawing r:id=\"rId1\"/>");
    package.add_record("xl/worksheets/_rels/Sheet1.xml.rels", {"rId1", "drawing", "../drawings/Drawing1.xml"});
    package.add_record("xl/drawings/_rels/DRAWING1.xml.rels", {"rId1", "image", "../media/image1.png"});
    built_load run(package);
    xq::xml_part_t* worktable = worktable_part(run.doc);
    ASSERT_NE(worktable, nullptr);
    xq::xml_part_t* drawing = child_of(worktable->get_child_parts(), drawing_kind);
    ASSERT_NE(drawing, nullptr);
    // The target comes out in the entry's own spelling, not in the record's.
    EXPECT_STREQ(drawing->get_target(), "xl/drawings/drawing1.xml");
    xq::xml_part_t* image = child_of(drawing->get_child_parts(), image_kind);
    ASSERT_NE(image, nullptr);
    // The content type is found through the Default whose extension differs from the entry's only
    // in case.
    EXPECT_EQ(image->get_content_type(), "image/png");
}

// Excel's chart export names the sheet Sheet1.xml and its relationships file sheet1.xml.rels:
// the drawing and its four charts are found.
TEST(BrokenReferences, ADrawingBehindARelationshipsFileOfOtherCaseKeepsItsCharts)
{
    managed_document doc;
    doc.load(XQ_TEST_DATA_DIR "/real-world/123233_charts.xlsx", false);
    xq::xml_part_t* worktable = worktable_part(doc);
    ASSERT_NE(worktable, nullptr);
    xq::xml_part_t* drawing = child_of(worktable->get_child_parts(), drawing_kind);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(document_test::children_of(drawing->get_child_parts(), chart_kind).size(), 4u);
}

// A link whose relationship targets a fragment goes to that place in the workbook; a link whose
// relationship is missing is dropped with a warning, and the sheet loads.
TEST(BrokenReferences, LinkTargetsThatAreNoPart)
{
    package_builder package;
    // Three links: rId5 is a record targeting a fragment, rId9 has no record at all, and rId6 is a
    // record of a web address.
    set_sheet(package, "<hyperlinks><hyperlink ref=\"A1\" r:id=\"rId5\"/><hyperlink ref=\"A2\" r:id=\"rId9\"/>"
                       "<hyperlink ref=\"A3\" r:id=\"rId6\"/></hyperlinks>");
    package.add_record(sheet_rels, {"rId5", "hyperlink", "#Sheet1!B2"});
    package.add_record(sheet_rels, {"rId6", "hyperlink", "https://example.com/", true});
    built_load run(package);
    EXPECT_EQ(last_message(), "The hyperlink at A2 names the missing relationship rId9: it is skipped.");
    const auto& links = run.doc.get_workbook_part()->get_workbook()->get_worksheet(std::uint64_t{0})
                            ->get_active_worktable()->get_hyperlink_manager();
    // The link at A2 is dropped, leaving the other two in document order.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links.location(0), "Sheet1!B2");
    EXPECT_FALSE(links.is_external(0));
    EXPECT_EQ(links.location(1), "https://example.com/");
    EXPECT_TRUE(links.is_external(1));
    run.save();
    const std::string sheet = saved_package(run.saved).text("xl/worksheets/sheet1.xml");
    // After saving, the fragment link is written as a location attribute on the hyperlink element.
    EXPECT_NE(sheet.find(" location=\"Sheet1!B2\"/>"), std::string::npos) << sheet;
}

// A part carried as bytes keeps a fragment record, which its bytes may name.
TEST(BrokenReferences, AFragmentRecordOfAPartKeptWholeIsWrittenBack)
{
    package_builder package;
    // The chartsheet's bytes name the drawing as rId7. The drawing's relationships file carries
    // rId2, a fragment hyperlink that nothing in the drawing's bytes names.
    const std::string chartsheet = "<chartsheet xmlns=\"urn:c\"><drawing r:id=\"rId7\" xmlns:r=\"urn:r\"/></chartsheet>";
    package.entries["xl/chartsheets/sheet1.xml"] = chartsheet;
    package.entries["xl/drawings/drawing1.xml"] = "<xdr:wsDr xmlns:xdr=\"urn:xdr\"/>";
    package.override_type("xl/chartsheets/sheet1.xml",
                          "application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml");
    package.override_type("xl/drawings/drawing1.xml", "application/vnd.openxmlformats-officedocument.drawing+xml");
    package.add_record(workbook_rels, {"rId4", "chartsheet", "chartsheets/sheet1.xml"});
    package.add_record("xl/chartsheets/_rels/sheet1.xml.rels", {"rId7", "drawing", "../drawings/drawing1.xml"});
    package.add_record("xl/drawings/_rels/drawing1.xml.rels", {"rId2", "hyperlink", "#Sheet1!A1"});
    built_load run(package);
    run.save();
    saved_package written(run.saved);
    bool found = false;
    // Saved entry names may differ from those built, so every drawing relationships file is
    // searched. found reflects the last such entry.
    for (const std::string& name : written.names)
        if (name.starts_with("xl/drawings/_rels/"))
            found = written.text(name).find("Id=\"rId2\"") != std::string::npos &&
                    written.text(name).find("Target=\"#Sheet1!A1\"") != std::string::npos;
    EXPECT_TRUE(found);
}

// A reference that leads nowhere skips what it names, with a warning, and the rest loads; what
// cannot be read at all is still refused, naming what is missing.
TEST(BrokenReferences, SkippedWithAWarningUnlessNothingIsLeft)
{
    // loads says whether load_document must return a document; message is the last message
    // expected in either case.
    struct broken_case {
        const char* label;
        void (*edit)(package_builder&);
        bool loads;
        std::string message;
    };
    const broken_case cases[] = {
        {"record without Id",
         [](package_builder& p) {
             // rfind("</") finds the closing tag of the relationships list, so the record is added
             // as its last child.
             p.entries[workbook_rels].insert(p.entries[workbook_rels].rfind("</"),
                                             "<Relationship Type=\"" + document_test::rel_doc +
                                                 "pivotCacheDefinition\" Target=\"pivotCache/pivotCacheDefinition1.xml\"/>");
         },
         true,
         "A relationship without Id, Type or Target is skipped (Id \"\", Target "
         "\"pivotCache/pivotCacheDefinition1.xml\")."},
        {"record without Target",
         [](package_builder& p) {
             p.entries[workbook_rels].insert(p.entries[workbook_rels].rfind("</"),
                                             "<Relationship Id=\"rId8\" Type=\"" + document_test::rel_doc + "theme\"/>");
         },
         true, "A relationship without Id, Type or Target is skipped (Id \"rId8\", Target \"\")."},
        {"part not in the package",
         [](package_builder& p) { p.add_record(workbook_rels, {"rId8", "theme", "theme/theme1.xml"}); }, true,
         "The part theme/theme1.xml named in xl/_rels/workbook.xml.rels is not in the package: the reference is "
         "skipped."},
        {"no workbook part", [](package_builder& p) { p.entries.erase("xl/workbook.xml"); }, false,
         "The workbook part xl/workbook.xml named in _rels/.rels is not in the package."},
        {"no sheet left",
         [](package_builder& p) {
             // Replaces every workbook record, leaving no relationship for the sheet and only the
             // shared strings record.
             p.entries[workbook_rels] = package_builder::rels({{"rId3", "sharedStrings", "sharedStrings.xml"}});
         },
         false, "The workbook lists no sheet that can be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        package_builder package;
        c.edit(package);
        public_load run(package);
        EXPECT_EQ(last_message(), c.message);
        // ASSERT ends the whole test on a mismatch, so later cases are not run after an unexpected
        // load or refusal.
        ASSERT_EQ(run.doc != nullptr, c.loads);
        if (c.loads) {
            // In each case that loads, the built package's single sheet survives the skipped
            // reference.
            EXPECT_EQ(wb_sheet_count(run.wb()), 1);
        }
    }
}

// A sheet listed with an empty relationship id (Excel's "Module" sheets), or one naming no
// relationship, is left out; names local to the sheets after it and the active tab keep pointing
// at the same sheets. Several such sheets around the one kept go in one pass, each reported (the
// first listed last).
TEST(BrokenReferences, SheetsWithoutTheirPartsAreLeftOut)
{
    struct row {
        const char* label;
        std::string book_view;
        std::string sheets;
        std::string names;
        std::string message;
    };
    // In "several around", M1 and M3 have empty ids and M2 names rId9, which has no record. Sheet1
    // is the third listed, with activeTab 2, and Gone and Also are local to sheets that are left
    // out.
    const row rows[] = {
        {"one before", "activeTab=\"1\"",
         "<sheet name=\"Module\" sheetId=\"2\" r:id=\"\"/><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>",
         "<definedName name=\"Gone\" localSheetId=\"0\">Module!$A$1</definedName>"
         "<definedName name=\"Kept\" localSheetId=\"1\">Sheet1!$A$1</definedName>",
         "The sheet \"Module\" has no part in the package: it is skipped."},
        {"several around", "activeTab=\"2\" firstSheet=\"2\"",
         "<sheet name=\"M1\" sheetId=\"2\" r:id=\"\"/><sheet name=\"M2\" sheetId=\"3\" r:id=\"rId9\"/>"
         "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"M3\" sheetId=\"4\" r:id=\"\"/>",
         "<definedName name=\"Gone\" localSheetId=\"0\">M1!$A$1</definedName>"
         "<definedName name=\"Kept\" localSheetId=\"2\">Sheet1!$A$1</definedName>"
         "<definedName name=\"Also\" localSheetId=\"3\">M3!$A$1</definedName>",
         "The sheet \"M1\" has no part in the package: it is skipped."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.label);
        package_builder package;
        package.entries["xl/workbook.xml"] = "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r +
                                             "\"><bookViews><workbookView " + r.book_view + "/></bookViews><sheets>" +
                                             r.sheets + "</sheets><definedNames>" + r.names + "</definedNames></workbook>";
        public_load run(package);
        ASSERT_NE(run.doc, nullptr) << last_message();
        // The last message names the first sheet listed, because the sheets are reported from last
        // to first.
        EXPECT_EQ(last_message(), r.message);
        ASSERT_EQ(wb_sheet_count(run.wb()), 1);
        EXPECT_STREQ(wb_sheet_name(run.wb(), 0), "Sheet1");
        // The active tab follows Sheet1 to its new index 0, whether it was listed at 1 or at 2.
        EXPECT_EQ(wb_get_active_sheet(run.wb()), 0);
        // Names local to the sheets left out are dropped, so only Kept remains.
        ASSERT_EQ(wb_defined_name_num(run.wb()), 1);
        int local = 0;
        EXPECT_STREQ(wb_get_defined_name(run.wb(), 0, &local), "Kept");
        // In both rows, the kept name's local sheet comes out as 1, and wb_get_local_name names
        // Sheet1.
        EXPECT_EQ(local, 1);
        EXPECT_STREQ(wb_get_local_name(run.wb(), 0), "Sheet1");
    }
}

// Excel's own file with a "Module" sheet of no part loads its worksheet.
TEST(BrokenReferences, ExcelsModuleSheetIsSkipped)
{
    xq_document* doc = load_document(XQ_TEST_DATA_DIR "/real-world/60825.xlsx");
    ASSERT_NE(doc, nullptr) << last_message();
    EXPECT_EQ(wb_sheet_count(doc_get_workbook(doc)), 1);
    EXPECT_STREQ(wb_sheet_name(doc_get_workbook(doc), 0), "Sheet1");
    doc_release(doc);
}

// A picture below a VML drawing (a header's or a form control's) is no kind the tables place
// there: it is carried with the drawing, whose shapes are written back as read naming it by the
// id the save gives it.
TEST(BrokenReferences, APictureBelowAVmlDrawingIsKeptWithIt)
{
    package_builder package;
    // The VML shape refers to the picture only through o:relid rId3.
    const std::string vml = "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\">"
                            "<v:shape id=\"_x0000_s1025\"><v:imagedata o:relid=\"rId3\"/></v:shape></xml>";
    const std::string picture = "EMF picture bytes";
    set_sheet(package, "<legacyDrawingHF r:id=\"rId2\"/>");
    package.entries["xl/drawings/vmlDrawing1.vml"] = vml;
    package.default_type("vml", "application/vnd.openxmlformats-officedocument.vmlDrawing");
    package.entries["xl/media/image1.emf"] = picture;
    package.default_type("emf", "image/x-emf");
    package.add_record(sheet_rels, {"rId2", "vmlDrawing", "../drawings/vmlDrawing1.vml"});
    package.add_record("xl/drawings/_rels/vmlDrawing1.vml.rels", {"rId3", "image", "../media/image1.emf"});
    built_load run(package);
    xq::xml_part_t* worktable = worktable_part(run.doc);
    ASSERT_NE(worktable, nullptr);
    xq::xml_part_t* drawing = child_of(worktable->get_child_parts(), vml_kind);
    ASSERT_NE(drawing, nullptr);
    // The VML drawing is kept as a read root rather than rebuilt, which is why its shapes can be
    // written back unchanged.
    EXPECT_NE(drawing->kept_root(), nullptr);
    xq::xml_part_t* image = child_of(drawing->get_child_parts(), 0);
    ASSERT_NE(image, nullptr);
    // The picture remembers the id it was read under, which is the one the VML text uses.
    EXPECT_STREQ(image->get_original_read_id(), "rId3");
    run.save();
    saved_package written(run.saved);
    const auto vml_entry = std::find_if(written.names.begin(), written.names.end(),
                                        [](const std::string& name) { return name.ends_with(".vml"); });
    ASSERT_NE(vml_entry, written.names.end());
    const std::string saved_vml = written.text(*vml_entry);
    // The save may give the picture a new id, so exactly one relid must be present, whatever its
    // value.
    const std::vector<std::string> ids = document_test::matches(saved_vml, "o:relid=\"(\\w+)\"");
    ASSERT_EQ(ids.size(), 1u) << saved_vml;
    // Putting rId3 back in place of that one id must restore the VML text exactly. This shows only
    // the id changed.
    EXPECT_EQ(std::regex_replace(saved_vml, std::regex("o:relid=\"\\w+\""), "o:relid=\"rId3\""), vml);
    const std::string rels = written.text(xq::relationships_entry_of(*vml_entry));
    const std::size_t id = rels.find("Id=\"" + ids.front() + "\"");
    ASSERT_NE(id, std::string::npos) << rels;
    // Adding 8 skips the characters of `Target="`, so target points at the first character of the
    // path.
    const std::size_t target = rels.find("Target=\"", id) + 8;
    std::string image_entry;
    // The relative target is joined to the VML entry's folder and normalised into an entry name,
    // whose bytes must equal the original picture.
    xq::normalise_part_name(std::string(xq::folder_of(*vml_entry)) + "/" + rels.substr(target, rels.find('"', target) - target),
                            image_entry);
    EXPECT_EQ(written.text(image_entry), picture);
}
