/*
 * Checks how a worktable handles table definitions. Adding a table writes header texts, creates a
 * child part named after the table and removes merges that lie wholly inside the new range. Each
 * refusal leaves the parts and merges as they were. Renaming and deleting keep the parts in step,
 * and a table dropped by row, column or clear edits loses its part and reports its name once to a
 * watcher. Repeated rounds of creating and deleting tables must leave no allocation growth. Each
 * test builds its own `sheet` fixture and reads table names back through the worktable's child
 * parts.
 */
#include "components_support.h"
#include "support/allocation_count.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/include/range.h"
#include "mta/table/cell/cell.h"
#include "xqsheet/core/components/include/table_definition.h"

using components_test::document;

namespace {

// Fixture owning a document with one worksheet "A" and its worktable.
struct sheet {
    document doc;
    // Members initialize in declaration order, so doc is fully built before this reference is
    // bound through it; moving this field above doc would bind it through an unconstructed
    // document.
    xq::worktable_t& table = *doc.workbook.add_worksheet("A", UINT64_MAX)->add_worktable({});

    // Treats every child part of the worktable as a table definition, and keeps the names in
    // get_child_parts order so tests can compare whole vectors.
    std::vector<std::string> table_parts() const
    {
        std::vector<std::string> names;
        for (const auto& child : table.part_().get_child_parts())
            names.push_back(static_cast<xq::table_definition_t*>(child->get_component())->get_tabledef_name());
        return names;
    }
};

// Read as first row, first column, last row, last column: rows 1 to 5 and columns 1 to 3, which
// the header checks at row 1 bear out.
const xq::range_t a1_c5(1, 1, 5, 3);

} // namespace

TEST(WorktableTables, NewTableWritesItsHeaderAndMakesItsPart)
{
    sheet s;
    ASSERT_NE(s.table.add_tabledef("Sales", a1_c5, nullptr), nullptr);
    // The header row is the range's first row and gets one name per column, numbered from 1.
    EXPECT_EQ(s.table.get_cell(1, 1).get_text(), "Column1");
    EXPECT_EQ(s.table.get_cell(1, 2).get_text(), "Column2");
    EXPECT_EQ(s.table.get_cell(1, 3).get_text(), "Column3");
    // Column 4 lies past the range's last column, so no header text is written there.
    EXPECT_EQ(s.table.get_cell(1, 4).get_text(), "");
    EXPECT_EQ(s.table_parts(), (std::vector<std::string>{"Sales"}));
}

TEST(WorktableTables, RefusalsChangeNothing)
{
    sheet s;
    ASSERT_NE(s.table.add_tabledef("Sales", a1_c5, nullptr), nullptr);
    struct row {
        const char* name;
        xq::range_t range;
        const char* message;
    };
    // Range (10, 1, 12, 2) is clear of the existing table, so the first and third rows are refused
    // for their names alone; row 0 is out of scope; (3, 3, 8, 5) overlaps the existing table at
    // C3:C5.
    const row rows[] = {
        {"", xq::range_t(10, 1, 12, 2), "Table name can not be empty."},
        {"Other", xq::range_t(0, 1, 12, 2), "Table range is out of scope."},
        {"Sales", xq::range_t(10, 1, 12, 2), "The name is already used by a table or a defined name of the workbook."},
        {"Other", xq::range_t(3, 3, 8, 5), "The range intersects with other ranges."},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(s.table.add_tabledef(r.name, r.range, nullptr), nullptr) << r.message;
        EXPECT_EQ(last_message(), r.message);
    }
    EXPECT_EQ(s.table_parts(), (std::vector<std::string>{"Sales"}));
}

