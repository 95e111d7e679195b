#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/image/image.h"
#include "common/include/range.h"
#include "mta/table/utils/drawing/image/image_region.h"
#include "mta/table/utils/drawing/image/table_image_item.h"

namespace xq::mta::formula {
struct line_shift_t;
}

namespace xq::mta::image {

// The pictures of one workbook: each distinct image once, shared by every placement, and the
// placed images of all its sheets by id. A sheet's n-th image is the n-th of that sheet in id
// order, which is also the order of placing.
//
// Every operation takes the manager's lock, so the tables of one workbook may place and remove
// pictures from several threads; a record handed out stays valid until it is removed, and a
// walk with begin/end must not overlap changes.
//
// Only the paths a caller hands to an adder are opened. Recorded image paths are names that
// came with a package and are never opened.
class table_image_manager {
public:
    using placed_map = std::map<image_id_t, table_image_t>;

    table_image_manager() = default;
    table_image_manager(const table_image_manager&) = delete;
    table_image_manager& operator=(const table_image_manager&) = delete;

    // Each adder gives the new id, or -1 with the reason as the last message.
    image_id_t add_absolute_image(int32_t sheet_id, const std::string& path, absolute_region_t region);
    image_id_t add_image_with_one_cell(int32_t sheet_id, const std::string& path, one_cell_region_t region);
    image_id_t add_image_with_two_cells(int32_t sheet_id, edit_as_enum edit, const std::string& path,
                                        int32_t from_row, int32_t from_col, int32_t to_row, int32_t to_col,
                                        int64_t from_row_off, int64_t from_col_off, int64_t to_row_off,
                                        int64_t to_col_off);
    image_id_t add_absolute_memory_image(int32_t sheet_id, const void* bytes, uint64_t count,
                                         absolute_region_t region);
    image_id_t add_mem_image_with_one_cell(int32_t sheet_id, const void* bytes, uint64_t count,
                                           one_cell_region_t region);
    image_id_t add_mem_image_with_two_cells(int32_t sheet_id, edit_as_enum edit, const void* bytes, uint32_t count,
                                            int32_t from_row, int32_t from_col, int32_t to_row, int32_t to_col,
                                            int64_t from_row_off, int64_t from_col_off, int64_t to_row_off,
                                            int64_t to_col_off);

    // Placing a loaded image: false with the kind's message for a bad region. The two-cell
    // region comes back ordered.
    bool add_absolute_image_(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                             const absolute_region_t& region);
    bool add_image_with_one_cell_(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                                  const one_cell_region_t& region);
    bool add_image_with_two_cells_(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                                   two_cell_region_t& region, edit_as_enum edit);

    // The new background's id, or -1 (an empty path or null bytes without a message); the
    // sheet's former background goes.
    image_id_t set_background_picture(int32_t sheet_id, const std::string& path);
    image_id_t set_background_picture(int32_t sheet_id, const void* bytes, uint32_t count);
    image_id_t get_backgroun_image_id(int32_t sheet_id) const;

    table_image_t* get_table_image_by_id(image_id_t id);
    const table_image_t* get_table_image_by_id(image_id_t id) const;
    table_image_t* get_table_image_by_index(int32_t sheet_id, uint64_t index, image_id_t* id = nullptr);
    const table_image_t* get_table_image_by_index(int32_t sheet_id, uint64_t index, image_id_t* id = nullptr) const;
    // Background included.
    uint64_t image_count(int32_t sheet_id) const;
    image_id_t get_image_id(int32_t sheet_id, int32_t index) const;

    // These three throw mta_error "No such image id." for an unknown id.
    image_anchor_type_enum get_anchor_type(image_id_t id) const;
    // The one-cell cell or the two-cell top-left cell; an absolute anchor gives a zero coordinate
    // and a message.
    coord_t get_anchor_cell(image_id_t id) const;
    // Row y, column x; an image anchored otherwise gives a zero coordinate and a message.
    coord_t get_absolute_coord(image_id_t id) const;

    placed_map::iterator begin() { return m_placed.begin(); }
    placed_map::iterator end() { return m_placed.end(); }
    placed_map::const_iterator begin() const { return m_placed.begin(); }
    placed_map::const_iterator end() const { return m_placed.end(); }

    // An unknown id sets "No such image id." and removes nothing.
    void delete_table_image_by_id(image_id_t id);
    void delete_table_image_by_index(int32_t sheet_id, uint64_t index);
    // Pictures anchored one-cell at the cell or two-cell with it as top-left cell.
    void remove_image(int32_t sheet_id, int32_t row, int32_t col);
    void remove_absolute_image(int32_t sheet_id, int32_t x, int32_t y);
    // Removes every placed image of the sheet; the other sheets' stay.
    void remove_table_image(int32_t sheet_id);

    // The sheet's cell-anchored pictures follow its row or column edit. A picture whose anchor
    // cells are all deleted stays, shrunk to nothing where the first remaining line now is.
    void follow(int32_t sheet_id, const formula::line_shift_t& shift);

    // The first text recorded for an image object is kept.
    void set_image_path(const img::image_t* picture, std::string_view path);
    std::string_view get_image_path(const img::image_t* picture) const;
    void clear_image_paths();

private:
    // Decoding needs no lock; both give null with the message set.
    static std::unique_ptr<img::image_t> decode_file_(const std::string& path);
    static std::unique_ptr<img::image_t> decode_memory_(const void* bytes, uint64_t count);

    // The rest run under the lock.
    template <class Place>
    image_id_t add__(std::unique_ptr<img::image_t> decoded, Place place);
    // The stored image equal to the decoded one, or the decoded one shared anew.
    std::shared_ptr<img::image_t> load_image_(std::unique_ptr<img::image_t> decoded) const;
    std::shared_ptr<img::image_t> find__(const img::image_t& picture) const;
    void save_image__(const std::shared_ptr<img::image_t>& picture);
    // Inserts under the next id and keeps the image.
    image_id_t insert__(table_image_t placed);
    bool place_absolute__(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                          const absolute_region_t& region);
    bool place_one_cell__(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                          const one_cell_region_t& region);
    bool place_two_cells__(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                           two_cell_region_t& region, edit_as_enum edit);
    image_id_t set_background__(int32_t sheet_id, std::unique_ptr<img::image_t> decoded);
    image_id_t background_id__(int32_t sheet_id) const;
    const table_image_t& existing__(image_id_t id) const;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<img::image_t>> m_images;
    placed_map m_placed;
    int64_t m_counter = 1;
    std::unordered_map<const img::image_t*, std::string> m_paths;
};

} // namespace xq::mta::image
