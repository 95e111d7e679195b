#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "api_support.h"
#include "common/include/ziputil/zip_archive.h"

// Two table parts with one id make other applications repair the file: a document's new tables
// are numbered above every id it holds, loaded or added, and loaded ids stay as they are.
namespace {

using api_test::last_message;
using api_test::scratch_file;

const std::string loaded_tables = XQ_TEST_DATA_DIR "/opx-table.xlsx";

// The id of every table part of a saved package, in entry order.
std::vector<int> table_ids(const std::string& path)
{
    xq::zip_archive zip;
    zip.open_zip_file(path);
    std::vector<std::string> names;
    for (const auto& entry : zip.entries())
        if (entry.name.starts_with("xl/tables/"))
            names.push_back(entry.name);
    std::ranges::sort(names);
    std::vector<int> ids;
    for (const std::string& name : names) {
        const std::vector<char> bytes = zip.read_entry(name);
        // No std::regex: it reads the shared locale's cache, which two threads fill at once.
        const std::string xml(bytes.begin(), bytes.end());
        const std::size_t table = xml.find("<table ");
        const std::size_t id = table == std::string::npos ? table : xml.find(" id=\"", table);
        EXPECT_NE(id, std::string::npos) << name;
        ids.push_back(id == std::string::npos ? -1 : std::stoi(xml.substr(id + 5)));
    }
    return ids;
}

} // namespace

TEST(TableIds, NewTablesAreNumberedAboveTheLoadedOnes)
{
    xq_document* doc = load_document(loaded_tables.c_str());
    ASSERT_NE(doc, nullptr) << last_message();
    xq_workbook* wb = doc_get_workbook(doc);
    ASSERT_NE(ws_add_tabledef(wb_get_sheet(wb, 0), "Added", 10, 1, 12, 2), nullptr) << last_message();
    ASSERT_NE(ws_add_tabledef(wb_add_worksheet(wb, "More"), "Elsewhere", 1, 1, 3, 3), nullptr) << last_message();
    const scratch_file file("table_ids.xlsx");
    ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
    doc_release(doc);

    std::vector<int> ids = table_ids(file.path());
    std::ranges::sort(ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));

    // Loaded again, the ids are kept and a new table goes on above them.
    xq_document* again = load_document(file.path().c_str());
    ASSERT_NE(again, nullptr) << last_message();
    ASSERT_NE(ws_add_tabledef(wb_get_sheet(doc_get_workbook(again), 1), "Later", 10, 1, 12, 2), nullptr);
    const scratch_file resaved("table_ids_again.xlsx");
    ASSERT_EQ(doc_save(again, resaved.path().c_str()), 1) << last_message();
    doc_release(again);
    ids = table_ids(resaved.path());
    std::ranges::sort(ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
}

// Each document counts for itself, also while another thread adds tables to its own.
TEST(TableIds, DocumentsInTwoThreadsNumberTheirOwnTables)
{
    constexpr int per_sheet = 40;
    auto build = [](const std::string& path, std::vector<int>& ids) {
        xq_document* doc = create_document();
        xq_workbook* wb = doc_get_workbook(doc);
        xq_worksheet* sheets[] = {wb_add_worksheet(wb, "A"), wb_add_worksheet(wb, "B")};
        for (int i = 0; i < per_sheet; ++i)
            for (int s = 0; s < 2; ++s)
                ws_add_tabledef(sheets[s], ("T" + std::to_string(s) + "_" + std::to_string(i)).c_str(), 3 * i + 1, 1,
                                3 * i + 2, 2);
        doc_save(doc, path.c_str());
        doc_release(doc);
        ids = table_ids(path);
    };
    const scratch_file first("table_ids_1.xlsx");
    const scratch_file second("table_ids_2.xlsx");
    std::vector<int> ids[2];
    std::thread a(build, first.path(), std::ref(ids[0]));
    std::thread b(build, second.path(), std::ref(ids[1]));
    a.join();
    b.join();
    std::vector<int> expected(2 * per_sheet);
    for (int i = 0; i < 2 * per_sheet; ++i)
        expected[static_cast<std::size_t>(i)] = i + 1;
    for (std::vector<int>& got : ids) {
        std::ranges::sort(got);
        EXPECT_EQ(got, expected);
    }
}
