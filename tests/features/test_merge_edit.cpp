/*
 * Tests of merge_cell_manager_t working on a full-size Table. The tests cover how merge() refuses
 * bad ranges, moves values and resets formats. They also cover how row and column insertions and
 * deletions shift, grow, shrink, cut or refuse the merges held. Every test goes through the
 * fixture's one table and its own manager, so a merge and the cell helpers see the same cells.
 * Refusals are checked by the text that last_message() returns after the call. In the edits,
 * insert_row takes first column, last column, row and count, and delete_row takes first column,
 * last column, first row and last row. insert_col and delete_col take the same arguments with rows
 * and columns swapped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/include/runtime_message.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "support/last_message.h"

using xq::range_t;
using xq::mta::Column;
using xq::mta::merge_cell_manager_t;
using xq::mta::Table;

namespace {

// Expected text whenever a real or test edit is refused because it would cut through a merge.
constexpr const char* unmerge_message = "This operation will cause some merged cells to unmerge.";

struct MergeEdit : ::testing::Test {
    // The table holds 1048576 rows and 16384 columns, so the edge tests hit the last row and
    // column exactly.
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};
    merge_cell_manager_t& merges = table.get_merge_cell_manager();

    std::vector<range_t> held() const { return merges.get_merge_cells(); }
    template <typename T>
    void put(int row, int col, T value)
    {
        // Tests use 1-based rows, but the column's cell store is indexed from 0, so row 1 goes to
        // slot 0. The column is created first when it does not exist yet.
        table.create_column_if_not_exists(col).cells().set(static_cast<std::size_t>(row - 1), value);
    }
    bool empty(int row, int col) const { return !xq::mta::cell_t(table, row, col).value().has_value(); }
    template <typename T>
    T get(int row, int col) const
    {
        // std::get throws if the stored alternative differs, so an int64 read as int32 fails the
        // test instead of converting.
        return std::get<T>(*xq::mta::cell_t(table, row, col).value());
    }
};

} // namespace

TEST_F(MergeEdit, MergeRefusesInvalidRangesTablesAndPartlyCoveredMerges)
{
    // Each merge here passes false as its second argument; the value placed in A1 is already in
    // the top-left cell.
    EXPECT_TRUE(merges.merge(range_t(1, 1, 2, 2), false));
    EXPECT_FALSE(merges.merge(range_t(2, 2, 3, 3), false));
    EXPECT_EQ(last_message(),
              "The range(2,2,3,3) intersects with another merged cells (1, 1) - (2, 2). merging cells failed.");
    EXPECT_EQ(held(), std::vector<range_t>{range_t(1, 1, 2, 2)});
    put(1, 1, int32_t{5});
    // A range that wholly encloses a held merge is accepted and replaces it, and the value in A1
    // survives.
    EXPECT_TRUE(merges.merge(range_t(1, 1, 3, 3), false));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(1, 1, 3, 3)});
    EXPECT_EQ(get<int32_t>(1, 1), 5);

    EXPECT_FALSE(merges.merge(range_t(0, 1, 2, 2), false));
    EXPECT_EQ(last_message(), "The range(0,1,2,2) is invalid.");
    // A one-cell merge reports success but stores nothing, so the count stays at 1.
    EXPECT_TRUE(merges.merge(range_t(7, 7, 7, 7), false));
    EXPECT_EQ(merges.merge_count(), 1u);

    ASSERT_NE(table.get_tabledef_manager().add_tabledef(xq::mta::tabledef_type_enum::worksheet, "T",
                                                        range_t(10, 2, 12, 4)),
              nullptr);
    // The range reaches only cell (10,2), the table's top-left corner, and that single shared cell
    // is enough to refuse it.
    EXPECT_FALSE(merges.merge(range_t(9, 1, 10, 2), false));
    EXPECT_EQ(last_message(), "Merge cell range includes table.");
    EXPECT_EQ(merges.merge_count(), 1u);
}

TEST_F(MergeEdit, TheFirstValueRowByRowMovesToTheTopLeftCell)
{
    put(2, 2, int32_t{7});
    // With the flag true, the only value in the range, at (2,2), moves into (1,1) and its source
    // is cleared.
    ASSERT_TRUE(merges.merge(range_t(1, 1, 2, 2), true));
    EXPECT_EQ(get<int32_t>(1, 1), 7);
    EXPECT_TRUE(empty(2, 2));

    table.set_string(5, 2, "text", false);
    put(6, 1, 2.5);
    // The corners are given swapped and are normalised to (5,1)-(6,2). Rows are scanned in order,
    // so "text" in row 5 comes before 2.5 in row 6: the text wins and both sources are cleared.
    ASSERT_TRUE(merges.merge(range_t(6, 2, 5, 1), true));
    EXPECT_EQ(xq::mta::cell_t(table, 5, 1).get_text(), "text");
    EXPECT_TRUE(empty(5, 2));
    EXPECT_TRUE(empty(6, 1));

    put(8, 1, int64_t{1});
    put(9, 2, true);
    ASSERT_TRUE(merges.merge(range_t(8, 1, 9, 2), true));
    EXPECT_EQ(get<int64_t>(8, 1), 1);
    EXPECT_TRUE(empty(9, 2));

    // An error value is cleared with the rest and nothing reaches the top-left cell.
    put(11, 2, xq::mta::error_value_enum::div0);
    put(12, 1, 3.0);
    // The error in row 11 comes before the number in row 12, so the number is cleared rather than
    // moved.
    ASSERT_TRUE(merges.merge(range_t(11, 1, 12, 2), true));
    EXPECT_TRUE(empty(11, 1));
    EXPECT_TRUE(empty(12, 1));
    EXPECT_TRUE(empty(11, 2));
}

TEST_F(MergeEdit, APublicMergeResetsTheFormatAndALoadedOneKeepsIt)
{
    Column& column = table.create_column_if_not_exists(1);
    // Rows 1 to 11 of column 1 get style 5, which covers both merges below and the reference rows
    // 10 and 11.
    column.set_style_id(1, 11, 5);
    // With the flag true, the covered cell in row 2 keeps style 5.
    ASSERT_TRUE(merges.merge(range_t(1, 1, 2, 1), true));
    EXPECT_EQ(column.get_style_id(2), 5);
    // The reset is the table's own range format with default settings.
    ASSERT_TRUE(merges.merge(range_t(3, 1, 4, 1), false));
    table.set_range_style(range_t(10, 1, 11, 1), xq::mta::style_settings_t());
    // Proves that the default style differs from 5, so the equalities below cannot pass just
    // because the old style was kept.
    EXPECT_NE(column.get_style_id(10), 5);
    // Rows are compared by position: the merge's top row with row 10, and its second row with row
    // 11.
    EXPECT_EQ(column.get_style_id(3), column.get_style_id(10));
    EXPECT_EQ(column.get_style_id(4), column.get_style_id(11));

    // Columns the store does not hold have nothing to move, and the store is not grown for them.
    const std::size_t columns = table.columns().size();
    ASSERT_TRUE(merges.merge(range_t(1, 20, 2, 21), false));
    EXPECT_EQ(table.columns().size(), columns);
    range_t found;
    // The stored merge is found from its bottom-right cell, even though no column object exists
    // there.
    ASSERT_TRUE(merges.get_merge(2, 21, found));
    EXPECT_EQ(found, range_t(1, 20, 2, 21));
}

TEST_F(MergeEdit, RowAndColumnEditsMoveWholeMergesAndRefuseToCutThem)
{
    merges.add__(range_t(2, 2, 3, 3));
    // The insertion at row 5 is below the merge, so the merge stays where it is.
    EXPECT_TRUE(merges.insert_row(1, 4, 5, 1));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(2, 2, 3, 3)});

    // Row 3 lies inside the merge and only columns 1 to 4 shift, not whole rows, so the insertion
    // would cut the merge.
    EXPECT_FALSE(merges.test_insert_row(1, 4, 3, 1));
    EXPECT_EQ(last_message(), unmerge_message);
    EXPECT_FALSE(merges.insert_row(1, 4, 3, 1));
    // Only columns 3 and 4 would shift, while the merge spans columns 2 and 3, so it would split
    // sideways.
    EXPECT_FALSE(merges.test_insert_row(3, 4, 2, 1));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(2, 2, 3, 3)});

    // Columns 4..1 are normalised to 1..4. An insertion at the merge's top row moves the whole
    // merge down by 2 rows, to rows 4 and 5.
    EXPECT_TRUE(merges.test_insert_row(4, 1, 2, 2));
    EXPECT_TRUE(merges.insert_row(4, 1, 2, 2));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(4, 2, 5, 3)});
    EXPECT_TRUE(merges.insert_col(1, 9, 1, 3));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(4, 5, 5, 6)});
    // Rows 1 and 2 are deleted across the full width, above the merge, so the merge moves up by
    // two rows.
    EXPECT_TRUE(merges.delete_row(1, 16384, 1, 2));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(2, 5, 3, 6)});

    merges.clear__();
    merges.add__(range_t(2, 3, 3, 4));
    // Only rows 3 to 5 shift left, while the merge spans rows 2 and 3, so the shift would cut it.
    EXPECT_FALSE(merges.test_delete_col(3, 5, 1, 1));
    EXPECT_EQ(last_message(), unmerge_message);
    EXPECT_TRUE(merges.delete_col(1, 5, 1, 2));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(2, 1, 3, 2)});
    // Both pairs of bounds are inverted; normalised, they cover the whole merge, so the merge is
    // deleted with its cells.
    EXPECT_TRUE(merges.delete_col(3, 2, 2, 1));
    EXPECT_EQ(merges.merge_count(), 0u);
}

TEST_F(MergeEdit, AMergeStartingInADeletedBlockKeepsItsSurvivingPart)
{
    merges.add__(range_t(3, 2, 6, 3));
    merges.add__(range_t(8, 2, 9, 3));
    merges.add__(range_t(1, 7, 2, 7));
    EXPECT_TRUE(merges.test_delete_row(1, 5, 2, 4));
    // Rows 2 to 4 are deleted in columns 1 to 5. Rows 5 and 6 of the first merge survive and move
    // up 3 to rows 2 and 3. The merge in rows 8 and 9 moves to rows 5 and 6. The merge in column 7
    // lies outside the edit and stays.
    ASSERT_TRUE(merges.delete_row(1, 5, 2, 4));
    const std::vector<range_t> rows = held();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(std::ranges::find(rows, range_t(2, 2, 3, 3)), rows.end());
    EXPECT_NE(std::ranges::find(rows, range_t(5, 2, 6, 3)), rows.end());

    // Only one cell would survive: the merge goes.
    merges.clear__();
    merges.add__(range_t(1, 1, 2, 1));
    ASSERT_TRUE(merges.delete_row(1, 1, 1, 1));
    EXPECT_EQ(merges.merge_count(), 0u);

    merges.add__(range_t(1, 4, 2, 6));
    merges.add__(range_t(1, 8, 2, 9));
    // Columns 4 and 5 are deleted in rows 1 and 2. The first merge keeps column 6, which moves to
    // column 4 and leaves two cells. The second merge shifts from columns 8 and 9 to 6 and 7.
    ASSERT_TRUE(merges.delete_col(1, 2, 4, 5));
    const std::vector<range_t> cols = held();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_NE(std::ranges::find(cols, range_t(1, 4, 2, 4)), cols.end());
    EXPECT_NE(std::ranges::find(cols, range_t(1, 6, 2, 7)), cols.end());
}

TEST_F(MergeEdit, AnInsertionPushingAMergeOffTheSheetIsRefused)
{
    merges.add__(range_t(1048575, 1, 1048576, 2));
    // The merge fills the last two rows, so inserting one row in its columns would push it past
    // row 1048576.
    EXPECT_FALSE(merges.test_insert_row(1, 2, 1, 1));
    EXPECT_EQ(last_message(), unmerge_message);
    EXPECT_FALSE(merges.insert_row(1, 2, 1, 1));
    // Column 3 lies outside the merge's columns, so nothing moves and the edit succeeds.
    EXPECT_TRUE(merges.insert_row(3, 3, 1, 1));
    merges.add__(range_t(1, 16383, 1, 16384));
    EXPECT_FALSE(merges.insert_col(1, 1, 5, 1));
    EXPECT_EQ(merges.merge_count(), 2u);
    // The sum holds in either list order and shows that both merges kept their first rows, 1048575
    // and 1.
    EXPECT_EQ(held().front().first.row + held().back().first.row, 1048575 + 1);
}

TEST_F(MergeEdit, EditArgumentsAreChecked)
{
    using edit_t = bool (merge_cell_manager_t::*)(int, int, int, int);
    const edit_t insert_row = &merge_cell_manager_t::insert_row;
    const edit_t delete_row = &merge_cell_manager_t::delete_row;
    const edit_t insert_col = &merge_cell_manager_t::insert_col;
    const edit_t delete_col = &merge_cell_manager_t::delete_col;
    const struct {
        edit_t edit;
        int args[4];
        const char* message;
    } cases[] = {
        {insert_row, {1, 4, 0, 1}, "Insert row out of range."},
        {insert_row, {1, 4, 2, 0}, "Insert at least one row."},
        {insert_row, {1, 16385, 2, 1}, "Start column or end column out of range."},
        {delete_row, {1, 4, 0, 2}, "Delete row out of range."},
        {insert_col, {1, 4, 16385, 1}, "Insert column out of range."},
        {insert_col, {1, 4, 2, -1}, "Insert at least one column."},
        {insert_col, {0, 4, 2, 1}, "Start row or end row out of range."},
        {delete_col, {1, 4, 2, 16385}, "Delete column out of range."},
    };
    merge_cell_manager_t& manager = merges;
    for (const auto& c : cases) {
        // The message is streamed with the failure, so a broken case can be told apart from the
        // others in the table.
        EXPECT_FALSE((manager.*c.edit)(c.args[0], c.args[1], c.args[2], c.args[3])) << c.message;
        EXPECT_EQ(last_message(), c.message);
    }
    // test_insert_row reports the same bad row and column with texts of its own, different from
    // insert_row's.
    EXPECT_FALSE(merges.test_insert_row(1, 4, 0, 1));
    EXPECT_EQ(last_message(), "Starting row out of range.");
    EXPECT_FALSE(merges.test_insert_row(1, 16385, 1, 1));
    EXPECT_EQ(last_message(), "Column out of range.");
}

TEST_F(MergeEdit, TestOfAnInsertionRefusesWhatTheInsertionRefuses)
{
    // The test of an insertion checks its count and the data it would push off the table as
    // the insertion itself does, so neither passes a test that the edit then refuses.
    ASSERT_TRUE(merges.merge(range_t(3, 1, 4, 2), false));
    EXPECT_FALSE(merges.test_insert_row(1, 4, 2, 0));
    EXPECT_EQ(last_message(), "Insert at least one row.");
    // A value in the last row of column 1, which the insertion below would push off the table.
    put(1048576, 1, 1.0);
    EXPECT_FALSE(merges.test_insert_row(1, 4, 1, 1));
    EXPECT_EQ(last_message(), "Cannot insert row because it would push non-empty cells off the end of the table.");
    EXPECT_FALSE(merges.insert_row(1, 4, 1, 1));
    EXPECT_EQ(held(), (std::vector<range_t>{range_t(3, 1, 4, 2)}));
}

TEST_F(MergeEdit, WholeRowsAndColumnsThroughAMergeGrowOrShrinkIt)
{
    const int last_col = 16384;
    const int last_row = 1048576;
    // Each case names the edit on the sheet, holds its four arguments in the order the member
    // takes them, and gives the merges expected afterwards.
    const struct {
        const char* edit;
        bool (merge_cell_manager_t::*apply)(int, int, int, int);
        int args[4];
        std::vector<range_t> after;
    } cases[] = {
        // The merge is A3:C4.
        {"insert column B", &merge_cell_manager_t::insert_col, {1, last_row, 2, 1}, {range_t(3, 1, 4, 4)}},
        {"insert columns A-B", &merge_cell_manager_t::insert_col, {1, last_row, 1, 2}, {range_t(3, 3, 4, 5)}},
        {"insert column D", &merge_cell_manager_t::insert_col, {1, last_row, 4, 1}, {range_t(3, 1, 4, 3)}},
        {"delete column B", &merge_cell_manager_t::delete_col, {1, last_row, 2, 2}, {range_t(3, 1, 4, 2)}},
        {"delete columns A-B", &merge_cell_manager_t::delete_col, {1, last_row, 1, 2}, {range_t(3, 1, 4, 1)}},
        {"delete columns C-E", &merge_cell_manager_t::delete_col, {1, last_row, 3, 5}, {range_t(3, 1, 4, 2)}},
        {"delete columns A-C", &merge_cell_manager_t::delete_col, {1, last_row, 1, 3}, {}},
        {"insert rows 4-5", &merge_cell_manager_t::insert_row, {1, last_col, 4, 2}, {range_t(3, 1, 6, 3)}},
        {"insert row 3", &merge_cell_manager_t::insert_row, {1, last_col, 3, 1}, {range_t(4, 1, 5, 3)}},
        {"delete row 3", &merge_cell_manager_t::delete_row, {1, last_col, 3, 3}, {range_t(3, 1, 3, 3)}},
        {"delete rows 2-3", &merge_cell_manager_t::delete_row, {1, last_col, 2, 3}, {range_t(2, 1, 2, 3)}},
        {"delete rows 4-9", &merge_cell_manager_t::delete_row, {1, last_col, 4, 9}, {range_t(3, 1, 3, 3)}},
        {"delete rows 1-4", &merge_cell_manager_t::delete_row, {1, last_col, 1, 4}, {}},
    };
    for (const auto& c : cases) {
        merges.clear__();
        merges.add__(range_t(3, 1, 4, 3));
        // The last message is printed with a failure, to show why the edit was refused.
        EXPECT_TRUE((merges.*c.apply)(c.args[0], c.args[1], c.args[2], c.args[3])) << c.edit << last_message();
        EXPECT_EQ(held(), c.after) << c.edit;
    }

    // A merge left a single cell goes; a shift of part of the sheet through one still cuts it.
    merges.clear__();
    merges.add__(range_t(3, 1, 4, 2));
    EXPECT_TRUE(merges.delete_col(1, last_row, 2, 2));
    // Deleting column B leaves A3:A4, and deleting row 4 then leaves one cell, so the merge is
    // dropped.
    EXPECT_TRUE(merges.delete_row(1, last_col, 4, 4));
    EXPECT_EQ(merges.merge_count(), 0u);
    merges.add__(range_t(3, 1, 4, 3));
    // Only rows 1 to 100 shift, not whole columns, so the insertion at column 2 would cut the
    // merge.
    EXPECT_FALSE(merges.insert_col(1, 100, 2, 1));
    EXPECT_EQ(last_message(), unmerge_message);
    // The deletion stops one column short of the full width, so it is refused and the merge stays
    // as it was.
    EXPECT_FALSE(merges.delete_row(1, last_col - 1, 4, 4));
    EXPECT_EQ(held(), std::vector<range_t>{range_t(3, 1, 4, 3)});
}
