/*
 * Keeps a workbook's decoded pictures and their placements on sheets, keyed by ids that grow by
 * two from 3. An adder decodes a file or a byte buffer without the lock. add__ then takes the
 * lock, swaps the decoded image for an equal stored one if there is one, checks the region for the
 * anchor kind and, on success, inserts the placement under the next id. Lookups, removals and path
 * records take the same lock, and follow moves cell anchors after a sheet's row or column edit.
 * Failures report through refuse or the runtime message and give -1, false, null or a zero
 * coordinate.
 */
#include "mta/table/utils/drawing/image/table_image.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/formula/reference_shift.h"

namespace xq::mta::image {

namespace {

// Shared by the throwing lookups and by delete_table_image_by_id, so both report the same text.
constexpr const char* no_such_id = "No such image id.";

// The sheet's index-th placed image, or the end.
template <class Map>
auto nth_of_sheet(Map& placed, int32_t sheet_id, uint64_t index)
{
    auto it = placed.begin();
    // Walks in id order. The post-decrement runs only for images of the sheet because &&
    // short-circuits, so index counts down over that sheet's images alone. With index 1, the first
    // match turns it to 0 and goes on, and the second match sees 0 and stops there.
    for (; it != placed.end(); ++it)
        if (it->second.sheet_id == sheet_id && index-- == 0)
            break;
    // end() when the sheet has fewer than index+1 images, which every caller treats as not found.
    return it;
}

} // namespace

std::unique_ptr<img::image_t> table_image_manager::decode_file_(const std::string& path)
{
    // An empty path is refused here with a message, before any file is touched.
    if (path.empty()) {
        refuse("The image file name cannot be empty.");
        return nullptr;
    }
    auto picture = std::make_unique<img::image_t>();
    // A load failure adds a message naming the path rather than going through refuse; either way
    // the caller gets null and a message.
    if (!picture->load_from_file(path)) {
        runtime_message::get().add_msg("Failed to load file: " + path);
        return nullptr;
    }
    return picture;
}

std::unique_ptr<img::image_t> table_image_manager::decode_memory_(const void* bytes, uint64_t count)
{
    if (!bytes || count == 0) {
        refuse("The image cannot be empty.");
        return nullptr;
    }
    // A picture's byte count is 32-bit: a larger count must not wrap into a short one.
    auto picture = std::make_unique<img::image_t>();
    // The size check comes first, so a count above the 32-bit range is refused before
    // load_from_memory ever sees it; null bytes and a zero count were refused just above.
    if (count > std::numeric_limits<uint32_t>::max() || !picture->load_from_memory(bytes, count)) {
        refuse("Failed to load memory image.");
        return nullptr;
    }
    return picture;
}

template <class Place>
image_id_t table_image_manager::add__(std::unique_ptr<img::image_t> decoded, Place place)
{
    // A null decode already carries its message, so -1 comes back without taking the lock.
    if (!decoded)
        return -1;
    std::lock_guard lock(m_mutex);
    // On success place has run insert__, which leaves the new id in m_counter. Reading it while
    // the lock is still held makes it this placement's id and not another thread's.
    return place(load_image_(std::move(decoded))) ? static_cast<image_id_t>(m_counter) : -1;
}

std::shared_ptr<img::image_t> table_image_manager::load_image_(std::unique_ptr<img::image_t> decoded) const
{
    // Images are compared by content, so the same picture loaded twice shares one stored object
    // and the second decoded copy is freed. Nothing is stored here: the image joins m_images only
    // in insert__, so a refused placement leaves no trace.
    if (std::shared_ptr<img::image_t> stored = find__(*decoded))
        return stored;
    return std::shared_ptr<img::image_t>(std::move(decoded));
}

std::shared_ptr<img::image_t> table_image_manager::find__(const img::image_t& picture) const
{
    // Linear search over the stored images using the image type's operator==, so the cost grows
    // with the number of distinct pictures.
    auto it = std::ranges::find_if(m_images, [&](const auto& stored) { return *stored == picture; });
    return it == m_images.end() ? nullptr : *it;
}

void table_image_manager::save_image__(const std::shared_ptr<img::image_t>& picture)
{
    // Compares pointers, not contents. find__ has already mapped an equal image to the stored
    // pointer, so this only skips a second copy of the same object.
    if (std::ranges::find(m_images, picture) == m_images.end())
        m_images.push_back(picture);
}

image_id_t table_image_manager::insert__(table_image_t placed)
{
    // m_counter starts at 1 and holds the last id given, so ids run 3, 5, 7 and an id freed by
    // deletion is not handed out again.
    const auto id = static_cast<image_id_t>(m_counter + 2);
    save_image__(placed.image);
    m_placed.emplace(id, std::move(placed));
    m_counter = id;
    return id;
}

bool table_image_manager::place_absolute__(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                                           const absolute_region_t& region)
{
    // Checked against the picture's pixel size because a zero cx and cy mean the size is the
    // picture's times scale.
    if (!region.valid(picture->get_image_rect())) {
        refuse("Incorrect image dimensions or scaling factor.");
        return false;
    }
    table_image_t placed(sheet_id, picture, table_image_purpose_enum::picture);
    // Fills in the derived size when cx and cy are both 0.
    placed.anchor_absolutely(region);
    insert__(std::move(placed));
    return true;
}

bool table_image_manager::place_one_cell__(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                                           const one_cell_region_t& region)
{
    if (!region.valid(picture->get_image_rect())) {
        refuse("Incorrect image size or scaling factor.");
        return false;
    }
    table_image_t placed(sheet_id, picture, table_image_purpose_enum::picture);
    placed.anchor_with_one_cell(region);
    insert__(std::move(placed));
    return true;
}

bool table_image_manager::place_two_cells__(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                                            two_cell_region_t& region, edit_as_enum edit)
{
    // Ordered through the reference before validation, so the caller's region comes back ordered
    // even when it is then refused. For example, from_row 9 and to_row 2 become 2..9, and the row
    // offsets swap with them.
    region.order();
    if (!region.valid()) {
        refuse("Incorrect cell parameters for inserting image.");
        return false;
    }
    table_image_t placed(sheet_id, picture, table_image_purpose_enum::picture);
    placed.anchor_with_two_cells(region, edit);
    insert__(std::move(placed));
    return true;
}

image_id_t table_image_manager::add_absolute_image(int32_t sheet_id, const std::string& path,
                                                   absolute_region_t region)
{
    // The lambda captures region by reference; add__ calls it at most once, under the lock, before
    // this function returns.
    return add__(decode_file_(path), [&](const auto& picture) { return place_absolute__(sheet_id, picture, region); });
}

image_id_t table_image_manager::add_image_with_one_cell(int32_t sheet_id, const std::string& path,
                                                        one_cell_region_t region)
{
    return add__(decode_file_(path), [&](const auto& picture) { return place_one_cell__(sheet_id, picture, region); });
}

image_id_t table_image_manager::add_image_with_two_cells(int32_t sheet_id, edit_as_enum edit, const std::string& path,
                                                         int32_t from_row, int32_t from_col, int32_t to_row,
                                                         int32_t to_col, int64_t from_row_off, int64_t from_col_off,
                                                         int64_t to_row_off, int64_t to_col_off)
{
    // Built locally so place_two_cells__ can reorder it without touching the arguments.
    two_cell_region_t region{from_row, from_col, to_row, to_col, from_row_off, from_col_off, to_row_off, to_col_off};
    return add__(decode_file_(path),
                 [&](const auto& picture) { return place_two_cells__(sheet_id, picture, region, edit); });
}

image_id_t table_image_manager::add_absolute_memory_image(int32_t sheet_id, const void* bytes, uint64_t count,
                                                          absolute_region_t region)
{
    return add__(decode_memory_(bytes, count),
                 [&](const auto& picture) { return place_absolute__(sheet_id, picture, region); });
}

image_id_t table_image_manager::add_mem_image_with_one_cell(int32_t sheet_id, const void* bytes, uint64_t count,
                                                            one_cell_region_t region)
{
    return add__(decode_memory_(bytes, count),
                 [&](const auto& picture) { return place_one_cell__(sheet_id, picture, region); });
}

image_id_t table_image_manager::add_mem_image_with_two_cells(int32_t sheet_id, edit_as_enum edit, const void* bytes,
                                                             uint32_t count, int32_t from_row, int32_t from_col,
                                                             int32_t to_row, int32_t to_col, int64_t from_row_off,
                                                             int64_t from_col_off, int64_t to_row_off,
                                                             int64_t to_col_off)
{
    two_cell_region_t region{from_row, from_col, to_row, to_col, from_row_off, from_col_off, to_row_off, to_col_off};
    return add__(decode_memory_(bytes, count),
                 [&](const auto& picture) { return place_two_cells__(sheet_id, picture, region, edit); });
}

bool table_image_manager::add_absolute_image_(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                                              const absolute_region_t& region)
{
    // No decoding and no search for an equal stored image: the given pointer itself is what
    // insert__ stores.
    std::lock_guard lock(m_mutex);
    return place_absolute__(sheet_id, picture, region);
}

bool table_image_manager::add_image_with_one_cell_(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                                                   const one_cell_region_t& region)
{
    std::lock_guard lock(m_mutex);
    return place_one_cell__(sheet_id, picture, region);
}

bool table_image_manager::add_image_with_two_cells_(int32_t sheet_id, const std::shared_ptr<img::image_t>& picture,
                                                    two_cell_region_t& region, edit_as_enum edit)
{
    std::lock_guard lock(m_mutex);
    return place_two_cells__(sheet_id, picture, region, edit);
}

image_id_t table_image_manager::set_background__(int32_t sheet_id, std::unique_ptr<img::image_t> decoded)
{
    // A failed decode returns -1 before the lock, leaving the former background in place.
    if (!decoded)
        return -1;
    std::lock_guard lock(m_mutex);
    // The former id is looked up before the new background exists. Erasing it afterwards leaves
    // the new one as the sheet's background, and erase(-1) removes nothing since ids start at 3.
    const image_id_t former = background_id__(sheet_id);
    const image_id_t id =
        insert__(table_image_t(sheet_id, load_image_(std::move(decoded)), table_image_purpose_enum::background));
    m_placed.erase(former);
    return id;
}

image_id_t table_image_manager::set_background_picture(int32_t sheet_id, const std::string& path)
{
    // An empty path gives -1 here, without the message decode_file_ would set.
    return path.empty() ? -1 : set_background__(sheet_id, decode_file_(path));
}

image_id_t table_image_manager::set_background_picture(int32_t sheet_id, const void* bytes, uint32_t count)
{
    // Null bytes give -1 silently; a zero count with bytes still goes to decode_memory_ and is
    // refused there with a message.
    return bytes ? set_background__(sheet_id, decode_memory_(bytes, count)) : -1;
}

image_id_t table_image_manager::background_id__(int32_t sheet_id) const
{
    // The first background of the sheet in id order, or -1.
    for (const auto& [id, placed] : m_placed)
        if (placed.sheet_id == sheet_id && placed.purpose == table_image_purpose_enum::background)
            return id;
    return -1;
}

image_id_t table_image_manager::get_backgroun_image_id(int32_t sheet_id) const
{
    std::lock_guard lock(m_mutex);
    return background_id__(sheet_id);
}

table_image_t* table_image_manager::get_table_image_by_id(image_id_t id)
{
    std::lock_guard lock(m_mutex);
    auto it = m_placed.find(id);
    // Points into the map node, which stays put while other entries come and go; it dangles once
    // this id is erased.
    return it == m_placed.end() ? nullptr : &it->second;
}

const table_image_t* table_image_manager::get_table_image_by_id(image_id_t id) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_placed.find(id);
    return it == m_placed.end() ? nullptr : &it->second;
}

