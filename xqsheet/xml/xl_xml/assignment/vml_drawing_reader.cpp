#include "xqsheet/xml/xl_xml/assignment/vml_drawing_reader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "common/include/convert.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

std::int32_t read_line(const sxml::xml_node_t* node)
{
    return to_number<int>(std::string_view(node->value ? node->value : ""), true);
}

// The text of an element, whether the parser gave it as the element's value or as data.
std::string_view text_of(const sxml::xml_node_t& element)
{
    if (element.value)
        return element.value;
    for (const sxml::xml_node_t* child = element.first_child; child; child = child->next_sibling)
        if (!child->name && child->value)
            return child->value;
    return {};
}

// The eight numbers of an x:Anchor text, or nothing when it is not eight whole numbers apart by
// commas. Set moved_inside when one of them was outside the sheet (a line past its last, a
// number below 0, an offset past 32 bits) and was brought to its bound: an edit then moves the
// box without leaving the sheet's range.
std::optional<vml_drawing_t::anchor_t> read_anchor(std::string_view text, bool& moved_inside)
{
    std::array<std::int64_t, 8> values{};
    std::size_t count = 0;
    while (count < values.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
            return std::nullopt;
        text.remove_prefix(start);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), values[count]);
        if (error == std::errc::result_out_of_range) {
            values[count] = text.starts_with('-') ? std::numeric_limits<std::int64_t>::min()
                                                  : std::numeric_limits<std::int64_t>::max();
        } else if (error != std::errc()) {
            return std::nullopt;
        }
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        const std::size_t next = text.find_first_not_of(" \t\r\n");
        text.remove_prefix(next == std::string_view::npos ? text.size() : next);
        if (++count < values.size()) {
            if (!text.starts_with(','))
                return std::nullopt;
            text.remove_prefix(1);
        }
    }
    if (!text.empty())
        return std::nullopt;
    const Limits& limits = Limits::get();
    vml_drawing_t::anchor_t anchor{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int64_t last = i % 2 == 1       ? std::numeric_limits<std::int32_t>::max()
                                  : i % 4 == 0     ? std::int64_t{limits.last_col} - 1
                                                   : std::int64_t{limits.last_row} - 1;
        const std::int64_t inside = std::clamp<std::int64_t>(values[i], 0, last);
        moved_inside = moved_inside || inside != values[i];
        anchor[i] = static_cast<std::int32_t>(inside);
    }
    return anchor;
}

} // namespace

sxml::status_t vml_drawing_reader_t::assign_node(const sxml::xml_node_t* node)
{
    if (node == m_open_shape && node->closed) {
        // A top-level note leaves the tree for its packed markup.
        m_open_note->markup = pack_kept_tree(*node);
        m_open_note->after = node->prev_sibling;
        m_drawing.add_shape__(std::move(*m_open_note));
        m_open_note.reset();
        m_open_shape = nullptr;
        return sxml::erase;
    }
    // The client data closes after its children: the whole note is in the tree by then. Names
    // are matched by namespace: writers bind the vocabularies to prefixes of their own ("ns2").
    if (!node->closed || !node->parent || !element_is(node, "ClientData", ns::vml_excel))
        return sxml::leave;
    const char* type = get_attr_value("ObjectType", node->first_attribute);
    if (!type || std::string_view(type) != "Note")
        return sxml::leave;
    std::optional<std::int32_t> row;
    std::optional<std::int32_t> col;
    std::optional<std::string_view> anchor;
    vml_drawing_t::shape_record record;
    for (const sxml::xml_node_t* child = node->first_child; child; child = child->next_sibling) {
        if (element_is(child, "Row", ns::vml_excel))
            row = read_line(child);
        else if (element_is(child, "Column", ns::vml_excel))
            col = read_line(child);
        else if (element_is(child, "Visible", ns::vml_excel))
            record.visible = true;
        else if (element_is(child, "Anchor", ns::vml_excel))
            anchor = text_of(*child);
    }
    if (!row || !col || *row < 0 || *col < 0)
        return sxml::leave;
    record.row = *row;
    record.col = *col;
    if (anchor) {
        record.anchor = read_anchor(*anchor, record.anchor_moved_inside);
        if (record.anchor_moved_inside)
            runtime_message::get().add_msg("The x:Anchor of the note at x:Row " + std::to_string(*row) +
                                           ", x:Column " + std::to_string(*col) +
                                           " reaches outside the sheet: it is brought inside.");
    }
    const sxml::xml_node_t* shape = node->parent;
    // The top element is the one without a parent; a shape's first note is its own.
    if (shape->parent && !shape->parent->parent) {
        if (!m_open_shape) {
            m_open_shape = shape;
            m_open_note = std::move(record);
        }
    } else {
        m_drawing.add_shape__(std::move(record));
    }
    return sxml::leave;
}

} // namespace xq
