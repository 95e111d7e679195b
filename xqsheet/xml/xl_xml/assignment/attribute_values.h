#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/include/range.h"
#include "common/include/xml/xml_node.h"

// Reading one attribute into a record field: an absent attribute leaves the field as it is; a
// present one is converted by the readers' rules (booleans, numbers with blanks trimmed, A1
// ranges with or without "$", enumeration names). A whole number the field cannot hold (past its
// width, or below zero for an unsigned one: printer drivers write 4294967292 for -4) is dropped
// with a warning and the field keeps its value; another failed conversion raises.
namespace xq {

struct universal_measure;

// The attribute's text as a number of type T (int, long, unsigned char, unsigned short or
// double); empty, with a warning naming the element and the attribute, for a whole number out of
// T's range. A text that is no number raises.
template <class T>
std::optional<T> number_attr(const xml::sxml::xml_node_t* node, const char* name, const char* text);

void read_attr(const xml::sxml::xml_node_t* node, const char* name, bool& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::int32_t& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint8_t& field);
void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint16_t& field);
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
