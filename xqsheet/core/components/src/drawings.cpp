/*
 * Places the pictures of a drawing part on its parent worktable. Anchors read from the drawing
 * wait in m_anchors under the read id of their image part. set_image takes one anchor, places the
 * bytes by the anchor's kind and records the picture id under the anchor node it keeps; picture_of
 * looks that id up later. start_reading empties all of this and keeps the relationships that name
 * no part, and drop_marker_child keeps a bounded list of values for each marker node.
 */
#include "xqsheet/core/components/include/drawings.h"

#include "mta/table/utils/drawing/image/table_image.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/part.h"

namespace xq {

namespace {

using mta::image::table_image_manager;

// Anchor kind 2 spans two cells and goes through the worktable; kind 1 sits in one cell and kind 0
// is absolute, and both go through the image manager. The id comes from the call that places the
// picture, and the image manager must not be null.
std::int32_t place(worktable_t& worktable, const drawings_t::image_info& a, const void* bytes, std::uint32_t size)
{
    table_image_manager& images = *worktable.get_image_manager();
    const std::int32_t table_id = worktable.get_id();
    switch (a.anchor) {
    case 2:
        return worktable.add_xml_mem_image_with_two_cells(
            static_cast<mta::image::edit_as_enum>(a.edit_as), bytes, size, a.from_row, a.from_col, a.to_row, a.to_col,
            a.from_row_off, a.from_col_off, a.to_row_off, a.to_col_off, nullptr);
    case 1:
        return images.add_mem_image_with_one_cell(table_id, bytes, size,
                                                  {.row = a.cell_row,
                                                   .col = a.cell_col,
                                                   .col_off = a.cell_col_off,
                                                   .row_off = a.cell_row_off,
                                                   .cx = a.cell_width,
                                                   .cy = a.cell_height,
                                                   .scale = a.cell_scale});
    case 0:
        return images.add_absolute_memory_image(table_id, bytes, size,
                                                {.x = a.x, .y = a.y, .cx = a.abs_width, .cy = a.abs_height,
                                                 .scale = a.abs_scale});
    default:
        // An anchor of no known kind is used up without placing anything.
        return 0;
    }
}

} // namespace

drawings_t::drawings_t(xml_part_t& part) : component_base_t(part) {}

drawings_t::~drawings_t() = default;

std::int32_t drawings_t::set_image(const xml_part_t& image_part, const void* bytes, std::uint32_t size)
{
    const auto entry = m_anchors.find(image_part.get_original_read_id());
    if (entry == m_anchors.end())
        return -1;
    // Only a worktable carries pictures; a drawing under a worksheet part has nowhere to put them.
    worktable_t* worktable = parent_worktable_();
    table_image_manager* images = worktable ? worktable->get_image_manager() : nullptr;
    if (!images)
        return -1;
    // The picture goes straight to the image manager: its image part exists already and
    // records the id itself once placed.
    const std::int32_t id = place(*worktable, entry->second, bytes, size);
    // An id of 0 or more uses the anchor up. An unknown kind gives 0, so its anchor is erased but
    // placed records nothing, since it wants a positive id. A negative id keeps the anchor.
    if (id >= 0) {
        placed(entry->second, id);
        m_anchors.erase(entry);
    }
    return id;
}

void drawings_t::start_reading()
{
    m_anchors.clear();
    m_placed.clear();
    m_dropped.clear();
    m_links.clear();
    for (const relationship_t& record : part_().rels_items())
        if (record.names_no_part())
            m_links.push_back(record);
}

void drawings_t::placed(const image_info& anchor, std::int32_t id)
{
    // Anchors without a kept node, and ids of 0, leave no record.
    if (anchor.kept && id > 0)
        m_placed[anchor.kept] = id;
}

std::int32_t drawings_t::picture_of(const xml::sxml::xml_node_t* anchor) const
{
    const auto found = m_placed.find(anchor);
    return found == m_placed.end() ? -1 : found->second;
}

void drawings_t::drop_marker_child(const xml::sxml::xml_node_t* marker, std::int64_t value)
{
    // The first drop creates the marker's entry; once its values are full, later values are
    // ignored.
    dropped_marker& dropped = m_dropped[marker];
    if (dropped.count < dropped.values.size())
        dropped.values[dropped.count++] = value;
}

const drawings_t::dropped_marker* drawings_t::dropped_children(const xml::sxml::xml_node_t* marker) const
{
    const auto found = m_dropped.find(marker);
    return found == m_dropped.end() ? nullptr : &found->second;
}

} // namespace xq
