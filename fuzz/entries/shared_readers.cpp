/*
 * Parses a worksheet-like XML document with the streaming parser and hands each node to a
 * shared_xml_assignment reader chosen by the node's own name or by its top element's name. The
 * reader's output goes into one records_t that lasts for the whole parse. Nodes that no reader
 * takes are erased at once. A parsing_error ends the reading quietly, and the nodes still held are
 * freed at the end.
 */
#include <memory>
#include <string_view>
#include <vector>

#include "common/include/xml/sxml_parser.h"
#include "fuzz/entries/fuzz_entries.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq_fuzz {

namespace {

using namespace xq::xml::sxml;

// The records a worksheet's shared elements fill, kept across the whole document.
struct records_t {
    std::unique_ptr<xq::mta::auto_filter_t> filter;
    std::unique_ptr<xq::mta::sort_state_t> sort_state;
    std::unique_ptr<xq::pivot_area> area;
    std::vector<xq::ole_object> objects;
    xq::shared_xml_assignment::ole_objects_reading objects_read;
    std::vector<xq::web_publish_item> items;
    xq::color_t color;
    xq::mta::font_t font;
    xq::icon_set icons;
};

} // namespace

// Input: a worksheet-like document. Each top-level element goes to the shared reader of its
// name, as the worktable reader hands them on; only the parser's error may end the reading.
void shared_readers(bytes_t bytes)
{
    const std::string_view doc(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const xq::shared_xml_assignment reader;
    records_t records;
    const SXML_NODE_HANDLER handler = [&](const xml_node_t* n) -> status_t {
        const xml_node_t* top = xq::shared_xml_assignment::parent_level(n, 2);
        // A node with no ancestor two levels up is kept (leave), not read, so the nodes parsed
        // below it can still reach their top element.
        if (!top)
            return leave;
        // This test comes before the color test, so a color inside rich-text run properties fills
        // the font, not records.color.
        if (n->parent && xq::element_is(n->parent, "rPr"))
            return reader.assignment_richtext_rPr(n, records.font);
        if (xq::element_is(n, "color"))
            return reader.assign_element_color(n, records.color);
        if (xq::element_is(n, "iconSet"))
            return reader.assign_element_iconSet(n, records.icons);
        if (xq::element_is(top, "autoFilter"))
            return reader.assignment_autoFilter(n, records.filter);
        if (xq::element_is(top, "sortState"))
            return reader.assignment_sortState(n, records.sort_state);
        if (xq::element_is(top, "oleObjects"))
            return reader.assignment_oleObjects(n, records.objects, records.objects_read);
        if (xq::element_is(top, "webPublishItems"))
            return reader.assignment_webPublishItems(n, records.items);
        if (xq::element_is(top, "pivotSelection"))
            return reader.assignment_pivotArea(n, records.area);
        return erase;
    };
    sxml_parser parser(no_data_nodes | validate_prefixes | validate_closing_tags);
    parser.init();
    xml_node_t* current = nullptr;
    std::size_t tail = 0;
    try {
        // A true result means input is still pending; a second call with no data and the same tail
        // finishes it.
        if (parser.parse("sheet.xml", doc.data(), doc.size(), tail, current, handler))
            parser.parse("sheet.xml", nullptr, 0, tail, current, handler);
    } catch (const parsing_error&) {
    }
    // Frees the nodes still held, both after a normal end and after a caught parsing error.
    parser.remove_nodes(parser.shift_nodes_out());
}

} // namespace xq_fuzz
