/*
 * Writes the sheet's embedded OLE objects and its kept controls into the worksheet stream of
 * worktable_part_xml. write_oleObjects__ first gathers, across all objects, the prefixes their
 * compatibility choices require and binds each one once on the oleObjects element. It then writes
 * each object either bare or inside an mc:AlternateContent block, which redeclares a prefix only
 * when the prefix belongs on the block or the holder binds it to another namespace. Each oleObject
 * and its objectPr name their related parts through saved_id, which prefers the id this save gave
 * a bound part over the one read. Controls are replayed as kept elements, using the save's id
 * mapping.
 */
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/writers/drawing_marker.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"
#include "xqsheet/xml/xl_xml/writers/saved_ids.h"
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"

namespace xq {

namespace {

// The id the save gave the part bound on loading, else the part read under the old id; null
// when the object names no part the sheet still has.
const char* saved_id(const worktable_part_t& sheet, const xml_part_t* bound, const std::string& read_id)
{
    // A part bound on loading wins when it has an id. Otherwise the id read from the file is
    // looked up among the sheet's children, and an empty read id yields null without asking the
    // sheet.
    if (bound && bound->get_read_id())
        return bound->get_read_id();
    return read_id.empty() ? nullptr : sheet.get_child_read_id(read_id.c_str());
}

void write_marker(xml::xml_writer& writer, std::string_view element, const mta::Anchor::marker& marker)
{
    write_drawing_marker(writer, element, marker.col, marker.colOff, marker.row, marker.rowOff);
}

void write_objectPr(xml::xml_writer& writer, const object_prop& properties, const char* picture_id)
{
    writer.label("objectPr");
    // Only what differs from the schema's default is written.
    const object_prop defaults;
    // Member pointers pair each attribute name with its flag, so one loop can compare the object
    // against a default-constructed object_prop. A flag that differs is written as "1" or "0"; a
    // flag equal to its default is left out.
    const struct {
        const char* name;
        bool object_prop::*flag;
    } flags[] = {
        {"locked", &object_prop::locked},     {"defaultSize", &object_prop::defaultSize},
        {"print", &object_prop::print},       {"disabled", &object_prop::disabled},
        {"uiObject", &object_prop::uiObject}, {"autoFill", &object_prop::autoFill},
        {"autoLine", &object_prop::autoLine}, {"autoPict", &object_prop::autoPict},
        {"dde", &object_prop::dde},
    };
    for (const auto& [name, flag] : flags)
        if (properties.*flag != defaults.*flag)
            writer.plain_attr(name, properties.*flag ? "1" : "0");
    if (!properties.macro.empty())
        write_text_attr(writer, "macro", properties.macro);
    if (!properties.altText.empty())
        write_text_attr(writer, "altText", properties.altText);
    if (picture_id)
        writer.attr("r:id", picture_id);
    writer.close();
    const mta::Anchor& anchor = properties.anchor;
    writer.label("anchor");
    // The drawing namespace is declared on anchor itself, so the xdr:from and xdr:to children
    // written below resolve wherever the element sits.
    writer.attr("xmlns:xdr", ns::spreadsheet_drawing);
    writer.attr_true("moveWithCells", anchor.moveWithCells);
    writer.attr_true("sizeWithCells", anchor.sizeWithCells);
    writer.close();
    write_marker(writer, "xdr:from", anchor.from);
    write_marker(writer, "xdr:to", anchor.to);
    writer.close("anchor");
    writer.close("objectPr");
}

void write_oleObject(xml::xml_writer& writer, const worktable_part_t& sheet, const ole_object& object)
{
    writer.label("oleObject");
    if (!object.progId.empty())
        write_text_attr(writer, "progId", object.progId);
    // Only the value 1 is spelled out; any other aspect writes no attribute, which leaves the
    // schema's default.
    if (object.dvAspect == 1)
        writer.attr("dvAspect", "DVASPECT_ICON");
    if (!object.link.empty())
        write_text_attr(writer, "link", object.link);
    // As with dvAspect, only the value 1 produces an attribute.
    if (object.oleUpdate == 1)
        writer.attr("oleUpdate", "OLEUPDATE_ONCALL");
    writer.attr_true("autoLoad", object.autoLoad);
    writer.attr_int("shapeId", object.shapeId);
    // The object's own part and its picture are resolved separately: r:id goes here, and the
    // picture's id goes on objectPr.
    if (const char* id = saved_id(sheet, object.part, object.r_id))
        writer.attr("r:id", id);
    // Without properties the element is empty and self-closed; otherwise its start tag is ended
    // and objectPr becomes its child.
    if (!object.objectPr) {
        writer.self_close();
        return;
    }
    writer.close();
    write_objectPr(writer, *object.objectPr, saved_id(sheet, object.picture, object.objectPr->r_id));
    writer.close("oleObject");
}

// The prefixes bound above the blocks, each with the namespace of its first object, bound
// once on the element holding the objects in the order the objects give them.
struct sheet_bindings {
    // in_order keeps first-seen order for writing the declarations, and by_prefix answers lookups.
    // The string_view keys view the required_namespace prefixes, so the objects must outlive the
    // bindings.
    std::vector<std::pair<std::string_view, const std::string*>> in_order;
    std::map<std::string_view, const std::string*> by_prefix;

