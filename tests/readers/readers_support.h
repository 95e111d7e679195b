#pragma once

#include <string>
#include <string_view>

#include "common/include/xml/sxml_parser.h"

namespace readers_test {

using namespace xq::xml::sxml;

inline constexpr const char* main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* drawing_ns = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
inline constexpr const char* rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Streams the document through the parser with the options a package is loaded with, handing
// every node to the handler.
inline void parse(std::string_view doc, const SXML_NODE_HANDLER& handler)
{
    sxml_parser parser(no_data_nodes | validate_prefixes | validate_closing_tags);
    parser.init();
    xml_node_t* current = nullptr;
    std::size_t tail = 0;
    parser.parse("part.xml", doc.data(), doc.size(), tail, current, handler);
    parser.parse("part.xml", nullptr, 0, tail, current, handler);
}

// A worksheet document around the given elements, the main vocabulary as default namespace.
inline std::string sheet(std::string_view body)
{
    return std::string("<worksheet xmlns=\"") + main_ns + "\" xmlns:r=\"" + rel_ns + "\" xmlns:xdr=\"" +
           drawing_ns + "\">" + std::string(body) + "</worksheet>";
}

// The reader's own message of the failure that reading the document ends with: the parser's
// "XML parsing error(...): " in front and its " ---at: <node>" behind are cut off; "" when the
// document reads without failure.
inline std::string failure(std::string_view doc, const SXML_NODE_HANDLER& handler)
{
    try {
        parse(doc, handler);
    } catch (const parsing_error& e) {
        std::string text = e.what();
        const auto start = text.find("): ");
        text = start == std::string::npos ? text : text.substr(start + 3);
        const auto at = text.find(" ---at: ");
        return at == std::string::npos ? text : text.substr(0, at);
    }
    return "";
}

} // namespace readers_test
