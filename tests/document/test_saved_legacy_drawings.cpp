#include "document/document_support.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "document/object_note_packages.h"
#include "document/saved_round_trip.h"
#include "support/sheet_model.h"

using document_test::matches;
using document_test::resolved;
using document_test::saved_package;
using zip_test::scratch_dir;

// Legacy drawings of loaded sheets: note boxes as their authors left them, text boxes and the
// ActiveX controls with their parts, written back through a save and a row or column edit.
namespace {

std::string data_file(const char* name)
{
    return std::string(XQ_TEST_DATA_DIR) + "/" + name;
}

// Loads the file, lets edit change its first sheet and saves it.
saved_package load_edit_save(const scratch_dir& dir, const char* file,
                             const std::function<void(xq_worksheet*)>& edit = {})
{
    xq_document* doc = load_document(data_file(file).c_str());
    EXPECT_NE(doc, nullptr) << api_test::last_message();
    if (edit)
        edit(wb_get_sheet(doc_get_workbook(doc), 0));
    const std::string path = (dir.path / "saved.xlsx").string();
    EXPECT_EQ(doc_save(doc, path.c_str()), 1) << api_test::last_message();
    doc_release(doc);
    return saved_package(dir.path / "saved.xlsx");
}

// The note shape whose x:Row and x:Column are the 0-based cell, with everything inside it.
std::string note_at(const std::string& vml, int row, int col)
{
    const std::regex shape("<v:shape [^>]*>(?:(?!</v:shape>)[\\s\\S])*?<x:Row>" + std::to_string(row) +
                           "</x:Row><x:Column>" + std::to_string(col) + "</x:Column>[\\s\\S]*?</v:shape>");
    std::smatch found;
    return std::regex_search(vml, found, shape) ? found[0].str() : std::string();
}

std::string anchor_of(const std::string& shape)
{
    const std::vector<std::string> anchors = matches(shape, "<x:Anchor>\\s*([^<]*)</x:Anchor>");
    return anchors.empty() ? std::string() : anchors.front();
}

// The target of the relationship with that id in a relationships part, resolved from folder.
std::string target_of(saved_package& saved, const std::string& rels, const std::string& folder, const std::string& id)
{
    const std::vector<std::string> records = matches(saved.text(rels), "(<Relationship [^>]*Id=\"" + id + "\"[^>]*>)");
    const std::vector<std::string> targets = records.empty() ? records : matches(records.front(), "Target=\"([^\"]+)\"");
    if (targets.empty())
        return {};
    // openpyxl writes targets from the package root.
    return targets.front().starts_with('/') ? targets.front().substr(1) : resolved(folder, targets.front());
}

// The sheet's drawing of comments (the one legacyDrawing names), found through its relationship:
// a save may name parts otherwise than the file did.
std::string notes_drawing(saved_package& saved, const std::string& sheet = "sheet1")
{
    const std::vector<std::string> ids =
        matches(saved.text("xl/worksheets/" + sheet + ".xml"), "<legacyDrawing [^>]*r:id=\"(\\w+)\"");
    if (ids.empty())
        return {};
    return target_of(saved, "xl/worksheets/_rels/" + sheet + ".xml.rels", "xl/worksheets/", ids.front());
}

std::string comments_part(saved_package& saved, const std::string& sheet = "sheet1")
{
    const std::vector<std::string> targets = matches(saved.text("xl/worksheets/_rels/" + sheet + ".xml.rels"),
                                                     "Type=\"[^\"]*/comments\" Target=\"([^\"]+)\"");
    return targets.empty() ? std::string() : resolved("xl/worksheets/", targets.front());
}

} // namespace