table_image_t* table_image_manager::get_table_image_by_index(int32_t sheet_id, uint64_t index, image_id_t* id)
{
    // Delegates to the const overload. The object is itself non-const here, so writing through the
    // cast result is allowed.
    return const_cast<table_image_t*>(std::as_const(*this).get_table_image_by_index(sheet_id, index, id));
}

const table_image_t* table_image_manager::get_table_image_by_index(int32_t sheet_id, uint64_t index,
                                                                   image_id_t* id) const
{
    std::lock_guard lock(m_mutex);
    auto it = nth_of_sheet(m_placed, sheet_id, index);
    if (it == m_placed.end())
        return nullptr;
    // id is written only on a match, so a caller's preset value survives a miss.
    if (id)
        *id = it->first;
    return &it->second;
}

uint64_t table_image_manager::image_count(int32_t sheet_id) const
{
    std::lock_guard lock(m_mutex);
    // Counts every purpose, so the sheet's background is included.
    return static_cast<uint64_t>(
        std::ranges::count_if(m_placed, [&](const auto& item) { return item.second.sheet_id == sheet_id; }));
}

image_id_t table_image_manager::get_image_id(int32_t sheet_id, int32_t index) const
{
    image_id_t id = -1;
    // A negative index skips the lookup; a miss leaves id at -1 because the lookup writes it only
    // on a match.
    if (index >= 0)
        get_table_image_by_index(sheet_id, static_cast<uint64_t>(index), &id);
    return id;
}

