/*
 * Writes a table-definition part. output() takes the part's writer, finds the table that the
 * component names, and throws if that table is gone. It reads the size of the parent worktable's
 * differential-format list once into m_dxf_count, and every dxf id in the table attributes, auto
 * filter, sort state and columns is checked against that count. The table element gets its
 * namespace declarations and attributes, then, in a fixed order, the auto filter, sort state,
 * columns, style info and the kept extension list. The helpers in the anonymous namespace leave
 * out attributes and elements that are empty, absent or at their defaults.
 */
#include "xqsheet/xml/xl_xml/writers/table_definition_part_xml.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "common/include/general_error.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "xqsheet/core/components/include/table_definition.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/common_func.h"
#include "xqsheet/xml/xl_xml/writers/kept_ext_list.h"
#include "xqsheet/xml/xl_xml/writers/saved_ids.h"

namespace xq {

namespace {

// The namespaces the table element declares.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> table_root_attributes{{
    {"xmlns", ns::main},
    {"xmlns:mc", ns::markup_compatibility},
    {"mc:Ignorable", "xr xr3"},
    {"xmlns:xr", ns::xr},
    {"xmlns:xr3", ns::xr3},
}};

// Empty text counts as absent, so the attribute is not written at all rather than written as an
// empty string.
void write_text_if(xml::xml_writer& writer, std::string_view name, std::string_view text)
{
    if (!text.empty())
        write_text_attr(writer, name, text);
}

// -1 stands for an absent id.
void write_id_if(xml::xml_writer& writer, std::string_view name, std::int64_t id)
{
    if (id >= 0)
        writer.attr_int(name, id);
}

// Value 0 is the default, written as nothing; so is a value outside the list.
void write_name_if(xml::xml_writer& writer, std::string_view name, std::string_view names, std::int32_t value)
{
    if (value != 0)
        writer.attr_if(name, mta::enum_name(names, value));
}

// A formula kept with a column of a loaded table; the text is the element's content.
void write_column_formula(xml::xml_writer& writer, std::string_view element, const std::string& formula, bool array,
                          bool preserve)
{
    // A column with no formula of this kind gets no element; a column with only a totals formula
    // writes no calculatedColumnFormula.
    if (formula.empty())
        return;
    writer.label(element);
    writer.attr_true("array", array);
    // The flag read with the column forces xml:space="preserve"; otherwise needs_preserve decides
    // from the formula text itself.
    if (preserve || needs_preserve(formula))
        writer.attr("xml:space", "preserve");
    // The start tag is ended here because the formula follows as the element's content, not as an
    // attribute.
    writer.close();
    write_text(writer, formula);
    writer.close(element);
}

void write_xml_column_properties(xml::xml_writer& writer, const mta::tabledef_column_t& column)
{
    // Only a column that has an xpath gets an xmlColumnPr element; for any other column nothing is
    // written.
    if (column.xpath.empty())
        return;
    writer.label("xmlColumnPr");
    writer.attr_int("mapId", column.mapId);
    write_text_attr(writer, "xpath", column.xpath);
    writer.attr_true("denormalized", column.denormalized);
    write_text_attr(writer, "xmlDataType", column.xmlDataType);
    writer.self_close();
}

} // namespace

void table_definition_part_xml::output()
{
    // m_writer has to be set before the member writers run, because each of them dereferences it.
    m_writer = &m_part.output_writer();
    const table_definition_t& component = m_part.table();
    // The worksheet's numbering leaves out a part whose table is gone; one that still gets
    // here must not be written as an empty table.
    const mta::tabledef_t* table = component.get_tabledef();
    if (!table)
        throw xqsheet_error("The worksheet has no table named " + component.get_tabledef_name() + " for the part " +
                            m_part.get_target() + ".");
    const mta::style_manager_t* styles = component.parent_worktable_()->get_style_manager();
    // The count is read once and passed to every dxf check below; with no style manager it stays
    // 0.
    m_dxf_count = styles ? styles->get_style_sheet().dxfs.size() : 0;

    m_writer->label("table");
    for (const auto& [name, value] : table_root_attributes)
        m_writer->attr(name, value);
    write_table_attributes_(*table);
    m_writer->close();
    // The auto filter and sort state are optional: each is written only when the table has one,
    // and both come between the start tag and the columns.
    if (const mta::auto_filter_t* filter = table->get_auto_filter())
        write_auto_filter(*m_writer, *filter, m_dxf_count);
    if (const mta::sort_state_t* state = table->get_sort_state())
        write_sort_state(*m_writer, *state, m_dxf_count);
    write_tableColumns(*table);
    write_tableStyleInfo(table->get_style_info());
    // The extension list as read (the alt text and its summary), with the relationships it
    // names under their saved ids.
    const saved_ids_t ids(m_part, m_part.get_target());
    write_kept_ext_list(*m_writer, kept_document_element(m_part.kept_root()), table_root_attributes, ids.kept_value());
    m_writer->close("table");
}