// A LibreOffice note shown always and one it resized, and the hand file's pinned note: each is
// written back with its own box, and a row inserted above moves the box by one row with its cell.
TEST(SavedLegacyDrawings, LoadedNotesKeepTheirBoxAndMoveWithTheirCell)
{
    struct note_case {
        const char* file;
        int row, col; // 0-based, as the drawing numbers them
        bool shown;
        const char* anchor;
        const char* moved_anchor;
        const char* look; // markup of the box that the generated note does not have
    };
    const note_case cases[] = {
        {"lo-notes-shown-resized.xlsx", 1, 1, true, "2, 18, 0, 8, 3, 84, 4, 15", "2, 18, 1, 8, 3, 84, 5, 15",
         "fillcolor=\"#729fcf\""},
        {"lo-notes-shown-resized.xlsx", 2, 0, false, "1, 28, 4, 7, 4, 37, 14, 7", "1, 28, 5, 7, 4, 37, 15, 7",
         "height:127.5pt"},
        {"hand-legacy-drawing.xlsx", 2, 1, true, "2, 15, 1, 10, 5, 20, 7, 4", "2, 15, 2, 10, 5, 20, 8, 4",
         "fillcolor=\"#ffffe1\""},
    };
    for (const note_case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " note at " + std::to_string(c.row) + "," + std::to_string(c.col));
        scratch_dir plain_dir;
        saved_package plain = load_edit_save(plain_dir, c.file);
        const std::string plain_vml = plain.text(notes_drawing(plain));
        const std::string note = note_at(plain_vml, c.row, c.col);
        ASSERT_FALSE(note.empty()) << plain_vml;
        EXPECT_EQ(anchor_of(note), c.anchor);
        EXPECT_EQ(note.find("<x:Visible/>") != std::string::npos, c.shown) << note;
        EXPECT_NE(note.find(c.look), std::string::npos) << note;

        scratch_dir moved_dir;
        saved_package moved = load_edit_save(moved_dir, c.file, [](xq_worksheet* ws) { ws_insert_row(ws, 1, 1); });
        const std::string vml = moved.text(notes_drawing(moved));
        EXPECT_TRUE(note_at(vml, c.row, c.col).empty()) << vml;
        const std::string moved_note = note_at(vml, c.row + 1, c.col);
        ASSERT_FALSE(moved_note.empty()) << vml;
        EXPECT_EQ(anchor_of(moved_note), c.moved_anchor);
        EXPECT_EQ(moved_note.find("<x:Visible/>") != std::string::npos, c.shown) << moved_note;
        EXPECT_NE(moved_note.find(c.look), std::string::npos) << moved_note;
        std::string ref(1, static_cast<char>('A' + c.col));
        ref += std::to_string(c.row + 2);
        EXPECT_NE(moved.text(comments_part(moved)).find("ref=\"" + ref + "\""), std::string::npos);
    }
}

// Every note of a real workbook comes back once, with the anchor it was read with, whatever
// prefixes its drawing binds (openpyxl's are "ns0", "ns2"), and a second save of the saved file
// writes the same drawing.
TEST(SavedLegacyDrawings, RealWorkbookNotesKeepTheirAnchors)
{
    for (const char* file : {"real-world/commentTest.xlsx", "opx-names-links-comments.xlsx"}) {
        SCOPED_TRACE(file);
        saved_package original(data_file(file));
        const std::string read = original.text(notes_drawing(original));
        scratch_dir dir;
        saved_package saved = load_edit_save(dir, file);
        const std::string written = saved.text(notes_drawing(saved));
        EXPECT_EQ(matches(written, "<x:Anchor>\\s*([^<]*)</x:Anchor>"), matches(read, "<x:Anchor>\\s*([^<]*)</x:Anchor>"));
        EXPECT_EQ(matches(written, "(ObjectType=\"Note\")").size(), matches(read, "(ObjectType=\"Note\")").size()) << written;

        scratch_dir again_dir;
        xq_document* doc = load_document((dir.path / "saved.xlsx").string().c_str());
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc_save(doc, (again_dir.path / "again.xlsx").string().c_str()), 1);
        doc_release(doc);
        saved_package again(again_dir.path / "again.xlsx");
        EXPECT_EQ(again.text(notes_drawing(again)), written);
    }
}

