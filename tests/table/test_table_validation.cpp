#include <gtest/gtest.h>

#include <algorithm>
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
             {true, 20, 20, nullptr}, // an empty table takes any count: lowered to the one row left
             {true, 21, 1, "Insert row out of range."},
             {true, 0, 1, "Insert row out of range."},
             {true, 5, 0, "Insert at least one row."},
             {true, 5, -3, "Insert at least one row."},
             {true, 5, INT32_MIN, "Insert at least one row."},
             // Empty cells may go, however many: the count is lowered to the 16 rows left.
             {true, 5, 21, nullptr},
             {true, 5, INT32_MAX, nullptr},
             {false, 5, 5, nullptr},
             {false, 6, 1, "Insert column out of range."},
             {false, 2, 0, "Insert at least one column."},
             {false, 2, INT32_MAX, nullptr},
         }) {
        xq::runtime_message::get().add_msg("untouched");
        int32_t count = c.count;
        const bool ok = c.rows ? validation.chk_insert_row_param(c.line, count, 1, 5)
                               : validation.chk_insert_col_param(c.line, count, 1, 20);
        EXPECT_EQ(ok, c.message == nullptr) << c.rows << " " << c.line << " " << c.count;
        // An accepted count reaching past the table is lowered to the lines left; a refused one stays.
        const int32_t left = (c.rows ? 20 : 5) - c.line + 1;
        EXPECT_EQ(count, c.message ? c.count : std::min(c.count, left));
        EXPECT_EQ(last_message(), c.message ? c.message : "untouched") << c.rows << " " << c.line << " " << c.count;
    }
}

// Only the values of the lines that move count: those of the span across, from the inserted line
// on, pushed past the end. A style alone may go.
TEST(TableValidation, InsertionMayNotPushAValueOfTheMovedLinesOffTheTable)
{
    Table table(xq::Rect<int64_t>{}, 20, 5);
    const table_validation validation(table);
    put_number(table, 18, 2);
    put_number(table, 2, 4);
    table.create_column_if_not_exists(3).set_style_id(20, 20, 1);
    table.create_column_if_not_exists(5).set_style_id(1, 20, 1);
    struct push_case {
        bool rows;
        int32_t line;
        int32_t count;
        int32_t cross_first;
        int32_t cross_last;
        bool ok;
    };
    for (const push_case& c : std::initializer_list<push_case>{
             {true, 1, 2, 1, 5, true},    // B18 moves to B20
             {true, 1, 3, 1, 5, false},   // B18 would go
             {true, 19, 3, 1, 5, true},   // B18 stays above the inserted rows
             {true, 18, 3, 1, 5, false},  // B18 moves from the inserted row
             {true, 1, 3, 3, 5, true},    // column B does not move; C20 holds a style only
             {true, 1, 3, 2, 2, false},   // a column alone
             {true, 1, 3, 5, 1, false},   // either order
             {true, 1, INT32_MAX, 3, 3, true},
             {false, 1, 1, 1, 20, true},  // D2 moves to E2
             {false, 1, 2, 1, 20, false}, // D2 would go
             {false, 1, 2, 3, 20, true},  // not from row 3 on: E holds styles only
             {false, 5, INT32_MAX, 1, 20, true},
             {false, 4, INT32_MAX, 20, 1, false},
         }) {
        xq::runtime_message::get().add_msg("untouched");
        int32_t count = c.count;
        const bool ok = c.rows ? validation.chk_insert_row_param(c.line, count, c.cross_first, c.cross_last)
                               : validation.chk_insert_col_param(c.line, count, c.cross_first, c.cross_last);
        EXPECT_EQ(ok, c.ok) << c.rows << " " << c.line << " " << c.count << " " << c.cross_first << ".." << c.cross_last;
        const int32_t left = (c.rows ? 20 : 5) - c.line + 1;
        EXPECT_EQ(count, c.ok ? std::min(c.count, left) : c.count);
        if (!c.ok)
            EXPECT_EQ(last_message(), c.rows ? "Cannot insert row because it would push non-empty cells off the end of the table."
                                             : "Cannot insert column because it would push non-empty cells off the end of the table.");
    }
}

TEST(TableValidation, FullSheetRefusesAtTheLastRowAndColumn)
{
    Table table(xq::Rect<int64_t>{}, 1048576, 16384);
    const table_validation validation(table);
    put_number(table, 1048570, 1);
    put_number(table, 1, 16380);
    int32_t count = 6;
    EXPECT_TRUE(validation.chk_insert_row_param(1, count, 1, 16384));
    EXPECT_EQ(count, 6);
    count = 7;
    EXPECT_FALSE(validation.chk_insert_row_param(1, count, 1, 16384));
    count = 4;
    EXPECT_TRUE(validation.chk_insert_col_param(1, count, 1, 1048576));
    count = 5;
    EXPECT_FALSE(validation.chk_insert_col_param(1, count, 1, 1048576));
    EXPECT_EQ(last_message(), "Cannot insert column because it would push non-empty cells off the end of the table.");
}
