#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// Visits the part and every part below it, in the order a save writes them, but for `skipped`
// and the parts below it. A package is at most as deep as the loader lets it be.
template <class Visit>
void for_each_part_below(xml_part_t& part, const xml_part_t* skipped, Visit&& visit)
{
    if (&part == skipped)
        return;
    visit(part);
    for (const auto& child : part.get_child_parts())
        for_each_part_below(*child, skipped, visit);
}

} // namespace xq
