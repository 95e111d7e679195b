#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "api/richtext_impl.h"
#include "api/style_impl.h"
#include "api_support.h"
#include "common/zip_test_support.h"
#include "document/document_support.h"

namespace {

using api_test::last_message;

constexpr const char* sequence_error = "Sequence number error.";
constexpr const char* released = "Invalid or released handle.";

// Reports whether the registry still holds the pointer as a rich-text handle, so a test can tell a
// destroyed handle from one that was only emptied.
bool live(const xq_richtext* rt)
{
    return xq::api::handle_registry::get().holds(rt, xq::api::handle_kind::richtext);
}

// The value a handle holds, read through the model.
xq::mta::rich_text value_of(xq_richtext* rt)
{
    // Casts the handle to its implementation and reads the model value, so a test can compare
    // runs, fonts and space settings that the C functions do not hand out.
    return static_cast<xq::iRichtext_impl*>(rt)->content();
}

// Asks for each run's text with a null style pointer, so no style handle is made or has to be
// released.
std::vector<std::string> run_texts(xq_richtext* rt)
{
    std::vector<std::string> texts;
    for (int i = 0; i < rt_segments_num(rt); ++i)
        texts.emplace_back(rt_text(rt, i, nullptr));
    return texts;
}

// A new document with one sheet and a rich-text handle of its workbook.
class RichText : public ::testing::Test {
protected:
    // Releases whatever document `doc` points to at the end; a test that releases the document
    // itself must assign a new one.
    void TearDown() override { doc_release(doc); }

    // "normal" with the font set through the C functions.
    xq_style* font_style(const char* name, int size, bool bold)
    {
        // Changes the workbook's "normal" named style in place and returns that handle.
        xq_style* style = wb_get_named_style(wb, "normal");
        style_set_font(style, name, size);
        style_set_bold(style, bold);
        return style;
    }

