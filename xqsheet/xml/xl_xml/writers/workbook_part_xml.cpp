/*
 * Writes the workbook part. output() resets the shared-string numbering and copies out the
 * external relationship records that the kept markup still names. It then empties the part's
 * relationships and wraps the loaded workbook element, if there is one, in a loaded_workbook that
 * gives each kept child a slot in schema order. The main loop walks workbook_children: at each
 * slot it first writes the model's element, where the model owns that slot, then every kept child
 * placed there. Relationship ids in kept markup are mapped through saved_ids_t, and the writer
 * records whether that markup named the shared-strings part's id. write_ext_target_rels later
 * writes the external records copied at the start.
 */
#include "xqsheet/xml/xl_xml/writers/workbook_part_xml.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mta/formula/parser/file_formula_text.h"
#include "mta/table/defined_names.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"
#include "xqsheet/xml/xl_xml/writers/relationships_xml.h"
#include "xqsheet/xml/xl_xml/writers/saved_ids.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

// The relationship id the saver gave the part of a sheet entry; empty before numbering.
std::string_view sheet_read_id(const Sheet& sheet)
{
    // A sheet with a worksheet takes its id from the worksheet's part, and one without takes it
    // from sheet.part; with neither, or with no read id, the r_id stored on the entry is used.
    const xml_part_t* part = sheet.worksheet ? &sheet.worksheet->part_() : sheet.part;
    const char* id = part ? part->get_read_id() : nullptr;
    return id ? std::string_view(id) : std::string_view(sheet.r_id);
}

// The position in the sheet list of the sheet holding each worktable, by table id: one walk of
// the list serves every name local to a sheet.
std::unordered_map<std::int32_t, std::int64_t> sheet_positions_of_tables(const workbook_t& workbook)
{
    std::unordered_map<std::int32_t, std::int64_t> positions;
    const std::vector<Sheet>& sheets = workbook.data().sheets;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (!sheets[i].worksheet)
            continue;
        for (const worktable_entry& entry : sheets[i].worksheet->data().worktables)
            if (entry.worktable)
                positions.try_emplace(entry.worktable->get_id(), static_cast<std::int64_t>(i));
    }
    return positions;
}

// Where each child of the workbook element comes from: the model, or the loaded file.
enum class child_source { kept, workbookPr, bookViews, sheets, externalReferences, definedNames, calcPr, pivotCaches };

struct workbook_child {
    std::string_view name;
    child_source source;
};

// The children of the workbook element in schema order.
constexpr std::array<workbook_child, 19> workbook_children{{
    {"fileVersion", child_source::kept},
    {"fileSharing", child_source::kept},
    {"workbookPr", child_source::workbookPr},
    {"workbookProtection", child_source::kept},
    {"bookViews", child_source::bookViews},
    {"sheets", child_source::sheets},
    {"functionGroups", child_source::kept},
    {"externalReferences", child_source::externalReferences},
    {"definedNames", child_source::definedNames},
    {"calcPr", child_source::calcPr},
    {"oleSize", child_source::kept},
    {"customWorkbookViews", child_source::kept},
    {"pivotCaches", child_source::pivotCaches},
    {"smartTagPr", child_source::kept},
    {"smartTagTypes", child_source::kept},
    {"webPublishing", child_source::kept},
    {"fileRecoveryPr", child_source::kept},
    {"webPublishObjects", child_source::kept},
    {"extLst", child_source::kept},
}};

// This is a linear search of the 19 names; an unknown name gives workbook_children.size(), which
// callers read as outside the schema.
std::size_t place_of(std::string_view name)
{
    for (std::size_t place = 0; place < workbook_children.size(); ++place)
        if (workbook_children[place].name == name)
            return place;
    return workbook_children.size();
}

bool model_writes(std::string_view name)
{
    const std::size_t place = place_of(name);
    // For example, "sheets" gives true, "fileVersion" gives false because it is kept, and an
    // unknown name gives false.
    return place < workbook_children.size() && workbook_children[place].source != child_source::kept;
}

} // namespace

