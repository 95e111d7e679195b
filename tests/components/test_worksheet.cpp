/*
 * Checks worksheets and their worktables: what a new worksheet holds, the list and active choice
 * of worktables, their registration under the worksheet part and in the global table lookup,
 * hyperlink counts over several worktables, and the hidden flag kept in a custom sheet view. Each
 * test builds a document, adds a sheet through the workbook and reads results through worksheet
 * accessors and data().
 */
#include "components_support.h"

#include "common/include/range.h"

using components_test::document;

namespace {

// Puts one hyperlink on column 1 of each row from 1 to count; a failed ASSERT returns only from
// this helper, not from the calling test.
void add_links(xq::worktable_t& table, int count)
{
    for (int i = 1; i <= count; ++i)
        ASSERT_TRUE(table.set_hyperlink_(xq::range_t(i, 1, i, 1), "https://example.com/", true));
}

} // namespace

TEST(Worksheet, NewWorksheetHasOneViewAndNoWorktable)
{
    document doc;
    // UINT64_MAX as position appends the sheet.
    xq::worksheet_t* sheet = doc.workbook.add_worksheet("A", UINT64_MAX);
    EXPECT_EQ(sheet->get_active_worktable(), nullptr);
    EXPECT_TRUE(sheet->data().worktables.empty());
    EXPECT_EQ(sheet->data().sheet_views.size(), 1u);
    EXPECT_TRUE(sheet->data().custom_sheet_views.empty());
    EXPECT_EQ(sheet->get_name(), "A");
    EXPECT_EQ(doc.workbook.get_active_worktable(), nullptr);
}

TEST(Worksheet, WorktablesAreListedAndTheLastIsActive)
{
    document doc;
    xq::worksheet_t* sheet = doc.workbook.add_worksheet("A", UINT64_MAX);
    xq::worktable_t* first = sheet->add_worktable({});
    xq::worktable_t* second = sheet->add_worktable({});
    EXPECT_EQ(sheet->data().worktables.size(), 2u);
    EXPECT_EQ(sheet->part_().get_child_parts().size(), 2u);
    // The last worktable added becomes active, both on the sheet and through the workbook.
    EXPECT_EQ(sheet->get_active_worktable(), second);
    EXPECT_EQ(doc.workbook.get_active_worktable(), second);
    EXPECT_EQ(second->get_worksheet__(), sheet);
    EXPECT_EQ(second->get_group_name__(), "A");

    // Only the first worktable takes the name; the second keeps an empty one, and neither an empty
    // name nor index 0 finds a worktable.
    sheet->set_table_name__("A");
    EXPECT_EQ(first->get_name(), "A");
    EXPECT_EQ(second->get_name(), "");
    EXPECT_EQ(sheet->get_worktable(std::string_view("A")), first);
    EXPECT_EQ(sheet->get_worktable(std::string_view("")), nullptr);
    EXPECT_EQ(sheet->get_worktable(std::uint64_t{0}), nullptr);
    // The workbook's list keeps the order of addition and its first entry answers
    // get_any_worktable.
    EXPECT_EQ(doc.workbook.get_any_worktable(), first);
    EXPECT_EQ(doc.workbook.get_all_worktables(), (std::vector<xq::worktable_t*>{first, second}));
}

TEST(Worksheet, WorktablesAreRegisteredUnderSheetAndWorkbook)
{
    document doc;
    xq::worktable_t* table = doc.workbook.add_worksheet("A", UINT64_MAX)->add_worktable({});
    EXPECT_TRUE(table->is_registered());
    // Registration makes the global lookup by id give back the same pointer.
    EXPECT_EQ(xq::mta::Table::get_table(table->get_id()), table);
    EXPECT_NE(table->get_style_manager(), nullptr);
    EXPECT_EQ(table->get_ext_shared_string(1, 1), "");
}

TEST(Worksheet, LinkSizeCountsEveryWorktable)
{
    document doc;
    xq::worksheet_t* sheet = doc.workbook.add_worksheet("A", UINT64_MAX);
    add_links(*sheet->add_worktable({}), 3);
    add_links(*sheet->add_worktable({}), 2);
    // The count sums both worktables: 3 + 2 = 5.
    EXPECT_EQ(sheet->get_link_size(), 5u);
}

TEST(Worksheet, HiddenStateLivesInTheFirstCustomView)
{
    document doc;
    doc.add_sheets({"A"});
    xq::worksheet_t* sheet = doc.workbook.get_worksheet(std::uint64_t{0});
    EXPECT_FALSE(sheet->is_hidden());
    // Hiding creates one custom sheet view and leaves the workbook's own sheet state untouched, so
    // the two hidden flags are separate.
    sheet->set_hidden(2);
    EXPECT_EQ(sheet->data().custom_sheet_views.size(), 1u);
    EXPECT_TRUE(sheet->is_hidden());
    EXPECT_FALSE(doc.workbook.sheet_hidden(0));
    // Unhiding keeps the custom view and only clears the flag in it.
    sheet->set_hidden(0);
    EXPECT_EQ(sheet->data().custom_sheet_views.size(), 1u);
    EXPECT_FALSE(sheet->is_hidden());
}
