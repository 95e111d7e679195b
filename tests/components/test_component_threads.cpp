/*
 * Builds documents on two threads at once, 50 rounds each. Each document gets two worksheets, each
 * with a worktable holding one string. The test checks that the 100 workbook numbers and the 200
 * table ids gathered are all distinct.
 */
#include "components_support.h"

#include <set>
#include <thread>

using components_test::document;

// Documents made on two threads at once keep their workbook numbers and table ids apart.
TEST(ComponentThreads, DocumentsOnTwoThreadsGetDistinctNumbers)
{
    constexpr int rounds = 50;
    struct made {
        std::vector<std::int32_t> workbooks;
        std::vector<std::int32_t> tables;
    };
    made results[2];
    auto work = [&](made& out) {
        for (int i = 0; i < rounds; ++i) {
            document doc;
            out.workbooks.push_back(doc.part->get_sheet_id());
            for (int s = 0; s < 2; ++s) {
                xq::worktable_t* table = doc.workbook.add_worksheet("", UINT64_MAX)->add_worktable({});
                out.tables.push_back(table->get_id());
                ASSERT_TRUE(table->set_string(1, 1, "text", false));
            }
        }
    };
    std::thread first(work, std::ref(results[0]));
    std::thread second(work, std::ref(results[1]));
    first.join();
    second.join();

    std::set<std::int32_t> workbooks, tables;
    for (const made& r : results) {
        workbooks.insert(r.workbooks.begin(), r.workbooks.end());
        tables.insert(r.tables.begin(), r.tables.end());
    }
    // Sets drop duplicates, so sizes of 2 × 50 workbooks and 4 × 50 tables mean no number was
    // handed out twice, within a thread or across threads.
    EXPECT_EQ(workbooks.size(), 2u * rounds);
    EXPECT_EQ(tables.size(), 4u * rounds);
}
