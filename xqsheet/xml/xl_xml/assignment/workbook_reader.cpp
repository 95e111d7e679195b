/*
 * Reads the workbook part into workbook_t. The document element gives the conformance class, and
 * every deeper node is routed through a dispatch table by element name. It goes either to one
 * reader per list (sheets, book views, defined names, pivot caches, external references) or to the
 * workbookPr and calcPr readers. The list readers share not_a_record_, which answers the list
 * element, unrelated nodes and repeat calls, so each reader body runs once per record and appends
 * one entry in document order. Records go into m_workbook.data(), except defined names, which are
 * queued in pending_defined_names().
 */
#include "xqsheet/xml/xl_xml/assignment/workbook_reader.h"

#include <array>

#include "common/include/xml/attribute_lookup.h"

#include "mta/formula/future_functions.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/enum_names.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

using reader_member = shared_xml_assignment::status_t (assign_for_workbook_t::*)(const xml::sxml::xml_node_t*);

// The relationship id of the element as written, prefix "rId" included; empty when absent.
std::string relationship_id_of(const xml::sxml::xml_node_t* node)
{
    // The id is looked up with the relationships namespace, not by its plain name.
    const char* id = get_ns_attr_value(node, "id", ns::relationships);
    return id ? std::string(id) : std::string();
}

} // namespace

assign_for_workbook_t::assign_for_workbook_t(workbook_t& workbook) : m_workbook(workbook) {}

assign_for_workbook_t::~assign_for_workbook_t() = default;

std::optional<shared_xml_assignment::status_t> assign_for_workbook_t::not_a_record_(const node_t* node,
                                                                                    std::string_view list,
                                                                                    std::string_view record)
{
    // Example for sheets: the sheets element answers erase, any node other than sheet answers
    // leave, a sheet already seen answers erase, and only a sheet's first call gets nullopt,
    // telling the caller to read it.
    if (element_is(node, list))
        return erase;
    if (!element_is(node, record))
        return leave;
    if (is_second_call_(node))
        return erase;
    return std::nullopt;
}

shared_xml_assignment::status_t assign_for_workbook_t::assign_node(const node_t* node)
{
    // A node without a parent is the workbook element; only its open call is read, and its close
    // or any other root is left.
    if (!node->parent) {
        // The document element: only its start is read.
        return element_is(node, "workbook") && !node->closed ? assign_workbook(node) : leave;
    }
    static constexpr std::array<dispatch_entry<reader_member>, 7> table{{
        {"bookViews", &assign_for_workbook_t::assign_bookViews},
        {"definedNames", &assign_for_workbook_t::assign_definedNames},
        {"externalReferences", &assign_for_workbook_t::assign_externalReferences},
        {"pivotCaches", &assign_for_workbook_t::assign_pivotCaches},
        {"sheets", &assign_for_workbook_t::assign_sheets},
        {"workbookPr", &assign_for_workbook_t::assign_workbookPr},
        {"calcPr", &assign_for_workbook_t::assign_calcPr},
    }};
    // The reader is picked by the name of the element that parent_level(node, 2) returns; each
    // reader then checks the node's own name, as assign_workbookPr and not_a_record_ do.
    return dispatch_(*this, parent_level(node, 2), node, table);
}

