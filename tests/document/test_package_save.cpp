/*
 * Builds small workbooks in memory, saves them as standard packages into scratch folders and
 * checks the zip entries that result: their names and order, relationship records, content types,
 * byte-for-byte repeatability, carried parts and failure behaviour. The two_sheets fixture creates
 * a blank document with two worksheets, each holding one worktable. It also offers helpers that
 * hang raw-byte child parts off any part, let two image parts share one buffer, and save to a
 * named path. rel and rels_file rebuild the exact relationship XML expected, taking each Type from
 * the part constants table, so tests compare whole texts rather than fragments.
 */
#include "document/document_support.h"

#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/pass_through_part.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/parts/part_constants.h"

using document_test::error_of;
using document_test::managed_document;
using document_test::saved_package;
using xq::file_format_enum;
using xq::xml_part_t;
using zip_test::scratch_dir;

namespace {

// Every saved relationship and content-types file starts with this declaration; expected texts are
// compared byte for byte, so its quoting must match the writer's exactly.
constexpr std::string_view declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// Opening of the root element of every relationship file; rels_file puts record bodies between
// this and the closing tag.
constexpr std::string_view rels_open =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";

// Looks up the relationship type registered for a part kind, so expected records follow the same
// table the writer uses instead of hard-coded type strings.
std::string type_of(int kind)
{
    return xq::part_constants_of(kind).relationship_type;
}

// Builds one internal record with attributes in the writer's order Id, Type, Target; the external
// record in the pass-through test is spelled out by hand because it adds TargetMode.
std::string rel(std::string_view id, int kind, std::string_view target)
{
    return "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + type_of(kind) + "\" Target=\"" +
           std::string(target) + "\"/>";
}

// Wraps record bodies into a complete relationship file; an empty body gives an empty
// Relationships element.
std::string rels_file(const std::string& body)
{
    return std::string(declaration) + std::string(rels_open) + body + "</Relationships>";
}

// A blank workbook with sheets A and B, each with its worktable.
struct two_sheets : managed_document {
    // Worktable of sheet A; drawings and other sheet-level children are hung on its part, and the
    // save lists them under sheet1's relationships.
    xq::worktable_t* first = nullptr;
    // Worktable of sheet B; no test gives it children, so sheet2.xml is saved without a
    // relationship file.
    xq::worktable_t* second = nullptr;

    // Sheets are added A then B, which is the order in which they are saved as sheet1.xml and
    // sheet2.xml.
    two_sheets()
    {
        EXPECT_TRUE(create_blank_document());
        first = get_workbook()->add_worksheet("A", UINT64_MAX)->add_worktable({0, 0, 0, 0});
        second = get_workbook()->add_worksheet("B", UINT64_MAX)->add_worktable({0, 0, 0, 0});
    }
    // Creates a child of parent with the relationship type of kind, copies bytes into a buffer
    // allocated to their exact size, and sets the content type; it returns the part so callers can
    // still set an extension, target or read id.
    xml_part_t& add_raw(xml_part_t& parent, int kind, std::string_view bytes, std::string_view content_type)
    {
        xml_part_t* part = parent.create_child_part(type_of(kind), nullptr);
        // The buffer is exactly bytes.size() long, so no terminator is copied.
        std::memcpy(part->alloc_data_buffer(bytes.size()), bytes.data(), bytes.size());
        part->set_content_type(content_type);
        return *part;
    }
    // A drawing on sheet A showing one picture through two image parts; returns the second.
    xml_part_t& add_picture_twice()
    {
        // The drawing hangs off sheet A's worktable part, not off the worksheet, yet the layout
        // test expects it under sheet1's relationships.
        xml_part_t& drawing = *first->part_().create_child_part(type_of(19), nullptr);
        xml_part_t& image = add_raw(drawing, 14, "PNG1", "image/png");
        image.set_file_extension("png");
        // The second image part gets the first one's data through share_data, so the saver sees
        // two parts with one buffer.
        xml_part_t& again = *drawing.create_child_part(type_of(14), nullptr);
        again.share_data(image.get_data());
        again.set_content_type("image/png");
        again.set_file_extension("png");
        return again;
    }
    xml_part_t& workbook_part() { return *get_workbook_part(); }
    // Defaults to out.xlsx; tests that save more than once pass distinct names so that every
    // output stays available for comparison.
    std::filesystem::path save_to(const scratch_dir& dir, const std::string& name = "out.xlsx")
    {
        const auto path = dir.path / name;
        save(path.string().c_str(), file_format_enum::standard_package);
        return path;
    }
};

// A part whose writing fails the way a part writer's error does.
struct failing_part : xq::pass_through_part<13> {
    using pass_through_part::pass_through_part;
    // Throws while the package is being written, so the save test can check that this text reaches
    // the caller unchanged and that the file already at the path is kept.
    void output() override { throw xq::xqsheet_error("The theme cannot be written: broken colour."); }
};

} // namespace

