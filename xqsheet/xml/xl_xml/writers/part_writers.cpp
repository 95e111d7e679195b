/*
 * Picks, for each part about to be saved, the object that will write its XML.
 * create_output_resolver switches on the part's kind and installs a writer built on the part's
 * concrete type. The slicer, timeline, slicer cache, timeline cache and query table kinds all
 * share kept_tree_part_xml, which writes their kept tree back. Any other kind, and any format
 * other than standard_package, leaves the function without installing a handler.
 */
#include "xqsheet/xml/xl_xml/writers/part_writers.h"

#include <memory>

#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/pivot_filter_cache_part.h"
#include "xqsheet/parts/internal/include/pivot_table_part.h"
#include "xqsheet/parts/internal/include/query_table_part.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/parts/internal/include/shown_filters_part.h"
#include "xqsheet/parts/internal/include/spreadsheet_printer_settings_part.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/internal/include/workbook_styles_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_comments_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/xml/xl_xml/writers/drawings_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/kept_tree_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/pivot_table_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/shared_string_table_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/spreadsheet_printer_settings_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/table_definition_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/vml_drawing_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/workbook_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/workbook_styles_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/worksheet_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/worktable_comments_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"

namespace xq {

namespace {

// Builds Writer from the part viewed as Part and hands it to the part as its owned handler. The
// switch below pairs each kind with its own Part type before as<Part> is called.
template <class Writer, class Part>
void give_writer(xml_part_t& part)
{
    part.set_output_handler(std::make_unique<Writer>(part.as<Part>()));
}

} // namespace

void create_output_resolver(xml_part_t& part, file_format_enum format)
{
    // For other formats this function sets no handler at all.
    if (format != file_format_enum::standard_package)
        return;
    switch (part.get_kind()) {
    case workbook_part_t::kind:
        // The writer empties the part's relationships, so it takes the part writable.
        return give_writer<workbook_part_xml, workbook_part_t>(part);
    case shared_string_table_part_t::kind:
        return give_writer<shared_string_table_part_xml, shared_string_table_part_t>(part);
    case workbook_styles_part_t::kind:
        return give_writer<workbook_styles_part_xml, workbook_styles_part_t>(part);
    case spreadsheet_printer_settings_part_t::kind:
        return give_writer<spreadsheet_printer_settings_part_xml, spreadsheet_printer_settings_part_t>(part);
    case drawings_part_t::kind:
        return give_writer<drawings_part_xml, drawings_part_t>(part);
    case vml_drawing_part::kind:
        return give_writer<vml_drawing_part_xml, vml_drawing_part>(part);
    case worksheet_part_t::kind:
        return give_writer<worksheet_part_xml, worksheet_part_t>(part);
    case worktable_part_t::kind:
        return give_writer<worktable_part_xml, worktable_part_t>(part);
    case worktable_comments_part::kind:
        return give_writer<worktable_comments_part_xml, worktable_comments_part>(part);
    case pivot_table_part_t::kind:
        // As the workbook's writer, it empties the part's relationships.
        return give_writer<pivot_table_part_xml, pivot_table_part_t>(part);
    case table_definition_part_t::kind:
        return give_writer<table_definition_part_xml, table_definition_part_t>(part);
    // The five kinds from here on share kept_tree_part_xml. Only the Part type used to reach the
    // part differs; the writer itself takes an xml_part_t.
    case slicer_cache_part_t::kind:
        return give_writer<kept_tree_part_xml, slicer_cache_part_t>(part);
    case time_line_cache_part_t::kind:
        return give_writer<kept_tree_part_xml, time_line_cache_part_t>(part);
    case slicers_part_t::kind:
        return give_writer<kept_tree_part_xml, slicers_part_t>(part);
    case time_line_part_t::kind:
        return give_writer<kept_tree_part_xml, time_line_part_t>(part);
    case query_table_part_t::kind:
        return give_writer<kept_tree_part_xml, query_table_part_t>(part);
    // Any unlisted kind keeps whatever handler it already had, since set_output_handler is not
    // called.
    default:
        return;
    }
}

} // namespace xq
