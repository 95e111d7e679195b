#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/include/ascii.h"
#include "common/include/convert.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

// The marker an anchor's row, column or offset belongs to, named by its parent; null for
// another parent. Writers put the markers in either vocabulary.
mta::Anchor::marker* marker_of(const xml::sxml::xml_node_t* node, mta::Anchor& anchor)
{
    const xml::sxml::xml_node_t* parent = node->parent;
    if (element_is(parent, "from") || element_is(parent, "from", ns::spreadsheet_drawing))
        return &anchor.from;
    if (element_is(parent, "to") || element_is(parent, "to", ns::spreadsheet_drawing))
        return &anchor.to;
    return nullptr;
}

// Whether the prefix a choice requires can be declared again on the choice as written: a plain
// ASCII name, neither reserved nor one the written sheet binds itself (r, mc).
bool declarable_prefix(std::string_view prefix)
{
    const auto name_char = [](char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '-' || c == '.'; };
    if (prefix.empty() || !(is_letter(prefix.front()) || prefix.front() == '_') ||
        !std::all_of(prefix.begin(), prefix.end(), name_char))
        return false;
    return !istarts_with(prefix, "xml") && prefix != "r" && prefix != "mc";
}

// The prefixes the choice requires, each once with the namespace bound to it there (the scope
// stands at the choice); one not bound, or not declarable, is left out, and one bound to no
// namespace with a warning, as a prefix cannot be bound to nothing. A namespace the previous
// choice required too is shared with it: a long one bound above many blocks is held once.
std::vector<required_namespace> required_namespaces(const xml::sxml::xml_node_t* choice,
                                                    const xml::sxml::namespace_scope& scope, const ole_object* previous)
{
    std::vector<required_namespace> required;
    const char* list = get_attr_value("Requires", choice->first_attribute);
    if (!list)
        return required;
    std::set<std::string_view> taken;
    constexpr std::string_view blanks = " \t\r\n";
    std::string_view rest = list;
    for (std::size_t start = rest.find_first_not_of(blanks); start != std::string_view::npos;
         start = rest.find_first_not_of(blanks)) {
        rest.remove_prefix(start);
        const std::string_view prefix = rest.substr(0, rest.find_first_of(blanks));
        rest.remove_prefix(prefix.size());
        const xml::sxml::namespace_scope::binding* bound = scope.find(prefix);
        if (!bound || !declarable_prefix(prefix) || !taken.insert(prefix).second)
            continue;
        const std::string_view uri = bound->uri;
        if (uri.empty()) {
            runtime_message::get().add_msg("<mc:Choice> requires the prefix " + std::string(prefix) +
                                           ", bound to no namespace: the prefix is left out.");
            continue;
        }
        std::shared_ptr<const std::string> shared;
        if (previous)
            for (const required_namespace& earlier : previous->choice_requires)
                if (*earlier.uri == uri) {
                    shared = earlier.uri;
                    break;
                }
        if (!shared)
            shared = std::make_shared<const std::string>(uri);
        const bool on_block = bound->element == choice || bound->element == choice->parent;
        required.push_back({std::string(prefix), std::move(shared), on_block});
    }
    return required;
}

} // namespace

