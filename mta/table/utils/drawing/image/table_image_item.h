#pragma once

#include <cstdint>
#include <memory>

#include "common/include/image/image.h"
#include "mta/table/utils/drawing/image/image_region.h"

namespace xq::mta::image {

// One picture placed on a sheet (the registry id of the sheet's table). Every region exists;
// only the one named by anchor_type means anything. A background keeps the values of a new
// record: two-cell with an all-zero region.
struct table_image_t {
    table_image_t(int32_t sheet, std::shared_ptr<img::image_t> picture, table_image_purpose_enum use);

    void anchor_absolutely(const absolute_region_t& region);
    void anchor_with_one_cell(const one_cell_region_t& region);
    void anchor_with_two_cells(const two_cell_region_t& region, edit_as_enum edit);

    table_image_purpose_enum purpose;
    image_anchor_type_enum anchor_type = image_anchor_type_enum::two_cell;
    edit_as_enum edit_as = edit_as_enum::two_cell;
    two_cell_region_t two_cell;
    one_cell_region_t one_cell;
    absolute_region_t absolute;
    int32_t sheet_id;
    std::shared_ptr<img::image_t> image;

private:
    // A zero size becomes the picture's own size times the scale, truncated.
    void recalc_absolute_region();
    void recalc_one_cell_region();
};

} // namespace xq::mta::image
