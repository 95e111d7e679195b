/*
 * Writes a worksheet part by creating a worktable_part_xml, installing it as the output handler of
 * the sheet's worktable part, and pointing it at this part's writer for the length of output().
 * The content writer produces most elements. The views, the custom views, the sheet format, the
 * page settings and the extension list are written here in between, in the element order that the
 * sequence of calls in output() keeps. Hyperlink relationship ids are numbered from
 * get_start_link_rid__. Both the hyperlink elements and write_ext_target_rels count from it, so a
 * cell link's r:id and its Relationship record agree. m_kept_external is filled during output, so
 * the relationships file needs output to have run first.
 */
#include "xqsheet/xml/xl_xml/writers/worksheet_part_xml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/include/a1.h"
#include "common/include/general_error.h"
#include "mta/table/style/style_manager.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/common_func.h"
#include "xqsheet/xml/xl_xml/writers/kept_ext_list.h"
#include "xqsheet/xml/xl_xml/writers/page_setup_xml.h"
#include "xqsheet/xml/xl_xml/writers/relationships_xml.h"
#include "xqsheet/xml/xl_xml/writers/saved_ids.h"
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

// Every pane attribute is written with no default test, including both splits, and the element
// closes empty.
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

// Pane 0 is treated as unset and left out. The active cell is written only when both its row and
// its column are nonzero.
void write_selection(xml::xml_writer& writer, const view_selection& selection)
{
    writer.label("selection");
    if (selection.pane != 0)
        writer.attr("pane", mta::enum_name(mta::ENUM_NAMES_OF_pane_enum, selection.pane));
    if (selection.activeCell.row != 0 && selection.activeCell.col != 0)
        write_cell_attr(writer, "activeCell", selection.activeCell);
    writer.attr_int_if("activeCellId", selection.activeCellId);
    write_sqref_attr(writer, "sqref", selection.sqref);
    writer.self_close();
}

