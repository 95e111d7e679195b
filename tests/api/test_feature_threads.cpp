/*
 * Two threads each build a document of their own with a sheet "Sheet1" and loop through adding and
 * clearing defined names, tables and links. Both threads add to one atomic failure counter,
 * captured by reference. The test checks that counter only after both threads have joined, so
 * every round's result is in it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "api_support.h"

namespace {

// Two documents, each with a sheet "Sheet1" and its own thread adding names, tables and links
// and clearing them again; the sanitizer builds watch the shared registries between them.
TEST(Threads, SheetFeaturesOfTwoDocuments)
{
    constexpr int rounds = 60;
    std::atomic<int> failures = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t) {
        workers.emplace_back([&failures] {
            xq_document* doc = create_document();
            xq_workbook* wb = doc_get_workbook(doc);
            xq_worksheet* ws = wb_add_worksheet(wb, "Sheet1");
            for (int round = 0; round < rounds; ++round) {
                const std::string name = "name" + std::to_string(round);
                // Odd rounds scope the name to Sheet1 and even rounds make it workbook-wide, so
                // both kinds of name are added in turn.
                if (wb_set_defined_name(wb, name.c_str(), "Sheet1!$A$1", round % 2 ? "Sheet1" : nullptr) != 1)
                    ++failures;
                xq_tabledef* td = ws_add_tabledef(ws, ("Table" + std::to_string(round)).c_str(), 1, 1, 3, 2);
                if (!td || ws_add_hyperlink(ws, "https://example.com", 5, 1, 5, 1) != 1)
                    ++failures;
                td_set_display_total(td, 1);
                td_set_col_name(td, 1, "Amount");
                // The cleared range takes in the table's rows 1 to 3 and the link's row 5.
                // Afterwards the sheet must hold no table, and td_name on the old handle must
                // return null.
                ws_clear_contents(ws, 1, 1, 5, 2);
                if (ws_tabledef_count(ws) != 0 || td_name(td) != nullptr)
                    ++failures;
                ws_delete_hyperlink(ws, 0);
                // Only every tenth round deletes a name, so names still remain for the final
                // check.
                if (round % 10 == 9)
                    wb_delete_defined_name(wb, 1);
            }
            if (wb_defined_name_num(wb) <= 0 || ws_hyperlink_num(ws) != 0)
                ++failures;
            doc_release(doc);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
