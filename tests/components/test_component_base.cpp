/*
 * Exercises the file-like read and seek calls of a component over its part's data buffer. Reads
 * copy into the caller's memory and advance a cursor, and seeks take whence 0, 1 or 2 as origins.
 * A worktable can also reach its workbook through its parents. The byte_part fixture fills a
 * worksheet's buffer with the bytes 0 to size − 1, so each copied value shows its own offset.
 */
#include "components_support.h"

#include <cstring>

using components_test::document;

namespace {

// A worksheet component over a part holding the bytes 0, 1, 2, ... size - 1.
struct byte_part {
    document doc;
    xq::worksheet_t& component = *doc.workbook.add_worksheet("A", UINT64_MAX);

    explicit byte_part(std::uint64_t size)
    {
        char* bytes = component.part_().alloc_data_buffer(size);
        for (std::uint64_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i);
    }
};

} // namespace

TEST(ComponentBase, ReadCopiesWholeItemsFromTheCursor)
{
    byte_part part(10);
    char out[12] = {};
    // Three items of 4 bytes are asked for from 10 bytes: the result counts only the 2 whole
    // items, yet the cursor ends at 10 and out[9] holds 9, so the trailing bytes are copied too.
    EXPECT_EQ(part.component.read_(out, 4, 3), 2u);
    EXPECT_EQ(part.component.read_cursor(), 10u);
    EXPECT_EQ(out[9], 9);
    EXPECT_EQ(part.component.read_(out, 1, 1), 0u);
    EXPECT_EQ(part.component.read_(nullptr, 1, 1), 0u);
    ASSERT_TRUE(part.component.seek_(0, 0));
    EXPECT_EQ(part.component.read_(out, 0, 5), 0u);
    // A count that overflows the byte total reads nothing rather than a wrapped amount.
    EXPECT_EQ(part.component.read_(out, UINT64_MAX, 2), 0u);
    EXPECT_EQ(part.component.read_cursor(), 0u);
}

TEST(ComponentBase, SeekLikeAFile)
{
    byte_part part(100);
    char out[4] = {};
    EXPECT_TRUE(part.component.seek_(5, 1));
    EXPECT_TRUE(part.component.seek_(5, 1));
    EXPECT_EQ(part.component.read_cursor(), 10u);
    // Whence 2 counts from the end, so 100 − 2 puts the cursor at 98.
    EXPECT_TRUE(part.component.seek_(-2, 2));
    EXPECT_EQ(part.component.read_cursor(), 98u);
    EXPECT_TRUE(part.component.seek_(0, 2));
    EXPECT_EQ(part.component.read_(out, 1, 4), 0u);
    // Whence 3 is not an accepted origin, so the seek fails and leaves the cursor at 100.
    EXPECT_FALSE(part.component.seek_(0, 3));
    EXPECT_EQ(part.component.read_cursor(), 100u);
    // Far past the end a read copies nothing.
    EXPECT_TRUE(part.component.seek_(1000, 0));
    EXPECT_EQ(part.component.read_(out, 1, 4), 0u);
}

TEST(ComponentBase, SeekWithoutBytesFails)
{
    document doc;
    // The bare workbook component has no data buffer to seek in, so all four whence values fail.
    for (int whence : {0, 1, 2, 3})
        EXPECT_FALSE(doc.workbook.seek_(0, whence)) << whence;
}

TEST(ComponentBase, WayUpToTheWorkbook)
{
    document doc;
    xq::worktable_t* table = doc.workbook.add_worksheet("A", UINT64_MAX)->add_worktable({});
    EXPECT_EQ(table->get_workbook_(), &doc.workbook);
    EXPECT_EQ(table->get_document_(), nullptr);
    xq::context_t context;
    table->broadcast(context);
    table->get_worksheet__()->Update(context);
}
