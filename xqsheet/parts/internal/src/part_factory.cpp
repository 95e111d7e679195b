/*
 * Builds an empty part of a given kind number under a parent. Each kind is a position in one table
 * of makers, and each maker is a make<Part> instance that allocates that class with the parent as
 * its only argument. The table's order is the numbering: workbook_part_t is kind 1, the styles
 * part 12, the VML drawing 33, the worksheet 44, the worktable 45 and the worktable comments 46,
 * matching the kind constants those classes declare. Inserting or moving an entry renumbers every
 * later kind, so the table has to stay in step with those constants.
 */
#include "xqsheet/parts/internal/include/part_factory.h"

#include <array>

#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/image_part.h"
#include "xqsheet/parts/internal/include/pivot_filter_cache_part.h"
#include "xqsheet/parts/internal/include/pivot_table_part.h"
#include "xqsheet/parts/internal/include/query_table_part.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/parts/internal/include/shown_filters_part.h"
#include "xqsheet/parts/internal/include/spreadsheet_printer_settings_part.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/parts/internal/include/typed_pass_through_parts.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/internal/include/workbook_styles_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_comments_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"

namespace xq {

namespace {

using part_maker = std::unique_ptr<xml_part_t> (*)(xml_part_t*);

// Every part class needs a constructor that takes just the parent pointer; the part is handed back
// through the base so each maker has the one part_maker signature.
template <class Part>
std::unique_ptr<xml_part_t> make(xml_part_t* parent)
{
    return std::make_unique<Part>(parent);
}

// Entry i builds kind i + 1.
constexpr std::array<part_maker, last_part_kind> makers{{
    make<workbook_part_t>,
    make<custom_xml_part_t>,
    make<custom_xml_properties_part_t>,
    make<calculation_chain_part_t>,
    make<cell_metadata_part_t>,
    make<connections_part_t>,
    make<custom_xml_mappings_part_t>,
    make<shared_string_table_part_t>,
    make<workbook_revision_header_part_t>,
    make<workbook_revision_log_part_t>,
    make<workbook_user_data_part_t>,
    make<workbook_styles_part_t>,
    make<theme_part_t>,
    make<image_part_t>,
    make<thumbnail_part_t>,
    make<volatile_dependencies_part_t>,
    make<chartsheet_part_t>,
    make<spreadsheet_printer_settings_part_t>,
    make<drawings_part_t>,
    make<chart_part_t>,
    make<chart_drawing_part_t>,
    make<embedded_package_part_t>,
    make<theme_override_part_t>,
    make<chart_style_part_t>,
    make<chart_color_style_part_t>,
    make<diagram_colors_part_t>,
    make<diagram_data_part_t>,
    make<slide_part_t>,
    make<diagram_persist_layout_part_t>,
    make<diagram_layout_definition_part_t>,
    make<diagram_style_part_t>,
    make<embedded_object_part_t>,
    make<vml_drawing_part>,
    make<legacy_diagram_text_part_t>,
    make<embedded_control_persistence_binary_data_part_t>,
    make<notes_slide_part_t>,
    make<notes_master_part_t>,
    make<user_defined_tags_part_t>,
    make<slide_layout_part_t>,
    make<slide_master_part_t>,
    make<embedded_control_persistence_part_t>,
    make<slide_sync_data_part_t>,
    make<web_extension_part_t>,
    make<worksheet_part_t>,
    make<worktable_part_t>,
    make<worktable_comments_part>,
    make<pivot_table_part_t>,
    make<pivot_table_cache_definition_part_t>,
    make<pivot_table_cache_records_part_t>,
    make<single_cell_table_part_t>,
    make<table_definition_part_t>,
    make<query_table_part_t>,
    make<control_properties_part_t>,
    make<custom_property_part_t>,
    make<worksheet_sort_map_part_t>,
    make<slicers_part_t>,
    make<time_line_part_t>,
    make<dialogsheet_part_t>,
    make<external_workbook_part_t>,
    make<excel_attached_toolbars_part_t>,
    make<vba_project_part_t>,
    make<vba_data_part_t>,
    make<macro_sheet_part_t>,
    make<international_macro_sheet_part_t>,
    make<custom_data_properties_part_t>,
    make<custom_data_part_t>,
    make<slicer_cache_part_t>,
    make<time_line_cache_part_t>,
    make<core_file_properties_part_t>,
    make<extended_file_properties_part_t>,
    make<custom_file_properties_part_t>,
    make<digital_signature_origin_part_t>,
    make<xml_signature_part_t>,
    make<quick_access_toolbar_customizations_part_t>,
    make<ribbon_extensibility_part_t>,
    make<ribbon_and_backstage_customizations_part_t>,
    make<web_ex_taskpanes_part_t>,
}};

} // namespace

std::unique_ptr<xml_part_t> make_part(int kind, xml_part_t* parent)
{
    // kind must be from 1 to last_part_kind, and the index is used as given; for example, kind 54
    // reads entry 53, custom_property_part_t, which is pass_through_part<54>.
    return makers[static_cast<std::size_t>(kind - 1)](parent);
}

} // namespace xq
