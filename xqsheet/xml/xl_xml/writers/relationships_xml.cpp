/*
 * Serialises a relationships file: the XML declaration, then a Relationships root in the
 * package-relationships namespace. The root holds one Relationship per record in order, then any
 * relationships the part's writer adds.
 */
#include "xqsheet/xml/xl_xml/writers/relationships_xml.h"

#include <string_view>

#include "xqsheet/parts/output_handler.h"
#include "xqsheet/vocabulary/namespaces.h"

namespace xq {

void write_relationship(xml::xml_writer& writer, const relationship_t& record)
{
    writer.label("Relationship");
    writer.attr("Id", record.id);
    writer.attr("Type", record.type);
    writer.attr("Target", record.target);
    if (!record.internal)
        writer.attr("TargetMode", "External");
    writer.self_close();
}

void write_relationships_file(xml::xml_writer& writer, std::span<const relationship_t> records,
                              output_handler* part_writer)
{
    write_xml_declaration(writer);
    writer.label("Relationships");
    writer.attr("xmlns", ns::package_relationships);
    writer.close();
    for (const relationship_t& record : records)
        write_relationship(writer, record);
    // The part's writer appends after the listed records, inside the same root; a null writer
    // appends nothing.
    if (part_writer)
        part_writer->write_ext_target_rels(writer);
    writer.close("Relationships");
}

} // namespace xq
