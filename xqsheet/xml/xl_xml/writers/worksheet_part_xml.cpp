#include "xqsheet/xml/xl_xml/writers/worksheet_part_xml.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/include/a1.h"
#include "common/include/general_error.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/common_func.h"
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

void write_cell_attr(xml::xml_writer& writer, std::string_view name, const coord_t& cell)
{
    number_buffer buffer;
    const std::string_view text = a1_text(buffer, cell.row, cell.col);
    // An unset or impossible cell is left out: an empty reference makes the part invalid.
    if (!text.empty())
        writer.attr(name, text);
}

void write_pane(xml::xml_writer& writer, const view_pane& pane)
{
    writer.label("pane");
    writer.attr("activePane", mta::enum_name(mta::ENUM_NAMES_OF_pane_enum, pane.activePane));
    writer.attr("state", mta::enum_name(mta::ENUM_NAMES_OF_pane_state_enum, pane.state));
    write_cell_attr(writer, "topLeftCell", pane.topLeftCell);
    writer.attr_fixed("xSplit", pane.xSplit);
    writer.attr_fixed("ySplit", pane.ySplit);
    writer.self_close();
}

void write_selection(xml::xml_writer& writer, const view_selection& selection)
{
    writer.label("selection");
    if (selection.activeCell.row != 0 && selection.activeCell.col != 0)
        write_cell_attr(writer, "activeCell", selection.activeCell);
    write_sqref_attr(writer, "sqref", selection.sqref);
    writer.self_close();
}

void write_view(xml::xml_writer& writer, const sheet_view& view)
{
    writer.label("sheetView");
    if (view.view != 0)
        writer.attr("view", mta::enum_name(mta::ENUM_NAMES_OF_sheet_view_type_enum, view.view));
    if (!view.defaultGridColor)
        writer.attr_int("colorId", view.colorId);
    writer.attr_true("showFormulas", view.showFormulas);
    if (!view.showGridLines)
        writer.attr("showGridLines", "0");
    if (!view.showOutlineSymbols)
        writer.attr("showOutlineSymbols", "0");
    if (!view.showRowColHeaders)
        writer.attr("showRowColHeaders", "0");
    // Kept so that a right-to-left sheet set through the interface survives a save.
    writer.attr_true("rightToLeft", view.rightToLeft);
    writer.attr_true("showWhiteSpace", view.showWhiteSpace);
    writer.attr_true("showZeros", view.showZeros);
    writer.attr_true("tabSelected", view.tabSelected);
    writer.attr_true("windowProtection", view.windowProtection);
    if (view.topLeftCell.row != 0 || view.topLeftCell.col != 0)
        write_cell_attr(writer, "topLeftCell", view.topLeftCell);
    writer.attr_int("workbookViewId", view.workbookViewId);
    writer.attr_int_if("zoomScale", view.zoomScale);
    writer.attr_int_if("zoomScaleNormal", view.zoomScaleNormal);
    writer.attr_int_if("zoomScalePageLayoutView", view.zoomScalePageLayoutView);
    writer.attr_int_if("zoomScaleSheetLayoutView", view.zoomScaleSheetLayoutView);
    writer.close();
    if (view.pane)
        write_pane(writer, *view.pane);
    for (const view_selection& selection : view.selections)
        write_selection(writer, selection);
    writer.close("sheetView");
}

} // namespace

