/*
 * Checks how pictures put on a worktable create, share and drop image parts and the drawing part
 * below its worktable part, and how an image part read from a package registers its bytes with the
 * table's image manager. The sheet helper builds a document with one worktable and reads its
 * drawing part, the image parts under a parent and the manager's count of placed images; holds
 * compares a part's bytes with an expected buffer. In these tests anchored pictures go into image
 * parts under the drawing part and background pictures into an image part right under the
 * worktable part.
 */
#include "components_support.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mta/table/utils/drawing/image/table_image.h"
#include "xqsheet/core/components/include/drawings.h"
#include "support/picture_bytes.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/image_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"

using components_test::document;
using picture_test::png;
using picture_test::write_file;

namespace {

using bytes_t = std::vector<unsigned char>;

struct sheet {
    document doc;
    // Declaration order lets table come from doc and part from table.
    xq::worktable_t& table = *doc.workbook.add_worksheet("A", UINT64_MAX)->add_worktable({});
    xq::xml_part_t& part = table.part_();

    // Null while the worktable has no drawing part.
    xq::xml_part_t* drawing() const { return static_cast<xq::worktable_part_t&>(part).get_drawings_part(); }
    // The image parts below the drawing, or directly below the worktable part.
    std::vector<xq::image_part_t*> images(const xq::xml_part_t* parent) const
    {
        std::vector<xq::image_part_t*> found;
        // A null parent gives an empty list, so drawing() can be passed when there is no drawing.
        if (parent)
            for (const auto& child : parent->get_child_parts())
                if (child->get_kind() == xq::image_part_t::kind)
                    found.push_back(static_cast<xq::image_part_t*>(child.get()));
        return found;
    }
    // Counts what the manager placed for this table, apart from any part.
    std::size_t placed() const { return table.get_image_manager()->image_count(table.get_id()); }
};

bool holds(const xq::xml_part_t& part, const bytes_t& bytes)
{
    const xq::part_bytes& data = part.get_data();
    // Sizes are compared first so memcmp never reads past the shorter buffer.
    return data.size() == bytes.size() && std::memcmp(data.data(), bytes.data(), bytes.size()) == 0;
}

// One 40 by 20 PNG shared by the tests.
const bytes_t picture = png(40, 20);

} // namespace

TEST(WorktableImages, PicturesMakeAndDropTheirParts)
{
    sheet s;
    const std::string path = write_file("picture.png", picture);
    // A one-cell picture from a file returns a positive id, creates the drawing part and one image
    // part holding the file's bytes, typed from the PNG.
    const xq::image_id_t first = s.table.add_image_with_one_cell(path, 2, 2, 0, 0, 1.0, 0, 0, nullptr);
    ASSERT_GT(first, 0);
    ASSERT_NE(s.drawing(), nullptr);
    auto images = s.images(s.drawing());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(holds(*images[0], picture));
    EXPECT_TRUE(images[0]->has_image_id(first));
    EXPECT_EQ(images[0]->get_content_type(), "image/png");
    EXPECT_EQ(images[0]->file_extension(), "png");

    // The public interface names no image part, so the same file gets a part of its own.
    const xq::image_id_t second =
        s.table.add_image_with_two_cells(xq::mta::image::edit_as_enum::one_cell, path, 5, 1, 8, 3, 0, 0, 0, 0, nullptr);
    ASSERT_GT(second, 0);
    EXPECT_EQ(s.images(s.drawing()).size(), 2u);

    // Removing the first id drops its part but keeps the drawing while the second picture remains.
    s.table.remove_image_by_id(first);
    ASSERT_NE(s.drawing(), nullptr);
    images = s.images(s.drawing());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0]->has_image_id(second));
    EXPECT_EQ(s.placed(), 1u);

    // Removing the last picture by index also drops the drawing part.
    s.table.remove_image_by_index(0);
    EXPECT_EQ(s.drawing(), nullptr);
    EXPECT_EQ(s.placed(), 0u);
}