TEST(WorktableTables, MergesInsideGoMergesAcrossRefuse)
{
    sheet s;
    auto& merges = s.table.get_merge_cell_manager();
    // The third merge crosses the right edge of the later "Wide" range (rows 6 to 8, columns 1 to
    // 3), because it spans columns 2 to 5.
    ASSERT_TRUE(merges.merge(xq::range_t(2, 4, 2, 5), true)); // D2:E2, beyond the table
    ASSERT_TRUE(merges.merge(xq::range_t(3, 2, 3, 3), true)); // B3:C3, inside
    ASSERT_TRUE(merges.merge(xq::range_t(7, 2, 7, 5), true)); // B7:E7
    EXPECT_EQ(s.table.add_tabledef("Wide", xq::range_t(6, 1, 8, 3), nullptr), nullptr);
    EXPECT_EQ(last_message(), "The range of the table conflicts with a merged cell range.");
    // The refusal keeps all three merges.
    EXPECT_EQ(merges.get_merge_cells().size(), 3u);
    EXPECT_TRUE(s.table_parts().empty());

    ASSERT_NE(s.table.add_tabledef("Sales", a1_c5, nullptr), nullptr);
    // Only B3:C3 lies inside A1:C5, so accepting "Sales" removes that merge and keeps D2:E2 and
    // B7:E7.
    EXPECT_EQ(merges.get_merge_cells().size(), 2u);
}

TEST(WorktableTables, TableRefusedByTheManagerKeepsTheMergesInside)
{
    sheet s;
    ASSERT_NE(s.table.add_tabledef("Sales", a1_c5, nullptr), nullptr);
    auto& merges = s.table.get_merge_cell_manager();
    ASSERT_TRUE(merges.merge(xq::range_t(7, 4, 7, 5), true));
    // "Other" overlaps "Sales" at C5 and wholly contains the merge. The merge count staying at 1
    // shows the merge is not removed when the table is refused.
    EXPECT_EQ(s.table.add_tabledef("Other", xq::range_t(5, 3, 8, 6), nullptr), nullptr);
    EXPECT_EQ(last_message(), "The range intersects with other ranges.");
    EXPECT_EQ(merges.get_merge_cells().size(), 1u);
}

TEST(WorktableTables, RenameFollowsThePart)
{
    sheet s;
    ASSERT_NE(s.table.add_tabledef("Sales", a1_c5, nullptr), nullptr);
    ASSERT_NE(s.table.rename_tabledef("Sales", "Costs"), nullptr);
    EXPECT_EQ(s.table_parts(), (std::vector<std::string>{"Costs"}));
    // An unknown old name returns null and leaves the parts as they were.
    EXPECT_EQ(s.table.rename_tabledef("Nobody", "Other"), nullptr);
    EXPECT_EQ(s.table_parts(), (std::vector<std::string>{"Costs"}));

    // A table whose part went missing is an inner fault, not a refusal.
    s.table.part_().erase_subpart(s.table.part_().get_child_parts().begin()->get());
    try {
        s.table.rename_tabledef("Costs", "Prices");
        // Reached only if rename_tabledef returned without throwing.
        FAIL() << "no error";
    } catch (const xq::xqsheet_error& e) {
        EXPECT_STREQ(e.what(), "Fatal error: Cannot find a child table definition named .Prices in sub parts.");
    }
}

TEST(WorktableTables, DeleteClearsTheRangeAndThePart)
{
    sheet s;
    ASSERT_NE(s.table.add_tabledef("Sales", a1_c5, nullptr), nullptr);
    ASSERT_TRUE(s.table.set_string(3, 2, "inside", false));
    ASSERT_TRUE(s.table.set_string(6, 2, "below", false));

    // Sets a known last message so the failed delete below can be shown to leave no message of its
    // own.
    xq::refuse("before");
    EXPECT_FALSE(s.table.delete_tabledef("Nobody"));
    EXPECT_EQ(last_message(), "before");

    EXPECT_TRUE(s.table.delete_tabledef("Sales"));
    EXPECT_EQ(s.table.get_cell(1, 1).get_text(), "");
    EXPECT_EQ(s.table.get_cell(3, 2).get_text(), "");
    // Deletion clears only cells inside A1:C5; (6, 2) lies below row 5 and keeps its text.
    EXPECT_EQ(s.table.get_cell(6, 2).get_text(), "below");
    EXPECT_TRUE(s.table_parts().empty());
    EXPECT_EQ(s.table.get_tabledef_manager().get_tabledef("Sales"), nullptr);
}

