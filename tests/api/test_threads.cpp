#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "api_support.h"

namespace {

using api_test::add_worksheet;
using api_test::scratch_file;

// Eight threads make, save, load and release their own documents and policies while a ninth
// reads the last message; the sanitizer build watches the registry, the manager and the channel.
TEST(Threads, DocumentsAndPoliciesOfManyThreads)
{
    constexpr int thread_count = 8;
    constexpr int rounds = 40;
    std::atomic<bool> done = false;
    std::atomic<int> failures = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < thread_count; ++t) {
        workers.emplace_back([t, &failures] {
            const scratch_file file("thread" + std::to_string(t) + ".xlsx");
            for (int round = 0; round < rounds; ++round) {
                xq_document* doc = create_document();
                if (!doc || !doc_get_workbook(doc)) {
                    ++failures;
                    continue;
                }
                add_worksheet(doc);
                doc_save(doc, file.path().c_str());
                xq_document* loaded = load_document(file.path().c_str());
                if (loaded)
                    doc_release(loaded);
                // The package read as CSV text is a document of its own.
                if (xq_document* text = load_csv(file.path().c_str(), create_csv_policy()))
                    doc_release(text);
                doc_release(doc);
                // The released handle is refused, never followed.
                if (doc_get_workbook(doc) != nullptr)
                    ++failures;
            }
        });
    }
    std::thread reader([&done] {
        while (!done)
            EXPECT_NE(run_msg(), nullptr);
    });
    for (std::thread& worker : workers)
        worker.join();
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
