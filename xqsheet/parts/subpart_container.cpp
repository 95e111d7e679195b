/*
 * Keeps one node's child parts and relationship records, and builds new parts after checking their
 * kind against the relationship tables. Children live in a list that owns them through unique_ptr.
 * Two side maps, one from kind to its first child and one from child to its list position, must
 * stay in step with the list, so every add or remove path either updates both or rebuilds the kind
 * map. Relationship records are filled one XML node at a time by assign_node_for_relationships.
 */
#include "xqsheet/parts/subpart_container.h"

#include <algorithm>
#include <string>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/parts/internal/include/part_factory.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/parts/part_constants.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

// These are rows of the part_constants table (WorkbookPart, ThumbnailPart,
// CoreFilePropertiesPart), and they change if rows move.
constexpr int workbook_kind = 1;
constexpr int thumbnail_kind = 15;
constexpr int core_properties_kind = 69;

// Packages place the workbook, the thumbnail and the core properties at the root besides the
// kinds that list the root as parent. Any other kind there would have its components look for
// a parent that is missing and its folder ("../media") climb out of the package.
bool allowed_at_root(int kind)
{
    return kind == workbook_kind || kind == thumbnail_kind || kind == core_properties_kind ||
           part_container::belong_to(kind, 0);
}

std::string name_of(int kind)
{
    return std::string(part_container::get_part_name(kind));
}

} // namespace

part_container::part_container() = default;

part_container::~part_container()
{
    // Empties every member; clearing the list destroys the children it owns.
    init();
}

xml_part_t* part_container::create_part(xml_part_t* parent, std::string_view relationship_type, const char* read_id,
                                        bool full)
{
    // All three checks run before anything is built, so a thrown refusal leaves the container
    // unchanged.
    const int kind = which_part(relationship_type);
    if (kind == 0)
        throw part_container_error("Relationship type " + std::string(relationship_type) + " does not exist.");
    if (parent && !belong_to(kind, parent->get_kind()))
        throw part_container_error(name_of(kind) + " cannot be a subpart of " + name_of(parent->get_kind()) + ".");
    if (!parent && !allowed_at_root(kind))
        throw part_container_error(name_of(kind) + " cannot be a subpart of the package root.");

    const bool multiple = is_multiple(kind, parent ? parent->get_kind() : 0);
    // For a kind the parent holds only once, the first such child already in this container is
    // returned as it is, and nothing is built.
    if (!multiple)
        if (xml_part_t* existing = first_of_kind(kind))
            return existing;

    // All setters run before the part is linked in, so generate_target is called with its parent,
    // kind, content type and multiple flag already set.
    std::unique_ptr<xml_part_t> part = make_part(kind, parent);
    part->set_parent(parent);
    if (!full)
        part->set_full_load(false);
    if (part->content_type_constant())
        part->set_content_type(part->content_type_constant());
    part->set_kind(kind);
    part->set_multiple(multiple);
    part->set_original_read_id(read_id);
    part->generate_target();

    // The raw pointer is taken before the move; the parent or this container owns the part from
    // here on.
    xml_part_t* made = part.get();
    if (parent)
        parent->add_sub_part(std::move(part), false);
    else
        add_existing_part(std::move(part), false);
    return made;
}

void part_container::add_existing_part(std::unique_ptr<xml_part_t> part, bool at_front)
{
    if (!part)
        return;
    if (at_front)
        m_first_of_kind.insert_or_assign(part->get_kind(), part.get());
    else
        m_first_of_kind.try_emplace(part->get_kind(), part.get());
    const xml_part_t* added = part.get();
    m_places.insert_or_assign(added, m_children.insert(at_front ? m_children.begin() : m_children.end(), std::move(part)));
}

void part_container::remove_part(const xml_part_t* part)
{
    const auto place = m_places.find(part);
    if (place == m_places.end())
        return;
    const auto at = place->second;
    m_places.erase(place);
    const int kind = (*at)->get_kind();
    // Checked before erasing, while the map still points at the part.
    const bool first = first_of_kind(kind) == part;
    const auto next = m_children.erase(at);
    if (!first)
        return;
    // The next of its kind follows it.
    const auto same = std::find_if(next, m_children.end(), [&](const auto& child) { return child->get_kind() == kind; });
    if (same == m_children.end())
        m_first_of_kind.erase(kind);
    else
        m_first_of_kind[kind] = same->get();
}