    // Members are set up in declaration order, so each of the next three lines can use the one
    // before it.
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Sheet1");
    xq_richtext* rt = wb_make_richtext(wb);
};

TEST_F(RichText, ANewHandleHoldsNoRun)
{
    EXPECT_EQ(rt_segments_num(rt), 0);
    EXPECT_EQ(rt_plain_text(rt), nullptr);
    xq_style* style = nullptr;
    EXPECT_EQ(rt_text(rt, 0, &style), nullptr);
    EXPECT_EQ(style, nullptr);
    EXPECT_EQ(rt_text(rt, 0, nullptr), nullptr);
}

// Covers a run copying the whole font from its style, while `rt_text` hands back a style that
// carries only the font name and size.
TEST_F(RichText, RunsKeepTheWholeFontWhileTextHandsOutNameAndSizeOnly)
{
    xq_style* bold_arial = font_style("Arial", 11, true);
    rt_append(rt, "T1", nullptr);
    rt_append(rt, " T2", bold_arial);
    // The run took a copy: later changes to the style do not reach it.
    style_set_italic(bold_arial, 1);
    ASSERT_EQ(rt_segments_num(rt), 2);
    EXPECT_STREQ(rt_plain_text(rt), "T1 T2");

    const xq::mta::rich_text value = value_of(rt);
    // An unstyled run keeps a default font and default space handling, while the second run, whose
    // text starts with a space, gets `preserve`.
    EXPECT_EQ(value.get_run(0)->font, xq::mta::font_t());
    EXPECT_EQ(value.get_run(0)->space, xq::mta::xml_space_enum::default_);
    const xq::mta::font_t& second = value.get_run(1)->font;
    EXPECT_EQ(second.name, "Arial");
    EXPECT_EQ(second.sz, 11.0);
    EXPECT_TRUE(second.b);
    EXPECT_FALSE(second.i);
    EXPECT_EQ(value.get_run(1)->space, xq::mta::xml_space_enum::preserve);

    xq_style* style = nullptr;
    EXPECT_STREQ(rt_text(rt, 1, &style), " T2");
    ASSERT_NE(style, nullptr);
    EXPECT_STREQ(style_font_name(style), "Arial");
    EXPECT_EQ(style_font_size(style), 11);
    // The run itself is bold (see above), but the handed-out style reports bold as 0 because only
    // name and size are carried over.
    EXPECT_EQ(style_bold(style), 0);
    xq_style* again = nullptr;
    rt_text(rt, 1, &again);
    // Each call makes a new style handle, so both must be released.
    EXPECT_NE(again, style);
    style_release(style);
    style_release(again);

    // A size is cut toward zero; one no int holds leaves the normal style's size.
    xq_style* odd = font_style("Arial", 11, false);
    // Two cases: 10.5 becomes 10, and 1e300 fits no int, so the size stays at the normal style's
    // 11.
    for (const auto& [size, whole] : {std::pair{10.5, 10}, {1e300, 11}}) {
        // Writes the size straight into the style settings, because `style_set_font` takes only a
        // whole number.
        static_cast<xq::iStyle_impl*>(odd)->get_style_settings().font().sz = size;
        rt_modify(rt, 0, "T1", odd);
        ASSERT_STREQ(rt_text(rt, 0, &style), "T1");
        EXPECT_EQ(style_font_size(style), whole) << size;
        style_release(style);
    }
}

TEST_F(RichText, EmptyAndNullTextsChangeNothing)
{
    rt_append(rt, "kept", nullptr);
    // Plants a marker message, so the check below shows that none of these calls added a message.
    xq::runtime_message::get().add_msg("before");
    rt_append(rt, "", nullptr);
    rt_append(rt, nullptr, nullptr);
    rt_insert(rt, 0, "", nullptr);
    rt_insert(rt, 0, nullptr, nullptr);
    rt_modify(rt, 0, "", nullptr);
    // Index 7 is past the end but raises no sequence error, because the null text ends the call
    // first.
    rt_modify(rt, 7, nullptr, nullptr);
    EXPECT_EQ(run_texts(rt), std::vector<std::string>{"kept"});
    EXPECT_EQ(last_message(), "before");
}

TEST_F(RichText, InsertPlacesBeforeARunAndAppendsPastTheEnd)
{
    rt_append(rt, "B", nullptr);
    rt_append(rt, "C", nullptr);
    rt_insert(rt, 0, "A", nullptr);
    EXPECT_EQ(run_texts(rt), (std::vector<std::string>{"A", "B", "C"}));
    // With runs A B C, index 5 is past the end and appends D. Index -1 also appends, giving A B C
    // D E. Index 4 then lands before E.
    rt_insert(rt, 5, "D", nullptr);
    rt_insert(rt, -1, "E", nullptr);
    rt_insert(rt, 4, "d", nullptr);
    EXPECT_EQ(run_texts(rt), (std::vector<std::string>{"A", "B", "C", "D", "d", "E"}));
    EXPECT_STREQ(rt_plain_text(rt), "ABCDdE");
}

TEST_F(RichText, ModifyAndRemoveRefuseRunsThatAreNotThere)
{
    xq_style* bold = font_style("Arial", 11, true);
    rt_append(rt, "one", bold);
    rt_append(rt, "two", nullptr);
    const xq::mta::rich_text before = value_of(rt);
    // Modify and remove refuse 2 (one past the last run), -1 and a huge index, where insert would
    // append instead; each case must also leave the value unchanged.
    for (const int index : {2, -1, 1 << 30}) {
        xq::runtime_message::get().add_msg("before");
        rt_modify(rt, index, "X", nullptr);
        EXPECT_EQ(last_message(), sequence_error) << index;
        xq::runtime_message::get().add_msg("before");
        rt_remove(rt, index);
        EXPECT_EQ(last_message(), sequence_error) << index;
        EXPECT_EQ(value_of(rt), before) << index;
    }
    // A modify with a null style resets the run's font to the default; "one" was bold before.
    rt_modify(rt, 0, "X", nullptr);
    EXPECT_EQ(run_texts(rt), (std::vector<std::string>{"X", "two"}));
    EXPECT_EQ(value_of(rt).get_run(0)->font, xq::mta::font_t());
    rt_remove(rt, 0);
    EXPECT_EQ(run_texts(rt), std::vector<std::string>{"two"});
}

TEST_F(RichText, AReleasedStyleIsRefusedNotRead)
{
    xq_style* style = font_style("Arial", 11, true);
    rt_append(rt, "a", style);
    style_release(style);
    // The unary plus turns each captureless lambda into a plain function pointer, so all three
    // share one type in the list.
    for (const auto& change : {+[](xq_richtext* r, xq_style* s) { rt_append(r, "b", s); },
                               +[](xq_richtext* r, xq_style* s) { rt_insert(r, 0, "b", s); },
                               +[](xq_richtext* r, xq_style* s) { rt_modify(r, 0, "b", s); }}) {
        xq::runtime_message::get().add_msg("before");
        change(rt, style);
        EXPECT_EQ(last_message(), released);
        EXPECT_EQ(run_texts(rt), std::vector<std::string>{"a"});
    }
}

// Without a worksheet, asking for a run's style fails with a message and leaves the out-pointer as
// it was, while asking for text alone still works.
TEST(RichTextWithoutSheet, TextGivesNoStyleButTheRunWithout)
{
    xq_document* doc = create_document();
    xq_richtext* rt = wb_make_richtext(doc_get_workbook(doc));
    rt_append(rt, "only", nullptr);
    // The address of a local serves only as a recognizable non-null value; it is compared, never
    // read.
    xq_style* untouched = reinterpret_cast<xq_style*>(&doc);
    xq_style* style = untouched;
    EXPECT_EQ(rt_text(rt, 0, &style), nullptr);
    EXPECT_EQ(style, untouched);
    EXPECT_EQ(last_message(), "At least one worksheet is required, please add a worksheet first.");
    EXPECT_STREQ(rt_text(rt, 0, nullptr), "only");
    doc_release(doc);
}

TEST_F(RichText, ACellStoresACopyAndHandsBackAnother)
{
    rt_append(rt, "T1", nullptr);
    rt_append(rt, " T2", font_style("Arial", 11, true));
    const xq::mta::rich_text written = value_of(rt);
    // `ws_set_richtext` returns 1 on success; the cell then counts as holding rich text, and its
    // text joins all runs.
    ASSERT_EQ(ws_set_richtext(ws, 2, 2, rt), 1);
    EXPECT_EQ(ws_contains_richtext(ws, 2, 2), 1);
    EXPECT_EQ(ws_cell_type(ws, 2, 2), 2);
    EXPECT_STREQ(ws_get_text(ws, 2, 2), "T1 T2");

    // Reading the cell gives a new handle, not `rt`, holding an equal value.
    xq_richtext* read = ws_get_richtext(ws, 2, 2);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read, rt);
    EXPECT_EQ(value_of(read), written);
    // Changing either handle touches neither the cell nor the other handle.
    rt_append(rt, " T3", nullptr);
    rt_remove(read, 0);
    EXPECT_STREQ(ws_get_text(ws, 2, 2), "T1 T2");
    EXPECT_TRUE(live(rt));
    EXPECT_EQ(rt_segments_num(rt), 3);
}