const table_image_t& table_image_manager::existing__(image_id_t id) const
{
    auto it = m_placed.find(id);
    // Thrown while the caller holds the lock; the lock_guard releases it as the exception leaves.
    if (it == m_placed.end())
        throw mta_error(no_such_id);
    return it->second;
}

image_anchor_type_enum table_image_manager::get_anchor_type(image_id_t id) const
{
    std::lock_guard lock(m_mutex);
    return existing__(id).anchor_type;
}

coord_t table_image_manager::get_anchor_cell(image_id_t id) const
{
    std::lock_guard lock(m_mutex);
    const table_image_t& placed = existing__(id);
    // An absolute anchor, or any value outside the three kinds, falls through to the refusal
    // below.
    switch (placed.anchor_type) {
    case image_anchor_type_enum::one_cell:
        return {placed.one_cell.row, placed.one_cell.col};
    case image_anchor_type_enum::two_cell:
        return {placed.two_cell.from_row, placed.two_cell.from_col};
    case image_anchor_type_enum::absolute:
        break;
    }
    refuse("This image is not anchored with cells.");
    return {};
}

coord_t table_image_manager::get_absolute_coord(image_id_t id) const
{
    std::lock_guard lock(m_mutex);
    const table_image_t& placed = existing__(id);
    if (placed.anchor_type != image_anchor_type_enum::absolute) {
        refuse("This image is not absolutely anchored.");
        return {};
    }
    // Row first, so y fills the row and x the column.
    return {placed.absolute.y, placed.absolute.x};
}

