/*
 * Serialises a worksheet drawing part: the wsDr root with its kept namespace declarations, then
 * each anchor read from the file, then anchors for pictures placed since loading. output sets
 * m_writer, and every other writer method relies on it. While anchors are written, saved_id__ maps
 * each relationship id in kept markup to its new id, first through the child parts' read ids and
 * then by numbering the drawing's own links after them. The links so numbered are stored on
 * drawings through set_saved_links for write_ext_target_rels. Pictures are matched to kept anchors
 * by a binary search over a vector in the image manager's id order.
 */
#include "xqsheet/xml/xl_xml/writers/drawings_part_xml.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/include/xml/attribute_lookup.h"
#include "mta/table/utils/drawing/image/table_image.h"
#include "xqsheet/core/components/include/drawings.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/drawing_anchors.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/image_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/xml/xl_xml/writers/drawing_marker.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"
#include "xqsheet/xml/xl_xml/writers/relationships_xml.h"

namespace xq {

namespace {

using mta::image::edit_as_enum;
using mta::image::image_anchor_type_enum;
using mta::image::table_image_t;

std::int64_t emu(std::int32_t pixels) noexcept
{
    // The pixels are widened to 64 bits before scaling, so a large pixel value cannot overflow.
    return std::int64_t{pixels} * mta::image::emu_per_pixel;
}

void write_extent(xml::xml_writer& writer, std::int32_t width, std::int32_t height)
{
    writer.label("xdr:ext");
    writer.attr_int("cx", emu(width));
    writer.attr_int("cy", emu(height));
    writer.self_close();
}

void empty_element(xml::xml_writer& writer, std::string_view name)
{
    writer.label(name);
    writer.self_close();
}

// A picture fills a plain rectangle.
void write_spPr(xml::xml_writer& writer)
{
    writer.open("xdr:spPr");
    writer.label("a:prstGeom");
    writer.plain_attr("prst", "rect");
    writer.close();
    empty_element(writer, "a:avLst");
    writer.close("a:prstGeom");
    writer.close("xdr:spPr");
}

const char* edit_as_name(edit_as_enum edit) noexcept
{
    // two_cell and any value outside the listed enumerators fall through to twoCell.
    switch (edit) {
    case edit_as_enum::absolute:
        return "absolute";
    case edit_as_enum::one_cell:
        return "oneCell";
    case edit_as_enum::two_cell:
        break;
    }
    return "twoCell";
}

// The drawing's name for the anchor the picture has.
std::string_view anchor_name(const table_image_t& picture) noexcept
{
    // A two-cell anchor, and any value outside the listed enumerators, falls through to
    // twoCellAnchor.
    switch (picture.anchor_type) {
    case image_anchor_type_enum::absolute:
        return "absoluteAnchor";
    case image_anchor_type_enum::one_cell:
        return "oneCellAnchor";
    case image_anchor_type_enum::two_cell:
        break;
    }
    return "twoCellAnchor";
}

// The worktable whose pictures the drawing shows; null for a drawing hung elsewhere.
const worktable_t* worktable_of(const drawings_part_t& part)
{
    // A drawing whose parent is missing or of another kind yields null. Then no model picture is
    // written, and only kept anchors remain.
    const xml_part_t* parent = part.get_parent();
    if (!parent || parent->get_kind() != worktable_part_t::kind)
        return nullptr;
    return &parent->as<worktable_part_t>().worktable();
}

} // namespace

void drawings_part_xml::output()
{
    m_writer = &m_part.output_writer();
    // kept is null when nothing was kept from the file. In that case only the two standard
    // namespaces are declared.
    const xml::sxml::xml_node_t* kept = kept_document_element(m_part.kept_root());
    write_xml_declaration(*m_writer);
    m_writer->label("xdr:wsDr");
    m_writer->attr("xmlns:xdr", ns::spreadsheet_drawing);
    m_writer->attr("xmlns:a", ns::drawingml);
    // The kept anchors may use any vocabulary the loaded drawing declared.
    if (kept)
        write_kept_attributes(*m_writer, *kept, {"xmlns:xdr", "xmlns:a"});
    m_writer->close();
    write_drawing_info__(kept);
    m_writer->close("xdr:wsDr");
}

void drawings_part_xml::write_drawing_info__(const xml::sxml::xml_node_t* kept)
{
    using placed_t = std::pair<image_id_t, const table_image_t*>;
    // In id order, as the manager keeps them: a kept anchor finds its picture by a binary search.
    std::vector<placed_t> pictures;
    const worktable_t* worktable = worktable_of(m_part);
    const mta::image::table_image_manager* images = worktable ? worktable->get_image_manager() : nullptr;
    // Background pictures and pictures of other sheets are skipped, so only this worktable's
    // placed pictures take anchors.
    if (images)
        for (const auto& [id, picture] : *images)
            if (picture.purpose != mta::image::table_image_purpose_enum::background
                && picture.sheet_id == worktable->get_id())
                pictures.emplace_back(id, &picture);
    drawings_t& drawings = m_part.drawings();
    // Maps each child part's id from the file to the id it has now, so references in kept markup
    // follow the renumbering.
    m_child_ids.clear();
    for (const auto& child : m_part.get_child_parts())
        m_child_ids.try_emplace(child->get_original_read_id(), child->get_read_id());
    m_links.clear();
    // Views of the saved ids are handed out while the list grows: it must not move.
    m_links.reserve(drawings.links().size());
    // The loaded anchors in their order, their relationships under their new ids. A picture still
    // placed keeps its markup at the place the model has for it; one never placed (a picture
    // that could not be read) stays as read while what it names does; one removed since goes.
    // Anything else is written as it was read. Pictures placed since follow.
    const kept_value_t renamed = [this](const xml::sxml::xml_node_t& element, const xml::sxml::node_attr_t& a) {
        // Only attributes in the relationships namespace are renamed; every other value is written
        // as read.
        return attribute_in(&element, a, ns::relationships) ? saved_id__(a.value) : std::string_view(a.value);
    };
    // written marks which pictures a kept anchor covered. The rest get fresh anchors after the
    // loop.
    std::vector<bool> written(pictures.size());
    for (const xml::sxml::xml_node_t* anchor = kept ? kept->first_child : nullptr; anchor;
         anchor = anchor->next_sibling) {
        if (anchor->type != xml::sxml::node_element || !anchor->name)
            continue;
        if (!is_picture_anchor(anchor)) {
            write_kept_anchor__(*anchor, renamed);
            continue;
        }
        const image_id_t id = drawings.picture_of(anchor);
        // The binary search relies on pictures being in id order. A match also needs the anchor
        // kind the model has now, so a picture whose anchor type changed falls through here and
        // gets a fresh anchor below.
        const auto placed = std::ranges::lower_bound(pictures, id, {}, &placed_t::first);
        if (placed != pictures.end() && placed->first == id
            && element_is(anchor, anchor_name(*placed->second), ns::spreadsheet_drawing)) {
            write_kept_picture__(*anchor, *placed->second, renamed);
            written[static_cast<std::size_t>(placed - pictures.begin())] = true;
        } else if (id < 0 && names_kept_parts__(*anchor)) {
            write_kept_anchor__(*anchor, renamed);
        }
    }
    for (std::size_t at = 0; at < pictures.size(); ++at)
        if (!written[at])
            write_picture__(pictures[at].first, *pictures[at].second);
    // The saved links reach drawings in the order they were first met, which is also the order of
    // their new ids.
    std::vector<relationship_t> links;
    for (const auto& [read_id, link] : m_links)
        links.push_back(link);
    drawings.set_saved_links(std::move(links));
}

std::string_view drawings_part_xml::saved_id__(const char* read_id)
{
    // An empty id names nothing (a shape's click that runs a macro), nor does a part added since.
    if (!*read_id)
        return read_id;
    // Child parts come first, so a kept id naming a child part takes that part's current id.
    if (const char* id = child_read_id__(read_id))
        return id;
    // A link already renumbered returns the same new id each time the markup names it.
    for (const auto& [kept_id, link] : m_links)
        if (kept_id == read_id)
            return link.id;
    // A link the markup names takes the next id after the parts' the first time it is met.
    for (const relationship_t& link : m_part.drawings().links()) {
        if (link.id != read_id)
            continue;
        relationship_t saved = link;
        // With 3 child parts and 1 link already saved, the next link becomes rId5.
        saved.id = "rId" + std::to_string(m_part.get_child_parts().size() + m_links.size() + 1);
        return m_links.emplace_back(link.id, std::move(saved)).second.id;
    }
    // An id found neither among the child parts nor among the drawing's links is written
    // unchanged.
    return read_id;
}

const char* drawings_part_xml::child_read_id__(const char* read_id) const
{
    const auto found = m_child_ids.find(read_id);
    return found == m_child_ids.end() ? nullptr : found->second;
}

bool drawings_part_xml::names_kept_parts__(const xml::sxml::xml_node_t& element) const
{
    for (const xml::sxml::node_attr_t* a = element.first_attribute; a; a = a->next) {
        // Empty ids and child-part ids need no check. Any other relationship id must be one of the
        // drawing's links, or the anchor does not name only kept parts.
        if (!attribute_in(&element, *a, ns::relationships) || !*a->value || child_read_id__(a->value))
            continue;
        if (std::ranges::none_of(m_part.drawings().links(), [a](const relationship_t& link) { return link.id == a->value; }))
            return false;
    }
    // The check recurses through element children, so an id deep inside the anchor counts too.
    for (const xml::sxml::xml_node_t* child = element.first_child; child; child = child->next_sibling)
        if (child->type == xml::sxml::node_element && !names_kept_parts__(*child))
            return false;
    return true;
}

void drawings_part_xml::write_kept_picture__(const xml::sxml::xml_node_t& anchor, const table_image_t& picture,
                                             const kept_value_t& renamed)
{
    const std::string_view name = anchor.name;
    m_writer->label(name);
    // Only a two-cell anchor has editAs compared. Every other anchor kind copies its attributes as
    // read.
    if (picture.anchor_type == image_anchor_type_enum::two_cell) {
        // The file's editAs stays as written while the model agrees with it.
        const char* kept_edit = get_attr_value("editAs", anchor.first_attribute);
        const char* edit = edit_as_name(picture.edit_as);
        // With no kept editAs, only a model value of twoCell matches, as the fresh writer leaves
        // twoCell unwritten. When a kept oneCell meets a model absolute, the attribute is dropped
        // and rewritten.
        if (kept_edit ? std::string_view(kept_edit) == edit : picture.edit_as == edit_as_enum::two_cell) {
            write_kept_attributes(*m_writer, anchor, {}, renamed);
        } else {
            write_kept_attributes(*m_writer, anchor, {"editAs"}, renamed);
            m_writer->attr("editAs", edit);
        }
    } else {
        write_kept_attributes(*m_writer, anchor, {}, renamed);
    }
    m_writer->close();
    // The place's elements keep the file's names, their numbers the model's.
    for (const xml::sxml::xml_node_t* child = anchor.first_child; child; child = child->next_sibling) {
        if (child->type != xml::sxml::node_element || !child->name)
            continue;
        if (element_is(child, "from", ns::spreadsheet_drawing)) {
            // from takes the two-cell region's start for a two-cell anchor. Any other anchor kind
            // takes the one-cell region.
            if (picture.anchor_type == image_anchor_type_enum::two_cell) {
                const mta::image::two_cell_region_t& region = picture.two_cell;
                write_kept_marker(*m_writer, *child, region.from_row, region.from_col, region.from_row_off,
                                  region.from_col_off, dropped_count__(*child));
            } else {
                const mta::image::one_cell_region_t& region = picture.one_cell;
                write_kept_marker(*m_writer, *child, region.row, region.col, region.row_off, region.col_off,
                                  dropped_count__(*child));
            }
        } else if (element_is(child, "to", ns::spreadsheet_drawing)) {
            const mta::image::two_cell_region_t& region = picture.two_cell;
            write_kept_marker(*m_writer, *child, region.to_row, region.to_col, region.to_row_off, region.to_col_off,
                              dropped_count__(*child));
        } else if (element_is(child, "pos", ns::spreadsheet_drawing)) {
            write_kept_pair(*m_writer, *child, {"x", "y"}, {picture.absolute.x, picture.absolute.y});
        } else if (element_is(child, "ext", ns::spreadsheet_drawing)) {
            // ext takes the one-cell size for a one-cell anchor and the absolute size for any
            // other kind.
            const bool one_cell = picture.anchor_type == image_anchor_type_enum::one_cell;
            write_kept_pair(*m_writer, *child, {"cx", "cy"},
                            one_cell ? std::pair{picture.one_cell.cx, picture.one_cell.cy}
                                     : std::pair{picture.absolute.cx, picture.absolute.cy});
        } else {
            write_kept_element(*m_writer, *child, {}, renamed);
        }
    }
    m_writer->close(name);
}

std::size_t drawings_part_xml::dropped_count__(const xml::sxml::xml_node_t& marker) const
{
    const drawings_t::dropped_marker* dropped = m_part.drawings().dropped_children(&marker);
    // A marker with no record of dropped children reports 0, which makes it count as whole.
    return dropped ? dropped->count : 0;
}

void drawings_part_xml::write_kept_anchor__(const xml::sxml::xml_node_t& anchor, const kept_value_t& renamed)
{
    // Only direct children of the anchor are checked for dropped markers.
    const auto dropped = [this](const xml::sxml::xml_node_t* child) { return dropped_count__(*child) != 0; };
    bool whole = true;
    // The loop stops at the first child with dropped children, and then the anchor is rebuilt
    // child by child instead of being copied whole.
    for (const xml::sxml::xml_node_t* child = anchor.first_child; child && whole; child = child->next_sibling)
        whole = !dropped(child);
    if (whole) {
        write_kept_element(*m_writer, anchor, {}, renamed);
        return;
    }
    // As the kept element would be written, with the markers' children that were left out.
    m_writer->label(anchor.name);
    write_kept_attributes(*m_writer, anchor, {}, renamed);
    m_writer->close();
    if (anchor.value)
        m_writer->value(anchor.value);
    for (const xml::sxml::xml_node_t* child = anchor.first_child; child; child = child->next_sibling) {
        if (!dropped(child)) {
            write_kept_element(*m_writer, *child, {}, renamed);
            continue;
        }
        const drawings_t::dropped_marker& left_out = *m_part.drawings().dropped_children(child);
        m_writer->label(child->name);
        write_kept_attributes(*m_writer, *child, {}, renamed);
        m_writer->close();
        if (child->value)
            m_writer->value(child->value);
        // The dropped children are written before the marker's kept ones, limited to the recorded
        // count.
        write_dropped_marker_children(*m_writer, *child, std::span(left_out.values).first(left_out.count));
        for (const xml::sxml::xml_node_t* part = child->first_child; part; part = part->next_sibling)
            write_kept_element(*m_writer, *part, {}, renamed);
        m_writer->close(child->name);
    }
    m_writer->close(anchor.name);
}

void drawings_part_xml::write_ext_target_rels(xml::xml_writer& writer)
{
    // Writes the links that write_drawing_info__ stored on drawings at the end of output.
    for (const relationship_t& link : m_part.drawings().saved_links())
        write_relationship(writer, link);
}

void drawings_part_xml::write_picture__(image_id_t id, const table_image_t& picture)
{
    // An anchor type matching no case writes nothing.
    switch (picture.anchor_type) {
    case image_anchor_type_enum::one_cell:
        write_drawing_image_with_one_cell__(id, picture);
        break;
    case image_anchor_type_enum::two_cell:
        write_drawing_image_with_two_cells__(id, picture);
        break;
    case image_anchor_type_enum::absolute:
        write_drawing_absolute_picture__(id, picture);
        break;
    }
}

void drawings_part_xml::write_drawing_image_with_two_cells__(image_id_t id, const table_image_t& picture)
{
    m_writer->label("xdr:twoCellAnchor");
    // editAs is written only when it differs from twoCell.
    if (picture.edit_as != edit_as_enum::two_cell)
        m_writer->attr("editAs", edit_as_name(picture.edit_as));
    m_writer->close();
    const mta::image::two_cell_region_t& region = picture.two_cell;
    write_marker__("xdr:from", region.from_row, region.from_col, region.from_row_off, region.from_col_off);
    write_marker__("xdr:to", region.to_row, region.to_col, region.to_row_off, region.to_col_off);
    write_image__(id);
    m_writer->close("xdr:twoCellAnchor");
}

void drawings_part_xml::write_drawing_image_with_one_cell__(image_id_t id, const table_image_t& picture)
{
    m_writer->open("xdr:oneCellAnchor");
    const mta::image::one_cell_region_t& region = picture.one_cell;
    write_marker__("xdr:from", region.row, region.col, region.row_off, region.col_off);
    write_extent(*m_writer, region.cx, region.cy);
    write_image__(id);
    m_writer->close("xdr:oneCellAnchor");
}

void drawings_part_xml::write_drawing_absolute_picture__(image_id_t id, const table_image_t& picture)
{
    m_writer->open("xdr:absoluteAnchor");
    const mta::image::absolute_region_t& region = picture.absolute;
    m_writer->label("xdr:pos");
    m_writer->attr_int("x", emu(region.x));
    m_writer->attr_int("y", emu(region.y));
    m_writer->self_close();
    write_extent(*m_writer, region.cx, region.cy);
    write_image__(id);
    m_writer->close("xdr:absoluteAnchor");
}

void drawings_part_xml::write_marker__(const char* element, std::int32_t row, std::int32_t col, std::int64_t row_off,
                                       std::int64_t col_off)
{
    // Model rows and columns count from 1 and the file's from 0, so row 1 and column 1 write 0 and
    // 0.
    write_drawing_marker(*m_writer, element, std::int64_t{col} - 1, col_off, std::int64_t{row} - 1, row_off);
}

void drawings_part_xml::write_image__(image_id_t id)
{
    m_writer->open("xdr:pic");
    write_nvPicPr__(id);
    write_blipFill__(id);
    write_spPr(*m_writer);
    m_writer->close("xdr:pic");
    // clientData follows the closed pic element, still inside the anchor the caller opened.
    empty_element(*m_writer, "xdr:clientData");
}

void drawings_part_xml::write_nvPicPr__(image_id_t id)
{
    m_writer->open("xdr:nvPicPr");
    // Self-closed, as a kept element is written: a second save of the picture is the same.
    m_writer->label("xdr:cNvPr");
    // The picture's id is both the shape id and the number in its name, so picture 7 is named
    // "picture 7".
    m_writer->attr_int("id", id);
    m_writer->attr("name", "picture " + std::to_string(id));
    m_writer->self_close();
    m_writer->open("xdr:cNvPicPr");
    m_writer->label("a:picLocks");
    m_writer->plain_attr("noChangeAspect", "1");
    m_writer->self_close();
    m_writer->close("xdr:cNvPicPr");
    m_writer->close("xdr:nvPicPr");
}

void drawings_part_xml::write_blipFill__(image_id_t id)
{
    m_writer->open("xdr:blipFill");
    m_writer->label("a:blip");
    // The relationships namespace is declared on the blip itself, since output declares only xdr
    // and a on its own.
    m_writer->attr("xmlns:r", ns::relationships);
    // The first image child part holding this id gives r:embed. If that part has no read id, or no
    // part holds the id, the blip has no embed.
    for (const auto& child : m_part.get_child_parts()) {
        if (child->get_kind() == image_part_t::kind && child->as<image_part_t>().has_image_id(id)) {
            if (const char* read_id = child->get_read_id())
                m_writer->attr("r:embed", read_id);
            break;
        }
    }
    m_writer->self_close();
    m_writer->open("a:stretch");
    empty_element(*m_writer, "a:fillRect");
    m_writer->close("a:stretch");
    m_writer->close("xdr:blipFill");
}

} // namespace xq
