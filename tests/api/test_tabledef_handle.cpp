/*
 * Tests table handles (xq_tabledef) of the public API: adding and finding tables with their
 * refusal messages, renames and deletions that retire old handles, and column, totals-row and
 * style edits through a handle. It also covers sheet edits that drop a table together with its
 * handle and its part in the saved package. The Tables fixture builds a document with one sheet
 * and Table1 over A1:C4 before each test and releases the document afterwards. Some checks reach
 * past the API to the core worktable through worktable_of, either to read totals counts or to edit
 * a table without its handle knowing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"
#include "common/include/ziputil/zip_archive.h"
#include "xqsheet/core/components/include/worktable.h"

namespace {

using api_test::last_message;
using api_test::scratch_file;

// The message a call leaves when given a handle the library no longer holds.
constexpr const char* released = "Invalid or released handle.";

// Casts the public sheet handle to its implementation type to reach the core worktable, which
// requires ws to really be an iWorksheet_impl.
xq::worktable_t& worktable_of(xq_worksheet* ws)
{
    return static_cast<xq::iWorksheet_impl*>(ws)->get_iworktable_impl().get_worktable();
}

// Corners come back as first row, first column, last row, last column; Table1, made with 1,1,4,3,
// reads {1, 1, 4, 3}.
std::vector<int> range_of(xq_tabledef* td)
{
    std::vector<int> corners(4, 0);
    td_range(td, &corners[0], &corners[1], &corners[2], &corners[3]);
    return corners;
}

// A new document with one sheet and the table "Table1" over A1:C4, released at the end of the test.
class Tables : public ::testing::Test {
protected:
    // The members are built in declaration order, doc then ws then td, so SetUp only has to check
    // that the table was made.
    void SetUp() override { ASSERT_NE(td, nullptr) << last_message(); }
    void TearDown() override { doc_release(doc); }

    // Whether a handle is still one the library holds, asked without a message of its own.
    static bool live(xq_tabledef* handle)
    {
        // The sentinel shows whether td_name left a message: a live handle leaves it in place, and
        // a released one replaces it with the released-handle text.
        xq::refuse("before");
        const bool answered = td_name(handle) != nullptr;
        EXPECT_EQ(last_message(), answered ? "before" : released);
        return answered;
    }

    // The entries of the document saved to a scratch file.
    std::vector<std::string> saved_entries()
    {
        // The document is saved to the scratch file, which is then opened as a zip so the test can
        // list the package entries.
        const scratch_file file("tables.xlsx");
        EXPECT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
        xq::zip_archive zip;
        zip.open_zip_file(file.path());
        std::vector<std::string> names;
        for (const auto& entry : zip.entries())
            names.push_back(entry.name);
        return names;
    }

    // Table parts are the entries under xl/tables/; if none are left, no table was written.
    static bool has_table_part(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            if (name.starts_with("xl/tables/"))
                return true;
        return false;
    }

    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Sheet1");
    xq_tabledef* td = ws_add_tabledef(ws, "Table1", 1, 1, 4, 3);
};

TEST_F(Tables, AddingFindsNamesAndRefuses)
{
    EXPECT_EQ(ws_get_tabledef_by_name(ws, "Table1"), td);
    EXPECT_EQ(ws_get_tabledef(ws, 0), td);
    EXPECT_STREQ(ws_get_tabledef_name(ws, 0), "Table1");
    EXPECT_EQ(ws_tabledef_count(ws), 1);
    // A new table fills its header row with Column1, Column2 and Column3 and takes
    // TableStyleMedium2.
    EXPECT_STREQ(ws_get_text(ws, 1, 1), "Column1");
    EXPECT_STREQ(ws_get_text(ws, 1, 2), "Column2");
    EXPECT_STREQ(ws_get_text(ws, 1, 3), "Column3");
    EXPECT_STREQ(td_name(td), "Table1");
    EXPECT_STREQ(td_style_name(td), "TableStyleMedium2");

    // Merges B10:C10 so that the fifth refusal, over rows 9 to 11 and columns 1 to 2, meets it.
    ASSERT_EQ(ws_merge(ws, 10, 2, 10, 3), 1);
    struct refusal {
        const char* name;
        int corners[4];
        const char* message;
    };
    // A null name and an empty name give different messages. Row 1048577 is out of range, Table1
    // clashes as a name, and C4:E6 overlaps Table1 at C4.
    const refusal refusals[] = {
        {nullptr, {6, 1, 7, 2}, "The name cannot be empty."},
        {"Table2", {6, 1, 1048577, 2}, "The table range is invalid."},
        {"", {6, 1, 7, 2}, "Table name can not be empty."},
        {"Table1", {6, 1, 7, 2}, "The name is already used by a table or a defined name of the workbook."},
        {"Table2", {9, 1, 11, 2}, "The range of the table conflicts with a merged cell range."},
        {"Table2", {4, 3, 6, 5}, "The range intersects with other ranges."},
    };
    for (const refusal& r : refusals) {
        const int* c = r.corners;
        EXPECT_EQ(ws_add_tabledef(ws, r.name, c[0], c[1], c[2], c[3]), nullptr) << r.message;
        EXPECT_EQ(last_message(), r.message);
    }
    EXPECT_EQ(ws_tabledef_count(ws), 1);

    // Corners in any order; the list keeps the order of adding.
    xq_tabledef* second = ws_add_tabledef(ws, "Table2", 8, 6, 6, 5);
    ASSERT_NE(second, nullptr) << last_message();
    // Corners 8,6 and 6,5 are normalized to rows 6 to 8 and columns 5 to 6.
    EXPECT_EQ(range_of(second), (std::vector<int>{6, 5, 8, 6}));
    EXPECT_EQ(ws_get_tabledef(ws, 1), second);

    // Index 2 is past the two tables; the two index lookups word their messages differently.
    EXPECT_EQ(ws_get_tabledef_name(ws, 2), nullptr);
    EXPECT_EQ(last_message(), "The index out of range.");
    EXPECT_EQ(ws_get_tabledef(ws, -1), nullptr);
    EXPECT_EQ(last_message(), "Index out of range.");
    EXPECT_EQ(ws_get_tabledef_by_name(ws, "t1"), nullptr);
    EXPECT_EQ(last_message(), "No table named with the given name.");
    EXPECT_EQ(ws_get_tabledef_by_name(ws, nullptr), nullptr);
    EXPECT_EQ(last_message(), "Name cannot be empty.");
}

TEST_F(Tables, DeletingAndRenamingReplaceTheHandles)
{
    xq::refuse("before");
    // Deleting an unknown name reports success and leaves the sentinel in place, unlike a null
    // name.
    EXPECT_EQ(ws_delete_tabledef(ws, "nope"), 1);
    EXPECT_EQ(last_message(), "before");
    EXPECT_EQ(ws_delete_tabledef(ws, nullptr), 0);
    EXPECT_EQ(last_message(), "Name can not be empty.");

    EXPECT_EQ(ws_set_tabledef_name(ws, 0, nullptr), 0);
    EXPECT_EQ(last_message(), "The oldName or newName is invalid.");
    EXPECT_EQ(ws_set_tabledef_name(ws, 1, "Table9"), 0);
    EXPECT_EQ(last_message(), "Index out of range.");
    ASSERT_NE(ws_add_tabledef(ws, "Table2", 6, 1, 7, 2), nullptr);
    // Renaming to Table2, just added, is refused and leaves the old handle working.
    EXPECT_EQ(ws_set_tabledef_name(ws, 0, "Table2"), 0);
    EXPECT_EQ(last_message(), "The name is already used by a table or a defined name of the workbook.");
    EXPECT_TRUE(live(td));

    // A successful rename retires the old handle, so the table must be fetched again by index or
    // by its new name.
    EXPECT_EQ(ws_set_tabledef_name(ws, 0, "Sales"), 1) << last_message();
    EXPECT_FALSE(live(td));
    xq_tabledef* renamed = ws_get_tabledef(ws, 0);
    EXPECT_STREQ(td_name(renamed), "Sales");
    EXPECT_EQ(ws_get_tabledef_by_name(ws, "Sales"), renamed);

    // The name a handle hands out may name its own table.
    EXPECT_EQ(ws_delete_tabledef(ws, td_name(renamed)), 1);
    EXPECT_FALSE(live(renamed));
    EXPECT_EQ(ws_tabledef_count(ws), 1);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 0);
    // With Sales deleted, Table2 moves up to index 0.
    EXPECT_EQ(ws_get_tabledef_by_name(ws, "Table2"), ws_get_tabledef(ws, 0));
}

TEST_F(Tables, HandleReadsAndRenamesColumns)
{
    EXPECT_EQ(range_of(td), (std::vector<int>{1, 1, 4, 3}));
    td_range(td, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(td_col_name(td, 0), "Column1");
    xq::refuse("before");
    // Column 3 is past the three columns and the table has no comment; each call returns null
    // without setting a message.
    EXPECT_EQ(td_col_name(td, 3), nullptr);
    EXPECT_EQ(td_col_name(td, -1), nullptr);
    EXPECT_EQ(td_comment(td), nullptr);
    EXPECT_EQ(last_message(), "before");

    // A space in a display name becomes an underscore, while an empty display name or comment is
    // ignored and the old value kept.
    td_set_display_name(td, "a b");
    EXPECT_STREQ(td_display_name(td), "a_b");
    td_set_display_name(td, "");
    EXPECT_STREQ(td_display_name(td), "a_b");
    td_set_comment(td, "sums");
    td_set_comment(td, "");
    EXPECT_STREQ(td_comment(td), "sums");

    EXPECT_EQ(td_set_col_name(td, 0, "Column2"), 0);
    EXPECT_EQ(last_message(), "The column name already exists in the table.");
    EXPECT_EQ(td_set_col_name(td, 3, "Other"), 0);
    EXPECT_EQ(last_message(), "The column index is out of range.");
    EXPECT_EQ(td_set_col_name(td, 0, "Price"), 1);
    EXPECT_STREQ(ws_get_text(ws, 1, 1), "Price");
    EXPECT_STREQ(td_col_name(td, 0), "Price");

    // Indexes run from 0 to 2, so inserting at 3, after the last column, is refused; a name
    // already in the table is refused too.
    EXPECT_EQ(td_insert_col(td, 3, "Late"), 0);
    EXPECT_EQ(last_message(), "The column index is out of range.");
    EXPECT_EQ(td_insert_col(td, 1, "Price"), 0);
    EXPECT_EQ(last_message(), "The column name already exists in the table.");
    EXPECT_EQ(td_insert_col(td, 1, "Tax"), 1) << last_message();
    EXPECT_STREQ(td_col_name(td, 1), "Tax");
    EXPECT_EQ(range_of(td), (std::vector<int>{1, 1, 4, 4}));

    // Deleting Tax restores three columns, and an unknown name changes nothing.
    td_delete_col(td, "Tax");
    td_delete_col(td, "nobody");
    EXPECT_EQ(range_of(td), (std::vector<int>{1, 1, 4, 3}));
    td_delete_col_by_index(td, 5);
    EXPECT_EQ(last_message(), "Index out of range.");

    // Unary plus turns each captureless lambda into a function pointer so the braced list has one
    // type; each null argument must set some message.
    for (auto refused : {+[](xq_tabledef* t) { td_set_display_name(t, nullptr); },
                         +[](xq_tabledef* t) { td_set_comment(t, nullptr); },
                         +[](xq_tabledef* t) { td_delete_col(t, nullptr); },
                         +[](xq_tabledef* t) { td_set_totals_row_label(t, nullptr); },
                         +[](xq_tabledef* t) { td_set_style_name(t, nullptr); }}) {
        xq::refuse("before");
        refused(td);
        EXPECT_NE(last_message(), "before");
    }
    EXPECT_EQ(td_set_col_name(td, 0, nullptr), 0);
    EXPECT_EQ(last_message(), "Column name cannot be empty.");
    EXPECT_EQ(td_insert_col(td, 0, nullptr), 0);
    EXPECT_EQ(last_message(), "Column name cannot be empty.");
}

TEST_F(Tables, TotalsRowAndStyles)
{
    // A function shows the totals row below the data, as showing it does.
    td_set_totals_row_func(td, 1, XQ_TOTALS_SUM);
    EXPECT_EQ(td_totals_row_func(td, 1), XQ_TOTALS_SUM);
    EXPECT_EQ(worktable_of(ws).get_tabledef_manager().get_tabledef("Table1")->get_total_count(), 1);
    EXPECT_EQ(range_of(td), (std::vector<int>{1, 1, 5, 3}));
    EXPECT_STREQ(ws_get_text(ws, 5, 1), "Total");
    td_set_totals_row_func(td, 2, XQ_TOTALS_VAR);
    td_set_totals_row_func(td, 0, XQ_TOTALS_AVERAGE);
    EXPECT_EQ(td_totals_row_func(td, 2), XQ_TOTALS_VAR);
    EXPECT_EQ(td_totals_row_func(td, 0), XQ_TOTALS_AVERAGE);
    EXPECT_EQ(td_totals_row_func(td, 7), XQ_TOTALS_NONE);
    // 10 and -1 are outside TotalsFuncEnum, so both are refused and column 0 keeps AVERAGE.
    for (int func : {10, -1}) {
        td_set_totals_row_func(td, 0, static_cast<TotalsFuncEnum>(func));
        EXPECT_EQ(last_message(), "func: Invalid parameter value. Please refer to enum TotalsFuncEnum in enum.h");
    }
    EXPECT_EQ(td_totals_row_func(td, 0), XQ_TOTALS_AVERAGE);

    // For Table2 over F1:G4, showing the totals row adds row 5 with its label in F5, and hiding it
    // shrinks the range back to row 4.
    xq_tabledef* shown = ws_add_tabledef(ws, "Table2", 1, 6, 4, 7);
    ASSERT_NE(shown, nullptr);
    td_set_display_total(shown, 1);
    EXPECT_EQ(range_of(shown), (std::vector<int>{1, 6, 5, 7}));
    EXPECT_STREQ(ws_get_text(ws, 5, 6), "Total");
    td_set_display_total(shown, 0);
    EXPECT_EQ(range_of(shown), (std::vector<int>{1, 6, 4, 7}));
    EXPECT_EQ(ws_cell_type(ws, 5, 6), 0);
    // A label set while the row is hidden is the one used when the row is shown.
    td_set_totals_row_label(shown, "Sum");
    td_set_display_total(shown, 1);
    EXPECT_STREQ(ws_get_text(ws, 5, 6), "Sum");

    // Preset numbers 0 to 59 map to TableStyleLight1 up to TableStyleDark11; 60 and -1 are refused
    // and the style is kept.
    td_set_preset_style(td, 0);
    EXPECT_STREQ(td_style_name(td), "TableStyleLight1");
    td_set_preset_style(td, 59);
    EXPECT_STREQ(td_style_name(td), "TableStyleDark11");
    for (int number : {60, -1}) {
        td_set_preset_style(td, number);
        EXPECT_EQ(last_message(), "No such table list style number.");
        EXPECT_STREQ(td_style_name(td), "TableStyleDark11");
    }
    td_set_style_name(td, "TableStyleMedium9");
    EXPECT_STREQ(td_style_name(td), "TableStyleMedium9");
    // A name that differs only in case, or an empty one, is ignored without a message.
    xq::refuse("before");
    td_set_style_name(td, "tablestylemedium9");
    td_set_style_name(td, "");
    EXPECT_STREQ(td_style_name(td), "TableStyleMedium9");
    EXPECT_EQ(last_message(), "before");

    EXPECT_EQ(td_row_strips(td), 1);
    td_set_row_strips(td, 0);
    EXPECT_EQ(td_row_strips(td), 0);
}

// Edits of the sheet that drop a table take its handle and its part with it.
TEST_F(Tables, ClearingTheWholeTableDropsItsHandleAndPart)
{
    // Kept, over F1:G3, sits beside Table1, so the first save has table parts.
    xq_tabledef* kept = ws_add_tabledef(ws, "Kept", 1, 6, 3, 7);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(has_table_part(saved_entries()));

    // The corners, given in reverse, still cover exactly A1:C4, all of Table1, which drops the
    // table and retires td.
    ws_clear_contents(ws, 4, 3, 1, 1);
    EXPECT_EQ(ws_tabledef_count(ws), 1);
    EXPECT_FALSE(live(td));
    td_set_display_total(td, 1);
    EXPECT_EQ(last_message(), released);
    EXPECT_EQ(ws_get_tabledef(ws, 0), kept);
    EXPECT_STREQ(ws_get_text(ws, 1, 6), "Column1");

    // Only the other table's part is left.
    const std::vector<std::string> names = saved_entries();
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("xl/tables/"); }),
              1);
    // A1:J10 covers Kept too, so no table and no table part remain.
    ws_clear_contents(ws, 1, 1, 10, 10);
    EXPECT_EQ(ws_tabledef_count(ws), 0);
    EXPECT_FALSE(has_table_part(saved_entries()));
}

TEST_F(Tables, DeletingAllRowsOrTheLastColumnDropsTheTable)
{
    // Whole rows as the worksheet handle deletes them.
    ASSERT_TRUE(worktable_of(ws).delete_row(1, 16384, 1, 4));
    EXPECT_EQ(ws_tabledef_count(ws), 0);
    EXPECT_FALSE(live(td));

    // A one-column table over B2:B5 loses its only column, by index here and by name below, and is
    // dropped together with its handle and saved part.
    xq_tabledef* narrow = ws_add_tabledef(ws, "Narrow", 2, 2, 5, 2);
    ASSERT_NE(narrow, nullptr);
    td_delete_col_by_index(narrow, 0);
    EXPECT_EQ(ws_tabledef_count(ws), 0);
    EXPECT_FALSE(live(narrow));
    EXPECT_FALSE(has_table_part(saved_entries()));

    xq_tabledef* named = ws_add_tabledef(ws, "Named", 2, 2, 5, 2);
    ASSERT_NE(named, nullptr);
    td_delete_col(named, "Column1");
    EXPECT_EQ(ws_tabledef_count(ws), 0);
    EXPECT_FALSE(live(named));
}

// A table renamed behind the handle's back is not followed by name.
TEST_F(Tables, HandleOfATableItCannotFindRefuses)
{
    // The rename goes through the core manager, so the handle still holds the old name: td_name
    // returns it, while calls that look the table up by that name fail.
    ASSERT_NE(worktable_of(ws).get_tabledef_manager().rename_tabledef("Table1", "Elsewhere"), nullptr);
    EXPECT_EQ(td_display_name(td), nullptr);
    EXPECT_EQ(last_message(), "No table named with the given name.");
    EXPECT_EQ(td_set_col_name(td, 0, "x"), 0);
    EXPECT_EQ(last_message(), "No table named with the given name.");
    EXPECT_STREQ(td_name(td), "Table1");
}

} // namespace
