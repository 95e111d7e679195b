/*
 * Reads the anchors of a spreadsheet drawing part as the parser hands over its nodes, building one
 * image_info per anchor and filing it in the drawings' anchor collection under the blip's embed
 * relationship id when a picture anchor closes. assign_node passes on any node with no anchor at
 * level 2. read_node_ sends the rest first to a reader chosen by the anchor's child (from, to,
 * pic, pos, ext), then to one chosen by the anchor element. end_anchor_ runs on the anchor's
 * closing call. m_current, m_embed_id and m_has_picture carry one anchor's reading across these
 * calls, so an anchor's nodes must arrive before its closing call. Separately, the plain cell and
 * offset children of a from or to marker that write back unchanged are erased and counted in the
 * drawings.
 */
#include "xqsheet/xml/xl_xml/assignment/drawing_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "common/include/convert.h"
#include "common/include/general_error.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/drawing_anchors.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

using reader_member = shared_xml_assignment::status_t (assign_for_drawings_t::*)(const xml::sxml::xml_node_t*);

constexpr std::string_view drawing_ns = ns::spreadsheet_drawing;
// With 914400 EMU per inch and 96 pixels per inch, a pixel is 9525 EMU. The division truncates
// toward zero: 95250 EMU gives 10 pixels and 9524 gives 0.
constexpr std::int64_t emu_per_pixel = 9525;

// Two attributes in EMU, 64-bit numbers as the schema has them, answered in pixels within the
// 32-bit range; a missing or malformed one raises the message.
std::pair<std::int32_t, std::int32_t> pixel_pair(const xml::sxml::xml_node_t* node, const char* first,
                                                 const char* second, const char* message)
{
    const char* texts[] = {first, second};
    // The lookup replaces each name in texts with that attribute's value, or null when it is
    // absent, so from here on texts holds values, not names.
    get_attr_value(texts, 2, node->first_attribute);
    std::int32_t values[2] = {};
    for (int i = 0; i < 2; ++i) {
        if (!texts[i])
            throw loading_error(message);
        std::int64_t pixels = 0;
        // std::invalid_argument and std::out_of_range both derive from std::logic_error, so any
        // such failure of the conversion becomes the caller's loading_error.
        try {
            pixels = to_number<std::int64_t>(texts[i], true) / emu_per_pixel;
        } catch (const std::logic_error&) {
            throw loading_error(message);
        }
        // For example, 30000000000000 EMU is about 3149606299 pixels, above 2147483647, so the
        // stored value is the 32-bit maximum.
        values[i] = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            pixels, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    return {values[0], values[1]};
}

// A cell marker's child: its row, column and offsets, the cells counted from 1.
struct marker_ref {
    // The fields are references into m_current. One read_marker therefore writes a from, to or
    // one-cell marker straight into the anchor being read.
    std::int32_t& row;
    std::int32_t& col;
    std::int64_t& row_off;
    std::int64_t& col_off;
};

// A 0-based cell number counted from 1; the largest number stays as it is rather than overflow,
// and is refused later as outside the sheet.
std::int32_t one_based(const char* text)
{
    const int value = to_number<int>(text, true);
    // A row element holding 4 is stored as row 5.
    return value == std::numeric_limits<int>::max() ? value : value + 1;
}

// Sets only the one field the child names. Any other child is ignored, and fields not named keep
// their earlier values.
void read_marker(const xml::sxml::xml_node_t* node, const marker_ref& marker)
{
    if (element_is(node, "row", drawing_ns))
        marker.row = one_based(node->value);
    else if (element_is(node, "col", drawing_ns))
        marker.col = one_based(node->value);
    else if (element_is(node, "rowOff", drawing_ns))
        marker.row_off = to_number<long>(node->value, true);
    else if (element_is(node, "colOff", drawing_ns))
        marker.col_off = to_number<long>(node->value, true);
}

} // namespace

// m_anchors refers into drawings, so drawings must outlive this reader.
assign_for_drawings_t::assign_for_drawings_t(drawings_t& drawings)
    : m_drawings(drawings), m_anchors(drawings.anchors())
{
}

