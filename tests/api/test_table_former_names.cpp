/*
 * These tests check what happens to a table's old name when its display name changes: it becomes
 * free again for new tables and defined names. The new display name stays reserved. The table's
 * own name follows the display name where the two matched ignoring case, and otherwise stays
 * reserved beside it. Each case opens a fresh document, renames the first table on Sheet1, and
 * then checks lookups and reservations. Formulas calling a renamed table and a new table that took
 * its old name keep pointing at the table each one named, through saving, loading, sheet edits and
 * further renames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api_support.h"
#include "saved_formulas.h"

// The name a table's display name was changed from is free again: the table's name follows its
// display name where the two were equal, as spreadsheet programs keep them.
namespace {

using api_test::document;
using api_test::entry_text;
using api_test::formula_at;
using api_test::last_message;
using api_test::name_taken;
using api_test::saved_formula;
using api_test::scratch_file;

// Sheet1 with table Sales over A1:B4 (Item, Amount: 10, 20, 30) and Sheet2.
xq_document* made_here()
{
    // Builds the book described above in a new document. A failed build is only recorded, and the
    // document is returned anyway, so the caller's checks run against whatever was built.
    xq_document* doc = create_document();
    if (!api_test::add_amounts_book(doc_get_workbook(doc), "Sales"))
        ADD_FAILURE() << last_message();
    return doc;
}

// Every case renames Sheet1's first table from Sales to Goods and then expects Sales to be usable
// again.
TEST(TableFormerNames, AreFreeOnceTheDisplayNameChanges)
{
    // Each case opens a document by its own route, and name_after is the table name expected once
    // the display name is Goods.
    const struct {
        const char* what;
        std::function<xq_document*()> open;
        const char* name_after; // the table's name once its display name is Goods
    } cases[] = {
        {"made here", made_here, "Goods"},
        {"written by libxlsxwriter", [] { return doc_load(XQ_TEST_DATA_DIR "/lxw-table-totals.xlsx"); }, "Goods"},
        {"written by LibreOffice", [] { return doc_load(XQ_TEST_DATA_DIR "/lo-bare-table-name.xlsx"); }, "Goods"},
        {"its name in another case",
         [] {
             xq_document* doc = made_here();
             // The name differs from the display name only in letter case, so it still counts as
             // equal and follows the rename to Goods.
             ws_set_tabledef_name(wb_get_sheet(doc_get_workbook(doc), 0), 0, "SALES");
             return doc;
         },
         "Goods"},
        {"its name another",
         [] {
             xq_document* doc = made_here();
             // A name unrelated to the display name is kept after the rename, so name_after stays
             // Table1.
             ws_set_tabledef_name(wb_get_sheet(doc_get_workbook(doc), 0), 0, "Table1");
             return doc;
         },
         "Table1"},
    };
    for (const auto& c : cases) {
        // Sales is free for a table, and in another book for a defined name.
        for (const bool table : {true, false}) {
            const document book(c.open());
            ASSERT_NE(book.doc, nullptr) << c.what << ": " << last_message();
            xq_worksheet* ws = book.sheet(0);
            xq_tabledef* td = ws_get_tabledef(ws, 0);
            // The last message is seeded with "none", so the check below proves the rename
            // recorded no refusal.
            xq::refuse("none");
            td_set_display_name(td, "Goods");
            EXPECT_EQ(last_message(), "none") << c.what;
            // The caller's handle stays the table's.
            EXPECT_STREQ(td_display_name(td), "Goods") << c.what;
            EXPECT_STREQ(td_name(td), c.name_after) << c.what;
            EXPECT_STREQ(ws_get_tabledef_name(ws, 0), c.name_after) << c.what;
            // Lookup by the new name returns the very handle held before the rename, and the old
            // name finds nothing.
            EXPECT_EQ(ws_get_tabledef_by_name(ws, c.name_after), td) << c.what;
            EXPECT_EQ(ws_get_tabledef_by_name(ws, "Sales"), nullptr) << c.what;
            // The name and the display name stay taken.
            for (const char* taken : {c.name_after, "goods"}) {
                // A refused defined name returns 0 and a refused table returns null, and both
                // leave the name_taken message.
                EXPECT_EQ(wb_set_defined_name(book.wb(), taken, "Sheet1!$B$2", nullptr), 0) << c.what << ", " << taken;
                EXPECT_EQ(last_message(), name_taken) << c.what << ", " << taken;
                EXPECT_EQ(ws_add_tabledef(ws, taken, 10, 1, 11, 1), nullptr) << c.what << ", " << taken;
                EXPECT_EQ(last_message(), name_taken) << c.what << ", " << taken;
            }
            if (table)
                EXPECT_NE(ws_add_tabledef(ws, "Sales", 10, 1, 11, 1), nullptr) << c.what << ": " << last_message();
            else
                EXPECT_EQ(wb_set_defined_name(book.wb(), "sales", "Sheet1!$B$2", nullptr), 1) << c.what << ": " << last_message();
        }
    }
}

// A loaded table whose name is not its display name reserves both, and its name stays when the
// display name changes.
TEST(TableFormerNames, ANameOtherThanTheDisplayNameStays)
{
    // The table keeps the name Table1 while its display name is Sales, so the saved part must
    // carry the two separately.
    const scratch_file file("name-not-display-name.xlsx");
    {
        const document book(made_here());
        ASSERT_EQ(ws_set_tabledef_name(book.sheet(0), 0, "Table1"), 1) << last_message();
        ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
    }
    const std::string table = entry_text(file.path(), "xl/tables/table1.xml");
    EXPECT_NE(table.find("name=\"Table1\" displayName=\"Sales\""), std::string::npos) << table;
    const document loaded(doc_load(file.path().c_str()));
    ASSERT_NE(loaded.doc, nullptr) << last_message();
    // Both names are tried on the second sheet, which shows the reservation covers the whole
    // workbook, and "table1" shows it ignores case.
    for (const char* taken : {"Sales", "table1"}) {
        EXPECT_EQ(ws_add_tabledef(loaded.sheet(1), taken, 1, 1, 2, 1), nullptr) << taken;
        EXPECT_EQ(last_message(), name_taken) << taken;
    }
    xq_tabledef* td = ws_get_tabledef(loaded.sheet(0), 0);
    // After the rename, Sales is freed but Table1 is not, because the name was never equal to the
    // display name.
    td_set_display_name(td, "Goods");
    EXPECT_STREQ(td_name(td), "Table1");
    EXPECT_NE(ws_add_tabledef(loaded.sheet(1), "Sales", 1, 1, 2, 1), nullptr) << last_message();
    EXPECT_EQ(ws_add_tabledef(loaded.sheet(1), "Table1", 5, 1, 6, 1), nullptr);
}

// Goods (formerly Sales) on Sheet1 and a new Sales on Sheet2, formulas calling both: each formula
// calls the table it named through the save, edits and renames.
TEST(TableFormerNames, FormulasCallTheNewTableOfTheFormerName)
{
    // The book is built, saved and closed first, so that every edit below starts from the same
    // loaded file.
    const scratch_file file("former-name.xlsx");
    {
        const document book(made_here());
        // Goods takes the display name first, so that Sales is free for the new table on Sheet2.
        td_set_display_name(ws_get_tabledef(book.sheet(0), 0), "Goods");
        xq_worksheet* other = book.sheet(1);
        // Sheet2's A1:A3 holds the header Rate and the values 0.5 and 1.5, which become the new
        // Sales table.
        ASSERT_TRUE(ws_set_text(other, 1, 1, "Rate") && ws_set_num(other, 2, 1, 0.5) && ws_set_num(other, 3, 1, 1.5))
            << last_message();
        ASSERT_NE(ws_add_tabledef(other, "Sales", 1, 1, 3, 1), nullptr) << last_message();
        // Sheet2's C1 calls both tables by bare name, and Sheet1's F1 uses column references plus
        // a plain cell reference that row and column inserts should shift.
        ASSERT_TRUE(ws_set_formula(other, 1, 3, "SUM(Goods)+SUM(Sales)") &&
                    ws_set_formula(book.sheet(0), 1, 6, "SUM(Goods[Amount])*ROWS(Sales[Rate])+B2"))
            << last_message();
        ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
    }
    // In the saved file, each table's name equals its display name, since the old Sales name
    // followed the rename to Goods.
    EXPECT_NE(entry_text(file.path(), "xl/tables/table1.xml").find("name=\"Goods\" displayName=\"Goods\""), std::string::npos);
    EXPECT_NE(entry_text(file.path(), "xl/tables/table2.xml").find("name=\"Sales\" displayName=\"Sales\""), std::string::npos);
    EXPECT_EQ(saved_formula(entry_text(file.path(), "xl/worksheets/sheet2.xml"), 1, 3), "SUM(Goods)+SUM(Sales)");

    using edit = std::function<void(const document&)>;
    // Each edit runs on its own fresh load of the saved file, and row and col give where Sheet1's
    // formula sits afterwards.
    const struct {
        const char* what;
        edit change;
        int row; // where Sheet1's formula stands after the edit
        int col;
        const char* first; // Sheet1's formula, then Sheet2's
        const char* second;
    } edits[] = {
        {"loaded", [](const document&) {}, 1, 6, "SUM(Goods[Amount])*ROWS(Sales[Rate])+B2", "SUM(Goods)+SUM(Sales)"},
        {"a row inserted above Goods", [](const document& b) { ws_insert_row(b.sheet(0), 1, 1); }, 2, 6,
         "SUM(Goods[Amount])*ROWS(Sales[Rate])+B3", "SUM(Goods)+SUM(Sales)"},
        {"a column inserted left of Goods", [](const document& b) { ws_insert_col(b.sheet(0), 1, 1); }, 1, 7,
         "SUM(Goods[Amount])*ROWS(Sales[Rate])+C2", "SUM(Goods)+SUM(Sales)"},
        {"the new Sales renamed",
         [](const document& b) { td_set_display_name(ws_get_tabledef_by_name(b.sheet(1), "Sales"), "Rates"); }, 1, 6,
         "SUM(Goods[Amount])*ROWS(Rates[Rate])+B2", "SUM(Goods)+SUM(Rates)"},
        {"Goods renamed Sales",
         [](const document& b) {
             // The new Sales must be renamed first, so that Sales is free when Goods takes it
             // back; the formulas then read Sales for Goods and Rates for the other table.
             td_set_display_name(ws_get_tabledef_by_name(b.sheet(1), "Sales"), "Rates");
             td_set_display_name(ws_get_tabledef_by_name(b.sheet(0), "Goods"), "Sales");
         },
         1, 6, "SUM(Sales[Amount])*ROWS(Rates[Rate])+B2", "SUM(Sales)+SUM(Rates)"},
        {"Goods's sheet deleted", [](const document& b) { wb_delete_sheet(b.wb(), 0); }, 0, 0, nullptr,
         "SUM(#REF!)+SUM(Sales)"},
    };
    for (const auto& e : edits) {
        const document loaded(doc_load(file.path().c_str()));
        ASSERT_NE(loaded.doc, nullptr) << last_message();
        xq::refuse("none");
        e.change(loaded);
        EXPECT_EQ(last_message(), "none") << e.what;
        // With Sheet1 deleted, the old Sheet2 becomes sheet 0, and first is null because Sheet1's
        // formula is gone.
        xq_worksheet* other = wb_get_sheet(loaded.wb(), e.first ? 1 : 0);
        EXPECT_EQ(formula_at(other, 1, 3), e.second) << e.what;
        // Setting the formula's text back must be accepted, which proves the text read out parses
        // again as it stands.
        EXPECT_EQ(ws_set_formula(other, 1, 3, e.second), 1) << e.what << ": " << last_message();
        if (!e.first)
            continue;
        EXPECT_EQ(formula_at(loaded.sheet(0), e.row, e.col), e.first) << e.what;
        EXPECT_EQ(ws_set_formula(loaded.sheet(0), e.row, e.col, e.first), 1) << e.what << ": " << last_message();
    }
}

} // namespace
