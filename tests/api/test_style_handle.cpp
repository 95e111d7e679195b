/*
 * Exercises the style handle API over one document per test. The StyleHandle fixture gives each
 * test a workbook with one sheet and hands out that sheet's scratch style, reset to empty
 * settings. Each group (number format, font, alignment, protection, border, fill) is set and read
 * back, and each refused value is checked both for the message left for last_message and for the
 * earlier setting staying in place. Later tests cover which handles are shared or owned, how long
 * they live, refusal of styles from another document, and a save and load showing that a style
 * taken from a cell carries every group.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "api_support.h"

namespace {

using api_test::last_message;

// Builds the exact text a refused enum argument leaves: the parameter name, a fixed phrase, then
// the enum type; for example enum_message("pattern", "PatternTypeEnum") gives "pattern: Invalid
// parameter value. Please refer to enum PatternTypeEnum in enum.h".
std::string enum_message(const char* parameter, const char* name)
{
    return std::string(parameter) + ": Invalid parameter value. Please refer to enum " + name + " in enum.h";
}

// A new document with one sheet; `fresh()` hands out the sheet's scratch style reset to empty
// settings, which is what a new style handle holds.
class StyleHandle : public ::testing::Test {
protected:
    // Every workbook, sheet and handle a fixture test makes comes from this one document, and the
    // fixture tests release no document themselves, so this release ends them all.
    void TearDown() override { doc_release(doc); }

    // Each call returns the same pointer, because ws_cell_style hands out the sheet's single
    // scratch style; two fresh() results therefore alias and share settings.
    xq_style* fresh()
    {
        xq_style* st = ws_cell_style(ws, 1, 1);
        // Releasing the scratch style empties its settings but leaves the pointer answering, as
        // ScratchAndWorkbookOwnedHandles shows, so the returned handle can still be used.
        style_release(st);
        return st;
    }

    // The members are initialised in declaration order, and each initialiser uses the member above
    // it, so doc, wb and ws must stay in this order.
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "A");
};

TEST_F(StyleHandle, ANewHandleHoldsEmptySettings)
{
    xq_style* st = fresh();
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(style_numfmt_id(st), 0);
    EXPECT_STREQ(style_font_name(st), "");
    EXPECT_EQ(style_font_size(st), 0);
    // An empty handle still reads locked as 1, unlike the other flags, and its alignment reads
    // General horizontally and Bottom vertically.
    EXPECT_EQ(style_cell_locked(st), 1);
    EXPECT_EQ(style_cell_hidden(st), 0);
    EXPECT_EQ(style_fill_pattern(st), 0);
    EXPECT_EQ(style_border(st, XQ_BORDER_LEFT), 0);
    EXPECT_EQ(style_rotation(st), 0);
    EXPECT_EQ(style_font_color(st), 0u);
    EXPECT_EQ(style_align_h(st), XQ_H_ALIGN_GENERAL);
    EXPECT_EQ(style_align_v(st), XQ_V_ALIGN_BOTTOM);
}

TEST_F(StyleHandle, NumberFormatsAreRegisteredWithTheWorkbook)
{
    xq_style* st = fresh();
    // A built-in code returns its fixed id: "0.00" gives 2, and the handle reads the same id and
    // code back.
    EXPECT_EQ(style_set_numfmt(st, "0.00"), 2);
    EXPECT_EQ(style_numfmt_id(st), 2);
    EXPECT_STREQ(style_numfmt_code(st), "0.00");

    // A custom code gets an id of 164 or more, and setting the same code again returns that same
    // id rather than registering it twice.
    const int custom = style_set_numfmt(st, "0.000\" kg\"");
    EXPECT_GE(custom, 164);
    EXPECT_EQ(style_set_numfmt(st, "0.000\" kg\""), custom);
    EXPECT_STREQ(style_numfmt_code(st), "0.000\" kg\"");
    // Another handle of the same workbook finds the same custom format by id.
    xq_style* other = wb_make_normal_style(wb);
    // style_set_numfmt_id returns 1 on success and 0 on failure, while style_set_numfmt returns
    // the id, or -1 on failure.
    EXPECT_EQ(style_set_numfmt_id(other, custom), 1);
    EXPECT_STREQ(style_numfmt_code(other), "0.000\" kg\"");

    struct refusal {
        const char* code;
        const char* message;
    };
    // Null counts as empty, and a code with five sections is refused as invalid; each refusal
    // returns -1 and leaves the custom id set above.
    for (const refusal& r : {refusal{"", "Number format code cannot be empty."},
                             refusal{nullptr, "Number format code cannot be empty."},
                             refusal{"0.00;0;0;@;@", "The number format code is not valid."}}) {
        EXPECT_EQ(style_set_numfmt(st, r.code), -1);
        EXPECT_EQ(last_message(), r.message);
        EXPECT_EQ(style_numfmt_id(st), custom);
    }

    // Id 5000 is not registered, so it is refused and the id stays as before.
    EXPECT_EQ(style_set_numfmt_id(st, 5000), 0);
    EXPECT_EQ(last_message(), "No such number format ID.");
    EXPECT_EQ(style_numfmt_id(st), custom);
    EXPECT_EQ(style_set_numfmt_id(st, 49), 1);
    EXPECT_EQ(style_numfmt_id(st), 49);
    EXPECT_STREQ(style_numfmt_code(st), "@");

    // Unapplying returns to id 0, whose code reads "General".
    style_unapply_numfmt(st);
    EXPECT_EQ(style_numfmt_id(st), 0);
    EXPECT_STREQ(style_numfmt_code(st), "General");
}

// Number format calls go through one of the workbook's sheets, so once the only sheet is deleted
// every one of them fails with the same fatal message, and the code read back is null.
TEST_F(StyleHandle, NumberFormatsNeedAWorksheet)
{
    xq_style* st = wb_make_normal_style(wb);
    ASSERT_NE(st, nullptr);
    wb_delete_sheet(wb, 0);
    ASSERT_EQ(wb_sheet_count(wb), 0);
    const std::string fatal = "Fatal internal error: Please check function workbook_part_t::get_any_worktable().";
    EXPECT_EQ(style_set_numfmt(st, "0.00"), -1);
    EXPECT_EQ(last_message(), fatal);
    EXPECT_EQ(style_set_numfmt_id(st, 2), 0);
    EXPECT_EQ(last_message(), fatal);
    EXPECT_EQ(style_numfmt_code(st), nullptr);
    EXPECT_EQ(last_message(), fatal);
    // The id read gives 0 here without the test checking for a message.
    EXPECT_EQ(style_numfmt_id(st), 0);
}

TEST_F(StyleHandle, FontSettersChangeOneFieldOfTheWholeFont)
{
    xq_style* st = fresh();
    style_set_bold(st, 1);
    EXPECT_EQ(style_bold(st), 1);
    EXPECT_STREQ(style_font_name(st), "");
    EXPECT_EQ(style_font_size(st), 0);

    // The bold font replaces the cell's whole font: no name and no size of the normal style stay.
    ws_set_cell_style(ws, 2, 2, st);
    // ws_get_cell_style returns a separate handle holding what the cell now shows.
    xq_style* read = ws_get_cell_style(ws, 2, 2);
    EXPECT_EQ(style_bold(read), 1);
    EXPECT_STREQ(style_font_name(read), "");
    EXPECT_EQ(style_font_size(read), 0);
    // A cell that was never styled keeps the normal style's named font and shows no bold.
    xq_style* untouched = ws_get_cell_style(ws, 3, 3);
    EXPECT_EQ(style_bold(untouched), 0);
    EXPECT_STRNE(style_font_name(untouched), "");

    style_set_font(st, "Arial", 14);
    // Planting a message first proves that the refused call below writes its own message, rather
    // than the check passing on an older one.
    xq::runtime_message::get().add_msg("before");
    style_set_font(st, nullptr, 12);
    EXPECT_EQ(last_message(), "Font name cannot be empty.");
    EXPECT_STREQ(style_font_name(st), "Arial");
    EXPECT_EQ(style_font_size(st), 14);
    // An empty name with size 0 is taken: the name is cleared but the size stays 14, so size 0
    // leaves the size alone.
    style_set_font(st, "", 0);
    EXPECT_STREQ(style_font_name(st), "");
    EXPECT_EQ(style_font_size(st), 14);
    // Sizes must lie in 1..409 points, so -3 is refused and 14 stays.
    style_set_font_size(st, -3);
    EXPECT_EQ(last_message(), "A font size must lie between 1 and 409 points.");
    EXPECT_EQ(style_font_size(st), 14);

    style_set_underline(st, XQ_UNDERLINE_DOUBLE);
    EXPECT_EQ(style_underlined(st), XQ_UNDERLINE_DOUBLE);
    // Value 5 lies outside UnderlineEnum; the message names the parameter "underline" and the
    // double underline stays.
    style_set_underline(st, static_cast<UnderlineEnum>(5));
    EXPECT_EQ(last_message(), enum_message("underline", "UnderlineEnum"));
    EXPECT_EQ(style_underlined(st), XQ_UNDERLINE_DOUBLE);
    style_set_font_vert_align(st, XQ_VERT_ALIGN_SUPERSCRIPT);
    EXPECT_EQ(style_font_vert_align(st), XQ_VERT_ALIGN_SUPERSCRIPT);
    style_set_font_vert_align(st, static_cast<VertAlignRunEnum>(3));
    EXPECT_EQ(last_message(), enum_message("v_alignRun", "VertAlignRunEnum"));

    // encode_argb takes red, green, blue and alpha, so this is opaque red; a colour of 0 is stored
    // and read back as 0 too.
    const unsigned long red = encode_argb(255, 0, 0, 255);
    style_set_font_color(st, red);
    EXPECT_EQ(style_font_color(st), red);
    style_set_font_color(st, 0);
    EXPECT_EQ(style_font_color(st), 0u);
    style_set_italic(st, 1);
    style_set_strikeout(st, 1);
    EXPECT_EQ(style_italic(st), 1);
    EXPECT_EQ(style_strikeout(st), 1);

    // Unapplying the font clears every font field at once, not only the last one set.
    style_unapply_font(st);
    EXPECT_EQ(style_bold(st), 0);
    EXPECT_EQ(style_italic(st), 0);
    EXPECT_EQ(style_underlined(st), XQ_UNDERLINE_NONE);
    EXPECT_EQ(style_font_size(st), 0);
}

TEST_F(StyleHandle, AlignmentRotationAndIndent)
{
    xq_style* st = fresh();
    struct turn {
        int given;
        int read;
    };
    // Rotations are clamped to -90..90 rather than refused: -120 reads -90 and 200 reads 90.
    for (const turn& t : {turn{-45, -45}, turn{-120, -90}, turn{200, 90}, turn{45, 45}, turn{-90, -90}, turn{0, 0}}) {
        style_set_rotation(st, t.given);
        EXPECT_EQ(style_rotation(st), t.read) << t.given;
    }

    style_set_indent(st, 3);
    xq::runtime_message::get().add_msg("before");
    // Indents must lie in 0..250, so -1 is refused and the indent of 3 stays.
    style_set_indent(st, -1);
    EXPECT_EQ(style_indent(st), 3);
    EXPECT_EQ(last_message(), "An indent must lie between 0 and 250.");

    style_set_align_h(st, XQ_H_ALIGN_CENTER);
    style_set_align_h(st, static_cast<HAlignEnum>(8));
    EXPECT_EQ(last_message(), enum_message("h_alignment", "HAlignEnum"));
    EXPECT_EQ(style_align_h(st), XQ_H_ALIGN_CENTER);
    style_set_align_v(st, XQ_V_ALIGN_TOP);
    style_set_align_v(st, static_cast<VAlignEnum>(5));
    EXPECT_EQ(last_message(), enum_message("v_alignment", "VAlignEnum"));
    EXPECT_EQ(style_align_v(st), XQ_V_ALIGN_TOP);

    style_set_wrap(st, 1);
    style_set_shrink_to_fit(st, 1);
    EXPECT_EQ(style_wrap(st), 1);
    EXPECT_EQ(style_shrink_to_fit(st), 1);
    // Unapplying the alignment clears wrap and indent and returns the horizontal alignment to
    // General.
    style_unapply_alignment(st);
    EXPECT_EQ(style_wrap(st), 0);
    EXPECT_EQ(style_indent(st), 0);
    EXPECT_EQ(style_align_h(st), XQ_H_ALIGN_GENERAL);

    style_set_cell_locked(st, 0);
    style_set_cell_hidden(st, 1);
    EXPECT_EQ(style_cell_locked(st), 0);
    EXPECT_EQ(style_cell_hidden(st), 1);
    // After unapplying protection, locked reads 0, not the 1 that a new handle holds.
    style_unapply_protection(st);
    EXPECT_EQ(style_cell_locked(st), 0);
    EXPECT_EQ(style_cell_hidden(st), 0);
}

TEST_F(StyleHandle, BorderSidesGroupsAndDiagonals)
{
    xq_style* st = fresh();
    // Setting the outline group returns 1 and sets all four sides, yet reading the group itself
    // gives 0; the inner lines stay unset.
    EXPECT_EQ(style_set_border(st, XQ_BORDER_OUTLINE, XQ_BORDER_STYLE_THIN), 1);
    EXPECT_EQ(style_border(st, XQ_BORDER_OUTLINE), 0);
    for (BorderIndexEnum side : {XQ_BORDER_LEFT, XQ_BORDER_RIGHT, XQ_BORDER_TOP, XQ_BORDER_BOTTOM})
        EXPECT_EQ(style_border(st, side), XQ_BORDER_STYLE_THIN);
    EXPECT_EQ(style_border(st, XQ_BORDER_INNER_HORIZONTAL), 0);
    // The inner group reaches the inner vertical line as well as the horizontal one.
    EXPECT_EQ(style_set_border(st, XQ_BORDER_INNER, XQ_BORDER_STYLE_DOUBLE), 1);
    EXPECT_EQ(style_border(st, XQ_BORDER_INNER_VERTICAL), XQ_BORDER_STYLE_DOUBLE);

    // Taking one direction off keeps the line for the other.
    EXPECT_EQ(style_set_border(st, XQ_BORDER_DIAGONAL_DOWN, XQ_BORDER_STYLE_THIN), 1);
    EXPECT_EQ(style_set_border(st, XQ_BORDER_DIAGONAL_UP, XQ_BORDER_STYLE_THIN), 1);
    EXPECT_EQ(style_set_border(st, XQ_BORDER_DIAGONAL_DOWN, XQ_BORDER_STYLE_NONE), 1);
    EXPECT_EQ(style_border(st, XQ_BORDER_DIAGONAL_DOWN), 0);
    EXPECT_EQ(style_border(st, XQ_BORDER_DIAGONAL_UP), XQ_BORDER_STYLE_THIN);
    EXPECT_EQ(style_set_border(st, XQ_BORDER_DIAGONAL_UP, XQ_BORDER_STYLE_NONE), 1);
    EXPECT_EQ(style_border(st, XQ_BORDER_DIAGONAL_UP), 0);
    EXPECT_EQ(style_border(st, XQ_BORDER_DIAGONAL_DOWN), 0);
    // With both flags off, a colour on the diagonal turns the up direction on alone.
    const unsigned long blue = encode_argb(0, 0, 255, 255);
    EXPECT_EQ(style_set_border_color(st, XQ_BORDER_DIAGONAL_UP, blue), 1);
    EXPECT_EQ(style_border_color(st, XQ_BORDER_DIAGONAL_UP), blue);
    EXPECT_EQ(style_border_color(st, XQ_BORDER_DIAGONAL_DOWN), 0u);
    // A colour on the outline is stored on each side, so the bottom reads blue while the group
    // itself reads 0.
    EXPECT_EQ(style_set_border_color(st, XQ_BORDER_OUTLINE, blue), 1);
    EXPECT_EQ(style_border_color(st, XQ_BORDER_BOTTOM), blue);
    EXPECT_EQ(style_border_color(st, XQ_BORDER_OUTLINE), 0u);

    // The index is tested first: a bad style with it says nothing of the style.
    EXPECT_EQ(style_set_border(st, static_cast<BorderIndexEnum>(10), static_cast<BorderStyleEnum>(20)), 0);
    EXPECT_EQ(last_message(), enum_message("index", "BorderIndexEnum"));
    // Style 14 lies outside BorderStyleEnum, so the left side keeps the thin line set through the
    // outline.
    EXPECT_EQ(style_set_border(st, XQ_BORDER_LEFT, static_cast<BorderStyleEnum>(14)), 0);
    EXPECT_EQ(last_message(), enum_message("style", "BorderStyleEnum"));
    EXPECT_EQ(style_border(st, XQ_BORDER_LEFT), XQ_BORDER_STYLE_THIN);
    EXPECT_EQ(style_set_border_color(st, static_cast<BorderIndexEnum>(-1), blue), 0);
    EXPECT_EQ(last_message(), enum_message("index", "BorderIndexEnum"));
    // Reading an out-of-range index returns 0.
    EXPECT_EQ(style_border(st, static_cast<BorderIndexEnum>(10)), 0);

    // Unapplying the border clears both the line styles and their colours.
    style_unapply_border(st);
    EXPECT_EQ(style_border(st, XQ_BORDER_LEFT), 0);
    EXPECT_EQ(style_border_color(st, XQ_BORDER_BOTTOM), 0u);
}

TEST_F(StyleHandle, FillsReadBackAsSet)
{
    xq_style* st = fresh();
    // Pattern 18 is accepted, while 19 and -1 are refused below, and the pattern stays 18.
    style_set_fill_pattern(st, static_cast<PatternTypeEnum>(18));
    EXPECT_EQ(style_fill_pattern(st), 18);
    for (int bad : {19, -1}) {
        style_set_fill_pattern(st, static_cast<PatternTypeEnum>(bad));
        EXPECT_EQ(last_message(), enum_message("pattern", "PatternTypeEnum"));
        EXPECT_EQ(style_fill_pattern(st), 18);
    }
    const unsigned long yellow = encode_argb(255, 255, 0, 255);
    // encode_rgb takes no alpha argument.
    const unsigned long grey = encode_rgb(128, 128, 128);
    style_set_pattern_fg_color(st, yellow);
    style_set_pattern_bg_color(st, grey);
    EXPECT_EQ(style_pattern_fg_color(st), yellow);
    EXPECT_EQ(style_pattern_bg_color(st), grey);
    style_unapply_fill(st);
    EXPECT_EQ(style_fill_pattern(st), 0);
    EXPECT_EQ(style_pattern_fg_color(st), 0u);
}

TEST_F(StyleHandle, ScratchAndWorkbookOwnedHandles)
{
    // This is the scratch style, so the bold and "0.00" set on it travel to cell (1,2) when
    // applied.
    xq_style* bold = fresh();
    style_set_bold(bold, 1);
    style_set_numfmt(bold, "0.00");
    ws_set_cell_style(ws, 1, 2, bold);

    // One scratch style, refilled by each read.
    xq_style* first = ws_cell_style(ws, 1, 1);
    // Reading cell (1,2) refills the very object that cell (1,1) was read into, so first now shows
    // (1,2)'s settings.
    xq_style* second = ws_cell_style(ws, 1, 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(style_bold(second), 1);
    EXPECT_EQ(style_numfmt_id(second), 2);
    // A row style read also comes back in this same scratch object.
    EXPECT_EQ(ws_row_style(ws, 1), second);

    style_set_italic(second, 1);
    // Releasing the scratch style resets everything, including what was read from the cell and the
    // italic set on it.
    style_release(second);
    EXPECT_EQ(style_italic(second), 0);
    EXPECT_EQ(style_bold(second), 0);
    EXPECT_EQ(style_numfmt_id(second), 0);

    xq_style* copy = ws_get_cell_style(ws, 1, 2);
    // Each ws_get_cell_style call makes a new owned handle, so copy and another differ.
    xq_style* another = ws_get_cell_style(ws, 1, 2);
    EXPECT_NE(copy, another);
    EXPECT_EQ(style_bold(copy), 1);
    // Releasing an owned handle ends it: reads give 0 and leave the released-handle message.
    style_release(copy);
    EXPECT_EQ(style_bold(copy), 0);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    // Every call that takes a style refuses the released handle, so cell (3,3) stays without bold.
    ws_set_cell_style(ws, 3, 3, copy);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    ws_set_range_style(ws, 3, 3, 4, 4, copy);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    EXPECT_EQ(wb_add_custom_style(wb, "Mine", copy), nullptr);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    EXPECT_EQ(style_bold(ws_cell_style(ws, 3, 3)), 0);
    // A pointer that is no style handle at all is refused the same way.
    ws_set_cell_style(ws, 3, 3, reinterpret_cast<xq_style*>(wb));
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    // Releasing copy leaves another, a separate handle for the same cell, untouched.
    EXPECT_EQ(style_bold(another), 1);
}

} // namespace

namespace {

// Handles go with what owns them: a scratch style with its sheet, the others with the document.
TEST(StyleHandleLifetime, HandlesGoWithTheirOwners)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* kept = wb_add_worksheet(wb, "Kept");
    xq_worksheet* gone = wb_add_worksheet(wb, "Gone");
    // The scratch style belongs to the "Gone" sheet, while the owned handle only copies what cell
    // (1,1) of "Kept" shows.
    xq_style* scratch = ws_cell_style(gone, 1, 1);
    xq_style* owned = ws_get_cell_style(kept, 1, 1);
    ASSERT_NE(scratch, nullptr);
    // Index 1 is "Gone"; deleting it ends its scratch style with it.
    wb_delete_sheet(wb, 1);
    style_set_bold(scratch, 1);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    // The owned handle outlives the sheet deletion and can still be applied.
    style_set_bold(owned, 1);
    ws_set_cell_style(kept, 1, 1, owned);
    EXPECT_EQ(style_bold(ws_cell_style(kept, 1, 1)), 1);

    doc_release(doc);
    // The planted message shows that the read after doc_release writes its own refusal.
    xq::runtime_message::get().add_msg("before");
    EXPECT_EQ(style_bold(owned), 0);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    // Releasing a handle already ended with its document is refused with the same message.
    style_release(owned);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
}

} // namespace

namespace {

// A style's number format and parent style index its own document's style tables, so every
// call that takes a style refuses one of another document and changes nothing.
TEST(StyleHandleOwner, StyleOfAnotherDocumentIsRefused)
{
    constexpr const char* foreign_message = "Style belongs to another document.";
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "A");
    xq_richtext* rt = wb_make_richtext(wb);
    rt_append(rt, "kept", nullptr);
    xq_document* other = create_document();
    xq_workbook* other_wb = doc_get_workbook(other);
    wb_add_worksheet(other_wb, "B");
    xq_style* foreign = wb_make_normal_style(other_wb);
    // The foreign style carries a custom number format, which indexes the other document's tables.
    style_set_numfmt(foreign, "0.000%");
    style_set_bold(foreign, 1);

    struct call {
        const char* what;
        std::function<void()> run;
    };
    // Each entry is one call that takes a style; the lambdas capture the handles by reference.
    const call calls[] = {
        {"cell", [&] { ws_set_cell_style(ws, 1, 1, foreign); }},
        {"range", [&] { ws_set_range_style(ws, 1, 1, 2, 2, foreign); }},
        {"row", [&] { ws_set_row_style(ws, 1, 2, foreign); }},
        {"column", [&] { ws_set_col_style(ws, 1, 2, foreign); }},
        {"custom style", [&] { EXPECT_EQ(wb_add_custom_style(wb, "Mine", foreign), nullptr); }},
        {"named style", [&] { EXPECT_EQ(wb_modify_named_style(wb, "normal", foreign), 0); }},
        {"run appended", [&] { rt_append(rt, "x", foreign); }},
        {"run inserted", [&] { rt_insert(rt, 0, "x", foreign); }},
        {"run modified", [&] { rt_modify(rt, 0, "x", foreign); }},
    };
    for (const call& c : calls) {
        // Clearing the message before each call makes each entry leave the foreign-style message
        // itself.
        xq::runtime_message::get().add_msg("");
        c.run();
        EXPECT_EQ(last_message(), foreign_message) << c.what;
    }
    // None of the refused calls changed a cell, row, column, named style or the rich text.
    EXPECT_EQ(style_bold(ws_cell_style(ws, 1, 1)), 0);
    EXPECT_EQ(style_bold(ws_row_style(ws, 1)), 0);
    EXPECT_EQ(style_bold(ws_col_style(ws, 1)), 0);
    EXPECT_EQ(wb_get_named_style(wb, "Mine"), nullptr);
    EXPECT_EQ(style_bold(wb_get_named_style(wb, "normal")), 0);
    // The rich text still holds only its first run, "kept".
    EXPECT_EQ(rt_segments_num(rt), 1);
    EXPECT_STREQ(rt_plain_text(rt), "kept");

    // The same calls with a style of the document itself go through.
    xq_style* own = wb_make_normal_style(wb);
    style_set_bold(own, 1);
    ws_set_cell_style(ws, 1, 1, own);
    EXPECT_EQ(style_bold(ws_cell_style(ws, 1, 1)), 1);
    // A run appended with the document's own style is taken, giving two runs.
    rt_append(rt, "x", own);
    EXPECT_EQ(rt_segments_num(rt), 2);

    doc_release(other);
    doc_release(doc);
}

} // namespace

namespace {

// What a cell shows of each group, read back through a style taken from it.
struct cell_look {
    // numfmt holds a copy of the code read back, or "(none)" when the read returns null.
    std::string numfmt;
    PatternTypeEnum pattern;
    unsigned long fill_color;
    int bold;
    BorderStyleEnum left;
    HAlignEnum align;

    // The defaulted comparison checks every field, so EXPECT_EQ can compare whole looks, and the
    // operator<< below lets gtest print both sides when they differ.
    bool operator==(const cell_look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const cell_look& look)
{
    return out << look.numfmt << " pattern " << look.pattern << " colour " << look.fill_color << " bold " << look.bold
               << " left " << look.left << " align " << look.align;
}

cell_look look_of(xq_worksheet* ws, int row, int col)
{
    // An owned handle is used so that reading one cell doesn't refill the scratch style another
    // caller may hold.
    xq_style* st = ws_get_cell_style(ws, row, col);
    const char* code = style_numfmt_code(st);
    // The code is copied into the std::string while the handle is still alive, so the look doesn't
    // depend on the handle released below.
    const cell_look look{code ? code : "(none)", style_fill_pattern(st), style_pattern_fg_color(st), style_bold(st),
                         style_border(st, XQ_BORDER_LEFT), style_align_h(st)};
    style_release(st);
    return look;
}

} // namespace

// A style taken from a cell carries every group, so that applying it makes another cell look the
// same, the groups the source leaves at their defaults (no fill, no border, General) included;
// a style made fresh changes only what was set on it. Checked after a save and a load.
TEST(StyleTaken, MakesTheTargetLookAsItsSource)
{
    const unsigned long yellow = encode_argb(255, 255, 0, 255);
    const unsigned long blue = encode_argb(153, 204, 255, 255);
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = api_test::add_worksheet(doc);
    // Sources in column 1: each sets some groups and leaves the others as the default.
    const std::function<void(xq_style*)> sources[] = {
        [](xq_style*) {},
        [](xq_style* st) { style_set_numfmt(st, "yyyy-mm-dd"); },
        [](xq_style* st) { style_set_border(st, XQ_BORDER_LEFT, XQ_BORDER_STYLE_THIN); },
        [&](xq_style* st) {
            style_set_fill_pattern(st, XQ_PATTERN_SOLID);
            style_set_pattern_fg_color(st, blue);
            style_set_numfmt(st, "0.00");
        },
    };
    // Targets: every group set apart from the default, or none.
    const std::function<void(xq_style*)> targets[] = {
        [&](xq_style* st) {
            style_set_fill_pattern(st, XQ_PATTERN_SOLID);
            style_set_pattern_fg_color(st, yellow);
            style_set_numfmt(st, "0.0%");
            style_set_bold(st, 1);
            style_set_border(st, XQ_BORDER_LEFT, XQ_BORDER_STYLE_MEDIUM);
            style_set_align_h(st, XQ_H_ALIGN_CENTER);
        },
        [](xq_style*) {},
    };
    // Each styled cell gets a number and then a style; the handle is released right after
    // applying, and the cell keeps the style, as the later reads show.
    auto styled = [&](int row, int col, const std::function<void(xq_style*)>& set) {
        xq_style* st = api_test::plain_style(wb);
        set(st);
        ASSERT_EQ(ws_set_num(ws, row, col, 45000.5), 1);
        ws_set_cell_style(ws, row, col, st);
        style_release(st);
    };
    // With four sources and two targets, rows run 1..8; row = 2 × source index + target index + 1,
    // so row 4 is the date source over the empty target and row 5 the bordered source over the
    // full target.
    int row = 0;
    for (const auto& source : sources) {
        for (const auto& target : targets) {
            ++row;
            styled(row, 1, source);
            // Column 2 through a new handle, column 3 through the scratch style.
            styled(row, 2, target);
            styled(row, 3, target);
            // Column 2 is restyled with an owned handle taken from column 1.
            xq_style* taken = ws_get_cell_style(ws, row, 1);
            ws_set_cell_style(ws, row, 2, taken);
            style_release(taken);
            // Column 3 gets column 1's settings through the scratch style, refilled by this read
            // and applied at once.
            ws_set_cell_style(ws, row, 3, ws_cell_style(ws, row, 1));
            // Fresh: bold only, over the target.
            styled(row, 4, target);
            xq_style* bold = api_test::plain_style(wb);
            style_set_bold(bold, 1);
            ws_set_cell_style(ws, row, 4, bold);
            style_release(bold);
        }
    }
    // Saving and loading makes the comparison cover what was written to the file, not only what
    // the document held in memory.
    const api_test::scratch_file file("style_taken.xlsx");
    ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
    doc_release(doc);

    xq_document* loaded = load_document(file.path().c_str());
    ASSERT_NE(loaded, nullptr) << last_message();
    ws = wb_get_sheet(doc_get_workbook(loaded), 0);
    // row is now 8, the last row written.
    for (int at = 1; at <= row; ++at) {
        const cell_look source = look_of(ws, at, 1);
        EXPECT_EQ(look_of(ws, at, 2), source) << "row " << at;
        EXPECT_EQ(look_of(ws, at, 3), source) << "row " << at;
    }
    const cell_look full{"0.0%", XQ_PATTERN_SOLID, yellow, 1, XQ_BORDER_STYLE_MEDIUM, XQ_H_ALIGN_CENTER};
    // Row 1 has the full target in column 4, and bold alone over it leaves every other group of
    // the target in place.
    EXPECT_EQ(look_of(ws, 1, 4), full);
    EXPECT_EQ(look_of(ws, 2, 4).bold, 1);
    // Row 2's target set nothing, so a fresh bold-only style brings no fill with it.
    EXPECT_EQ(look_of(ws, 2, 4).pattern, XQ_PATTERN_NONE);
    EXPECT_EQ(look_of(ws, 4, 1).numfmt, "yyyy-mm-dd");
    EXPECT_EQ(look_of(ws, 5, 1).left, XQ_BORDER_STYLE_THIN);
    doc_release(loaded);
}
