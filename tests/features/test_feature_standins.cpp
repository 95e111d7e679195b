#include <gtest/gtest.h>

#include <string>

#include "common/include/runtime_message.h"
#include "mta/table/defined_names.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

using xq::range_t;
using xq::mta::Table;

namespace {

std::string last_message()
{
    return std::string(xq::run_msg());
}

struct Features : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};
    xq::mta::merge_cell_manager_t& merges = table.get_merge_cell_manager();
    xq::mta::tabledef_manager_t& tables = table.get_tabledef_manager();
};

} // namespace

TEST_F(Features, MergedRangesReplaceCrossingOnesAndRefuseEnclosedOnes)
{
    EXPECT_TRUE(merges.add__(range_t(1, 1, 2, 2)));
    EXPECT_FALSE(merges.add__(range_t(1, 1, 2, 2)));
    EXPECT_EQ(last_message(), "The range(1,1,2,2) intersects with another merged cells (1, 1) - (2, 2). merging cells failed.");
    EXPECT_FALSE(merges.add__(range_t(1, 1, 4, 4)));

    EXPECT_TRUE(merges.add__(range_t(2, 2, 3, 3)));
    EXPECT_EQ(merges.get_merge_cells(), std::vector<range_t>{range_t(2, 2, 3, 3)});
    EXPECT_FALSE(merges.add__(range_t(0, 1, 2, 2)));
    EXPECT_EQ(merges.merge_count(), 1u);

    // A range given bottom-up is handed out normalised.
    EXPECT_TRUE(merges.add__(range_t(9, 9, 8, 8)));
    EXPECT_EQ(merges.get_merge_cells().back(), range_t(8, 8, 9, 9));
}

TEST_F(Features, MergedRangesRefuseEditsThatCutThem)
{
    merges.add__(range_t(2, 2, 3, 3));
    struct {
        bool ok;
        bool (xq::mta::merge_cell_manager_t::*test)(int, int, int, int) const;
        int a, b, c, d;
    } const cases[] = {
        {true, &xq::mta::merge_cell_manager_t::test_insert_row, 1, 4, 5, 1},
        {false, &xq::mta::merge_cell_manager_t::test_insert_row, 1, 4, 3, 1},
        {true, &xq::mta::merge_cell_manager_t::test_insert_row, 1, 4, 2, 1},
        {false, &xq::mta::merge_cell_manager_t::test_insert_row, 3, 4, 2, 1},
        {false, &xq::mta::merge_cell_manager_t::test_delete_row, 1, 4, 3, 3},
        {true, &xq::mta::merge_cell_manager_t::test_delete_col, 1, 5, 1, 1},
        {false, &xq::mta::merge_cell_manager_t::test_delete_col, 3, 5, 1, 1},
        {false, &xq::mta::merge_cell_manager_t::test_insert_col, 1, 5, 3, 2},
    };
    for (const auto& c : cases) {
        xq::runtime_message::get().add_msg("");
        EXPECT_EQ((merges.*c.test)(c.a, c.b, c.c, c.d), c.ok) << c.a << c.b << c.c << c.d;
        EXPECT_EQ(last_message(), c.ok ? "" : "This operation will cause some merged cells to unmerge.");
    }
    EXPECT_FALSE(merges.test_insert_row(1, 4, 0, 1));
    EXPECT_EQ(last_message(), "Starting row out of range.");
    EXPECT_FALSE(merges.test_insert_row(1, 16385, 1, 1));
    EXPECT_EQ(last_message(), "Column out of range.");
    EXPECT_EQ(merges.merge_count(), 1u);
}

