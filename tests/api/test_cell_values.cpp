/*
 * Tests the C worksheet functions that set and read cell values: numbers, texts, booleans, errors,
 * date-times, formulas and their cached results, and rich texts. Each call's outcome is judged by
 * its return value (1 when done, 0 when refused) and by last_message(), which names the reason. A
 * getter signals failure with a neutral result such as 0, -1 or null. Where the C interface cannot
 * build a case (tables, merges, rich runs, odd cached results), the test reaches the model's
 * worktable under the same handle, so both paths act on the same cells. Some tests save to a
 * scratch file and load it back, and one runs eight threads at once.
 */
#include <gtest/gtest.h>

#include <mdds/multi_type_matrix.hpp>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "api_support.h"
#include "api/handle_registry.h"
#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/rich_text.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

namespace {

using api_test::last_message;
using xq::mta::cell_value_type;

// The message that every setter except ws_set_text, and ws_get_num alone among the getters, gives
// for a row or column outside the sheet.
constexpr const char* illegal = "Illegal row or column number.";
// A marker put into the message store before a call. If it is still the last message afterwards,
// that call added no message of its own.
constexpr const char* untouched = "untouched";

// Puts text into the runtime message singleton, so a later last_message() can be compared against
// it.
void set_message(const char* text)
{
    xq::runtime_message::get().add_msg(text);
}

// Builds a rich text with two runs: the first plain, with the default space setting, and the
// second a bold run holding the second string. A reader of the plain text sees the two joined, so
// "Bold " and "move" read back as "Bold move".
xq::mta::rich_text two_runs(const std::string& first, const std::string& second)
{
    xq::mta::rich_text text;
    xq::mta::rich_text_run run{xq::mta::xml_space_enum::default_, first, {}};
    text.append(run);
    run.text = second;
    run.font.b = true;
    text.append(run);
    return text;
}

// Goes under the C handle: the worksheet pointer is cast to its implementation class, and the
// worktable it wraps is returned by reference. Set-ups made through it change the very cells the C
// getters read.
xq::worktable_t& worktable_of(xq_worksheet* ws)
{
    return static_cast<xq::iWorksheet_impl*>(ws)->get_iworktable_impl().get_worktable();
}

// Asks the handle registry whether the pointer is still registered as a rich-text handle. This
// tells a live handle from a replaced or released one without reading through the pointer.
bool live_richtext(const xq_richtext* rt)
{
    return xq::api::handle_registry::get().holds(rt, xq::api::handle_kind::richtext);
}

// A new document with one sheet, reached through the C functions; the sheet's table is reached
// through the model for what the interface cannot set up on its own (tables, merges, rich text).
class CellValues : public ::testing::Test {
protected:
    // ASSERT inside SetUp ends the test at once when the document or sheet cannot be made, so no
    // test body runs on a null handle.
    void SetUp() override
    {
        doc = create_document();
        ASSERT_NE(doc, nullptr);
        ws = wb_add_worksheet(doc_get_workbook(doc), "Sheet1");
        ASSERT_NE(ws, nullptr);
    }
    // RichTextsThroughTheSlot releases doc itself and then makes a new one, so this release always
    // has a document to free.
    void TearDown() override { doc_release(doc); }

    xq::worktable_t& table() const
    {
        return worktable_of(ws);
    }
    // Reads the model's own value kind, which is finer than ws_cell_type: int32, int64 and number
    // all read as 1 through the C function.
    cell_value_type kind(int row, int col) const { return table().get_cell(row, col).value_type(); }

