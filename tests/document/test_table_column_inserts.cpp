#include "document/document_support.h"
#include "document/package_whole.h"
#include "document/table_insert_cases.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using document_test::package_entries;
using namespace table_inserts_test;
using zip_test::scratch_dir;

// Columns inserted at or inside a table move every cell as the sheet's columns move and write
// only the new columns' names, into their own header cells; a table without a header row has its
// names in its part only. The matching deletion gives the sheet back.
namespace {

namespace fs = std::filesystem;

void expect_unique_names(const std::vector<std::string>& names)
{
    std::set<std::string> folded;
    for (std::string name : names) {
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(folded.insert(name).second) << "two columns named " << name;
    }
}

// Each shape's package is loaded once: every case undoes its insertion before the next. Each
// case's copy is saved, then loaded again.
void run_cases(edit_kind kind)
{
    scratch_dir dir;
    struct copy {
        fs::path path;
        bool header;
        sheet_state want;
    };
    std::vector<copy> copies;
    for (const shape& s : shapes()) {
        const fs::path source = dir.path / (s.stem() + ".xlsx");
        write_package(s, source);
        xq_document* doc = load_document(source.string().c_str());
        ASSERT_NE(doc, nullptr) << last_message();
        xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(doc), 0);
        EXPECT_EQ(read_state(sheet), before(s));
        for (const insert_case& c : cases(kind)) {
            if (c.s.stem() != s.stem())
                continue;
            SCOPED_TRACE(c.stem());
            ASSERT_TRUE(run_edit(sheet, c, false)) << last_message();
            const sheet_state want = after(c);
            const sheet_state got = read_state(sheet);
            EXPECT_EQ(got, want);
            expect_unique_names(got.columns);
            const fs::path saved = dir.path / (c.stem() + ".xlsx");
            EXPECT_EQ(doc_save(doc, saved.string().c_str()), 1) << last_message();
            copies.push_back({saved, s.header, want});
            ASSERT_TRUE(run_edit(sheet, c, true)) << last_message();
            ASSERT_EQ(read_state(sheet), before(s));
        }
        doc_release(doc);
    }
    for (const copy& saved : copies) {
        SCOPED_TRACE(saved.path.stem().string());
        const std::string part = package_entries(saved.path)["xl/tables/table1.xml"];
        EXPECT_EQ(part.find("headerRowCount=\"0\"") == std::string::npos, saved.header) << part;
        xq_document* doc = load_document(saved.path.string().c_str());
        ASSERT_NE(doc, nullptr) << last_message();
        EXPECT_EQ(read_state(wb_get_sheet(doc_get_workbook(doc), 0)), saved.want);
        doc_release(doc);
    }
}

} // namespace

TEST(TableColumnInserts, WholeSheetColumnsMoveEveryCellAndNameOnlyTheNewColumns)
{
    run_cases(edit_kind::sheet_columns);
}

TEST(TableColumnInserts, RangeShiftsRightMoveEveryCellAndNameOnlyTheNewColumns)
{
    run_cases(edit_kind::range_right);
}

TEST(TableColumnInserts, TableColumnsTakeTheirNameOnlyInAHeaderRow)
{
    run_cases(edit_kind::table_column);
}

// A table without a header row starts with data: its first row takes the user's values, and a
// renamed column, or a cleared range over that row, writes no name into it.
TEST(TableColumnInserts, ATableWithoutAHeaderRowKeepsItsNamesInItsPart)
{
    scratch_dir dir;
    const shape s{3, false, false};
    const fs::path source = dir.path / "headerless.xlsx";
    write_package(s, source);
    xq_document* doc = load_document(source.string().c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(doc), 0);
    xq_tabledef* table = ws_get_tabledef_by_name(sheet, "T");
    ASSERT_NE(table, nullptr);

    EXPECT_EQ(td_set_col_name(table, 1, "renamed"), 1) << last_message();
    EXPECT_STREQ(td_col_name(table, 1), "renamed");
    EXPECT_EQ(ws_set_num(sheet, top, left, 7), 1) << last_message();
    ws_clear_contents(sheet, top, left + 1, top, left + 2);
    // The same refusals as with a header row.
    EXPECT_EQ(td_set_col_name(table, 0, "RENAMED"), 0);
    EXPECT_EQ(td_set_col_name(table, 5, "other"), 0);

    sheet_state want = before(s);
    want.columns[1] = "renamed";
    want.cells[{top, left}] = "7";
    want.cells.erase({top, left + 1});
    want.cells.erase({top, left + 2});
    EXPECT_EQ(read_state(sheet), want);

    const fs::path saved = dir.path / "saved.xlsx";
    ASSERT_EQ(doc_save(doc, saved.string().c_str()), 1) << last_message();
    doc_release(doc);
    const std::string part = package_entries(saved)["xl/tables/table1.xml"];
    EXPECT_NE(part.find("headerRowCount=\"0\""), std::string::npos) << part;
    EXPECT_NE(part.find("name=\"renamed\""), std::string::npos) << part;
    doc = load_document(saved.string().c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    EXPECT_EQ(read_state(wb_get_sheet(doc_get_workbook(doc), 0)), want);
    doc_release(doc);
}

// A name past the int range counts for no number: the name made after the largest number steps
// past it rather than taking it again.
TEST(TableColumnInserts, AMadeNameStepsPastANameOutOfTheNumberRange)
{
    scratch_dir dir;
    const shape s{2, true, false, {"column2147483647", "Column2147483648"}};
    const fs::path source = dir.path / "large.xlsx";
    write_package(s, source);
    xq_document* doc = load_document(source.string().c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(doc), 0);
    ASSERT_EQ(ws_insert_col(sheet, left + 1, 1), 1) << last_message();
    const sheet_state got = read_state(sheet);
    EXPECT_EQ(got.columns, (std::vector<std::string>{"column2147483647", "column2147483649", "Column2147483648"}));
    EXPECT_EQ(got.cells.at({top, left + 1}), "column2147483649");
    doc_release(doc);
}