shared_xml_assignment::status_t shared_xml_assignment::assignment_oleObjects(const node_t* node,
                                                                             std::vector<ole_object>& objects,
                                                                             ole_objects_reading& reading) const
{
    // Each call moves the scope a step, down to the node's parent or up from the node.
    reading.scope.reach(node->parent);
    // A block starts and ends at its wrapper's two calls: what follows it is in no block.
    if (element_is(node, "AlternateContent", ns::markup_compatibility)) {
        reading.block_start = reading.open_choice = objects.size();
        return leave;
    }
    if (element_is(node, "oleObject")) {
        if (!is_second_call_(node)) {
            ole_object object;
            read_attr(node, "autoLoad", object.autoLoad);
            read_enum_attr(node, "dvAspect", dv_aspect_names, object.dvAspect);
            read_r_id(node, object.r_id);
            read_attr(node, "link", object.link);
            read_attr(node, "progId", object.progId);
            read_enum_attr(node, "oleUpdate", ole_update_names, object.oleUpdate);
            read_attr(node, "shapeId", object.shapeId);
            const node_t* branch = node->parent;
            // A compatibility block gives the object as its choices, then as its fallback, the copy
            // for programs that do not read the choices: it goes with the block's first choice not
            // yet given one, whatever shape it names, so that each block is saved as read. A
            // fallback of a block without such a choice is an object of its own. Choices are only
            // added, so the search goes on from where the last fallback went.
            if (element_is(branch, "Fallback", ns::markup_compatibility)) {
                const auto choice = std::find_if(objects.begin() + static_cast<std::ptrdiff_t>(reading.open_choice),
                                                 objects.end(), [](const ole_object& earlier) {
                                                     return !earlier.choice_requires.empty() && !earlier.fallback;
                                                 });
                if (choice != objects.end()) {
                    choice->fallback = std::make_unique<ole_object>(std::move(object));
                    reading.current = choice->fallback.get();
                    reading.open_choice = static_cast<std::size_t>(choice - objects.begin()) + 1;
                    return erase;
                }
            }
            // One object is kept per shape, as a shape shows one object: a second object of a shape
            // in the block of the first is another form of it and goes quietly; any other goes with
            // a warning.
            const auto [first, added] = reading.shapes.try_emplace(object.shapeId, objects.size());
            if (!added) {
                if (first->second < reading.block_start)
                    runtime_message::get().add_msg("<oleObject> names the shape " + std::to_string(object.shapeId) +
                                                   " of an earlier object: the object is left out.");
                reading.current = nullptr;
                return erase;
            }
            if (element_is(branch, "Choice", ns::markup_compatibility))
                object.choice_requires =
                    required_namespaces(branch, reading.scope, objects.empty() ? nullptr : &objects.back());
            reading.current = &objects.emplace_back(std::move(object));
        }
        return erase;
    }
    // The properties and the anchor belong to the object read last; without one they are skipped.
    if (!reading.current)
        return leave;
    ole_object& object = *reading.current;
    if (element_is(node, "objectPr")) {
        if (!is_second_call_(node)) {
            auto properties = std::make_unique<object_prop>();
            read_attr(node, "autoFill", properties->autoFill);
            read_attr(node, "autoLine", properties->autoLine);
            read_attr(node, "autoPict", properties->autoPict);
            read_attr(node, "dde", properties->dde);
            read_attr(node, "defaultSize", properties->defaultSize);
            read_attr(node, "disabled", properties->disabled);
            read_attr(node, "locked", properties->locked);
            read_attr(node, "print", properties->print);
            read_attr(node, "uiObject", properties->uiObject);
            read_r_id(node, properties->r_id);
            read_attr(node, "altText", properties->altText);
            read_attr(node, "macro", properties->macro);
            object.objectPr = std::move(properties);
        }
        return erase;
    }
    if (!object.objectPr)
        return leave;
    return assign_element_anchor(node, object.objectPr->anchor);
}

shared_xml_assignment::status_t shared_xml_assignment::assign_element_anchor(const node_t* node,
                                                                             mta::Anchor& anchor) const
{
    if (element_is(node, "anchor")) {
        read_attr(node, "moveWithCells", anchor.moveWithCells);
        read_attr(node, "sizeWithCells", anchor.sizeWithCells);
        read_attr(node, "order", anchor.order);
        return erase;
    }
    enum element { col, colOff, row, rowOff, none };
    static constexpr std::array<std::string_view, none> names{"col", "colOff", "row", "rowOff"};
    const auto which = static_cast<element>(element_index_(node, names, ns::spreadsheet_drawing));
    if (which == none)
        return leave;
    mta::Anchor::marker* marker = marker_of(node, anchor);
    switch (which) {
    case col:
    case row: {
        const int value = to_number<int>(node->value, true);
        if (marker)
            (which == col ? marker->col : marker->row) = value;
        break;
    }
    case colOff:
    case rowOff: {
        const long value = to_number<long>(node->value, true);
        if (marker)
            (which == colOff ? marker->colOff : marker->rowOff) = value;
        break;
    }
    case none:
        break;
    }
    return erase;
}