// A comment added or replaced gets the generated hidden note, numbered past every shape id the
// drawing gives; a comment deleted with its row takes its note along and nothing else.
TEST(SavedLegacyDrawings, NewAndChangedCommentsGetTheGeneratedNote)
{
    struct edit_case {
        const char* what;
        std::function<void(xq_worksheet*)> edit;
        int generated_row, generated_col; // -1: no generated note
        bool pinned_kept;
    };
    const edit_case cases[] = {
        {"a comment added", [](xq_worksheet* ws) { worktable(ws).get_comments().add(5, 4, "new", "me"); }, 4, 3, true},
        {"the pinned comment replaced",
         [](xq_worksheet* ws) { worktable(ws).get_comments().add(3, 2, "changed", "Ann"); }, 2, 1, false},
        {"the pinned comment hidden", [](xq_worksheet* ws) { worktable(ws).get_comments().show(3, 2, false); }, 2, 1,
         false},
        {"its row deleted", [](xq_worksheet* ws) { ws_delete_row(ws, 3, 3); }, -1, -1, false},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.what);
        scratch_dir dir;
        saved_package saved = load_edit_save(dir, "hand-legacy-drawing.xlsx", c.edit);
        const std::string vml = saved.text(notes_drawing(saved));
        EXPECT_EQ(vml.find("<x:Visible/>") != std::string::npos, c.pinned_kept) << vml;
        // The text box and the control's placeholder stay whatever happens to the comments.
        EXPECT_NE(vml.find("Kept text box"), std::string::npos) << vml;
        EXPECT_NE(vml.find("o:spid=\"_x0000_s1026\""), std::string::npos) << vml;
        const std::vector<std::string> ids = matches(vml, "<v:shape id=\"([^\"]+)\"");
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << vml;
        if (c.generated_row < 0) {
            EXPECT_EQ(vml.find("ObjectType=\"Note\""), std::string::npos) << vml;
            continue;
        }
        const std::string generated = note_at(vml, c.generated_row, c.generated_col);
        ASSERT_FALSE(generated.empty()) << vml;
        EXPECT_NE(generated.find("<v:shape id=\"_x0000_s1028\""), std::string::npos) << generated;
        EXPECT_NE(generated.find("visibility:hidden"), std::string::npos) << generated;
        EXPECT_NE(generated.find("fillcolor=\"infoBackground [80]\""), std::string::npos) << generated;
        EXPECT_EQ(matches(vml, "<v:shapetype id=\"(_x0000_t202)\"").size(), 1u) << "the drawing's own note type serves";
    }
}

