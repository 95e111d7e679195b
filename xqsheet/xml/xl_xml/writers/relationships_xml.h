#pragma once

#include <span>

#include "common/include/xml/xml_writer.h"
#include "xqsheet/parts/subpart_container.h"

namespace xq {

class output_handler;

// A relationships file: the declaration, then one self-closed Relationship per record in the
// given order (an external record carries TargetMode="External"), then the relationships the
// part's own writer adds, if it has one.
// One self-closed Relationship element.
void write_relationship(xml::xml_writer& writer, const relationship_t& record);

void write_relationships_file(xml::xml_writer& writer, std::span<const relationship_t> records,
                              output_handler* part_writer);

} // namespace xq