    xq_document* doc = nullptr;
    xq_worksheet* ws = nullptr;
};

// The kind follows from the value. 3000000000 is whole but above 2147483647, so it goes to int64.
// 1e300 is whole but too large for int64, so it stays a number. 2.5 has a fraction, so it is a
// number.
TEST_F(CellValues, NumbersTakeTheNarrowestKindAndReadBackExactly)
{
    struct {
        double value;
        cell_value_type stored;
    } const cases[] = {
        {3, cell_value_type::int32},          {2147483647, cell_value_type::int32},
        {-2147483648.0, cell_value_type::int32}, {3000000000, cell_value_type::int64},
        {-3000000000, cell_value_type::int64}, {2.5, cell_value_type::number},
        {1e300, cell_value_type::number},      {-0.1, cell_value_type::number},
        {1e-300, cell_value_type::number},     {-1.5e-16, cell_value_type::number},
    };
    // Each case gets its own row, so no case overwrites a cell that an earlier case still checks.
    int row = 1;
    for (const auto& c : cases) {
        ASSERT_EQ(ws_set_num(ws, row, 1, c.value), 1) << c.value;
        // Exact equality on purpose: whichever kind a value is stored as, it must give back the
        // same double.
        EXPECT_EQ(ws_get_num(ws, row, 1), c.value);
        EXPECT_EQ(ws_cell_type(ws, row, 1), 1);
        EXPECT_EQ(kind(row, 1), c.stored) << c.value;
        ++row;
    }
}

// Each pair lies just outside one edge: row 0, the row after the last, column 0 and the column
// after the last. The limits are read back at the end of the test.
TEST_F(CellValues, CoordinatesOutsideTheLimits)
{
    for (const auto& [row, col] : {std::pair{0, 1}, {1048577, 1}, {1, 0}, {1, 16385}}) {
        EXPECT_EQ(ws_set_num(ws, row, col, 1), 0);
        EXPECT_EQ(last_message(), illegal);
        EXPECT_EQ(ws_set_boolean(ws, row, col, 1), 0);
        EXPECT_EQ(last_message(), illegal);
        EXPECT_EQ(ws_set_formula(ws, row, col, "1+1"), 0);
        EXPECT_EQ(last_message(), illegal);
        EXPECT_EQ(ws_set_text(ws, row, col, "x"), 0);
        // ws_set_text reports an out-of-range cell with its own wording, not with illegal.
        EXPECT_EQ(last_message(), "Row or column out of range.");

        // Every getter up to ws_get_richtext returns its neutral result silently, so the marker
        // must survive them all.
        set_message(untouched);
        EXPECT_EQ(ws_get_text(ws, row, col), nullptr);
        EXPECT_EQ(ws_cell_type(ws, row, col), -1);
        EXPECT_EQ(ws_get_boolean(ws, row, col), 0);
        EXPECT_EQ(ws_get_error(ws, row, col), -1);
        EXPECT_EQ(ws_get_richtext(ws, row, col), nullptr);
        EXPECT_EQ(last_message(), untouched);
        // Only ws_get_num adds the illegal message on a read.
        EXPECT_EQ(ws_get_num(ws, row, col), 0.0);
        EXPECT_EQ(last_message(), illegal);
    }
    EXPECT_EQ(ws_min_row(ws), 1);
    EXPECT_EQ(ws_max_row(ws), 1048576);
    EXPECT_EQ(ws_min_col(ws), 1);
    EXPECT_EQ(ws_max_col(ws), 16384);
}

TEST_F(CellValues, Texts)
{
    // A null text is refused. An empty string, below, is accepted and clears the cell instead.
    EXPECT_EQ(ws_set_text(ws, 1, 1, nullptr), 0);
    EXPECT_EQ(last_message(), "Text cannot be empty.");

    // Text with multi-byte UTF-8 sequences, which must come back byte for byte.
    const std::string utf8 = "Stra\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80";
    ASSERT_EQ(ws_set_text(ws, 1, 1, utf8.c_str()), 1);
    EXPECT_EQ(ws_get_text(ws, 1, 1), utf8);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 2);
    // Plain text set through ws_set_text is not rich text, even though both read as kind 2.
    EXPECT_EQ(ws_contains_richtext(ws, 1, 1), 0);

    // Kind 0 marks an empty cell: setting "" leaves nothing in it.
    EXPECT_EQ(ws_set_text(ws, 1, 1, ""), 1);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 0);
}

TEST_F(CellValues, TableHeadersAndCoveredMergedCellsRefuseValues)
{
    // The table's first row holds its headers: set(1, 2) is refused as a header while set(2, 2),
    // inside the body, is accepted. In the merge, (6, 1) is the top-left cell that takes values
    // and (7, 2) is a covered cell.
    ASSERT_NE(table().add_tabledef("Prices", xq::range_t(1, 1, 4, 2), nullptr), nullptr);
    ASSERT_TRUE(table().get_merge_cell_manager().merge(xq::range_t(6, 1, 7, 2), false));
    const std::string header = "The cell is the header cell of table and cannot have a value set.";
    const std::string merged = "The cell has been merged and cannot set a value.";
    // All six setters share the same guards, so each one is run against the same four cells.
    const std::function<int(int, int)> setters[] = {
        [&](int r, int c) { return ws_set_num(ws, r, c, 1); },
        [&](int r, int c) { return ws_set_text(ws, r, c, "x"); },
        [&](int r, int c) { return ws_set_boolean(ws, r, c, 1); },
        [&](int r, int c) { return ws_set_datetime(ws, r, c, 45000); },
        [&](int r, int c) { return ws_set_error(ws, r, c, XQ_ERROR_CODE_NA); },
        [&](int r, int c) { return ws_set_formula(ws, r, c, "1+1"); },
    };
    for (const auto& set : setters) {
        EXPECT_EQ(set(1, 2), 0);
        EXPECT_EQ(last_message(), header);
        EXPECT_EQ(set(7, 2), 0);
        EXPECT_EQ(last_message(), merged);
        EXPECT_EQ(set(6, 1), 1);
        EXPECT_EQ(set(2, 2), 1);
    }
    // Six refused setters later, the covered cell is still empty.
    EXPECT_EQ(ws_cell_type(ws, 7, 2), 0);
}

