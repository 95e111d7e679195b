/*
 * Exercises the workbook handle in the C API. This covers refusals on an empty workbook, automatic
 * and checked sheet names, renaming, inserting, moving and deleting sheets, sheet-local defined
 * names, the active sheet and sheet states, workbook settings, named and custom styles, and rich
 * texts. Failures are reported by the return value together with the runtime message that
 * last_message reads, so most steps check both. Several steps reach past the handle into the
 * workbook or worktable model to confirm that the handle and the model agree. The last test builds
 * a document from a model that already holds a chartsheet, to check how handles map onto existing
 * sheets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "api/style_impl.h"
#include "api/workbook_impl.h"
#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api/document_impl.h"
#include "api_support.h"
#include "mta/formula/formula_token.h"
#include "mta/table/defined_names.h"
#include "mta/types/defined_name_key.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/document/xml_document.h"

namespace {

using api_test::last_message;

// The message that the style functions give when the workbook has no worksheet yet.
constexpr const char* no_worksheet = "At least one worksheet is required, please add a worksheet first.";

// A new document and its workbook handle, released at the end of the test.
class Workbook : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so each test releases the document it was given.
    void TearDown() override { doc_release(doc); }

    // Reads the sheet names by index from 0 up to the count the workbook reports.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (int i = 0; i < wb_sheet_count(wb); ++i)
            result.emplace_back(wb_sheet_name(wb, i));
        return result;
    }

    // A null name asks the workbook to choose an automatic name, as the naming test shows.
    void add(std::initializer_list<const char*> sheets) const
    {
        for (const char* name : sheets)
            ASSERT_NE(wb_add_worksheet(wb, name), nullptr) << name;
    }

    // wb is taken from doc, so doc must be declared and initialized first.
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
};

using Names = std::vector<std::string>;

// Each call that needs a sheet is refused, and each refusal writes its own message.
TEST_F(Workbook, AnEmptyWorkbookRefusesWhatNeedsASheet)
{
    EXPECT_EQ(wb_sheet_count(wb), 0);
    EXPECT_EQ(wb_get_sheet(wb, 0), nullptr);
    EXPECT_EQ(last_message(), "Index out of range.");
    EXPECT_EQ(wb_get_active_sheet(wb), -1);
    EXPECT_EQ(last_message(), "There are no sheets yet.");
    EXPECT_EQ(wb_set_active_sheet(wb, 0), 0);
    EXPECT_EQ(last_message(), "Invalid sheet tab or no sheet yet available.");
    // Defining a name needs a worksheet even when the formula names a sheet.
    EXPECT_EQ(wb_set_defined_name(wb, "n", "Sheet1!$A$1", nullptr), 0);
    EXPECT_EQ(last_message(), "Cannot define a name as there is no worksheet available.");
    EXPECT_EQ(wb_defined_name_num(wb), 0);
    EXPECT_EQ(wb_make_normal_style(wb), nullptr);
    EXPECT_EQ(last_message(), no_worksheet);
    // A stale message is planted first, so the next check proves the style lookup writes its own
    // refusal rather than leaving an older one in place.
    xq::runtime_message::get().add_msg("before");
    EXPECT_EQ(wb_get_named_style(wb, "normal"), nullptr);
    EXPECT_EQ(last_message(), no_worksheet);
    EXPECT_EQ(wb_get_calc_mode(wb), 0);
    EXPECT_EQ(wb_sheet_name(wb, 0), nullptr);
}

TEST_F(Workbook, AutomaticNamesCountOnFromTheLargestNumber)
{
    add({nullptr, nullptr, nullptr});
    EXPECT_EQ(names(), (Names{"Sheet1", "Sheet2", "Sheet3"}));
    // After the rename the largest number in use is 9. The next automatic name is therefore
    // Sheet10, not Sheet4 as a count of the sheets would give.
    wb_rename_sheet(wb, 1, "Sheet9");
    add({nullptr});
    EXPECT_EQ(names(), (Names{"Sheet1", "Sheet9", "Sheet3", "Sheet10"}));
}

// At the 64-bit edge the largest number read is not the largest held: the generated name skips
// the one taken, and the file holds three sheets of three names.
TEST_F(Workbook, AutomaticNamesSkipNamesTakenAtTheSixtyFourBitEdge)
{
    add({"Sheet9223372036854775807", "Sheet9223372036854775808", nullptr});
    EXPECT_EQ(names(), (Names{"Sheet9223372036854775807", "Sheet9223372036854775808", "Sheet9223372036854775809"}));
    // Each of the three sheets, including the generated one, is reachable by index.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(wb_get_sheet(wb, i), nullptr) << i;
}

// Should the handles' names and the model's ever disagree, the sheet the handle cannot be made
// for is not kept: nothing unreachable is saved.
TEST_F(Workbook, AnAddWithoutAHandleLeavesNoSheetAndAMessage)
{
    add({"A"});
    // This changes only the model's sheet name, behind the handle's back. The model then holds "B"
    // while the handle list still holds "A".
    static_cast<xq::iWorkbook_impl*>(wb)->get_workbook()->data().sheets.front().name = "B";
    EXPECT_EQ(wb_add_worksheet(wb, "A"), nullptr);
    EXPECT_EQ(last_message(), "Duplicate sheet name.");
    // The rejected add leaves one sheet in the model, so nothing is left behind without a handle.
    EXPECT_EQ(static_cast<xq::iWorkbook_impl*>(wb)->get_workbook()->get_worksheet_count(), 1u);
}

// Name lengths are counted in UTF-16 units, not bytes, and duplicate names are found regardless of
// case.
TEST_F(Workbook, NamesAreCountedInUtf16UnitsAndComparedIgnoringCase)
{
    const std::string thirty_one(31, 'a');
    std::string two_byte;
    // Each pair of bytes is one two-byte UTF-8 sequence and one UTF-16 unit. The 62-byte name
    // therefore counts as 31 and is accepted.
    for (int i = 0; i < 31; ++i)
        two_byte += "\xc3\xa9";
    add({thirty_one.c_str(), two_byte.c_str(), "Data"});
    EXPECT_EQ(wb_add_worksheet(wb, (thirty_one + "b").c_str()), nullptr);
    EXPECT_EQ(last_message(), "Worksheet name cannot contain more than 31 characters.");
    EXPECT_EQ(wb_add_worksheet(wb, (two_byte + "\xc3\xa9").c_str()), nullptr);
    EXPECT_EQ(last_message(), "Worksheet name cannot contain more than 31 characters.");
    // "DATA" is refused because it matches "Data" when case is ignored.
    EXPECT_EQ(wb_add_worksheet(wb, "DATA"), nullptr);
    EXPECT_EQ(last_message(), "Duplicate sheet name.");
    EXPECT_EQ(wb_sheet_count(wb), 3);
}

TEST_F(Workbook, RenamingKeepsTheHandleAndRenamesTheTable)
{
    add({"A", "B"});
    xq_worksheet* b = wb_get_sheet(wb, 1);
    // "a" collides with sheet "A" at another index, as the name comparison ignores case.
    wb_rename_sheet(wb, 1, "a");
    EXPECT_EQ(last_message(), "Duplicate new sheet name.");
    // A null name and an empty name are refused alike.
    for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
        wb_rename_sheet(wb, 1, empty);
        EXPECT_EQ(last_message(), "The new name can not be empty.");
    }
    wb_rename_sheet(wb, 99, "C");
    EXPECT_EQ(last_message(), "Sheet index out of range.");
    // None of the refused renames changed the sheet.
    EXPECT_STREQ(wb_sheet_name(wb, 1), "B");

    wb_rename_sheet(wb, 1, "C");
    // A successful rename keeps the same handle pointer at the same index.
    EXPECT_EQ(wb_get_sheet(wb, 1), b);
    EXPECT_STREQ(ws_name(b), "C");
    // The worktable under the handle is renamed too, not just the workbook's list.
    EXPECT_EQ(static_cast<xq::iWorksheet_impl*>(b)->get_iworktable_impl().get_worktable().get_name(), "C");
}

TEST_F(Workbook, SheetsAreInsertedMovedAndDeletedByPosition)
{
    add({"A", "B"});
    // Position 0 inserts at the front. Position -1 and position 99, which is past the end, both
    // append. This gives X A B Y Z.
    ASSERT_NE(wb_insert_worksheet(wb, 0, "X"), nullptr);
    ASSERT_NE(wb_insert_worksheet(wb, -1, "Y"), nullptr);
    ASSERT_NE(wb_insert_worksheet(wb, 99, "Z"), nullptr);
    EXPECT_EQ(names(), (Names{"X", "A", "B", "Y", "Z"}));

    struct move {
        int from;
        int to;
        Names expected;
    };
    // Both indexes count from 0; one past the sheets is refused and changes nothing.
    const std::vector<move> moves{{0, 2, {"B", "C", "A"}}, {2, 0, {"C", "A", "B"}}, {1, 2, {"A", "C", "B"}},
                                  {1, 1, {"A", "B", "C"}}, {0, 3, {"A", "B", "C"}}, {3, 0, {"A", "B", "C"}},
                                  {-1, 1, {"A", "B", "C"}}, {1, -1, {"A", "B", "C"}}};
    // Each move runs on a fresh workbook of A, B and C.
    for (const move& m : moves) {
        xq_document* other = create_document();
        xq_workbook* book = doc_get_workbook(other);
        for (const char* name : {"A", "B", "C"})
            wb_add_worksheet(book, name);
        // A stale message is planted so that a successful move, which writes nothing, leaves it as
        // the last message.
        xq::runtime_message::get().add_msg("before");
        wb_shift_sheet(book, m.from, m.to);
        // A move is refused when either index falls outside 0 to 2. For example, {0, 3} is refused
        // and leaves A B C, while {0, 2} moves A to the end, giving B C A.
        const bool refused = std::max(m.from, m.to) > 2 || std::min(m.from, m.to) < 0;
        EXPECT_EQ(last_message(), refused ? "Index out of range." : "before") << m.from << " to " << m.to;
        Names result;
        for (int i = 0; i < 3; ++i)
            result.emplace_back(wb_sheet_name(book, i));
        EXPECT_EQ(result, m.expected) << m.from << " to " << m.to;
        doc_release(other);
    }
}

TEST_F(Workbook, DeletingASheetDestroysItsHandleOnly)
{
    add({"A", "B", "C"});
    xq_worksheet* b = wb_get_sheet(wb, 1);
    xq_worksheet* c = wb_get_sheet(wb, 2);
    // Index 3 (one past the end) and index -1 are both refused.
    for (const int bad : {3, -1}) {
        wb_delete_sheet(wb, bad);
        EXPECT_EQ(last_message(), "Index out of range.");
    }
    wb_delete_sheet(wb, 1);
    EXPECT_EQ(names(), (Names{"A", "C"}));
    // Sheet C moves down to index 1 and keeps its handle.
    EXPECT_EQ(wb_get_sheet(wb, 1), c);
    EXPECT_STREQ(ws_name(c), "C");
    // The deleted sheet's handle is refused when read and when written, and each refusal gives the
    // released-handle message.
    EXPECT_EQ(ws_name(b), nullptr);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    EXPECT_EQ(ws_set_num(b, 1, 1, 2.0), 0);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
}

// A name is local to a sheet when its key carries that sheet's id. The key -1 marks a global name.
TEST_F(Workbook, DeletingASheetRemovesTheNamesLocalToIt)
{
    add({"A", "B"});
    xq::worktable_t& b = static_cast<xq::iWorksheet_impl*>(wb_get_sheet(wb, 1))->get_iworktable_impl().get_worktable();
    xq::mta::defined_name_manager& manager = *b.get_defined_name_manager();
    // Both names are added straight through the defined-name manager, not through the API.
    manager.add(xq::mta::defined_name_key{"local", b.get_id()}, "B!$A$1", {});
    manager.add(xq::mta::defined_name_key{"global", -1}, "A!$A$1", {});
    EXPECT_EQ(wb_defined_name_num(wb), 2);
    wb_delete_sheet(wb, 1);
    // Only the global name is left, and it moves to index 0.
    EXPECT_EQ(wb_defined_name_num(wb), 1);
    EXPECT_EQ(manager.get_name(0), "global");
}

TEST_F(Workbook, TheActiveSheetAndTheSheetStates)
{
    add({"A", "B"});
    // Once sheets exist, the first one is active.
    EXPECT_EQ(wb_get_active_sheet(wb), 0);
    EXPECT_EQ(wb_set_active_sheet(wb, 1), 1);
    EXPECT_EQ(wb_get_active_sheet(wb), 1);
    // Refused indexes leave the active sheet where it was.
    for (const int bad : {2, -1}) {
        EXPECT_EQ(wb_set_active_sheet(wb, bad), 0);
        EXPECT_EQ(last_message(), "Invalid sheet tab or no sheet yet available.");
        EXPECT_EQ(wb_get_active_sheet(wb), 1);
    }

    for (const int bad : {3, -1}) {
        // States 3 and -1 are refused with a message naming the parameter.
        wb_set_sheet_state(wb, 0, static_cast<SheetStateEnum>(bad));
        EXPECT_EQ(last_message(), "state: Invalid parameter value. Please refer to enum SheetStateEnum in enum.h");
    }
    wb_set_sheet_state(wb, 5, static_cast<SheetStateEnum>(1));
    EXPECT_EQ(last_message(), "Index out of range.");
    wb_set_sheet_state(wb, 0, static_cast<SheetStateEnum>(1));
    EXPECT_EQ(wb_get_sheet_state(wb, 0), 1);
    EXPECT_EQ(ws_get_ws_state(wb_get_sheet(wb, 0)), 1);
    EXPECT_EQ(wb_get_sheet_state(wb, 1), 0);
    // A worksheet reports type 1. wb_sheet_type gives 0 for indexes outside the sheet list.
    EXPECT_EQ(ws_ws_type(wb_get_sheet(wb, 0)), 1);
    EXPECT_EQ(wb_sheet_type(wb, 0), 1);
    EXPECT_EQ(wb_sheet_type(wb, 2), 0);
    EXPECT_EQ(wb_sheet_type(wb, -1), 0);
}

TEST_F(Workbook, SettingsReadBackAsSet)
{
    // Calc mode 0 is refused with a message, and the mode reads 0 at this point.
    wb_set_calc_mode(wb, static_cast<CalcTypeEnum>(0));
    EXPECT_EQ(last_message(), "type: Invalid parameter value. Please refer to enum CalcTypeEnum in enum.h");
    EXPECT_EQ(wb_get_calc_mode(wb), 0);
    for (const int mode : {1, 2}) {
        wb_set_calc_mode(wb, static_cast<CalcTypeEnum>(mode));
        EXPECT_EQ(wb_get_calc_mode(wb), mode);
    }
    // Mode 3 leaves the mode reading 2.
    wb_set_calc_mode(wb, static_cast<CalcTypeEnum>(3));
    EXPECT_EQ(wb_get_calc_mode(wb), 2);

    EXPECT_EQ(wb_is_date1904(wb), 0);
    // Any nonzero value turns the 1904 date system on, and it reads back as 1.
    wb_set_date1904(wb, 7);
    EXPECT_EQ(wb_is_date1904(wb), 1);
    // New workbooks start in A1 reference mode.
    EXPECT_EQ(wb_is_a1_ref_mode(wb), 1);
    wb_set_a1_ref_mode(wb, 0);
    EXPECT_EQ(wb_is_a1_ref_mode(wb), 0);
}

TEST_F(Workbook, EveryNamedStyleRequestMakesItsOwnCopy)
{
    add({"A"});
    // Both calls return a new handle holding a copy of the "normal" style.
    xq_style* first = wb_get_named_style(wb, "normal");
    xq_style* second = wb_make_normal_style(wb);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);

    // Editing a copy leaves the named style alone.
    auto& settings = static_cast<xq::iStyle_impl*>(first)->get_style_settings();
    xq::mta::font_t font = settings.get_font();
    // Flips bold on the first copy only.
    font.b = !font.b;
    settings.set_font(font);
    xq_style* third = wb_get_named_style(wb, "normal");
    // A new request still shows the stored style's bold, so editing the copy did not reach it.
    EXPECT_NE(static_cast<xq::iStyle_impl*>(third)->get_style_settings().get_font().b, font.b);

    style_release(first);
    // A released style handle is refused, and the call returns -1.
    EXPECT_EQ(style_numfmt_id(first), -1);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    style_release(second);
    style_release(third);
    EXPECT_EQ(wb_get_named_style(wb, "no such style"), nullptr);
}

TEST_F(Workbook, CustomStylesAreRegisteredOnce)
{
    // With no worksheet, the no-worksheet message comes first, even though both arguments are
    // null.
    EXPECT_EQ(wb_modify_named_style(wb, nullptr, nullptr), 0);
    EXPECT_EQ(last_message(), no_worksheet);
    add({"A"});
    xq_style* style = wb_make_normal_style(wb);

    // "normal" already exists, so it cannot be registered as a custom style.
    EXPECT_EQ(wb_add_custom_style(wb, "normal", style), nullptr);
    EXPECT_EQ(last_message(), "Duplicate style name: normal");
    // Registering a custom style returns a new handle, distinct from the style passed in.
    xq_style* custom = wb_add_custom_style(wb, "Mine", style);
    ASSERT_NE(custom, nullptr);
    EXPECT_NE(custom, style);
    EXPECT_EQ(wb_add_custom_style(wb, "Mine", style), nullptr);
    EXPECT_EQ(last_message(), "Duplicate style name: Mine");

    EXPECT_EQ(wb_modify_named_style(wb, "zz", style), 0);
    EXPECT_EQ(last_message(), "No style named zz.");
    // A name that is not UTF-8 is quoted with its stray byte escaped.
    EXPECT_EQ(wb_modify_named_style(wb, "caf\xC3", style), 0);
    EXPECT_EQ(last_message(), "No style named caf\\xC3.");
    // Modifying a style that exists returns 1.
    EXPECT_EQ(wb_modify_named_style(wb, "Mine", style), 1);

    struct refusal {
        const char* name;
        xq_style* style;
        const char* message;
    };
    // Each refusal is checked on both the add and the modify call: a null name first, then a named
    // style with a null pointer.
    for (const refusal& r : {refusal{nullptr, nullptr, "The name of style cannot be empty."},
                             refusal{"x", nullptr, "Style pointer cannot be empty."}}) {
        EXPECT_EQ(wb_add_custom_style(wb, r.name, r.style), nullptr);
        EXPECT_EQ(last_message(), r.message);
        EXPECT_EQ(wb_modify_named_style(wb, r.name, r.style), 0);
        EXPECT_EQ(last_message(), r.message);
    }
    EXPECT_EQ(wb_get_named_style(wb, nullptr), nullptr);
    EXPECT_EQ(last_message(), "The name of style cannot be empty.");

    // A pointer that is no style handle is refused, never followed.
    EXPECT_EQ(wb_modify_named_style(wb, "Mine", reinterpret_cast<xq_style*>(wb)), 0);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
}

TEST_F(Workbook, AScratchStyleIsResetNotDestroyed)
{
    add({"A"});
    xq::iWorktable_impl& table = static_cast<xq::iWorksheet_impl*>(wb_get_sheet(wb, 0))->get_iworktable_impl();
    // A style built directly on the workbook implementation, not handed out through the API.
    xq::iStyle_impl scratch(table.get_iworkbook_impl());
    scratch.get_style_settings().set_numfmt_id(4);
    // release() on this object clears its settings, setting the number format id to 0 and the
    // apply mask to 0, and leaves the object usable.
    scratch.release();
    EXPECT_EQ(scratch.get_style_settings().get_numfmt_id(), 0);
    EXPECT_EQ(scratch.get_style_settings().get_apply(), 0u);
}

TEST_F(Workbook, RichTextsAreNewEachTimeAndGoWithTheDocument)
{
    // No rich-text release is called here, so the document's release in TearDown is the only one.
    xq_richtext* first = wb_make_richtext(wb);
    xq_richtext* second = wb_make_richtext(wb);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

// A document whose model already holds sheets, a chartsheet among them, as a load leaves it.
TEST(WorkbookConstruction, EveryWorksheetPresentGetsAHandle)
{
    // The model is built and filled directly, without the C API, and only then wrapped in a
    // document.
    auto model = std::make_unique<xq::xml_document_t>();
    ASSERT_TRUE(model->create_blank_document());
    xq::workbook_t& book = *model->get_workbook();
    book.add_worksheet("One", UINT64_MAX);
    book.add_worksheet("Two", UINT64_MAX);
    // Type 2 marks this entry as the chartsheet. It is inserted at index 1 straight into the
    // model's sheet list, so no add_worksheet call is made for it.
    xq::Sheet chart;
    chart.name = "Chart";
    chart.type = 2;
    book.data().sheets.insert(book.data().sheets.begin() + 1, chart);

    // The document takes ownership of the model through the moved unique_ptr.
    xq::iDocument_impl doc(std::move(model));
    xq_workbook* wb = doc.get_workbook();
    // The count and the indexes agree: a loop over the count meets the last worksheet.
    EXPECT_EQ(wb_sheet_count(wb), 3);
    // The chartsheet's index gives no worksheet handle, and the message names both the sheet and
    // its index.
    EXPECT_EQ(wb_get_sheet(wb, 1), nullptr);
    EXPECT_EQ(last_message(), "The sheet \"Chart\" at index 1 is not a worksheet.");
    EXPECT_EQ(wb_sheet_type(wb, 1), 2);
    EXPECT_STREQ(wb_sheet_name(wb, 1), "Chart");
    // Index 2 is the worksheet after the chartsheet. It is reached at its model index, and its
    // handle, the list and the worktable all agree on its name.
    for (const int index : {0, 2}) {
        auto* sheet = static_cast<xq::iWorksheet_impl*>(wb_get_sheet(wb, index));
        ASSERT_NE(sheet, nullptr) << index;
        EXPECT_STREQ(ws_name(sheet), wb_sheet_name(wb, index));
        EXPECT_EQ(sheet->get_iworktable_impl().get_worktable().get_name(), ws_name(sheet));
    }
    // Names are unique across every sheet, the chartsheet's included.
    EXPECT_EQ(wb_add_worksheet(wb, "Chart"), nullptr);
    EXPECT_EQ(last_message(), "Duplicate sheet name.");
    // Renaming a worksheet to the chartsheet's name is refused as well, and the next two checks
    // show nothing changed.
    EXPECT_EQ(ws_set_name(wb_get_sheet(wb, 0), "Chart"), 0);
    EXPECT_EQ(wb_sheet_count(wb), 3);
    EXPECT_STREQ(wb_sheet_name(wb, 0), "One");
}

} // namespace