// Releasing a handle from `wb_make_richtext` destroys it. Releasing one from `ws_get_richtext`
// keeps it registered but empty and leaves the cell intact.
TEST_F(RichText, ReleaseDestroysAMadeHandleAndEmptiesACellsOne)
{
    rt_append(rt, "T1", nullptr);
    ASSERT_EQ(ws_set_richtext(ws, 1, 1, rt), 1);
    rt_release(rt);
    EXPECT_FALSE(live(rt));
    for (const auto& call : {+[](xq_richtext* r) { return rt_segments_num(r); },
                             +[](xq_richtext* r) { return rt_plain_text(r) ? 1 : 0; }}) {
        xq::runtime_message::get().add_msg("before");
        // A released handle gives a non-positive run count and null plain text, and each call
        // records the released message.
        EXPECT_LE(call(rt), 0);
        EXPECT_EQ(last_message(), released);
    }
    xq::runtime_message::get().add_msg("before");
    EXPECT_EQ(ws_set_richtext(ws, 3, 1, rt), 0);
    EXPECT_EQ(last_message(), released);

    xq_richtext* cell = ws_get_richtext(ws, 1, 1);
    ASSERT_EQ(rt_segments_num(cell), 1);
    rt_release(cell);
    EXPECT_TRUE(live(cell));
    EXPECT_EQ(rt_segments_num(cell), 0);
    EXPECT_STREQ(ws_get_text(ws, 1, 1), "T1");

    // Handles still held when their document goes leave the registry with it.
    xq_richtext* kept = wb_make_richtext(wb);
    // Releasing the document drops every handle still made from it; a new document is created
    // because `TearDown` releases `doc` again.
    doc_release(doc);
    EXPECT_FALSE(live(kept));
    EXPECT_FALSE(live(cell));
    doc = create_document();
}

