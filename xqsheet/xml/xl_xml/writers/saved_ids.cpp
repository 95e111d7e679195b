/*
 * Maps the relationship ids a part's markup was read with to the ids this save gives them, so that
 * kept markup can be rewritten. The constructor seeds the map from the holder's child parts.
 * keep_standalone_records adds records that name no part, and keep_external_records adds external
 * links, which get fresh ids only when first looked up. kept_value wraps find in a callback that
 * swaps the ids in relationship attributes and drops elements whose id has no saved counterpart.
 */
#include "xqsheet/xml/xl_xml/writers/saved_ids.h"

#include "common/include/runtime_message.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

bool in_relationships(const xml::sxml::xml_node_t& element, const xml::sxml::node_attr_t& attribute)
{
    return attribute_in(&element, attribute, ns::relationships);
}

} // namespace

saved_ids_t::saved_ids_t(const xml_part_t& holder, std::string_view part_name) : m_part_name(part_name)
{
    // A part left unnumbered (a table whose table is gone) is not saved: ids naming it go.
    for (const auto& child : holder.get_child_parts())
        if (*child->get_original_read_id() && child->get_read_id())
            m_ids.try_emplace(child->get_original_read_id(), child->get_read_id());
}

void saved_ids_t::keep_standalone_records(const xml_part_t& holder)
{
    for (const relationship_t& record : holder.rels_items())
        if (record.names_no_part())
            m_ids.try_emplace(record.id, record.id.c_str());
}

void saved_ids_t::keep_external_records(const xml_part_t& part, std::size_t taken, std::deque<relationship_t>& named)
{
    for (const relationship_t& record : part.rels_items())
        if (!record.internal)
            m_external.try_emplace(record.id, record);
    m_named = &named;
    // m_number starts at taken, so the first new id tried is rId(taken+1).
    m_number = taken;
    for (const auto& [read, saved] : m_ids)
        m_saved.insert(saved);
}

const char* saved_ids_t::find(std::string_view read_id) const
{
    const auto found = m_ids.find(read_id);
    return found == m_ids.end() ? name_external__(read_id) : found->second;
}

const char* saved_ids_t::name_external__(std::string_view read_id) const
{
    const auto record = m_external.find(read_id);
    if (record == m_external.end())
        return nullptr;
    std::string id;
    // For example, with taken 3 and rId4 already saved for a child, the loop skips rId4 and names
    // the record rId5.
    do
        id = "rId" + std::to_string(++m_number);
    while (m_saved.contains(id));
    // named is a deque, so appending does not move earlier elements. The char pointers in m_ids
    // and the views in m_saved therefore stay valid as more records are named.
    relationship_t& saved = m_named->emplace_back(record->second);
    saved.id = std::move(id);
    m_ids.emplace(record->first, saved.id.c_str());
    m_saved.insert(saved.id);
    return saved.id.c_str();
}

kept_value_t saved_ids_t::kept_value() const
{
    return kept_value(in_relationships);
}

kept_value_t saved_ids_t::kept_value(bool (*is_id)(const xml::sxml::xml_node_t&, const xml::sxml::node_attr_t&)) const
{
    return [this, is_id](const xml::sxml::xml_node_t& element,
                         const xml::sxml::node_attr_t& attribute) -> std::optional<std::string_view> {
        const std::string_view read = attribute.value ? attribute.value : "";
        if (!is_id(element, attribute))
            return read;
        if (const char* saved = find(read))
            return std::string_view(saved);
        // An id in m_quiet is dropped silently. Any other unmatched id, an empty one included,
        // warns and returns nullopt so that the element is left out.
        if (!m_quiet.contains(read))
            warn_unkept(element, read, "element");
        return std::nullopt;
    };
}

void saved_ids_t::warn_unkept(const xml::sxml::xml_node_t& element, std::string_view read_id,
                              std::string_view what) const
{
    const std::string named = read_id.empty() ? std::string(" an empty relationship id")
                                              : " the missing relationship " + std::string(read_id);
    runtime_message::get().add_msg("The part " + m_part_name + " names" + named + " in its element " + element.name +
                                   ": the " + std::string(what) + " is not saved.");
}

} // namespace xq