// Booleans are written only where they differ from their defaults: flags that default on appear as
// "0" when cleared, and flags that default off appear through attr_true when set. colorId is left
// out when it equals 64. The start tag is closed before the pane and the selections so that they
// become children, and the closing tag is written by name.
void write_view(xml::xml_writer& writer, const sheet_view& view)
{
    writer.label("sheetView");
    if (view.view != 0)
        writer.attr("view", mta::enum_name(mta::ENUM_NAMES_OF_sheet_view_type_enum, view.view));
    if (!view.defaultGridColor)
        writer.attr("defaultGridColor", "0");
    writer.attr_int_if("colorId", view.colorId, 64);
    writer.attr_true("showFormulas", view.showFormulas);
    // Each row pairs an attribute name with a pointer to the member that holds it, so one loop
    // serves all six. Adding a flag needs only a new row and a larger array size.
    static constexpr std::array<std::pair<std::string_view, bool sheet_view::*>, 6> on_unless_cleared{{
        {"showGridLines", &sheet_view::showGridLines},
        {"showOutlineSymbols", &sheet_view::showOutlineSymbols},
        {"showRowColHeaders", &sheet_view::showRowColHeaders},
        {"showRuler", &sheet_view::showRuler},
        {"showWhiteSpace", &sheet_view::showWhiteSpace},
        {"showZeros", &sheet_view::showZeros},
    }};
    for (const auto& [name, flag] : on_unless_cleared)
        if (!(view.*flag))
            writer.attr(name, "0");
    // Kept so that a right-to-left sheet set through the interface survives a save.
    writer.attr_true("rightToLeft", view.rightToLeft);
    writer.attr_true("tabSelected", view.tabSelected);
    writer.attr_true("windowProtection", view.windowProtection);
    // The top-left cell is written when either coordinate is set, so row 0 with column 3 still
    // appears.
    if (view.topLeftCell.row != 0 || view.topLeftCell.col != 0)
        write_cell_attr(writer, "topLeftCell", view.topLeftCell);
    // workbookViewId uses attr_int rather than the _if form used by the zoom scales below, so it
    // is written even when it is 0.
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

// dxf_count is only passed through to write_auto_filter. Children follow in a fixed order: pane,
// one selection, row and column breaks, margins, print options, page setup, header and footer,
// then the filter.
void write_custom_view(xml::xml_writer& writer, const custom_sheet_view& view, std::size_t dxf_count)
{
    static constexpr std::array<std::pair<std::string_view, bool custom_sheet_view::*>, 9> off_unless_set{{
        {"showPageBreaks", &custom_sheet_view::showPageBreaks},
        {"showFormulas", &custom_sheet_view::showFormulas},
        {"fitToPage", &custom_sheet_view::fitToPage},
        {"printArea", &custom_sheet_view::printArea},
        {"filter", &custom_sheet_view::filter},
        {"showAutoFilter", &custom_sheet_view::showAutoFilter},
        {"hiddenRows", &custom_sheet_view::hiddenRows},
        {"hiddenColumns", &custom_sheet_view::hiddenColumns},
        {"filterUnique", &custom_sheet_view::filterUnique},
    }};
    static constexpr std::array<std::pair<std::string_view, bool custom_sheet_view::*>, 5> on_unless_cleared{{
        {"showGridLines", &custom_sheet_view::showGridLines},
        {"showRowCol", &custom_sheet_view::showRowCol},
        {"outlineSymbols", &custom_sheet_view::outlineSymbols},
        {"zeroValues", &custom_sheet_view::zeroValues},
        {"showRuler", &custom_sheet_view::showRuler},
    }};
    writer.label("customSheetView");
    write_text_attr(writer, "guid", view.guid);
    // scale is left out at 100 and colorId at 64, the values this writer treats as defaults.
    writer.attr_int_if("scale", view.scale, 100);
    writer.attr_int_if("colorId", view.colorId, 64);
    for (const auto& [name, flag] : off_unless_set)
        writer.attr_true(name, view.*flag);
    for (const auto& [name, flag] : on_unless_cleared)
        if (!(view.*flag))
            writer.attr(name, "0");
    // A state or view of 0 is skipped outright. For a nonzero one, attr_if applies its own test to
    // the name that the lookup returns.
    if (view.state != 0)
        writer.attr_if("state", mta::enum_name(mta::ENUM_NAMES_OF_sheet_state_enum, view.state));
    if (view.view != 0)
        writer.attr_if("view", mta::enum_name(mta::ENUM_NAMES_OF_sheet_view_type_enum, view.view));
    write_cell_attr(writer, "topLeftCell", view.topLeftCell);
    writer.close();
    if (view.pane)
        write_pane(writer, *view.pane);
    // A custom view holds one selection at most.
    if (!view.selections.empty())
        write_selection(writer, view.selections.front());
    write_page_breaks(writer, "rowBreaks", view.row_breaks);
    write_page_breaks(writer, "colBreaks", view.col_breaks);
    write_page_margins(writer, view.margins);
    write_print_options(writer, view.print);
    write_page_setup(writer, view.setup);
    write_header_footer(writer, view.header_and_footer);
    if (view.autoFilter)
        write_auto_filter(writer, *view.autoFilter, dxf_count);
    writer.close("customSheetView");
}

} // namespace

