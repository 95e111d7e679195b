/*
 * Tests that the workbook API enforces its limits: text lengths, number ranges, lengths counted in
 * UTF-16 units, a visible active sheet, and valid UTF-8 in every text setter. Most checks set a
 * value at the boundary, then one past it. They then check the refusal message through
 * last_message and that the value set earlier is still there. Before a call,
 * xq::refuse("untouched") puts a marker in the last message, so finding the marker afterwards
 * shows the call refused nothing. Each test gets a fresh fixture: a document with one sheet "Data"
 * and a normal style, bundled in a target that the shared case tables from limit_cases act on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api_support.h"
#include "limit_cases.h"

using api_test::last_message;
using limit_cases::target;

namespace {

// The members are initialised in declaration order, each from the one before it: doc, then wb,
// then ws, then t. Reordering them would pass a handle that is not yet set.
struct Limits : ::testing::Test {
    // Only the document is released here; the workbook, sheet and style handles all come from it.
    void TearDown() override { doc_release(doc); }

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Data");
    // The length and range case tables reach the workbook, sheet and style only through this
    // target.
    target t{wb, ws, wb_make_normal_style(wb)};
};

} // namespace

TEST_F(Limits, TextsAreAcceptedUpToTheirCapAndRefusedPastItKeepingTheValueSet)
{
    // Each case supplies its cap, a text generator, a setter, a reader and the expected refusal
    // message.
    for (const auto& c : limit_cases::length_cases()) {
        SCOPED_TRACE(c.what);
        // Compared whole, reported by length: the texts run to thousands of characters.
        const std::string at_cap = c.text(c.cap);
        ASSERT_EQ(at_cap.size(), c.cap);
        c.set(t, at_cap);
        std::string read = c.read(t);
        EXPECT_TRUE(read == at_cap) << read.size() << " characters read: " << last_message();
        const std::string past = c.text(c.cap + 1);
        ASSERT_EQ(past.size(), c.cap + 1);
        // If the refused set left the marker in place, it would not match c.message in the check
        // that follows.
        xq::refuse("untouched");
        c.set(t, past);
        EXPECT_EQ(last_message(), c.message);
        read = c.read(t);
        // A refused set must leave the text that was accepted at the cap.
        EXPECT_TRUE(read == at_cap) << read.size() << " characters read";
    }
}

TEST_F(Limits, NumbersAreAcceptedInTheirRangeAndRefusedOutsideKeepingTheValueSet)
{
    for (const auto& c : limit_cases::range_cases()) {
        SCOPED_TRACE(c.what);
        // Both ends are accepted, and the last one is highest. The refusal loop below therefore
        // expects highest to be read back.
        for (const int accepted : {c.lowest, c.highest}) {
            xq::refuse("untouched");
            c.set(t, accepted);
            EXPECT_EQ(last_message(), "untouched");
            EXPECT_EQ(c.read(t), accepted);
        }
        // One step outside each end: lowest - 1 and highest + 1.
        for (const int refused : {c.lowest - 1, c.highest + 1}) {
            xq::refuse("untouched");
            c.set(t, refused);
            EXPECT_EQ(last_message(), c.message) << refused;
            // The value left by the accepted loop, unchanged by either refusal.
            EXPECT_EQ(c.read(t), c.highest);
        }
    }

    // A size given with a font name: 0 keeps the size, one out of range refuses the name too.
    style_set_font(t.style, "Arial", 0);
    // A size of 0 keeps whatever size is set. Here that is 409, the top of the range that the font
    // size refusal message names.
    EXPECT_EQ(style_font_size(t.style), 409);
    style_set_font(t.style, "Calibri", 410);
    EXPECT_EQ(last_message(), "A font size must lie between 1 and 409 points.");
    // The out-of-range size refuses the whole call, so the name "Calibri" is not applied either.
    EXPECT_STREQ(style_font_name(t.style), "Arial");
    EXPECT_EQ(style_font_size(t.style), 409);
}

// Other programs count UTF-16 units: a character past U+FFFF counts twice.
TEST_F(Limits, LengthsCountUtf16Units)
{
    // Four bytes in UTF-8, two UTF-16 units.
    const std::string face = "\xF0\x9F\x98\x80"; // U+1F600
    std::string text;
    for (int i = 0; i < 16383; ++i)
        text += face;
    // 16383 faces make 32766 units, and "a" brings the total to 32767, the cap, so the call
    // returns 1. One more face instead makes 32768, which is refused with 0.
    EXPECT_EQ(ws_set_text(ws, 1, 1, (text + "a").c_str()), 1);
    EXPECT_EQ(ws_set_text(ws, 1, 1, (text + face).c_str()), 0);
    EXPECT_EQ(last_message(), "A cell's text is limited to 32767 characters.");
    // 31 two-unit characters make 62 units; 15 and a letter make 31.
    std::string name;
    for (int i = 0; i < 15; ++i)
        name += face;
    style_set_font(t.style, (name + "a").c_str(), 0);
    EXPECT_EQ(style_font_name(t.style), name + "a");
    style_set_font(t.style, (name + face).c_str(), 0);
    EXPECT_EQ(last_message(), "A font name is limited to 31 characters.");
}

// A workbook is shown through a visible sheet: the last one cannot be hidden, a hidden sheet
// cannot be made active, and hiding the active sheet moves the tab to the nearest visible one.
TEST_F(Limits, AWorkbookKeepsAVisibleActiveSheet)
{
    wb_add_worksheet(wb, "B");
    wb_add_worksheet(wb, "C");
    // Sheets are 0 "Data", 1 "B" and 2 "C"; the steps start with B active.
    ASSERT_EQ(wb_set_active_sheet(wb, 1), 1);
    const struct {
        int index;
        SheetStateEnum state;
        const char* message; // null: accepted
        // The active sheet index read after the step.
        int active_after;
    } steps[] = {
        {1, XQ_SHEET_HIDDEN, nullptr, 2},
        {2, XQ_SHEET_VERY_HIDDEN, nullptr, 0},
        {0, XQ_SHEET_HIDDEN, "A workbook keeps at least one visible sheet.", 0},
        {0, XQ_SHEET_VERY_HIDDEN, "A workbook keeps at least one visible sheet.", 0},
        {1, XQ_SHEET_VISIBLE, nullptr, 0},
        {0, XQ_SHEET_HIDDEN, nullptr, 1},
    };
    // Trace: hiding the active sheet 1 moves the tab to 2. Making 2 very hidden moves it to 0.
    // Hiding the last visible sheet, 0, is refused either way. Showing 1 leaves 0 active, and
    // hiding 0 then moves the tab to 1.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        xq::refuse("untouched");
        const SheetStateEnum before = wb_get_sheet_state(wb, step.index);
        wb_set_sheet_state(wb, step.index, step.state);
        EXPECT_EQ(last_message(), step.message ? step.message : "untouched");
        // A refused step leaves the state it had before.
        EXPECT_EQ(wb_get_sheet_state(wb, step.index), step.message ? before : step.state);
        EXPECT_EQ(wb_get_active_sheet(wb), step.active_after);
    }
    // Sheet 2 has been very hidden since the second step, so activating it fails and sheet 1 stays
    // active.
    EXPECT_EQ(wb_set_active_sheet(wb, 2), 0);
    EXPECT_EQ(last_message(), "A hidden sheet cannot be the active sheet.");
    EXPECT_EQ(wb_get_active_sheet(wb), 1);
}

// Invalid UTF-8 would be stored raw, read back raw and saved as U+FFFD: every text setter
// refuses it, naming what was set, and leaves the value as it was.
TEST_F(Limits, TextSettersRefuseInvalidUtf8KeepingTheValueSet)
{
    // The header cells in row 10 give the table on rows 10 to 12 its column texts. The column name
    // cases read these texts back.
    ASSERT_TRUE(ws_set_text(ws, 10, 1, "Item"));
    ASSERT_TRUE(ws_set_text(ws, 10, 2, "Amount"));
    // The first table; ws_get_tabledef_name(ws, 0) and the td cases read it.
    xq_tabledef* td = ws_add_tabledef(ws, "Sales", 10, 1, 12, 2);
    ASSERT_NE(td, nullptr) << last_message();
    xq_richtext* rt = wb_make_richtext(wb);
    rt_append(rt, "run", nullptr);
    // Cell (2,1) holds a formula before the case that calls ws_set_formula_string on it.
    ASSERT_TRUE(ws_set_formula(ws, 2, 1, "1+1"));
    xq_csv_policy* policy = create_csv_policy();
    // A currency sign is set first so that the refused sign has a value to keep.
    set_currency_sign(policy, "$");

    // Null readings become "(null)". This keeps std::string from being built from null and lets
    // two null readings compare equal.
    const auto text = [](const char* read) { return std::string(read ? read : "(null)"); };
    const auto sheets = [&] {
        std::string names;
        for (int i = 0; i < wb_sheet_count(wb); ++i)
            names += text(wb_sheet_name(wb, i)) + ";";
        return names;
    };
    const auto runs = [&] {
        std::string joined;
        for (int i = 0; i < rt_segments_num(rt); ++i)
            joined += text(rt_text(rt, i, nullptr)) + ";";
        return joined;
    };
    // Setters that add an item are checked by count, so a refused add shows up as an unchanged
    // count.
    const auto names = [&] { return std::to_string(wb_defined_name_num(wb)); };
    // Adds the first table's name to the count, so a refused rename of table 0 also shows up.
    const auto tables = [&] { return std::to_string(ws_tabledef_count(ws)) + text(ws_get_tabledef_name(ws, 0)); };
    // 0x80 between two letters is a lone continuation byte.
    const std::string bad = "a\x80z";
    const struct {
        const char* message;
        std::function<void(const std::string&)> set;
        std::function<std::string()> read;
    } cases[] = {
        {"A cell's text is not valid UTF-8.", [&](const std::string& s) { ws_set_text(ws, 1, 1, s.c_str()); },
         [&] { return text(ws_get_text(ws, 1, 1)); }},
        {"A cell's text is not valid UTF-8.", [&](const std::string& s) { ws_set_formula_string(ws, 2, 1, s.c_str()); },
         [&] { return text(ws_get_text(ws, 2, 1)); }},
        {"A formula is not valid UTF-8.",
         [&](const std::string& s) { ws_set_formula(ws, 3, 1, ("\"" + s + "\"").c_str()); },
         [&] { return text(ws_get_formula_expr(ws, 3, 1)); }},
        {"A hyperlink is not valid UTF-8.",
         [&](const std::string& s) { ws_add_hyperlink(ws, ("https://example.com/" + s).c_str(), 4, 1, 4, 1); },
         [&] { return std::to_string(ws_hyperlink_num(ws)); }},
        {"A header or footer is not valid UTF-8.", [&](const std::string& s) { ws_set_page_header(ws, s.c_str()); },
         [&] { return text(ws_page_header(ws)); }},
        {"A header or footer is not valid UTF-8.", [&](const std::string& s) { ws_set_page_footer(ws, s.c_str()); },
         [&] { return text(ws_page_footer(ws)); }},
        {"A number format code is not valid UTF-8.",
         [&](const std::string& s) { style_set_numfmt(t.style, ("0\"" + s + "\"").c_str()); },
         [&] { return text(style_numfmt_code(t.style)); }},
        {"A font name is not valid UTF-8.", [&](const std::string& s) { style_set_font(t.style, s.c_str(), 12); },
         [&] { return text(style_font_name(t.style)) + std::to_string(style_font_size(t.style)); }},
        {"A rich text run is not valid UTF-8.", [&](const std::string& s) { rt_append(rt, s.c_str(), nullptr); }, runs},
        {"A rich text run is not valid UTF-8.", [&](const std::string& s) { rt_insert(rt, 0, s.c_str(), nullptr); }, runs},
        {"A rich text run is not valid UTF-8.", [&](const std::string& s) { rt_modify(rt, 0, s.c_str(), nullptr); }, runs},
        {"A sheet name is not valid UTF-8.", [&](const std::string& s) { wb_add_worksheet(wb, s.c_str()); }, sheets},
        {"A sheet name is not valid UTF-8.", [&](const std::string& s) { wb_insert_worksheet(wb, 0, s.c_str()); },
         sheets},
        {"A sheet name is not valid UTF-8.", [&](const std::string& s) { wb_rename_sheet(wb, 0, s.c_str()); }, sheets},
        {"A sheet name is not valid UTF-8.", [&](const std::string& s) { ws_set_name(ws, s.c_str()); }, sheets},
        {"A defined name is not valid UTF-8.",
         [&](const std::string& s) { wb_set_defined_name(wb, s.c_str(), "Data!$A$1", nullptr); }, names},
        {"A defined name's expression is not valid UTF-8.",
         [&](const std::string& s) { wb_set_defined_name(wb, "Label", ("\"" + s + "\"").c_str(), nullptr); }, names},
        {"A style name is not valid UTF-8.", [&](const std::string& s) { wb_add_custom_style(wb, s.c_str(), t.style); },
         [&] { return std::to_string(wb_get_named_style(wb, "a\x80z") != nullptr); }},
        {"A table name is not valid UTF-8.",
         [&](const std::string& s) { ws_add_tabledef(ws, s.c_str(), 20, 1, 22, 2); }, tables},
        {"A table name is not valid UTF-8.", [&](const std::string& s) { ws_set_tabledef_name(ws, 0, s.c_str()); },
         tables},
        {"A table name is not valid UTF-8.", [&](const std::string& s) { td_set_display_name(td, s.c_str()); },
         [&] { return text(td_display_name(td)); }},
        {"A table comment is not valid UTF-8.", [&](const std::string& s) { td_set_comment(td, s.c_str()); },
         [&] { return text(td_comment(td)); }},
        {"A table column name is not valid UTF-8.", [&](const std::string& s) { td_set_col_name(td, 0, s.c_str()); },
         [&] { return text(td_col_name(td, 0)) + text(ws_get_text(ws, 10, 1)); }},
        {"A table column name is not valid UTF-8.", [&](const std::string& s) { td_insert_col(td, 0, s.c_str()); },
         [&] { return text(td_col_name(td, 0)) + text(td_col_name(td, 2)); }},
        {"A totals row label is not valid UTF-8.", [&](const std::string& s) { td_set_totals_row_label(td, s.c_str()); },
         [&] { return text(ws_get_text(ws, 12, 1)); }},
        {"A table style name is not valid UTF-8.", [&](const std::string& s) { td_set_style_name(td, s.c_str()); },
         [&] { return text(td_style_name(td)); }},
        {"A currency sign is not valid UTF-8.", [&](const std::string& s) { set_currency_sign(policy, s.c_str()); },
         [&] { return text(currency_sign(policy)); }},
        {"A date-time format is not valid UTF-8.",
         [&](const std::string& s) { set_datetime_format(policy, ("%Y" + s).c_str()); },
         [&] { return text(datetime_format(policy)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Read before each case, since earlier cases may have changed shared objects such as the
        // style or the rich text.
        const std::string before = c.read();
        xq::refuse("untouched");
        c.set(bad);
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(c.read(), before);
    }

    // Each malformed form: a stray continuation byte, a cut sequence, an overlong form, a
    // surrogate, a code point past U+10FFFF, a byte no UTF-8 uses.
    for (const char* malformed : {"\x80", "a\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        // Reset before each form, so the check below sees the value that the refused set must
        // keep.
        ws_set_text(ws, 1, 1, "kept");
        EXPECT_EQ(ws_set_text(ws, 1, 1, malformed), 0) << malformed;
        EXPECT_STREQ(ws_get_text(ws, 1, 1), "kept");
    }
    // Every valid form is taken: 2, 3 and 4 bytes, U+10FFFF.
    const char* valid = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF";
    // Returns 1 on success; the message is printed only if the text is refused.
    EXPECT_EQ(ws_set_text(ws, 1, 1, valid), 1) << last_message();
    EXPECT_STREQ(ws_get_text(ws, 1, 1), valid);
    rt_release(rt);
}
