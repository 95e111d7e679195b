#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api_support.h"
#include "saved_formulas.h"

// Formulas calling one table among many by its name, alone or with its columns, while the sheet
// of the tables is edited: each follows its own table, never one whose name holds or starts its
// name (Region_1, Region_12), and a table's name in a text is left alone.
namespace {

using api_test::document;
using api_test::formula_at;
using api_test::last_message;
using api_test::scratch_file;

constexpr int table_count = 12;

// Sheet1: tables Region_1 to Region_12, each over two columns (Item, Amount) and three rows, side
// by side from column A with an empty column between them, Region_3's first item a formula of
// its row; Sheet2: the formulas; Sheet3: table Others.
bool make_book(xq_document* doc)
{
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* tables = wb_add_worksheet(wb, "Sheet1");
    xq_worksheet* formulas = wb_add_worksheet(wb, "Sheet2");
    xq_worksheet* others = wb_add_worksheet(wb, "Sheet3");
    bool made = tables && formulas && others;
    for (int k = 1; made && k <= table_count; ++k) {
        const int col = 3 * k - 2;
        made = ws_set_text(tables, 1, col, "Item") && ws_set_text(tables, 1, col + 1, "Amount")
               && ws_set_num(tables, 2, col + 1, k) && ws_set_num(tables, 3, col + 1, 10 * k)
               && ws_add_tabledef(tables, ("Region_" + std::to_string(k)).c_str(), 1, col, 3, col + 1);
    }
    made = made && ws_set_formula(tables, 2, 7, "[@Amount]*2") && ws_set_text(others, 1, 1, "Amount")
           && ws_add_tabledef(others, "Others", 1, 1, 2, 1);
    const char* texts[] = {"SUM(Region_1)+SUM(Region_12)", "sum(region_2)*2", "\"Region_1\"&A1",
                           "ROWS(Region_12[Amount])", "COUNT(Region_3)+Sheet1!Z10", "SUM(Others)+SUM(Region_1)"};
    for (int row = 1; made && row <= 6; ++row)
        made = ws_set_formula(formulas, row, 1, texts[row - 1]);
    made = made && wb_set_defined_name(wb, "Largest", "MAX(Region_12)", nullptr);
    if (!made)
        ADD_FAILURE() << last_message();
    return made;
}

// The formulas of sheet Sheet2 (at `sheet` after the edit): A1:A6, then the defined name and
// Region_3's formula where it stands after the edit (row 0: gone with its sheet).
std::vector<std::string> formulas_of(const document& book, int sheet, int row, int col)
{
    std::vector<std::string> read;
    for (int at = 1; at <= 6; ++at)
        read.push_back(formula_at(book.sheet(sheet), at, 1));
    read.emplace_back(wb_get_defined_name_expr(book.wb(), 0));
    if (row > 0)
        read.push_back(formula_at(book.sheet(0), row, col));
    return read;
}

xq_tabledef* table_named(xq_workbook* wb, const char* name)
{
    return ws_get_tabledef_by_name(wb_get_sheet(wb, 0), name);
}

TEST(TableNamesAmongTables, FollowTheirOwnTableThroughEdits)
{
    using edit = std::function<bool(xq_workbook*)>;
    const struct {
        const char* what;
        edit change;
        int row; // where Region_3's formula stands after the edit
        int col;
        std::vector<std::string> after; // Sheet2!A1:A6 and the defined name
        const char* column;             // the column Region_3's formula names; null: gone
    } cases[] = {
        {"nothing", [](xq_workbook*) { return true; }, 2, 7,
         {"SUM(Region_1)+SUM(Region_12)", "sum(region_2)*2", "\"Region_1\"&A1", "ROWS(Region_12[Amount])",
          "COUNT(Region_3)+Sheet1!Z10", "SUM(Others)+SUM(Region_1)", "MAX(Region_12)"}, "Amount"},
        {"a row inserted above the tables",
         [](xq_workbook* wb) { return ws_insert_row(wb_get_sheet(wb, 0), 1, 1) == 1; },
         3, 7,
         {"SUM(Region_1)+SUM(Region_12)", "sum(region_2)*2", "\"Region_1\"&A1", "ROWS(Region_12[Amount])",
          "COUNT(Region_3)+Sheet1!Z11", "SUM(Others)+SUM(Region_1)", "MAX(Region_12)"}, "Amount"},
        {"a row inserted below them", [](xq_workbook* wb) { return ws_insert_row(wb_get_sheet(wb, 0), 5, 1) == 1; },
         2, 7,
         {"SUM(Region_1)+SUM(Region_12)", "sum(region_2)*2", "\"Region_1\"&A1", "ROWS(Region_12[Amount])",
          "COUNT(Region_3)+Sheet1!Z11", "SUM(Others)+SUM(Region_1)", "MAX(Region_12)"}, "Amount"},
        {"Region_1's columns deleted", [](xq_workbook* wb) { return ws_delete_col(wb_get_sheet(wb, 0), 1, 2) == 1; }, 2,
         5,
         {"SUM(#REF!)+SUM(Region_12)", "sum(region_2)*2", "\"Region_1\"&A1", "ROWS(Region_12[Amount])",
          "COUNT(Region_3)+Sheet1!X10", "SUM(Others)+SUM(#REF!)", "MAX(Region_12)"}, "Amount"},
        {"Region_2 renamed", [](xq_workbook* wb) {
             td_set_display_name(table_named(wb, "Region_2"), "Goods");
             return true;
         },
         2, 7,
         {"SUM(Region_1)+SUM(Region_12)", "sum(Goods)*2", "\"Region_1\"&A1", "ROWS(Region_12[Amount])",
          "COUNT(Region_3)+Sheet1!Z10", "SUM(Others)+SUM(Region_1)", "MAX(Region_12)"}, "Amount"},
        {"Region_1 renamed", [](xq_workbook* wb) {
             td_set_display_name(table_named(wb, "Region_1"), "First");
             return true;
         },
         2, 7,
         {"SUM(First)+SUM(Region_12)", "sum(region_2)*2", "\"Region_1\"&A1", "ROWS(Region_12[Amount])",
          "COUNT(Region_3)+Sheet1!Z10", "SUM(Others)+SUM(First)", "MAX(Region_12)"}, "Amount"},
        {"Region_12's column renamed",
         [](xq_workbook* wb) { return td_set_col_name(table_named(wb, "Region_12"), 1, "Total") == 1; }, 2, 7,
         {"SUM(Region_1)+SUM(Region_12)", "sum(region_2)*2", "\"Region_1\"&A1", "ROWS(Region_12[Total])",
          "COUNT(Region_3)+Sheet1!Z10", "SUM(Others)+SUM(Region_1)", "MAX(Region_12)"}, "Amount"},
        {"Region_3's column renamed",
         [](xq_workbook* wb) { return td_set_col_name(table_named(wb, "Region_3"), 1, "Total") == 1; }, 2, 7,
         {"SUM(Region_1)+SUM(Region_12)", "sum(region_2)*2", "\"Region_1\"&A1", "ROWS(Region_12[Amount])",
          "COUNT(Region_3)+Sheet1!Z10", "SUM(Others)+SUM(Region_1)", "MAX(Region_12)"}, "Total"},
        {"the tables' sheet deleted",
         [](xq_workbook* wb) {
             wb_delete_sheet(wb, 0);
             return true;
         },
         0, 0,
         {"SUM(#REF!)+SUM(#REF!)", "sum(#REF!)*2", "\"Region_1\"&A1", "ROWS(#REF!)", "COUNT(#REF!)+#REF!",
          "SUM(Others)+SUM(#REF!)", "MAX(#REF!)"},
         nullptr},
    };
    const scratch_file file("names-among-tables.xlsx");
    {
        const document book(create_document());
        ASSERT_TRUE(make_book(book.doc));
        ASSERT_EQ(doc_save(book.doc, file.path().c_str()), 1) << last_message();
    }
    for (const bool loaded : {false, true}) {
        for (const auto& c : cases) {
            const document book(loaded ? doc_load(file.path().c_str()) : create_document());
            ASSERT_NE(book.doc, nullptr) << last_message();
            if (!loaded) {
                ASSERT_TRUE(make_book(book.doc));
            }
            xq::refuse("none");
            ASSERT_TRUE(c.change(book.wb())) << c.what << ": " << last_message();
            EXPECT_EQ(last_message(), "none") << c.what;
            // A saved formula names its own row as files write it.
            std::vector<std::string> after = c.after;
            const std::string column = c.column ? c.column : "";
            if (c.column)
                after.push_back((loaded ? "[[#This Row],[" + column + "]]" : "[@" + column + "]") + "*2");
            EXPECT_EQ(formulas_of(book, c.row > 0 ? 1 : 0, c.row, c.col), after)
                << c.what << (loaded ? " (loaded)" : "");
        }
    }
}

} // namespace