// The check box of Sheet1 (controls wrapping the control with its controlPr) and of Sheet2 (a
// bare controls element) are written back with their activeX parts, binaries and pictures under
// ids that agree, and a row inserted above leaves them where they were.
TEST(SavedLegacyDrawings, ActiveXControlsKeepTheirParts)
{
    scratch_dir dir;
    saved_package saved = load_edit_save(dir, "hand-legacy-drawing.xlsx", [](xq_worksheet* ws) { ws_insert_row(ws, 1, 1); });
    struct sheet_case {
        const char* sheet;
        const char* shape;
        const char* name;
        char binary;
        bool with_picture;
    };
    for (const sheet_case& c : {sheet_case{"sheet1", "1026", "CheckBox1", 1, true},
                                sheet_case{"sheet2", "2049", "CheckBox2", 2, false}}) {
        SCOPED_TRACE(c.sheet);
        const std::string part = std::string("xl/worksheets/") + c.sheet + ".xml";
        const std::string rels = std::string("xl/worksheets/_rels/") + c.sheet + ".xml.rels";
        const std::string xml = saved.text(part);
        ASSERT_NE(xml.find("<controls"), std::string::npos) << xml;
        EXPECT_LT(xml.find("<legacyDrawing"), xml.find("<controls"));
        EXPECT_EQ(xml.find("<picture"), std::string::npos) << "a control's picture is no background: " << xml;
        const std::vector<std::string> ids =
            matches(xml, std::string("<control shapeId=\"") + c.shape + "\" r:id=\"(\\w+)\" name=\"" + c.name + "\"");
        ASSERT_FALSE(ids.empty()) << xml;
        for (const std::string& id : ids)
            EXPECT_EQ(id, ids.front()) << "the choice and the fallback name one part";
        EXPECT_NE(saved.text(rels).find("Id=\"" + ids.front() + "\" Type=\"http://schemas.openxmlformats.org/"
                                        "officeDocument/2006/relationships/control\""),
                  std::string::npos)
            << saved.text(rels);
        const std::string activex = target_of(saved, rels, "xl/worksheets/", ids.front());
        ASSERT_TRUE(saved.has(activex)) << activex;
        EXPECT_NE(saved.text(activex).find("ax:classid=\"{8BD21D40-EC42-11CE-9E0D-00AA006002F3}\""), std::string::npos);
        const std::string folder = activex.substr(0, activex.rfind('/') + 1);
        const std::string activex_rels = folder + "_rels" + activex.substr(activex.rfind('/')) + ".rels";
        const std::string binary = target_of(saved, activex_rels, folder, "rId1");
        ASSERT_TRUE(saved.has(binary)) << saved.text(activex_rels);
        EXPECT_EQ(saved.text(binary), std::string(64, c.binary));
        if (c.with_picture) {
            const std::vector<std::string> pictures = matches(xml, "<controlPr [^>]*r:id=\"(\\w+)\"");
            ASSERT_EQ(pictures.size(), 1u) << xml;
            EXPECT_TRUE(saved.has(target_of(saved, rels, "xl/worksheets/", pictures.front()))) << saved.text(rels);
            EXPECT_NE(xml.find("<xdr:row>3</xdr:row>"), std::string::npos) << "the control stays where it was";
            EXPECT_NE(xml.find("xmlns:x14=\""), std::string::npos) << "the choice's requirement stays bound";
        }
        // The placeholder shape the control names is in the sheet's drawing, with its picture.
        const std::string drawing = notes_drawing(saved, c.sheet);
        const std::string vml = saved.text(drawing);
        EXPECT_NE(vml.find(std::string("o:spid=\"_x0000_s") + c.shape + "\""), std::string::npos) << vml;
        if (c.with_picture) {
            const std::string vml_rels = resolved(drawing.substr(0, drawing.rfind('/') + 1), "_rels") +
                                         drawing.substr(drawing.rfind('/')) + ".rels";
            const std::vector<std::string> relid = matches(vml, "o:relid=\"(\\w+)\"");
            ASSERT_EQ(relid.size(), 1u);
            EXPECT_TRUE(saved.has(target_of(saved, vml_rels, drawing.substr(0, drawing.rfind('/') + 1), relid.front())))
                << saved.text(vml_rels);
        }
    }
}

// A note box moved by rows or columns inserted above or left of it stops at the sheet's last row
// or column with its size, as it stops at the first: readers draw a box past the sheet elsewhere.
TEST(SavedLegacyDrawings, MovedNoteBoxesStayInsideTheSheet)
{
    struct move_case {
        const char* file;
        std::function<void(xq_worksheet*)> edit;
        int row, col; // where the note stands after the edit, 0-based
        const char* ref;
        const char* anchor;
    };
    const move_case cases[] = {
        {"note-near-last-row.xlsx", [](xq_worksheet* ws) { ws_insert_row(ws, 1, 3); }, 1048572, 0, "A1048573",
         "1, 15, 1048570, 2, 3, 15, 1048575, 10"},
        {"note-near-last-col.xlsx", [](xq_worksheet* ws) { ws_insert_col(ws, 1, 3); }, 0, 16383, "XFD1",
         "16381, 15, 0, 2, 16383, 15, 4, 10"},
        // Short of the end, and away from it, the box moves the whole way.
        {"note-near-last-row.xlsx", [](xq_worksheet* ws) { ws_insert_row(ws, 1, 1); }, 1048570, 0, "A1048571",
         "1, 15, 1048570, 2, 3, 15, 1048575, 10"},
        {"note-near-last-col.xlsx", [](xq_worksheet* ws) { ws_delete_col(ws, 1, 2); }, 0, 16378, "XEY1",
         "16379, 15, 0, 2, 16381, 15, 4, 10"},
    };
    for (const move_case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " to " + c.ref);
        scratch_dir dir;
        saved_package saved = load_edit_save(dir, c.file, c.edit);
        const std::string vml = saved.text(notes_drawing(saved));
        const std::string note = note_at(vml, c.row, c.col);
        ASSERT_FALSE(note.empty()) << vml;
        EXPECT_EQ(anchor_of(note), c.anchor);
        EXPECT_NE(note.find("fillcolor=\"#ffffe1\""), std::string::npos) << "the note keeps its look: " << note;
        EXPECT_NE(saved.text(comments_part(saved)).find(std::string("ref=\"") + c.ref + "\""), std::string::npos);
    }
}

