/*
 * Checks the comments part and the VML note shapes written for a sheet's comments.
 * `add_comment_parts` attaches the comments and vmlDrawing child parts to a worktable. Each test
 * then adds comments to its store, saves, and compares the text of xl/comments and
 * xl/drawings/vmlDrawing. `note_shape` builds one expected shape; only its number, zero-based row
 * and column, and anchor string vary.
 */
#include "writers/writers_support.h"

#include "common/include/limits.h"
#include "mta/table/comment.h"
#include "xqsheet/parts/part.h"

using writers_test::book;
using writers_test::saved_package;
using zip_test::scratch_dir;

namespace {

// The prefix of the relationship type URIs, to which `add_comment_parts` appends comments or
// vmlDrawing.
const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

const std::string comments_open = R"(<comments xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
                                  R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
                                  R"( xmlns:xr="http://schemas.microsoft.com/office/spreadsheetml/2014/revision")"
                                  R"( mc:Ignorable="xr">)";

// The fixed header that every drawing starts with, including the text-box shape type each note
// refers to by type="#_x0000_t202".
const std::string vml_prologue =
    R"(<xml xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office")"
    R"( xmlns:x="urn:schemas-microsoft-com:office:excel"><o:shapelayout v:ext="edit">)"
    R"(<o:idmap v:ext="edit" data="1"/></o:shapelayout><v:shapetype id="_x0000_t202" coordsize="21600,21600")"
    R"( o:spt="202" path="m,l,21600r21600,l21600,xe"><v:stroke joinstyle="miter"/>)"
    R"(<v:path gradientshapeok="t" o:connecttype="rect"/></v:shapetype>)";

// `number` is the shape id suffix, which the tests expect to start at 1025 in each drawing; `row`
// and `col` count from 0.
std::string note_shape(int number, int row, int col, const std::string& anchor)
{
    return R"(<v:shape id="_x0000_s)" + std::to_string(number) +
           R"(" type="#_x0000_t202" style='position:absolute; margin-left:1015.5pt;margin-top:9pt;width:96pt;)"
           R"(height:63.5pt;z-index:1; visibility:hidden' fillcolor="infoBackground [80]" strokecolor="none [81]")"
           R"( o:insetmode="auto"><v:fill color2="infoBackground [80]"/><v:shadow color="none [81]" obscured="t"/>)"
           R"(<v:path o:connecttype="none"/><v:textbox style='mso-direction-alt:auto'><div style='text-align:left'/>)"
           R"(</v:textbox><x:ClientData ObjectType="Note"><x:MoveWithCells/><x:SizeWithCells/>)"
           "<x:Anchor>" + anchor + R"(</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>)" +
           std::to_string(row) + "</x:Row><x:Column>" + std::to_string(col) + "</x:Column></x:ClientData></v:shape>";
}

// The comments and VML parts a loaded sheet with comments hangs under its worktable.
void add_comment_parts(xq::worktable_t& table)
{
    // ASSERT macros may only appear in functions returning void, so the helper returns nothing and
    // a failed ASSERT ends only the helper, not the calling test.
    ASSERT_NE(table.part_().create_child_part(relationships + "comments", nullptr), nullptr);
    ASSERT_NE(table.part_().create_child_part(relationships + "vmlDrawing", nullptr), nullptr);
}

xq::mta::rich_text runs(std::initializer_list<xq::mta::rich_text_run> list)
{
    xq::mta::rich_text text;
    // Each run is taken by value and appended in the order listed.
    for (xq::mta::rich_text_run run : list)
        text.append(run);
    return text;
}

} // namespace