// However the sheet loses a table, its part goes with it and the watcher hears its name once.
TEST(WorktableTables, TablesDroppedByEditsTakeTheirParts)
{
    sheet s;
    std::vector<std::string> dropped;
    s.table.set_table_drop_watcher([&dropped](std::string_view name) { dropped.emplace_back(name); });
    ASSERT_NE(s.table.add_tabledef("Rows", a1_c5, nullptr), nullptr);
    ASSERT_NE(s.table.add_tabledef("Cleared", xq::range_t(1, 5, 3, 6), nullptr), nullptr);
    ASSERT_NE(s.table.add_tabledef("Cols", xq::range_t(10, 8, 12, 9), nullptr), nullptr);
    ASSERT_NE(s.table.add_tabledef("Named", xq::range_t(10, 1, 12, 2), nullptr), nullptr);
    ASSERT_NE(s.table.add_tabledef("Kept", xq::range_t(20, 1, 22, 2), nullptr), nullptr);

    ASSERT_TRUE(s.table.delete_row(1, 4, 1, 5));
    s.table.delete_range_value(xq::range_t(1, 1, 5, 6));
    ASSERT_TRUE(s.table.delete_col(1, 20, 8, 9));
    // Deleting a table clears its range: the table goes once, by its own deletion.
    EXPECT_TRUE(s.table.delete_tabledef("Named"));

    // The expected list fixes the order of the drops and shows that each name is heard once;
    // "Kept", at rows 20 to 22, columns 1 to 2, survives every edit.
    EXPECT_EQ(dropped, (std::vector<std::string>{"Rows", "Cleared", "Cols", "Named"}));
    EXPECT_EQ(s.table_parts(), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(s.table.get_tabledef_manager().size(), 1u);
}

// A sheet on which tables are made and deleted for ever, each under a new name and a hundred at a
// time at new places: what the sheet kept to find its tables by name, by place and by range, their
// parts and their ids go with each table, so that the rounds keep no memory.
TEST(WorktableTables, TablesMadeAndDeletedForEverKeepNoMemory)
{
    if (!allocation_count::counts_allocations())
        GTEST_SKIP() << "allocations are counted under the address sanitizer only";
    constexpr int tables = 100;
    sheet s;
    int made = 0;
    const auto round = [&] {
        const int first = made;
        for (int k = 0; k < tables; ++k, ++made) {
            // Each table takes two rows in a three-row stride, and the modulo wraps the places
            // after 3000 tables: made 0 gives row 1, made 1 gives row 4, made 3000 gives row 1
            // again. Rows 1 to 2 are reused once the old tables are gone.
            const int row = made % 3000 * 3 + 1;
            ASSERT_NE(s.table.add_tabledef("Sales_" + std::to_string(made), xq::range_t(row, k * 3 + 1, row + 1, k * 3 + 2),
                                           nullptr),
                      nullptr)
                << last_message();
        }
        // Deletes this round's tables by the same names, so the next round starts with an empty
        // manager.
        for (int n = first; n < made; ++n)
            ASSERT_TRUE(s.table.delete_tabledef("Sales_" + std::to_string(n))) << last_message();
    };
    // Twenty rounds run before the counter is taken, so only the 50 later rounds are measured.
    for (int i = 0; i < 20; ++i)
        round();
    const allocation_count::growth growth;
    for (int i = 0; i < 50; ++i)
        round();
    EXPECT_LE(growth.live(), 0);
    EXPECT_TRUE(s.table_parts().empty());
}
