/*
 * Places pictures on a worksheet through the sheet's image manager and mirrors them into the
 * sheet's package parts. Each add method lets the manager place the image and assign an id, then
 * record_image_ copies the placed image into the sheet's drawings part, which is created on first
 * use. Background pictures instead go into an image part directly under the sheet part. Removal
 * finds the part listing an id, prunes it, and has the manager forget the image.
 */
#include <string>

#include "mta/table/utils/drawing/image/table_image.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/image_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"

namespace xq {

using mta::image::edit_as_enum;

namespace {

// The parent's first image part that shows the image id.
image_part_t* image_part_showing(const xml_part_t& parent, image_id_t id)
{
    // Scans only the direct children of the given part; nullptr when none of its image parts lists
    // the id.
    for (const auto& child : parent.get_child_parts())
        if (child->get_kind() == image_part_t::kind && child->as<image_part_t>().has_image_id(id))
            return &child->as<image_part_t>();
    return nullptr;
}

} // namespace

// Places a file's image across two anchor cells, with offsets inside each, then mirrors it into
// the drawings part; an id of zero or below comes back unchanged and leaves the parts alone.
image_id_t worktable_t::add_image_with_two_cells(edit_as_enum edit, std::string_view file, int32_t from_row,
                                                 int32_t from_col, int32_t to_row, int32_t to_col, int64_t from_row_off,
                                                 int64_t from_col_off, int64_t to_row_off, int64_t to_col_off,
                                                 image_part_t* image_part)
{
    const image_id_t id = get_image_manager()->add_image_with_two_cells(
        get_id(), edit, std::string(file), from_row, from_col, to_row, to_col, from_row_off, from_col_off, to_row_off,
        to_col_off);
    return record_image_(id, image_part);
}

image_id_t worktable_t::add_mem_image_with_two_cells(edit_as_enum edit, const void* bytes, uint32_t size,
                                                     int32_t from_row, int32_t from_col, int32_t to_row, int32_t to_col,
                                                     int64_t from_row_off, int64_t from_col_off, int64_t to_row_off,
                                                     int64_t to_col_off, image_part_t* image_part)
{
    const image_id_t id = get_image_manager()->add_mem_image_with_two_cells(
        get_id(), edit, bytes, size, from_row, from_col, to_row, to_col, from_row_off, from_col_off, to_row_off,
        to_col_off);
    return record_image_(id, image_part);
}

// Places the in-memory image with the manager only: nothing is written to a drawings part, and the
// manager's id comes back as it is.
image_id_t worktable_t::add_xml_mem_image_with_two_cells(edit_as_enum edit, const void* bytes, uint32_t size,
                                                         int32_t from_row, int32_t from_col, int32_t to_row,
                                                         int32_t to_col, int64_t from_row_off, int64_t from_col_off,
                                                         int64_t to_row_off, int64_t to_col_off, image_part_t*)
{
    return get_image_manager()->add_mem_image_with_two_cells(get_id(), edit, bytes, size, from_row, from_col, to_row,
                                                             to_col, from_row_off, from_col_off, to_row_off,
                                                             to_col_off);
}

// Anchors at one cell; width, height and scale reach the manager as the cx, cy and scale fields of
// one position record.
image_id_t worktable_t::add_image_with_one_cell(std::string_view file, int32_t row, int32_t col, int32_t width,
                                                int32_t height, double scale, int64_t row_off, int64_t col_off,
                                                image_part_t* image_part)
{
    const image_id_t id = get_image_manager()->add_image_with_one_cell(
        get_id(), std::string(file),
        {.row = row, .col = col, .col_off = col_off, .row_off = row_off, .cx = width, .cy = height, .scale = scale});
    return record_image_(id, image_part);
}

image_id_t worktable_t::add_mem_image_with_one_cell(const void* bytes, uint32_t size, int32_t row, int32_t col,
                                                    int32_t width, int32_t height, double scale, int64_t row_off,
                                                    int64_t col_off, image_part_t* image_part)
{
    const image_id_t id = get_image_manager()->add_mem_image_with_one_cell(
        get_id(), bytes, size,
        {.row = row, .col = col, .col_off = col_off, .row_off = row_off, .cx = width, .cy = height, .scale = scale});
    return record_image_(id, image_part);
}

// Positions by x and y rather than by cells; the other steps match the cell-anchored adders.
image_id_t worktable_t::add_absolute_image(std::string_view file, int32_t x, int32_t y, int32_t width, int32_t height,
                                           double scale, image_part_t* image_part)
{
    const image_id_t id = get_image_manager()->add_absolute_image(
        get_id(), std::string(file), {.x = x, .y = y, .cx = width, .cy = height, .scale = scale});
    return record_image_(id, image_part);
}

image_id_t worktable_t::add_mem_absolute_image(const void* bytes, uint32_t size, int32_t x, int32_t y, int32_t width,
                                               int32_t height, double scale, image_part_t* image_part)
{
    const image_id_t id = get_image_manager()->add_absolute_memory_image(
        get_id(), bytes, size, {.x = x, .y = y, .cx = width, .cy = height, .scale = scale});
    return record_image_(id, image_part);
}

// Shared tail of the adders: the placed image's type and bytes go into the sheet's drawings part
// under the id, along with the caller's image part.
image_id_t worktable_t::record_image_(image_id_t id, image_part_t* image_part)
{
    if (id <= 0)
        return id;
    const mta::image::table_image_t* placed = get_image_manager()->get_table_image_by_id(id);
    const img::image_t& picture = *placed->image;
    auto& drawing = create_drawings_part_if_not_exists__()->as<drawings_part_t>();
    drawing.set_image(picture.get_type(), id, picture.get_data(), picture.get_data_size(), image_part);
    return id;
}

// The manager stores the picture as this sheet's background; record_background_ then mirrors it
// into a part.
image_id_t worktable_t::set_background_picture(std::string_view file, bool)
{
    return record_background_(get_image_manager()->set_background_picture(get_id(), std::string(file)));
}

image_id_t worktable_t::set_background_picture(const void* bytes, uint32_t size, bool)
{
    return record_background_(get_image_manager()->set_background_picture(get_id(), bytes, size));
}

// Any negative id collapses to -1; zero and above go on to fill the sheet's image part and are
// returned.
image_id_t worktable_t::record_background_(image_id_t id)
{
    if (id < 0)
        return -1;
    // Reuses the sheet's first image part when one exists, so repeated calls overwrite the same
    // part.
    set_bg_image_part__(*create_bg_image_part_if_not_exists__(), id);
    return id;
}

// The image part under the sheet part that lists the background id is erased, and the manager then
// deletes the image even when no such part was found; ids below 1 change nothing.
void worktable_t::remove_background()
{
    const image_id_t id = get_image_manager()->get_backgroun_image_id(get_id());
    if (id < 1)
        return;
    if (image_part_t* shown = image_part_showing(part_(), id))
        part_().erase_subpart(shown);
    get_image_manager()->delete_table_image_by_id(id);
}

// Nothing changes unless the manager knows the id, the sheet has a drawings part, and one of its
// image parts lists the id.
void worktable_t::remove_image_by_id(image_id_t id)
{
    mta::image::table_image_manager& images = *get_image_manager();
    if (!images.get_table_image_by_id(id))
        return;
    xml_part_t* drawing = part_().as<worktable_part_t>().get_drawings_part();
    if (!drawing)
        return;
    image_part_t* shown = image_part_showing(*drawing, id);
    if (!shown)
        return;
    images.delete_table_image_by_id(id);
    // An image part can list several ids: with 3 and 7 listed, removing 3 keeps the part, now
    // listing 7 alone.
    if (shown->image_id_count() > 1) {
        shown->remove_image_id(id);
        return;
    }
    drawing->erase_subpart(shown);
    // A drawings part left empty is dropped from the sheet as well.
    if (drawing->empty())
        part_().erase_subpart(drawing);
}

// When the manager finds no image at this index, id stays -1 and nothing is removed.
void worktable_t::remove_image_by_index(uint64_t index)
{
    image_id_t id = -1;
    if (get_image_manager()->get_table_image_by_index(get_id(), index, &id))
        remove_image_by_id(id);
}

xml_part_t* worktable_t::create_drawings_part_if_not_exists__()
{
    if (xml_part_t* drawing = part_().as<worktable_part_t>().get_drawings_part())
        return drawing;
    return part_().create_child_part(part_constants_of(drawings_part_t::kind).relationship_type, nullptr);
}

// Takes the first image part directly under the sheet part, whatever id it lists, or else creates
// one with the image relationship type.
image_part_t* worktable_t::create_bg_image_part_if_not_exists__()
{
    for (const auto& child : part_().get_child_parts())
        if (child->get_kind() == image_part_t::kind)
            return &child->as<image_part_t>();
    return &part_().create_child_part(part_constants_of(image_part_t::kind).relationship_type, nullptr)->as<image_part_t>();
}

// When the manager has no image for the id, the part is left as it was.
void worktable_t::set_bg_image_part__(image_part_t& part, image_id_t id)
{
    const mta::image::table_image_t* placed = get_image_manager()->get_table_image_by_id(id);
    if (!placed)
        return;
    const img::image_t& picture = *placed->image;
    // Content type and extension are set only when the image type maps to one; otherwise the part
    // keeps its earlier values.
    part.set_image_data(picture.get_data(), picture.get_data_size());
    if (const char* content_type = image_part_t::get_content_type(picture.get_type()))
        part.set_content_type(content_type);
    if (const char* extension = image_part_t::get_file_extension(picture.get_type()))
        part.set_file_extension(extension);
    // The sheet has one background: the part shows the new one alone.
    part.clear_image_ids();
    part.add_image_id(id);
}

} // namespace xq