void table_definition_part_xml::write_table_attributes_(const mta::tabledef_t& table) const
{
    xml::xml_writer& writer = *m_writer;
    const mta::tabledef_attr_t attr = table.get_attr();
    // A dxf attribute is written only when names_dxf accepts its id against m_dxf_count, so an id
    // the style sheet cannot back is dropped rather than written.
    const auto write_dxf = [&](std::string_view name, std::int32_t id) {
        if (names_dxf(id, m_dxf_count))
            writer.attr_int(name, id);
    };
    // The name comes from the component, not from the table definition the other attributes are
    // read from.
    write_text_attr(writer, "name", m_part.table().get_tabledef_name());
    write_text_if(writer, "comment", table.get_comments());
    write_id_if(writer, "connectionId", attr.connectionId);
    write_text_if(writer, "dataCellStyle", table.get_data_cell_style());
    write_dxf("dataDxfId", attr.dataDxfId);
    write_text_if(writer, "displayName", table.get_display_name());
    write_dxf("headerRowBorderDxfId", attr.headerRowBorderDxfId);
    write_text_if(writer, "headerRowCellStyle", table.get_header_row_cell_style());
    write_id_if(writer, "headerRowCount", attr.headerRowCount);
    write_dxf("headerRowDxfId", attr.headerRowDxfId);
    // id and ref are written for every table; the optional ids above are skipped at -1, but this
    // one is not checked.
    writer.attr_int("id", attr.id);
    writer.attr_true("insertRow", attr.insertRow);
    writer.attr_true("insertRowShift", attr.insertRowShift);
    writer.attr_true("published", attr.published);
    write_range_attr(writer, "ref", table.get_range());
    write_dxf("tableBorderDxfId", attr.tableBorderDxfId);
    write_name_if(writer, "tableType", mta::ENUM_NAMES_OF_tabledef_type_enum, static_cast<std::int32_t>(table.get_type()));
    write_dxf("totalsRowBorderDxfId", attr.totalsRowBorderDxfId);
    write_text_if(writer, "totalsRowCellStyle", table.get_total_row_cell_style());
    // Only a positive totalsRowCount is written, so 0 and negative counts are left out.
    if (attr.totalsRowCount > 0)
        writer.attr_int("totalsRowCount", attr.totalsRowCount);
    write_dxf("totalsRowDxfId", attr.totalsRowDxfId);
    // totalsRowShown is written only as "0": a shown totals row is the default and is left unsaid.
    if (!attr.totalsRowShown)
        writer.attr("totalsRowShown", "0");
}

void table_definition_part_xml::write_tableColumns(const mta::tabledef_t& table) const
{
    xml::xml_writer& writer = *m_writer;
    // The count is read once and serves both the count attribute and the loop, so the two always
    // agree.
    const std::size_t count = table.get_column_num();
    writer.label("tableColumns");
    writer.attr_int("count", static_cast<std::int64_t>(count));
    writer.close();
    for (std::size_t i = 0; i < count; ++i) {
        const mta::tabledef_column_t column = table.get_column(i);
        writer.label("tableColumn");
        write_text_if(writer, "uniqueName", column.uniqueName);
        write_text_if(writer, "totalsRowLabel", column.totalsRowLabel);
        write_name_if(writer, "totalsRowFunction", mta::ENUM_NAMES_OF_totals_row_func_enum,
                      static_cast<std::int32_t>(column.totalsRowFunction));
        write_text_if(writer, "totalsRowCellStyle", column.totalsRowCellStyle);
        if (names_dxf(column.totalsRowDxfId, m_dxf_count))
            writer.attr_int("totalsRowDxfId", column.totalsRowDxfId);
        write_id_if(writer, "queryTableFieldId", column.queryTableFieldId);
        if (names_dxf(column.headerRowDxfId, m_dxf_count))
            writer.attr_int("headerRowDxfId", column.headerRowDxfId);
        write_text_if(writer, "headerRowCellStyle", column.headerRowCellStyle);
        if (names_dxf(column.dataDxfId, m_dxf_count))
            writer.attr_int("dataDxfId", column.dataDxfId);
        write_text_if(writer, "dataCellStyle", column.dataCellStyle);
        write_text_attr(writer, "name", column.name);
        writer.attr_int("id", column.id);
        // A column with no calculated formula, no totals formula and no xpath has no children and
        // self-closes; otherwise the start tag is closed and each helper below skips its own empty
        // case.
        if (column.calculated_formula.empty() && column.totals_formula.empty() && column.xpath.empty()) {
            writer.self_close();
            continue;
        }
        writer.close();
        write_column_formula(writer, "calculatedColumnFormula", column.calculated_formula,
                             column.calculated_formula_array, column.calculated_formula_space == 1);
        write_column_formula(writer, "totalsRowFormula", column.totals_formula, column.totals_formula_array, false);
        write_xml_column_properties(writer, column);
        writer.close("tableColumn");
    }
    writer.close("tableColumns");
}

void table_definition_part_xml::write_tableStyleInfo(const mta::tabledef_style_info_t& info) const
{
    // With no style name and all four flags off, the element is left out entirely. Once it is
    // written, all four flags are written, whether on or off.
    if (info.name.empty() && !info.showFirstColumn && !info.showLastColumn && !info.showRowStripes &&
        !info.showColumnStripes)
        return;
    xml::xml_writer& writer = *m_writer;
    writer.label("tableStyleInfo");
    write_text_if(writer, "name", info.name);
    writer.attr_bool("showFirstColumn", info.showFirstColumn);
    writer.attr_bool("showLastColumn", info.showLastColumn);
    writer.attr_bool("showRowStripes", info.showRowStripes);
    writer.attr_bool("showColumnStripes", info.showColumnStripes);
    writer.self_close();
}

} // namespace xq
