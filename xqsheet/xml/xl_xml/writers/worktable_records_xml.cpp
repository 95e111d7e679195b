/*
 * Writes a worksheet's stored sheet-level records back out as XML, one worktable_part_xml method
 * per element, each reading m_worktable->data() and writing through the shared m_writer. Each
 * method returns without output when its record is absent or empty, so a caller can call all of
 * them in the element order the sheet needs. Elements with children follow one pattern: label and
 * attributes, close() to end the start tag, the children, then close with the name; childless
 * elements end with self_close instead. Relationship ids are resolved through m_part, and a record
 * whose id does not resolve loses that attribute or is skipped.
 */
#include <string>
#include <vector>

#include "mta/table/style/style_manager.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/writers/common_func.h"
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

// Sheet-level records kept as read and written back as the file had them: the calculation flag,
// scenarios, the sheet's sort state, data consolidation, phonetic properties, custom properties,
// cell watches, smart tags and web-publishing items.
namespace xq {

namespace {

// Writes one input cell as a self-closing element; deleted and undone go through attr_true, and
// numFmtId is given -1 as the value to compare against.
void write_input_cell(xml::xml_writer& writer, const input_cell& cell)
{
    writer.label("inputCells");
    write_cell_attr(writer, "r", cell.r);
    writer.attr_true("deleted", cell.deleted);
    writer.attr_true("undone", cell.undone);
    write_text_attr(writer, "val", cell.val);
    writer.attr_int_if("numFmtId", cell.numFmtId, -1);
    writer.self_close();
}

// The start tag is ended with close() even when inputCells is empty, so a scenario always gets a
// separate end tag; user and comment appear only when non-empty.
void write_scenario(xml::xml_writer& writer, const Scenario& scenario)
{
    writer.label("scenario");
    write_text_attr(writer, "name", scenario.name);
    writer.attr_true("locked", scenario.locked);
    writer.attr_true("hidden", scenario.hidden);
    writer.attr_int_if("count", scenario.count, -1);
    if (!scenario.user.empty())
        write_text_attr(writer, "user", scenario.user);
    if (!scenario.comment.empty())
        write_text_attr(writer, "comment", scenario.comment);
    writer.close();
    for (const input_cell& cell : scenario.inputCells)
        write_input_cell(writer, cell);
    writer.close("scenario");
}

// A tag without properties becomes a self-closing element; otherwise each key and value pair
// becomes a cellSmartTagPr child, in the order the properties container iterates.
void write_smart_tag(xml::xml_writer& writer, const cell_smart_tag& tag)
{
    writer.label("cellSmartTag");
    writer.attr_int("type", tag.type);
    writer.attr_true("deleted", tag.deleted);
    writer.attr_true("xmlBased", tag.xmlBased);
    if (tag.properties.empty()) {
        writer.self_close();
        return;
    }
    writer.close();
    for (const auto& [key, value] : tag.properties) {
        writer.label("cellSmartTagPr");
        write_text_attr(writer, "key", key);
        write_text_attr(writer, "val", value);
        writer.self_close();
    }
    writer.close("cellSmartTag");
}

} // namespace

// Only a set full_calc_on_load produces output, and then always as fullCalcOnLoad="1"; a cleared
// flag writes nothing rather than a zero.
void worktable_part_xml::write_sheetCalcPr__() const
{
    if (!m_worktable->data().full_calc_on_load)
        return;
    m_writer->label("sheetCalcPr");
    m_writer->attr("fullCalcOnLoad", "1");
    m_writer->self_close();
}

void worktable_part_xml::write_scenarios__() const
{
    xml::xml_writer& writer = *m_writer;
    // A worksheet holds one scenarios element, which needs a scenario.
    for (const scenarios_t& record : m_worktable->data().scenarios) {
        if (record.scenarios.empty())
            continue;
        writer.label("scenarios");
        writer.attr_int_if("current", record.current, -1);
        writer.attr_int_if("show", record.show, -1);
        if (!record.sqref.empty())
            write_text_attr(writer, "sqref", record.sqref);
        writer.close();
        for (const Scenario& scenario : record.scenarios)
            write_scenario(writer, scenario);
        writer.close("scenarios");
        // Returning here writes only the first record that has scenarios; any later records are
        // not written.
        return;
    }
}

void worktable_part_xml::write_sortState__() const
{
    // The sort state is held by pointer; a null pointer means the sheet has none and nothing is
    // written.
    const mta::sort_state_t* state = m_worktable->data().sort_state.get();
    if (!state)
        return;
    const mta::style_manager_t* styles = m_worktable->get_style_manager();
    // The count of differential formats in the style sheet goes to write_sort_state, and is 0 when
    // the worktable has no style manager.
    write_sort_state(*m_writer, *state, styles ? styles->get_style_sheet().dxfs.size() : 0);
}

void worktable_part_xml::write_dataConsolidate__() const
{
    const std::optional<data_consolidate>& record = m_worktable->data().consolidate;
    if (!record)
        return;
    xml::xml_writer& writer = *m_writer;
    writer.label("dataConsolidate");
    // A function value of 8 is left out of the output; any other value is written by name through
    // consolidate_function_names.
    if (record->function != 8)
        write_name(writer, "function", consolidate_function_names, record->function);
    writer.attr_true("startLabels", record->startLabels);
    writer.attr_true("leftLabels", record->leftLabels);
    writer.attr_true("topLabels", record->topLabels);
    writer.attr_true("link", record->link);
    // Without data references the element self-closes here, so no empty dataRefs child is
    // produced.
    if (record->dataRefs.empty()) {
        writer.self_close();
        return;
    }
    writer.close();
    writer.label("dataRefs");
    // count is taken from the vector's size, so it always matches the number of dataRef children
    // written below.
    writer.attr_int("count", static_cast<std::int64_t>(record->dataRefs.size()));
    writer.close();
    for (const data_reference& reference : record->dataRefs) {
        writer.label("dataRef");
        write_range_attr(writer, "ref", reference.ref);
        if (!reference.name.empty())
            write_text_attr(writer, "name", reference.name);
        if (!reference.sheet.empty())
            write_text_attr(writer, "sheet", reference.sheet);
        // The id names an external workbook of the sheet's relationships.
        if (const char* id = m_part.get_child_read_id(reference.r_id.c_str()))
            writer.attr("r:id", id);
        writer.self_close();
    }
    writer.close("dataRefs");
    writer.close("dataConsolidate");
}

void worktable_part_xml::write_phoneticPr__() const
{
    const mta::phonetic_prop* prop = m_worktable->data().phonetic.get();
    if (prop)
        write_phonetic_properties(*m_writer, *prop);
}

void worktable_part_xml::write_customProperties__() const
{
    xml::xml_writer& writer = *m_writer;
    // open records whether the customProperties start tag has been written; it is opened only at
    // the first property whose id resolves, so a sheet whose ids all fail writes no empty wrapper.
    bool open = false;
    for (const custom_prop& property : m_worktable->data().custom_properties) {
        const char* id = m_part.get_child_read_id(property.r_id.c_str());
        // A property whose r_id has no matching relationship is dropped entirely, not written
        // without its id.
        if (!id)
            continue;
        if (!open)
            writer.open("customProperties");
        open = true;
        writer.label("customPr");
        write_text_attr(writer, "name", property.name);
        writer.attr("r:id", id);
        writer.self_close();
    }
    if (open)
        writer.close("customProperties");
}

void worktable_part_xml::write_cellWatches__() const
{
    const std::vector<coord_t>& watches = m_worktable->data().cell_watches;
    // No watches means no cellWatches element at all.
    if (watches.empty())
        return;
    xml::xml_writer& writer = *m_writer;
    writer.open("cellWatches");
    for (const coord_t& cell : watches) {
        writer.label("cellWatch");
        write_cell_attr(writer, "r", cell);
        writer.self_close();
    }
    writer.close("cellWatches");
}

void worktable_part_xml::write_smartTags__() const
{
    xml::xml_writer& writer = *m_writer;
    // As with custom properties, smartTags is opened on the first cell that has tags and closed
    // only if it was opened.
    bool open = false;
    // A cell holds at least one tag.
    for (const cell_smart_tags& cell : m_worktable->data().smart_tags) {
        // Cells with an empty tag list are skipped, so neither an empty cellSmartTags nor an empty
        // smartTags is written.
        if (cell.tags.empty())
            continue;
        if (!open)
            writer.open("smartTags");
        open = true;
        writer.label("cellSmartTags");
        write_cell_attr(writer, "r", cell.r);
        writer.close();
        for (const cell_smart_tag& tag : cell.tags)
            write_smart_tag(writer, tag);
        writer.close("cellSmartTags");
    }
    if (open)
        writer.close("smartTags");
}

void worktable_part_xml::write_webPublishItems__() const
{
    const std::vector<web_publish_item>& items = m_worktable->data().web_publish_items;
    if (items.empty())
        return;
    xml::xml_writer& writer = *m_writer;
    writer.label("webPublishItems");
    // count always equals the number of webPublishItem children written below.
    writer.attr_int("count", static_cast<std::int64_t>(items.size()));
    writer.close();
    for (const web_publish_item& item : items) {
        writer.label("webPublishItem");
        writer.attr_int("id", item.id);
        write_text_attr(writer, "divId", item.divId);
        // sourceType, sourceRef and destinationFile are written unconditionally, while
        // sourceObject and title appear only when non-empty.
        write_name(writer, "sourceType", web_source_type_names, item.sourceType);
        write_range_attr(writer, "sourceRef", item.sourceRef);
        if (!item.sourceObject.empty())
            write_text_attr(writer, "sourceObject", item.sourceObject);
        write_text_attr(writer, "destinationFile", item.destinationFile);
        if (!item.title.empty())
            write_text_attr(writer, "title", item.title);
        writer.attr_true("autoRepublish", item.autoRepublish);
        writer.self_close();
    }
    writer.close("webPublishItems");
}

} // namespace xq
