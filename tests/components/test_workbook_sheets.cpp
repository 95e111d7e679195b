/*
 * Exercises the workbook's sheet list through the components_test document fixture: adding,
 * naming, numbering, renaming, moving and deleting worksheets, and keeping the active tab of the
 * first book view in step with each change. Each test builds a fresh document, drives the workbook
 * through its calls and sometimes edits data() directly, then checks the sheet entries, the child
 * parts under doc.part and the text read back by last_message(). A refusal shows both as a false
 * or null result and as the runtime message, so the order of the checks inside a call decides
 * which message a test sees. Lookups by relationship id and by worksheet pointer are checked to
 * follow every change to the list.
 */
#include <algorithm>

#include "components_support.h"

using components_test::document;

TEST(WorkbookSheets, NewWorkbookHasNoSheetToActivate)
{
    document doc;
    EXPECT_EQ(doc.workbook.get_worksheet_count(), 0u);
    // With no sheets the active id reads -1, and reading it leaves its own message behind.
    EXPECT_EQ(doc.workbook.get_active_sheet_id(), -1);
    EXPECT_EQ(last_message(), "There are no sheets yet.");
    // Tab 0 does not exist yet, so the call is refused and no active sheet appears.
    EXPECT_FALSE(doc.workbook.set_active_sheet(0));
    EXPECT_EQ(last_message(), "Invalid sheet tab or no sheet yet available.");
    EXPECT_EQ(doc.workbook.get_active_sheet(), nullptr);
}

TEST(WorkbookSheets, AddedSheetsTakeNamesIdsPartsAndTheFirstBookView)
{
    document doc;
    // An empty name with position UINT64_MAX appends a sheet under a generated name; as the first
    // sheet it gets Sheet1, sheetId 1 and becomes the active tab 0.
    xq::worksheet_t* first = doc.workbook.add_worksheet("", UINT64_MAX);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(doc.workbook.get_sheet_name(std::uint64_t{0}), "Sheet1");
    EXPECT_EQ(doc.workbook.data().sheets[0].sheetId, 1);
    EXPECT_EQ(doc.workbook.get_active_sheet_id(), 0);
    // The worksheet's own part carries the same id and name and hangs under the document part.
    EXPECT_EQ(first->part_().get_sheet_id(), 1);
    EXPECT_EQ(first->part_().get_sheet_name(), "Sheet1");
    EXPECT_EQ(first->part_().get_parent(), doc.part);

    // Position 0 inserts in front; the generated name is Sheet2 because Sheet1 is taken, and
    // sheetId 2 is the first free id.
    doc.workbook.add_worksheet("", 0);
    EXPECT_EQ(doc.names(), (std::vector<std::string>{"Sheet2", "Sheet1"}));
    EXPECT_EQ(doc.workbook.data().sheets[0].sheetId, 2);
    // Only one book view exists: it came with the first sheet and a later add does not add
    // another.
    EXPECT_EQ(doc.workbook.data().book_views.size(), 1u);
    // The insert in front does not shift the active tab, so tab 0 now names the new Sheet2.
    EXPECT_EQ(doc.workbook.get_active_sheet_id(), 0);
    EXPECT_EQ(doc.workbook.get_active_sheet(), doc.workbook.get_worksheet(std::uint64_t{0}));
    EXPECT_EQ(doc.part->get_child_parts().size(), 2u);

    // A position past the end, here 99 with two sheets, appends.
    doc.workbook.add_worksheet("Last", 99);
    EXPECT_EQ(doc.names().back(), "Last");
    EXPECT_EQ(doc.workbook.get_worksheet_index(std::string_view("Last")), 2);
}