TEST(WorktableImages, RefusalsAndUnknownIdsChangeNoPart)
{
    sheet s;
    // The path in the temp dir is never written, so the file picture is refused, as are 4 bytes of
    // junk, and no part appears.
    const std::string missing = (std::filesystem::path(testing::TempDir()) / "missing.png").string();
    EXPECT_LE(s.table.add_absolute_image(missing, 0, 0, 0, 0, 1.0, nullptr), 0);
    EXPECT_LE(s.table.add_mem_image_with_one_cell("junk", 4, 1, 1, 0, 0, 1.0, 0, 0, nullptr), 0);
    EXPECT_EQ(s.part.get_child_parts().size(), 0u);

    const xq::image_id_t id = s.table.add_mem_absolute_image(picture.data(), picture.size(), 10, 10, 0, 0, 1.0, nullptr);
    ASSERT_GT(id, 0);
    // An unknown id and index 7 are ignored, leaving the one picture and part.
    s.table.remove_image_by_id(id + 100);
    s.table.remove_image_by_index(7);
    EXPECT_EQ(s.images(s.drawing()).size(), 1u);
    EXPECT_EQ(s.placed(), 1u);
}

TEST(WorktableImages, SharedImagePartLosesOnlyTheRemovedId)
{
    sheet s;
    const xq::image_id_t first =
        s.table.add_mem_image_with_one_cell(picture.data(), picture.size(), 1, 1, 0, 0, 1.0, 0, 0, nullptr);
    ASSERT_GT(first, 0);
    xq::image_part_t* shared = s.images(s.drawing()).at(0);
    // Passing shared as the last argument makes the second picture reuse that part, which then
    // holds both ids.
    const xq::image_id_t second = s.table.add_mem_image_with_two_cells(
        xq::mta::image::edit_as_enum::two_cell, picture.data(), picture.size(), 3, 3, 6, 6, 0, 0, 0, 0, shared);
    ASSERT_GT(second, 0);
    ASSERT_EQ(s.images(s.drawing()).size(), 1u);
    EXPECT_TRUE(shared->has_image_id(first) && shared->has_image_id(second));

    // Removing one id keeps the shared part and its bytes for the other.
    s.table.remove_image_by_id(first);
    ASSERT_EQ(s.images(s.drawing()).size(), 1u);
    EXPECT_FALSE(shared->has_image_id(first));
    EXPECT_TRUE(shared->has_image_id(second));
    EXPECT_TRUE(holds(*shared, picture));

    // With no id left the part goes and the drawing part with it.
    s.table.remove_image_by_id(second);
    EXPECT_EQ(s.drawing(), nullptr);
}

TEST(WorktableImages, BackgroundKeepsOnePartWithTheNewerPicture)
{
    sheet s;
    // Removing a background that was never set creates nothing.
    s.table.remove_background();
    EXPECT_EQ(s.part.get_child_parts().size(), 0u);

    const bytes_t newer = png(8, 8, 1);
    // The second background replaces the first: one part under the worktable part with the newer
    // bytes and only the newer id, and no drawing part.
    ASSERT_GE(s.table.set_background_picture(write_file("bg.png", picture), false), 0);
    const xq::image_id_t id = s.table.set_background_picture(newer.data(), newer.size(), false);
    ASSERT_GT(id, 0);
    auto images = s.images(&s.part);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(holds(*images[0], newer));
    EXPECT_TRUE(images[0]->has_image_id(id));
    EXPECT_EQ(images[0]->image_id_count(), 1u);
    EXPECT_EQ(images[0]->get_content_type(), "image/png");
    EXPECT_EQ(s.drawing(), nullptr);

    // Junk bytes return -1 and leave the current background part in place.
    EXPECT_EQ(s.table.set_background_picture("junk", 4, false), -1);
    EXPECT_EQ(s.images(&s.part).size(), 1u);

    s.table.remove_background();
    EXPECT_EQ(s.images(&s.part).size(), 0u);
    // Removal clears both the part and the manager's background id.
    EXPECT_EQ(s.table.get_image_manager()->get_backgroun_image_id(s.table.get_id()), -1);
}

