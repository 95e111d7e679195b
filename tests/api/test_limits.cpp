#include <gtest/gtest.h>

#include <string>

#include "api_support.h"
#include "limit_cases.h"

using api_test::last_message;
using limit_cases::target;

namespace {

struct Limits : ::testing::Test {
    void TearDown() override { doc_release(doc); }

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Data");
    target t{wb, ws, wb_make_normal_style(wb)};
};

} // namespace

TEST_F(Limits, TextsAreAcceptedUpToTheirCapAndRefusedPastItKeepingTheValueSet)
{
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
        xq::refuse("untouched");
        c.set(t, past);
        EXPECT_EQ(last_message(), c.message);
        read = c.read(t);
        EXPECT_TRUE(read == at_cap) << read.size() << " characters read";
    }
}

TEST_F(Limits, NumbersAreAcceptedInTheirRangeAndRefusedOutsideKeepingTheValueSet)
{
    for (const auto& c : limit_cases::range_cases()) {
        SCOPED_TRACE(c.what);
        for (const int accepted : {c.lowest, c.highest}) {
            xq::refuse("untouched");
            c.set(t, accepted);
            EXPECT_EQ(last_message(), "untouched");
            EXPECT_EQ(c.read(t), accepted);
        }
        for (const int refused : {c.lowest - 1, c.highest + 1}) {
            xq::refuse("untouched");
            c.set(t, refused);
            EXPECT_EQ(last_message(), c.message) << refused;
            EXPECT_EQ(c.read(t), c.highest);
        }
    }

    // A size given with a font name: 0 keeps the size, one out of range refuses the name too.
    style_set_font(t.style, "Arial", 0);
    EXPECT_EQ(style_font_size(t.style), 409);
    style_set_font(t.style, "Calibri", 410);
    EXPECT_EQ(last_message(), "A font size must lie between 1 and 409 points.");
    EXPECT_STREQ(style_font_name(t.style), "Arial");
    EXPECT_EQ(style_font_size(t.style), 409);
}

// Other programs count UTF-16 units: a character past U+FFFF counts twice.
TEST_F(Limits, LengthsCountUtf16Units)
{
    const std::string face = "\xF0\x9F\x98\x80"; // U+1F600
    std::string text;
    for (int i = 0; i < 16383; ++i)
        text += face;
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
    ASSERT_EQ(wb_set_active_sheet(wb, 1), 1);
    const struct {
        int index;
        SheetStateEnum state;
        const char* message; // null: accepted
        int active_after;
    } steps[] = {
        {1, XQ_SHEET_HIDDEN, nullptr, 2},
        {2, XQ_SHEET_VERY_HIDDEN, nullptr, 0},
        {0, XQ_SHEET_HIDDEN, "A workbook keeps at least one visible sheet.", 0},
        {0, XQ_SHEET_VERY_HIDDEN, "A workbook keeps at least one visible sheet.", 0},
        {1, XQ_SHEET_VISIBLE, nullptr, 0},
        {0, XQ_SHEET_HIDDEN, nullptr, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        xq::refuse("untouched");
        const SheetStateEnum before = wb_get_sheet_state(wb, step.index);
        wb_set_sheet_state(wb, step.index, step.state);
        EXPECT_EQ(last_message(), step.message ? step.message : "untouched");
        EXPECT_EQ(wb_get_sheet_state(wb, step.index), step.message ? before : step.state);
        EXPECT_EQ(wb_get_active_sheet(wb), step.active_after);
    }
    EXPECT_EQ(wb_set_active_sheet(wb, 2), 0);
    EXPECT_EQ(last_message(), "A hidden sheet cannot be the active sheet.");
    EXPECT_EQ(wb_get_active_sheet(wb), 1);
}
