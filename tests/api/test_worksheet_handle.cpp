/*
 * Exercises the worksheet handle in the C API. This covers renaming, view and print settings,
 * header and footer text, margins, page breaks, and refusals after the document is released. A
 * recording worktable subclass stands in for the real one so the test can see the exact worktable
 * calls the handle makes for whole-line edits, range shifts and cell styles. Refusals are checked
 * through the return value and last_message. A planted "before" message shows when a call makes no
 * change and writes nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "api/workbook_impl.h"
#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"

namespace {

using api_test::last_message;

// A new document with one sheet "A", released at the end of the test.
class Worksheet : public ::testing::Test {
protected:
    // Each test gets a new fixture with its own document, which is released here.
    void TearDown() override { doc_release(doc); }

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    // Every test starts with one sheet named "A".
    xq_worksheet* ws = wb_add_worksheet(wb, "A");
};

// The sheet handle's name and its worktable's name must both be "A".
TEST_F(Worksheet, ANewSheetsTableBearsItsName)
{
    auto* sheet = static_cast<xq::iWorksheet_impl*>(ws);
    EXPECT_EQ(sheet->get_iworktable_impl().get_worktable().get_name(), "A");
    EXPECT_EQ(sheet->get_sheet_name(), "A");
}

TEST_F(Worksheet, SetNameRenamesAsTheWorkbookDoes)
{
    ASSERT_NE(wb_add_worksheet(wb, "B"), nullptr);
    struct refusal {
        const char* name;
        const char* message;
    };
    const std::string too_long(32, 'x');
    // "b" collides with "A"? No: "b" and "B" collide with the sheet "B" regardless of case. A null
    // name, an empty name and a 32-character name are refused too, and none of these changes sheet
    // "A".
    for (const refusal& r : {refusal{"b", "Duplicate new sheet name."}, refusal{"B", "Duplicate new sheet name."},
                             refusal{nullptr, "The new name can not be empty."},
                             refusal{"", "The new name can not be empty."},
                             refusal{too_long.c_str(), "Worksheet name cannot contain more than 31 characters."}}) {
        EXPECT_EQ(ws_set_name(ws, r.name), 0);
        EXPECT_EQ(last_message(), r.message);
        EXPECT_STREQ(ws_name(ws), "A");
    }
    EXPECT_EQ(ws_set_name(ws, "New"), 1);
    EXPECT_STREQ(ws_name(ws), "New");
    // A rename keeps the same handle at index 0.
    EXPECT_EQ(wb_get_sheet(wb, 0), ws);
    EXPECT_STREQ(wb_sheet_name(wb, 0), "New");
    EXPECT_EQ(static_cast<xq::iWorksheet_impl*>(ws)->get_iworktable_impl().get_worktable().get_name(), "New");
    // The old name is free again.
    EXPECT_NE(wb_add_worksheet(wb, "A"), nullptr);
}

TEST_F(Worksheet, OutOfRangeViewAndPrintValuesAreIgnoredOrRefused)
{
    // Zoom 400 is accepted. Zooms 9, 401 and -1 are then ignored without a message.
    ws_set_zoom(ws, 400);
    xq::runtime_message::get().add_msg("before");
    for (const int zoom : {9, 401, -1}) {
        ws_set_zoom(ws, zoom);
        EXPECT_EQ(ws_zoom(ws), 400);
    }
    // Print scale 10 is accepted. Scales -5, 401 and 9 are then ignored, again without a message.
    ws_set_print_scale(ws, 10);
    for (const int scale : {-5, 401, 9}) {
        ws_set_print_scale(ws, scale);
        EXPECT_EQ(ws_print_scale(ws), 10);
    }
    // The planted message survived, so none of the out-of-range values wrote one.
    EXPECT_EQ(last_message(), "before");

    EXPECT_EQ(ws_page_orientation(ws), 0);
    // Orientation 1 is accepted and 3 is refused, so the orientation still reads 1.
    ws_set_page_orientation(ws, static_cast<PageOrientEnum>(1));
    ws_set_page_orientation(ws, static_cast<PageOrientEnum>(3));
    EXPECT_EQ(last_message(), "orientation: Invalid parameter value. Please refer to enum PageOrientEnum in enum.h");
    EXPECT_EQ(ws_page_orientation(ws), 1);

    // Print-errors value 2 is accepted and 4 is refused.
    ws_set_print_errors(ws, static_cast<PrintErrorEnum>(2));
    ws_set_print_errors(ws, static_cast<PrintErrorEnum>(4));
    EXPECT_EQ(last_message(), "way: Invalid parameter value. Please refer to enum PrintErrorEnum in enum.h");
    EXPECT_EQ(ws_print_errors(ws), 2);

    // Paper id 118 is accepted and 119 is refused, so the paper stays 118.
    EXPECT_EQ(ws_set_paper(ws, 118), 1);
    EXPECT_EQ(ws_set_paper(ws, 119), 0);
    EXPECT_EQ(last_message(), "No such paper id, please refer to the paper id in enum.h.");
    EXPECT_EQ(ws_paper(ws), 118);

    // Rows count from 1, so row 0 is refused.
    ws_set_topleft_cell(ws, 0, 1);
    EXPECT_EQ(last_message(), "Invalid cell coordinate.");
    ws_set_topleft_cell(ws, 5, 3);
    int row = 0;
    int col = 0;
    ws_topleft_cell(ws, &row, &col);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 3);
    // Null out-pointers are passed. Nothing is checked afterwards, so the call only has to return.
    ws_topleft_cell(ws, nullptr, nullptr);

}

TEST_F(Worksheet, HeaderAndFooterTexts)
{
    // A new sheet has no header. Setting null or an empty string clears the text, which then reads
    // back as null.
    EXPECT_EQ(ws_page_header(ws), nullptr);
    ws_set_page_header(ws, "&CPage &P");
    ws_set_page_footer(ws, "foot");
    EXPECT_STREQ(ws_page_header(ws), "&CPage &P");
    EXPECT_STREQ(ws_page_footer(ws), "foot");
    ws_set_page_header(ws, nullptr);
    EXPECT_EQ(ws_page_header(ws), nullptr);
    ws_set_page_footer(ws, "");
    EXPECT_EQ(ws_page_footer(ws), nullptr);
}

TEST_F(Worksheet, MarginsMustBeFinite)
{
    // The left margin starts away from its default, so its "before" value is not a default.
    ws_set_left_margin(ws, 0.5);
    using setter = void (*)(xq_worksheet*, double);
    using getter = double (*)(xq_worksheet*);
    const std::vector<std::pair<setter, getter>> margins{
        {ws_set_left_margin, ws_left_margin},     {ws_set_right_margin, ws_right_margin},
        {ws_set_top_margin, ws_top_margin},       {ws_set_bottom_margin, ws_bottom_margin},
        {ws_set_header_margin, ws_header_margin}, {ws_set_footer_margin, ws_footer_margin}};
    for (const auto& [set, get] : margins) {
        const double before = get(ws);
        for (const double bad : {NAN, INFINITY, -INFINITY}) {
            // A stale message is planted before each bad value, so the message checked next must
            // be freshly written.
            xq::runtime_message::get().add_msg("before");
            set(ws, bad);
            EXPECT_EQ(last_message(), "The number must be finite.");
            EXPECT_EQ(get(ws), before);
        }
        set(ws, -1.0);
        EXPECT_EQ(get(ws), 0.0);
        set(ws, 0.75);
        EXPECT_EQ(get(ws), 0.75);
    }
}

TEST_F(Worksheet, PageBreaks)
{
    struct refusal {
        int line;
        bool rows;
        const char* message;
    };
    // Rows must be within 1 to 1048576 and columns within 1 to 16384. Each value just outside is
    // refused, and the break list stays empty.
    for (const refusal& r : {refusal{0, true, "Row out of range."}, refusal{1048577, true, "Row out of range."},
                             refusal{0, false, "Column out of range."},
                             refusal{16385, false, "Column out of range."}}) {
        EXPECT_EQ(r.rows ? ws_set_row_break(ws, r.line, 1) : ws_set_col_break(ws, r.line, 1), 0) << r.line;
        EXPECT_EQ(last_message(), r.message);
    }
    EXPECT_EQ(ws_row_break_count(ws), 0);

    EXPECT_EQ(ws_set_row_break(ws, 10, 1), 1);
    EXPECT_EQ(ws_row_break_count(ws), 1);
    EXPECT_EQ(ws_row_break(ws, 0), 10);
    // Index 1 is past the one break, so the call returns -1 with a message.
    EXPECT_EQ(ws_row_break(ws, 1), -1);
    EXPECT_EQ(last_message(), "Index out of range.");
    EXPECT_EQ(ws_set_col_break(ws, 3, 1), 1);
    EXPECT_EQ(ws_col_break(ws, 0), 3);
    // A third argument of 0 removes the break at row 10.
    EXPECT_EQ(ws_set_row_break(ws, 10, 0), 1);
    EXPECT_EQ(ws_row_break_count(ws), 0);
}

// What the worksheet handle hands on, as the worktable receives it.
struct call {
    std::string operation;
    std::vector<int> arguments;
    // The defaulted equality lets EXPECT_EQ compare whole lists of calls.
    bool operator==(const call&) const = default;
};

// Prints a call as its name and arguments, so gtest can show a mismatched list.
std::ostream& operator<<(std::ostream& out, const call& c)
{
    out << c.operation;
    for (const int a : c.arguments)
        out << ' ' << a;
    return out;
}

// Overrides the worktable's five edit entry points. Each one records its arguments and returns
// true without touching sheet data, so the handle carries on as if the edit succeeded.
class recording_worktable : public xq::iWorktable_impl {
public:
    using iWorktable_impl::iWorktable_impl;

    bool insert_row(int first_col, int last_col, int row, int count) override
    {
        return record("insert_row", {first_col, last_col, row, count});
    }
    bool delete_row(int first_col, int last_col, int first_row, int last_row) override
    {
        return record("delete_row", {first_col, last_col, first_row, last_row});
    }
    bool insert_col(int first_row, int last_row, int col, int count) override
    {
        return record("insert_col", {first_row, last_row, col, count});
    }
    bool delete_col(int first_row, int last_row, int first_col, int last_col) override
    {
        return record("delete_col", {first_row, last_row, first_col, last_col});
    }
    void set_cell_style(int row, int col, xq::iStyle*) override { record("set_cell_style", {row, col}); }

    // The calls, in the order they reached the worktable.
    std::vector<call> calls;

private:
    bool record(const char* operation, std::vector<int> arguments)
    {
        calls.push_back({operation, std::move(arguments)});
        return true;
    }
};

// A worksheet handle whose worktable handle records what reaches it.
class watched_sheet : public xq::iWorksheet_impl {
public:
    // The recorder is built from the original worktable handle's table before that handle is
    // replaced. The replacement hands ownership to m_worktable, and table keeps a non-owning
    // pointer that stays valid while the sheet lives.
    watched_sheet(xq::iWorkbook_impl& workbook, xq::worksheet_t& worksheet) : iWorksheet_impl(workbook, worksheet)
    {
        auto recorder = std::make_unique<recording_worktable>(*this, m_worktable->get_worktable());
        table = recorder.get();
        m_worktable = std::move(recorder);
    }

    recording_worktable* table;
};

TEST_F(Worksheet, WholeLinesAndShiftsMapOntoTheWorktable)
{
    auto& book = static_cast<xq::iWorkbook_impl&>(*wb);
    // A second handle built on the model of the fixture's sheet "A", so the real worktable is
    // never called.
    watched_sheet sheet(book, *book.get_workbook()->get_worksheet(0));
    constexpr int rows = 1048576;
    constexpr int cols = 16384;

    // Whole-line edits span every column or every row. delete_row(5, 0) is sent as rows 5 to 5 and
    // delete_row(5, 7) as rows 5 to 7.
    sheet.insert_row(3, 2);
    sheet.delete_row(5, 0);
    sheet.delete_row(5, 7);
    sheet.insert_col(4, 1);
    sheet.delete_col(2, 0);
    sheet.delete_col(2, 6);
    sheet.shift_range_down(2, 4, 10, 3);
    // A shift up by 3 from row 10 deletes the three rows above it, rows 7 to 9, across columns 2
    // to 4. From row 2 the same shift gives rows -1 to 1, which is passed on unchecked.
    sheet.shift_range_up(2, 4, 10, 3);
    sheet.shift_range_up(2, 4, 2, 3);
    sheet.shift_range_right(1, 5, 8, 2);
    // A shift left by 2 from column 8 deletes columns 6 to 7 across rows 1 to 5.
    sheet.shift_range_left(1, 5, 8, 2);
    // An absurd count reaches the worktable's range check instead of overflowing.
    sheet.shift_range_up(2, 4, -2147483647, 5);
    // A stale message is planted so the next check sees the refusal's own message.
    xq::runtime_message::get().add_msg("before");
    sheet.set_cell_style(0, 1, nullptr);
    EXPECT_EQ(last_message(), "invalid cell.");
    // Column 16385 is refused as well. Only set_cell_style(2, 3) reaches the worktable.
    sheet.set_cell_style(1, 16385, nullptr);
    sheet.set_cell_style(2, 3, nullptr);

    const std::vector<call> expected{
        {"insert_row", {1, cols, 3, 2}},       {"delete_row", {1, cols, 5, 5}},    {"delete_row", {1, cols, 5, 7}},
        {"insert_col", {1, rows, 4, 1}},       {"delete_col", {1, rows, 2, 2}},    {"delete_col", {1, rows, 2, 6}},
        {"insert_row", {2, 4, 10, 3}},         {"delete_row", {2, 4, 7, 9}},       {"delete_row", {2, 4, -1, 1}},
        {"insert_col", {1, 5, 8, 2}},          {"delete_col", {1, 5, 6, 7}},
        {"delete_row", {2, 4, INT32_MIN, INT32_MIN}}, {"set_cell_style", {2, 3}}};
    EXPECT_EQ(sheet.table->calls, expected);
}

} // namespace

namespace {

// Everything a released document held leaves the registry with it.
TEST(WorksheetRelease, HandlesOfAReleasedDocumentAreRefused)
{
    // The worksheet and style handles are taken from a document that is then released.
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "A");
    xq_style* style = wb_make_normal_style(doc_get_workbook(doc));
    doc_release(doc);
    // Both handles are refused after the release, each time with the released-handle message.
    EXPECT_EQ(ws_name(ws), nullptr);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    xq::runtime_message::get().add_msg("before");
    EXPECT_EQ(ws_set_num(ws, 1, 1, 1.0), 0);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    xq::runtime_message::get().add_msg("before");
    style_release(style);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
}

} // namespace