TEST(CommentsWriter, CommentsAndNoteShapesFollowTheStoreOrder)
{
    scratch_dir dir;
    book doc;
    xq::worktable_t& table = doc.table();
    add_comment_parts(table);
    auto& store = table.get_comments();
    // Authors get ids in order of first use: "Ann & <Bo>" is 0 and Cy is 1, and the name is
    // escaped in the authors list.
    store.add(3, 2, "  on B3", "Ann & <Bo>");
    store.add(1, 1, "on A1", "Cy");
    saved_package saved(doc.save_to(dir));
    const std::string comments = saved.text("xl/comments1.xml");
    const std::string vml = saved.text("xl/drawings/vmlDrawing1.vml");
    // The expected text follows whichever coordinate `get_comment_coords` lists first, so the test
    // does not depend on insertion order.
    const auto cells = store.get_comment_coords();
    ASSERT_EQ(cells.size(), 2u);
    const bool b3_first = cells[0] == xq::coord_t(3, 2);
    const std::string b3 = R"(<comment ref="B3" authorId="0" shapeId="0"><text><r><rPr></rPr>)"
                           R"(<t xml:space="preserve">  on B3</t></r></text></comment>)";
    const std::string a1 = R"(<comment ref="A1" authorId="1" shapeId="0"><text><r><rPr></rPr>)"
                           R"(<t xml:space="preserve">on A1</t></r></text></comment>)";
    EXPECT_EQ(comments, comments_open + "<authors><author>Ann &amp; &lt;Bo&gt;</author><author>Cy</author></authors>"
                                        "<commentList>" +
                            (b3_first ? b3 + a1 : a1 + b3) + "</commentList></comments>");
    // Each box beside its cell, as spreadsheet programs place a new note: from the next column
    // and the row above (the first row at the top), two columns by four rows.
    const std::string b3_note = "2, 15, 1, 10, 4, 15, 5, 4";
    // B3 is row 2, column 1 counting from 0. Its box starts at column 2, row 1 and ends two
    // columns and four rows on, at column 4, row 5.
    const std::string a1_note = "1, 15, 0, 10, 3, 15, 4, 4";
    // Shape numbers follow the store order, 1025 and then 1026.
    EXPECT_EQ(vml, vml_prologue + (b3_first ? note_shape(1025, 2, 1, b3_note) + note_shape(1026, 0, 0, a1_note)
                                            : note_shape(1025, 0, 0, a1_note) + note_shape(1026, 2, 1, b3_note)) +
                       "</xml>");
    const std::string sheet = saved.text("xl/worksheets/sheet1.xml");
    // The sheet links its VML drawing through a `legacyDrawing` relationship.
    EXPECT_NE(sheet.find("<legacyDrawing r:id="), std::string::npos) << sheet;
}

TEST(CommentsWriter, RunPropertiesInTheirOrderWithNamedUnderline)
{
    scratch_dir dir;
    book doc;
    xq::worktable_t& table = doc.table();
    add_comment_parts(table);
    xq::mta::rich_text_run styled;
    styled.text = "x<y";
    styled.font.sz = 11;
    // Every font field is set, so the expected `rPr` shows the writer's fixed order, not the order
    // of assignment.
    styled.font.color.set_rgb(0xFFFF0000);
    styled.font.name = "Tahoma";
    styled.font.family = xq::mta::font_family_enum::swiss;
    styled.font.charset = 1;
    styled.font.strike = true;
    styled.font.b = true;
    styled.font.i = true;
    styled.font.u = xq::mta::underline_enum::double_;
    styled.font.vertAlign = xq::mta::v_align_run_enum::superscript;
    styled.font.scheme = xq::mta::font_scheme_enum::minor;
    xq::mta::rich_text_run half;
    half.text = "z";
    half.font.sz = 10.5;
    half.font.u = xq::mta::underline_enum::single;
    table.get_comments().add(1, 1, runs({styled, half}), "A");
    const std::string comments = saved_package(doc.save_to(dir)).text("xl/comments1.xml");
    // The underline is written by name, family swiss as 2, `b` as an empty element and `i` with
    // val="1".
    EXPECT_NE(comments.find(R"(<text><r><rPr><sz val="11"/><color rgb="FFFF0000"/><rFont val="Tahoma"/>)"
                            R"(<family val="2"/><charset val="1"/><strike val="1"/><b/><i val="1"/>)"
                            R"(<u val="double"/><vertAlign val="superscript"/><scheme val="minor"/></rPr>)"
                            R"(<t xml:space="preserve">x&lt;y</t></r><r><rPr><sz val="10.5"/><u val="single"/></rPr>)"
                            R"(<t xml:space="preserve">z</t></r></text>)"),
              std::string::npos)
        << comments;

    // What the library writes it reads back: the runs survive a load.
    writers_test::book reloaded({});
    reloaded.load((dir.path / "out.xlsx").string().c_str(), false);
    const xq::worktable_t* back = reloaded.get_workbook()->get_worksheet(0)->get_active_worktable();
    ASSERT_NE(back, nullptr);
    const xq::mta::rich_text* text = back->get_comments().richtext(1, 1);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->size(), 2u);
    // After the reload a few properties are checked: the named underline, bold, and the fractional
    // size 10.5.
    EXPECT_EQ(text->get_run(0)->font.u, xq::mta::underline_enum::double_);
    EXPECT_TRUE(text->get_run(0)->font.b);
    EXPECT_EQ(text->get_run(1)->font.sz, 10.5);
}