void table_image_manager::delete_table_image_by_id(image_id_t id)
{
    std::lock_guard lock(m_mutex);
    // For a map key, erase returns 0 or 1, and 0 means the id was unknown.
    if (m_placed.erase(id) == 0)
        refuse(no_such_id);
}

void table_image_manager::delete_table_image_by_index(int32_t sheet_id, uint64_t index)
{
    std::lock_guard lock(m_mutex);
    // An index past the sheet's images removes nothing and sets no message, unlike deletion by id.
    if (auto it = nth_of_sheet(m_placed, sheet_id, index); it != m_placed.end())
        m_placed.erase(it);
}

void table_image_manager::remove_image(int32_t sheet_id, int32_t row, int32_t col)
{
    std::lock_guard lock(m_mutex);
    // Tests each placed image once. Absolute anchors never match.
    std::erase_if(m_placed, [&](const auto& item) {
        const table_image_t& placed = item.second;
        if (placed.sheet_id != sheet_id)
            return false;
        if (placed.anchor_type == image_anchor_type_enum::one_cell)
            return placed.one_cell.row == row && placed.one_cell.col == col;
        return placed.anchor_type == image_anchor_type_enum::two_cell && placed.two_cell.from_row == row
               && placed.two_cell.from_col == col;
    });
}

