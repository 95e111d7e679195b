/*
 * Places, finds and removes this sheet's pictures in the workbook's image manager, which keys them
 * by the sheet's id. The add methods check the file name before the lock. They then give the
 * worktable one of three anchors: two cells, one cell with a size and offsets, or an absolute
 * position. image_result turns the new id into the public result. Readers first ask for an image's
 * anchor type and refuse when the requested kind of position does not apply. Removal by position
 * gathers the matching ids with pictures_where before removing any, and deletion by id checks that
 * the picture belongs to this sheet.
 */
#include <cstdint>
#include <vector>

#include "api/corners.h"
#include "api/handle_frame.h"
#include "api/worktable_impl.h"
#include "common/include/runtime_message.h"
#include "mta/table/utils/drawing/image/table_image.h"
#include "xqsheet/core/components/include/worktable.h"

// The worktable handle's pictures: anchored pictures and the background. Positions, sizes and
// offsets are pixels here; offsets inside a cell are kept in EMU, as a loaded drawing gives them.
namespace xq {

namespace {

using mta::image::image_anchor_type_enum;
using mta::image::table_image_t;

constexpr const char* no_file = "The image file cannot be empty.";
constexpr const char* no_such_id = "No such image id.";

// The ids of the sheet's pictures (its background left out) that the test picks.
template <class Pick>
std::vector<image_id_t> pictures_where(const worktable_t& worktable, Pick pick)
{
    const mta::image::table_image_manager& images = *worktable.get_image_manager();
    std::vector<image_id_t> picked;
    image_id_t id = -1;
    const std::int32_t sheet = worktable.get_id();
    // Walks this sheet's images by index until the manager returns null. id is filled alongside
    // each image.
    for (std::uint64_t index = 0;; ++index) {
        const table_image_t* placed = images.get_table_image_by_index(sheet, index, &id);
        if (!placed)
            break;
        // The background shares this list, so the purpose test keeps it out of every removal by
        // position.
        if (placed->purpose == mta::image::table_image_purpose_enum::picture && pick(*placed))
            picked.push_back(id);
    }
    // Ids are gathered before any removal, so the caller's removals never change the list this
    // walk runs over.
    return picked;
}

// A failed add has its reason on the channel already.
int image_result(image_id_t id)
{
    // Ids above 0 are new pictures; 0 and every negative value become -1. Example: 7 stays 7, 0
    // gives -1.
    return id > 0 ? id : -1;
}

} // namespace

void iWorktable_impl::set_bg_picture(const char* file)
{
    if (!file) {
        refuse("The image file name cannot be empty.");
        return;
    }
    api::locked_call(m_contents->mutex, [&] { m_worktable.set_background_picture(file, false); });
}

int iWorktable_impl::add_cell_image(const char* file, int first_row, int first_col, int last_row, int last_col)
{
    // Same as the two-cell add with all four offsets zero.
    return add_image_with_two_cells(file, first_row, first_col, last_row, last_col, 0, 0, 0, 0);
}

// The picture spans its cells exactly: the offsets are taken and not used.
int iWorktable_impl::add_image_with_two_cells(const char* file, int first_row, int first_col, int last_row,
                                              int last_col, int, int, int, int)
{
    if (!file) {
        refuse(no_file);
        return -1;
    }
    range_t range = api::ordered_range(first_row, first_col, last_row, last_col);
    // The picture ends at the top-left corner of the cell after the last one, which must exist.
    if (range.last.row == INT32_MAX || range.last.col == INT32_MAX) {
        // An INT32_MAX corner would overflow on the increment below, so it is refused first.
        refuse("Row or column is out of range.");
        return -1;
    }
    // The to-corner moves one past the last cell: rows 2 to 4 and columns 1 to 3 give an anchor
    // from (2, 1) to (5, 4).
    ++range.last.row;
    ++range.last.col;
    // The widened range is what gets checked, so the cell after the last one must also lie on the
    // sheet.
    if (!m_worktable.valid_range(range)) {
        refuse("Row or column is out of range.");
        return -1;
    }
    return api::locked_call(m_contents->mutex, -1, [&] {
        // All four offsets are zero, so the picture runs from the first cell's corner to the
        // widened to-corner.
        return image_result(m_worktable.add_image_with_two_cells(mta::image::edit_as_enum::two_cell, file,
                                                                 range.first.row, range.first.col, range.last.row,
                                                                 range.last.col, 0, 0, 0, 0, nullptr));
    });
}

int iWorktable_impl::add_image_with_one_cell(const char* file, int row, int col, int width, int height, double scale,
                                             int x_offset, int y_offset)
{
    if (!file) {
        refuse(no_file);
        return -1;
    }
    // Pixel offsets become EMU by multiplying by emu_per_pixel. The y offset becomes the row
    // offset and x the column offset, so x_offset 4 gives col_off = 4 * emu_per_pixel.
    const std::int64_t row_off = y_offset * mta::image::emu_per_pixel;
    const std::int64_t col_off = x_offset * mta::image::emu_per_pixel;
    return api::locked_call(m_contents->mutex, -1, [&] {
        return image_result(
            m_worktable.add_image_with_one_cell(file, row, col, width, height, scale, row_off, col_off, nullptr));
    });
}

int iWorktable_impl::add_absolute_image(const char* file, int x, int y, int width, int height, double scale)
{
    if (!file) {
        refuse(no_file);
        return -1;
    }
    return api::locked_call(m_contents->mutex, -1, [&] {
        // Position, size and scale pass through unchanged. Only the id is mapped by image_result.
        return image_result(m_worktable.add_absolute_image(file, x, y, width, height, scale, nullptr));
    });
}

// The image manager keeps its own lock.
int iWorktable_impl::image_num() const
{
    // This runs without the contents mutex. An exception from the manager becomes a refusal
    // carrying its message, with a count of 0.
    try {
        return static_cast<int>(m_worktable.get_image_manager()->image_count(m_worktable.get_id()));
    } catch (const std::exception& e) {
        refuse(e.what());
        return 0;
    }
}

int iWorktable_impl::get_image_id(int index) const
{
    // The index is handed to the manager as given. -1 is the fallback.
    return api::locked_call(m_contents->mutex, -1,
                            [&] { return m_worktable.get_image_manager()->get_image_id(m_worktable.get_id(), index); });
}

int iWorktable_impl::image_anchor_type(int id) const
{
    return api::locked_call(m_contents->mutex, 0, [&] {
        // The model's anchor type is shifted up by one for the public value. 0 is the fallback.
        return static_cast<int>(m_worktable.get_image_manager()->get_anchor_type(id)) + 1;
    });
}

bool iWorktable_impl::get_anchored_cell(int id, int* row, int* col) const
{
    return api::locked_call(m_contents->mutex, false, [&] {
        const mta::image::table_image_manager& images = *m_worktable.get_image_manager();
        // A position on the sheet is no cell: answering 0, 0 would read as a cell.
        if (images.get_anchor_type(id) == image_anchor_type_enum::absolute)
            return refuse("This image is not anchored with cells.");
        // For a cell-anchored picture, row and col are each written only when their pointer is
        // given.
        const coord_t cell = images.get_anchor_cell(id);
        if (row)
            *row = cell.row;
        if (col)
            *col = cell.col;
        return true;
    });
}

bool iWorktable_impl::get_absolute_coord(int id, int* x, int* y) const
{
    return api::locked_call(m_contents->mutex, false, [&] {
        const mta::image::table_image_manager& images = *m_worktable.get_image_manager();
        if (images.get_anchor_type(id) != image_anchor_type_enum::absolute)
            return refuse("This image is not absolutely anchored.");
        const coord_t position = images.get_absolute_coord(id);
        // x comes from the coordinate's col field and y from its row field.
        if (x)
            *x = position.col;
        if (y)
            *y = position.row;
        return true;
    });
}

// Through the worktable, so that the picture's image part and an emptied drawing go with it.
// Only this sheet's pictures: another sheet's parts are not this handle's to change.
void iWorktable_impl::delete_image(int id)
{
    api::locked_call(m_contents->mutex, [&] {
        const table_image_t* placed = m_worktable.get_image_manager()->get_table_image_by_id(id);
        // An unknown id and an id of another sheet are refused alike.
        if (!placed || placed->sheet_id != m_worktable.get_id()) {
            refuse(no_such_id);
            return;
        }
        // The background is removed through remove_background; every other picture through
        // remove_image_by_id.
        if (placed->purpose == mta::image::table_image_purpose_enum::background)
            m_worktable.remove_background();
        else
            m_worktable.remove_image_by_id(id);
    });
}

void iWorktable_impl::remove_image(int row, int col)
{
    api::locked_call(m_contents->mutex, [&] {
        const auto ids = pictures_where(m_worktable, [row, col](const table_image_t& placed) {
            // A one-cell picture matches on its anchor cell, and a two-cell picture on its
            // from-corner only. A picture that merely covers the cell stays, and absolute pictures
            // never match.
            if (placed.anchor_type == image_anchor_type_enum::one_cell)
                return placed.one_cell.row == row && placed.one_cell.col == col;
            return placed.anchor_type == image_anchor_type_enum::two_cell && placed.two_cell.from_row == row
                   && placed.two_cell.from_col == col;
        });
        // Every match is removed, so two pictures anchored at the same cell both go.
        for (const image_id_t id : ids)
            m_worktable.remove_image_by_id(id);
    });
}

void iWorktable_impl::remove_absolute_image(int x, int y)
{
    api::locked_call(m_contents->mutex, [&] {
        const auto ids = pictures_where(m_worktable, [x, y](const table_image_t& placed) {
            // Only absolute pictures at exactly this x and y match.
            return placed.anchor_type == image_anchor_type_enum::absolute && placed.absolute.x == x
                   && placed.absolute.y == y;
        });
        for (const image_id_t id : ids)
            m_worktable.remove_image_by_id(id);
    });
}

} // namespace xq