TEST(WorktableImages, ImagePartsPlaceTheirOwnBytes)
{
    sheet s;
    // Builds by hand what reading a package gives: a drawing part whose anchor for rId1 points at
    // cell (3, 4) and an image part under it with the same id.
    xq::xml_part_t* drawing = s.part.create_child_part(components_test::T("drawing"), "rId1");
    xq::drawings_t::image_info anchor;
    anchor.anchor = 1;
    anchor.cell_row = 3;
    anchor.cell_col = 4;
    static_cast<xq::drawings_t*>(drawing->get_component())->anchors().emplace("rId1", anchor);
    auto* image = static_cast<xq::image_part_t*>(drawing->create_child_part(components_test::T("image"), "rId1"));
    image->set_image_data(picture.data(), static_cast<std::uint32_t>(picture.size()));
    // data_handler registers the bytes with the manager at the anchor's cell and ties the part to
    // the worktable.
    ASSERT_TRUE(image->data_handler());
    ASSERT_EQ(s.placed(), 1u);
    xq::image_id_t id = -1;
    s.table.get_image_manager()->get_table_image_by_index(s.table.get_id(), 0, &id);
    EXPECT_TRUE(image->has_image_id(id));
    EXPECT_EQ(s.table.get_image_manager()->get_anchor_cell(id), xq::coord_t(3, 4));
    EXPECT_EQ(image->get_worktable__(), &s.table);
    // Its one anchor is used up.
    EXPECT_FALSE(image->data_handler());
    EXPECT_EQ(s.images(drawing).size(), 1u);

    // An image part right under the worktable part is read as the background and ties to no
    // worktable.
    auto* background = static_cast<xq::image_part_t*>(s.part.create_child_part(components_test::T("image"), "rId2"));
    background->set_image_data(picture.data(), static_cast<std::uint32_t>(picture.size()));
    ASSERT_TRUE(background->data_handler());
    const xq::image_id_t bg = s.table.get_image_manager()->get_backgroun_image_id(s.table.get_id());
    EXPECT_TRUE(background->has_image_id(bg));
    EXPECT_EQ(background->get_worktable__(), nullptr);
}

TEST(WorktableImages, ImagePartTakesThePictureKind)
{
    sheet s;
    const bytes_t photo = picture_test::jpeg(16, 8);
    // JPEG bytes give the part the JPEG content type and extension.
    ASSERT_GT(s.table.add_mem_absolute_image(photo.data(), photo.size(), 0, 0, 0, 0, 1.0, nullptr), 0);
    const auto images = s.images(s.drawing());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->get_content_type(), "image/jpeg");
    EXPECT_EQ(images[0]->file_extension(), "jpeg");
    EXPECT_TRUE(holds(*images[0], photo));
}

TEST(WorktableImages, PictureOfADrawingBeingReadTouchesNoPart)
{
    using xq::mta::image::edit_as_enum;
    sheet s;
    // The placement keeps all eight positions and offsets and the edit mode, yet no drawing part
    // is created.
    const xq::image_id_t id = s.table.add_xml_mem_image_with_two_cells(
        edit_as_enum::one_cell, picture.data(), static_cast<std::uint32_t>(picture.size()), 2, 3, 6, 5, 10, 20, 30, 40,
        nullptr);
    ASSERT_GT(id, 0);
    EXPECT_EQ(s.drawing(), nullptr) << "the image part being read records the id itself";
    const xq::mta::image::table_image_t* placed = s.table.get_image_manager()->get_table_image_by_id(id);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->anchor_type, xq::mta::image::image_anchor_type_enum::two_cell);
    EXPECT_EQ(placed->edit_as, edit_as_enum::one_cell);
    const xq::mta::image::two_cell_region_t& region = placed->two_cell;
    EXPECT_EQ(std::vector<std::int64_t>({region.from_row, region.from_col, region.to_row, region.to_col,
                                         region.from_row_off, region.from_col_off, region.to_row_off,
                                         region.to_col_off}),
              std::vector<std::int64_t>({2, 3, 6, 5, 10, 20, 30, 40}));

    // A refused picture answers the manager's failure and places nothing.
    const unsigned char junk[] = {1, 2, 3};
    // Three junk bytes are refused with a result of 0 or less, so only the first picture stays
    // placed.
    EXPECT_LE(s.table.add_xml_mem_image_with_two_cells(edit_as_enum::two_cell, junk, sizeof junk, 1, 1, 2, 2, 0, 0, 0,
                                                       0, nullptr),
              0);
    EXPECT_EQ(s.placed(), 1u);
    EXPECT_EQ(s.drawing(), nullptr);
}
