/*
 * Checks that a loaded table's auto filter, its filter columns' positions and its sort state
 * follow the table through each kind of edit. loaded_table builds the table with its totals row,
 * filter and sort, and now() turns the result into a kept record of A1 strings. That record is
 * compared field by field with each case's expectation. Each case runs on a fresh sheet, so the
 * cases never see one another's edits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/include/a1.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "support/a1_range.h"
#include "support/last_message.h"
#include "support/sheet_size.h"

using xq::range_t;
using xq::mta::Table;
using xq::mta::tabledef_t;
using xq::mta::tabledef_type_enum;

// A loaded table's filter and sort ranges must stay inside the table as it moves, grows and
// shrinks; a criterion stays with its column and goes with it.
namespace {

std::string a1(const range_t& range)
{
    return xq::to_a1_range_string(range);
}

// One snapshot of a table's block, filter range, filter column positions, sort range and sort
// condition ranges.
struct kept {
    std::string table;
    std::string filter;
    std::vector<int32_t> col_ids;
    // "none" once the sort state has gone with its columns.
    std::string sort;
    // The conditions' ranges, blank-separated.
    std::string conditions;
};

struct edit_case {
    const char* what;
    std::function<bool(Table&, tabledef_t&)> edit;
    kept expected;
};

// "T" at C2:F7 with its totals row 7; the filter covers C2:F6 and filters E ("x") and F ("f"),
// the sort sorts E, then F.
tabledef_t& loaded_table(Table& table)
{
    // Added at C2:F6 and grown to C2:F7 by its totals row.
    tabledef_t* def = table.get_tabledef_manager().add_tabledef(tabledef_type_enum::worksheet, "T", rng("C2:F6"));
    EXPECT_NE(def, nullptr);
    def->set_display_totals_row(true);
    auto filter = std::make_unique<xq::mta::auto_filter_t>();
    filter->ref = rng("C2:F6");
    // colId counts from the filter's first column, C, so 2 is E and 3 is F.
    for (const auto& [id, value] : {std::pair{2, "x"}, std::pair{3, "f"}}) {
        xq::mta::filter_column_t& column = filter->columns.emplace_back();
        column.colId = id;
        column.filters = std::make_unique<xq::mta::filters_t>();
        column.filters->values = {value};
    }
    def->set_auto_filter(std::move(filter));
    auto sort = std::make_unique<xq::mta::sort_state_t>();
    // The sort covers data rows only, 3 to 6, without the header or totals row.
    sort->ref = rng("C3:F6");
    sort->conditions.emplace_back().ref = rng("E3:E6");
    sort->conditions.emplace_back().ref = rng("F3:F6");
    def->set_sort_state(std::move(sort));
    return *def;
}

kept now(const tabledef_t& def)
{
    const xq::mta::sort_state_t* sort = def.get_sort_state();
    // Sort and conditions both read "none" unless a sort state is present.
    kept out{a1(def.get_range()), a1(def.get_auto_filter()->ref), {}, sort ? a1(sort->ref) : "none", "none"};
    for (const xq::mta::filter_column_t& column : def.get_auto_filter()->columns)
        out.col_ids.push_back(column.colId);
    if (sort) {
        out.conditions.clear();
        for (const xq::mta::sort_condition_t& condition : sort->conditions)
            out.conditions += (out.conditions.empty() ? "" : " ") + a1(condition.ref);
    }
    return out;
}

} // namespace

TEST(TableDefKeptRanges, FilterAndSortFollowEveryEditOfTheTable)
{
    // Filter positions change only when a column comes or goes left of a filtered one. A column
    // inserted at D shifts E and F to 3 and 4, while one at F shifts only F. Deleting A to C takes
    // the table's first column and leaves positions 1 and 2.
    const edit_case cases[] = {
        {"rows inside", [](Table& t, tabledef_t&) { return t.insert_row(1, sheet_cols, 4, 2); },
         {"C2:F9", "C2:F8", {2, 3}, "C3:F8", "E3:E8 F3:F8"}},
        {"rows above", [](Table& t, tabledef_t&) { return t.insert_row(1, sheet_cols, 1, 2); },
         {"C4:F9", "C4:F8", {2, 3}, "C5:F8", "E5:E8 F5:F8"}},
        // The new row lies above the totals row: it is a data row, so the filter takes it in.
        {"row at the totals row", [](Table& t, tabledef_t&) { return t.insert_row(1, sheet_cols, 7, 1); },
         {"C2:F8", "C2:F7", {2, 3}, "C3:F7", "E3:E7 F3:F7"}},
        {"rows deleted", [](Table& t, tabledef_t&) { return t.delete_row(1, sheet_cols, 4, 5); },
         {"C2:F5", "C2:F4", {2, 3}, "C3:F4", "E3:E4 F3:F4"}},
        {"table row deleted", [](Table&, tabledef_t& d) { return d.delete_row(0); },
         {"C2:F6", "C2:F5", {2, 3}, "C3:F5", "E3:E5 F3:F5"}},
        {"column before the filtered ones", [](Table& t, tabledef_t&) { return t.insert_col(1, sheet_rows, 4, 1); },
         {"C2:G7", "C2:G6", {3, 4}, "C3:G6", "F3:F6 G3:G6"}},
        {"column between the filtered ones", [](Table& t, tabledef_t&) { return t.insert_col(1, sheet_rows, 6, 1); },
         {"C2:G7", "C2:G6", {2, 4}, "C3:G6", "E3:E6 G3:G6"}},
        {"column after the table", [](Table& t, tabledef_t&) { return t.insert_col(1, sheet_rows, 7, 1); },
         {"C2:F7", "C2:F6", {2, 3}, "C3:F6", "E3:E6 F3:F6"}},
        {"columns on the left", [](Table& t, tabledef_t&) { return t.insert_col(1, sheet_rows, 3, 2); },
         {"E2:H7", "E2:H6", {2, 3}, "E3:H6", "G3:G6 H3:H6"}},
        {"table column first", [](Table&, tabledef_t& d) { return d.insert_column(0, "New"); },
         {"C2:G7", "C2:G6", {3, 4}, "C3:G6", "F3:F6 G3:G6"}},
        {"table column between the filtered ones", [](Table&, tabledef_t& d) { return d.insert_column(3, "New"); },
         {"C2:G7", "C2:G6", {2, 4}, "C3:G6", "E3:E6 G3:G6"}},
        {"column before deleted", [](Table& t, tabledef_t&) { return t.delete_col(1, sheet_rows, 4, 4); },
         {"C2:E7", "C2:E6", {1, 2}, "C3:E6", "D3:D6 E3:E6"}},
        {"columns across the left edge", [](Table& t, tabledef_t&) { return t.delete_col(1, sheet_rows, 1, 3); },
         {"A2:C7", "A2:C6", {1, 2}, "A3:C6", "B3:B6 C3:C6"}},
        {"filtered column deleted", [](Table&, tabledef_t& d) { return d.delete_column(2); },
         {"C2:E7", "C2:E6", {2}, "C3:E6", "E3:E6"}},
        {"every sorted column deleted", [](Table& t, tabledef_t&) { return t.delete_col(1, sheet_rows, 5, 6); },
         {"C2:D7", "C2:D6", {}, "none", "none"}},
        {"totals row hidden", [](Table&, tabledef_t& d) {
             d.set_display_totals_row(false);
             return true;
         },
         {"C2:F6", "C2:F6", {2, 3}, "C3:F6", "E3:E6 F3:F6"}},
    };
    for (const edit_case& c : cases) {
        // A fresh sheet and table for each case.
        Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};
        tabledef_t& def = loaded_table(table);
        ASSERT_TRUE(c.edit(table, def)) << c.what << ": " << last_message();
        const kept got = now(*table.get_tabledef_manager().get_tabledef("T"));
        EXPECT_EQ(got.table, c.expected.table) << c.what;
        EXPECT_EQ(got.filter, c.expected.filter) << c.what;
        EXPECT_EQ(got.col_ids, c.expected.col_ids) << c.what;
        EXPECT_EQ(got.sort, c.expected.sort) << c.what;
        EXPECT_EQ(got.conditions, c.expected.conditions) << c.what;
    }
}

TEST(TableDefKeptRanges, ADroppedFilterColumnTakesItsCriteriaAlong)
{
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};
    tabledef_t& def = loaded_table(table);
    // Position 2 is column E, whose filter held "x", so only F's "f" is left.
    ASSERT_TRUE(def.delete_column(2));
    const xq::mta::auto_filter_t* filter = table.get_tabledef_manager().get_tabledef("T")->get_auto_filter();
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->columns.size(), 1u);
    ASSERT_NE(filter->columns[0].filters, nullptr);
    EXPECT_EQ(filter->columns[0].filters->values, std::vector<std::string>{"f"});
}

// A filter that kept other distances from the table's edges keeps them, and one squeezed to
// nothing covers the table without its totals row.
TEST(TableDefKeptRanges, OtherRelationsAreKeptAndAnEmptiedFilterCoversTheTable)
{
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};
    // No totals row; the filter starts one column in from the left and ends two rows above the
    // bottom.
    tabledef_t* def = table.get_tabledef_manager().add_tabledef(tabledef_type_enum::worksheet, "T", rng("B2:E8"));
    ASSERT_NE(def, nullptr);
    auto filter = std::make_unique<xq::mta::auto_filter_t>();
    filter->ref = rng("C2:D6");
    def->set_auto_filter(std::move(filter));
    // A row inserted inside grows the filter by one and keeps both offsets.
    ASSERT_TRUE(table.insert_row(1, sheet_cols, 3, 1));
    EXPECT_EQ(a1(def->get_auto_filter()->ref), "C2:D7");

    // Deleting C to D removes every filtered column, so the filter takes the whole block B2:C9,
    // which has no totals row to leave out.
    ASSERT_TRUE(table.delete_col(1, sheet_rows, 3, 4));
    EXPECT_EQ(a1(def->get_range()), "B2:C9");
    EXPECT_EQ(a1(def->get_auto_filter()->ref), "B2:C9");
}