assign_for_drawings_t::~assign_for_drawings_t() = default;

shared_xml_assignment::status_t assign_for_drawings_t::assign_node(const node_t* node)
{
    // Anything else at the anchors' level (an anchor wrapped in mc:AlternateContent, say) is
    // passed over whole, so that nothing below it is taken for a part of an anchor.
    if (!is_anchor(parent_level(node, 2)))
        return leave;
    // The statuses the readers return only steer dispatch inside read_node_. The node's own fate
    // is decided here alone: every anchor node other than a dropped marker child is left in place.
    read_node_(node);
    return drop_marker_child_(node) ? erase : leave;
}

bool assign_for_drawings_t::drop_marker_child_(const node_t* node)
{
    // Only the marker's first children can go, one after the other: what the file has after a
    // child that stays is kept as it is, in its place.
    const node_t* marker = node->parent;
    // closed marks the call where the text is known. Depth 4 puts the node directly under a
    // marker. Each dropped child is erased, so the next one becomes the marker's first_child;
    // requiring first_child == node limits dropping to an unbroken run from the front.
    if (!node->closed || node->type != xml::sxml::node_element || node->depth != 4 || !marker ||
        marker->first_child != node || node->first_attribute || node->first_child || !node->value)
        return false;
    if (!element_is(marker, "from", drawing_ns) && !element_is(marker, "to", drawing_ns))
        return false;
    const drawings_t::dropped_marker* dropped = m_drawings.dropped_children(marker);
    // count is how many children of this marker are already dropped, so only the entry of
    // marker_children at that position may go next. With two dropped, only marker_children[2]
    // qualifies; once all are dropped, nothing more does.
    const std::size_t next = dropped ? dropped->count : 0;
    if (next == marker_children.size() || !element_is(node, marker_children[next], drawing_ns))
        return false;
    // Written again under the marker's prefix.
    if (node->has_prefix != marker->has_prefix ||
        (node->has_prefix && std::string_view(node->name, static_cast<std::size_t>(node->prefix_length)) !=
                                 std::string_view(marker->name, static_cast<std::size_t>(marker->prefix_length))))
        return false;
    // The number must come back as the file has it.
    const std::string_view text(node->value);
    std::int64_t value = 0;
    // from_chars takes no leading '+', so "+5" fails here. Trailing text such as "5 " fails the
    // end check.
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failed != std::errc() || end != text.data() + text.size())
        return false;
    std::array<char, 24> again{};
    // 24 characters hold any 64-bit value, which needs at most 20 with its sign. "007" parses as 7
    // but writes back as "7", and "-0" writes back as "0", so both stay in the tree.
    if (std::string_view(again.data(), std::to_chars(again.data(), again.data() + again.size(), value).ptr) != text)
        return false;
    m_drawings.drop_marker_child(marker, value);
    return true;
}

void assign_for_drawings_t::read_node_(const node_t* node)
{
    static constexpr std::array<dispatch_entry<reader_member>, anchor_names.size()> anchor_table{{
        {anchor_names[0], &assign_for_drawings_t::assign_twoCellAnchor},
        {anchor_names[1], &assign_for_drawings_t::assign_absoluteAnchor},
        {anchor_names[2], &assign_for_drawings_t::assign_oneCellAnchor},
    }};
    static constexpr std::array<dispatch_entry<reader_member>, 5> part_table{{
        {"from", &assign_for_drawings_t::assign_from},
        {"to", &assign_for_drawings_t::assign_to},
        {"pic", &assign_for_drawings_t::assign_pic},
        {"pos", &assign_for_drawings_t::assign_pos},
        {"ext", &assign_for_drawings_t::assign_ext},
    }};
    const node_t* anchor = parent_level(node, 2);
    // When the node lies under an anchor child, that child picks the reader. Only a result other
    // than leave stops here; otherwise the node goes on to the anchor checks.
    if (const node_t* part = parent_level(node, 3)) {
        if (dispatch_(*this, part, node, part_table, drawing_ns) != leave)
            return;
    }
    if (anchor->closed && node == anchor) {
        end_anchor_();
        return;
    }
    // This runs again on the anchor for each node no part reader took, such as its opening call
    // and nodes under other children. Each time it sets the same kind and kept node, and the
    // two-cell reader reads editAs again.
    dispatch_(*this, anchor, anchor, anchor_table, drawing_ns);
}

