#include <gtest/gtest.h>

#include <string>

#include "common/include/runtime_message.h"
#include "mta/table/comment.h"
#include "mta/table/defined_names.h"
#include "mta/table/table/table.h"
#include "mta/table/table_hyperlink.h"
#include "mta/table/utils/drawing/image/table_image.h"

using xq::range_t;
using xq::mta::Table;

namespace {

std::string last_message()
{
    return std::string(xq::run_msg());
}

struct Features : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};
};

} // namespace

TEST_F(Features, HyperlinksDetectInternalTargets)
{
    auto& links = table.get_hyperlink_manager();
    EXPECT_TRUE(links.add_link__(range_t(1, 1, 1, 1), "B3", true, true));
    EXPECT_TRUE(links.add_link__(range_t(1, 1, 2, 2), "https://example.org", true, false));
    EXPECT_TRUE(links.add_link__(range_t(3, 3, 3, 3), "B3", false, true));
    EXPECT_FALSE(links.add_link__(range_t(0, 1, 1, 1), "B3", false, false));
    ASSERT_EQ(links.size(), 3u);
    EXPECT_FALSE(links.is_external(0));
    EXPECT_TRUE(links.is_external(1));
    EXPECT_TRUE(links.is_external(2));
    EXPECT_EQ(links.location(1), "https://example.org");
    EXPECT_EQ(links.get_range(3), range_t());
    EXPECT_TRUE(links.location(3).empty());
}

TEST_F(Features, CommentsKeepOnePerCellAndNumberAuthors)
{
    auto& comments = table.get_comments();
    comments.add(1, 1, "first", "X");
    comments.add(2, 1, "second", "Y");
    comments.add(1, 1, "replaced", "X");
    comments.add(3, 1, "anonymous", nullptr);
    comments.add(1048577, 1, "outside", "Z");
    EXPECT_EQ(comments.get_text(1, 1), "replaced");
    EXPECT_EQ(comments.get_author_id(2, 1), 1);
    EXPECT_EQ(comments.get_author_id(3, 1), -1);
    EXPECT_EQ(comments.get_authors(), (std::vector<std::string_view>{"X", "Y", "Z"}));
    EXPECT_EQ(comments.get_comment_coords(),
              (std::vector<xq::coord_t>{xq::coord_t(1, 1), xq::coord_t(2, 1), xq::coord_t(3, 1)}));
    comments.erase(1, 1);
    EXPECT_EQ(comments.richtext(1, 1), nullptr);
    EXPECT_TRUE(comments.get_text(1, 1).empty());
}

TEST(DefinedNames, ScopesKeysAndRemovalBySheet)
{
    xq::mta::defined_name_manager names;
    xq::mta::defined_name_prop hidden;
    hidden.hidden = true;
    EXPECT_TRUE(names.add({"Total", -1}, hidden, "Sheet1!$A$1", {}));
    EXPECT_FALSE(names.add({"Total", -1}, "other", {}));
    EXPECT_NE(names.add({"Total", 3}, "Sheet3!$B$2", {}), nullptr);
    EXPECT_NE(names.add({"total", 4}, "Sheet4!$C$3", {}), nullptr);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.get_expr({"Total", -1}), "Sheet1!$A$1");
    EXPECT_TRUE(names.get_expr({"TOTAL", -1}).empty());
    EXPECT_TRUE(names.name_exists("total"));
    EXPECT_EQ(names.get_tokens({"Nope", -1}), nullptr);

    // Listed in the order they were added.
    EXPECT_EQ(names.get_name(2), "total");
    EXPECT_EQ(names.get_local_id(1), 3);
    EXPECT_TRUE(names.get_name(3).empty());
    EXPECT_EQ(names.get_local_id(3), -1);

    names.remove(3);
    EXPECT_FALSE(names.has({"Total", 3}));
    EXPECT_TRUE(names.has({"Total", -1}));
    EXPECT_TRUE(names.has({"total", 4}));
    names.remove(-7);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(names.remove({"total", 4}));
    EXPECT_FALSE(names.remove({"total", 4}));
    std::string_view name, expr;
    int32_t local = 0;
    EXPECT_TRUE(names.get_defined_name(0, name, local, expr));
    EXPECT_EQ(name, "Total");
    EXPECT_EQ(local, -1);
    EXPECT_FALSE(names.get_defined_name(1, name, local, expr));
}

TEST(TableImages, BackgroundsTakeOddIdsAndLeaveWithTheirSheet)
{
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0,    0,   0,   8,   0,    0,    0,    4};
    xq::mta::image::table_image_manager images;
    EXPECT_EQ(images.set_background_picture(1, png, sizeof png), 3);
    EXPECT_EQ(images.set_background_picture(2, png, sizeof png), 5);
    EXPECT_EQ(images.set_background_picture(1, png, sizeof png), 7);
    EXPECT_EQ(images.get_backgroun_image_id(1), 7);
    EXPECT_EQ(images.image_count(1), 1u);
    // One picture, shared by every placement.
    EXPECT_EQ(images.get_table_image_by_id(5)->image, images.get_table_image_by_id(7)->image);

    EXPECT_EQ(images.set_background_picture(1, png, 3), -1);
    EXPECT_EQ(last_message(), "Failed to load memory image.");
    EXPECT_EQ(images.set_background_picture(1, nullptr, 24), -1);

    images.remove_table_image(1);
    EXPECT_EQ(images.image_count(1), 0u);
    EXPECT_EQ(images.image_count(2), 1u);
    images.delete_table_image_by_id(7);
    EXPECT_EQ(last_message(), "No such image id.");
}