shared_xml_assignment::status_t shared_xml_assignment::assignment_pivotArea(const node_t* node,
                                                                            std::unique_ptr<pivot_area>& area) const
{
    if (element_is(node, "pivotArea")) {
        if (!is_second_call_(node)) {
            area = std::make_unique<pivot_area>();
            read_attr(node, "cacheIndex", area->cacheIndex);
            read_attr(node, "collapsedLevelsAreSubtotals", area->collapsedLevelsAreSubtotals);
            read_attr(node, "dataOnly", area->dataOnly);
            read_attr(node, "grandRow", area->grandRow);
            read_attr(node, "grandCol", area->grandCol);
            read_attr(node, "labelOnly", area->labelOnly);
            read_attr(node, "outline", area->outline);
            read_enum_attr(node, "axis", pivot_axis_names, area->axis);
            read_enum_attr(node, "type", pivot_area_type_names, area->type);
            read_attr(node, "offset", area->offset);
            read_attr(node, "fieldPosition", area->fieldPosition);
            read_attr(node, "field", area->field);
        }
        return erase;
    }
    // A reference needs its pivot area, an x its reference; without them they are skipped.
    if (element_is(node, "reference")) {
        if (!area)
            return leave;
        if (!is_second_call_(node)) {
            Reference& reference = area->references.emplace_back();
            static constexpr std::array<std::pair<const char*, bool Reference::*>, 15> flags{{
                {"avgSubtotal", &Reference::avgSubtotal},
                {"byPosition", &Reference::byPosition},
                {"countASubtotal", &Reference::countASubtotal},
                {"countSubtotal", &Reference::countSubtotal},
                {"defaultSubtotal", &Reference::defaultSubtotal},
                {"maxSubtotal", &Reference::maxSubtotal},
                {"minSubtotal", &Reference::minSubtotal},
                {"productSubtotal", &Reference::productSubtotal},
                {"relative", &Reference::relative},
                {"selected", &Reference::selected},
                {"stdDevPSubtotal", &Reference::stdDevPSubtotal},
                {"stdDevSubtotal", &Reference::stdDevSubtotal},
                {"sumSubtotal", &Reference::sumSubtotal},
                {"varPSubtotal", &Reference::varPSubtotal},
                {"varSubtotal", &Reference::varSubtotal},
            }};
            for (const auto& [name, flag] : flags)
                read_attr(node, name, reference.*flag);
            read_attr(node, "field", reference.field);
            read_attr(node, "count", reference.count);
        }
        return erase;
    }
    if (element_is(node, "x")) {
        if (!area || area->references.empty())
            return leave;
        read_attr(node, "v", area->references.back().x);
        return erase;
    }
    return leave;
}

shared_xml_assignment::status_t
shared_xml_assignment::assignment_webPublishItems(const node_t* node, std::vector<web_publish_item>& items) const
{
    if (!element_is(node, "webPublishItem"))
        return leave;
    if (is_second_call_(node))
        return erase;
    web_publish_item& item = items.emplace_back();
    read_attr(node, "autoRepublish", item.autoRepublish);
    read_enum_attr(node, "sourceType", web_source_type_names, item.sourceType);
    read_attr(node, "sourceRef", item.sourceRef);
    read_attr(node, "id", item.id);
    read_attr(node, "destinationFile", item.destinationFile);
    read_attr(node, "divId", item.divId);
    read_attr(node, "sourceObject", item.sourceObject);
    read_attr(node, "title", item.title);
    return erase;
}

} // namespace xq
