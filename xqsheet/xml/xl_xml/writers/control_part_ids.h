#pragma once

#include <optional>
#include <string>

#include "common/include/xml/xml_node.h"

namespace xq {

class xml_part_t;

// The markup of an ActiveX control's part, which is carried as bytes, without what names a
// relationship the part does not keep (one the loader skipped, or none at all): an element
// naming one is left out, as in other kept markup, and the document element, which cannot be,
// loses the id alone; each with a warning. None when every id names a kept relationship, so that
// the bytes stay as read.
std::optional<std::string> markup_naming_kept_ids(const xml_part_t& part, const xml::sxml::xml_node_t& document);

} // namespace xq