// Entries come out with the package's relationship file first, then each part before its children
// and its own relationship file after them, and content types last.
TEST(PackageSave, LayoutOfAWorkbookWithADrawingAndOnePictureTwice)
{
    scratch_dir dir;
    two_sheets doc;
    xml_part_t& again = doc.add_picture_twice();

    const auto path = doc.save_to(dir);
    // After a successful save the document reports its file format as unknown.
    EXPECT_EQ(doc.get_file_format(), file_format_enum::unknown);
    saved_package saved(path);
    // Shared strings were never written by a sheet, so the part is neither saved nor listed.
    const std::vector<std::string> expected = {
        "_rels/.rels",
        "xl/workbook.xml",
        "xl/worksheets/sheet1.xml",
        "xl/drawings/drawing1.xml",
        "xl/media/image1.png",
        "xl/drawings/_rels/drawing1.xml.rels",
        "xl/worksheets/_rels/sheet1.xml.rels",
        "xl/worksheets/sheet2.xml",
        "xl/styles.xml",
        "xl/_rels/workbook.xml.rels",
        "[Content_Types].xml",
    };
    EXPECT_EQ(saved.names, expected);
    EXPECT_EQ(saved.text("_rels/.rels"), rels_file(rel("rId1", 1, "xl/workbook.xml")));
    // Records in each file are numbered from rId1: the sheets in sheet order, then styles.
    EXPECT_EQ(saved.text("xl/_rels/workbook.xml.rels"),
              rels_file(rel("rId1", 44, "worksheets/sheet1.xml") + rel("rId2", 44, "worksheets/sheet2.xml") +
                        rel("rId3", 12, "styles.xml")));
    // The worksheet lists its worktable's drawing, never the worktable.
    EXPECT_EQ(saved.text("xl/worksheets/_rels/sheet1.xml.rels"), rels_file(rel("rId1", 19, "../drawings/drawing1.xml")));
    // Each image part keeps a record of its own, rId1 and rId2, but both point at the one media
    // entry because the data is shared.
    EXPECT_EQ(saved.text("xl/drawings/_rels/drawing1.xml.rels"),
              rels_file(rel("rId1", 14, "../media/image1.png") + rel("rId2", 14, "../media/image1.png")));
    EXPECT_EQ(saved.text("xl/media/image1.png"), "PNG1");
    // The second image part's target is set to the entry it was saved under, the same one as the
    // first.
    EXPECT_EQ(std::string(again.get_target()), "xl/media/image1.png");
    // Defaults cover rels, xml and the png extension, so the image needs no override; overrides
    // name the remaining parts, sorted by part name.
    EXPECT_EQ(saved.text("[Content_Types].xml"),
              std::string(declaration) +
                  R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                  R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                  R"(<Default Extension="xml" ContentType="application/xml"/>)"
                  R"(<Default Extension="png" ContentType="image/png"/>)"
                  R"(<Override PartName="/xl/drawings/drawing1.xml" ContentType="application/vnd.openxmlformats-officedocument.drawing+xml"/>)"
                  R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
                  R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
                  R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
                  R"(<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
                  "</Types>");
}

// Equal content must give equal archive bytes, both across two saves of one document and across
// two documents.
TEST(PackageSave, TwoSavesAreByteIdentical)
{
    scratch_dir dir;
    two_sheets doc;
    doc.add_raw(doc.workbook_part(), 13, "<a:theme/>", "application/vnd.openxmlformats-officedocument.theme+xml");
    const auto one = doc.save_to(dir, "one.xlsx");
    const auto two = doc.save_to(dir, "two.xlsx");
    EXPECT_EQ(zip_test::read_file(one), zip_test::read_file(two));
    // A separately built document checks that the equality does not rest on anything kept by the
    // first document.
    two_sheets other;
    other.add_raw(other.workbook_part(), 13, "<a:theme/>", "application/vnd.openxmlformats-officedocument.theme+xml");
    EXPECT_EQ(zip_test::read_file(other.save_to(dir, "three.xlsx")), zip_test::read_file(one));
}

