/*
 * Tests the table definition manager of a worksheet Table: adding tables with their checks and
 * messages, numbering their ids, renaming and listing them, and keeping them in step with totals
 * rows, row and column edits and the header lookup. Each test gets a fresh fixture table of full
 * sheet size and reaches its manager through a reference. Refusals are checked by a null or false
 * result together with the last runtime message. Many cases add a table named T, run one edit,
 * compare its range and delete T again, so every case starts from an empty manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/include/runtime_message.h"
#include "mta/table/cell/cell.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "support/last_message.h"

using xq::range_t;
using xq::mta::Table;
using xq::mta::tabledef_manager_t;
using xq::mta::tabledef_t;
using xq::mta::tabledef_type_enum;

namespace {

// The sheet size given to the fixture table; an edit spanning 1..all_cols or 1..all_rows covers a
// whole row or column, and a column of 16385 lies past the sheet.
constexpr int all_rows = 1048576;
constexpr int all_cols = 16384;

// Each test builds its own Table, so tables, ids and merged cells never carry over between tests.
struct TableDefManager : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, all_rows, all_cols};
    // Bound to the table's manager at construction; this works because table is declared, and so
    // initialized, before this member.
    tabledef_manager_t& tables = table.get_tabledef_manager();

    // Every table the fixture adds is of the worksheet type, the only type the tests see accepted.
    tabledef_t* add(const char* name, const range_t& range)
    {
        return tables.add_tabledef(tabledef_type_enum::worksheet, name, range);
    }
    // The range of the named table without its table ids, or the default range when it is gone.
    range_t range_of(const char* name) const
    {
        const tabledef_t* def = tables.get_tabledef(name);
        if (!def)
            return range_t();
        const range_t r = def->get_range();
        // Rebuilt from the corners alone so it compares equal to a plain range_t(r1, c1, r2, c2)
        // written in a test.
        return range_t(r.first.row, r.first.col, r.last.row, r.last.col);
    }
};

} // namespace

TEST_F(TableDefManager, AddChecksTypeNameOverlapAndMergesInOrder)
{
    // A merged block over rows and columns 1..3, which the last refused range below cuts through.
    table.get_merge_cell_manager().add__(range_t(1, 1, 3, 3));
    const struct {
        tabledef_type_enum type;
        const char* name;
        range_t range;
        const char* message;
    } refused[] = {
        {tabledef_type_enum::xml, "", range_t(0, 1, 1, 1), "This table type is not supported."},
        {tabledef_type_enum::queryTable, "T", range_t(2, 2, 5, 4), "This table type is not supported."},
        {tabledef_type_enum::worksheet, "", range_t(0, 1, 1, 1), "Table name cannot be empty."},
        {tabledef_type_enum::worksheet, "T", range_t(0, 2, 5, 4), "The range(0,2,5,4) is invalid."},
        {tabledef_type_enum::worksheet, "T", range_t(2, 2, 5, 16385), "The range(2,2,5,16385) is invalid."},
        {tabledef_type_enum::worksheet, "T", range_t(2, 2, 5, 4),
         "The range of the table includes a partial area of merged cells."},
    };
    // The rows show the order of the checks: the xml row has an empty name and row 0 yet reports
    // the type, and the empty-name row also has row 0 yet reports the name, so type comes before
    // name and name before the range checks.
    for (const auto& r : refused) {
        EXPECT_EQ(tables.add_tabledef(r.type, r.name, r.range), nullptr) << r.message;
        EXPECT_EQ(last_message(), r.message);
    }
    // None of the refused calls may leave a table behind.
    EXPECT_EQ(tables.size(), 0u);

    table.get_merge_cell_manager().clear__();
    // This merged block lies wholly inside the table added next, unlike the first one.
    table.get_merge_cell_manager().add__(range_t(3, 3, 4, 4));
    table.set_string(2, 2, "kept", false);
    // Given bottom-up, as a file may give it.
    tabledef_t* def = add("T", range_t(5, 4, 2, 2));
    ASSERT_NE(def, nullptr);
    // The reversed corners (5,4)-(2,2) are stored as (2,2)-(5,4).
    EXPECT_EQ(range_of("T"), range_t(2, 2, 5, 4));
    EXPECT_EQ(def->get_range().first.table_id, table.get_id());
    // Adding the table removes the merged block it fully contains.
    EXPECT_EQ(table.get_merge_cell_manager().merge_count(), 0u);
    EXPECT_EQ(def->get_display_name(), "T");
    // Column indexes start at 0, so index 2 is the third column, named Column3.
    EXPECT_EQ(def->get_column_name(2), "Column3");
    // Text already in the table's top-left cell stays as it was.
    EXPECT_EQ(xq::mta::cell_t(table, 2, 2).get_text(), "kept");

    // A duplicate name is refused even though rows 10..11 are clear of every table.
    EXPECT_EQ(add("T", range_t(10, 1, 11, 1)), nullptr);
    EXPECT_EQ(last_message(), "Table name already exists.");
    // U would share cell (5,4) with T.
    EXPECT_EQ(add("U", range_t(5, 4, 6, 5)), nullptr);
    EXPECT_EQ(last_message(), "The range intersects with other ranges.");
    // Lowercase t differs from T here, and its columns 5..6 only touch T's last column 4 without
    // sharing a cell.
    EXPECT_NE(add("t", range_t(2, 5, 3, 6)), nullptr);
    // A merge that takes cell (2,2) of T is refused, while row 1 holds no table and may be merged
    // across.
    EXPECT_FALSE(tables.can_merge_cells(range_t(1, 1, 2, 2)));
    EXPECT_TRUE(tables.can_merge_cells(range_t(1, 1, 1, 9)));
}

// A sheet on its own numbers its tables above the largest id it holds, a loaded one included;
// a document numbers them across its sheets (tested through the interface).
TEST_F(TableDefManager, IdsRunAboveTheLargestIdOfTheSheet)
{
    EXPECT_EQ(add("A", range_t(1, 1, 2, 2))->get_attr().id, 1);
    add("B", range_t(4, 1, 5, 2))->get_attr().id = 7;
    // B's id was raised to 7 by hand, so the next id is 7 + 1 = 8.
    EXPECT_EQ(add("C", range_t(7, 1, 8, 2))->get_attr().id, 8);
    tables.delete_tabledef("C");
    // After C is deleted the largest id is again 7, so D reuses 8.
    EXPECT_EQ(add("D", range_t(7, 1, 8, 2))->get_attr().id, 8);
    Table other(xq::Rect<int64_t>{}, 100, 100);
    EXPECT_EQ(other.get_tabledef_manager().add_tabledef(tabledef_type_enum::worksheet, "A", range_t(1, 1, 2, 2))
                  ->get_attr()
                  .id,
              1);
}

TEST_F(TableDefManager, RenamingAndListingKeepTheOrderOfAddition)
{
    // Each table goes three rows below the last, by the count so far: Zeta on rows 1..2, Alpha on
    // 4..5, Mid on 7..8.
    for (const char* name : {"Zeta", "Alpha", "Mid"})
        add(name, range_t(static_cast<int>(tables.size()) * 3 + 1, 1, static_cast<int>(tables.size()) * 3 + 2, 2));
    tabledef_t* alpha = tables.get_tabledef("Alpha");

    // Renaming a table to its own name counts as clashing with an existing name.
    EXPECT_EQ(tables.rename_tabledef("Alpha", "Alpha"), nullptr);
    EXPECT_EQ(last_message(), "The new name already exists.");
    EXPECT_EQ(tables.rename_tabledef("Alpha", ""), nullptr);
    EXPECT_EQ(tables.rename_tabledef("Nope", "Other"), nullptr);
    // A rename returns the same object rather than a new one.
    EXPECT_EQ(tables.rename_tabledef("Alpha", "Beta"), alpha);
    // Only the name the manager looks the table up by changes; the display name stays Alpha.
    EXPECT_EQ(alpha->get_display_name(), "Alpha");
    EXPECT_EQ(tables.get_tabledef("Alpha"), nullptr);
    EXPECT_EQ(tables.get_tabledef(""), nullptr);
    EXPECT_EQ(tables.get_tabledef_name("Beta"), "Beta");
    // The lookup by name is case-sensitive.
    EXPECT_TRUE(tables.get_tabledef_name("beta").empty());

    // The listing gives name and pointer pairs in the order of addition, and the renamed table
    // keeps its place.
    const auto listed = tables.tabledef();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].first, "Zeta");
    EXPECT_EQ(listed[1].first, "Beta");
    EXPECT_EQ(listed[1].second, alpha);
    EXPECT_EQ(tables.get_tabledef_name(std::size_t{2}), "Mid");
    // Index 3 lies past the three tables, so the result is empty and a message is posted.
    EXPECT_TRUE(tables.get_tabledef_name(std::size_t{3}).empty());
    EXPECT_EQ(last_message(), "Table definition index out of range.");

    tables.delete_tabledef("Zeta");
    // Deleting an unknown name changes nothing; after Zeta goes, every later table moves up one
    // index.
    tables.delete_tabledef("Nope");
    EXPECT_EQ(tables.get_tabledef_name(std::size_t{0}), "Beta");
}

TEST_F(TableDefManager, TheTotalsRowByNameIsRefusedOverAnotherTable)
{
    add("T", range_t(2, 2, 5, 4));
    add("U", range_t(6, 4, 8, 5));
    // A totals row for T would take row 6, columns 2..4, where U already holds cell (6,4), so T
    // stays as it was.
    tables.set_display_totals_row("T", true);
    EXPECT_EQ(last_message(), "This work would move cells in table.");
    EXPECT_EQ(range_of("T"), range_t(2, 2, 5, 4));

    tables.set_display_totals_row("U", true);
    tables.set_display_totals_row("Nope", true);
    // U grows by one row, from 8 to 9, and the totals row gets its label in U's first column.
    EXPECT_EQ(range_of("U"), range_t(6, 4, 9, 5));
    EXPECT_EQ(xq::mta::cell_t(table, 9, 4).get_text(), "Total");
}

TEST_F(TableDefManager, RowInsertionsMoveOrGrowTables)
{
    const struct {
        int row;
        range_t after;
    } cases[] = {{2, range_t(5, 2, 7, 4)}, {3, range_t(5, 2, 7, 4)}, {4, range_t(3, 2, 7, 4)}, {6, range_t(3, 2, 5, 4)}};
    for (const auto& c : cases) {
        add("T", range_t(3, 2, 5, 4));
        EXPECT_TRUE(tables.test_insert_row(1, all_cols, c.row, 2));
        EXPECT_TRUE(tables.insert_row(1, all_cols, c.row, 2));
        EXPECT_EQ(range_of("T"), c.after) << c.row;
        tables.delete_tabledef("T");
    }

    add("T", range_t(3, 2, 5, 4));
    for (int row : {1, 5}) {
        // The inserted rows cover columns 1..3 only, part of T's columns 2..4, so inserting above
        // or inside T would shift just some of its cells.
        EXPECT_FALSE(tables.insert_row(1, 3, row, 1));
        EXPECT_EQ(last_message(), "The operation would move cells in a table.");
    }
    // A partial-width insert is allowed below the table and wholly to its right, and T stays at
    // (3,2)-(5,4).
    EXPECT_TRUE(tables.insert_row(1, 3, 6, 1));
    EXPECT_TRUE(tables.insert_row(5, 9, 1, 1));
    EXPECT_EQ(range_of("T"), range_t(3, 2, 5, 4));

    // Pushing the table off the sheet would lose its last rows.
    add("Low", range_t(all_rows - 2, 1, all_rows, 1));
    // Low fills the last three rows, so one more row above it would push its last row past
    // all_rows.
    EXPECT_FALSE(tables.test_insert_row(1, 1, 1, 1));
    EXPECT_EQ(last_message(), "The operation would move cells in a table.");
    EXPECT_EQ(range_of("Low"), range_t(all_rows - 2, 1, all_rows, 1));
}

TEST_F(TableDefManager, RowDeletionsShrinkMoveOrDeleteTables)
{
    const struct {
        int first, last;
        range_t after;
        const char* message;
    } cases[] = {
        {4, 6, range_t(3, 2, 6, 4), "The operation would delete all cells in a table."},
        {2, 4, range_t(3, 2, 6, 4), "The operation would delete table header."},
        {3, 3, range_t(3, 2, 6, 4), "The operation would delete table header."},
        {4, 4, range_t(3, 2, 5, 4), nullptr},
        {5, 8, range_t(3, 2, 4, 4), nullptr},
        {8, 5, range_t(3, 2, 4, 4), nullptr},
        {2, 7, range_t(), nullptr},
        {1, 1, range_t(2, 2, 5, 4), nullptr},
        {7, 9, range_t(3, 2, 6, 4), nullptr},
    };
    for (const auto& c : cases) {
        add("T", range_t(3, 2, 6, 4));
        // Clears the last message so a successful delete can be shown to post none.
        xq::runtime_message::get().add_msg("");
        EXPECT_EQ(tables.delete_row(1, all_cols, c.first, c.last), c.message == nullptr) << c.first << ".." << c.last;
        EXPECT_EQ(last_message(), c.message ? c.message : "");
        EXPECT_EQ(range_of("T"), c.after) << c.first << ".." << c.last;
        tables.delete_tabledef("T");
    }

    add("T", range_t(3, 2, 6, 4));
    // Columns 3..9 cover only part of T's columns 2..4, so the rows below could not move as a
    // whole.
    EXPECT_FALSE(tables.test_delete_row(3, 9, 1, 1));
    EXPECT_EQ(last_message(), "The operation would move cells in a table.");
    // Row 0 is outside the sheet.
    EXPECT_FALSE(tables.delete_row(1, 9, 0, 1));
    EXPECT_EQ(last_message(), "Delete row out of range.");
}

TEST_F(TableDefManager, ColumnEditsMoveGrowShrinkOrDeleteTables)
{
    const struct {
        int first, last;
        range_t after;
        std::vector<std::string> names;
    } cases[] = {
        {1, 2, range_t(2, 1, 5, 4), {"Column1", "Column2", "Column3", "Column4"}},
        {2, 4, range_t(2, 2, 5, 3), {"Column3", "Column4"}},
        {5, 8, range_t(2, 3, 5, 4), {"Column1", "Column2"}},
        {4, 4, range_t(2, 3, 5, 5), {"Column1", "Column3", "Column4"}},
        {2, 7, range_t(), {}},
    };
    for (const auto& c : cases) {
        tabledef_t* def = add("T", range_t(2, 3, 5, 6));
        EXPECT_TRUE(tables.delete_col(1, all_rows, c.first, c.last)) << c.first << ".." << c.last;
        EXPECT_EQ(range_of("T"), c.after) << c.first << ".." << c.last;
        // After the last case T is gone and def no longer points at a live table, so it is only
        // read while T exists.
        if (tables.get_tabledef("T")) {
            ASSERT_EQ(def->get_column_num(), c.names.size());
            for (std::size_t i = 0; i < c.names.size(); ++i) {
                EXPECT_EQ(def->get_column_name(i), c.names[i]);
                // Each column keeps the id it was made with, the number in its name.
                EXPECT_EQ(def->get_column(i).id, std::stoi(c.names[i].substr(6)));
            }
        }
        tables.delete_tabledef("T");
    }

    tabledef_t* def = add("T", range_t(2, 3, 5, 6));
    // One column inserted at column 4 lands between Column1 and Column2 and grows T to columns
    // 3..7.
    EXPECT_TRUE(tables.insert_col(1, all_rows, 4, 1));
    EXPECT_EQ(range_of("T"), range_t(2, 3, 5, 7));
    // The new column takes the next number, 5, with a lowercase name.
    EXPECT_EQ(def->get_column_name(1), "column5");
    EXPECT_EQ(def->get_column_name(2), "Column2");
    // Named in the table part only: the table writes the header cell once it has moved its cells.
    EXPECT_EQ(xq::mta::cell_t(table, 2, 4).get_text(), "");
    // Two columns inserted at column 2, left of T, move it from 3..7 to 5..9.
    EXPECT_TRUE(tables.insert_col(1, all_rows, 2, 2));
    EXPECT_EQ(range_of("T"), range_t(2, 5, 5, 9));

    // Rows 3..9 cover only part of T's rows 2..5, so neither edit may shift T's columns.
    EXPECT_FALSE(tables.insert_col(3, 9, 1, 1));
    EXPECT_EQ(last_message(), "The operation would move cells in a table.");
    EXPECT_FALSE(tables.delete_col(1, 4, 1, 1));
    EXPECT_EQ(last_message(), "The operation would move cells in a table.");
    // Rows 6..9 lie below T, so deleting a column there leaves T unchanged.
    EXPECT_TRUE(tables.delete_col(6, 9, 1, 1));
    EXPECT_EQ(range_of("T"), range_t(2, 5, 5, 9));
}

// The header lookup follows every change of the tables: adding, renaming, deleting and the row
// and column edits that move or resize them.
TEST_F(TableDefManager, HeaderLookupFollowsTheTables)
{
    const tabledef_t* a = add("A", range_t(3, 2, 6, 4));
    const tabledef_t* b = add("B", range_t(3, 8, 5, 9));
    ASSERT_TRUE(a && b);
    using cells = std::vector<std::pair<int, int>>;
    // Each listed cell is a header of the given table; the cells around them are none.
    const auto expect_headers = [&](const tabledef_t* def, const cells& in, const cells& out) {
        for (const auto& [row, col] : in)
            EXPECT_EQ(tables.header_at(row, col), def) << row << "," << col;
        for (const auto& [row, col] : out)
            EXPECT_EQ(tables.header_at(row, col), nullptr) << row << "," << col;
    };
    // A spans rows 3..6 and columns 2..4, so only its row 3 holds header cells, not the row above,
    // the data row below or the columns beside it.
    expect_headers(a, {{3, 2}, {3, 4}}, {{2, 2}, {4, 2}, {3, 1}, {3, 5}});
    expect_headers(b, {{3, 8}, {3, 9}}, {{3, 10}});

    ASSERT_EQ(tables.rename_tabledef("A", "A2"), a);
    // The lookup still finds A under its new name.
    expect_headers(a, {{3, 3}}, {});

    ASSERT_TRUE(tables.insert_row(1, all_cols, 2, 2));
    expect_headers(a, {{5, 2}, {5, 4}}, {{3, 2}});
    // A column inserted inside A at column 3 widens it to columns 2..5 and shifts B from 8..9 to
    // 9..10.
    ASSERT_TRUE(tables.insert_col(1, all_rows, 3, 1));
    expect_headers(a, {{5, 2}, {5, 5}}, {{5, 6}});
    expect_headers(b, {{5, 9}, {5, 10}}, {{5, 8}});
    // Deleting column 2 takes A's first column, so A narrows back to columns 2..4 and B returns to
    // 8..9.
    ASSERT_TRUE(tables.delete_col(1, all_rows, 2, 2));
    expect_headers(a, {{5, 2}, {5, 4}}, {{5, 5}});
    // Deleting row 1 moves both header rows up from 5 to 4.
    ASSERT_TRUE(tables.delete_row(1, all_cols, 1, 1));
    expect_headers(a, {{4, 2}}, {{5, 2}});
    expect_headers(b, {{4, 8}, {4, 9}}, {});

    // Deleting every column of B drops it and its header.
    ASSERT_TRUE(tables.delete_col(1, all_rows, 8, 9));
    EXPECT_EQ(tables.get_tabledef("B"), nullptr);
    expect_headers(nullptr, {{4, 8}, {4, 9}}, {});
    tables.delete_tabledef("A2");
    expect_headers(nullptr, {{4, 2}, {4, 4}}, {});
    // Once no table covers it, a number can be written into the former header cell.
    EXPECT_TRUE(table.set_value(4, 2, 1.0, false));
}