// Every writer here appends to the same stream, so the order of these calls is the element order
// in the file: moving a call moves its element.
void worksheet_part_xml::output()
{
    const worksheet_t* worksheet = &m_part.worksheet();
    xml::xml_writer* writer = &m_part.output_writer();
    if (!worksheet)
        m_part.raise_no_stream();
    // With no worktable part there is nothing for the content writer to write, so the save fails
    // with an error that names the part's target.
    worktable_part_t* worktable_part = m_part.get_alone_worktable_part__();
    if (!worktable_part)
        throw xqsheet_error("The worksheet " + std::string(m_part.get_target()) + " has no worktable to write.");
    // The worktable part owns the writer whose content is written into this stream.
    auto owned = std::make_unique<worktable_part_xml>(*worktable_part);
    // The raw pointer is taken before ownership moves into the worktable part, which then keeps
    // the object alive for the rest of this method.
    worktable_part_xml* content = owned.get();
    worktable_part->set_output_handler(std::move(owned));
    // redirect aims the content writer at this stream and at the worktable it reads. Every content
    // call below depends on this having run.
    content->redirect(writer, &worktable_part->worktable());
    content->write_worksheet_start__();
    content->write_sheetPr__();
    write_sheetViews__(*writer, *worksheet);
    write_sheetFormatPr__(*writer, *worksheet);
    content->write_cols__();
    content->write_sheetData__();
    content->write_sheetCalcPr__();
    content->write_sheetProtection__();
    content->write_protectedRanges__();
    content->write_scenarios__();
    content->write_autoFilter__();
    content->write_sortState__();
    content->write_dataConsolidate__();
    write_customSheetViews__(*writer, *worksheet);
    content->write_mergeCells__();
    content->write_phoneticPr__();
    content->write_conditionalFormatting__();
    content->write_dataValidations__();
    // The first hyperlink id is computed once and handed to write_hyperlinks__. It uses the same
    // starting point as write_ext_target_rels, so both sides number the links alike.
    const unsigned long first_link = get_start_link_rid__();
    content->write_hyperlinks__(&first_link);
    const worksheet_data_t& data = worksheet->data();
    // Page settings come from the worksheet's own data rather than from the worktable.
    write_print_options(*writer, data.print);
    write_page_margins(*writer, data.margins);
    write_page_setup(*writer, data.setup);
    write_header_footer(*writer, data.header_and_footer);
    write_page_breaks(*writer, "rowBreaks", data.row_breaks);
    write_page_breaks(*writer, "colBreaks", data.col_breaks);
    content->write_customProperties__();
    content->write_cellWatches__();
    content->write_ignoredErrors__();
    content->write_smartTags__();
    content->write_drawing__();
    content->write_legacyDrawing__();
    content->write_legacyDrawingHF__();
    content->write_background_picture__();
    content->write_oleObjects__();
    // kept_ids__ passes m_kept_external to keep_external_records. The same ids then serve the
    // controls and the extension list, so both name the relationships the save assigned.
    const saved_ids_t kept_ids = kept_ids__();
    content->write_controls__(kept_ids);
    content->write_webPublishItems__();
    content->write_tabledef_parts__();
    write_extLst__(*writer, kept_ids);
    // Detaching before the root closes means the content writer holds no pointer to this stream or
    // worktable once output returns.
    content->redirect(nullptr, nullptr);
    writer->close("worksheet");
}

// The sheetViews element is opened even when the sheet has no views.
void worksheet_part_xml::write_sheetViews__(xml::xml_writer& writer, const worksheet_t& worksheet) const
{
    writer.open("sheetViews");
    for (const sheet_view& view : worksheet.data().sheet_views)
        write_view(writer, view);
    writer.close("sheetViews");
}

void worksheet_part_xml::write_customSheetViews__(xml::xml_writer& writer, const worksheet_t& worksheet) const
{
    const std::vector<custom_sheet_view>& views = worksheet.data().custom_sheet_views;
    // When no view carries a guid, the whole element is left out rather than written empty.
    if (std::none_of(views.begin(), views.end(), [](const custom_sheet_view& view) { return !view.guid.empty(); }))
        return;
    const worktable_t* worktable = worksheet.get_active_worktable();
    const mta::style_manager_t* styles = worktable ? worktable->get_style_manager() : nullptr;
    // With no active worktable or no style manager, the count passed on is 0.
    const std::size_t dxf_count = styles ? styles->get_style_sheet().dxfs.size() : 0;
    writer.open("customSheetViews");
    for (const custom_sheet_view& view : views)
        if (!view.guid.empty())
            write_custom_view(writer, view, dxf_count);
    writer.close("customSheetViews");
}