shared_xml_assignment::status_t assign_for_workbook_t::assign_workbook(const node_t* node)
{
    read_enum_attr(node, "conformance", "strict, transitional", m_workbook.data().conformance);
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_t::assign_workbookPr(const node_t* node)
{
    // A 1904 file's serials count from 1904-01-01; dropping the flag would move every date.
    // The element stays in the kept tree: the writer writes back the flags the model lacks.
    if (!element_is(node, "workbookPr"))
        return erase;
    // Child nodes of workbookPr get erase above; only the element itself is read, and it is then
    // left in place.
    read_attr(node, "date1904", m_workbook.data().date1904);
    return leave;
}

shared_xml_assignment::status_t assign_for_workbook_t::assign_calcPr(const node_t* node)
{
    // Any node other than calcPr itself is erased; the element gives the calculation mode from the
    // generated names and the reference mode from the pair A1, R1C1.
    if (!element_is(node, "calcPr"))
        return erase;
    workbook_data& data = m_workbook.data();
    read_enum_attr(node, "calcMode", mta::ENUM_NAMES_OF_calc_mode_enum.data(), data.calcMode);
    read_enum_attr(node, "refMode", "A1, R1C1", data.refMode);
    // Kept for the calculation settings the model does not hold.
    return leave;
}

shared_xml_assignment::status_t assign_for_workbook_t::assign_bookViews(const node_t* node)
{
    if (const auto done = not_a_record_(node, "bookViews", "workbookView"))
        return *done;
    static constexpr std::array<std::pair<const char*, bool workbook_view::*>, 5> flags{{
        {"autoFilterDateGrouping", &workbook_view::autoFilterDateGrouping},
        {"showSheetTabs", &workbook_view::showSheetTabs},
        {"minimized", &workbook_view::minimized},
        {"showHorizontalScroll", &workbook_view::showHorizontalScroll},
        {"showVerticalScroll", &workbook_view::showVerticalScroll},
    }};
    static constexpr std::array<std::pair<const char*, std::int32_t workbook_view::*>, 3> numbers{{
        {"activeTab", &workbook_view::activeTab},
        {"firstSheet", &workbook_view::firstSheet},
        {"tabRatio", &workbook_view::tabRatio},
    }};
    // The window size and position are optional members: each is set only when get_attr_value
    // finds the attribute, so an absent one stays empty instead of taking a number.
    static constexpr std::array<std::pair<const char*, std::optional<std::int32_t> workbook_view::*>, 4> window{{
        {"windowHeight", &workbook_view::windowHeight},
        {"windowWidth", &workbook_view::windowWidth},
        {"xWindow", &workbook_view::xWindow},
        {"yWindow", &workbook_view::yWindow},
    }};
    workbook_view view;
    for (const auto& [name, flag] : flags)
        read_attr(node, name, view.*flag);
    for (const auto& [name, number] : numbers)
        read_attr(node, name, view.*number);
    for (const auto& [name, number] : window)
        if (const char* value = get_attr_value(name, node->first_attribute))
            view.*number = number_attr<std::int32_t>(node, name, value);
    read_enum_attr(node, "visibility", mta::ENUM_NAMES_OF_sheet_state_enum.data(), view.visibility);
    // Views are appended in document order, one per workbookView.
    m_workbook.data().book_views.push_back(view);
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_t::assign_definedNames(const node_t* node)
{
    if (const auto done = not_a_record_(node, "definedNames", "definedName"))
        return *done;
    defined_name name;
    mta::defined_name_prop& prop = name.prop;
    // Bit fields take no reference, so each flag is read into a local first.
    const auto read_flag = [node](const char* attribute) {
        bool flag = false;
        read_attr(node, attribute, flag);
        return flag;
    };
    prop.function = read_flag("function");
    prop.hidden = read_flag("hidden");
    prop.publish_to_server = read_flag("publishToServer");
    prop.workbook_parameter = read_flag("workbookParameter");
    prop.xlm = read_flag("xlm");
    prop.xml_space_preserve = read_flag("xml:space");
    read_attr(node, "functionGroupId", prop.function_group_id);
    read_attr(node, "comment", prop.comment);
    read_attr(node, "customMenu", prop.custom_menu);
    read_attr(node, "description", prop.description);
    read_attr(node, "help", prop.help);
    read_attr(node, "shortcutKey", prop.shortcut_key);
    read_attr(node, "statusBar", prop.status_bar);
    read_attr(node, "name", name.name);
    read_attr(node, "localSheetId", name.localSheetId);
    // An element with no text leaves the expression as constructed. Otherwise the text is decoded
    // first, and the future-function prefixes are stripped only when has_future_prefix finds one,
    // so the common case moves the decoded string without another pass.
    if (node->value) {
        std::string expression = decoded_text(node->value);
        name.expression = mta::formula::has_future_prefix(expression) ? mta::formula::strip_future_prefixes(expression)
                                                                       : std::move(expression);
    }
    // Defined names go to the pending list rather than to data(), unlike every other record read
    // here.
    m_workbook.pending_defined_names().push_back(std::move(name));
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_t::assign_externalReferences(const node_t* node)
{
    if (const auto done = not_a_record_(node, "externalReferences", "externalReference"))
        return *done;
    // Kept so that the writer can name each link part by its new id, in the same order.
    m_workbook.data().external_references.push_back(relationship_id_of(node));
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_t::assign_pivotCaches(const node_t* node)
{
    if (const auto done = not_a_record_(node, "pivotCaches", "pivotCache"))
        return *done;
    pivot_cache cache;
    read_attr(node, "cacheId", cache.cacheId);
    cache.r_id = relationship_id_of(node);
    m_workbook.data().pivot_caches.push_back(std::move(cache));
    return erase;
}

shared_xml_assignment::status_t assign_for_workbook_t::assign_sheets(const node_t* node)
{
    if (const auto done = not_a_record_(node, "sheets", "sheet"))
        return *done;
    Sheet sheet;
    read_attr(node, "sheetId", sheet.sheetId);
    read_enum_attr(node, "state", mta::ENUM_NAMES_OF_sheet_state_enum.data(), sheet.state);
    sheet.r_id = relationship_id_of(node);
    read_attr(node, "name", sheet.name);
    // Sheets are appended in the order the file lists them.
    m_workbook.data().sheets.push_back(std::move(sheet));
    return erase;
}

} // namespace xq