TEST_F(CellValues, BooleansAndErrors)
{
    // Any nonzero flag is stored as true, so 2 reads back as 1. Kind 3 marks a boolean.
    ASSERT_EQ(ws_set_boolean(ws, 1, 1, 2), 1);
    EXPECT_EQ(ws_get_boolean(ws, 1, 1), 1);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 3);
    ASSERT_EQ(ws_set_boolean(ws, 1, 1, 0), 1);
    EXPECT_EQ(ws_get_boolean(ws, 1, 1), 0);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 3);

    // Codes 1 to 9 are the accepted range, one column each in row 2, and each reads back as kind
    // 5.
    for (int code = 1; code <= 9; ++code) {
        ASSERT_EQ(ws_set_error(ws, 2, code, static_cast<ErrorCodeEnum>(code)), 1);
        EXPECT_EQ(ws_get_error(ws, 2, code), code);
        EXPECT_EQ(ws_cell_type(ws, 2, code), 5);
    }
    // Codes outside 1 to 9 are refused with a pointer to the enum.
    for (const int code : {0, 10, -1}) {
        EXPECT_EQ(ws_set_error(ws, 2, 1, static_cast<ErrorCodeEnum>(code)), 0);
        EXPECT_EQ(last_message(), "code: Invalid parameter value. Please refer to enum ErrorCodeEnum in enum.h");
    }
    // The refusals above aimed at (2, 1) left its earlier code 1 in place.
    EXPECT_EQ(ws_get_error(ws, 2, 1), 1);

    // A number cell and an empty cell both give 0, meaning no error, and add no message. The value
    // -1 is kept for failures.
    ws_set_num(ws, 3, 1, 5);
    set_message(untouched);
    EXPECT_EQ(ws_get_error(ws, 3, 1), 0);
    EXPECT_EQ(ws_get_error(ws, 3, 2), 0);
    EXPECT_EQ(last_message(), untouched);
}

TEST_F(CellValues, DateTimes)
{
    // A date-time put in a General cell gives it number format 14, which is how it reads as kind
    // 4. ws_get_num still reads the same serial.
    ASSERT_EQ(ws_set_datetime(ws, 1, 1, 45000.5), 1);
    EXPECT_EQ(table().get_cell_style(1, 1).get_numfmt_id(), 14);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 4);
    EXPECT_EQ(ws_get_datetime(ws, 1, 1), 45000.5);
    EXPECT_EQ(ws_get_num(ws, 1, 1), 45000.5);

    // The file format's dates end with 9999-12-31; before 1900 the earliest is 1677-09-21.
    for (const double refused : {2958466.0, 3e6, encode_date(1677, 9, 20)}) {
        // Each value is refused and the cell stays empty, kind 0.
        EXPECT_EQ(ws_set_datetime(ws, 2, 1, refused), 0) << refused;
        EXPECT_EQ(last_message(), "Date-time out of range.");
        EXPECT_EQ(ws_cell_type(ws, 2, 1), 0);
    }
    // The first day the range allows is accepted.
    EXPECT_EQ(ws_set_datetime(ws, 2, 1, encode_date(1677, 9, 21)), 1);
}

