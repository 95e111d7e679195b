#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/include/runtime_message.h"
#include "common/include/xml/sxml_parser.h"
#include "common/include/ziputil/zip_archive.h"

namespace readers_test {

using namespace xq::xml::sxml;

inline constexpr const char* main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* drawing_ns = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
inline constexpr const char* rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The bytes of one entry of a package in this folder's data.
inline std::string entry_of(const char* file, const char* entry)
{
    xq::zip_archive zip;
    zip.open_zip_file(std::string(XQ_TEST_DATA_DIR) + "/" + file);
    const std::vector<char> bytes = zip.read_entry(entry);
    return std::string(bytes.begin(), bytes.end());
}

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

// The warning for an attribute dropped at load because its text does not convert.
inline std::string ignored(const std::string& element, const std::string& attribute, const std::string& text)
{
    return "<" + element + "> " + attribute + "=\"" + text + "\" is not valid: the attribute is ignored.";
}

// What a reading ends with: its last warning when it reads through, "failure: <message>" when it
// fails. `read` runs the reading and returns its failure message, "" for none.
template <class Read>
std::string outcome(Read read)
{
    xq::runtime_message::get().add_msg("");
    const std::string failed = read();
    return failed.empty() ? xq::runtime_message::get().last_message() : "failure: " + failed;
}

} // namespace readers_test