// The workbook element as loaded, with its children placed in schema order. An element outside
// the schema (an absolute path, a revision pointer) keeps its place after the one before it.
struct workbook_part_xml::loaded_workbook {
    const xml::sxml::xml_node_t* root;
    std::string_view prefix;
    std::vector<std::pair<const xml::sxml::xml_node_t*, std::size_t>> children;

    explicit loaded_workbook(const xml::sxml::xml_node_t* element) : root(element)
    {
        // With no loaded element the prefix and children stay empty, so child() returns null and
        // root_attribute() returns false.
        if (!root)
            return;
        prefix = prefix_of(*root);
        std::size_t place = 0;
        for (const xml::sxml::xml_node_t* child = root->first_child; child; child = child->next_sibling) {
            // Text, comments and nodes without a name take no slot and are never written back.
            if (child->type != xml::sxml::node_element || !child->name)
                continue;
            // An unknown element takes the slot of the last known element before it. For example,
            // one that follows bookViews gets slot 4 and is written right after the model's
            // bookViews; one before any known element gets slot 0.
            if (const std::size_t known = place_of(own_name(*child, prefix)); known < workbook_children.size())
                place = known;
            children.emplace_back(child, place);
        }
    }

    const xml::sxml::xml_node_t* child(std::string_view name) const
    {
        // Children are matched by their name without the root's prefix, and the first match wins.
        for (const auto& [node, place] : children)
            if (own_name(*node, prefix) == name)
                return node;
        return nullptr;
    }

    bool root_attribute(std::string_view name) const
    {
        // The attribute's full name is compared, prefix included.
        for (const xml::sxml::node_attr_t* a = root ? root->first_attribute : nullptr; a; a = a->next)
            if (name == a->name)
                return true;
        return false;
    }

    // Relationship ids (a slicer cache's, a custom part's in an extension) under their saved ids.
    void write_kept(xml::xml_writer& writer, std::size_t at, const kept_value_t& ids) const
    {
        // Children whose slot the model writes are skipped, so a loaded sheets or calcPr element
        // is never written a second time.
        for (const auto& [node, place] : children)
            if (place == at && !model_writes(own_name(*node, prefix)))
                write_kept_element(writer, *node, prefix, ids);
    }
};

namespace {

void write_workbook_start(xml::xml_writer& writer, const workbook_part_xml::loaded_workbook& loaded)
{
    writer.label("workbook");
    writer.attr("xmlns", ns::main);
    writer.attr("xmlns:r", ns::relationships);
    const std::pair<std::string_view, std::string_view> ours[] = {
        {"xmlns:x15", ns::x15}, {"mc:Ignorable", "x15"}, {"xmlns:mc", ns::markup_compatibility}};
    // The x15 and markup-compatibility attributes are added only when the loaded root lacks them;
    // otherwise the loaded copies are written through write_kept_attributes below.
    for (const auto& [name, value] : ours)
        if (!loaded.root_attribute(name))
            writer.attr(name, value);
    // The loaded file's other vocabularies stay declared: kept elements may use them.
    std::vector<std::string_view> others;
    for (const xml::sxml::node_attr_t* a = loaded.root ? loaded.root->first_attribute : nullptr; a; a = a->next) {
        const std::string_view name = a->name;
        // others collects every name that is neither a kept declaration nor mc:Ignorable. That
        // covers the plain xmlns, xmlns:r, the declaration of the root's own prefix and ordinary
        // attributes, and it is the name list passed to write_kept_attributes, as date1904 is in
        // write_workbookPr.
        const bool declaration = name.starts_with("xmlns:") && name != "xmlns:r" && name.substr(6) != loaded.prefix;
        if (!declaration && name != "mc:Ignorable")
            others.push_back(name);
    }
    if (loaded.root)
        write_kept_attributes(writer, *loaded.root, others);
    writer.close();
}

} // namespace

