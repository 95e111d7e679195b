/*
 * Default, do-nothing hooks of the part writers, and the XML declaration written first in every
 * saved file.
 */
#include "xqsheet/parts/output_handler.h"

namespace xq {

output_handler::~output_handler() = default;

void output_handler::output() {}

void output_handler::write_ext_target_rels(xml::xml_writer&) {}

bool output_handler::has_uncounted_rels() const
{
    return false;
}

void write_xml_declaration(xml::xml_writer& writer)
{
    writer.label("?xml");
    writer.attr("version", "1.0");
    writer.attr("encoding", "UTF-8");
    writer.attr("standalone", "yes");
    // Closes the declaration that the label opened.
    writer.text("?>");
}

} // namespace xq