TEST_F(RichText, SavedAsOneSharedStringOfRuns)
{
    xq_style* underlined = font_style("Arial", 11, true);
    style_set_underline(underlined, XQ_UNDERLINE_DOUBLE);
    rt_append(rt, "T1", nullptr);
    rt_append(rt, " T2", underlined);
    ASSERT_EQ(ws_set_richtext(ws, 1, 1, rt), 1);
    zip_test::scratch_dir dir;
    const auto path = dir.path / "rich.xlsx";
    ASSERT_EQ(doc_save(doc, path.c_str()), 1) << run_msg();
    document_test::saved_package saved(path);
    // The unstyled run gets an empty `rPr`. The styled run lists size, theme color, font name,
    // family, bold and double underline, and its leading space needs `xml:space="preserve"`.
    EXPECT_NE(saved.text("xl/sharedStrings.xml")
                  .find(R"(<si><r><rPr></rPr><t>T1</t></r><r><rPr><sz val="11.000000"/><color theme="1"/>)"
                        R"(<rFont val="Arial"/><family val="2"/><b val="1"/><u val="double"/></rPr>)"
                        R"(<t xml:space="preserve"> T2</t></r></si>)"),
              std::string::npos)
        << saved.text("xl/sharedStrings.xml");
    const std::string sheet = saved.text("xl/worksheets/sheet1.xml");
    // Cell A1 points by index 0 into the shared-string table.
    EXPECT_NE(sheet.find(R"(<c r="A1" t="s"><v>0</v></c>)"), std::string::npos) << sheet;
}

// Two threads each build rich texts and store them into a document of their own; the sanitizer
// build watches the handles, the registry and the shared-string pool they meet in.
TEST(RichTextThreads, BuildingAndStoringInTwoDocuments)
{
    // Atomic because both threads may increment it at once.
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        // `t` is captured by value, so each thread keeps its own number even as the loop moves on.
        threads.emplace_back([&failures, t] {
            xq_document* doc = create_document();
            xq_workbook* wb = doc_get_workbook(doc);
            xq_worksheet* ws = wb_add_worksheet(wb, "Sheet1");
            xq_style* style = wb_get_named_style(wb, "normal");
            style_set_bold(style, 1);
            for (int row = 1; row <= 200; ++row) {
                xq_richtext* rt = wb_make_richtext(wb);
                rt_append(rt, "thread ", style);
                rt_append(rt, std::to_string(t * 1000 + row).c_str(), nullptr);
                // Inserting at 0 puts "<" first. For thread 1, row 200, this gives "<thread " +
                // "1200" = "<thread 1200".
                rt_insert(rt, 0, "<", nullptr);
                if (!ws_set_richtext(ws, row, 1, rt) || rt_segments_num(rt) != 3)
                    ++failures;
                // The cell keeps its own copy, so releasing the handle right after storing it does
                // not change the cell.
                rt_release(rt);
            }
            const std::string last = "<thread " + std::to_string(t * 1000 + 200);
            // The null check comes first because comparing a null `const char*` with a
            // `std::string` is undefined.
            if (!ws_get_text(ws, 200, 1) || ws_get_text(ws, 200, 1) != last)
                ++failures;
            doc_release(doc);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
