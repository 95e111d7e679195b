/*
 * Keeps a sheet drawing's component and kept tree in step with the parts around it. When an image
 * child is read, each anchor recorded for its read id becomes one picture placement on the
 * worktable above, and all of those placements share that image part. Slicer and timeline anchors
 * in the kept tree are indexed by the names they show, so dropping filter caches can unlink every
 * anchor that shows one of them. A new picture gets an image child part made here or reuses a
 * given one, and its picture id is recorded on that part.
 */
#include "xqsheet/parts/internal/include/drawings_part.h"

#include <vector>

#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/core/components/include/drawings.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/drawing_anchors.h"
#include "xqsheet/parts/internal/include/image_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

using names_t = std::set<std::string, std::less<>>;

// Calls visit(name, timeline) for each slicer or timeline an element at or below the anchor shows
// (in a graphic frame, often inside mc:AlternateContent).
template <class Visit>
void for_each_filter_shown(const sxml::xml_node_t& anchor, Visit&& visit)
{
    // The predicate never answers true, so nothing ends the search early and every element is
    // seen.
    any_element_at_or_below(anchor, [&](const sxml::xml_node_t& element) {
        const bool slicer = element_is(&element, "slicer", ns::slicer_drawing);
        // Only elements of these names in these namespaces count, and only when they carry a name
        // attribute; timeline is true only for a timeslicer.
        if (slicer || element_is(&element, "timeslicer", ns::timeslicer_drawing))
            if (const char* name = get_attr_value("name", element.first_attribute))
                visit(std::string(name), !slicer);
        return false;
    });
}

} // namespace

drawings_part_t::drawings_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    // The part owns its drawings_t from here on; drawings() casts back to it.
    set_component(std::make_unique<drawings_t>(*this));
}

drawings_part_t::~drawings_part_t() = default;

drawings_t& drawings_part_t::drawings() const
{
    return static_cast<drawings_t&>(*get_component());
}

bool drawings_part_t::empty() const
{
    // Any child part, an image among them, makes the drawing non-empty.
    if (get_child_parts().size() != 0)
        return false;
    // Shapes and connectors need no part of their own.
    const xml::sxml::xml_node_t* kept = kept_document_element(kept_root());
    // Without a kept tree no anchors are looked at, so a childless part is empty; non-element
    // nodes and picture anchors do not count either.
    for (const xml::sxml::xml_node_t* anchor = kept ? kept->first_child : nullptr; anchor; anchor = anchor->next_sibling)
        if (anchor->type == xml::sxml::node_element && anchor->name && !is_picture_anchor(anchor))
            return false;
    return true;
}

std::size_t drawings_part_t::get_rels_size(file_format_enum) const
{
    // One relationship for each child part, plus one for each link the drawing component saves.
    return get_child_parts().size() + drawings().saved_links().size();
}

void drawings_part_t::handle_readin_subpart(xml_part_t& child)
{
    // Only images read under a drawing that hangs under a worktable part are placed; anything else
    // is left alone.
    if (child.get_kind() != image_part_t::kind)
        return;
    xml_part_t* sheet = get_parent();
    if (!sheet || sheet->get_kind() != worktable_part_t::kind)
        return;
    worktable_t& worktable = sheet->as<worktable_part_t>().worktable();
    auto& image = child.as<image_part_t>();
    auto& anchors = drawings().anchors();
    const part_bytes& bytes = image.get_data();
    const void* data = bytes.data();
    const auto size = static_cast<std::uint32_t>(bytes.size());

    // One placement per anchor, all sharing the one image part.
    auto [at, end] = anchors.equal_range(image.get_original_read_id());
    // Anchors are keyed by the relationship id read from the file, and each one is erased once
    // placed, so a second call for the same part places nothing more.
    while (at != end) {
        const drawings_t::image_info& a = at->second;
        // An anchor kind other than 0, 1 or 2 places nothing, but it is still passed to placed()
        // with id -1.
        image_id_t id = -1;
        switch (a.anchor) {
        case 1:
            id = worktable.add_mem_image_with_one_cell(data, size, a.cell_row, a.cell_col, a.cell_width, a.cell_height,
                                                       a.cell_scale, a.cell_row_off, a.cell_col_off, &image);
            break;
        case 2:
            id = worktable.add_mem_image_with_two_cells(static_cast<mta::image::edit_as_enum>(a.edit_as), data, size,
                                                        a.from_row, a.from_col, a.to_row, a.to_col, a.from_row_off,
                                                        a.from_col_off, a.to_row_off, a.to_col_off, &image);
            break;
        case 0:
            id = worktable.add_mem_absolute_image(data, size, a.x, a.y, a.abs_width, a.abs_height, a.abs_scale, &image);
            break;
        default:
            break;
        }
        drawings().placed(a, id);
        at = anchors.erase(at);
    }
}

void drawings_part_t::index_filter_anchors_()
{
    // The kept tree is the part's own.
    auto* kept = const_cast<sxml::xml_node_t*>(kept_document_element(kept_root()));
    // The index is rebuilt only when the kept document element is another node, and the dropped
    // set is cleared along with it.
    if (kept == m_indexed)
        return;
    m_indexed = kept;
    m_slicer_anchors.clear();
    m_timeline_anchors.clear();
    m_dropped_anchors.clear();
    for (sxml::xml_node_t* anchor = kept ? kept->first_child : nullptr; anchor; anchor = anchor->next_sibling)
        if (anchor->type == sxml::node_element && is_anchor(anchor))
            for_each_filter_shown(*anchor, [&](std::string name, bool timeline) {
                std::vector<sxml::xml_node_t*>& showing = (timeline ? m_timeline_anchors : m_slicer_anchors)[std::move(name)];
                // The elements of one anchor are visited together, so checking the last entry
                // lists each anchor once per name, even when it shows that name twice.
                if (showing.empty() || showing.back() != anchor)
                    showing.push_back(anchor);
            });
}

bool drawings_part_t::drop_filter_anchors(const names_t& slicers, const names_t& timelines)
{
    index_filter_anchors_();
    bool dropped = false;
    const auto drop = [&](anchors_t& anchors, const names_t& names) {
        for (const std::string& name : names) {
            const auto found = anchors.find(name);
            if (found == anchors.end())
                continue;
            for (sxml::xml_node_t* anchor : found->second)
                if (m_dropped_anchors.insert(anchor).second) {
                    unlink_kept_node(*anchor);
                    dropped = true;
                }
            // The name leaves the index, so dropping it again finds nothing and the call answers
            // false.
            anchors.erase(found);
        }
    };
    drop(m_slicer_anchors, slicers);
    drop(m_timeline_anchors, timelines);
    // True only when this call unlinked at least one anchor.
    return dropped;
}

image_part_t* drawings_part_t::set_image(img::image_type_enum type, std::int32_t image_id, const void* bytes,
                                         std::uint32_t size, image_part_t* image_part)
{
    // With no part to share, a new image child is made with no read id and given a copy of the
    // bytes; its content type and extension are set only for picture kinds the image part's table
    // knows (1 to 8).
    if (!image_part) {
        image_part = &create_child_part(part_constants_of(image_part_t::kind).relationship_type, nullptr)->as<image_part_t>();
        image_part->set_image_data(bytes, size);
        if (const char* content_type = image_part_t::get_content_type(type))
            image_part->set_content_type(content_type);
        if (const char* extension = image_part_t::get_file_extension(type))
            image_part->set_file_extension(extension);
    }
    // Whether the part is new or shared, it records the picture id, so one part can serve several
    // pictures.
    image_part->add_image_id(image_id);
    return image_part;
}

} // namespace xq