// A loaded sheet keeps its default row height and column width (LibreOffice writes 12.8 points),
// or every row and column without a size of its own would change on a save.
void worksheet_part_xml::write_sheetFormatPr__(xml::xml_writer& writer, const worksheet_t& worksheet) const
{
    const sheet_format_prop* format = worksheet.data().sheet_format.get();
    // positive rejects NaN, infinities, zero and negatives. For example, a loaded height of 0 or
    // -1 falls back to 15 below.
    const auto positive = [](double value) { return std::isfinite(value) && value > 0; };
    writer.label("sheetFormatPr");
    if (format)
        writer.attr_int_if("baseColWidth", format->baseColWidth);
    // defaultColWidth is optional. It is written when present and either positive or exactly 0; a
    // negative or non-finite width is dropped.
    if (format && format->defaultColWidth && (positive(*format->defaultColWidth) || *format->defaultColWidth == 0))
        writer.attr_g15("defaultColWidth", *format->defaultColWidth);
    // defaultRowHeight is always written. With no format, or a height that is not positive, it is
    // 15.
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
    // For example, a loaded outlineLevelRow of 2 with groups now nested 3 deep writes 3, while a
    // loaded 4 over groups 1 deep keeps 4.
    const int rows = std::max<int>(format ? format->outlineLevelRow : 0, worktable ? worktable->get_row_outline().max_level() : 0);
    const int cols = std::max<int>(format ? format->outlineLevelCol : 0, worktable ? worktable->get_col_outline().max_level() : 0);
    // 0 is passed as the value to skip, so a sheet with no outline levels writes neither
    // attribute.
    writer.attr_int_if("outlineLevelRow", rows, 0);
    writer.attr_int_if("outlineLevelCol", cols, 0);
    writer.self_close();
}

// The extension list as read (sparklines, the newer conditional formats and validations, slicers),
// the relationships it names (a slicer's) under the ids the save gave them; a slicer or timeline
// whose cache went leaves it quietly.
void worksheet_part_xml::write_extLst__(xml::xml_writer& writer, const saved_ids_t& ids) const
{
    // The kept root element, the worksheet's root attributes and the saved ids' kept value all go
    // to write_kept_ext_list.
    write_kept_ext_list(writer, kept_document_element(m_part.kept_root()), worksheet_root_attributes, ids.kept_value());
}

// The ids of the sheet's kept markup (controls, extension list): an external record it names is
// kept after the others.
saved_ids_t worksheet_part_xml::kept_ids__()
{
    const worktable_part_t* holder = m_part.get_alone_worktable_part__();
    // With no worktable part the ids start empty, but the external records still go through
    // keep_external_records.
    saved_ids_t ids = holder ? saved_ids_t(*holder, m_part.get_target()) : saved_ids_t();
    ids.keep_external_records(m_part, m_part.get_rels_size(file_format_enum::standard_package), m_kept_external);
    // Each id that the worktable part lists as dropped is passed to drop_quietly. Without a
    // worktable part, nothing is dropped.
    if (holder)
        for (const std::string& id : holder->dropped_read_ids())
            ids.drop_quietly(id);
    return ids;
}

// Hyperlinks take the last relationship numbers: the relationship count minus the link count, plus
// one. For example, 5 relationships and 2 links give 4, so the links are numbered 4 and 5.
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
    if (worktable) {
        const mta::table_hyperlink_manager& links = worktable->get_hyperlink_manager();
        std::uint64_t id = get_start_link_rid__();
        // Only external links get a record, numbered in link order from the same start that
        // write_hyperlinks__ uses. An internal link is skipped without using up an id.
        for (std::uint64_t i = 0; i < links.size(); ++i) {
            if (!links.is_external(i))
                continue;
            writer.label("Relationship");
            writer.plain_attr("Id", relationship_id(id++));
            writer.attr("Type", relationship_type::hyperlink);
            // A target flagged as kept as read is written unchanged; any other target is
            // percent-encoded first.
            if (links.target_as_read(i))
                writer.attr("Target", links.location(i));
            else
                writer.attr("Target", percent_encoded(links.location(i)));
            writer.attr("TargetMode", "External");
            writer.self_close();
        }
    }
    // The records named by the kept extension list follow the hyperlink records.
    for (const relationship_t& record : m_kept_external)
        write_relationship(writer, record);
}

} // namespace xq
