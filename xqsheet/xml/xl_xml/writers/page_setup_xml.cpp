/*
 * Writes a worksheet's print elements: printOptions, pageMargins, pageSetup, headerFooter, and the
 * row or column break lists. Each record writer compares its record with a default-constructed one
 * and writes nothing when they are equal, so a sheet with untouched settings gets none of these
 * elements. Within an element, values equal to their defaults are skipped by explicit checks.
 * Flags that default to on are written only when switched off, as 0 or false.
 */
#include <cmath>
#include <map>

#include "common/include/number_class.h"
#include "xqsheet/core/components/include/worksheet_data.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/page_setup_xml.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

// A margin that is not a number is written as a new sheet's, so that the element stays valid;
// the digits that read back as the same margin keep what other applications wrote (LibreOffice
// writes 0.511811023622047, Excel 0.75000000000000011).
void write_margin(xml::xml_writer& writer, std::string_view name, double value, double initial)
{
    number_buffer buffer;
    // A non-finite value is replaced by initial before formatting; for example, a NaN left margin
    // is written as the default left margin.
    writer.attr(name, shortest_number(buffer, std::isfinite(value) ? value : initial));
}

// The length followed directly by its unit, as "297mm"; nothing for 0, a length that is not a
// number or a unit without a name.
void write_measure(xml::xml_writer& writer, std::string_view name, const universal_measure& measure)
{
    const std::string_view unit = mta::enum_name(mta::ENUM_NAMES_OF_universal_measure_enum, measure.unit);
    if (measure.value == 0 || !std::isfinite(measure.value) || unit.empty())
        return;
    // The unit's name is appended directly to the number's text, with no space between them.
    writer.attr(name, trim_double_string(measure.value) + std::string(unit));
}

// A header or footer part; an empty one is left out.
void write_header_footer_text(xml::xml_writer& writer, std::string_view element, const std::string& text)
{
    if (!text.empty())
        write_text_element(writer, element, text);
}

} // namespace

void write_page_breaks(xml::xml_writer& writer, std::string_view element,
                       const std::map<std::int32_t, page_break>& breaks)
{
    if (breaks.empty())
        return;
    // count covers every entry, and manualBreakCount only those with man set; three breaks with
    // one manual give count=3 and manualBreakCount=1.
    std::int64_t manual = 0;
    for (const auto& entry : breaks)
        manual += entry.second.man ? 1 : 0;
    writer.label(element);
    writer.attr_int("count", static_cast<std::int64_t>(breaks.size()));
    writer.attr_int("manualBreakCount", manual);
    writer.close();
    // The brk children go out in ascending id order, because std::map iterates by key.
    for (const auto& [id, entry] : breaks) {
        writer.label("brk");
        writer.attr_int("id", id);
        writer.attr_int_if("min", entry.min);
        writer.attr_int_if("max", entry.max);
        writer.attr_true("man", entry.man);
        writer.attr_true("pt", entry.pt);
        writer.self_close();
    }
    writer.close(element);
}

void write_print_options(xml::xml_writer& writer, const print_options& options)
{
    if (options == print_options{})
        return;
    writer.label("printOptions");
    writer.attr_true("gridLines", options.gridLines);
    // gridLinesSet is written only when it is false, as 0.
    if (!options.gridLinesSet)
        writer.attr("gridLinesSet", "0");
    writer.attr_true("headings", options.headings);
    writer.attr_true("horizontalCentered", options.horizontalCentered);
    writer.attr_true("verticalCentered", options.verticalCentered);
    writer.self_close();
}

void write_page_margins(xml::xml_writer& writer, const page_margins& margins)
{
    // The default margins serve twice: they decide whether anything is written, and they supply
    // each non-finite side. Since NaN never compares equal, a NaN margin forces the element out
    // with that side set to its default.
    const page_margins initial;
    if (margins == initial)
        return;
    writer.label("pageMargins");
    write_margin(writer, "left", margins.left, initial.left);
    write_margin(writer, "right", margins.right, initial.right);
    write_margin(writer, "top", margins.top, initial.top);
    write_margin(writer, "bottom", margins.bottom, initial.bottom);
    write_margin(writer, "header", margins.header, initial.header);
    write_margin(writer, "footer", margins.footer, initial.footer);
    writer.self_close();
}

