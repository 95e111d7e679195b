/*
 * Checks image parts placed under a drawing of a worktable. It covers the static tables from
 * picture type or part type to content type and extension, how parts share image bytes through
 * set_from and copying, and the image ids and set_image of the drawing part. drawing_tree builds a
 * package tree with one drawing holding two image parts, and holds compares a part's bytes with an
 * expected buffer.
 */
#include "package_support.h"

#include <cstring>
#include <vector>

#include "support/picture_bytes.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/image_part.h"

using package_test::package_tree;
using package_test::T;
using xq::image_part_t;
using picture_type = xq::img::image_type_enum;
using part_type = image_part_t::image_part_type_enum;

namespace {

// A drawing under a worktable with two image parts.
struct drawing_tree {
    package_tree tree;
    xq::xml_part_t* drawing = tree.add(tree.add_worktable(), "drawing");
    image_part_t& first = *static_cast<image_part_t*>(tree.add(drawing, "image"));
    image_part_t& second = *static_cast<image_part_t*>(tree.add(drawing, "image"));
};

bool holds(const xq::xml_part_t& part, const std::vector<unsigned char>& bytes)
{
    const xq::part_bytes& data = part.get_data();
    // The sizes are compared first so that memcmp never reads beyond either buffer.
    return data.size() == bytes.size() && std::memcmp(data.data(), bytes.data(), bytes.size()) == 0;
}

} // namespace

TEST(ImageParts, MediaTexts)
{
    EXPECT_STREQ(image_part_t::get_content_type(picture_type::png), "image/png");
    EXPECT_STREQ(image_part_t::get_file_extension(picture_type::png), "png");
    EXPECT_STREQ(image_part_t::get_content_type(picture_type::icon), "image/x-icon");
    // The picture type jpeg gives jpeg here, not jpg. Picture-type extensions have no dot, while
    // the part-type extensions below start with one.
    EXPECT_STREQ(image_part_t::get_file_extension(picture_type::jpeg), "jpeg");
    EXPECT_EQ(image_part_t::get_content_type(picture_type::none), nullptr);

    EXPECT_STREQ(image_part_t::get_content_type(part_type::pcx), "image/x-pcx");
    EXPECT_STREQ(image_part_t::get_file_extension(part_type::bin), ".bin");
    // Part type 12 has no content type, yet its extension falls back to .image.
    EXPECT_EQ(image_part_t::get_content_type(static_cast<part_type>(12)), nullptr);
    EXPECT_STREQ(image_part_t::get_file_extension(static_cast<part_type>(12)), ".image");

    drawing_tree d;
    const xq::xml_part_t& part = d.first;
    EXPECT_STREQ(part.get_file_extension_by_id(5), ".pcx");
    EXPECT_STREQ(part.get_content_type_by_id(0), "image/bmp");
    EXPECT_STREQ(part.get_file_extension_by_id(9), ".bin");
    // Ids above 9, and negative ids, give nullptr.
    EXPECT_EQ(part.get_file_extension_by_id(10), nullptr);
    EXPECT_EQ(part.get_content_type_by_id(-1), nullptr);
}

TEST(ImageParts, SharedBytesOutliveTheirFirstHolder)
{
    drawing_tree d;
    const std::vector<unsigned char> bytes = picture_test::png(2, 2);
    // Two parts holding equal bytes in buffers of their own are two media files; none at all.
    EXPECT_FALSE(d.first.is_same_as(d.second));
    d.first.set_image_data(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    d.first.set_content_type("image/png");
    d.first.set_file_extension("png");
    d.second.set_image_data(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // Equal bytes copied into separate buffers still do not make the parts the same.
    EXPECT_FALSE(d.first.is_same_as(d.second));
    EXPECT_FALSE(d.first.is_same_as(*d.drawing));

    // set_from shares the bytes and copies the content type and extension.
    d.second.set_from(d.first);
    EXPECT_TRUE(d.second.is_same_as(d.first));
    EXPECT_EQ(d.second.get_content_type(), "image/png");
    EXPECT_EQ(d.second.file_extension(), "png");
    // Taking from the drawing, which is not an image part, leaves the shared bytes in place.
    d.second.set_from(*d.drawing);
    EXPECT_TRUE(d.second.is_same_as(d.first));

    // A copy shares the bytes and the parent but has no component and no image ids.
    const image_part_t copy(d.first);
    EXPECT_TRUE(copy.is_same_as(d.first));
    EXPECT_EQ(copy.get_component(), nullptr);
    EXPECT_EQ(copy.get_parent(), d.drawing);
    EXPECT_EQ(copy.image_id_count(), 0u);

    // Each holder lets go of its own share: the others keep reading the bytes.
    d.drawing->erase_subpart(&d.first);
    EXPECT_TRUE(holds(d.second, bytes));
    EXPECT_TRUE(holds(copy, bytes));
    // New bytes for one holder leave the shared ones as they were.
    const std::vector<unsigned char> other = picture_test::png(3, 3);
    d.second.set_image_data(other.data(), static_cast<std::uint32_t>(other.size()));
    EXPECT_TRUE(holds(copy, bytes));
    EXPECT_FALSE(d.second.is_same_as(copy));
}

TEST(ImageParts, ImageIdsAndEmptyDrawing)
{
    drawing_tree d;
    auto& drawing = static_cast<xq::drawings_part_t&>(*d.drawing);
    // A repeated id is kept once and removing an absent id does nothing, which leaves ids 3 and 5.
    d.first.add_image_id(3);
    d.first.add_image_id(3);
    d.first.add_image_id(5);
    d.first.remove_image_id(7);
    EXPECT_EQ(d.first.image_id_count(), 2u);
    d.first.remove_image_id(3);
    EXPECT_FALSE(d.first.has_image_id(3));
    EXPECT_TRUE(d.first.has_image_id(5));

    const std::vector<unsigned char> bytes = picture_test::png(1, 1);
    // With no part given, set_image creates a part and sets its content type, extension, id and
    // bytes from the arguments.
    image_part_t* made = drawing.set_image(picture_type::gif, 9, bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                           nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_content_type(), "image/gif");
    EXPECT_EQ(made->file_extension(), "gif");
    EXPECT_TRUE(made->has_image_id(9));
    EXPECT_TRUE(holds(*made, bytes));
    // With an existing part and no bytes, set_image returns that part and only adds the id.
    EXPECT_EQ(drawing.set_image(picture_type::gif, 11, nullptr, 0, made), made);
    EXPECT_TRUE(made->has_image_id(11));

    EXPECT_FALSE(drawing.empty());
    // The drawing reports empty only after all three image parts are erased.
    for (const xq::xml_part_t* part : {static_cast<xq::xml_part_t*>(&d.first), static_cast<xq::xml_part_t*>(&d.second),
                                       static_cast<xq::xml_part_t*>(made)})
        drawing.erase_subpart(part);
    EXPECT_TRUE(drawing.empty());
}