void workbook_part_xml::output()
{
    workbook_t* workbook = &m_part.workbook();
    xml::xml_writer* writer = &m_part.output_writer();
    if (!workbook)
        m_part.raise_no_stream();
    // The worksheets written after the workbook number their strings afresh.
    if (shared_string_table_t* strings = workbook->get_shared_string_table())
        strings->init_import_export_map();
    // The saver lists the children itself; the relationships read with the part are stale but
    // for the external ones the kept markup names.
    saved_ids_t saved_ids(m_part, m_part.get_target());
    // The external records are copied out before the next line empties the relationships; in the
    // other order there would be nothing left to keep.
    saved_ids.keep_external_records(m_part, m_part.get_rels_size(file_format_enum::standard_package), m_kept_external);
    m_part.get_part_container().empty_relationships();
    const loaded_workbook loaded(kept_document_element(m_part.kept_root()));
    // Dropped ids are registered before kept_value() is taken, so the lookup built from saved_ids
    // already accounts for them.
    for (const std::string& id : m_part.dropped_read_ids())
        saved_ids.drop_quietly(id);
    const kept_value_t kept_ids = saved_ids.kept_value();
    // The save's shared-strings part is named by its id whatever the cells need, so the id is
    // watched for as the kept markup is written.
    const xml_part_t* strings = m_part.get_child_parts().first_of_kind(shared_string_table_part_t::kind);
    // When there is no strings part, or it has no read id, strings_id is empty and strings_named
    // can never become true.
    const std::string_view strings_id = strings && strings->get_read_id() ? strings->get_read_id() : "";
    bool strings_named = false;
    // This wraps kept_ids and returns its value unchanged. It only notes a value equal to the
    // strings part's id on an attribute in the relationships namespace.
    const kept_value_t ids = [&](const xml::sxml::xml_node_t& element, const xml::sxml::node_attr_t& attribute) {
        const std::optional<std::string_view> value = kept_ids(element, attribute);
        if (value && !strings_id.empty() && *value == strings_id && attribute_in(&element, attribute, ns::relationships))
            strings_named = true;
        return value;
    };
    write_xml_declaration(*writer);
    write_workbook_start(*writer, loaded);
    // At each slot the model's element comes first, then the kept children placed there. A kept
    // slot writes only its kept children, and an unknown element therefore follows the model
    // element before it.
    for (std::size_t place = 0; place < workbook_children.size(); ++place) {
        switch (workbook_children[place].source) {
        case child_source::kept:
            break;
        case child_source::workbookPr:
            write_workbookPr(*writer, *workbook, loaded.child("workbookPr"));
            break;
        case child_source::bookViews:
            write_bookViews(*writer, *workbook);
            break;
        case child_source::sheets:
            write_sheets(*writer, *workbook);
            break;
        case child_source::externalReferences:
            write_externalReferences(*writer, *workbook);
            break;
        case child_source::definedNames:
            write_defined_names(*writer, *workbook);
            break;
        case child_source::calcPr:
            write_calcPr(*writer, *workbook, loaded.child("calcPr"));
            break;
        case child_source::pivotCaches:
            write_pivotCaches(*writer, *workbook);
            break;
        }
        loaded.write_kept(*writer, place, ids);
    }
    writer->close("workbook");
    // This is set only after the loop, once every kept element has passed through ids.
    m_part.set_strings_named(strings_named);
}

void workbook_part_xml::write_workbookPr(xml::xml_writer& writer, const workbook_t& workbook,
                                         const xml::sxml::xml_node_t* kept) const
{
    // Without it every date of a 1904 workbook would move by 1462 days in any reader.
    if (!kept && !workbook.is_date1904())
        return;
    writer.label("workbookPr");
    // The loaded attributes are copied except date1904, which the next line writes from the model,
    // so the two cannot disagree.
    if (kept)
        write_kept_attributes(writer, *kept, {"date1904"});
    writer.attr_true("date1904", workbook.is_date1904());
    writer.self_close();
}

