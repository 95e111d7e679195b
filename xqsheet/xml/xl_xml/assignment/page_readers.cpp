/*
 * Reads the print and page elements of a sheet's parse tree into their records: print options,
 * margins, page setup, header and footer texts and flags, page breaks and the shape ids of
 * header-footer drawings. Each method answers leave for a node that is not its element, so a
 * caller can offer a node to several of them in turn, and erase once it has taken the node. Each
 * element reader first asks is_second_call_ and, when that holds, answers erase without reading
 * the attributes again. The header and footer text elements skip that check and are decoded
 * whenever they arrive.
 */
#include <array>
#include <stdexcept>
#include <string>

#include "common/include/relationship_id.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"
#include "xqsheet/xml/xl_xml/enum_names.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

// "rId7" gives 7. A text without a number gives 0: the record is kept for its shape ids,
// and a relationship id of an unexpected form is no reason to refuse the whole sheet.
std::int32_t relationship_number(const char* text)
{
    // Catching std::logic_error also covers its standard subclasses, std::invalid_argument and
    // std::out_of_range among them; any other exception still leaves the function.
    try {
        return string_to_relationship_id(text);
    } catch (const std::logic_error&) {
        return 0;
    }
}

} // namespace

shared_xml_assignment::status_t shared_xml_assignment::assignment_printOptions(const node_t* node,
                                                                               print_options& options) const
{
    if (!element_is(node, "printOptions"))
        return leave;
    if (is_second_call_(node))
        return erase;
    // The options are not reset first, unlike the margins: an attribute the element leaves out
    // keeps whatever the record already held.
    read_attr(node, "gridLines", options.gridLines);
    read_attr(node, "gridLinesSet", options.gridLinesSet);
    read_attr(node, "headings", options.headings);
    read_attr(node, "horizontalCentered", options.horizontalCentered);
    read_attr(node, "verticalCentered", options.verticalCentered);
    return erase;
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_pageMargins(const node_t* node,
                                                                              page_margins& margins) const
{
    if (!element_is(node, "pageMargins"))
        return leave;
    if (is_second_call_(node))
        return erase;
    // The reset makes a margin the element leaves out take the record's default, not a value left
    // from an earlier element.
    margins = page_margins{};
    read_attr(node, "left", margins.left);
    read_attr(node, "right", margins.right);
    read_attr(node, "top", margins.top);
    read_attr(node, "bottom", margins.bottom);
    read_attr(node, "header", margins.header);
    read_attr(node, "footer", margins.footer);
    return erase;
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_pageSetup(const node_t* node,
                                                                            page_setup& setup) const
{
    if (!element_is(node, "pageSetup"))
        return leave;
    if (is_second_call_(node))
        return erase;
    // Only the attributes the file gives change the record; a paper size left out is Letter.
    setup.loaded = true;
    setup.paperSize = 1;
    read_attr(node, "blackAndWhite", setup.blackAndWhite);
    read_enum_attr(node, "cellComments", mta::ENUM_NAMES_OF_print_comments_enum.data(), setup.cellComments);
    read_attr(node, "copies", setup.copies);
    read_attr(node, "draft", setup.draft);
    read_enum_attr(node, "errors", mta::ENUM_NAMES_OF_print_error_enum.data(), setup.errors);
    read_attr(node, "firstPageNumber", setup.firstPageNumber);
    read_attr(node, "fitToHeight", setup.fitToHeight);
    read_attr(node, "fitToWidth", setup.fitToWidth);
    read_attr(node, "horizontalDpi", setup.horizontalDpi);
    read_r_id(node, setup.r_id);
    read_enum_attr(node, "orientation", mta::ENUM_NAMES_OF_orientation_enum.data(), setup.orientation);
    read_enum_attr(node, "pageOrder", mta::ENUM_NAMES_OF_page_order_enum.data(), setup.pageOrder);
    read_attr(node, "paperHeight", setup.paperHeight);
    read_attr(node, "paperWidth", setup.paperWidth);
    read_attr(node, "paperSize", setup.paperSize);
    read_attr(node, "scale", setup.scale);
    read_attr(node, "useFirstPageNumber", setup.useFirstPageNumber);
    read_attr(node, "usePrinterDefaults", setup.usePrinterDefaults);
    read_attr(node, "verticalDpi", setup.verticalDpi);
    return erase;
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_headerFooter(const node_t* node,
                                                                               header_footer& record) const
{
    // The headerFooter element carries only the four flags; each header or footer text comes as
    // its own child element, handled by the loop below.
    if (element_is(node, "headerFooter")) {
        if (is_second_call_(node))
            return erase;
        // The reset clears the six texts as well as the flags, so a text element handled before
        // this node would be lost.
        record = header_footer{};
        read_attr(node, "differentOddEven", record.differentOddEven);
        read_attr(node, "scaleWithDoc", record.scaleWithDoc);
        read_attr(node, "alignWithMargins", record.alignWithMargins);
        read_attr(node, "differentFirst", record.differentFirst);
        return erase;
    }
    // Maps each text element name to the string member it fills, so one loop serves all six; a
    // node named evenFooter writes record.evenFooter.
    static constexpr std::array<std::pair<std::string_view, std::string header_footer::*>, 6> texts{{
        {"oddHeader", &header_footer::oddHeader},
        {"oddFooter", &header_footer::oddFooter},
        {"evenHeader", &header_footer::evenHeader},
        {"evenFooter", &header_footer::evenFooter},
        {"firstHeader", &header_footer::firstHeader},
        {"firstFooter", &header_footer::firstFooter},
    }};
    for (const auto& [name, text] : texts)
        if (element_is(node, name)) {
            // An element with no value still answers erase but leaves the stored text as it was.
            if (node->value)
                record.*text = decoded_text(node->value);
            return erase;
        }
    return leave;
}

shared_xml_assignment::status_t
shared_xml_assignment::assignment_pageBreak(const node_t* node, std::map<std::int32_t, page_break>& breaks) const
{
    if (!element_is(node, "brk"))
        return leave;
    if (is_second_call_(node))
        return erase;
    // An id left out files the break under key 0, and a second brk with an id already present
    // replaces the earlier entry, since the map keeps one entry per key.
    std::int32_t id = 0;
    page_break entry;
    read_attr(node, "id", id);
    read_attr(node, "man", entry.man);
    read_attr(node, "max", entry.max);
    read_attr(node, "min", entry.min);
    read_attr(node, "pt", entry.pt);
    breaks[id] = entry;
    return erase;
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_drawingHF(const node_t* node,
                                                                            std::unique_ptr<drawing_HF>& record) const
{
    if (!element_is(node, "drawingHF"))
        return leave;
    if (is_second_call_(node))
        return erase;
    // A fresh record replaces any earlier one, so every shape id the element leaves out keeps its
    // default.
    record = std::make_unique<drawing_HF>();
    // The id is looked up only in the relationships namespace; "rId3" gives 3, and a text without
    // a number gives 0.
    if (const char* value = get_ns_attr_value(node, "id", ns::relationships))
        record->r_id = relationship_number(value);
    // Maps eighteen shape attribute names to their members; the loop hands read_attr each name and
    // its member in turn.
    static constexpr std::array<std::pair<const char*, std::int32_t drawing_HF::*>, 18> shapes{{
        {"cfe", &drawing_HF::cfe}, {"cff", &drawing_HF::cff}, {"cfo", &drawing_HF::cfo},
        {"che", &drawing_HF::che}, {"chf", &drawing_HF::chf}, {"cho", &drawing_HF::cho},
        {"lfe", &drawing_HF::lfe}, {"lff", &drawing_HF::lff}, {"lfo", &drawing_HF::lfo},
        {"lhe", &drawing_HF::lhe}, {"lhf", &drawing_HF::lhf}, {"lho", &drawing_HF::lho},
        {"rfe", &drawing_HF::rfe}, {"rff", &drawing_HF::rff}, {"rfo", &drawing_HF::rfo},
        {"rhe", &drawing_HF::rhe}, {"rhf", &drawing_HF::rhf}, {"rho", &drawing_HF::rho},
    }};
    for (const auto& [name, field] : shapes)
        read_attr(node, name, (*record).*field);
    return erase;
}

} // namespace xq