    const std::string* find(std::string_view prefix) const
    {
        const auto found = by_prefix.find(prefix);
        return found == by_prefix.end() ? nullptr : found->second;
    }
    void add(const required_namespace& required)
    {
        // The first namespace seen for a prefix is kept. A later object giving the same prefix,
        // even with another URI, adds nothing here; its own block redeclares it instead.
        if (by_prefix.try_emplace(required.prefix, required.uri.get()).second)
            in_order.emplace_back(required.prefix, required.uri.get());
    }
};

// The object as its compatibility block's choice, declaring the prefixes it requires that the
// holding element does not bind to their namespace, followed by its fallback copy.
void write_AlternateContent(xml::xml_writer& writer, const worktable_part_t& sheet, const ole_object& object,
                            const sheet_bindings& bindings)
{
    writer.open("mc:AlternateContent");
    writer.label("mc:Choice");
    std::string prefixes;
    for (const required_namespace& required : object.choice_requires) {
        // Prefixes marked on_block are always declared on the Choice; the others only when the
        // holder binds nothing or another URI. Example: objects requiring prefix v with URIs U1
        // and then U2 leave v=U1 on oleObjects, so only the second Choice declares xmlns:v=U2.
        const std::string* bound = required.on_block ? nullptr : bindings.find(required.prefix);
        if (!bound || *bound != *required.uri)
            writer.attr("xmlns:" + required.prefix, *required.uri);
        // Requires lists every required prefix, whether declared here or not, separated by single
        // spaces, e.g. "v a".
        prefixes += (prefixes.empty() ? "" : " ") + required.prefix;
    }
    writer.attr("Requires", prefixes);
    writer.close();
    write_oleObject(writer, sheet, object);
    writer.close("mc:Choice");
    // The fallback is optional; without one the block holds only the choice.
    if (object.fallback) {
        writer.open("mc:Fallback");
        write_oleObject(writer, sheet, *object.fallback);
        writer.close("mc:Fallback");
    }
    writer.close("mc:AlternateContent");
}

} // namespace

void worktable_part_xml::write_oleObjects__() const
{
    const std::vector<ole_object>& objects = m_worktable->data().ole_objects;
    // With no objects, no oleObjects element is written at all.
    if (objects.empty())
        return;
    xml::xml_writer& writer = *m_writer;
    // The loader keeps one object per shape, so each is written.
    sheet_bindings bindings;
    // A first pass over all objects fixes the holder's bindings before its start tag is written,
    // since the attributes must come before any child.
    for (const ole_object& object : objects)
        for (const required_namespace& required : object.choice_requires)
            if (!required.on_block)
                bindings.add(required);
    writer.label("oleObjects");
    for (const auto& [prefix, uri] : bindings.in_order)
        writer.attr("xmlns:" + std::string(prefix), *uri);
    writer.close();
    // Objects that require no prefixes are written bare; the rest go inside an AlternateContent
    // block that is checked against the bindings.
    for (const ole_object& object : objects) {
        if (object.choice_requires.empty())
            write_oleObject(writer, m_part, object);
        else
            write_AlternateContent(writer, m_part, object, bindings);
    }
    writer.close("oleObjects");
}

void worktable_part_xml::write_controls__(const saved_ids_t& ids) const
{
    const std::vector<kept_sheet_element>& controls = m_worktable->data().kept_controls;
    if (controls.empty())
        return;
    // The kept value is taken once from the save's ids and shared by every control.
    const kept_value_t value = ids.kept_value();
    for (const kept_sheet_element& kept : controls)
        write_kept_element(*m_writer, *kept.element, {}, value);
}

} // namespace xq
