#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/include/xml/xml_node.h"
#include "xqsheet/xml/xl_xml/writers/saved_ids.h"

namespace xq {

class xml_part_t;

// Whether the markup may hold an attribute in the relationships namespace: a prefix bound to it
// starts a name after a blank somewhere. A search of the bytes, so that a large part naming no
// relationship (pivot cache records) is not parsed; true wherever it cannot tell.
bool may_name_relationships(std::string_view text);

// The relationship ids a part carried as bytes keeps on saving: those of its child parts and of
// its records that name no part, which are written back as read.
saved_ids_t kept_ids_of(const xml_part_t& part);

// Whether an attribute of the element in the relationships namespace names an id that ids lacks.
bool names_unkept_id(const saved_ids_t& ids, const xml::sxml::xml_node_t& element);

// The markup of a part carried as bytes (an ActiveX control, any other XML part kept as read)
// without what names a relationship the part does not keep (one the loader skipped, or none at
// all): an element naming one is left out, as in other kept markup, and the document element,
// which cannot be, loses the id alone; each with a warning. None when every id names a kept
// relationship, so that the bytes stay as read. ids are the part's (kept_ids_of).
std::optional<std::string> markup_naming_kept_ids(const saved_ids_t& ids, const xml::sxml::xml_node_t& document);

} // namespace xq
