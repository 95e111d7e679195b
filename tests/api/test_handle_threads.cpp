#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "api_support.h"

namespace {

// Four threads rename their own sheet of one shared document while looking every sheet up; four
// more build, rename, delete and release documents of their own. Worksheet handle before
// workbook handle before worktable handle: no thread may wait on another in a circle.
TEST(Threads, RenamesAndLookupsOnOneDocument)
{
    constexpr int sheets = 4;
    constexpr int rounds = 200;
    xq_document* shared = create_document();
    xq_workbook* wb = doc_get_workbook(shared);
    std::vector<xq_worksheet*> own;
    for (int i = 0; i < sheets; ++i)
        own.push_back(wb_add_worksheet(wb, nullptr));

    std::atomic<int> failures = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < sheets; ++t) {
        workers.emplace_back([t, wb, &own, &failures] {
            for (int round = 0; round < rounds; ++round) {
                const std::string name = "T" + std::to_string(t) + "_" + std::to_string(round);
                if (ws_set_name(own[t], name.c_str()) != 1 || ws_name(own[t]) != name)
                    ++failures;
                const int index = (t + round) % sheets;
                if (!wb_sheet_name(wb, index) || !wb_get_sheet(wb, index) || wb_sheet_count(wb) != sheets)
                    ++failures;
            }
        });
    }
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&failures] {
            for (int round = 0; round < rounds / 10; ++round) {
                xq_document* doc = create_document();
                xq_workbook* book = doc_get_workbook(doc);
                xq_worksheet* first = wb_add_worksheet(book, nullptr);
                wb_add_worksheet(book, nullptr);
                if (ws_set_name(first, "Renamed") != 1 || wb_sheet_count(book) != 2)
                    ++failures;
                wb_delete_sheet(book, 1);
                if (wb_sheet_count(book) != 1 || wb_get_sheet(book, 0) != first)
                    ++failures;
                doc_release(doc);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(failures, 0);
    doc_release(shared);
}

} // namespace