// Column A holds the date-time, column B a formula given it as its cached result.
TEST(DateTimes, EveryDateOfTheFileFormatSurvivesSaveAndLoad)
{
    // The cases include leap days, the last millisecond of a day and the last day of the range, in
    // both date systems.
    const struct {
        int year, month, day, hour, minute, second, millisecond;
    } cases[] = {
        {1677, 9, 20, 12, 0, 0, 0},     {1900, 1, 1, 0, 0, 0, 0},       {1900, 2, 28, 23, 59, 59, 999},
        {1900, 3, 1, 12, 0, 0, 0},      {1969, 12, 31, 6, 30, 0, 250},  {2024, 2, 29, 18, 45, 12, 5},
        {2262, 4, 12, 0, 0, 0, 0},      {3000, 1, 1, 8, 0, 0, 0},       {9999, 12, 31, 0, 0, 0, 0},
        {9999, 12, 31, 23, 59, 59, 0},  {9999, 12, 31, 23, 59, 59, 999},
    };
    // Years before 1904 are skipped in the 1904 system, so rows are numbered by kept cases. The
    // read loop replays the same skips to line up with serials.
    for (const bool date1904 : {false, true}) {
        const api_test::scratch_file file(date1904 ? "dates1904.xlsx" : "dates1900.xlsx");
        xq_document* doc = create_document();
        wb_set_date1904(doc_get_workbook(doc), date1904);
        xq_worksheet* sheet = api_test::add_worksheet(doc);
        std::vector<double> serials;
        for (const auto& c : cases) {
            if (date1904 && c.year < 1904)
                continue;
            const double serial = (date1904 ? encode_datetime1904 : encode_datetime)(
                c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
            serials.push_back(serial);
            // The row is the count of serials so far: the first kept case goes to row 1, the
            // second to row 2.
            const int row = static_cast<int>(serials.size());
            EXPECT_EQ(ws_set_datetime(sheet, row, 1, serial), 1) << c.year << " " << last_message();
            // Each row has the same formula text. Only the cached date-time set next is under
            // test, not the reference.
            ASSERT_EQ(ws_set_formula(sheet, row, 2, "A1+0"), 1);
            // The cached result is the same serial as column A, so after loading both columns can
            // be checked against one value.
            EXPECT_EQ(ws_set_formula_datetime(sheet, row, 2, serial), 1) << c.year << " " << last_message();
            EXPECT_EQ(ws_cell_type(sheet, row, 2), 4) << c.year;
            EXPECT_EQ(ws_get_datetime(sheet, row, 2), serial) << c.year;
        }
        ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
        doc_release(doc);

        xq_document* loaded = load_document(file.path().c_str());
        ASSERT_NE(loaded, nullptr) << last_message();
        sheet = wb_get_sheet(doc_get_workbook(loaded), 0);
        // serials[row++] reads index row and leaves row as the 1-based sheet row: the first pass
        // reads serials[0] and checks row 1.
        int row = 0;
        for (const auto& c : cases) {
            if (date1904 && c.year < 1904)
                continue;
            const double serial = serials[row++];
            EXPECT_EQ(ws_cell_type(sheet, row, 1), 4) << c.year;
            EXPECT_EQ(ws_get_datetime(sheet, row, 1), serial) << c.year << (date1904 ? " in the 1904 system" : "");
            // Decoding the loaded serial back to a calendar date must give the case's year, month
            // and day, in the system the file was saved in.
            int date[3] = {};
            (date1904 ? decode_date1904 : decode_date)(serial, &date[0], &date[1], &date[2]);
            EXPECT_EQ(std::vector<int>(date, date + 3), (std::vector<int>{c.year, c.month, c.day})) << c.year;
            // A loaded cached result is a number, shown as a date by the format it was given.
            EXPECT_EQ(ws_get_num(sheet, row, 2), serial) << c.year;
            // The date format survives the save, so the loaded number still shows as a date.
            EXPECT_EQ(style_numfmt_id(ws_cell_style(sheet, row, 2)), 14) << c.year;
        }
        doc_release(loaded);
    }
}

// What ws_set_datetime() refuses, ws_set_formula_datetime() refuses too.
TEST_F(CellValues, FormulaDateTimesTakeTheRangeOfCells)
{
    // A formula is set before the loop so that each refusal can be shown to keep it, still without
    // a result (kind -1).
    ASSERT_EQ(ws_set_formula(ws, 1, 2, "1"), 1);
    for (const double serial : {encode_date(1677, 9, 20), 2958466.0, -1e7, 1e300}) {
        EXPECT_EQ(ws_set_datetime(ws, 1, 1, serial), 0) << serial;
        EXPECT_EQ(ws_set_formula_datetime(ws, 1, 2, serial), 0) << serial;
        EXPECT_EQ(last_message(), "Date-time out of range.");
        EXPECT_EQ(ws_contains_formula(ws, 1, 2), 1);
        EXPECT_EQ(ws_cell_type(ws, 1, 2), -1);
    }
}

TEST_F(CellValues, NonFiniteNumbersAreRefusedAndLeaveTheCell)
{
    ASSERT_EQ(ws_set_num(ws, 1, 1, 7), 1);
    ASSERT_EQ(ws_set_formula(ws, 2, 1, "A1*2"), 1);
    ASSERT_EQ(ws_set_formula_num(ws, 2, 1, 14), 1);
    for (const double value : {std::nan(""), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()}) {
        // NaN and both infinities are refused by every numeric setter, plain and cached.
        EXPECT_EQ(ws_set_num(ws, 1, 1, value), 0);
        EXPECT_EQ(last_message(), "The number must be finite.");
        EXPECT_EQ(ws_set_datetime(ws, 1, 1, value), 0);
        EXPECT_EQ(last_message(), "The number must be finite.");
        EXPECT_EQ(ws_set_formula_num(ws, 2, 1, value), 0);
        EXPECT_EQ(last_message(), "The number must be finite.");
        EXPECT_EQ(ws_set_formula_datetime(ws, 2, 1, value), 0);
        EXPECT_EQ(last_message(), "The number must be finite.");
    }
    // The refusals left the earlier value 7 and the cached 14 untouched.
    EXPECT_EQ(ws_get_num(ws, 1, 1), 7.0);
    EXPECT_EQ(ws_get_num(ws, 2, 1), 14.0);
}

TEST_F(CellValues, FormulasWithoutResults)
{
    int row = 1;
    // A leading "=" and any surrounding spaces are dropped, so all three texts store "SUM(A1:A2)".
    for (const char* text : {"=SUM(A1:A2)", "SUM(A1:A2)", "  =  SUM(A1:A2)  "}) {
        ASSERT_EQ(ws_set_formula(ws, row, 3, text), 1) << text;
        EXPECT_STREQ(ws_get_formula_expr(ws, row, 3), "SUM(A1:A2)");
        EXPECT_EQ(ws_contains_formula(ws, row, 3), 1);
        // A formula with no cached result has kind -1.
        EXPECT_EQ(ws_cell_type(ws, row, 3), -1);
        ++row;
    }
    // A number read and an error read give different messages for the same uncalculated cell.
    EXPECT_EQ(ws_get_num(ws, 1, 3), 0.0);
    EXPECT_EQ(last_message(),
              "The cell does not contain a numerical value or is a formula cell that has not been calculated yet.");
    EXPECT_EQ(ws_get_error(ws, 1, 3), -1);
    EXPECT_EQ(last_message(), "The cell is a formula cell that has not been calculated yet");

    // After trimming, each of these is empty. A null pointer gets the same message as blank text.
    for (const char* text : {"=", "   ", " = ", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(ws_set_formula(ws, 1, 3, text), 0);
        EXPECT_EQ(last_message(), "The formula expression can not be empty.");
    }
    // The refusals kept the formula set in the first loop.
    EXPECT_STREQ(ws_get_formula_expr(ws, 1, 3), "SUM(A1:A2)");
    // Cell (1, 1) was never set, so it holds no formula.
    EXPECT_EQ(ws_contains_formula(ws, 1, 1), 0);
}

// What the parser cannot read is refused with its message, and the cell keeps what it held;
// what it reads is stored with its tokens.
TEST_F(CellValues, FormulasAreParsedWhenSet)
{
    // The sheet "It's" must exist for the quoted references below to parse. Its apostrophe is
    // doubled inside quotes.
    ASSERT_NE(wb_add_worksheet(doc_get_workbook(doc), "It's"), nullptr);
    // A null message: accepted; an empty one: refused with the parser's own words.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"A1+", "Error in parsing formula: A1+"},
        {"1+*2", "Error in parsing formula: 1+*2"},
        {"SUM(A1:A2", "Incomplete parentheses."},
        {"(1+2", "Error in parsing formula: (1+2"},
        {"1+2)", "Error in parsing formula: 1+2)"},
        {"SUM(1,2)(3)", "Error in parsing formula: SUM(1,2)(3)"},
        {"SUM", "Error in parsing formula: SUM"},
        {"{1,A1}", "Error in parsing formula: {1,A1}"},
        {"1;2", "Error in parsing formula: 1;2"},
        {"\"abc", ""}, {"A0", ""}, {"XFE1", ""}, {"S!!A1", ""}, {"Sheet1!!A1", ""}, {"'It's'!A1", ""},
        {"SUM(A1:A2)", nullptr}, {"-A1%+2^3", nullptr}, {"IF(A1,,1)", nullptr}, {"SUM()", "Error in parsing formula: SUM()"},
        {"{1,-2;\"x\",TRUE}", nullptr}, {"TRUE", nullptr}, {"A1:B2 B1:B3", nullptr}, {"(A1,B1)", nullptr},
        {"SUM((A1,B1),C1)", nullptr}, {"'It''s'!A1*2", nullptr}, {"SUM('It''s'!$A:$A)", nullptr},
        {"SUM(1:1,$B:C)", nullptr}, {"A1<>B1&\"x\"", nullptr},
    };
    // The number 3 guards the cell: after any refusal it must still be there.
    ASSERT_EQ(ws_set_num(ws, 5, 5, 3), 1);
    for (const auto& c : cases) {
        // The check below takes "before" as the last message from here on, so a refusal that added
        // no message would show up there.
        xq::refuse("before");
        const int set = ws_set_formula(ws, 5, 5, c.text);
        if (!c.message) {
            EXPECT_EQ(set, 1) << c.text << ": " << last_message();
            // After an accepted formula the number is put back, so the next refused case again has
            // 3 to keep.
            ws_set_num(ws, 5, 5, 3);
            continue;
        }
        EXPECT_EQ(set, 0) << c.text;
        if (*c.message) {
            // An exact message is required when the case names one.
            EXPECT_EQ(last_message(), c.message);
        } else {
            // An empty expected message asks only that some new message was added.
            EXPECT_NE(last_message(), "before") << c.text;
        }
        EXPECT_EQ(ws_get_num(ws, 5, 5), 3.0) << c.text;
    }
    ASSERT_EQ(ws_set_formula(ws, 1, 1, "SUM('It''s'!$A:$A)+B2"), 1) << last_message();
    // A formula is stored with its parsed tokens, not as text alone.
    const xq::mta::formula::formula_cell* cell = table().get_formula_cell__(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->tokens().empty());
}

// Functions newer than the first file-format version are kept without the "_xlfn." prefix
// and written with it; the prefix given with the formula is taken off.
TEST_F(CellValues, NewerFunctionsAreStoredWithoutTheirPrefix)
{
    // The prefix given is taken off, and the lower-case function name is kept as written.
    ASSERT_EQ(ws_set_formula(ws, 1, 1, "=_xlfn.UNICHAR(65)&xlookup(1,A2:A3,B2:B3)"), 1) << last_message();
    EXPECT_STREQ(ws_get_formula_expr(ws, 1, 1), "UNICHAR(65)&xlookup(1,A2:A3,B2:B3)");
    // The same text inside a string literal is part of the literal and stays.
    ASSERT_EQ(ws_set_formula(ws, 1, 2, "IFS(A1=1,\"_xlfn.IFS(\",TRUE,SUM(A2))"), 1) << last_message();
    EXPECT_STREQ(ws_get_formula_expr(ws, 1, 2), "IFS(A1=1,\"_xlfn.IFS(\",TRUE,SUM(A2))");
}

TEST_F(CellValues, CachedResultsOfFormulas)
{
    // A cached result needs a formula cell to hold it.
    EXPECT_EQ(ws_set_formula_num(ws, 1, 1, 42.5), 0);
    EXPECT_EQ(last_message(), "This cell does not contain a formula.");
    ASSERT_EQ(ws_set_formula(ws, 1, 1, "=B1+1"), 1);

    // Setting a cached result leaves the expression as it was.
    ASSERT_EQ(ws_set_formula_num(ws, 1, 1, 42.5), 1);
    EXPECT_EQ(ws_get_num(ws, 1, 1), 42.5);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 1);
    EXPECT_STREQ(ws_get_formula_expr(ws, 1, 1), "B1+1");

    ASSERT_EQ(ws_set_formula_string(ws, 1, 1, "abc"), 1);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 2);
    EXPECT_STREQ(ws_get_text(ws, 1, 1), "abc");
    // A null cached string is refused, the same as ws_set_text refuses one.
    EXPECT_EQ(ws_set_formula_string(ws, 1, 1, nullptr), 0);
    EXPECT_EQ(last_message(), "Text cannot be empty.");

    ASSERT_EQ(ws_set_formula_boolean(ws, 1, 1, 1), 1);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 3);
    EXPECT_EQ(ws_get_boolean(ws, 1, 1), 1);

    ASSERT_EQ(ws_set_formula_datetime(ws, 1, 1, 45000.25), 1);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 4);
    EXPECT_EQ(ws_get_datetime(ws, 1, 1), 45000.25);
    // Only the cell's format tells a saved date-time from a number: a General cell gets the
    // date format, a format of the caller's stays.
    EXPECT_EQ(table().get_cell_style(1, 1).get_numfmt_id(), 14);
    ASSERT_EQ(ws_set_formula(ws, 3, 1, "B1+2"), 1);
    // The caller's own format is put on the cell first, and its id is read only after it is
    // applied.
    xq_style* timed = ws_cell_style(ws, 3, 1);
    ASSERT_GE(style_set_numfmt(timed, "yyyy-mm-dd hh:mm"), 164);
    ws_set_cell_style(ws, 3, 1, timed);
    const int own_format = table().get_cell_style(3, 1).get_numfmt_id();
    ASSERT_EQ(ws_set_formula_datetime(ws, 3, 1, 45000.5), 1);
    EXPECT_EQ(table().get_cell_style(3, 1).get_numfmt_id(), own_format);
    // The cached date-time obeys the same upper limit as ws_set_datetime.
    EXPECT_EQ(ws_set_formula_datetime(ws, 1, 1, 2958466), 0);
    EXPECT_EQ(last_message(), "Date-time out of range.");

    ASSERT_EQ(ws_set_formula_error(ws, 1, 1, XQ_ERROR_CODE_DIV0), 1);
    // XQ_ERROR_CODE_DIV0 reads back as code 2.
    EXPECT_EQ(ws_get_error(ws, 1, 1), 2);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 5);
    for (const int code : {0, 10}) {
        EXPECT_EQ(ws_set_formula_error(ws, 1, 1, static_cast<ErrorCodeEnum>(code)), 0);
        // A cached error code outside 1 to 9 gets a different message from the one ws_set_error
        // gives.
        EXPECT_EQ(last_message(), "Incorrect error code.");
    }
    EXPECT_EQ(ws_get_error(ws, 1, 1), 2);
    EXPECT_STREQ(ws_get_formula_expr(ws, 1, 1), "B1+1");
    // A cached error without a valid code reads as #REF!.
    table().get_formula_cell__(1, 1)->set_formula_value(xq::mta::formula::formula_result_t{
        xq::mta::formula::formula_error()});
    // The model was written directly here, so the C setter's code check never saw this value.
    EXPECT_EQ(ws_get_error(ws, 1, 1), XQ_ERROR_CODE_REF);

    // A cached number is no date-time, even in a date format.
    ASSERT_EQ(ws_set_datetime(ws, 2, 1, 45000), 1);
    // The date set first leaves its format on the cell. The formula and its cached number follow
    // it.
    ASSERT_EQ(ws_set_formula(ws, 2, 1, "1"), 1);
    ASSERT_EQ(ws_set_formula_num(ws, 2, 1, 45000), 1);
    EXPECT_EQ(ws_cell_type(ws, 2, 1), 1);
    // A cached number in a date-formatted cell still reads as kind 1, and ws_get_datetime refuses
    // it.
    EXPECT_EQ(ws_get_datetime(ws, 2, 1), 0.0);
    EXPECT_EQ(last_message(), "The cell does not contain a datetime value.");
}