TEST(PackageSave, TopLevelPartsAreListedUnderTheNamesTheyAreSavedUnder)
{
    scratch_dir dir;
    two_sheets doc;
    // As loaded: a thumbnail stored as .jpeg, and a task-pane part whose folder is relative to
    // the workbook's, which at the package root would climb out of the package.
    xml_part_t& thumbnail = *doc.create_main_part(type_of(15));
    std::memcpy(thumbnail.alloc_data_buffer(3), "JPG", 3);
    thumbnail.set_content_type("image/jpeg");
    thumbnail.set_file_extension("jpg");
    // The target says .jpeg while the extension says jpg; the test expects the entry and the root
    // record to use thumbnail.jpg.
    thumbnail.set_target("docProps/thumbnail.jpeg");
    // Created with no data or target; the test expects it to be saved at
    // webextensions/taskpanes.xml.
    doc.create_main_part(type_of(77));

    saved_package saved(doc.save_to(dir));
    // Rejects any entry name with a leading .., a leading slash or an inner /../ segment.
    for (const auto& name : saved.names)
        EXPECT_FALSE(name.starts_with("..") || name.starts_with("/") || name.find("/../") != std::string::npos) << name;
    EXPECT_TRUE(saved.has("docProps/thumbnail.jpg"));
    EXPECT_TRUE(saved.has("webextensions/taskpanes.xml"));
    // Root records after the workbook follow creation order: rId2 for the thumbnail, rId3 for the
    // second main part.
    EXPECT_EQ(saved.text("_rels/.rels"),
              rels_file(rel("rId1", 1, "xl/workbook.xml") + rel("rId2", 15, "docProps/thumbnail.jpg") +
                        rel("rId3", 77, "webextensions/taskpanes.xml")));
}

