#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/include/range.h"
#include "common/include/xml/xml_node.h"

// Reading one attribute into a record field: an absent attribute leaves the field as it is; a
// present one is converted by the readers' rules (booleans, numbers with blanks trimmed, A1
// ranges with or without "$", enumeration names). A value that does not convert is dropped with a
// warning naming the element, the attribute and the text, and the field keeps its value: a whole
// number the field cannot hold (past its width, or below zero for an unsigned one: printer
// drivers write 4294967292 for -4) "is out of range", any other text ("x", "1in", "") "is not
// valid". One odd attribute never refuses a file. References that locate a cell (ranges, A1
// cells) still raise.
namespace xq {

struct universal_measure;

// The warning for a dropped attribute; fault says why ("is out of range", "is not valid").
void warn_attr_ignored(const xml::sxml::xml_node_t* node, const char* name, const char* text, const char* fault);
// The attribute's text as a number of type T (int, long, unsigned char, unsigned short, unsigned
// int or double); empty, with the warning above, for a text that is no number or one out of T's range.
template <class T>
std::optional<T> number_attr(const xml::sxml::xml_node_t* node, const char* name, const char* text);
// "1", "0", "true" or "false" (any letter case); empty, with the warning, for another text.
std::optional<bool> boolean_attr(const xml::sxml::xml_node_t* node, const char* name, const char* text);
// The text's position in the comma-separated list of names; empty, with the warning, when unlisted.
std::optional<std::int32_t> enum_attr(const xml::sxml::xml_node_t* node, const char* name, const char* list,
                                      const char* text);

void read_attr(const xml::sxml::xml_node_t* node, const char* name, bool& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::int32_t& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint8_t& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint16_t& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint32_t& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, double& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::string& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, range_t& field);
// A blank-separated list of ranges, added to the field each once, in the order they first appear.
void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::vector<range_t>& field);
// One cell in A1 notation.
void read_attr(const xml::sxml::xml_node_t* node, const char* name, coord_t& field);
// A length with its unit ("210mm").
void read_attr(const xml::sxml::xml_node_t* node, const char* name, universal_measure& field);
// The relationship id (r:id, whatever prefix binds that vocabulary) as written.
void read_r_id(const xml::sxml::xml_node_t* node, std::string& field);
// The position of the value in the comma-separated list.
void read_enum_attr(const xml::sxml::xml_node_t* node, const char* name, const char* list, std::int32_t& field);
// The iconSet attribute as an icon-set position.
void read_icon_set_attr(const xml::sxml::xml_node_t* node, std::int32_t& field);

} // namespace xq