// A value without a name (the orientation setter stores any number) is left out: an empty
// name is refused by other applications.
void write_page_setup(xml::xml_writer& writer, const page_setup& setup)
{
    if (setup == page_setup{})
        return;
    writer.label("pageSetup");
    writer.attr_int_if("paperSize", setup.paperSize, 1);
    writer.attr_if("pageOrder", mta::enum_name(mta::ENUM_NAMES_OF_page_order_enum, setup.pageOrder));
    if (setup.blackAndWhite)
        writer.attr("blackAndWhite", "true");
    if (setup.draft)
        writer.attr("draft", "true");
    if (setup.useFirstPageNumber)
        writer.attr("useFirstPageNumber", "true");
    // usePrinterDefaults is written only when it is off.
    if (!setup.usePrinterDefaults)
        writer.attr("usePrinterDefaults", "false");
    // Each enum is skipped at the value compared here (0 for cellComments and orientation, 3 for
    // errors) before its name is looked up.
    if (setup.cellComments != 0)
        writer.attr_if("cellComments", mta::enum_name(mta::ENUM_NAMES_OF_print_comments_enum, setup.cellComments));
    if (setup.errors != 3)
        writer.attr_if("errors", mta::enum_name(mta::ENUM_NAMES_OF_print_error_enum, setup.errors));
    if (setup.orientation != 0)
        writer.attr_if("orientation", mta::enum_name(mta::ENUM_NAMES_OF_orientation_enum, setup.orientation));
    writer.attr_int_if("copies", setup.copies, 1);
    writer.attr_int_if("firstPageNumber", setup.firstPageNumber, 1);
    writer.attr_int_if("fitToHeight", setup.fitToHeight, 1);
    writer.attr_int_if("fitToWidth", setup.fitToWidth, 1);
    writer.attr_int_if("horizontalDpi", setup.horizontalDpi);
    writer.attr_int_if("scale", setup.scale, 1);
    writer.attr_int_if("verticalDpi", setup.verticalDpi);
    write_measure(writer, "paperHeight", setup.paperHeight);
    write_measure(writer, "paperWidth", setup.paperWidth);
    // r:id is written only when printer_settings is set and get_read_id returns non-null; that id
    // becomes the attribute value.
    if (setup.printer_settings && setup.printer_settings->get_read_id())
        writer.attr("r:id", setup.printer_settings->get_read_id());
    writer.self_close();
}

void write_header_footer(xml::xml_writer& writer, const header_footer& record)
{
    if (record == header_footer{})
        return;
    // Texts for even or first pages are only shown with their flag on.
    const bool odd_even = record.differentOddEven || !record.evenHeader.empty() || !record.evenFooter.empty();
    const bool first = record.differentFirst || !record.firstHeader.empty() || !record.firstFooter.empty();
    writer.label("headerFooter");
    writer.attr_true("differentOddEven", odd_even);
    writer.attr_true("differentFirst", first);
    // scaleWithDoc and alignWithMargins are written, as 0, only when they are off.
    if (!record.scaleWithDoc)
        writer.attr("scaleWithDoc", "0");
    if (!record.alignWithMargins)
        writer.attr("alignWithMargins", "0");
    writer.close();
    // The texts are written in a fixed order: odd, then even, then first, each header before its
    // footer. Empty texts are skipped.
    write_header_footer_text(writer, "oddHeader", record.oddHeader);
    write_header_footer_text(writer, "oddFooter", record.oddFooter);
    write_header_footer_text(writer, "evenHeader", record.evenHeader);
    write_header_footer_text(writer, "evenFooter", record.evenFooter);
    write_header_footer_text(writer, "firstHeader", record.firstHeader);
    write_header_footer_text(writer, "firstFooter", record.firstFooter);
    writer.close("headerFooter");
}

} // namespace xq