// x:Anchor numbers at the ends of 64 bits and past them are brought inside the sheet as the file
// is read, with a warning: the plain save writes them so, and an edit moves them without any sum
// leaving its range.
TEST(SavedLegacyDrawings, NoteAnchorsAtTheIntegerLimitsComeInsideTheSheet)
{
    struct limits_case {
        const char* what;
        std::function<void(xq_worksheet*)> edit;
        std::vector<std::pair<int, int>> notes; // 0-based, in the order of the file
        std::vector<std::string> anchors;
    };
    const limits_case cases[] = {
        {"plain",
         {},
         {{0, 0}, {1, 1}, {2, 2}},
         {"0, 0, 0, 0, 0, 0, 0, 0", "16383, 2147483647, 1048575, 2147483647, 16383, 2147483647, 1048575, 2147483647",
          "0, 2147483647, 0, 0, 1, 1, 2, 2"}},
        {"a row and a column inserted",
         [](xq_worksheet* ws) {
             ws_insert_row(ws, 1, 1);
             ws_insert_col(ws, 1, 1);
         },
         {{1, 1}, {2, 2}, {3, 3}},
         {"1, 0, 1, 0, 1, 0, 1, 0", "16383, 2147483647, 1048575, 2147483647, 16383, 2147483647, 1048575, 2147483647",
          "1, 2147483647, 1, 0, 2, 1, 3, 2"}},
    };
    for (const limits_case& c : cases) {
        SCOPED_TRACE(c.what);
        scratch_dir dir;
        xq_document* doc = load_document(data_file("note-anchor-limits.xlsx").c_str());
        ASSERT_NE(doc, nullptr) << api_test::last_message();
        EXPECT_NE(api_test::last_message().find("reaches outside the sheet: it is brought inside"), std::string::npos);
        if (c.edit)
            c.edit(wb_get_sheet(doc_get_workbook(doc), 0));
        const std::string path = (dir.path / "saved.xlsx").string();
        ASSERT_EQ(doc_save(doc, path.c_str()), 1) << api_test::last_message();
        doc_release(doc);
        saved_package saved(dir.path / "saved.xlsx");
        const std::string vml = saved.text(notes_drawing(saved));
        for (std::size_t i = 0; i < c.notes.size(); ++i) {
            const std::string note = note_at(vml, c.notes[i].first, c.notes[i].second);
            ASSERT_FALSE(note.empty()) << vml;
            EXPECT_EQ(anchor_of(note), c.anchors[i]);
        }
    }
}

namespace {

// Every legacy drawing the sheet's relationships name, in their order.
std::vector<std::string> legacy_drawings(saved_package& saved, const std::string& sheet = "sheet1")
{
    std::vector<std::string> drawings;
    for (const std::string& target : matches(saved.text("xl/worksheets/_rels/" + sheet + ".xml.rels"),
                                             "Type=\"[^\"]*/vmlDrawing\" Target=\"([^\"]+)\""))
        drawings.push_back(resolved("xl/worksheets/", target));
    return drawings;
}

// The markup of the drawing's first shape whose client data is of that type.
std::string shape_of_type(const std::string& vml, const std::string& type)
{
    const std::regex shape("<v:shape [^>]*>(?:(?!</v:shape>)[\\s\\S])*?ObjectType=\"" + type + "\"[\\s\\S]*?</v:shape>");
    std::smatch found;
    return std::regex_search(vml, found, shape) ? found[0].str() : std::string();
}

} // namespace

