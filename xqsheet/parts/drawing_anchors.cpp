/*
 * Recognises drawing anchors by local name and the spreadsheet-drawing namespace, whatever prefix
 * the file uses; is_picture_anchor checks that first, then looks for a pic child.
 */
#include "xqsheet/parts/drawing_anchors.h"

#include <algorithm>

#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

bool is_anchor(const xml::sxml::xml_node_t* element) noexcept
{
    return std::ranges::any_of(anchor_names, [element](std::string_view name) {
        return element_is(element, name, ns::spreadsheet_drawing);
    });
}

bool is_picture_anchor(const xml::sxml::xml_node_t* element) noexcept
{
    if (!is_anchor(element))
        return false;
    // Only direct children are checked, so a pic nested deeper is not found.
    for (const xml::sxml::xml_node_t* child = element->first_child; child; child = child->next_sibling)
        if (element_is(child, "pic", ns::spreadsheet_drawing))
            return true;
    return false;
}

} // namespace xq
