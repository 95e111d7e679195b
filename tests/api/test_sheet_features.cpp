/*
 * Tests merged cells, row and column outlines, defined names, sheet protection, editable ranges
 * and hyperlinks, each on a fresh SheetFeatures document. Most checks go through the C API and
 * compare last_message with the expected refusal text. Where a call must stay silent,
 * xq::refuse("before") posts a marker first. worktable_of reaches the sheet's worktable_t to read
 * state the API does not return, such as the stored password and the defined-name, hyperlink and
 * editable-range records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"
#include "mta/table/defined_names.h"
#include "mta/table/style/font.h"
#include "xqsheet/core/components/include/worktable.h"

namespace {

using api_test::last_message;

// Casts the opaque sheet handle to its implementation and returns the worktable behind it by
// reference.
xq::worktable_t& worktable_of(xq_worksheet* ws)
{
    return static_cast<xq::iWorksheet_impl*>(ws)->get_iworktable_impl().get_worktable();
}

// A new document with the sheets "Sheet1" and "Sheet2", released at the end of the test.
class SheetFeatures : public ::testing::Test {
protected:
    void TearDown() override { doc_release(doc); }

    // Members initialise in order, so both sheets are added to doc's workbook, Sheet1 first.
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Sheet1");
    xq_worksheet* ws2 = wb_add_worksheet(wb, "Sheet2");
};

TEST_F(SheetFeatures, MergesAbsorbRefuseAndComeApart)
{
    // A one-cell merge returns 1 but records no merge.
    EXPECT_EQ(ws_merge(ws, 3, 3, 3, 3), 1);
    EXPECT_EQ(ws_merged_num(ws), 0);

    ASSERT_EQ(ws_set_num(ws, 2, 2, 7), 1);
    // Corners in any order.
    EXPECT_EQ(ws_merge(ws, 2, 2, 1, 1), 1);
    EXPECT_EQ(ws_merged_num(ws), 1);
    // The only value, at (2,2), moves to the top-left cell (1,1), and (2,2) is emptied.
    EXPECT_EQ(ws_get_num(ws, 1, 1), 7);
    EXPECT_EQ(ws_cell_type(ws, 2, 2), 0);

    // A merge crossing another is refused; one enclosing it absorbs it.
    EXPECT_EQ(ws_merge(ws, 2, 2, 3, 3), 0);
    // The message shows the new range as given and the old one's corners.
    EXPECT_EQ(last_message(),
              "The range(2,2,3,3) intersects with another merged cells (1, 1) - (2, 2). merging cells failed.");
    // Enclosing (1,1)-(2,2) replaces it, so the count stays 1 and the value at (1,1) is kept.
    EXPECT_EQ(ws_merge(ws, 1, 1, 3, 2), 1);
    EXPECT_EQ(ws_merged_num(ws), 1);
    EXPECT_EQ(ws_get_num(ws, 1, 1), 7);
    // Any cell inside a merge, here (3,2), takes it apart.
    EXPECT_EQ(ws_unmerge(ws, 3, 2), 1);
    ASSERT_EQ(ws_merge(ws, 1, 1, 2, 2), 1);
    // Row 1048577 is one past the last row, so the whole range is refused.
    EXPECT_EQ(ws_merge(ws, 1, 1, 1048577, 2), 0);
    EXPECT_EQ(last_message(), "The range(1,1,1048577,2) is invalid.");
    // The table covers rows 10 to 12 and columns 1 to 2; the merge's corner (12,2) falls inside
    // it.
    ASSERT_NE(ws_add_tabledef(ws, "Table1", 10, 1, 12, 2), nullptr);
    EXPECT_EQ(ws_merge(ws, 12, 2, 13, 3), 0);
    EXPECT_EQ(last_message(), "Merge cell range includes table.");
    EXPECT_EQ(ws_merged_num(ws), 1);

    int corners[4] = {0, 0, 0, 0};
    // All four corners come back as {1,1,2,2}; null outputs are accepted and the call still
    // answers 1.
    EXPECT_EQ(ws_merged_range(ws, 0, &corners[0], &corners[1], &corners[2], &corners[3]), 1);
    EXPECT_EQ(std::vector<int>(corners, corners + 4), (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(ws_merged_range(ws, 0, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(ws_merged_range(ws, 1, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(last_message(), "Index out of range.");

    // (5,5) lies in no merge and answers 0; (2,1) lies in the one left, which goes.
    EXPECT_EQ(ws_unmerge(ws, 5, 5), 0);
    EXPECT_EQ(ws_unmerge(ws, 2, 1), 1);
    EXPECT_EQ(ws_merged_num(ws), 0);
}

TEST_F(SheetFeatures, OutlineLevelsStopAtSeven)
{
    // Each call raises rows 3 to 5 one level; the span is given reversed.
    for (int i = 0; i < 7; ++i)
        ws_group_rows(ws, 5, 3, 0);
    ASSERT_EQ(ws_row_outline_level(ws, 4, nullptr), 7);
    // Posting a marker first means the refusal text below must come from this call.
    xq::refuse("before");
    ws_group_rows(ws, 3, 5, 0);
    EXPECT_EQ(last_message(), "The highest level of the outline is 7.");
    // The refused eighth group leaves every level as it was; row 6 was never grouped.
    EXPECT_EQ(ws_row_outline_level(ws, 4, nullptr), 7);
    EXPECT_EQ(ws_row_outline_level(ws, 6, nullptr), 0);
    EXPECT_EQ(ws_max_row_outline_level(ws), 7);

    int collapsed = 7;
    // An out-of-range row answers -1 and still writes 0 to the collapsed flag.
    EXPECT_EQ(ws_row_outline_level(ws, 0, &collapsed), -1);
    EXPECT_EQ(collapsed, 0);
    EXPECT_EQ(ws_row_outline_level(ws, 1048577, nullptr), -1);

    // Ungrouping one row lowers only that row, from 7 to 6.
    ws_ungroup_rows(ws, 4, 4);
    EXPECT_EQ(ws_row_outline_level(ws, 4, nullptr), 6);
    ws_delete_row_outline(ws);
    EXPECT_EQ(ws_max_row_outline_level(ws), 0);

    // Collapsed: the columns hidden, the summary column right of them marked.
    ws_group_cols(ws, 2, 3, 1);
    EXPECT_EQ(ws_col_outline_level(ws, 3, &collapsed), 1);
    EXPECT_EQ(collapsed, 0);
    EXPECT_EQ(ws_col_hidden(ws, 3), 1);
    EXPECT_EQ(ws_col_outline_level(ws, 4, &collapsed), 0);
    EXPECT_EQ(collapsed, 1);
    // A second group over column 2 alone lifts it to level 2, and the sheet's maximum follows.
    ws_group_cols(ws, 2, 2, 0);
    EXPECT_EQ(ws_col_outline_level(ws, 2, &collapsed), 2);
    // Column 16385 is past the sheet: -1, and collapsed is reset to 0 from the 1 left by column 4.
    EXPECT_EQ(ws_col_outline_level(ws, 16385, &collapsed), -1);
    EXPECT_EQ(collapsed, 0);
    EXPECT_EQ(ws_max_col_outline_level(ws), 2);
    // Ungrouping 2 to 3 lowers column 2 by one level, to 1.
    ws_ungroup_cols(ws, 2, 3);
    EXPECT_EQ(ws_col_outline_level(ws, 2, nullptr), 1);
    ws_delete_col_outline(ws);
    EXPECT_EQ(ws_max_col_outline_level(ws), 0);

    // Both summary flags start at 1 and read back what is set.
    EXPECT_EQ(ws_group_summary_below(ws), 1);
    EXPECT_EQ(ws_group_summary_right(ws), 1);
    ws_set_group_summary_below(ws, 0);
    ws_set_group_summary_right(ws, 0);
    EXPECT_EQ(ws_group_summary_below(ws), 0);
    EXPECT_EQ(ws_group_summary_right(ws), 0);
}

TEST_F(SheetFeatures, DefinedNamesRefusals)
{
    struct refusal {
        const char* name;
        const char* expression;
        const char* local;
        const char* message;
    };
    // Each row holds a name, an expression, a local sheet and the expected message: a null name, a
    // null expression, a range without a sheet prefix and an unknown local sheet.
    const refusal refusals[] = {
        {nullptr, "Sheet1!A1", nullptr, "The defined name can not be empty."},
        {"n", nullptr, nullptr, "The defined name expression can not be empty."},
        {"n", "A1:B2", nullptr, "Please add the sheet name and '!' before the cell and range references."},
        {"n", "Sheet1!A1", "Nowhere", "No such local name."},
    };
    for (const refusal& r : refusals) {
        // The message is streamed so a failure shows which case broke.
        EXPECT_EQ(wb_set_defined_name(wb, r.name, r.expression, r.local), 0) << r.message;
        EXPECT_EQ(last_message(), r.message);
    }
    // With the sheet prefix and absolute references the name is accepted.
    ASSERT_EQ(wb_set_defined_name(wb, "n", "Sheet1!$A$1", nullptr), 1) << last_message();
    // The same name again in the workbook scope is refused.
    EXPECT_EQ(wb_set_defined_name(wb, "n", "Sheet1!$B$1", nullptr), 0);
    EXPECT_EQ(last_message(), "Duplicate defined name.");
    // Another scope takes the same name.
    EXPECT_EQ(wb_set_defined_name(wb, "n", "Sheet1!$B$1", "Sheet2"), 1) << last_message();
    // Both "n" entries count, one per scope.
    EXPECT_EQ(wb_defined_name_num(wb), 2);
}

TEST_F(SheetFeatures, DefinedNamesReadBackAndDeleteBySheet)
{
    // Four names in this order: one for the workbook, two local to Sheet2 and one local to Sheet1.
    ASSERT_EQ(wb_set_defined_name(wb, "whole", "Sheet1!$A$1:$B$2", nullptr), 1) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "first", "Sheet2!$A$1", "Sheet2"), 1) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "second", "Sheet2!$C$3", "Sheet2"), 1) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "mine", "Sheet1!$C$3", "Sheet1"), 1) << last_message();
    // Reached through the interface class only; any sheet sees the workbook's names.
    const xq::iWorktable_impl& other_sheet = static_cast<xq::iWorksheet_impl*>(ws2)->get_iworktable_impl();
    EXPECT_TRUE(other_sheet.defined_mame_exists("first"));
    // Other programs take names differing only in case for one name.
    EXPECT_TRUE(other_sheet.defined_mame_exists("First"));
    // A null name answers false.
    EXPECT_FALSE(other_sheet.defined_mame_exists(nullptr));

    // Set to 7 so the write shows; a workbook-scope name writes 0 and has no local sheet name.
    int local = 7;
    EXPECT_STREQ(wb_get_defined_name(wb, 0, &local), "whole");
    EXPECT_EQ(local, 0);
    EXPECT_EQ(wb_get_local_name(wb, 0), nullptr);
    EXPECT_STREQ(wb_get_defined_name_expr(wb, 0), "Sheet1!$A$1:$B$2");
    // The second name, local to Sheet2, writes 1 and names its sheet.
    EXPECT_STREQ(wb_get_defined_name(wb, 1, &local), "first");
    EXPECT_EQ(local, 1);
    EXPECT_STREQ(wb_get_local_name(wb, 1), "Sheet2");
    // Out-of-range indexes, negative or past the four names, return null and post nothing.
    xq::refuse("before");
    EXPECT_EQ(wb_get_defined_name(wb, 4, &local), nullptr);
    EXPECT_EQ(wb_get_defined_name(wb, -1, nullptr), nullptr);
    EXPECT_EQ(wb_get_local_name(wb, 4), nullptr);
    EXPECT_EQ(wb_get_defined_name_expr(wb, 4), nullptr);
    EXPECT_EQ(last_message(), "before");

    // Neither 0 nor 9 removes anything, not even the workbook-scope name at index 0.
    wb_delete_defined_name(wb, 0);
    wb_delete_defined_name(wb, 9);
    EXPECT_EQ(wb_defined_name_num(wb), 4);
    // Every name local to Sheet2 goes; the others stay.
    wb_delete_defined_name(wb, 2);
    // Two remain, the workbook name and Sheet1's, in their first order.
    ASSERT_EQ(wb_defined_name_num(wb), 2);
    EXPECT_STREQ(wb_get_defined_name(wb, 0, nullptr), "whole");
    EXPECT_STREQ(wb_get_defined_name(wb, 1, nullptr), "mine");
}

// Both documents have a "Sheet1": a name local to it stays in the workbook that defined it.
TEST_F(SheetFeatures, LocalSheetNamesResolveInTheirOwnWorkbook)
{
    // A second document with its own "Sheet1", released inside the test.
    xq_document* other = create_document();
    xq_workbook* other_wb = doc_get_workbook(other);
    ASSERT_NE(wb_add_worksheet(other_wb, "Sheet1"), nullptr);

    // The other document was opened last; this one's names still reach this one's sheet.
    ASSERT_EQ(wb_set_defined_name(other_wb, "there", "Sheet1!$A$1", "Sheet1"), 1) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "here", "Sheet1!$A$1", "Sheet1"), 1) << last_message();
    EXPECT_EQ(wb_defined_name_num(wb), 1);
    EXPECT_EQ(wb_defined_name_num(other_wb), 1);
    // The local id of this workbook's name matches the id of this workbook's Sheet1 worktable.
    EXPECT_EQ(worktable_of(ws).get_defined_name_manager()->get_local_id(0), worktable_of(ws).get_id());
    EXPECT_STREQ(wb_get_local_name(wb, 0), "Sheet1");
    EXPECT_STREQ(wb_get_local_name(other_wb, 0), "Sheet1");

    ASSERT_NE(wb_add_worksheet(other_wb, "Only"), nullptr);
    // "Only" exists in the other workbook alone, so this workbook refuses it as a scope.
    EXPECT_EQ(wb_set_defined_name(wb, "far", "Sheet1!$A$1", "Only"), 0);
    EXPECT_EQ(last_message(), "No such local name.");
    doc_release(other);
    // Releasing the other document leaves this workbook's local name readable.
    EXPECT_STREQ(wb_get_local_name(wb, 0), "Sheet1");
}

TEST_F(SheetFeatures, ProtectionRefusesBadPasswordsAndComesOff)
{
    // Blanks, tilde, grave accent, bytes outside ASCII and a tab are each refused, and the sheet
    // stays unprotected.
    for (const char* password : {"with blank", "tilde~", "grave`", "caf\xC3\xA9", "tab\t"}) {
        EXPECT_EQ(ws_protect(ws, XQ_PROTECT_ALL, password), 0) << password;
        EXPECT_EQ(last_message(), "The password contains illegal characters.\n"
                                  "Use strong passwords that combine uppercase and lowercase letters, numbers, and "
                                  "symbols.");
        EXPECT_EQ(ws_is_protected(ws), 0);
    }
    // A null password is accepted and protects the sheet with an empty stored password.
    EXPECT_EQ(ws_protect(ws, XQ_PROTECT_ALL_BUT_SELECTION, nullptr), 1);
    EXPECT_EQ(ws_is_protected(ws), 1);
    EXPECT_TRUE(worktable_of(ws).data().protection.password.empty());
    ws_unprotect(ws);
    EXPECT_EQ(ws_is_protected(ws), 0);

    EXPECT_EQ(ws_protect(ws, XQ_PROTECT_SORT, "Pa$$w0rd!"), 1);
    // The stored password holds 4 characters, not the nine given.
    EXPECT_EQ(worktable_of(ws).data().protection.password.size(), 4u);
    // Protecting a range keeps the sheet protected and clears the stored password.
    EXPECT_EQ(ws_protect_range(ws, 3, 3, 1, 1), 1);
    EXPECT_EQ(ws_is_protected(ws), 1);
    EXPECT_TRUE(worktable_of(ws).data().protection.password.empty());
    // Column 16385 is past the sheet.
    EXPECT_EQ(ws_protect_range(ws, 1, 1, 1, 16385), 0);
    EXPECT_EQ(last_message(), "The range is invalid.");
}

TEST_F(SheetFeatures, EditableRangesAreNumberedPastTheLargest)
{
    // Corners are given bottom-right first; setting an editable range turns protection on.
    EXPECT_EQ(ws_set_editable_range(ws, 2, 2, 1, 1), 1);
    EXPECT_EQ(ws_set_editable_range(ws, 5, 5, 6, 6), 1);
    EXPECT_EQ(ws_is_protected(ws), 1);
    ASSERT_EQ(ws_editable_range_count(ws), 2);
    int corners[4] = {0, 0, 0, 0};
    // Ranges are named "Range N", and the corners come back as {1,1,2,2}.
    EXPECT_STREQ(ws_get_editable_range(ws, 0, &corners[0], &corners[1], &corners[2], &corners[3]), "Range 1");
    EXPECT_EQ(std::vector<int>(corners, corners + 4), (std::vector<int>{1, 1, 2, 2}));
    EXPECT_STREQ(ws_get_editable_range(ws, 1, nullptr, nullptr, nullptr, nullptr), "Range 2");
    EXPECT_EQ(ws_get_editable_range(ws, 2, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(last_message(), "Index out of range.");

    EXPECT_EQ(ws_delete_editable_range(ws, 0), 1);
    // After the delete only index 0 is left.
    EXPECT_EQ(ws_delete_editable_range(ws, 1), 0);
    EXPECT_EQ(last_message(), "Index out of range.");
    EXPECT_EQ(ws_set_editable_range(ws, 1, 1, 1, 1), 1);
    // The new range is named Range 3, one past the largest number already used, even though only
    // one range is left.
    EXPECT_STREQ(ws_get_editable_range(ws, 1, nullptr, nullptr, nullptr, nullptr), "Range 3");

    // A name from a file whose rest is no number is passed over.
    xq::protected_range record;
    record.name = "Range A";
    record.sqref = xq::range_t(9, 9, 9, 9);
    // A record put straight into the list, outside the API's naming.
    ASSERT_TRUE(xq::insert_protected_range(worktable_of(ws).data().editable_ranges, record));
    EXPECT_EQ(ws_set_editable_range(ws, 7, 7, 7, 7), 1) << last_message();
    // "Range A" is passed over when finding the largest number, so the next is Range 4, at index
    // 3.
    EXPECT_STREQ(ws_get_editable_range(ws, 3, nullptr, nullptr, nullptr, nullptr), "Range 4");

    // Row 0 is refused and the count stays 4.
    EXPECT_EQ(ws_set_editable_range(ws, 0, 1, 1, 1), 0);
    EXPECT_EQ(last_message(), "The range is invalid.");
    EXPECT_EQ(ws_editable_range_count(ws), 4);
    // Deleting every range leaves the sheet protected.
    while (ws_editable_range_count(ws) > 0)
        ASSERT_EQ(ws_delete_editable_range(ws, 0), 1);
    EXPECT_EQ(ws_is_protected(ws), 1);
}

TEST_F(SheetFeatures, HyperlinksLookLikeLinksAndCountFromZero)
{
    // One link goes to a web address and one to a cell of Sheet2; the first counts as external,
    // the second does not.
    ASSERT_EQ(ws_add_hyperlink(ws, "https://example.com/?a=1&b=2", 1, 1, 1, 1), 1) << last_message();
    ASSERT_EQ(ws_add_hyperlink(ws, "Sheet2!A1", 2, 1, 2, 1), 1) << last_message();
    const auto& links = worktable_of(ws).get_hyperlink_manager();
    EXPECT_TRUE(links.is_external(0));
    EXPECT_FALSE(links.is_external(1));
    for (int row : {1, 2}) {
        // Both linked cells get a font with theme color 10 and a single underline.
        const xq::mta::font_t font = worktable_of(ws).get_cell_style(row, 1).get_font();
        EXPECT_EQ(font.color.theme(), 10) << row;
        EXPECT_EQ(font.u, xq::mta::underline_enum::single) << row;
    }

    // The third covers both earlier cells; the lower index wins.
    ASSERT_EQ(ws_add_hyperlink(ws, "Sheet1!C3", 2, 2, 1, 1), 1);
    EXPECT_EQ(ws_hyperlink_num(ws), 3);
    // (2,1) lies in links 1 and 2 and answers 1; (1,2) lies only in link 2; (5,5) lies in none and
    // gives -1.
    EXPECT_EQ(ws_hyperlink_index(ws, 2, 1), 1);
    EXPECT_EQ(ws_hyperlink_index(ws, 1, 2), 2);
    EXPECT_EQ(ws_hyperlink_index(ws, 5, 5), -1);
    int corners[4] = {0, 0, 0, 0};
    // The location comes back as given, with corners {1,1,2,2}.
    EXPECT_STREQ(ws_hyperlink(ws, 2, &corners[0], &corners[1], &corners[2], &corners[3]), "Sheet1!C3");
    EXPECT_EQ(std::vector<int>(corners, corners + 4), (std::vector<int>{1, 1, 2, 2}));

    xq::refuse("before");
    // Indexes -1 and 3 read null and delete nothing, without a message.
    for (int index : {-1, 3}) {
        EXPECT_EQ(ws_hyperlink(ws, index, nullptr, nullptr, nullptr, nullptr), nullptr);
        EXPECT_EQ(ws_delete_hyperlink(ws, index), 0);
    }
    EXPECT_EQ(last_message(), "before");

    // Deleting index 0 moves the others down one.
    EXPECT_EQ(ws_delete_hyperlink(ws, 0), 1);
    EXPECT_EQ(ws_hyperlink_num(ws), 2);
    EXPECT_STREQ(ws_hyperlink(ws, 0, nullptr, nullptr, nullptr, nullptr), "Sheet2!A1");

    // Column 16385 and a null location are each refused, and the count stays 2.
    EXPECT_EQ(ws_add_hyperlink(ws, "x", 1, 1, 1, 16385), 0);
    EXPECT_EQ(last_message(), "The row or column for setting hyperlink is out of range.");
    EXPECT_EQ(ws_add_hyperlink(ws, nullptr, 1, 1, 1, 1), 0);
    EXPECT_EQ(last_message(), "Hyperlink location cannot be empty.");
    EXPECT_EQ(ws_hyperlink_num(ws), 2);
}

} // namespace
