/*
 * Takes the ref of a location element into the pivot table's range, starting from the table's
 * current location, and answers leave for every node, location included.
 */
#include "xqsheet/xml/xl_xml/assignment/pivot_table_reader.h"

#include "common/include/a1.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/core/components/include/pivot_table.h"

namespace xq {

xml::sxml::status_t pivot_table_reader_t::assign_node(const xml::sxml::xml_node_t* node)
{
    if (name_is(node->name, "location")) {
        const char* ref = get_attr_value("ref", node->first_attribute);
        if (!ref)
            return xml::sxml::error;
        range_t location = m_table.location();
        string_to_range(ref, location);
        m_table.set_location__(location);
    }
    return xml::sxml::leave;
}

} // namespace xq