// Excel leaves "<br>" unclosed in a form button's text: such a drawing is read all the same, so
// that its note moves with its comment and keeps its box, while the button is written back as
// read with its text; a second load and save writes the same drawing.
TEST(SavedLegacyDrawings, ADrawingWithUnclosedLineBreaksIsReadAndItsNotesMove)
{
    struct drawing_case {
        const char* file;
        const char* button_text;
        const char* button_anchor;
    };
    const drawing_case cases[] = {
        {"unparsable-vml-with-note.xlsx", "<b>Multi<br/>Line</b>", "5, 14, 3, 6, 7, 3, 8, 0"},
        {"real-world/BrNotClosed.xlsx", "<b>Multi<br/>Line<br/>Text</b>", "2, 14, 3, 6, 4, 3, 8, 0"},
    };
    for (const drawing_case& c : cases) {
        SCOPED_TRACE(c.file);
        scratch_dir dir;
        saved_package saved = load_edit_save(dir, c.file, [](xq_worksheet* ws) { ws_insert_row(ws, 1, 1); });
        EXPECT_EQ(api_test::last_message().find("not well-formed"), std::string::npos) << api_test::last_message();
        const std::string vml = saved.text(legacy_drawings(saved).front());
        const std::string button = shape_of_type(vml, "Button");
        ASSERT_FALSE(button.empty()) << vml;
        EXPECT_NE(button.find(c.button_text), std::string::npos) << button;
        EXPECT_EQ(anchor_of(button), c.button_anchor);
        EXPECT_NE(button.find("<x:FmlaMacro>[0]!Button1_Click</x:FmlaMacro>"), std::string::npos) << button;

        scratch_dir again_dir;
        xq_document* doc = load_document((dir.path / "saved.xlsx").string().c_str());
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc_save(doc, (again_dir.path / "again.xlsx").string().c_str()), 1);
        doc_release(doc);
        saved_package again(again_dir.path / "again.xlsx");
        EXPECT_EQ(again.text(legacy_drawings(again).front()), vml);
    }

    // The note of B2, shown always, moves with its comment to B3 and keeps its box.
    scratch_dir dir;
    saved_package saved =
        load_edit_save(dir, "unparsable-vml-with-note.xlsx", [](xq_worksheet* ws) { ws_insert_row(ws, 1, 1); });
    const std::string vml = saved.text(notes_drawing(saved));
    EXPECT_TRUE(note_at(vml, 1, 1).empty()) << vml;
    const std::string note = note_at(vml, 2, 1);
    ASSERT_FALSE(note.empty()) << vml;
    EXPECT_EQ(anchor_of(note), "2, 15, 1, 10, 6, 15, 7, 4");
    EXPECT_NE(note.find("<x:Visible/>"), std::string::npos) << note;
    EXPECT_NE(note.find("margin-left:100pt;margin-top:10pt;width:150pt;height:80pt"), std::string::npos) << note;
    EXPECT_NE(note.find("fillcolor=\"#ffffe1\""), std::string::npos) << note;
    EXPECT_EQ(matches(vml, "(ObjectType=\"Note\")").size(), 1u) << vml;
    EXPECT_NE(saved.text(comments_part(saved)).find("ref=\"B3\""), std::string::npos);
}

