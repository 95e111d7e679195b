#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "mta/table/table/table.h"
#include "mta/table/table_hyperlink.h"

using xq::range_t;
using xq::mta::Table;

namespace {

struct Hyperlinks : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, 100, 20};
    xq::mta::table_hyperlink_manager& links = table.get_hyperlink_manager();
};

} // namespace

TEST_F(Hyperlinks, DetectionParsesTheLocation)
{
    const struct {
        const char* location;
        bool external;
    } cases[] = {
        {"B3", false},
        {"$C$4", false},
        {"A1:B2", false},
        {"http://x", true},
        {"https://example.org/a?b=1", true},
        {"mailto:someone@example.org", true},
        {"B3+1", true},
        {"42", true},
        {"\"text\"", true},
        {"", true},
        {"Unknown", true},
        {"SUM", true},
    };
    for (const auto& c : cases) {
        const uint64_t index = links.size();
        // The external flag given is ignored when detecting.
        ASSERT_TRUE(links.add_link__(range_t(1, 1, 1, 1), c.location, true, !c.external)) << c.location;
        EXPECT_EQ(links.is_external(index), c.external) << c.location;
        EXPECT_EQ(links.location(index), c.location);
    }
}

TEST_F(Hyperlinks, LoadedLinksKeepTheirKind)
{
    EXPECT_TRUE(links.add_link__(range_t(2, 2, 2, 2), "B3", false, true));
    EXPECT_TRUE(links.add_link__(range_t(2, 2, 2, 2), "http://x", false, false));
    EXPECT_TRUE(links.is_external(0));
    EXPECT_FALSE(links.is_external(1));

    // Outside the table, or half outside: refused without a message.
    EXPECT_FALSE(links.add_link__(range_t(0, 1, 1, 1), "B3", false, false));
    EXPECT_FALSE(links.add_link__(range_t(1, 1, 101, 1), "B3", false, false));
    EXPECT_EQ(links.size(), 2u);
}

TEST_F(Hyperlinks, RecordsByIndex)
{
    links.add_link__(range_t(1, 1, 2, 2), "A9", true, false);
    links.add_link__(range_t(1, 1, 2, 2), "http://x", true, false);
    links.set_display(1, "shown");
    links.set_tooltip(1, "tip");
    links.set_display(2, "ignored");
    EXPECT_EQ(links.display(0), "");
    EXPECT_EQ(links.display(1), "shown");
    EXPECT_EQ(links.tooltip(1), "tip");

    // Out of range: empty values, and nothing happens.
    EXPECT_EQ(links.get_range(2), range_t());
    EXPECT_TRUE(links.location(2).empty());
    EXPECT_TRUE(links.display(2).empty());
    EXPECT_FALSE(links.is_external(2));
}

TEST_F(Hyperlinks, ACopiedTableCopiesTheLinks)
{
    links.add_link__(range_t(3, 3, 4, 4), "http://x", false, true);
    Table copy(table);
    ASSERT_EQ(copy.get_hyperlink_manager().size(), 1u);
    EXPECT_EQ(copy.get_hyperlink_manager().get_range(0), range_t(3, 3, 4, 4));
    EXPECT_TRUE(copy.get_hyperlink_manager().is_external(0));
}
