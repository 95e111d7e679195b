/*
 * Gives each part kind that the library keeps only as bytes a class of its own, built from one
 * template. Each instantiation differs only in its kind number, which selects its constants
 * through part_constants_of, and adds no behaviour to xml_part_t. The aliases below name every
 * such kind. Kinds missing from the list, such as 8 for shared strings or 14 for images, have
 * classes of their own with real behaviour.
 */
#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// A part the library does not model: its bytes are read whole and written back unchanged, so
// loading and saving keeps it. The kinds differ only in their constants.
template <int Kind>
class pass_through_part : public xml_part_t {
public:
    // The kind can be read from the type at compile time, and it is the same number the
    // constructor passes to part_constants_of, so the two cannot drift apart.
    static constexpr int kind = Kind;

    // Hands the parent and the constants of Kind to xml_part_t. Explicit stops a bare parent
    // pointer from turning into a part by accident. Each Kind is a separate type even though they
    // all behave the same.
    explicit pass_through_part(xml_part_t* parent) : xml_part_t(parent, part_constants_of(Kind)) {}
    // Owns nothing beyond what xml_part_t holds; override keeps destruction through a base pointer
    // going through the virtual destructor.
    ~pass_through_part() override = default;
};

using custom_xml_properties_part_t = pass_through_part<3>;
using calculation_chain_part_t = pass_through_part<4>;
using cell_metadata_part_t = pass_through_part<5>;
using connections_part_t = pass_through_part<6>;
using custom_xml_mappings_part_t = pass_through_part<7>;
using workbook_revision_header_part_t = pass_through_part<9>;
using workbook_revision_log_part_t = pass_through_part<10>;
using workbook_user_data_part_t = pass_through_part<11>;
using theme_part_t = pass_through_part<13>;
using volatile_dependencies_part_t = pass_through_part<16>;
using chartsheet_part_t = pass_through_part<17>;
using chart_part_t = pass_through_part<20>;
using chart_drawing_part_t = pass_through_part<21>;
using embedded_package_part_t = pass_through_part<22>;
using theme_override_part_t = pass_through_part<23>;
using chart_style_part_t = pass_through_part<24>;
using chart_color_style_part_t = pass_through_part<25>;
using diagram_colors_part_t = pass_through_part<26>;
using diagram_data_part_t = pass_through_part<27>;
using slide_part_t = pass_through_part<28>;
using diagram_persist_layout_part_t = pass_through_part<29>;
using diagram_layout_definition_part_t = pass_through_part<30>;
using diagram_style_part_t = pass_through_part<31>;
using embedded_object_part_t = pass_through_part<32>;
using legacy_diagram_text_part_t = pass_through_part<34>;
using embedded_control_persistence_binary_data_part_t = pass_through_part<35>;
using notes_slide_part_t = pass_through_part<36>;
using notes_master_part_t = pass_through_part<37>;
using user_defined_tags_part_t = pass_through_part<38>;
using slide_layout_part_t = pass_through_part<39>;
using slide_master_part_t = pass_through_part<40>;
using embedded_control_persistence_part_t = pass_through_part<41>;
using slide_sync_data_part_t = pass_through_part<42>;
using web_extension_part_t = pass_through_part<43>;
using pivot_table_cache_definition_part_t = pass_through_part<48>;
using pivot_table_cache_records_part_t = pass_through_part<49>;
using single_cell_table_part_t = pass_through_part<50>;
using control_properties_part_t = pass_through_part<53>;
using worksheet_sort_map_part_t = pass_through_part<55>;
using dialogsheet_part_t = pass_through_part<58>;
using external_workbook_part_t = pass_through_part<59>;
using excel_attached_toolbars_part_t = pass_through_part<60>;
using vba_project_part_t = pass_through_part<61>;
using vba_data_part_t = pass_through_part<62>;
using macro_sheet_part_t = pass_through_part<63>;
using international_macro_sheet_part_t = pass_through_part<64>;
using custom_data_properties_part_t = pass_through_part<65>;
using custom_data_part_t = pass_through_part<66>;
using core_file_properties_part_t = pass_through_part<69>;
using extended_file_properties_part_t = pass_through_part<70>;
using custom_file_properties_part_t = pass_through_part<71>;
using digital_signature_origin_part_t = pass_through_part<72>;
using xml_signature_part_t = pass_through_part<73>;
using quick_access_toolbar_customizations_part_t = pass_through_part<74>;
using ribbon_extensibility_part_t = pass_through_part<75>;
using ribbon_and_backstage_customizations_part_t = pass_through_part<76>;
using web_ex_taskpanes_part_t = pass_through_part<77>;

} // namespace xq
