#pragma once

#include <string>
#include <string_view>

#include "common/include/xml/sxml_parser.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/xml/xl_xml/assignment/part_readers.h"

// Hands one parse node to the part as a loader does: through the reader of the part's kind,
// which the part keeps from its first node on.
inline xq::xml::sxml::status_t read_node(xq::xml_part_t& part, const xq::xml::sxml::xml_node_t* node)
{
    if (!part.get_reader())
        part.set_reader(xq::create_part_reader(part));
    return part.assign_node(node);
}

// Streams the XML through the parser into the part as a loader does, in one chunk. With keep,
// the nodes the part left to the parser become the part's kept tree.
inline void feed_part(xq::xml_part_t& part, std::string_view xml, bool keep = false)
{
    namespace sxml = xq::xml::sxml;
    sxml::sxml_parser parser(sxml::validate_prefixes | sxml::validate_closing_tags | sxml::no_data_nodes);
    parser.init();
    std::string buffer(xml);
    std::size_t tail = 0;
    sxml::xml_node_t* current = nullptr;
    const sxml::SXML_NODE_HANDLER handler = [&](const sxml::xml_node_t* node) { return read_node(part, node); };
    parser.parse("part.xml", buffer.data(), buffer.size(), tail, current, handler);
    parser.parse("part.xml", nullptr, 0, tail, current, handler);
    if (keep)
        part.keep_nodes(parser.shift_nodes_out(), current);
}
