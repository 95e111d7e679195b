/*
 * Checks that a save produces the same bytes even while other documents are busy on other threads.
 * In one case, a document is saved repeatedly while a second thread writes strings into another
 * document. In the other, two documents are saved from two threads at once. Each save must match a
 * save made alone.
 */
#include "writers/writers_support.h"

#include <atomic>
#include <thread>

using writers_test::book;
using writers_test::saved_package;
using zip_test::scratch_dir;

namespace {

void fill(book& doc, const std::string& prefix, int rows)
{
    for (int row = 1; row <= rows; ++row) {
        // Column A gets prefix plus the row number as text, and column B gets row + 0.5.
        ASSERT_TRUE(doc.table().set_string(row, 1, prefix + std::to_string(row), false));
        ASSERT_TRUE(doc.table().set_value(row, 2, row + 0.5, false));
    }
}

} // namespace

TEST(WriterThreads, SavingWhileAnotherDocumentAddsStrings)
{
    scratch_dir dir;
    book a;
    fill(a, "a", 200);
    const std::string reference = zip_test::read_file(a.save_to(dir, "reference.xlsx"));
    book b;
    std::atomic<bool> saving{true};
    std::thread adder([&] {
        // The loop writes at least 50 rows even if the saves finish first; row % 5000 + 1 keeps
        // rows between 1 and 5000.
        for (int row = 1; saving.load() || row <= 50; ++row)
            ASSERT_TRUE(b.table().set_string(row % 5000 + 1, 1, "b" + std::to_string(row), false));
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(zip_test::read_file(a.save_to(dir, "a" + std::to_string(i) + ".xlsx")), reference);
    saving = false;
    adder.join();
    saved_package saved(dir.path / "a4.xlsx");
    // The last string fill wrote, a200, must be the final item of the shared-string table.
    EXPECT_NE(saved.text("xl/sharedStrings.xml").find("<si><t>a200</t></si></sst>"), std::string::npos);
}

TEST(WriterThreads, TwoDocumentsSavedAtOnce)
{
    scratch_dir dir;
    book one;
    book two;
    fill(one, "one", 300);
    fill(two, "two", 300);
    const std::string first = zip_test::read_file(one.save_to(dir, "one.xlsx"));
    const std::string second = zip_test::read_file(two.save_to(dir, "two.xlsx"));
    std::thread left([&] {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(zip_test::read_file(one.save_to(dir, "l" + std::to_string(i) + ".xlsx")), first);
    });
    std::thread right([&] {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(zip_test::read_file(two.save_to(dir, "r" + std::to_string(i) + ".xlsx")), second);
    });
    left.join();
    right.join();
    saved_package saved(dir.path / "r3.xlsx");
    // Row 300's text is shared item 299, because the 300 distinct strings are numbered from 0 in
    // the order they were written.
    EXPECT_NE(saved.sheet_body().find(R"(<row r="300"><c r="A300" t="s"><v>299</v></c><c r="B300"><v>300.5</v></c></row>)"),
              std::string::npos);
}