// Two legacy drawings on one sheet, neither of header and footer pictures: each comment keeps
// the one note it met first, in whichever drawing it stands, moved with its cell; a second note
// of the same comment goes; a comment without a note gets one generated note, in the drawing the
// sheet names, numbered past the ids of both drawings.
TEST(SavedLegacyDrawings, EachCommentHasOneNoteAcrossTheSheetsDrawings)
{
    for (const int rows : {0, 1}) {
        SCOPED_TRACE(rows ? "a row inserted above" : "a plain save");
        scratch_dir dir;
        saved_package saved = load_edit_save(dir, "hand-two-legacy-drawings.xlsx", [rows](xq_worksheet* ws) {
            if (rows)
                ws_insert_row(ws, 1, rows);
        });
        const std::vector<std::string> drawings = legacy_drawings(saved);
        ASSERT_EQ(drawings.size(), 2u) << saved.text("xl/worksheets/_rels/sheet1.xml.rels");
        ASSERT_EQ(notes_drawing(saved), drawings[0]);
        for (const std::string& drawing : drawings)
            ASSERT_TRUE(saved.has(drawing)) << drawing;
        const std::string first = saved.text(drawings[0]);
        const std::string second = saved.text(drawings[1]);

        const std::string c4 = note_at(first, 3 + rows, 2);
        ASSERT_FALSE(c4.empty()) << first;
        EXPECT_EQ(anchor_of(c4), rows ? "3, 15, 3, 10, 5, 15, 7, 4" : "3, 15, 2, 10, 5, 15, 6, 4");
        EXPECT_NE(c4.find("<x:Visible/>"), std::string::npos) << c4;
        const std::string e6 = note_at(first, 5 + rows, 4);
        ASSERT_FALSE(e6.empty()) << first;
        EXPECT_NE(e6.find("<v:shape id=\"_x0000_s1029\""), std::string::npos) << e6;
        EXPECT_EQ(anchor_of(e6), rows ? "5, 15, 5, 10, 7, 15, 9, 4" : "5, 15, 4, 10, 7, 15, 8, 4");
        EXPECT_EQ(matches(first, "(ObjectType=\"Note\")").size(), 2u) << first;

        const std::string d5 = note_at(second, 4 + rows, 3);
        ASSERT_FALSE(d5.empty()) << second;
        EXPECT_EQ(anchor_of(d5), rows ? "4, 15, 4, 10, 6, 15, 8, 4" : "4, 15, 3, 10, 6, 15, 7, 4");
        EXPECT_NE(d5.find("fillcolor=\"#ccffcc\""), std::string::npos) << d5;
        EXPECT_EQ(matches(second, "(ObjectType=\"Note\")").size(), 1u) << "the second note of C4 goes: " << second;
        EXPECT_EQ(second.find("#ff0000"), std::string::npos) << second;
        EXPECT_EQ(second.find("infoBackground"), std::string::npos) << "no generated note: " << second;
        EXPECT_NE(second.find("Second drawing text box"), std::string::npos) << second;

        std::vector<std::string> ids = matches(first + second, "<v:shape id=\"([^\"]+)\"");
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << first << second;
        const std::string comments = saved.text(comments_part(saved));
        for (const std::string ref : {"C", "D", "E"})
            EXPECT_NE(comments.find("ref=\"" + ref + std::to_string(4 + rows + (ref[0] - 'C')) + "\""),
                      std::string::npos)
                << comments;
    }
}