TEST(PackageSave, PassThroughPartsKeepTheirExtensionIdsAndExternalRecords)
{
    scratch_dir dir;
    two_sheets doc;
    // A macro project as the loader leaves it: the table knows no extension for its type.
    xml_part_t& vba = doc.add_raw(doc.workbook_part(), 61, "VBA", "application/vnd.ms-office.vbaProject");
    // Unlike the thumbnail, the .bin name of the target is kept even though the extension is set
    // to xml, and a Default for bin is written with the part's content type.
    vba.set_file_extension("xml");
    vba.set_target("xl/vbaProject.bin");
    // A chartsheet carried as bytes refers to its drawing as rId7 and to an outside file; the
    // drawing, carried as bytes too, to its chart as rId3.
    xml_part_t& chartsheet =
        doc.add_raw(doc.workbook_part(), 17, "<chartsheet/>",
                    "application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml");
    // The record whose first field is false comes out with TargetMode External and its target
    // written as given.
    chartsheet.rels_items().push_back({false, type_of(20), "rId2", "file:///C:/data/outside.xlsx"});
    // This record keeps its id rId7 in the output, but its target is rewritten to the name the
    // drawing is saved under.
    chartsheet.rels_items().push_back({true, type_of(19), "rId7", "../drawings/drawing9.xml"});
    xml_part_t& drawing = doc.add_raw(chartsheet, 19, "<xdr/>", "application/vnd.openxmlformats-officedocument.drawing+xml");
    // The original read id ties the drawing to rId7, so that id is reused instead of numbering
    // from rId1.
    drawing.set_original_read_id("rId7");
    xml_part_t& chart = doc.add_raw(drawing, 20, "<c/>", "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
    chart.set_original_read_id("rId3");

    saved_package saved(doc.save_to(dir));
    EXPECT_TRUE(saved.has("xl/vbaProject.bin"));
    EXPECT_NE(saved.text("[Content_Types].xml").find(R"(<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>)"),
              std::string::npos);
    // The internal record comes before the external one, although the external one was pushed
    // first; the carried drawing is saved as drawing.xml, with no number.
    EXPECT_EQ(saved.text("xl/chartsheets/_rels/sheet1.xml.rels"),
              rels_file(rel("rId7", 19, "../drawings/drawing.xml") + "<Relationship Id=\"rId2\" Type=\"" + type_of(20) +
                        "\" Target=\"file:///C:/data/outside.xlsx\" TargetMode=\"External\"/>"));
    // Through its original read id, the chart keeps rId3 in the drawing's relationships.
    EXPECT_EQ(saved.text("xl/drawings/_rels/drawing.xml.rels"), rels_file(rel("rId3", 20, "charts/chart1.xml")));
    // A second save writes the same records again.
    const auto again = doc.save_to(dir, "again.xlsx");
    saved_package second(again);
    // A second save must write the same records, neither duplicating nor renumbering them.
    EXPECT_EQ(second.text("xl/chartsheets/_rels/sheet1.xml.rels"), saved.text("xl/chartsheets/_rels/sheet1.xml.rels"));
}

TEST(PackageSave, NoTwoPartsShareAnEntryName)
{
    scratch_dir dir;
    two_sheets doc;
    // Custom XML items each hold one properties part, whose name carries no number.
    for (const char* item : {"<a/>", "<b/>"}) {
        xml_part_t& custom = doc.add_raw(doc.workbook_part(), 2, item, "application/xml");
        doc.add_raw(custom, 3, item, "application/vnd.openxmlformats-officedocument.customXmlProperties+xml");
    }
    saved_package saved(doc.save_to(dir));
    std::vector<std::string> sorted = saved.names;
    std::sort(sorted.begin(), sorted.end());
    // On the sorted names, adjacent_find returns end only when no name occurs twice.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // The first properties part keeps the unnumbered name, the second gets a 2, and item2's
    // relationship file points at itemProps2.xml.
    EXPECT_EQ(saved.text("customXML/itemProps.xml"), "<a/>");
    EXPECT_EQ(saved.text("customXML/itemProps2.xml"), "<b/>");
    EXPECT_EQ(saved.text("customXML/_rels/item2.xml.rels"), rels_file(rel("rId1", 3, "itemProps2.xml")));
}

TEST(PackageSave, WriterErrorsKeepTheirTextAndLeaveTheOldFile)
{
    scratch_dir dir;
    two_sheets doc;
    const auto path = dir.path / "out.xlsx";
    // Prefills the target with known bytes, so the test can show that a failed save leaves them in
    // place.
    zip_test::write_file(path, "old");
    // Created with the workbook part as parent, given kind 13 and added under it, so its throwing
    // output runs during the save.
    auto failing = std::make_unique<failing_part>(&doc.workbook_part());
    failing->set_kind(13);
    doc.workbook_part().add_sub_part(std::move(failing), false);
    // error_of runs the lambda and returns the text of the caught xqsheet_error, which must equal
    // the thrown message.
    EXPECT_EQ(error_of<xq::xqsheet_error>([&] { doc.save(path.string().c_str(), file_format_enum::standard_package); }),
              "The theme cannot be written: broken colour.");
    EXPECT_EQ(zip_test::read_file(path), "old");
    // Only out.xlsx remains in the folder after the failure.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"out.xlsx"});
    // After the failed save the format reads standard_package, unlike the unknown seen after a
    // successful save.
    EXPECT_EQ(doc.get_file_format(), file_format_enum::standard_package);
}

TEST(PackageSave, UncreatableFileKeepsTheArchiveMessage)
{
    scratch_dir dir;
    two_sheets doc;
    const std::string message =
        error_of<xq::archive_error>([&] { doc.save(dir.path.string().c_str(), file_format_enum::standard_package); });
    EXPECT_NE(message.find("Can not create file"), std::string::npos) << message;
}

TEST(PackageSave, AWorksheetWritesAndListsTheChildrenOfItsFirstWorktable)
{
    scratch_dir dir;
    two_sheets doc;
    xq::worksheet_t* sheet = doc.get_workbook()->get_worksheet(std::uint64_t{0});
    // Added after first, so later is the second worktable of sheet A.
    xq::worktable_t* later = sheet->add_worktable({0, 0, 0, 0});
    ASSERT_NE(later, doc.first);
    doc.add_raw(doc.first->part_(), 18, "first", "application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings");
    doc.add_raw(later->part_(), 18, "later", "application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings");

    saved_package saved(doc.save_to(dir));
    // Only one printer settings record appears, numbered 1 and saved as .bin, and it comes from
    // the first worktable; later's part is neither listed nor written.
    EXPECT_EQ(saved.text("xl/worksheets/_rels/sheet1.xml.rels"),
              rels_file(rel("rId1", 18, "../printerSettings/printerSettings1.bin")));
    EXPECT_EQ(saved.text("xl/printerSettings/printerSettings1.bin"), "first");
    EXPECT_FALSE(saved.has("xl/printerSettings/printerSettings2.bin"));
}

TEST(PackageSave, DocumentsSavedOnTwoThreadsMatchOneThread)
{
    scratch_dir dir;
    // Builds and saves a document whose bytes do not depend on the thread that runs it, so each
    // result can be compared to one reference.
    auto build_and_save = [&](const std::string& name) {
        two_sheets doc;
        doc.add_picture_twice();
        doc.add_raw(doc.workbook_part(), 13, "<a:theme/>", "application/vnd.openxmlformats-officedocument.theme+xml");
        return zip_test::read_file(doc.save_to(dir, name));
    };
    const std::string reference = build_and_save("reference.xlsx");
    constexpr int rounds = 10;
    // One vector per thread, each written only by its own thread and read only after both joins.
    std::vector<std::string> results[2];
    auto work = [&](int thread) {
        for (int i = 0; i < rounds; ++i)
            results[thread].push_back(build_and_save(std::to_string(thread) + "_" + std::to_string(i) + ".xlsx"));
    };
    std::thread one(work, 0);
    std::thread two(work, 1);
    one.join();
    two.join();
    for (const auto& files : results) {
        ASSERT_EQ(files.size(), std::size_t{rounds});
        for (const auto& bytes : files)
            EXPECT_EQ(bytes, reference);
    }
}