void part_container::stable_sort(const std::function<bool(const xml_part_t&, const xml_part_t&)>& before)
{
    // The list's sort is stable and keeps each child's place valid; the first of each kind
    // stays first, as the order keeps the parts of one kind in theirs.
    m_children.sort([&](const auto& a, const auto& b) { return before(*a, *b); });
}

void part_container::take_all(part_container& other, xml_part_t* parent)
{
    // Each unique_ptr left behind in the other list is null after the move. clear() drops those
    // empties, and the other container's maps, which pointed at the moved children, are cleared
    // with it.
    for (auto& child : other.m_children) {
        child->set_parent(parent);
        add_existing_part(std::move(child), false);
    }
    other.m_children.clear();
    other.m_first_of_kind.clear();
    other.m_places.clear();
    m_relationships.insert(m_relationships.end(), other.m_relationships.begin(), other.m_relationships.end());
    other.m_relationships.clear();
}

void part_container::remove_part(std::string_view relationship_type)
{
    const auto typed = [&](const auto& child) { return relationship_type == child->relationship_type_constant(); };
    // The m_places entries go first, while the children still exist to give their addresses.
    // Several children may match, so the kind map is rebuilt rather than patched.
    for (const auto& child : m_children)
        if (typed(child))
            m_places.erase(child.get());
    if (std::erase_if(m_children, typed))
        index_kinds__();
}

void part_container::remove_part(std::uint32_t sheet_id)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& child) {
        // Only the first match in list order is removed.
        return static_cast<std::uint32_t>(child->get_sheet_id()) == sheet_id;
    });
    if (it != m_children.end()) {
        m_places.erase(it->get());
        m_children.erase(it);
        index_kinds__();
    }
}

xml_part_t* part_container::first_of_kind(int kind) const
{
    const auto found = m_first_of_kind.find(kind);
    return found == m_first_of_kind.end() ? nullptr : found->second;
}

void part_container::index_kinds__()
{
    m_first_of_kind.clear();
    for (const auto& child : m_children)
        m_first_of_kind.try_emplace(child->get_kind(), child.get());
}

std::size_t part_container::make_child_read_id()
{
    std::size_t number = 0;
    for (auto& child : m_children)
        child->set_read_id("rId" + std::to_string(++number));
    return number;
}

bool part_container::has_main_part() const
{
    // Compares the text of each record's type with WorkbookPart's relationship type.
    return std::any_of(m_relationships.begin(), m_relationships.end(),
                       [](const relationship_t& r) { return r.type == part_constants_of(workbook_kind).relationship_type; });
}

void part_container::init()
{
    m_relationships.clear();
    m_first_of_kind.clear();
    m_places.clear();
    m_children.clear();
}

xml::sxml::status_t part_container::assign_node_for_relationships(const xml::sxml::xml_node_t* node)
{
    // By namespace: some writers bind the vocabulary to a prefix of their own.
    if (element_is(node, "Relationships", ns::package_relationships))
        return xml::sxml::erase;
    if (!element_is(node, "Relationship", ns::package_relationships))
        return xml::sxml::error;
    relationship_t record;
    // Attributes with a null value, and any names not matched below, are ignored. A TargetMode
    // other than External leaves internal set to true.
    for (const auto* a = node->first_attribute; a; a = a->next) {
        if (!a->value)
            continue;
        if (name_is(a->name, "Id"))
            record.id = a->value;
        else if (name_is(a->name, "Type"))
            record.type = a->value;
        else if (name_is(a->name, "Target"))
            record.target = a->value;
        else if (name_is(a->name, "TargetMode"))
            record.internal = !name_is(a->value, "External");
    }
    // A record that names no id or no target can be referred to by nothing, or leads nowhere;
    // the package loads without it.
    if (record.id.empty() || record.type.empty() || record.target.empty()) {
        runtime_message::get().add_msg("A relationship without Id, Type or Target is skipped (Id \"" + record.id +
                                       "\", Target \"" + record.target + "\").");
        // Both outcomes return erase, so the node is consumed; error is returned only for an
        // element other than these two.
        return xml::sxml::erase;
    }
    m_relationships.push_back(std::move(record));
    return xml::sxml::erase;
}

} // namespace xq