TEST(WorkbookSheets, GeneratedNames)
{
    struct row {
        std::vector<std::string> existing;
        std::string expected;
    };
    // Each row lists existing names and the name the generator must pick; the expected values
    // follow the largest number read after the Sheet prefix plus one, e.g. Sheet7 and Data give
    // Sheet8, while Sheet-4 and a bare Sheet add nothing and leave Sheet1.
    const row rows[] = {
        {{"Sheet7", "Data"}, "Sheet8"},
        // Names are told apart ignoring case, so "sheet9" counts too.
        {{"sheet9"}, "Sheet10"},
        {{"Sheet3x"}, "Sheet4"},
        {{"Sheet 5"}, "Sheet6"},
        {{"Sheet-4", "Sheet"}, "Sheet1"},
        // Past the 32-bit range the number goes on instead of overflowing.
        {{"Sheet2147483647"}, "Sheet2147483648"},
        {{"Sheet2147483647", "Sheet2147483648"}, "Sheet2147483649"},
        {{"Sheet9223372036854775807"}, "Sheet9223372036854775808"},
        // Beyond 64 bits a name is not read as a number, yet a generated name skips it.
        {{"Sheet99999999999999999999", "Sheet2"}, "Sheet3"},
        {{"Sheet9223372036854775807", "Sheet9223372036854775808"}, "Sheet9223372036854775809"},
        {{"Sheet9223372036854775807", "Sheet9223372036854775809", "Sheet9223372036854775808"},
         "Sheet9223372036854775810"},
        {{"Sheet18446744073709551616", "Sheet1"}, "Sheet2"},
    };
    for (const auto& r : rows) {
        // A fresh document per row keeps the names of one row out of the next.
        document doc;
        doc.add_sheets(r.existing);
        EXPECT_EQ(doc.workbook.auto_sheetname__(), r.expected) << r.existing.front();
        // Adding with an empty name must take the same name the generator reported, so both paths
        // agree.
        xq::worksheet_t* added = doc.workbook.add_worksheet("", UINT64_MAX);
        ASSERT_NE(added, nullptr) << r.expected;
        EXPECT_EQ(doc.workbook.get_sheet_name(added), r.expected);
    }
}