void table_image_manager::remove_absolute_image(int32_t sheet_id, int32_t x, int32_t y)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_placed, [&](const auto& item) {
        const table_image_t& placed = item.second;
        return placed.sheet_id == sheet_id && placed.anchor_type == image_anchor_type_enum::absolute
               && placed.absolute.x == x && placed.absolute.y == y;
    });
}

void table_image_manager::remove_table_image(int32_t sheet_id)
{
    std::lock_guard lock(m_mutex);
    // The sheet's background goes too.
    std::erase_if(m_placed, [&](const auto& item) { return item.second.sheet_id == sheet_id; });
}

void table_image_manager::set_image_path(const img::image_t* picture, std::string_view path)
{
    std::lock_guard lock(m_mutex);
    // try_emplace leaves an existing entry untouched, which is what keeps the first recorded text.
    m_paths.try_emplace(picture, path);
}

std::string_view table_image_manager::get_image_path(const img::image_t* picture) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_paths.find(picture);
    // An unknown image gives an empty view. A found one refers into the stored string and stays
    // usable until clear_image_paths empties the map.
    return it == m_paths.end() ? std::string_view() : std::string_view(it->second);
}

void table_image_manager::clear_image_paths()
{
    std::lock_guard lock(m_mutex);
    m_paths.clear();
}

namespace {

// One anchor point along the edit's axis: its line and the offset into it. A point on a
// deleted line goes to the start of the first line after them.
void follow_point(int32_t& line, int64_t& offset, const formula::line_shift_t& shift)
{
    const Limits& limits = Limits::get();
    // The sheet's last row or column caps the lines moved by an insert.
    const int64_t sheet_last = shift.rows ? limits.last_row : limits.last_col;
    // Lines before the edit keep their place.
    if (line < shift.first)
        return;
    if (shift.insert) {
        line = static_cast<int32_t>(std::min<int64_t>(int64_t{line} + shift.count, sheet_last));
        return;
    }
    if (line < shift.first + shift.count) {
        line = shift.first;
        offset = 0;
        return;
    }
    line -= shift.count;
}

bool crosses(int32_t first, int32_t last, const formula::line_shift_t& shift)
{
    // The anchor's span on the other axis must lie wholly inside cross_first..cross_last for the
    // edit to move it; a picture reaching outside that span stays where it is.
    return first >= shift.cross_first && last <= shift.cross_last;
}

} // namespace

void table_image_manager::follow(int32_t sheet_id, const formula::line_shift_t& shift)
{
    for (auto& [id, placed] : m_placed) {
        // Only this sheet's pictures move; backgrounds and absolute anchors are left as they are.
        if (placed.sheet_id != sheet_id || placed.purpose != table_image_purpose_enum::picture)
            continue;
        if (placed.anchor_type == image_anchor_type_enum::two_cell) {
            two_cell_region_t& region = placed.two_cell;
            // A row edit moves both row points, each with its own offset, when the columns lie in
            // the crossed span. A column edit does the same for columns, using the rows as the
            // span. Deleting every anchored row puts both corners on first at offset 0, the shrunk
            // case.
            if (shift.rows && crosses(region.from_col, region.to_col, shift)) {
                follow_point(region.from_row, region.from_row_off, shift);
                follow_point(region.to_row, region.to_row_off, shift);
            } else if (!shift.rows && crosses(region.from_row, region.to_row, shift)) {
                follow_point(region.from_col, region.from_col_off, shift);
                follow_point(region.to_col, region.to_col_off, shift);
            }
        } else if (placed.anchor_type == image_anchor_type_enum::one_cell) {
            one_cell_region_t& region = placed.one_cell;
            // A one-cell anchor uses its single cell as the span.
            if (shift.rows && crosses(region.col, region.col, shift))
                follow_point(region.row, region.row_off, shift);
            else if (!shift.rows && crosses(region.row, region.row, shift))
                follow_point(region.col, region.col_off, shift);
        }
    }
}

} // namespace xq::mta::image
