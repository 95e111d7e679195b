/*
 * Writes the worktable's sheet-level elements that the worksheet writer calls in order: sheet
 * properties, protection, protected ranges, the filter, merged cells, hyperlinks, ignored errors,
 * and references to child parts such as drawings, pictures and table definitions. The methods read
 * m_worktable and write through m_writer, both set by redirect. Each one writes nothing when its
 * data is absent. Child references use the child's read id, and a child without one is left
 * unreferenced.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "mta/table/style/style_manager.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/image_part.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/color_rules.h"
#include "xqsheet/xml/xl_xml/writers/common_func.h"
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

// The attributes whose bit, when set, is written "1": the others are locked unless the file
// says "0".
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 4> locked_when_set{{
    {"selectLockedCells", protect_select_locked_cells},
    {"selectUnlockedCells", protect_select_unlocked_cells},
    {"objects", protect_objects},
    {"scenarios", protect_scenarios},
}};

// These attributes default to locked: a clear bit is written "0", and a set bit writes nothing.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 11> locked_unless_clear{{
    {"autoFilter", protect_auto_filter},
    {"insertColumns", protect_insert_columns},
    {"insertRows", protect_insert_rows},
    {"insertHyperlinks", protect_insert_hyperlinks},
    {"deleteColumns", protect_delete_columns},
    {"deleteRows", protect_delete_rows},
    {"formatCells", protect_format_cells},
    {"formatColumns", protect_format_columns},
    {"formatRows", protect_format_rows},
    {"sort", protect_sort},
    {"pivotTables", protect_pivot_tables},
}};

// The algorithm only means something with the hash it made.
void write_hash(xml::xml_writer& writer, std::int32_t algorithm, const std::string& hash, const std::string& salt,
                std::int32_t spin_count)
{
    // With no hash nothing is written, not even the algorithm or the salt.
    if (hash.empty())
        return;
    writer.attr_if("algorithmName", mta::enum_name(mta::ENUM_NAMES_OF_algorithm_name_enum, algorithm));
    write_text_attr(writer, "hashValue", hash);
    if (!salt.empty())
        write_text_attr(writer, "saltValue", salt);
    writer.attr_int_if("spinCount", spin_count);
}

// The first child of the kind, or null.
const xml_part_t* first_child(const worktable_part_t& part, int kind)
{
    for (const auto& child : part.get_child_parts())
        if (child->get_kind() == kind)
            return child.get();
    return nullptr;
}

// A missing child, or one with no read id, leaves the element out.
void write_child_reference(xml::xml_writer& writer, std::string_view element, const xml_part_t* child)
{
    if (!child || !child->get_read_id())
        return;
    writer.label(element);
    writer.attr("r:id", child->get_read_id());
    writer.self_close();
}

// Each test checks against the element's default: true for autoPageBreaks, published and
// enableFormatConditionsCalculation, and false or empty for the rest. Any difference means sheetPr
// must be written.
bool has_sheet_properties(const sheet_prop& prop)
{
    return !prop.codeName.empty() || prop.filterMode || prop.syncHorizontal || prop.syncVertical
           || prop.transitionEntry || prop.transitionEvaluation || prop.fitToPage || !prop.autoPageBreaks
           || prop.tabColor.is_set() || !prop.published || !prop.enableFormatConditionsCalculation;
}

} // namespace

void worktable_part_xml::write_sheetPr__() const
{
    const mta::Table::outline_flags& outline = m_worktable->get_outline_flags();
    const sheet_prop* prop = m_worktable->data().properties.get();
    // Outline flags default to styles off with symbols and both summaries on. Any other
    // combination needs an outlinePr child.
    const bool outline_changed =
        outline.applyStyles || !outline.showOutlineSymbols || !outline.summaryBelow || !outline.summaryRight;
    const bool fit_to_page = prop && prop->fitToPage;
    if (!outline_changed && !fit_to_page && !(prop && has_sheet_properties(*prop)))
        return;
    xml::xml_writer& writer = *m_writer;
    writer.label("sheetPr");
    if (prop) {
        writer.attr_true("syncHorizontal", prop->syncHorizontal);
        writer.attr_true("syncVertical", prop->syncVertical);
        // syncRef is written when either coordinate is set.
        if (prop->syncRef.row != 0 || prop->syncRef.col != 0) {
            number_buffer buffer;
            writer.attr_if("syncRef", a1_text(buffer, prop->syncRef.row, prop->syncRef.col));
        }
        writer.attr_true("transitionEvaluation", prop->transitionEvaluation);
        writer.attr_true("transitionEntry", prop->transitionEntry);
        if (!prop->published)
            writer.attr("published", "0");
        if (!prop->codeName.empty())
            write_text_attr(writer, "codeName", prop->codeName);
        writer.attr_true("filterMode", prop->filterMode);
        if (!prop->enableFormatConditionsCalculation)
            writer.attr("enableFormatConditionsCalculation", "0");
    }
    // The start tag closes here so that tabColor, outlinePr and pageSetUpPr follow as children, in
    // that order.
    writer.close();
    if (prop)
        write_run_color(writer, "tabColor", prop->tabColor);
    if (outline_changed) {
        writer.label("outlinePr");
        writer.attr_true("applyStyles", outline.applyStyles);
        if (!outline.summaryBelow)
            writer.attr("summaryBelow", "0");
        if (!outline.summaryRight)
            writer.attr("summaryRight", "0");
        if (!outline.showOutlineSymbols)
            writer.attr("showOutlineSymbols", "0");
        writer.self_close();
    }
    // Without fitToPage other applications ignore fitToHeight and fitToWidth of the page setup.
    const bool page_breaks_off = prop && !prop->autoPageBreaks;
    // pageSetUpPr appears when either of its attributes differs from its default. For example,
    // fitToPage set with automatic breaks on writes only fitToPage="1".
    if (fit_to_page || page_breaks_off) {
        writer.label("pageSetUpPr");
        if (page_breaks_off)
            writer.attr("autoPageBreaks", "0");
        writer.attr_true("fitToPage", fit_to_page);
        writer.self_close();
    }
    writer.close("sheetPr");
}

void worktable_part_xml::write_sheetProtection__() const
{
    const sheet_protection& protection = m_worktable->data().protection;
    // The element is written when either the sheet flag or read is set; with neither, it is left
    // out.
    if (!protection.sheet && !protection.read)
        return;
    xml::xml_writer& writer = *m_writer;
    writer.label("sheetProtection");
    writer.attr_true("sheet", protection.sheet);
    if (!protection.password.empty())
        write_text_attr(writer, "password", protection.password);
    // A loaded file's modern hash is kept, or the sheet would be saved without its password.
    write_hash(writer, protection.algorithmName, protection.hashValue, protection.saltValue, protection.spinCount);
    // For example, items holding only protect_objects writes objects="1" and all eleven attributes
    // of the second table as "0".
    for (const auto& [name, bit] : locked_when_set)
        writer.attr_true(name, (protection.items & bit) != 0);
    for (const auto& [name, bit] : locked_unless_clear)
        if ((protection.items & bit) == 0)
            writer.attr(name, "0");
    writer.self_close();
}

void worktable_part_xml::write_protectedRanges__() const
{
    const protected_ranges& ranges = m_worktable->data().editable_ranges;
    if (ranges.empty())
        return;
    xml::xml_writer& writer = *m_writer;
    writer.open("protectedRanges");
    for (const protected_range& range : ranges) {
        writer.label("protectedRange");
        // A protected range counts its algorithms from 1 (0 is none), the sheet from 0.
        write_hash(writer, range.algorithmName - 1, range.hashValue, range.saltValue, range.spinCount);
        // Both range lists go into the single sqref attribute, and the name is always written.
        write_range_list_attr(writer, "sqref", range.sqref, range.further_sqref);
        write_text_attr(writer, "name", range.name);
        writer.self_close();
    }
    writer.close("protectedRanges");
}

void worktable_part_xml::write_autoFilter__() const
{
    const mta::auto_filter_t* filter = m_worktable->data().autoFilter.get();
    if (!filter)
        return;
    const mta::style_manager_t* styles = m_worktable->get_style_manager();
    // With no style manager, the filter is written with a count of 0.
    write_auto_filter(*m_writer, *filter, styles ? styles->get_style_sheet().dxfs.size() : 0);
}

void worktable_part_xml::write_mergeCells__() const
{
    // The merges are copied out of the manager, and count is their number.
    const std::vector<range_t> merges = m_worktable->get_merge_cell_manager().get_merge_cells();
    if (merges.empty())
        return;
    xml::xml_writer& writer = *m_writer;
    writer.label("mergeCells");
    writer.attr_int("count", static_cast<std::int64_t>(merges.size()));
    writer.close();
    for (const range_t& range : merges) {
        writer.label("mergeCell");
        write_range_attr(writer, "ref", range);
        writer.self_close();
    }
    writer.close("mergeCells");
}

void worktable_part_xml::write_hyperlinks__(const unsigned long* first) const
{
    const mta::table_hyperlink_manager& links = m_worktable->get_hyperlink_manager();
    if (links.size() == 0)
        return;
    xml::xml_writer& writer = *m_writer;
    // Without a first id from the worksheet writer, numbering starts one past the number of child
    // parts. For example, with first 4 and links internal, external, external, the two external
    // links get 4 and 5.
    std::uint64_t id = first ? *first : m_part.get_child_parts().size() + 1;
    writer.open("hyperlinks");
    for (std::uint64_t i = 0; i < links.size(); ++i) {
        writer.label("hyperlink");
        write_range_attr(writer, "ref", links.get_range(i));
        // Only an external link uses up an id, and its fragment goes into location. An internal
        // link puts its whole location there instead.
        if (links.is_external(i)) {
            writer.plain_attr("r:id", relationship_id(id++));
            if (!links.fragment(i).empty())
                write_text_attr(writer, "location", links.fragment(i));
        } else if (!links.location(i).empty()) {
            write_text_attr(writer, "location", links.location(i));
        }
        if (!links.tooltip(i).empty())
            write_text_attr(writer, "tooltip", links.tooltip(i));
        if (!links.display(i).empty())
            write_text_attr(writer, "display", links.display(i));
        writer.self_close();
    }
    writer.close("hyperlinks");
}

void worktable_part_xml::write_ignoredErrors__() const
{
    static constexpr std::array<std::pair<std::string_view, bool ignored_error::*>, 9> flags{{
        {"evalError", &ignored_error::evalError},
        {"twoDigitTextYear", &ignored_error::twoDigitTextYear},
        {"numberStoredAsText", &ignored_error::numberStoredAsText},
        {"formula", &ignored_error::formula},
        {"formulaRange", &ignored_error::formulaRange},
        {"unlockedFormula", &ignored_error::unlockedFormula},
        {"emptyCellReference", &ignored_error::emptyCellReference},
        {"listDataValidation", &ignored_error::listDataValidation},
        {"calculatedColumn", &ignored_error::calculatedColumn},
    }};
    xml::xml_writer& writer = *m_writer;
    // open records whether the container has started, so a list whose records all lack a range
    // writes no empty ignoredErrors element.
    bool open = false;
    for (const ignored_error& ignored : m_worktable->data().ignored_errors) {
        // The range list is required: a record without one is left out.
        if (ignored.sqref.empty())
            continue;
        if (!open)
            writer.open("ignoredErrors");
        open = true;
        writer.label("ignoredError");
        write_text_attr(writer, "sqref", ignored.sqref);
        for (const auto& [name, flag] : flags)
            writer.attr_true(name, ignored.*flag);
        writer.self_close();
    }
    if (open)
        writer.close("ignoredErrors");
}

void worktable_part_xml::write_drawing__() const
{
    write_child_reference(*m_writer, "drawing", first_child(m_part, drawings_part_t::kind));
}

const xml_part_t* worktable_part_xml::header_footer_drawing__() const
{
    // The sheet's read id for the header and footer drawing selects the VML child with the same
    // original id. With no read id, or no match, there is no reference.
    const std::string& read_id = m_worktable->data().legacy_drawing_hf_r_id;
    if (read_id.empty())
        return nullptr;
    for (const auto& child : m_part.get_child_parts())
        if (child->get_kind() == vml_drawing_part::kind && read_id == child->get_original_read_id())
            return child.get();
    return nullptr;
}

void worktable_part_xml::write_legacyDrawing__() const
{
    const std::vector<const vml_drawing_part*> drawings = m_worktable->note_drawings();
    // Only the first note drawing is referenced.
    if (!drawings.empty())
        write_child_reference(*m_writer, "legacyDrawing", drawings.front());
}

void worktable_part_xml::write_legacyDrawingHF__() const
{
    write_child_reference(*m_writer, "legacyDrawingHF", header_footer_drawing__());
}

void worktable_part_xml::write_background_picture__() const
{
    // The pictures of loaded controls and objects hang here too: a loaded one is the background
    // only when the sheet's picture element named it.
    const std::string& read_id = m_worktable->data().picture_r_id;
    // The first image child that has no original read id, or whose original id equals the sheet's
    // picture id, is referenced, and the search stops there.
    for (const auto& child : m_part.get_child_parts()) {
        const std::string_view original = child->get_original_read_id();
        if (child->get_kind() == image_part_t::kind && (original.empty() || original == read_id)) {
            write_child_reference(*m_writer, "picture", child.get());
            return;
        }
    }
}

void worktable_part_xml::write_tabledef_parts__() const
{
    std::uint64_t count = 0;
    for (const auto& child : m_part.get_child_parts())
        count += child->get_kind() == table_definition_part_t::kind && child->get_read_id() ? 1 : 0;
    if (count == 0)
        return;
    xml::xml_writer& writer = *m_writer;
    writer.label("tableParts");
    writer.attr_int("count", static_cast<std::int64_t>(count));
    writer.close();
    for (const auto& child : m_part.get_child_parts())
        if (child->get_kind() == table_definition_part_t::kind)
            write_child_reference(writer, "tablePart", child.get());
    writer.close("tableParts");
}

} // namespace xq