// A failure beneath a read reaches the caller as its message and the neutral result: -1 from
// get_error, never a value such as #N/A.
TEST_F(CellValues, FailuresReadAsNeutralResults)
{
    ASSERT_EQ(ws_set_formula(ws, 1, 1, "A2"), 1);
    // A cached matrix has no cell kind: telling the cell's kind fails.
    table().get_formula_cell__(1, 1)->set_formula_value(
        xq::mta::formula::formula_result_t{std::make_shared<const xq::mta::formula::matrix_t>(1, 2, 1.0)});
    // The one message that every read below gives once the cell's kind cannot be told.
    const std::string failure = "The value type of the formula cannot be an array.";
    EXPECT_EQ(ws_get_error(ws, 1, 1), -1);
    EXPECT_EQ(last_message(), failure);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), -1);
    // Each getter gives its neutral result: -1 for an error or a kind, 0.0 for a number, null for
    // text.
    EXPECT_EQ(ws_get_num(ws, 1, 1), 0.0);
    EXPECT_EQ(ws_get_text(ws, 1, 1), nullptr);
    EXPECT_EQ(last_message(), failure);
    // The handle's mutex was let go: the next operation runs.
    EXPECT_EQ(ws_set_num(ws, 1, 1, 1), 1);
    // After the number replaces the matrix, the cell holds no error and reads 0.
    EXPECT_EQ(ws_get_error(ws, 1, 1), 0);
}