TEST(CommentsWriter, UnlistedAuthorIsAddedAsTheEmptyName)
{
    scratch_dir dir;
    book doc;
    xq::worktable_t& table = doc.table();
    add_comment_parts(table);
    table.get_comments().add(1, 1, "named", "Ann");
    table.get_comments().add(2, 1, "nobody's", nullptr);
    table.get_comments().add(3, 1, "nobody's either", nullptr);
    const std::string comments = saved_package(doc.save_to(dir)).text("xl/comments1.xml");
    // Both comments with a null author share one empty author entry with id 1, not a negative id.
    EXPECT_NE(comments.find("<authors><author>Ann</author><author></author></authors>"), std::string::npos) << comments;
    EXPECT_EQ(comments.find("authorId=\"-1\""), std::string::npos) << comments;
    EXPECT_NE(comments.find(R"(<comment ref="A2" authorId="1" shapeId="0">)"), std::string::npos) << comments;
    EXPECT_NE(comments.find(R"(<comment ref="A3" authorId="1" shapeId="0">)"), std::string::npos) << comments;
}

TEST(CommentsWriter, EmptyStoreAndSecondSheetEachStartAfresh)
{
    scratch_dir dir;
    book doc({"One", "Two", "Three"});
    add_comment_parts(doc.table(0));
    add_comment_parts(doc.table(1));
    add_comment_parts(doc.table(2));
    doc.table(1).get_comments().add(5, 5, "two", "B");
    doc.table(2).get_comments().add(1, 3, "three", "C");
    saved_package saved(doc.save_to(dir));
    // Sheet one has the parts but no comments, and it still writes empty authors, an empty comment
    // list and an empty drawing.
    EXPECT_EQ(saved.text("xl/comments1.xml"), comments_open + "<authors></authors><commentList></commentList></comments>");
    EXPECT_EQ(saved.text("xl/drawings/vmlDrawing1.vml"), vml_prologue + "</xml>");
    // Numbering starts again at 1025 in each drawing. E5 is row 4, column 4; its box runs from
    // column 5, row 3 to column 7, row 7.
    EXPECT_EQ(saved.text("xl/drawings/vmlDrawing2.vml"), vml_prologue + note_shape(1025, 4, 4, "5, 15, 3, 10, 7, 15, 7, 4") + "</xml>");
    // C1 is in the first row, so its box keeps row 0 as its top and runs from column 3 to column
    // 5.
    EXPECT_EQ(saved.text("xl/drawings/vmlDrawing3.vml"), vml_prologue + note_shape(1025, 0, 2, "3, 15, 0, 10, 5, 15, 4, 4") + "</xml>");
}

// At the sheet's last row and column the box stays inside the sheet, of its size, as close to
// its cell as it fits.
TEST(CommentsWriter, GeneratedNotesKeepTheirBoxInsideTheSheet)
{
    struct anchor_case {
        std::int32_t row, col; // counting from 1
        const char* anchor;
    };
    // `Limits` supplies the last row and column, used here counting from 1.
    const xq::Limits& sheet = xq::Limits::get();
    // For a cell on the last row the box ends on row 1048575 and starts four rows up. A cell three
    // rows higher gives the same box; only a cell four rows higher moves it, to rows 1048570 to
    // 1048574. Columns behave the same, with their limit at 16383.
    const anchor_case cases[] = {
        {sheet.last_row, 1, "1, 15, 1048571, 10, 3, 15, 1048575, 4"},
        {sheet.last_row - 3, 1, "1, 15, 1048571, 10, 3, 15, 1048575, 4"},
        {sheet.last_row - 4, 1, "1, 15, 1048570, 10, 3, 15, 1048574, 4"},
        {1, sheet.last_col, "16381, 15, 0, 10, 16383, 15, 4, 4"},
        {1, sheet.last_col - 2, "16381, 15, 0, 10, 16383, 15, 4, 4"},
        {1, sheet.last_col - 3, "16381, 15, 0, 10, 16383, 15, 4, 4"},
        {2, sheet.last_col - 4, "16380, 15, 0, 10, 16382, 15, 4, 4"},
        {sheet.last_row, sheet.last_col, "16381, 15, 1048571, 10, 16383, 15, 1048575, 4"},
    };
    scratch_dir dir;
    book doc;
    add_comment_parts(doc.table());
    for (const anchor_case& c : cases)
        doc.table().get_comments().add(c.row, c.col, "edge", "A");
    const std::string vml = saved_package(doc.save_to(dir)).text("xl/drawings/vmlDrawing1.vml");
    // All cases share one drawing. Each is found by its anchor together with its zero-based row
    // and column.
    for (const anchor_case& c : cases)
        EXPECT_NE(vml.find(std::string("<x:Anchor>") + c.anchor + "</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>" +
                           std::to_string(c.row - 1) + "</x:Row><x:Column>" + std::to_string(c.col - 1) + "</x:Column>"),
                  std::string::npos)
            << c.row << "," << c.col << ": " << vml;
}