void workbook_part_xml::write_bookViews(xml::xml_writer& writer, const workbook_t& workbook) const
{
    const workbook_data& data = workbook.data();
    if (data.book_views.empty())
        return;
    writer.open("bookViews");
    for (const workbook_view& view : data.book_views) {
        writer.label("workbookView");
        // Visibility 0 is the default and is left out; any other value is written by its enum
        // name.
        if (view.visibility != 0)
            writer.attr("visibility", mta::enum_name(mta::ENUM_NAMES_OF_sheet_state_enum, view.visibility));
        writer.attr_true("minimized", view.minimized);
        const std::pair<const char*, bool> shown[] = {{"showHorizontalScroll", view.showHorizontalScroll},
                                                      {"showVerticalScroll", view.showVerticalScroll},
                                                      {"showSheetTabs", view.showSheetTabs}};
        // The scroll bar and sheet tab flags are written only when off.
        for (const auto& [name, on] : shown)
            if (!on)
                writer.attr(name, "0");
        const std::pair<const char*, std::optional<std::int32_t>> window[] = {{"xWindow", view.xWindow},
                                                                           {"yWindow", view.yWindow},
                                                                           {"windowWidth", view.windowWidth},
                                                                           {"windowHeight", view.windowHeight}};
        // A window number is written only when it is present, so a present 0 is still written.
        for (const auto& [name, number] : window)
            if (number)
                writer.attr_int(name, *number);
        writer.attr_int_if("tabRatio", view.tabRatio, 600);
        writer.attr_int_if("firstSheet", view.firstSheet);
        // activeTab is written only when there are at least two sheets.
        if (data.sheets.size() > 1)
            writer.attr_int("activeTab", view.activeTab);
        if (!view.autoFilterDateGrouping)
            writer.attr("autoFilterDateGrouping", "0");
        writer.self_close();
    }
    writer.close("bookViews");
}

void workbook_part_xml::write_sheets(xml::xml_writer& writer, const workbook_t& workbook) const
{
    writer.open("sheets");
    for (const Sheet& sheet : workbook.data().sheets) {
        writer.label("sheet");
        // The id can be empty before numbering, as sheet_read_id returns it; it is written as it
        // is.
        writer.attr("r:id", sheet_read_id(sheet));
        writer.attr_int("sheetId", sheet.sheetId);
        write_text_attr(writer, "name", sheet.name);
        if (sheet.state != 0)
            writer.attr("state", mta::enum_name(mta::ENUM_NAMES_OF_sheet_state_enum, sheet.state));
        writer.self_close();
    }
    writer.close("sheets");
}

void workbook_part_xml::write_externalReferences(xml::xml_writer& writer, const workbook_t& workbook) const
{
    // Formulas count external workbooks by their place in this list: an entry that names no
    // link is written without id rather than left out, so that the links after it keep their
    // numbers (a load gives every entry a link).
    const std::vector<const xml_part_t*> links = workbook.external_links();
    if (links.empty())
        return;
    writer.open("externalReferences");
    for (const xml_part_t* link : links) {
        writer.label("externalReference");
        // A null link, or one without a read id, gives an entry with no r:id, which keeps the
        // places of the links after it.
        if (const char* id = link ? link->get_read_id() : nullptr)
            writer.attr("r:id", id);
        writer.self_close();
    }
    writer.close("externalReferences");
}