TEST_F(CellValues, ReadingTheWrongKind)
{
    ASSERT_EQ(ws_set_num(ws, 1, 1, 5), 1);
    // Each getter for a kind the cell does not hold gives its neutral result and its own message.
    EXPECT_EQ(ws_get_text(ws, 1, 1), nullptr);
    EXPECT_EQ(last_message(),
              "The cell does not contain a string value or is a formula cell that has not been calculated yet.");
    EXPECT_EQ(ws_get_boolean(ws, 1, 1), 0);
    EXPECT_EQ(last_message(),
              "The cell does not contain a boolean value or is a formula cell that has not been calculated yet.");
    EXPECT_EQ(ws_get_datetime(ws, 1, 1), 0.0);
    EXPECT_EQ(last_message(), "The cell does not contain a datetime value.");
    EXPECT_EQ(ws_get_richtext(ws, 1, 1), nullptr);
    EXPECT_EQ(last_message(), "The cell does not contain a rich text.");
    EXPECT_EQ(ws_get_formula_expr(ws, 1, 1), nullptr);
    EXPECT_EQ(last_message(), "The cell does not contain a formula.");
    ASSERT_EQ(ws_set_text(ws, 1, 2, "five"), 1);
    EXPECT_EQ(ws_get_num(ws, 1, 2), 0.0);
    EXPECT_EQ(last_message(),
              "The cell does not contain a numerical value or is a formula cell that has not been calculated yet.");
}

