/*
 * Tests editing a worksheet table through its own row and column calls and through whole-sheet row
 * and column inserts and deletes on the Table. The tests cover where the block ends up, which
 * edits are refused and with what message, and the header names and column ids that result. They
 * also cover how merged cells and a defined name hold an edit back. The fixture clears the runtime
 * message before each test, so last_message shows only what the test's own calls left. Areas are
 * given and checked in A1 notation through the support helpers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "common/include/a1.h"
#include "common/include/runtime_message.h"
#include "mta/table/cell/cell.h"
#include "mta/formula/formula_token.h"
#include "mta/table/defined_names.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "support/a1_range.h"
#include "support/last_message.h"
#include "support/sheet_size.h"

using xq::range_t;
using xq::ref_t;
using xq::mta::Table;
using xq::mta::tabledef_t;
using xq::mta::tabledef_type_enum;

namespace {

struct TableDefEdit : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};

    // Starting from an empty message keeps a message left by an earlier test from satisfying a
    // check here.
    void SetUp() override { xq::runtime_message::get().add_msg(""); }

    tabledef_t* find(const char* name = "T") { return table.get_tabledef_manager().get_tabledef(name); }
    // Adds a worksheet table over an A1 area; the name defaults to "T".
    tabledef_t& add(const char* area, const char* name = "T")
    {
        tabledef_t* def =
            table.get_tabledef_manager().add_tabledef(tabledef_type_enum::worksheet, name, rng(area));
        EXPECT_NE(def, nullptr) << last_message();
        return *def;
    }
    // The table's block in A1 notation, or "gone".
    std::string area(const char* name = "T")
    {
        const tabledef_t* def = find(name);
        return def ? xq::to_a1_range_string(def->get_range()) : "gone";
    }
    std::string text(int row, int col) const { return std::string(xq::mta::cell_t(table, row, col).get_text()); }
    // True when the cell holds any value, as opposed to an empty one.
    bool has_value(int row, int col) const { return xq::mta::cell_t(table, row, col).value().has_value(); }
    std::vector<std::string> column_names(const tabledef_t& def) const
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < def.get_column_num(); ++i)
            names.emplace_back(def.get_column_name(i));
        return names;
    }
    static std::vector<uint32_t> column_ids(const tabledef_t& def)
    {
        std::vector<uint32_t> ids;
        for (std::size_t i = 0; i < def.get_column_num(); ++i)
            ids.push_back(def.get_column(i).id);
        return ids;
    }
};

} // namespace

// Deleting the last data row must not take the totals row, nor may a later hide clear data.
TEST_F(TableDefEdit, DataRowsLieBetweenTheHeaderAndTheTotalsRow)
{
    // Header in row 3, data rows 4 to 6, columns B to D; the values go in column C.
    tabledef_t& def = add("B3:D6");
    for (int row = 4; row <= 6; ++row)
        table.set_value(row, 3, double(row), false);
    def.set_display_totals_row(true);
    ASSERT_EQ(area(), "B3:D7");

    // Positions index data rows only, 0 to 2 for rows 4 to 6, so 3 would land on the totals row
    // and is refused for both edits.
    EXPECT_FALSE(def.delete_row(3));
    EXPECT_EQ(last_message(), "The row to be deleted is out of range.");
    EXPECT_FALSE(def.insert_row(3));
    EXPECT_EQ(last_message(), "The row to be inserted is out of range.");
    EXPECT_EQ(area(), "B3:D7");
    EXPECT_EQ(text(7, 2), "Total");

    // Removing row 6 moves the totals row up to 6.
    ASSERT_TRUE(def.delete_row(2)) << last_message();
    EXPECT_EQ(area(), "B3:D6");
    EXPECT_EQ(text(6, 2), "Total");
    EXPECT_TRUE(has_value(5, 3));

    // Row 4 goes, so row 5's value 5.0 moves up to row 4, leaving header 3, data 4 and totals 5.
    ASSERT_TRUE(def.delete_row(0)) << last_message();
    EXPECT_EQ(area(), "B3:D5");
    EXPECT_EQ(std::get<double>(*xq::mta::cell_t(table, 4, 3).value()), 5.0);
    EXPECT_FALSE(def.delete_row(0));
    EXPECT_EQ(last_message(), "A table with only one row does not allow deletion of rows.");

    // Inserting goes before the row at the position: the data row moves down.
    ASSERT_TRUE(def.insert_row(0)) << last_message();
    EXPECT_EQ(area(), "B3:D6");
    // The new row 4 is empty and the old data row is now row 5.
    EXPECT_FALSE(has_value(4, 3));
    EXPECT_TRUE(has_value(5, 3));
    EXPECT_EQ(text(6, 2), "Total");

    // Hiding removes the totals row with its label and leaves the data row in place.
    def.set_display_totals_row(false);
    EXPECT_EQ(area(), "B3:D5");
    EXPECT_TRUE(has_value(5, 3));
    EXPECT_FALSE(has_value(6, 2));
}

TEST_F(TableDefEdit, RowEditsAtTheSheetEndAndThroughOtherFeaturesAreRefused)
{
    // Inserting needs a row under the table, which the sheet's last row does not have.
    tabledef_t& bottom = add("B1048574:C1048576", "Bottom");
    EXPECT_FALSE(bottom.insert_row(0));
    EXPECT_EQ(last_message(), "The row at the bottom of the table is already the largest row number.");
    EXPECT_EQ(area("Bottom"), "B1048574:C1048576");

    // A header with no data row has no position to take.
    tabledef_t& header_only = add("E2:F2", "Header");
    EXPECT_FALSE(header_only.insert_row(0));
    EXPECT_EQ(last_message(), "The row to be inserted is out of range.");
    EXPECT_FALSE(header_only.delete_row(0));
    EXPECT_EQ(last_message(), "The row to be deleted is out of range.");

    // A merge crossing the inserted row's columns refuses the table's own edit.
    tabledef_t& def = add("B3:D6");
    // The merge covers rows 5 to 6 at columns D to E, across the table's last column.
    table.get_merge_cell_manager().add__(range_t(5, 4, 6, 5));
    EXPECT_FALSE(def.insert_row(0));
    EXPECT_EQ(last_message(), "This operation will cause some merged cells to unmerge.");
    // Deleting row 5 is refused as well, and the block stays the same.
    EXPECT_FALSE(def.delete_row(1));
    EXPECT_EQ(area(), "B3:D6");
}

TEST_F(TableDefEdit, ColumnsAreInsertedBeforeAPositionAndNamed)
{
    tabledef_t& def = add("C2:E5");
    // The test writes the names into the header cells itself.
    for (int32_t i = 0; i < 3; ++i)
        table.set_string(2, 3 + i, def.get_column_name(static_cast<std::size_t>(i)), true);
    table.set_value(3, 3, 1.0, false);

    ASSERT_TRUE(def.insert_column(0, "New")) << last_message();
    EXPECT_EQ(area(), "C2:F5");
    EXPECT_EQ(column_names(def), (std::vector<std::string>{"New", "Column1", "Column2", "Column3"}));
    // Columns keep their ids, which query fields and slicers name; a new one takes the next.
    EXPECT_EQ(column_ids(def), (std::vector<uint32_t>{4, 1, 2, 3}));
    EXPECT_EQ(text(2, 3), "New");
    EXPECT_EQ(text(2, 4), "Column1");
    // The value in C3 moved right to D3 with its column.
    EXPECT_FALSE(has_value(3, 3));
    EXPECT_TRUE(has_value(3, 4));

    ASSERT_TRUE(def.insert_column(2, "Mid")) << last_message();
    EXPECT_EQ(area(), "C2:G5");
    EXPECT_EQ(column_names(def), (std::vector<std::string>{"New", "Column1", "Mid", "Column2", "Column3"}));
    EXPECT_EQ(column_ids(def), (std::vector<uint32_t>{4, 1, 5, 2, 3}));
    EXPECT_EQ(text(2, 5), "Mid");
    EXPECT_EQ(text(2, 6), "Column2");
    EXPECT_EQ(text(2, 7), "Column3");

    // A whole-column insertion inside the table names the new column in its header cell and
    // keeps the header moved beside it.
    ASSERT_TRUE(table.insert_col(1, sheet_rows, 4, 1)) << last_message();
    EXPECT_EQ(area(), "C2:H5");
    EXPECT_EQ(text(2, 4), "column4");
    EXPECT_EQ(text(2, 5), "Column1");

    struct refused {
        std::size_t position;
        const char* name;
        const char* message;
    };
    // Six columns take positions 0 to 5, so 6 is refused; Mid is already held.
    for (const refused& r : {refused{6, "X", "The column index is out of range."},
                             refused{1, "Mid", "The column name already exists in the table."}}) {
        EXPECT_FALSE(def.insert_column(r.position, r.name)) << r.name;
        EXPECT_EQ(last_message(), r.message);
    }
    // XFD is the sheet's last column, so there is none to the right to push into.
    tabledef_t& right = add("XFC1:XFD3", "Right");
    EXPECT_FALSE(right.insert_column(0, "X"));
    EXPECT_EQ(last_message(), "The rightmost column of the table is already the largest column number.");
    EXPECT_EQ(area(), "C2:H5");
    EXPECT_EQ(area("Right"), "XFC1:XFD3");
}

// Query fields and slicers name a table's columns by id: a column keeps its id, loaded or made,
// through every edit of the columns, and a new column takes one no column of the table has held,
// so that nothing naming a deleted column comes to name a new one.
TEST_F(TableDefEdit, ColumnsKeepTheirIdsAndNewOnesTakeIdsNeverHeld)
{
    tabledef_t& def = add("A1:C3");
    // Loaded ids 3, 5 and 9 name k, d and v at columns A to C.
    std::deque<xq::mta::tabledef_column_t> loaded(3);
    const std::pair<int32_t, const char*> read[] = {{3, "k"}, {5, "d"}, {9, "v"}};
    for (std::size_t i = 0; i < 3; ++i) {
        loaded[i].id = read[i].first;
        loaded[i].name = read[i].second;
    }
    def.set_columns(loaded);

    struct step {
        const char* what;
        bool insert;
        int32_t col;
        const char* area;
        std::vector<uint32_t> ids;
    };
    // New ids go on past the largest ever held. After 9 comes 10, and deleting 9's column does not
    // let the next insertion reuse it, so that one takes 11. Insertions before or after the block
    // only move it.
    const step steps[] = {
        {"insert before d", true, 2, "A1:D3", {3, 10, 5, 9}},
        {"delete v, the last", false, 4, "A1:C3", {3, 10, 5}},
        {"insert before the last", true, 3, "A1:D3", {3, 10, 11, 5}},
        {"delete k, the first", false, 1, "A1:C3", {10, 11, 5}},
        {"insert before the table", true, 1, "B1:D3", {10, 11, 5}},
        {"insert after the table", true, 5, "B1:D3", {10, 11, 5}},
        {"insert inside again", true, 4, "B1:E3", {10, 11, 12, 5}},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(s.insert ? table.insert_col(1, sheet_rows, s.col, 1) : table.delete_col(1, sheet_rows, s.col, s.col))
            << last_message();
        EXPECT_EQ(area(), s.area);
        EXPECT_EQ(column_ids(def), s.ids);
    }
    // Position 0 takes 13, one past 12.
    ASSERT_TRUE(def.insert_column(0, "first")) << last_message();
    EXPECT_EQ(column_ids(def), (std::vector<uint32_t>{13, 10, 11, 12, 5}));

    // Ids past the signed range go on; at the top of their range, the smallest free one.
    tabledef_t& top = add("H1:I3", "Top");
    std::deque<xq::mta::tabledef_column_t> high(2);
    high[0].id = 1;
    high[0].name = "a";
    high[1].id = INT32_MAX;
    high[1].name = "b";
    top.set_columns(high);
    ASSERT_TRUE(table.insert_col(1, sheet_rows, 9, 1)) << last_message();
    EXPECT_EQ(column_ids(top), (std::vector<uint32_t>{1, 2147483648u, INT32_MAX}));
    // With UINT32_MAX held there is nothing above it, so the new column takes 2, the smallest id
    // no column has.
    tabledef_t& highest = add("L1:M3", "Highest");
    high[1].id = UINT32_MAX;
    highest.set_columns(high);
    ASSERT_TRUE(table.insert_col(1, sheet_rows, 13, 1)) << last_message();
    EXPECT_EQ(column_ids(highest), (std::vector<uint32_t>{1, 2, UINT32_MAX}));
}

TEST_F(TableDefEdit, ColumnsAreDeletedByPositionOrNameAndTheLastTakesTheTable)
{
    tabledef_t& def = add("C2:E5");
    ASSERT_TRUE(def.set_column_name(1, "Mid"));
    // The value sits in column E, the table's last column.
    table.set_value(3, 5, 1.0, false);

    // Three columns take positions 0 to 2.
    EXPECT_FALSE(def.delete_column(3));
    EXPECT_EQ(last_message(), "Index out of range.");
    // Clearing the message shows that the two refusals by name leave no message of their own.
    xq::runtime_message::get().add_msg("");
    EXPECT_FALSE(def.delete_column(std::string_view()));
    EXPECT_FALSE(def.delete_column("Middle"));
    EXPECT_EQ(last_message(), "");
    EXPECT_EQ(area(), "C2:E5");

    // Another case of the name finds the column, as formulas find it.
    ASSERT_TRUE(def.delete_column("mid")) << last_message();
    EXPECT_EQ(area(), "C2:D5");
    EXPECT_EQ(def.get_column_num(), 2u);
    // The middle column with id 2 is gone, and E's value moved to D.
    EXPECT_EQ(column_ids(def), (std::vector<uint32_t>{1, 3}));
    EXPECT_TRUE(has_value(3, 4));

    // A merge crossing the table's rows refuses the deletion.
    table.get_merge_cell_manager().add__(range_t(5, 8, 6, 9));
    EXPECT_FALSE(def.delete_column(0));
    EXPECT_EQ(last_message(), "This operation will cause some merged cells to unmerge.");
    EXPECT_EQ(area(), "C2:D5");
    table.get_merge_cell_manager().clear__();

    // Deleting the last remaining column deletes the table itself, so the manager no longer finds
    // "T".
    ASSERT_TRUE(def.delete_column(0));
    ASSERT_TRUE(find()->delete_column(0));
    EXPECT_EQ(find(), nullptr);
}

TEST_F(TableDefEdit, WholeRowEditsMoveGrowOrRefuse)
{
    struct inserted {
        int32_t first_col;
        int32_t last_col;
        int32_t row;
        const char* area;
        const char* message;
    };
    // Whole rows inserted above the block move it, inside it grow it, and below it leave it alone.
    // Rows over columns A to C only would split the table at B to D.
    const inserted inserts[] = {
        {1, sheet_cols, 2, "B5:D7", nullptr},
        {1, sheet_cols, 4, "B3:D7", nullptr},
        {1, sheet_cols, 6, "B3:D5", nullptr},
        {1, 3, 2, "B3:D5", "The operation would move cells in a table."},
    };
    for (const inserted& c : inserts) {
        // Each case adds the table afresh and deletes it afterwards, so no case sees another's
        // edit.
        add("B3:D5");
        EXPECT_EQ(table.insert_row(c.first_col, c.last_col, c.row, 2), c.message == nullptr) << c.row;
        EXPECT_EQ(area(), c.area) << c.row;
        if (c.message) {
            EXPECT_EQ(last_message(), c.message);
        }
        table.get_tabledef_manager().delete_tabledef("T");
    }

    struct deleted {
        int32_t first;
        int32_t last;
        const char* area;
        const char* message;
    };
    // Rows 4 to 6 are every data row, rows 2 to 4 take the header in row 3, and row 1 lies above
    // the block, which moves up.
    const deleted deletes[] = {
        {4, 6, "B3:D6", "The operation would delete all cells in a table."},
        {2, 4, "B3:D6", "The operation would delete table header."},
        {1, 1, "B2:D5", nullptr},
    };
    for (const deleted& c : deletes) {
        add("B3:D6");
        EXPECT_EQ(table.delete_row(1, sheet_cols, c.first, c.last), c.message == nullptr) << c.first;
        EXPECT_EQ(area(), c.area) << c.first;
        if (c.message) {
            EXPECT_EQ(last_message(), c.message);
        }
        table.get_tabledef_manager().delete_tabledef("T");
    }
}

TEST_F(TableDefEdit, WholeColumnDeletionsMoveShrinkOrDeleteTables)
{
    struct deleted {
        int32_t first;
        int32_t last;
        const char* area;
        std::size_t columns;
    };
    // For C2:F5, deleting A to B moves the block, B to D cuts its left part and E to H its right
    // part, while B to G covers it whole.
    const deleted deletes[] = {{1, 2, "A2:D5", 4}, {2, 4, "B2:C5", 2}, {5, 8, "C2:D5", 2}, {2, 7, "gone", 0}};
    for (const deleted& c : deletes) {
        add("C2:F5");
        EXPECT_TRUE(table.delete_col(1, sheet_rows, c.first, c.last)) << last_message();
        EXPECT_EQ(area(), c.area) << c.first << ".." << c.last;
        EXPECT_EQ(find() ? find()->get_column_num() : 0u, c.columns);
        table.get_tabledef_manager().delete_tabledef("T");
    }
}

TEST_F(TableDefEdit, AnInsertionCuttingAMergeMovesNothing)
{
    table.Register(1, 9700);
    // B2 and A6 hold values, B2 lies inside the merge B2:C3, and the defined name points at A6.
    table.set_value(2, 2, 7.0, false);
    table.set_value(6, 1, 8.0, false);
    ASSERT_TRUE(table.get_merge_cell_manager().merge(range_t(2, 2, 3, 3), false));
    add("A5:C8");
    std::vector<xq::mta::formula::token_t> tokens;
    tokens.emplace_back(ref_t(table.get_id(), 6, 1));
    ASSERT_NE(table.get_defined_name_manager()->add({"keep", -1}, "expr", std::move(tokens)), nullptr);

    // A one-row insertion at row 3 over columns A to D cuts the merge rows 2 to 3. It is refused
    // before anything moves.
    EXPECT_FALSE(table.insert_row(1, 4, 3, 1));
    EXPECT_EQ(last_message(), "This operation will cause some merged cells to unmerge.");
    EXPECT_TRUE(has_value(2, 2));
    EXPECT_TRUE(has_value(6, 1));
    // A7 empty and the name still at row 6 show that the A6 cell and its reference stayed put.
    EXPECT_FALSE(has_value(7, 1));
    EXPECT_EQ(table.get_merge_cell_manager().get_merge_cells(), std::vector<range_t>{range_t(2, 2, 3, 3)});
    EXPECT_EQ(area(), "A5:C8");
    const auto* kept = table.get_defined_name_manager()->get_tokens({"keep", -1});
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::get<ref_t>(kept->front().value).row, 6);
}
