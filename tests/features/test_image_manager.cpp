/*
 * Tests the table image manager, which places pictures on sheets from files or memory with
 * one-cell, absolute or two-cell anchors, keeps one background per sheet, and looks up and removes
 * placements by id, cell, point or index. The fixture holds one manager and a 200 by 100 PNG, and
 * its helpers add that picture on sheet 1 unless told otherwise. Ids come from one counter shared
 * by every sheet and every kind: here they start at 3 and rise by 2, and a failed add takes none.
 * Identical picture bytes are stored once and shared, and failures leave a text in runtime_message
 * that the tests read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/table/utils/drawing/image/table_image.h"
#include "support/last_message.h"
#include "support/picture_bytes.h"

using namespace xq::mta::image;
using xq::image_id_t;
using picture_test::png;
using picture_test::write_file;

namespace {

// Adds an empty message so that each following check sees only what the next call adds.
void clear_message()
{
    xq::runtime_message::get().add_msg("");
}

// A cx and cy of 0 lets the size come from the picture times the scale, as the size cases below
// trace.
one_cell_region_t one_cell(int32_t row, int32_t col, int32_t cx = 0, int32_t cy = 0, double scale = 1.0)
{
    one_cell_region_t region;
    region.row = row;
    region.col = col;
    region.cx = cx;
    region.cy = cy;
    region.scale = scale;
    return region;
}

absolute_region_t absolute(int32_t x, int32_t y, int32_t cx = 0, int32_t cy = 0, double scale = 1.0)
{
    absolute_region_t region;
    region.x = x;
    region.y = y;
    region.cx = cx;
    region.cy = cy;
    region.scale = scale;
    return region;
}

struct Images : ::testing::Test {
    table_image_manager images;
    std::vector<unsigned char> picture = png(200, 100);

    // Both helpers add the fixture picture from memory and return the new id or -1.
    image_id_t add_one_cell(const one_cell_region_t& region, int32_t sheet = 1)
    {
        return images.add_mem_image_with_one_cell(sheet, picture.data(), picture.size(), region);
    }
    image_id_t add_absolute(const absolute_region_t& region, int32_t sheet = 1)
    {
        return images.add_absolute_memory_image(sheet, picture.data(), picture.size(), region);
    }
};

} // namespace

TEST_F(Images, IdsRunThreeFiveSevenAndFailuresTakeNone)
{
    // The two failing adds after this one return -1 without taking an id, so the next success gets
    // 5.
    EXPECT_EQ(add_one_cell(one_cell(1, 1)), 3);
    EXPECT_EQ(add_one_cell(one_cell(0, 1)), -1);
    EXPECT_EQ(images.add_image_with_one_cell(1, "", one_cell(1, 1)), -1);
    EXPECT_EQ(add_absolute(absolute(5, 5)), 5);
    // A two-cell add on sheet 2 takes the next id, 7, because ids are not per sheet, though the
    // counts are.
    EXPECT_EQ(images.add_mem_image_with_two_cells(2, edit_as_enum::one_cell, picture.data(),
                                                  static_cast<uint32_t>(picture.size()), 1, 1, 3, 3, 0, 0, 0, 0),
              7);
    EXPECT_EQ(images.image_count(1), 2u);
    EXPECT_EQ(images.image_count(2), 1u);
    EXPECT_EQ(images.get_table_image_by_id(7)->edit_as, edit_as_enum::one_cell);
}

TEST_F(Images, TheSamePictureIsStoredOnce)
{
    // copy.png holds the same bytes under another path, and other.png is stored as a separate
    // picture, so sharing follows content and not path.
    const std::string path = write_file("same.png", picture);
    const std::string copy = write_file("copy.png", picture);
    const std::string other = write_file("other.png", png(200, 100, 1));

    const image_id_t a = images.add_image_with_one_cell(1, path, one_cell(1, 1));
    const image_id_t b = images.add_image_with_one_cell(2, path, one_cell(2, 2));
    const image_id_t c = images.add_absolute_image(1, copy, absolute(0, 0));
    const image_id_t d = add_one_cell(one_cell(4, 4));
    const image_id_t e = images.add_image_with_two_cells(1, edit_as_enum::two_cell, other, 1, 1, 2, 2, 0, 0, 0, 0);
    // b on another sheet, c from another file and d from memory all point at the stored image of
    // a.
    const auto shared = images.get_table_image_by_id(a)->image;
    for (const image_id_t id : {b, c, d})
        EXPECT_EQ(images.get_table_image_by_id(id)->image, shared) << id;
    EXPECT_NE(images.get_table_image_by_id(e)->image, shared);

    // Removal keeps the stored picture: placing it again finds it.
    images.remove_table_image(1);
    images.remove_table_image(2);
    EXPECT_EQ(images.get_table_image_by_id(add_one_cell(one_cell(1, 1)))->image, shared);
}

TEST_F(Images, RegionsAreCheckedAndSizedFromThePicture)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Expected sizes: 200x100 at scale 0.5 gives 100x50, and a given 30x40 is kept whatever the
    // scale. At scale 0.001 the size would be 0.2 by 0.1, which is stored as 0 by 0.
    const struct {
        one_cell_region_t region;
        int32_t cx, cy; // -1: refused
    } cases[] = {
        {one_cell(1, 1, 0, 0, 0.5), 100, 50},
        {one_cell(1, 1, 30, 40, 7.0), 30, 40},
        {one_cell(1048576, 16384), 200, 100},
        {one_cell(1, 1, 0, 0, 0.001), 0, 0},
        {one_cell(0, 1), -1, -1},
        {one_cell(1, 16385), -1, -1},
        {one_cell(1048577, 1), -1, -1},
        {one_cell(1, 1, 0, 40), -1, -1},
        {one_cell(1, 1, -5, -5), -1, -1},
        {one_cell(1, 1, 0, 0, 0.0), -1, -1},
        {one_cell(1, 1, 0, 0, -1.0), -1, -1},
        {one_cell(1, 1, 0, 0, nan), -1, -1},
        {one_cell(1, 1, 0, 0, inf), -1, -1},
        {one_cell(1, 1, 30, 40, nan), -1, -1},
        // 200 * 2e7 pixels does not fit an int32.
        {one_cell(1, 1, 0, 0, 2e7), -1, -1},
    };
    // Refused cases are a single given size, negative sizes, a row or column past 1048576 or
    // 16384, and a zero, negative, NaN or infinite scale, even when a given size leaves the scale
    // unused.
    for (const auto& c : cases) {
        clear_message();
        const image_id_t id = add_one_cell(c.region);
        const one_cell_region_t& r = c.region;
        const std::string label = std::to_string(r.row) + "," + std::to_string(r.col) + " " + std::to_string(r.cx)
                                  + "x" + std::to_string(r.cy) + " * " + std::to_string(r.scale);
        if (c.cx < 0) {
            EXPECT_EQ(id, -1) << label;
            EXPECT_EQ(last_message(), "Incorrect image size or scaling factor.") << label;
            continue;
        }
        ASSERT_GT(id, 0) << label;
        const table_image_t* placed = images.get_table_image_by_id(id);
        EXPECT_EQ(placed->anchor_type, image_anchor_type_enum::one_cell);
        EXPECT_EQ(placed->one_cell.cx, c.cx) << label;
        EXPECT_EQ(placed->one_cell.cy, c.cy) << label;
    }

    // The absolute kind shares the rules with its own message, and its position must not be negative.
    const image_id_t id = add_absolute(absolute(7, 9, 0, 0, 0.5));
    // Scale 0.5 halves 200x100 here just as it does for the one-cell kind.
    EXPECT_EQ(images.get_table_image_by_id(id)->absolute.cx, 100);
    EXPECT_EQ(images.get_table_image_by_id(id)->absolute.cy, 50);
    // Bad cases are a negative x, a single given size, a NaN scale, and scale 1e10, which at 200
    // pixels far exceeds int32.
    for (const absolute_region_t& bad : {absolute(-1, 0), absolute(0, 0, 10, 0), absolute(0, 0, 0, 0, nan),
                                         absolute(0, 0, 0, 0, 1e10)}) {
        clear_message();
        EXPECT_EQ(add_absolute(bad), -1);
        EXPECT_EQ(last_message(), "Incorrect image dimensions or scaling factor.");
    }
}

TEST_F(Images, TwoCellCornersAreOrderedInPlace)
{
    // This form takes an image that is already loaded and the region by reference, and it writes
    // the ordered corners back into the region.
    auto loaded = std::make_shared<xq::img::image_t>();
    ASSERT_TRUE(loaded->load_from_memory(picture.data(), picture.size()));
    // The region starts at row 10, column 8 and ends at row 2, column 3. Rows and columns are
    // swapped on their own, and each offset moves with its corner, giving 2,3 with offsets 20,30
    // to 10,8 with offsets 100,80.
    two_cell_region_t region{10, 8, 2, 3, 100, 80, 20, 30};
    ASSERT_TRUE(images.add_image_with_two_cells_(1, loaded, region, edit_as_enum::absolute));
    EXPECT_EQ(region.from_row, 2);
    EXPECT_EQ(region.to_row, 10);
    EXPECT_EQ(region.from_row_off, 20);
    EXPECT_EQ(region.to_row_off, 100);
    EXPECT_EQ(region.from_col, 3);
    EXPECT_EQ(region.from_col_off, 30);
    // The anchor cell is the ordered top-left, 2,3, and the id is 3 because this is the first
    // success.
    EXPECT_EQ(images.get_anchor_cell(3), xq::coord_t(2, 3));
    EXPECT_EQ(images.get_table_image_by_id(3)->two_cell.to_col_off, 80);

    // Column 16385 is past the last column, so the add fails with the cell message.
    two_cell_region_t outside{1, 1, 2, 16385, 0, 0, 0, 0};
    EXPECT_FALSE(images.add_image_with_two_cells_(1, loaded, outside, edit_as_enum::absolute));
    EXPECT_EQ(last_message(), "Incorrect cell parameters for inserting image.");
}

TEST_F(Images, BackgroundsOnePerSheet)
{
    const image_id_t first = images.set_background_picture(1, picture.data(), static_cast<uint32_t>(picture.size()));
    const image_id_t second = images.set_background_picture(2, write_file("bg.png", picture));
    add_one_cell(one_cell(3, 2));
    add_absolute(absolute(1, 1));
    const image_id_t third = images.set_background_picture(1, picture.data(), static_cast<uint32_t>(picture.size()));
    // The backgrounds take 3 and 5, the two placements take 7 and 9, so the replacement background
    // on sheet 1 gets 11.
    EXPECT_EQ(std::vector<image_id_t>({first, second, third}), std::vector<image_id_t>({3, 5, 11}));

    // Replacing sheet 1's background drops the old one, so id 3 no longer resolves.
    EXPECT_EQ(images.get_table_image_by_id(first), nullptr);
    EXPECT_EQ(images.get_backgroun_image_id(1), third);
    EXPECT_EQ(images.get_backgroun_image_id(2), second);
    EXPECT_EQ(images.get_backgroun_image_id(3), -1);
    // Sheet 1 counts its background together with its two placed pictures.
    EXPECT_EQ(images.image_count(1), 3u);
    // A background reports a two-cell anchor at cell 0,0.
    EXPECT_EQ(images.get_anchor_type(third), image_anchor_type_enum::two_cell);
    EXPECT_EQ(images.get_anchor_cell(third), xq::coord_t(0, 0));
    EXPECT_EQ(images.get_anchor_cell(7), xq::coord_t(3, 2));

    // Refusals without a message, and failed loads with one; the background stays.
    xq::runtime_message::get().add_msg("untouched");
    EXPECT_EQ(images.set_background_picture(1, std::string()), -1);
    EXPECT_EQ(images.set_background_picture(1, nullptr, 24), -1);
    EXPECT_EQ(last_message(), "untouched");
    // A zero length with real bytes reaches the emptiness check, which sets a message, unlike the
    // null pointer above.
    EXPECT_EQ(images.set_background_picture(1, picture.data(), 0), -1);
    EXPECT_EQ(last_message(), "The image cannot be empty.");
    EXPECT_EQ(images.get_backgroun_image_id(1), third);
}

TEST_F(Images, LoadingFailuresAreReported)
{
    // A path in the test temp directory that nothing writes.
    const std::string missing = (std::filesystem::path(testing::TempDir()) / "missing.png").string();
    // The bytes exist on disk but do not load as an image, so this fails with the same message as
    // a missing file.
    const std::string junk = write_file("junk.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    const unsigned char* bytes = picture.data();
    const uint64_t wrapping = (uint64_t{1} << 32) + picture.size();
    // Each case pairs an add with the exact message it must leave: an empty file name, a missing
    // file, a junk file, a null or zero-length buffer, 3 bytes of a real picture, and the wrapping
    // length.
    const struct {
        std::function<image_id_t()> add;
        std::string message;
    } cases[] = {
        {[&] { return images.add_absolute_image(1, "", absolute(0, 0)); }, "The image file name cannot be empty."},
        {[&] { return images.add_image_with_one_cell(1, missing, one_cell(1, 1)); }, "Failed to load file: " + missing},
        {[&] { return images.add_image_with_two_cells(1, edit_as_enum::two_cell, junk, 1, 1, 1, 1, 0, 0, 0, 0); },
         "Failed to load file: " + junk},
        {[&] { return images.add_absolute_memory_image(1, nullptr, 24, absolute(0, 0)); }, "The image cannot be empty."},
        {[&] { return images.add_mem_image_with_one_cell(1, bytes, 0, one_cell(1, 1)); }, "The image cannot be empty."},
        {[&] { return images.add_mem_image_with_two_cells(1, edit_as_enum::two_cell, bytes, 3, 1, 1, 1, 1, 0, 0, 0, 0); },
         "Failed to load memory image."},
        // 2^32 + 25 would wrap to 25 bytes in 32 bits: refused before a byte is read.
        {[&] { return images.add_mem_image_with_one_cell(1, bytes, wrapping, one_cell(1, 1)); },
         "Failed to load memory image."},
        {[&] { return images.add_absolute_memory_image(1, bytes, wrapping, absolute(0, 0)); },
         "Failed to load memory image."},
    };
    for (const auto& c : cases) {
        clear_message();
        EXPECT_EQ(c.add(), -1) << c.message;
        EXPECT_EQ(last_message(), c.message);
    }
    // Nothing was placed, and the next success still gets the first id, 3, so no failure took an
    // id.
    EXPECT_EQ(images.image_count(1), 0u);
    EXPECT_EQ(add_one_cell(one_cell(1, 1)), 3);
}

TEST_F(Images, UnknownIdsAndWrongAnchorKinds)
{
    // No image exists yet, so all three ids are unknown; the text is checked for get_anchor_type
    // and only the exception type for the other two.
    for (const image_id_t id : {-1, 0, 3}) {
        try {
            images.get_anchor_type(id);
            ADD_FAILURE() << id;
        } catch (const xq::mta_error& e) {
            EXPECT_STREQ(e.what(), "No such image id.");
        }
        EXPECT_THROW(images.get_anchor_cell(id), xq::mta_error);
        EXPECT_THROW(images.get_absolute_coord(id), xq::mta_error);
    }
    const image_id_t cell = add_one_cell(one_cell(3, 2));
    const image_id_t placed = add_absolute(absolute(40, 30));
    // The point x 40, y 30 comes back as coord_t(30, 40), with y first, the same row-then-column
    // order get_anchor_cell uses.
    EXPECT_EQ(images.get_absolute_coord(placed), xq::coord_t(30, 40));
    // Asking for the wrong anchor kind does not throw: it returns an empty coord_t and leaves a
    // message.
    EXPECT_EQ(images.get_anchor_cell(placed), xq::coord_t());
    EXPECT_EQ(last_message(), "This image is not anchored with cells.");
    EXPECT_EQ(images.get_absolute_coord(cell), xq::coord_t());
    EXPECT_EQ(last_message(), "This image is not absolutely anchored.");

    images.delete_table_image_by_id(cell);
    clear_message();
    // Deleting the same id again fails with a message, and the absolute image stays.
    images.delete_table_image_by_id(cell);
    EXPECT_EQ(last_message(), "No such image id.");
    EXPECT_EQ(images.image_count(1), 1u);
}

TEST_F(Images, RemovalByCellPositionAndIndex)
{
    // Sheet 1 gets a one-cell at 3,2, a two-cell from 3,2, an absolute at x 3, y 2 and a one-cell
    // at 4,2, while sheet 2 gets another one-cell at 3,2.
    const image_id_t a = add_one_cell(one_cell(3, 2));
    images.add_mem_image_with_two_cells(1, edit_as_enum::two_cell, picture.data(), static_cast<uint32_t>(picture.size()),
                                        3, 2, 5, 5, 0, 0, 0, 0);
    const image_id_t other_sheet = add_one_cell(one_cell(3, 2), 2);
    const image_id_t at_point = add_absolute(absolute(3, 2));
    const image_id_t elsewhere = add_one_cell(one_cell(4, 2));

    // An absolute picture at x 3, y 2 is not anchored at a cell, nor the reverse.
    images.remove_absolute_image(1, 2, 3);
    EXPECT_EQ(images.image_count(1), 4u);
    // Removing by cell 3,2 takes both the one-cell and the two-cell anchored there, but not sheet
    // 2's picture.
    images.remove_image(1, 3, 2);
    EXPECT_EQ(images.image_count(1), 2u);
    EXPECT_EQ(images.get_table_image_by_id(a), nullptr);
    EXPECT_NE(images.get_table_image_by_id(other_sheet), nullptr);

    // A sheet's images are indexed in the order of placing.
    image_id_t id = -1;
    // After the removal, at_point is at index 0 and elsewhere at index 1 on sheet 1.
    ASSERT_NE(images.get_table_image_by_index(1, 1, &id), nullptr);
    EXPECT_EQ(id, elsewhere);
    EXPECT_EQ(images.get_image_id(1, 0), at_point);
    EXPECT_EQ(images.get_image_id(1, 2), -1);
    EXPECT_EQ(images.get_image_id(1, -1), -1);
    EXPECT_EQ(images.get_table_image_by_index(1, 2), nullptr);

    images.remove_absolute_image(1, 3, 2);
    // Index 5 is past the end and removes nothing.
    images.delete_table_image_by_index(1, 5);
    EXPECT_EQ(images.image_count(1), 1u);
    images.delete_table_image_by_index(1, 0);
    EXPECT_EQ(images.image_count(1), 0u);
    EXPECT_EQ(images.image_count(2), 1u);

    std::vector<image_id_t> walked;
    // Iterating the manager yields id and placed-image pairs from every sheet, and only sheet 2's
    // image is left.
    for (const auto& [placed_id, placed] : images)
        walked.push_back(placed_id);
    EXPECT_EQ(walked, std::vector<image_id_t>{other_sheet});
}

TEST_F(Images, ImagePathsKeepTheFirstText)
{
    const image_id_t id = add_one_cell(one_cell(1, 1));
    const xq::img::image_t* stored = images.get_table_image_by_id(id)->image.get();
    EXPECT_TRUE(images.get_image_path(stored).empty());
    // The first path set for a stored image is kept and later ones are ignored until
    // clear_image_paths empties them all.
    images.set_image_path(stored, "xl/media/image1.png");
    images.set_image_path(stored, "xl/media/image9.png");
    EXPECT_EQ(images.get_image_path(stored), "xl/media/image1.png");
    images.clear_image_paths();
    EXPECT_TRUE(images.get_image_path(stored).empty());
}

TEST_F(Images, PlacingFromTwoThreadsHandsOutEveryIdOnce)
{
    constexpr int per_thread = 2000;
    std::vector<image_id_t> ids[2];
    // Two threads add 2000 pictures each, to different sheets, through one manager.
    auto place = [&](int sheet) {
        for (int i = 0; i < per_thread; ++i)
            ids[sheet - 1].push_back(add_one_cell(one_cell(i + 1, 1), sheet));
    };
    std::thread first(place, 1);
    std::thread second(place, 2);
    first.join();
    second.join();

    std::set<image_id_t> all(ids[0].begin(), ids[0].end());
    all.insert(ids[1].begin(), ids[1].end());
    EXPECT_EQ(all.size(), 2u * per_thread);
    EXPECT_EQ(*all.begin(), 3);
    // 1 + 2 * 2 * 2000 is 8001, the 4000th odd id counting from 3, so the ids fill the range with
    // no gaps or repeats.
    EXPECT_EQ(*all.rbegin(), 1 + 2 * 2 * per_thread);
    EXPECT_EQ(images.image_count(1) + images.image_count(2), 2u * per_thread);
}
