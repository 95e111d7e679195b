#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "api/handle_memory.h"
#include "api_support.h"
#include "support/allocation_count.h"

namespace {

using api_test::last_message;
using api_test::scratch_file;

// One kind of handle: `run` makes one, releases it, makes a newer one of the same kind (which
// a plain allocator places at the released one's address), uses the released one and tells
// what went wrong, or nothing. Under AddressSanitizer, whose own quarantine keeps addresses
// apart, the cases pass either way; the ThreadSanitizer build (`./build.sh tsan`) runs them with
// an allocator that hands a freed block straight back. `tag` keeps the files of threads apart.
struct stale_case {
    const char* kind;
    std::function<std::string(int tag)> run;
};

std::string text_or_null(const char* text)
{
    return text ? text : "(null)";
}

const stale_case stale_cases[] = {
    {"document",
     [](int) -> std::string {
         xq_document* released = create_document();
         doc_release(released);
         xq_document* newer = create_document();
         doc_release(released);
         const bool alive = doc_get_workbook(newer) != nullptr;
         doc_release(newer);
         return alive ? "" : "the newer document was released";
     }},
    {"workbook",
     [](int) -> std::string {
         xq_document* first = create_document();
         xq_workbook* released = doc_get_workbook(first);
         doc_release(first);
         xq_document* second = create_document();
         xq_workbook* newer = doc_get_workbook(second);
         std::string fault;
         if (wb_add_worksheet(released, "X"))
             fault = "a sheet was added through the released workbook";
         if (wb_sheet_count(newer) != 0)
             fault += "; the newer workbook has a sheet";
         doc_release(second);
         return fault;
     }},
    {"worksheet",
     [](int) -> std::string {
         xq_document* doc = create_document();
         xq_workbook* wb = doc_get_workbook(doc);
         xq_worksheet* released = wb_add_worksheet(wb, "A");
         wb_delete_sheet(wb, 0);
         xq_worksheet* newer = wb_add_worksheet(wb, "B");
         std::string fault;
         if (ws_set_num(released, 1, 1, 5))
             fault = "a number was set through the released worksheet";
         if (ws_cell_type(newer, 1, 1) != 0)
             fault += "; the newer worksheet holds it";
         doc_release(doc);
         return fault;
     }},
    {"style",
     [](int) -> std::string {
         xq_document* doc = create_document();
         xq_workbook* wb = doc_get_workbook(doc);
         wb_add_worksheet(wb, "A");
         xq_style* released = wb_make_normal_style(wb);
         style_release(released);
         xq_style* newer = wb_make_normal_style(wb);
         style_set_bold(released, 1);
         const bool bold = style_bold(newer) != 0;
         doc_release(doc);
         return bold ? "the newer style was made bold" : "";
     }},
    {"rich text",
     [](int) -> std::string {
         xq_document* doc = create_document();
         xq_workbook* wb = doc_get_workbook(doc);
         xq_richtext* released = wb_make_richtext(wb);
         rt_release(released);
         xq_richtext* newer = wb_make_richtext(wb);
         rt_append(released, "x", nullptr);
         const int runs = rt_segments_num(newer);
         doc_release(doc);
         return runs == 0 ? "" : "the newer rich text has a run";
     }},
    {"table definition",
     [](int) -> std::string {
         xq_document* doc = create_document();
         xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "A");
         xq_tabledef* released = ws_add_tabledef(ws, "Sales", 1, 1, 3, 2);
         ws_delete_tabledef(ws, "Sales");
         xq_tabledef* newer = ws_add_tabledef(ws, "Costs", 1, 1, 3, 2);
         td_set_display_name(released, "Z");
         const std::string name = text_or_null(td_display_name(newer));
         doc_release(doc);
         return name == "Costs" ? "" : "the newer table is named " + name;
     }},
    {"CSV policy",
     [](int tag) -> std::string {
         const scratch_file csv("stale_" + std::to_string(tag) + ".csv");
         csv.write("a,b\n1,2\n");
         xq_csv_policy* released = create_csv_policy();
         xq_document* loaded = load_csv(csv.path().c_str(), released);
         if (!loaded)
             return "the CSV file did not load";
         doc_release(loaded);
         xq_csv_policy* newer = create_csv_policy();
         std::string fault;
         if (set_delimiter(released, ';'))
             fault = "the released policy took a delimiter";
         if (get_delimiter(newer) != ',')
             fault += "; the newer policy's delimiter changed";
         return fault;
     }},
};

TEST(StaleHandles, AReleasedHandleIsNeverTakenForANewerOne)
{
    for (const stale_case& c : stale_cases) {
        EXPECT_EQ(c.run(0), "") << c.kind;
        EXPECT_EQ(last_message(), "Invalid or released handle.") << c.kind;
    }
}

// A document of `sheets` sheets, each holding a number.
xq_document* document_of_sheets(int sheets)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    for (int i = 1; i <= sheets; ++i)
        ws_set_num(wb_add_worksheet(wb, ("Sheet" + std::to_string(i)).c_str()), 1, 1, i);
    return doc;
}

// The window counts the calls that release handles, each once however many it releases: the
// handles of a 20-sheet document stay refused through the next 131,072 such calls, releases of
// 20-sheet documents among them. Under the address sanitizer, which sees whether a block was
// freed, their shells are seen still held back then and given back with the call after.
TEST(StaleHandles, ADocumentsHandlesStayRefusedForTheWindowOfReleaseCalls)
{
    xq_document* doc = document_of_sheets(20);
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_get_sheet(wb, 19);
    xq_style* style = wb_make_normal_style(wb);
    xq_style* cell_style = ws_cell_style(ws, 1, 1);
    ASSERT_NE(cell_style, nullptr);
    doc_release(doc);

    xq_document* texts_doc = document_of_sheets(1);
    xq_workbook* texts_wb = doc_get_workbook(texts_doc);
    for (std::uint64_t call = 1; call <= xq::api::handle_memory::quarantine_calls; ++call) {
        if (call % 512 == 0)
            doc_release(document_of_sheets(20));
        else
            rt_release(wb_make_richtext(texts_wb));
    }
    const void* const shells[] = {wb, ws, style, cell_style};
    for (const void* shell : shells)
        if (allocation_count::counts_allocations())
            EXPECT_TRUE(allocation_count::allocated(shell)) << "a shell went back within the window";
    EXPECT_EQ(wb_add_worksheet(wb, "More"), nullptr);
    EXPECT_EQ(ws_set_num(ws, 1, 1, 5), 0);
    style_set_bold(style, 1);
    EXPECT_EQ(last_message(), "Invalid or released handle.");
    EXPECT_EQ(style_bold(cell_style), 0);
    EXPECT_EQ(last_message(), "Invalid or released handle.");

    doc_release(texts_doc);
    for (const void* shell : shells)
        if (allocation_count::counts_allocations())
            EXPECT_FALSE(allocation_count::allocated(shell)) << "a shell stayed past the window";
}

// Three threads release and make handles of every kind at once: a stale handle of one thread
// is refused even when another thread's newer object could have taken its address.
TEST(StaleHandleThreads, ThreeThreadsUseTheirReleasedHandles)
{
    constexpr int thread_count = 3;
    constexpr int rounds = 20;
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([t, &failures] {
            for (int round = 0; round < rounds; ++round)
                for (const stale_case& c : stale_cases)
                    if (!c.run(t + 1).empty())
                        ++failures;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
