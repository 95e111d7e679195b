#include "xqsheet/xml/xl_xml/writers/kept_tree_part_xml.h"

#include "xqsheet/parts/part.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

namespace xq {

void kept_tree_part_xml::output()
{
    const xml::sxml::xml_node_t* root = kept_document_element(m_part.kept_root());
    if (!root)
        return;
    // A part kept as bytes keeps the relationship ids it was read with: they are written as read.
    xml::xml_writer& writer = m_part.output_writer();
    write_xml_declaration(writer);
    write_kept_element(writer, *root, {});
}

} // namespace xq