TEST(WorkbookSheets, GeneratedIdsFillTheFirstGap)
{
    struct row {
        std::vector<std::int32_t> ids;
        std::int32_t expected;
    };
    // The expected id is the smallest positive id not in use, whatever the order: {} gives 1, {1,
    // 2, 4} gives 3, {2, 3} gives 1 and {3, 1, 2} gives 4.
    const row rows[] = {{{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{3, 1, 2}, 4}};
    for (const auto& r : rows) {
        document doc;
        for (std::int32_t id : r.ids) {
            // Entries go straight into data(), without parts, since only sheetId matters to the
            // generator.
            xq::Sheet entry;
            entry.sheetId = id;
            doc.workbook.data().sheets.push_back(entry);
        }
        EXPECT_EQ(doc.workbook.generate_sheet_id__(), r.expected);
    }
}

TEST(WorkbookSheets, NamesAreCheckedForLengthAndDuplicates)
{
    document doc;
    std::string three_byte_name;
    for (int i = 0; i < 31; ++i)
        three_byte_name += "\xE6\x97\xA5";
    // The name built here is 93 bytes long yet accepted, while 32 single-byte characters are
    // refused, so the limit counts characters rather than bytes.
    EXPECT_NE(doc.workbook.add_worksheet(three_byte_name, UINT64_MAX), nullptr);
    EXPECT_EQ(doc.workbook.add_worksheet(std::string(32, 'a'), UINT64_MAX), nullptr);
    EXPECT_EQ(last_message(), "Worksheet name cannot contain more than 31 characters.");

    EXPECT_NE(doc.workbook.add_worksheet("Sheet1", UINT64_MAX), nullptr);
    EXPECT_EQ(doc.workbook.add_worksheet("Sheet1", UINT64_MAX), nullptr);
    EXPECT_EQ(last_message(), "Duplicate sheet name.");
    // Duplicates are found ignoring case, so sheet1 is refused like Sheet1.
    EXPECT_EQ(doc.workbook.add_worksheet("sheet1", UINT64_MAX), nullptr);
    EXPECT_EQ(last_message(), "Duplicate sheet name.");
    // Refused adds leave neither an entry nor a child part behind.
    EXPECT_EQ(doc.workbook.get_worksheet_count(), 2u);
    EXPECT_EQ(doc.part->get_child_parts().size(), 2u);
}

TEST(WorkbookSheets, RenameRefusalsComeInOrder)
{
    document doc;
    doc.add_sheets({"A", "B"});
    struct row {
        std::uint64_t index;
        std::string name;
        const char* message;
    };
    // Index 5 is out of range in the first three rows, yet emptiness and length are reported
    // before it, so the checks run in this order; C passes both and only then meets the range
    // check.
    const row rows[] = {
        {5, "", "The new name can not be empty."},
        {5, std::string(32, 'x'), "Worksheet name cannot contain more than 31 characters."},
        {5, "C", "Sheet index out of range."},
        {0, "b", "Duplicate new sheet name."},
        {0, "B", "Duplicate new sheet name."},
    };
    for (const auto& r : rows) {
        EXPECT_FALSE(doc.workbook.rename_worksheet(r.index, r.name));
        EXPECT_EQ(last_message(), r.message) << r.name;
    }
    // None of the refused renames changed a name.
    EXPECT_EQ(doc.names(), (std::vector<std::string>{"A", "B"}));
    // A sheet may take its own name in another case.
    EXPECT_TRUE(doc.workbook.rename_worksheet(1, "b"));
    EXPECT_EQ(doc.names(), (std::vector<std::string>{"A", "b"}));
}

// A is active; the tab goes with it wherever it lands.
TEST(WorkbookSheets, MovesTakeIndexesFromZeroAndTheActiveTabGoesAlong)
{
    struct row {
        std::uint64_t from;
        std::uint64_t to;
        std::vector<std::string> expected;
    };
    // A starts active at tab 0; rows {0, 3} and {3, 0} name a tab past the three sheets and are
    // refused with the list unchanged, while {1, 1} succeeds and changes nothing.
    const row rows[] = {
        {0, 2, {"B", "C", "A"}}, {2, 0, {"C", "A", "B"}}, {1, 2, {"A", "C", "B"}}, {0, 1, {"B", "A", "C"}},
        {1, 0, {"B", "A", "C"}}, {1, 1, {"A", "B", "C"}}, {0, 3, {"A", "B", "C"}}, {3, 0, {"A", "B", "C"}},
    };
    for (const auto& r : rows) {
        document doc;
        doc.add_sheets({"A", "B", "C"});
        const bool moved = doc.workbook.move_position(r.from, r.to);
        // A move succeeds exactly when both indexes are below the count of 3.
        EXPECT_EQ(moved, std::max(r.from, r.to) < 3) << r.from << " " << r.to;
        if (!moved)
            EXPECT_EQ(last_message(), "Index out of range.");
        EXPECT_EQ(doc.names(), r.expected) << r.from << " " << r.to;
        // The tab A lands on in the expected order is where the active tab must be.
        const auto a = std::find(r.expected.begin(), r.expected.end(), "A") - r.expected.begin();
        EXPECT_EQ(doc.workbook.get_active_sheet_id(), a) << r.from << " " << r.to;
    }
    // The tab of a sheet the move passes over shifts by one.
    document doc;
    doc.add_sheets({"A", "B", "C"});
    // B is made active so the next moves pass over it instead of moving it.
    ASSERT_TRUE(doc.workbook.set_active_sheet(1));
    // C jumps from 2 to 0, over B, so B's active tab shifts from 1 to 2.
    EXPECT_TRUE(doc.workbook.move_position(std::string_view("C"), 0));
    EXPECT_EQ(doc.names(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(doc.workbook.get_active_sheet_id(), 2);
    // Moving C back to 2 passes over B again and the tab returns to 1.
    EXPECT_TRUE(doc.workbook.move_position(std::string_view("C"), 2));
    EXPECT_EQ(doc.workbook.get_active_sheet_id(), 1);
    EXPECT_FALSE(doc.workbook.move_position(std::string_view("nobody"), 1));
    // Position 3 with three sheets is out of range, so the list stays A, B, C.
    EXPECT_FALSE(doc.workbook.move_position(std::string_view("C"), 3));
    EXPECT_EQ(doc.names(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(WorkbookSheets, DeletionDestroysThePartAndPullsTheActiveTabBack)
{
    document doc;
    doc.add_sheets({"A", "B", "C"});
    ASSERT_TRUE(doc.workbook.set_active_sheet(2));
    EXPECT_FALSE(doc.workbook.set_active_sheet(3));
    // Neither an empty name nor tab 3 of three sheets can be deleted.
    EXPECT_FALSE(doc.workbook.delete_sheet(std::string_view("")));
    EXPECT_FALSE(doc.workbook.delete_sheet(std::uint64_t{3}));

    // C gets a worktable so its deletion must also take the worktable out of the workbook's list.
    doc.workbook.get_worksheet(std::uint64_t{2})->add_worktable({});
    // Deleting the active last sheet pulls the tab back to 1 and removes its child part.
    ASSERT_TRUE(doc.workbook.delete_sheet(std::string_view("C")));
    EXPECT_EQ(doc.workbook.get_active_sheet_id(), 1);
    EXPECT_EQ(doc.part->get_child_parts().size(), 2u);
    EXPECT_EQ(doc.workbook.get_all_worktables().size(), 0u);

    // Deleting tab 0 in front of active tab 1 shifts the active tab back to 0.
    ASSERT_TRUE(doc.workbook.delete_sheet(std::uint64_t{0}));
    EXPECT_EQ(doc.workbook.get_active_sheet_id(), 0);
    // With the last sheet gone the active id stays 0 rather than turning -1.
    ASSERT_TRUE(doc.workbook.delete_sheet(std::uint64_t{0}));
    EXPECT_EQ(doc.workbook.get_active_sheet_id(), 0);
    EXPECT_EQ(doc.workbook.get_worksheet_count(), 0u);
    EXPECT_TRUE(doc.part->get_child_parts().size() == 0);
}

TEST(WorkbookSheets, WithoutBookViewTheActiveTabIsNeverWritten)
{
    document doc;
    doc.add_sheets({"A", "B"});
    // With the book views cleared there is nowhere to store the active tab, so setting it fails,
    // deletion still works and does not recreate a view.
    doc.workbook.data().book_views.clear();
    EXPECT_FALSE(doc.workbook.set_active_sheet(1));
    EXPECT_TRUE(doc.workbook.delete_sheet(std::uint64_t{1}));
    EXPECT_TRUE(doc.workbook.data().book_views.empty());
    EXPECT_EQ(doc.workbook.get_active_sheet(), nullptr);
}

TEST(WorkbookSheets, StatesAndLookups)
{
    document doc;
    doc.add_sheets({"A", "B"});
    // State 2 marks sheet 1 as hidden in the workbook's list.
    doc.workbook.set_sheet_state(1, 2);
    EXPECT_TRUE(doc.workbook.sheet_hidden(1));
    EXPECT_FALSE(doc.workbook.sheet_hidden(0));
    // An index past the list reads state 0 and leaves a message; setting state there changes
    // nothing.
    EXPECT_EQ(doc.workbook.get_sheet_state(9), 0);
    EXPECT_EQ(last_message(), "Index out of range.");
    doc.workbook.set_sheet_state(9, 1);
    EXPECT_FALSE(doc.workbook.sheet_hidden(9));

    // The relationship id is set directly in data() so the lookups by id can be tried.
    doc.workbook.data().sheets[1].r_id = "rId4";
    EXPECT_EQ(doc.workbook.get_sheet_name("rId4"), "B");
    EXPECT_EQ(doc.workbook.get_sheet_name(static_cast<const char*>(nullptr)), "");
    // get_worksheet_id__ answers the sheetId of the matching entry, 2 for B, and -1 when nothing
    // matches.
    EXPECT_EQ(doc.workbook.get_worksheet_id__("rId4"), 2);
    EXPECT_EQ(doc.workbook.get_worksheet_id__(""), -1);
    EXPECT_EQ(doc.workbook.get_sheet_name_by_id(1), "A");
    std::int32_t id = 0;
    // The id comes back through the out parameter, and a null name is refused.
    EXPECT_TRUE(doc.workbook.get_sheet_id__("B", id));
    EXPECT_EQ(id, 2);
    EXPECT_FALSE(doc.workbook.get_sheet_id__(nullptr, id));
    EXPECT_EQ(doc.workbook.get_sheet_type(std::uint64_t{7}), 0);
    EXPECT_EQ(doc.workbook.get_worksheet(std::string_view("")), nullptr);
}

// Lookups by relationship id and by worksheet go through an index of the list: each way the
// list changes, through the workbook, through data() or through a reference kept from it, shows
// in the next lookup, and of two entries alike the first answers.
TEST(WorkbookSheets, LookupsFollowEveryChangeOfTheList)
{
    document doc;
    doc.add_sheets({"A", "B", "C"});
    // Pointers are kept so their indexes can be checked after the list changes.
    xq::worksheet_t* a = doc.workbook.get_worksheet(std::uint64_t{0});
    xq::worksheet_t* c = doc.workbook.get_worksheet(std::uint64_t{2});
    EXPECT_EQ(doc.workbook.get_worksheet_index(c), 2);
    // Moving C to the front moves its index to 0 and pushes A to 1.
    doc.workbook.move_position(std::uint64_t{2}, std::uint64_t{0});
    EXPECT_EQ(doc.workbook.get_worksheet_index(c), 0);
    EXPECT_EQ(doc.workbook.get_worksheet_index(a), 1);
    // Deleting C makes its stale pointer unknown (-1) while A, now at 0, keeps its name.
    EXPECT_TRUE(doc.workbook.delete_sheet(std::uint64_t{0}));
    EXPECT_EQ(doc.workbook.get_worksheet_index(c), -1);
    EXPECT_EQ(doc.workbook.get_worksheet_index(a), 0);
    EXPECT_EQ(doc.workbook.get_sheet_name(a), "A");

    // With the same id on two entries the first one answers; renaming the first lets the second
    // answer.
    doc.workbook.data().sheets[0].r_id = "rId7";
    doc.workbook.data().sheets[1].r_id = "rId7";
    EXPECT_EQ(doc.workbook.find_read_id__("rId7"), 0);
    doc.workbook.data().sheets[0].r_id = "rId8";
    EXPECT_EQ(doc.workbook.find_read_id__("rId7"), 1);
    EXPECT_EQ(doc.workbook.get_worksheet_id__("rId8"), doc.workbook.data().sheets[0].sheetId);
    EXPECT_EQ(doc.workbook.find_read_id__(""), -1);
    EXPECT_EQ(doc.workbook.find_read_id__("rId9"), -1);

    // A reference kept from data() changes the list without any workbook call, and the lookups
    // still see the swap.
    std::vector<xq::Sheet>& kept = doc.workbook.data().sheets;
    EXPECT_EQ(doc.workbook.find_read_id__("rId8"), 0);
    std::swap(kept[0], kept[1]);
    EXPECT_EQ(doc.workbook.find_read_id__("rId8"), 1);
    EXPECT_EQ(doc.workbook.get_worksheet_index(a), 1);
    EXPECT_EQ(doc.workbook.get_sheet_name("rId8"), "A");
}

TEST(WorkbookSettings, RefModeAndDateSystem)
{
    document doc;
    // A1 mode is the default; turning it off stores refMode 1.
    EXPECT_TRUE(doc.workbook.is_a1_ref_mode());
    doc.workbook.set_a1_ref_mode(false);
    EXPECT_EQ(doc.workbook.data().refMode, 1);
    EXPECT_FALSE(doc.workbook.is_date1904());
    doc.workbook.set_date1904(true);
    EXPECT_TRUE(doc.workbook.is_date1904());
}
