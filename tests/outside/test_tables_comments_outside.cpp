#include "outside/outside_tools.h"

#include <string>

#include "common/include/limits.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "writers/writers_support.h"

using outside_test::run_check;
using writers_test::range_of;
using zip_test::scratch_dir;

namespace {

// The comments of an openpyxl-written file on two sheets, loaded and saved again, and three new
// tables on a third sheet: one with a totals row and a preset style, and one made over headers
// typed before it, one of them ending in a blank, whose totals row names its columns without the
// table's name; a new comment on the third sheet gets the generated note. check_tables_comments.py
// holds what other applications must read back.
std::filesystem::path write_tables_comments(const scratch_dir& dir)
{
    writers_test::book doc({});
    doc.load(XQ_OUTSIDE_SCRIPTS "/../document/data/opx-names-links-comments.xlsx", false);
    xq::worktable_t& sheet = *doc.get_workbook()->add_worksheet("Tables", UINT64_MAX)->add_worktable({0, 0, 0, 0});

    xq::mta::tabledef_t* plain = sheet.add_tabledef("Plain", range_of("A1:B3"), nullptr);
    EXPECT_NE(plain, nullptr);
    EXPECT_TRUE(plain->set_column_name(0, "Key"));
    EXPECT_TRUE(plain->set_column_name(1, "Value"));
    EXPECT_TRUE(sheet.set_string(2, 1, "a", false));
    EXPECT_TRUE(sheet.set_value(2, 2, 1, false));
    EXPECT_TRUE(sheet.set_string(3, 1, "b", false));
    EXPECT_TRUE(sheet.set_value(3, 2, 2, false));

    xq::mta::tabledef_t* totals = sheet.add_tabledef("Totals", range_of("D1:F4"), "TableStyleLight9");
    EXPECT_NE(totals, nullptr);
    EXPECT_TRUE(totals->set_column_name(0, "Item & more"));
    EXPECT_TRUE(totals->set_column_name(1, "Count"));
    EXPECT_TRUE(totals->set_column_name(2, "Price"));
    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(sheet.set_string(row, 4, "item " + std::to_string(row), false));
        EXPECT_TRUE(sheet.set_value(row, 5, row * 10 - 10, false));
        EXPECT_TRUE(sheet.set_value(row, 6, row + 0.5, false));
    }
    totals->set_display_totals_row(true);
    totals->set_totals_row_func(1, xq::mta::totals_row_func_enum::sum);

    const char* headers[] = {"Name", "Amount", "Amount "};
    for (int col = 8; col <= 10; ++col)
        EXPECT_TRUE(sheet.set_string(1, col, headers[col - 8], false));
    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(sheet.set_string(row, 8, "region " + std::to_string(row), false));
        EXPECT_TRUE(sheet.set_value(row, 9, row * 10, false));
        EXPECT_TRUE(sheet.set_value(row, 10, row, false));
    }
    xq::mta::tabledef_t* typed = sheet.add_tabledef("Sales", range_of("H1:J4"), nullptr);
    EXPECT_NE(typed, nullptr);
    typed->set_display_totals_row(true);
    EXPECT_TRUE(sheet.set_formula(5, 9, "SUBTOTAL(109,[Amount])"));
    EXPECT_TRUE(sheet.set_formula(5, 10, "SUBTOTAL(109,[Amount ])"));

    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    EXPECT_NE(sheet.part_().create_child_part(relationships + "comments", nullptr), nullptr);
    EXPECT_NE(sheet.part_().create_child_part(relationships + "vmlDrawing", nullptr), nullptr);
    sheet.get_comments().add(8, 3, "A new note", "Author Three");
    return doc.save_to(dir, "tables-comments.xlsx");
}

// The hand-made workbook with a pinned note, a text box and ActiveX check boxes in its legacy
// drawings, loaded, moved down a row on Sheet1 and saved.
std::filesystem::path write_legacy_drawing(const scratch_dir& dir)
{
    writers_test::book doc({});
    doc.load(XQ_OUTSIDE_SCRIPTS "/../document/data/hand-legacy-drawing.xlsx", false);
    xq::worktable_t* sheet = doc.get_workbook()->get_worksheet("Sheet1")->get_worktable("Sheet1");
    EXPECT_TRUE(sheet->insert_row(xq::Limits::get().first_col, xq::Limits::get().last_col, 1, 1));
    return doc.save_to(dir, "legacy-drawing.xlsx");
}

// The hand-made sheet whose comments' notes stand in two legacy drawings, moved down a row and
// saved.
std::filesystem::path write_two_legacy_drawings(const scratch_dir& dir)
{
    writers_test::book doc({});
    doc.load(XQ_OUTSIDE_SCRIPTS "/../document/data/hand-two-legacy-drawings.xlsx", false);
    xq::worktable_t* sheet = doc.get_workbook()->get_worksheet("Sheet1")->get_worktable("Sheet1");
    EXPECT_TRUE(sheet->insert_row(xq::Limits::get().first_col, xq::Limits::get().last_col, 1, 1));
    return doc.save_to(dir, "two-legacy-drawings.xlsx");
}

} // namespace

TEST(OpenpyxlReads, TablesAndCommentsAsWritten)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_tables_comments.py", {"openpyxl", write_tables_comments(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
    const auto legacy = run_check("check_tables_comments.py", {"legacy", write_legacy_drawing(dir).string()});
    EXPECT_EQ(legacy.status, 0) << legacy.output;
    const auto two = run_check("check_tables_comments.py", {"two", write_two_legacy_drawings(dir).string()});
    EXPECT_EQ(two.status, 0) << two.output;
}

TEST(LibreOfficeShows, SheetsWithTablesAndCommentsAsWritten)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const auto written = write_tables_comments(dir);
    const auto legacy = write_legacy_drawing(dir);
    const auto two = write_two_legacy_drawings(dir);
    const auto missing = outside_test::convert_to_csv(
        {written, legacy, two}, {{"Main", "Other", "Tables"}, {"Sheet1", "Sheet2"}, {"Sheet1"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto shown = run_check("check_tables_comments.py", {"shown", dir.path.string()});
    EXPECT_EQ(shown.status, 0) << shown.output;

    // LibreOffice's own xlsx export of the file still holds the comments, and draws the new
    // note's box beside its cell.
    const scratch_dir profile;
    const auto exported_dir = dir.path / "exported";
    const auto converted = outside_test::run_program(
        {outside_test::soffice(), "--headless", "-env:UserInstallation=file://" + profile.path.string(), "--convert-to",
         "xlsx", "--outdir", exported_dir.string(), written.string()});
    const auto exported = exported_dir / written.filename();
    ASSERT_TRUE(std::filesystem::exists(exported)) << converted.output;
    const auto checked = run_check("check_tables_comments.py", {"exported", exported.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