void workbook_part_xml::write_defined_names(xml::xml_writer& writer, workbook_t& workbook) const
{
    // The names are read through whichever worktable get_any_worktable returns. With no worktable
    // or no names, no definedNames element is written.
    worktable_t* any = workbook.get_any_worktable();
    const mta::defined_name_manager* names = any ? any->get_defined_name_manager() : nullptr;
    if (!names || names->size() == 0)
        return;
    const std::unordered_map<std::int32_t, std::int64_t> positions = sheet_positions_of_tables(workbook);
    // The element is opened at the first name actually written, so when every name is skipped no
    // empty definedNames is left behind.
    bool open = false;
    for (std::uint64_t i = 0; i < names->size(); ++i) {
        std::string_view name;
        std::string_view expr;
        std::int32_t local_id = -1;
        names->get_defined_name(i, name, local_id, expr);
        std::int64_t position = -1;
        // -1 means the name belongs to the whole workbook. Otherwise the table id is turned into a
        // sheet position: a table on the third sheet gives localSheetId 2.
        if (local_id != -1) {
            // A name whose sheet is gone has no valid scope; writing -1 would make the part invalid.
            const auto found = positions.find(local_id);
            if (found == positions.end())
                continue;
            position = found->second;
        }
        if (!open)
            writer.open("definedNames");
        open = true;
        writer.label("definedName");
        write_text_attr(writer, "name", name);
        const mta::defined_name_prop& prop = *names->get_prop(i);
        const std::pair<const char*, const std::string*> texts[] = {
            {"comment", &prop.comment}, {"customMenu", &prop.custom_menu}, {"description", &prop.description},
            {"help", &prop.help}, {"statusBar", &prop.status_bar},
        };
        for (const auto& [attribute, text] : texts)
            if (!text->empty())
                write_text_attr(writer, attribute, *text);
        if (local_id != -1)
            writer.attr_int("localSheetId", position);
        // A loaded name keeps its flags: a hidden name must not turn up in the name list.
        const std::pair<const char*, bool> flags[] = {
            {"hidden", prop.hidden}, {"function", prop.function}, {"xlm", prop.xlm},
        };
        for (const auto& [attribute, set] : flags)
            if (set)
                writer.attr(attribute, "1");
        if (prop.function_group_id >= 0)
            writer.attr_int("functionGroupId", prop.function_group_id);
        if (!prop.shortcut_key.empty())
            write_text_attr(writer, "shortcutKey", prop.shortcut_key);
        if (prop.publish_to_server)
            writer.attr("publishToServer", "1");
        if (prop.workbook_parameter)
            writer.attr("workbookParameter", "1");
        // The expression is turned into file text first, because write_space_attr decides from
        // that text and must run before the start tag closes.
        const std::string text = mta::formula::file_formula_text(expr);
        write_space_attr(writer, text);
        writer.close();
        write_text(writer, text);
        writer.close("definedName");
    }
    if (open)
        writer.close("definedNames");
}

void workbook_part_xml::write_calcPr(xml::xml_writer& writer, const workbook_t& workbook,
                                     const xml::sxml::xml_node_t* kept) const
{
    // Automatic calculation and A1 references are the defaults and are left unsaid.
    const std::string_view mode = workbook.get_calc_mode() == 0
                                      ? std::string_view()
                                      : mta::enum_name(mta::ENUM_NAMES_OF_calc_mode_enum, workbook.get_calc_mode());
    const bool r1c1 = !workbook.is_a1_ref_mode();
    // With no kept calcPr and both settings at their defaults, nothing is written.
    if (!kept && mode.empty() && !r1c1)
        return;
    writer.label("calcPr");
    // calcMode and refMode come only from the model, so switching back to automatic or A1 drops
    // the loaded values instead of keeping them.
    if (kept)
        write_kept_attributes(writer, *kept, {"calcMode", "refMode"});
    if (!mode.empty())
        writer.attr("calcMode", mode);
    if (r1c1)
        writer.attr("refMode", "R1C1");
    writer.self_close();
}

void workbook_part_xml::write_ext_target_rels(xml::xml_writer& writer)
{
    // These are the records keep_external_records copied out in output(); this method is called on
    // its own, not from output().
    for (const relationship_t& record : m_kept_external)
        write_relationship(writer, record);
}

void workbook_part_xml::write_pivotCaches(xml::xml_writer& writer, const workbook_t& workbook) const
{
    // A separate saved_ids_t is built here from the part and its target, apart from the one
    // output() uses.
    const saved_ids_t saved(m_part, m_part.get_target());
    bool open = false;
    for (const pivot_cache& cache : workbook.data().pivot_caches) {
        const char* id = saved.find(cache.r_id);
        // A cache whose relationship id the save cannot find is left out, and the element is
        // opened only at the first cache written.
        if (!id)
            continue;
        if (!open)
            writer.open("pivotCaches");
        open = true;
        writer.label("pivotCache");
        writer.attr_int("cacheId", cache.cacheId);
        writer.attr("r:id", id);
        writer.self_close();
    }
    if (open)
        writer.close("pivotCaches");
}

} // namespace xq
