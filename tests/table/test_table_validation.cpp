#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "common/include/runtime_message.h"
#include "mta/table/cell/column.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_validation.h"
#include "support/last_message.h"

using xq::mta::Table;
using xq::mta::table_validation;

namespace {

void put_number(Table& table, int32_t row, int32_t col)
{
    table.create_column_if_not_exists(col).cells().set(static_cast<std::size_t>(row - 1), 1.0);
}

// A pair check: the arguments, whether they pass, the pair it leaves, the message of a refusal.
struct pair_case {
    int32_t first;
    int32_t last;
    bool ok;
    int32_t want_first;
    int32_t want_last;
};

using pair_check = bool (table_validation::*)(int32_t&, int32_t&) const;

void run_pair_cases(pair_check check, const char* message, std::initializer_list<pair_case> cases)
{
    Table table(xq::Rect<int64_t>{}, 20, 5);
    const table_validation validation(table);
    for (const pair_case& c : cases) {
        xq::runtime_message::get().add_msg("untouched");
        int32_t first = c.first;
        int32_t last = c.last;
        EXPECT_EQ((validation.*check)(first, last), c.ok) << c.first << ".." << c.last;
        if (c.ok) {
            EXPECT_EQ(first, c.want_first);
            EXPECT_EQ(last, c.want_last);
            EXPECT_EQ(last_message(), "untouched");
        } else {
            EXPECT_EQ(last_message(), message) << c.first << ".." << c.last;
        }
    }
}

} // namespace

// The table has 20 rows and 5 columns: every check tests against the table, not the sheet.
TEST(TableValidation, PairsAreCheckedAgainstTheTableAndOrdered)
{
    run_pair_cases(&table_validation::chk_row_param, "Start row or end row out of range.",
                   {{3, 7, true, 3, 7}, {7, 3, true, 3, 7}, {20, 20, true, 20, 20}, {0, 5, false, 0, 0},
                    {5, 21, false, 0, 0}, {INT32_MIN, INT32_MAX, false, 0, 0}});
    run_pair_cases(&table_validation::chk_col_param, "Start column or end column out of range.",
                   {{5, 1, true, 1, 5}, {6, 1, false, 0, 0}, {-1, 2, false, 0, 0}});
    run_pair_cases(&table_validation::chk_delete_row_param, "Delete row out of range.",
                   {{9, 4, true, 4, 9}, {1, 20, true, 1, 20}, {21, 4, false, 0, 0}, {0, 0, false, 0, 0}});
    run_pair_cases(&table_validation::chk_delete_col_param, "Delete column out of range.",
                   {{4, 2, true, 2, 4}, {2, 6, false, 0, 0}});
}

TEST(TableValidation, InsertionNeedsAValidLineAndACountOfAtLeastOne)
{
    Table table(xq::Rect<int64_t>{}, 20, 5);
    const table_validation validation(table);
    struct insert_case {
        bool rows;
        int32_t line;
        int32_t count;
        const char* message; // null when accepted
    };
    for (const insert_case& c : std::initializer_list<insert_case>{
             {true, 1, 1, nullptr},
             {true, 20, 20, nullptr}, // an empty table takes as many lines as it has
             {true, 21, 1, "Insert row out of range."},
             {true, 0, 1, "Insert row out of range."},
             {true, 5, 0, "Insert at least one row."},
             {true, 5, -3, "Insert at least one row."},
             {true, 5, INT32_MIN, "Insert at least one row."},
             {true, 5, 21, "Cannot insert row because it would push non-empty cells off the end of the table."},
             {true, 5, INT32_MAX, "Cannot insert row because it would push non-empty cells off the end of the table."},
             {false, 5, 5, nullptr},
             {false, 6, 1, "Insert column out of range."},
             {false, 2, 0, "Insert at least one column."},
             {false, 2, INT32_MAX,
              "Cannot insert column because it would push non-empty cells off the end of the table."},
         }) {
        xq::runtime_message::get().add_msg("untouched");
        int32_t count = c.count;
        const bool ok = c.rows ? validation.chk_insert_row_param(c.line, count)
                               : validation.chk_insert_col_param(c.line, count);
        EXPECT_EQ(ok, c.message == nullptr) << c.rows << " " << c.line << " " << c.count;
        EXPECT_EQ(count, c.count) << "the count is never lowered";
        EXPECT_EQ(last_message(), c.message ? c.message : "untouched") << c.rows << " " << c.line << " " << c.count;
    }
}

// Data anywhere in the table counts, also above the insertion point; an accepted count is the
// count asked for, never a smaller one.
TEST(TableValidation, InsertionMayNotPushDataOffTheTable)
{
    Table table(xq::Rect<int64_t>{}, 20, 5);
    const table_validation validation(table);
    put_number(table, 18, 2);
    int32_t count = 2;
    EXPECT_TRUE(validation.chk_insert_row_param(1, count));
    EXPECT_EQ(count, 2);
    count = 3;
    EXPECT_FALSE(validation.chk_insert_row_param(19, count));
    EXPECT_EQ(last_message(), "Cannot insert row because it would push non-empty cells off the end of the table.");

    put_number(table, 1, 4);
    count = 1;
    EXPECT_TRUE(validation.chk_insert_col_param(1, count));
    count = 2;
    EXPECT_FALSE(validation.chk_insert_col_param(5, count));
    EXPECT_EQ(last_message(), "Cannot insert column because it would push non-empty cells off the end of the table.");
}

TEST(TableValidation, FullSheetRefusesAtTheLastRowAndColumn)
{
    Table table(xq::Rect<int64_t>{}, 1048576, 16384);
    const table_validation validation(table);
    put_number(table, 1048570, 1);
    put_number(table, 1, 16380);
    int32_t count = 6;
    EXPECT_TRUE(validation.chk_insert_row_param(1, count));
    EXPECT_EQ(count, 6);
    count = 7;
    EXPECT_FALSE(validation.chk_insert_row_param(1, count));
    count = 4;
    EXPECT_TRUE(validation.chk_insert_col_param(16384, count));
    count = 5;
    EXPECT_FALSE(validation.chk_insert_col_param(16384, count));
    EXPECT_EQ(last_message(), "Cannot insert column because it would push non-empty cells off the end of the table.");
}