TEST_F(Features, TableDefinitionsRefuseConflictsAndDamagingEdits)
{
    using xq::mta::tabledef_type_enum;
    xq::mta::tabledef_t* def = tables.add_tabledef(tabledef_type_enum::worksheet, "Sales", range_t(2, 2, 5, 4));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->get_header_range(), range_t(2, 2, 2, 4));
    EXPECT_EQ(def->get_column_name(2), "Column3");
    EXPECT_TRUE(def->get_column_name(3).empty());

    merges.add__(range_t(7, 1, 8, 2));
    const struct {
        tabledef_type_enum type;
        const char* name;
        range_t range;
        const char* message;
    } refused[] = {
        {tabledef_type_enum::xml, "T", range_t(10, 1, 11, 1), "This table type is not supported."},
        {tabledef_type_enum::worksheet, "", range_t(10, 1, 11, 1), "Table name cannot be empty."},
        {tabledef_type_enum::worksheet, "Sales", range_t(10, 1, 11, 1), "Table name already exists."},
        {tabledef_type_enum::worksheet, "T", range_t(5, 4, 6, 6), "The range intersects with other ranges."},
        {tabledef_type_enum::worksheet, "T", range_t(8, 1, 9, 3),
         "The range of the table includes a partial area of merged cells."},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(tables.add_tabledef(r.type, r.name, r.range), nullptr) << r.message;
        EXPECT_EQ(last_message(), r.message);
    }
    EXPECT_EQ(tables.size(), 1u);
    EXPECT_FALSE(tables.can_merge_cells(range_t(1, 1, 2, 2)));

    EXPECT_FALSE(tables.test_insert_row(1, 3, 1, 1));
    EXPECT_EQ(last_message(), "The operation would move cells in a table.");
    EXPECT_TRUE(tables.test_insert_row(1, 6, 1, 1));
    EXPECT_FALSE(tables.test_delete_row(1, 6, 3, 5));
    EXPECT_EQ(last_message(), "The operation would delete all cells in a table.");
    EXPECT_FALSE(tables.test_delete_row(1, 6, 2, 3));
    EXPECT_EQ(last_message(), "The operation would delete table header.");
    EXPECT_TRUE(tables.test_delete_row(1, 6, 4, 4));
    EXPECT_TRUE(tables.test_delete_row(1, 6, 1, 1));
    EXPECT_FALSE(tables.test_insert_col(3, 9, 1, 1));
    EXPECT_TRUE(tables.test_delete_col(1, 9, 3, 3));

    tables.delete_tabledef("Sales");
    EXPECT_EQ(tables.size(), 0u);
    EXPECT_TRUE(tables.test_insert_row(1, 3, 1, 1));
}

TEST(DefinedNames, ScopesKeysAndRemovalBySheet)
{
    xq::mta::defined_name_manager names;
    xq::mta::defined_name_prop hidden;
    hidden.hidden = true;
    EXPECT_TRUE(names.add({"Total", -1}, hidden, "Sheet1!$A$1", {}));
    EXPECT_FALSE(names.add({"Total", -1}, "other", {}));
    EXPECT_NE(names.add({"Total", 3}, "Sheet3!$B$2", {}), nullptr);
    EXPECT_NE(names.add({"total", 4}, "Sheet4!$C$3", {}), nullptr);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.get_expr({"Total", -1}), "Sheet1!$A$1");
    EXPECT_TRUE(names.get_expr({"TOTAL", -1}).empty());
    EXPECT_TRUE(names.name_exists("total"));
    EXPECT_EQ(names.get_tokens({"Nope", -1}), nullptr);

    // Listed in the order they were added.
    EXPECT_EQ(names.get_name(2), "total");
    EXPECT_EQ(names.get_local_id(1), 3);
    EXPECT_TRUE(names.get_name(3).empty());
    EXPECT_EQ(names.get_local_id(3), -1);

    names.remove(3);
    EXPECT_FALSE(names.has({"Total", 3}));
    EXPECT_TRUE(names.has({"Total", -1}));
    EXPECT_TRUE(names.has({"total", 4}));
    names.remove(-7);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(names.remove({"total", 4}));
    EXPECT_FALSE(names.remove({"total", 4}));
    std::string_view name, expr;
    int32_t local = 0;
    EXPECT_TRUE(names.get_defined_name(0, name, local, expr));
    EXPECT_EQ(name, "Total");
    EXPECT_EQ(local, -1);
    EXPECT_FALSE(names.get_defined_name(1, name, local, expr));
}
