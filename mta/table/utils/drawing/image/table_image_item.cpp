/*
 * Builds a placed image record and fills in its anchor. Absolute and one-cell anchors get a size
 * derived from the picture when none was given; a two-cell region and its edit behaviour are
 * stored as given.
 */
#include "mta/table/utils/drawing/image/table_image_item.h"

namespace xq::mta::image {

namespace {

void fill_size(int32_t& cx, int32_t& cy, double scale, const img::image_t& picture)
{
    // A size given in either dimension is kept as it is; only 0 and 0 together are filled.
    if (cx != 0 || cy != 0)
        return;
    const rect_size<int> size = picture.get_image_rect();
    // The cast truncates toward zero: a 200 by 100 picture at scale 1.5 gives 300 by 150, and at
    // 0.333 gives 66 by 33.
    cx = static_cast<int32_t>(size.width * scale);
    cy = static_cast<int32_t>(size.height * scale);
}

} // namespace

table_image_t::table_image_t(int32_t sheet, std::shared_ptr<img::image_t> picture, table_image_purpose_enum use)
    : purpose(use), sheet_id(sheet), image(std::move(picture))
{
}

void table_image_t::anchor_absolutely(const absolute_region_t& region)
{
    anchor_type = image_anchor_type_enum::absolute;
    absolute = region;
    recalc_absolute_region();
}

void table_image_t::anchor_with_one_cell(const one_cell_region_t& region)
{
    anchor_type = image_anchor_type_enum::one_cell;
    one_cell = region;
    recalc_one_cell_region();
}

void table_image_t::anchor_with_two_cells(const two_cell_region_t& region, edit_as_enum edit)
{
    edit_as = edit;
    two_cell = region;
}

void table_image_t::recalc_absolute_region()
{
    // The record's image is dereferenced, so it must be set.
    fill_size(absolute.cx, absolute.cy, absolute.scale, *image);
}

void table_image_t::recalc_one_cell_region()
{
    fill_size(one_cell.cx, one_cell.cy, one_cell.scale, *image);
}

} // namespace xq::mta::image
