#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/include/runtime_message.h"
#include "readers_support.h"
#include "xqsheet/xml/xl_xml/assignment/styles_reader.h"

namespace readers_test {

// A styles document around the given sections, the main vocabulary as default namespace.
inline std::string styles(std::string_view body)
{
    return std::string("<styleSheet xmlns=\"") + main_ns + "\">" + std::string(body) + "</styleSheet>";
}

// The sheet read from the document as the styles component reads it, mended at the end.
inline std::unique_ptr<xq::mta::style_sheet> read_styles(std::string_view doc)
{
    auto sheet = std::make_unique<xq::mta::style_sheet>();
    xq::assign_for_workbook_style_t reader(*sheet);
    parse(doc, [&](const xml_node_t* node) { return reader.assign_node(node); });
    reader.end_of_part();
    return sheet;
}

// The reader's failure message for the document; "" when it reads.
inline std::string styles_failure(std::string_view body)
{
    xq::mta::style_sheet sheet;
    xq::assign_for_workbook_style_t reader(sheet);
    return failure(styles(body), [&](const xml_node_t* node) { return reader.assign_node(node); });
}

} // namespace readers_test