TEST_F(CellValues, ClearingAndDataCells)
{
    // The -1 values are markers: on an empty sheet both calls return 0 and leave the outputs as
    // they were.
    int row = -1, col = -1;
    EXPECT_EQ(ws_first_data_cell(ws, &row, &col), 0);
    EXPECT_EQ(ws_last_data_cell(ws, &row, &col), 0);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);

    ws_set_num(ws, 5, 2, 1);
    ws_set_text(ws, 2, 5, "x");
    // The first and last data cells come from the smallest and largest row and column, taken
    // separately. Cells at (5, 2) and (2, 5) give (2, 2) first and (5, 5) last, though neither of
    // those cells holds data.
    EXPECT_EQ(ws_first_data_cell(ws, &row, &col), 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(ws_last_data_cell(ws, &row, &col), 1);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 5);
    // Null outputs are accepted; only the return value tells whether the sheet has data.
    EXPECT_EQ(ws_first_data_cell(ws, nullptr, nullptr), 1);

    set_message(untouched);
    // Row 0 is outside the sheet, so nothing is cleared and no message is added.
    ws_clear_contents(ws, 0, 1, 5, 5);
    EXPECT_EQ(ws_cell_type(ws, 5, 2), 1);
    EXPECT_EQ(last_message(), untouched);

    ASSERT_EQ(ws_set_formula(ws, 3, 3, "B5"), 1);
    // Corners given in reverse order are still accepted. The formula at (3, 3) lies inside the
    // area and is cleared too.
    ws_clear_contents(ws, 5, 5, 2, 2);
    for (const auto& [r, c] : {std::pair{5, 2}, {2, 5}, {3, 3}})
        EXPECT_EQ(ws_cell_type(ws, r, c), 0) << r << "," << c;
    EXPECT_EQ(ws_contains_formula(ws, 3, 3), 0);
    EXPECT_EQ(ws_first_data_cell(ws, &row, &col), 0);
}