// Two sheets naming one legacy drawing: each sheet's comments get their notes in a drawing of
// the sheet's own, named as Excel names them, taken from the shared one with their look (A1, B2, C3) or generated (D4),
// moved with their cells by an edit of that sheet alone; the other sheet's notes are not
// written there. Deleting either sheet leaves the other its notes, and the package whole.
TEST(SavedLegacyDrawings, ADrawingNamedByTwoSheetsGivesEachSheetItsNotes)
{
    struct shared_case {
        const char* name;
        std::function<void(xq_workbook*)> edit;
        std::vector<std::string> sheets;
        int rows;
    };
    const shared_case cases[] = {
        {"as read", {}, {"sheet1", "sheet2"}, 0},
        {"a row inserted in Sheet2", [](xq_workbook* wb) { ws_insert_row(wb_get_sheet(wb, 1), 1, 1); },
         {"sheet1", "sheet2"}, 1},
        {"Sheet1 deleted", [](xq_workbook* wb) { wb_delete_sheet(wb, 0); }, {"sheet2"}, 0},
        {"Sheet2 deleted", [](xq_workbook* wb) { wb_delete_sheet(wb, 1); }, {"sheet1"}, 0},
    };
    struct expected_note {
        int row;
        int col;
        std::string look;
    };
    for (const shared_case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        const std::filesystem::path source = dir.path / "source.xlsx";
        object_note_test::shared_notes_package().write(source);
        saved_package saved = document_test::round_trip(dir, source.string(), c.edit);
        std::set<std::string> drawings;
        for (const std::string& sheet : c.sheets) {
            SCOPED_TRACE(sheet);
            const std::string drawing = notes_drawing(saved, sheet);
            ASSERT_TRUE(saved.has(drawing)) << saved.text("xl/worksheets/" + sheet + ".xml");
            // The copy is named as the drawing it was taken from, letter case included.
            EXPECT_TRUE(std::regex_match(drawing, std::regex("xl/drawings/vmlDrawing[0-9]+\\.vml"))) << drawing;
            drawings.insert(drawing);
            const std::string vml = saved.text(drawing);
            const std::vector<expected_note> notes =
                sheet == "sheet1" ? std::vector<expected_note>{{0, 0, "fillcolor=\"#a1a1a1\""},
                                                               {1, 1, "fillcolor=\"#b2b2b2\""}}
                                  : std::vector<expected_note>{{2 + c.rows, 2, "fillcolor=\"#c3c3c3\""},
                                                               {3 + c.rows, 3, "infoBackground"}};
            for (const expected_note& note : notes)
                EXPECT_NE(note_at(vml, note.row, note.col).find(note.look), std::string::npos)
                    << note.row << "," << note.col << ": " << vml;
            EXPECT_EQ(matches(vml, "(ObjectType=\"Note\")").size(), 2u) << vml;
            EXPECT_EQ(matches(saved.text(comments_part(saved, sheet)), "(<comment )").size(), 2u);
        }
        EXPECT_EQ(drawings.size(), c.sheets.size()) << "each sheet has a drawing of its own";
    }
}

// A drawing a sheet names for its notes and for its header picture keeps both roles: the header
// picture with its image, the note of A1 with its look and a generated one for B2, also after a
// row inserted above has moved the notes.
TEST(SavedLegacyDrawings, ADrawingOfNotesAndHeaderPicturesKeepsBothRoles)
{
    for (const int rows : {0, 1}) {
        SCOPED_TRACE(rows ? "a row inserted above" : "as read");
        scratch_dir dir;
        const std::filesystem::path source = dir.path / "source.xlsx";
        object_note_test::both_roles_package().write(source);
        saved_package saved = document_test::round_trip(dir, source.string(), [rows](xq_workbook* wb) {
            if (rows)
                ws_insert_row(wb_get_sheet(wb, 0), 1, rows);
        });
        const std::string sheet = saved.text("xl/worksheets/sheet1.xml");
        const std::vector<std::string> notes_id = matches(sheet, "<legacyDrawing r:id=\"(\\w+)\"/>");
        const std::vector<std::string> header_id = matches(sheet, "<legacyDrawingHF r:id=\"(\\w+)\"/>");
        ASSERT_EQ(notes_id.size(), 1u) << sheet;
        ASSERT_EQ(header_id, notes_id) << sheet;
        const std::string drawing = notes_drawing(saved);
        const std::string vml = saved.text(drawing);
        const std::vector<std::string> picture = matches(vml, "<v:shape id=\"LH\"[^>]*><v:imagedata o:relid=\"(\\w+)\"");
        ASSERT_EQ(picture.size(), 1u) << vml;
        EXPECT_EQ(document_test::target_of(saved, drawing, picture.front()), "xl/media/image1.png");
        EXPECT_NE(note_at(vml, rows, 0).find("fillcolor=\"#a1a1a1\""), std::string::npos) << vml;
        EXPECT_NE(note_at(vml, 1 + rows, 1).find("infoBackground"), std::string::npos) << vml;
        EXPECT_EQ(matches(vml, "(ObjectType=\"Note\")").size(), 2u) << vml;
    }
}
