#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/include/image/image.h"

namespace xq {
// A placed picture's id: 3, 5, 7 ... per workbook, never reused; -1 for none.
using image_id_t = int32_t;
} // namespace xq

namespace xq::mta::image {

enum class table_image_purpose_enum : int32_t { picture = 0, background = 1 };
enum class image_anchor_type_enum : int32_t { absolute = 0, one_cell = 1, two_cell = 2 };

// One picture placed on a sheet (the registry id of the sheet's table).
struct table_image_t {
    table_image_t(int32_t sheet, std::shared_ptr<img::image_t> picture, table_image_purpose_enum use)
        : purpose(use), sheet_id(sheet), image(std::move(picture))
    {
    }

    table_image_purpose_enum purpose;
    image_anchor_type_enum anchor_type = image_anchor_type_enum::two_cell;
    int32_t sheet_id;
    std::shared_ptr<img::image_t> image;
};

// The pictures of one workbook: each distinct image once, and the placed images of every
// sheet by id. Placed images are walked in id order.
class table_image_manager {
public:
    table_image_manager() = default;
    table_image_manager(const table_image_manager&) = delete;
    table_image_manager& operator=(const table_image_manager&) = delete;

    // The new background's id, or -1; the sheet's former background goes.
    image_id_t set_background_picture(int32_t sheet_id, const void* bytes, uint32_t count);
    image_id_t get_backgroun_image_id(int32_t sheet_id) const;
    uint64_t image_count(int32_t sheet_id) const;
    const table_image_t* get_table_image_by_id(image_id_t id) const;

    // An unknown id sets "No such image id." and removes nothing.
    void delete_table_image_by_id(image_id_t id);
    // Removes every placed image of the sheet; the other sheets' stay.
    void remove_table_image(int32_t sheet_id);

private:
    // The stored image equal to the bytes, or a new one; null with the message set.
    std::shared_ptr<img::image_t> load_memory_image_(const void* bytes, uint32_t count);
    void save_image__(const std::shared_ptr<img::image_t>& picture);

    std::vector<std::shared_ptr<img::image_t>> m_images;
    std::map<image_id_t, table_image_t> m_placed;
    int64_t m_counter = 1;
};

} // namespace xq::mta::image
