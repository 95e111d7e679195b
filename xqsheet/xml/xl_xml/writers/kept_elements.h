#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/xml/xml_node.h"
#include "common/include/xml/xml_writer.h"
#include "xqsheet/parts/kept_nodes.h"

namespace xq {

// Writing back what a loaded part held and the model does not: elements of its kept parse tree.

// The prefix of the element's name, empty when it has none.
std::string_view prefix_of(const xml::sxml::xml_node_t& element) noexcept;
// The prefix an attribute binds ("x14" for xmlns:x14), empty when it binds none.
std::string_view bound_prefix(const xml::sxml::node_attr_t& attribute) noexcept;

// The name the element has in the part's own vocabulary: its local name when it is unprefixed
// or carries own_prefix (the prefix the part's document element bound to it), else empty.
std::string_view own_name(const xml::sxml::xml_node_t& element, std::string_view own_prefix) noexcept;

// The value to write for a kept attribute of an element (a relationship id renamed by the save);
// none when the element cannot be written (its id names a relationship the save does not keep).
using kept_value_t = std::function<std::optional<std::string_view>(const xml::sxml::xml_node_t& element,
                                                                   const xml::sxml::node_attr_t& attribute)>;

// Writes the element with everything below it as it was read, each attribute's value through
// value when given. An element for one of whose attributes value gives none is left out with
// everything below it, and so is an element whose child elements are all left out (a list
// emptied so) unless it holds text or names a relationship itself (a control whose picture goes). Names carrying own_prefix lose it: the writer binds the part's vocabulary as the
// default namespace. Attributes named apostrophed are written between apostrophes (VML spells
// its style attributes so), the others between quotation marks.
void write_kept_element(xml::xml_writer& writer, const xml::sxml::xml_node_t& element, std::string_view own_prefix,
                        const kept_value_t& value = {}, std::string_view apostrophed = {});

// Whether write_kept_element writes the element at all with that value.
bool kept_element_written(const xml::sxml::xml_node_t& element, const kept_value_t& value);

// The element with everything below it as markup that stands alone, for a model that keeps it as
// text: each child of the element declares the prefixes used in it that the file bound outside
// the element. Names carrying own_prefix lose it, as in write_kept_element.
std::string standalone_markup(const xml::sxml::xml_node_t& element, std::string_view own_prefix);

// Writes the element's attributes but those named in skipped, which the model writes itself,
// and those value gives no value for.
void write_kept_attributes(xml::xml_writer& writer, const xml::sxml::xml_node_t& element,
                           const std::vector<std::string_view>& skipped, const kept_value_t& value = {},
                           std::string_view apostrophed = {});

} // namespace xq
