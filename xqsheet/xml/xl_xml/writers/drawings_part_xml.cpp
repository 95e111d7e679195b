#include "xqsheet/xml/xl_xml/writers/drawings_part_xml.h"

#include <utility>
#include <vector>

#include "mta/table/utils/drawing/image/table_image.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/drawing_anchors.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/image_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/xml/xl_xml/writers/drawing_marker.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

namespace xq {

namespace {

using mta::image::edit_as_enum;
using mta::image::image_anchor_type_enum;
using mta::image::table_image_t;

std::int64_t emu(std::int32_t pixels) noexcept
{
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

// The worktable whose pictures the drawing shows; null for a drawing hung elsewhere.
const worktable_t* worktable_of(const drawings_part_t& part)
{
    const xml_part_t* parent = part.get_parent();
    if (!parent || parent->get_kind() != worktable_part_t::kind)
        return nullptr;
    return &parent->as<worktable_part_t>().worktable();
}

} // namespace

void drawings_part_xml::output()
{
    m_writer = &m_part.output_writer();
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
    std::vector<std::pair<image_id_t, const table_image_t*>> pictures;
    const worktable_t* worktable = worktable_of(m_part);
    const mta::image::table_image_manager* images = worktable ? worktable->get_image_manager() : nullptr;
    if (images)
        for (const auto& [id, picture] : *images)
            if (picture.purpose != mta::image::table_image_purpose_enum::background
                && picture.sheet_id == worktable->get_id())
                pictures.emplace_back(id, &picture);
    // The loaded anchors in their order: a picture's place takes the next picture of the
    // worktable, anything else is written as it was read, its relationships under their new ids.
    const kept_value_t renamed = [this](const xml::sxml::xml_node_t& element, const xml::sxml::node_attr_t& a) {
        const char* id = attribute_in(&element, a, ns::relationships) ? m_part.get_child_read_id(a.value)
                                                                                 : nullptr;
        return std::string_view(id ? id : a.value);
    };
    std::size_t next = 0;
    for (const xml::sxml::xml_node_t* anchor = kept ? kept->first_child : nullptr; anchor;
         anchor = anchor->next_sibling) {
        if (anchor->type != xml::sxml::node_element || !anchor->name)
            continue;
        if (!is_picture_anchor(anchor))
            write_kept_element(*m_writer, *anchor, {}, renamed);
        else if (next < pictures.size()) {
            write_picture__(pictures[next].first, *pictures[next].second);
            ++next;
        }
    }
    for (; next < pictures.size(); ++next)
        write_picture__(pictures[next].first, *pictures[next].second);
}

void drawings_part_xml::write_picture__(image_id_t id, const table_image_t& picture)
{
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
    if (picture.edit_as == edit_as_enum::absolute)
        m_writer->attr("editAs", "absolute");
    else if (picture.edit_as == edit_as_enum::one_cell)
        m_writer->attr("editAs", "oneCell");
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
    write_drawing_marker(*m_writer, element, std::int64_t{col} - 1, col_off, std::int64_t{row} - 1, row_off);
}

void drawings_part_xml::write_image__(image_id_t id)
{
    m_writer->open("xdr:pic");
    write_nvPicPr__(id);
    write_blipFill__(id);
    write_spPr(*m_writer);
    m_writer->close("xdr:pic");
    empty_element(*m_writer, "xdr:clientData");
}

void drawings_part_xml::write_nvPicPr__(image_id_t id)
{
    m_writer->open("xdr:nvPicPr");
    m_writer->label("xdr:cNvPr");
    m_writer->attr_int("id", id);
    m_writer->attr("name", "picture " + std::to_string(id));
    m_writer->close();
    m_writer->close("xdr:cNvPr");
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
    m_writer->attr("xmlns:r", ns::relationships);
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