TEST_F(CellValues, RichTextsThroughTheSlot)
{
    // Rich text set through the model reads as kind 2, and its plain text joins the runs.
    ASSERT_TRUE(table().set_rich_text(1, 1, two_runs("Bold ", "move"), nullptr, false));
    EXPECT_EQ(ws_contains_richtext(ws, 1, 1), 1);
    EXPECT_EQ(ws_cell_type(ws, 1, 1), 2);
    EXPECT_STREQ(ws_get_text(ws, 1, 1), "Bold move");

    xq_richtext* first = ws_get_richtext(ws, 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(live_richtext(first));
    // A handle returned by ws_get_richtext can be given to ws_set_richtext for another cell.
    ASSERT_EQ(ws_set_richtext(ws, 2, 1, first), 1);
    EXPECT_EQ(ws_contains_richtext(ws, 2, 1), 1);
    EXPECT_STREQ(ws_get_text(ws, 2, 1), "Bold move");

    // The next call replaces the slot's handle; the former one is refused from then on.
    xq_richtext* second = ws_get_richtext(ws, 2, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(live_richtext(second));
    // The slot holds one handle per document, so getting second made first invalid.
    EXPECT_EQ(ws_set_richtext(ws, 3, 1, first), 0);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    // A null handle is refused with the same message as a stale one, and the target cell stays
    // empty.
    EXPECT_EQ(ws_set_richtext(ws, 3, 1, nullptr), 0);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    EXPECT_EQ(ws_cell_type(ws, 3, 1), 0);

    // Each document has its own slot: a call on another document leaves this handle alone.
    xq_document* other = create_document();
    // A second document with its own rich text, so its slot can be shown to be apart from this
    // one.
    xq_worksheet* other_ws = wb_add_worksheet(doc_get_workbook(other), "Other");
    ASSERT_NE(other_ws, nullptr);
    worktable_of(other_ws).set_rich_text(1, 1, two_runs("a", "b"), nullptr, false);
    xq_richtext* others = ws_get_richtext(other_ws, 1, 1);
    ASSERT_NE(others, nullptr);
    // Filling the other document's slot left second live and readable.
    EXPECT_TRUE(live_richtext(second));
    EXPECT_STREQ(rt_plain_text(second), "Bold move");

    // The handle goes with its document, and only with its own.
    doc_release(doc);
    // Releasing doc retired its handle, while the other document's handle still reads "ab".
    EXPECT_FALSE(live_richtext(second));
    EXPECT_STREQ(rt_plain_text(others), "ab");
    doc_release(other);
    // A new document replaces the released one, so TearDown has one to release.
    doc = create_document();
}

// Eight threads each read rich texts from documents of their own and read the handles while the
// other threads replace theirs: a call on one document never destroys another's handle.
TEST(CellValuesThreads, RichTextSlotAcrossDocuments)
{
    constexpr int thread_count = 8;
    constexpr int rounds = 30;
    // Failures are counted across threads, not asserted, because gtest assertions inside worker
    // threads would not stop the test.
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&failures] {
            for (int round = 0; round < rounds; ++round) {
                xq_document* doc = create_document();
                // A failed creation counts as a failure and skips that round, so no null handle is
                // used.
                xq_worksheet* ws = doc ? wb_add_worksheet(doc_get_workbook(doc), "Sheet1") : nullptr;
                if (!ws) {
                    ++failures;
                    continue;
                }
                worktable_of(ws).set_rich_text(1, 1, two_runs("a", "b"), nullptr, false);
                for (int i = 0; i < 5; ++i) {
                    xq_richtext* text = ws_get_richtext(ws, 1, 1);
                    // Run index 1 is the second run, "b": the index counts from 0.
                    const char* run = text ? rt_text(text, 1, nullptr) : nullptr;
                    // Any read that gives the wrong run, a null, or other than two runs counts as
                    // a failure.
                    if (!run || std::string(run) != "b" || rt_segments_num(text) != 2)
                        ++failures;
                }
                // Each round releases its own document while other threads still read theirs.
                doc_release(doc);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}

// XML holds no U+FFFE or U+FFFF; written as escapes they come back as themselves, next to a
// literal escape text that must stay text.
TEST(CellTexts, NonCharactersSurviveSaveAndLoad)
{
    // The third text puts a literal escape-shaped text next to a real non-character, so the two
    // must be told apart when the file is read.
    const std::string texts[] = {"a\xEF\xBF\xBE" "b\xEF\xBF\xBF" "c", "\xEF\xBF\xBF", "_xFFFE_ \xEF\xBF\xBE"};
    const api_test::scratch_file file("non_characters.xlsx");
    xq_document* doc = create_document();
    xq_worksheet* sheet = api_test::add_worksheet(doc);
    for (int row = 1; row <= 3; ++row)
        ASSERT_EQ(ws_set_text(sheet, row, 1, texts[row - 1].c_str()), 1) << last_message();
    ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
    doc_release(doc);

    xq_document* loaded = load_document(file.path().c_str());
    ASSERT_NE(loaded, nullptr) << last_message();
    sheet = wb_get_sheet(doc_get_workbook(loaded), 0);
    // Every text, escape-shaped or not, must read back exactly as it was set.
    for (int row = 1; row <= 3; ++row)
        EXPECT_STREQ(ws_get_text(sheet, row, 1), texts[row - 1].c_str()) << row;
    doc_release(loaded);
}

} // namespace