void worksheet_part_xml::output()
{
    const worksheet_t* worksheet = &m_part.worksheet();
    xml::xml_writer* writer = &m_part.output_writer();
    if (!worksheet)
        m_part.raise_no_stream();
    worktable_part_t* worktable_part = m_part.get_alone_worktable_part__();
    if (!worktable_part)
        throw xqsheet_error("The worksheet " + std::string(m_part.get_target()) + " has no worktable to write.");
    // The worktable part owns the writer whose content is written into this stream.
    auto owned = std::make_unique<worktable_part_xml>(*worktable_part);
    worktable_part_xml* content = owned.get();
    worktable_part->set_output_handler(std::move(owned));
    content->redirect(writer, &worktable_part->worktable());
    content->write_worksheet_start__();
    content->write_sheetPr__();
    write_sheetViews__(*writer, *worksheet);
    write_sheetFormatPr__(*writer, *worksheet);
    content->write_cols__();
    content->write_sheetData__();
    content->write_sheetProtection__();
    content->write_protectedRanges__();
    content->write_autoFilter__();
    content->write_mergeCells__();
    content->write_conditionalFormatting__();
    content->write_dataValidations__();
    const unsigned long first_link = get_start_link_rid__();
    content->write_hyperlinks__(&first_link);
    write_printOptions__(*writer, *worksheet);
    write_pageMargins__(*writer, *worksheet);
    write_pageSetup__(*writer, *worksheet);
    write_headerFooter__(*writer, *worksheet);
    write_rowBreaks__(*writer, *worksheet);
    write_colBreaks__(*writer, *worksheet);
    content->write_ignoredErrors__();
    content->write_drawing__();
    content->write_legacyDrawing__();
    content->write_background_picture__();
    content->write_oleObjects__();
    content->write_tabledef_parts__();
    content->redirect(nullptr, nullptr);
    writer->close("worksheet");
}

void worksheet_part_xml::write_sheetViews__(xml::xml_writer& writer, const worksheet_t& worksheet) const
{
    writer.open("sheetViews");
    for (const sheet_view& view : worksheet.data().sheet_views)
        write_view(writer, view);
    writer.close("sheetViews");
}

// A loaded sheet keeps its default row height and column width (LibreOffice writes 12.8 points),
// or every row and column without a size of its own would change on a save.
void worksheet_part_xml::write_sheetFormatPr__(xml::xml_writer& writer, const worksheet_t& worksheet) const
{
    const sheet_format_prop* format = worksheet.data().sheet_format.get();
    const auto positive = [](double value) { return std::isfinite(value) && value > 0; };
    writer.label("sheetFormatPr");
    if (format)
        writer.attr_int_if("baseColWidth", format->baseColWidth);
    if (format && positive(format->defaultColWidth))
        writer.attr_g15("defaultColWidth", format->defaultColWidth);
    writer.attr_g15("defaultRowHeight", format && positive(format->defaultRowHeight) ? format->defaultRowHeight : 15);
    if (format) {
        // zeroHeight hides every row without a height of its own: losing it shows them all.
        writer.attr_true("customHeight", format->customHeight);
        writer.attr_true("zeroHeight", format->zeroHeight);
        writer.attr_true("thickTop", format->thickTop);
        writer.attr_true("thickBottom", format->thickBottom);
    }
    // The deepest levels size the outline's margin: without them the groups show no buttons. A
    // loaded margin stays, deepened where the sheet's groups go deeper.
    const worktable_t* worktable = worksheet.get_active_worktable();
    const int rows = std::max<int>(format ? format->outlineLevelRow : 0, worktable ? worktable->get_row_outline().max_level() : 0);
    const int cols = std::max<int>(format ? format->outlineLevelCol : 0, worktable ? worktable->get_col_outline().max_level() : 0);
    writer.attr_int_if("outlineLevelRow", rows, 0);
    writer.attr_int_if("outlineLevelCol", cols, 0);
    writer.self_close();
}

std::uint64_t worksheet_part_xml::get_start_link_rid__() const
{
    const worksheet_t* worksheet = &m_part.worksheet();
    const worktable_t* worktable = worksheet ? worksheet->get_active_worktable() : nullptr;
    const std::uint64_t links = worktable ? worktable->get_hyperlink_manager().size() : 0;
    return m_part.get_rels_size(file_format_enum::standard_package) - links + 1;
}

void worksheet_part_xml::write_ext_target_rels(xml::xml_writer& writer)
{
    const worksheet_t* worksheet = &m_part.worksheet();
    const worktable_t* worktable = worksheet ? worksheet->get_active_worktable() : nullptr;
    if (!worktable)
        return;
    const mta::table_hyperlink_manager& links = worktable->get_hyperlink_manager();
    std::uint64_t id = get_start_link_rid__();
    for (std::uint64_t i = 0; i < links.size(); ++i) {
        if (!links.is_external(i))
            continue;
        writer.label("Relationship");
        writer.plain_attr("Id", relationship_id(id++));
        writer.attr("Type", relationship_type::hyperlink);
        writer.attr("Target", percent_encoded(links.location(i)));
        writer.attr("TargetMode", "External");
        writer.self_close();
    }
}

} // namespace xq