void assign_for_drawings_t::end_anchor_()
{
    if (!m_has_picture)
        return;
    // The id is moved into the entry and then cleared, so the next picture anchor starts without
    // the previous id.
    m_anchors.emplace(std::move(m_embed_id), m_current);
    m_embed_id.clear();
    m_has_picture = false;
    m_current = drawings_t::image_info{};
}

shared_xml_assignment::status_t assign_for_drawings_t::assign_absoluteAnchor(const node_t* node)
{
    m_current.anchor = 0;
    m_current.kept = node;
    return erase;
}

shared_xml_assignment::status_t assign_for_drawings_t::assign_oneCellAnchor(const node_t* node)
{
    m_current.anchor = 1;
    m_current.kept = node;
    return erase;
}

shared_xml_assignment::status_t assign_for_drawings_t::assign_twoCellAnchor(const node_t* node)
{
    m_current.anchor = 2;
    m_current.kept = node;
    // An absent or unknown editAs is twoCell, the schema's default.
    if (const char* edit = get_attr_value("editAs", node->first_attribute)) {
        // The position follows the list order, the same numbering as anchor: "oneCell" gives 1. A
        // negative result for an unknown name leaves edit_as unchanged.
        const std::int32_t at = get_enum_value_position("absolute, oneCell, twoCell", edit);
        if (at >= 0)
            m_current.edit_as = at;
    }
    return erase;
}

shared_xml_assignment::status_t assign_for_drawings_t::assign_from(const node_t* node)
{
    // An absolute anchor (0) has no cell markers to fill, so its from children are consumed
    // without being read.
    if (m_current.anchor == 2)
        read_marker(node, {m_current.from_row, m_current.from_col, m_current.from_row_off, m_current.from_col_off});
    else if (m_current.anchor == 1)
        read_marker(node, {m_current.cell_row, m_current.cell_col, m_current.cell_row_off, m_current.cell_col_off});
    return erase;
}

shared_xml_assignment::status_t assign_for_drawings_t::assign_to(const node_t* node)
{
    read_marker(node, {m_current.to_row, m_current.to_col, m_current.to_row_off, m_current.to_col_off});
    return erase;
}

shared_xml_assignment::status_t assign_for_drawings_t::assign_pic(const node_t* node)
{
    // Any node under pic marks the anchor as showing a picture, even one with no blip. Only a blip
    // supplies the embed id, and a blip without one stops loading.
    m_has_picture = true;
    if (element_is(node, "blip", ns::drawingml)) {
        const char* embed = get_ns_attr_value(node, "embed", ns::relationships);
        if (!embed)
            throw loading_error("Errors were detected in drawing file.");
        m_embed_id = embed;
    }
    return erase;
}

shared_xml_assignment::status_t assign_for_drawings_t::assign_pos(const node_t* node)
{
    // Other nodes under pos, such as none in the schema, are consumed without a read. The position
    // is stored whatever the anchor kind.
    if (element_is(node, "pos", drawing_ns))
        std::tie(m_current.x, m_current.y) = pixel_pair(node, "x", "y", "Incorrect image positioning coordinates.");
    return erase;
}

shared_xml_assignment::status_t assign_for_drawings_t::assign_ext(const node_t* node)
{
    if (!element_is(node, "ext", drawing_ns))
        return erase;
    const auto [width, height] = pixel_pair(node, "cx", "cy", "Incorrect image length and width.");
    // A two-cell anchor's size follows from its cells.
    if (m_current.anchor == 1) {
        m_current.cell_width = width;
        m_current.cell_height = height;
    } else if (m_current.anchor == 0) {
        m_current.abs_width = width;
        m_current.abs_height = height;
    }
    return erase;
}

} // namespace xq
