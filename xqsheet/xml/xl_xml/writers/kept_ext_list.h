#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "common/include/xml/xml_node.h"
#include "common/include/xml/xml_writer.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

namespace xq {

// The attributes a writer puts on the document element it writes, as name and value.
using root_attributes_t = std::span<const std::pair<std::string_view, std::string_view>>;

// Writes the extension list a part kept as read (extLst, the only child of root, a copy of the
// document element read), each attribute through ids (see write_kept_element); nothing when the
// part kept none or none of its extensions is written. Its prefixes stay bound and its
// ignorable vocabularies ignorable: the bindings and mc:Ignorable of the document element read
// come along on the list, but for the part's own vocabulary, which the element written (whose
// attributes are ours) binds as the default, what that element says alike and what the list
// sets itself; so a saved part loaded and saved again is written the same.
void write_kept_ext_list(xml::xml_writer& writer, const xml::sxml::xml_node_t* root, root_attributes_t ours,
                         const kept_value_t& ids);

} // namespace xq
