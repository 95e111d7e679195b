#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "xqsheet/parts/subpart_container.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

namespace xq {

class xml_part_t;

// The ids a save gives the relationships of a part, by the ids they were read under; built once
// for the part, so that kept markup naming many relationships costs one lookup for each.
class saved_ids_t {
public:
    saved_ids_t() = default;
    // The relationships are those of holder's child parts; part_name names the part whose
    // markup names them in warnings.
    saved_ids_t(const xml_part_t& holder, std::string_view part_name);

    // Leaves the elements naming the relationship read under read_id out without a warning: its
    // part went on purpose. The id is looked at, not copied.
    void drop_quietly(std::string_view read_id) { m_quiet.insert(read_id); }

    // Keeps as read the ids of the holder's records that name no part (an external target, a
    // place in the workbook), which a part carried as bytes writes back unchanged.
    void keep_standalone_records(const xml_part_t& holder);

    // Keeps the external records of part (a link out of the package) that the markup names: each
    // takes, at its first use, a fresh id above the first `taken` numbers and the children's,
    // and is added to named (which outlives this object) for the relationships file.
    void keep_external_records(const xml_part_t& part, std::size_t taken, std::deque<relationship_t>& named);

    // The saved id of the relationship read under read_id; null when the save keeps none.
    const char* find(std::string_view read_id) const;

    // The value of a kept attribute, which holds on to this object: a relationship id (an attribute in the relationships
    // namespace) as saved, none for an id that names no kept relationship (an empty one names
    // none), which leaves the element out with a warning; any other attribute as read.
    kept_value_t kept_value() const;
    // The same where the relationship ids are the attributes is_id picks.
    kept_value_t kept_value(bool (*is_id)(const xml::sxml::xml_node_t&, const xml::sxml::node_attr_t&)) const;

    // Warns that the element's id read_id names no kept relationship, so that what (the element,
    // or the id alone) is not saved.
    void warn_unkept(const xml::sxml::xml_node_t& element, std::string_view read_id, std::string_view what) const;

private:
    const char* name_external__(std::string_view read_id) const;

    // Grows as external records are first named: a lookup names them.
    mutable std::unordered_map<std::string_view, const char*> m_ids;
    // The saved ids of m_ids, which an external record's new id must differ from.
    mutable std::unordered_set<std::string_view> m_saved;
    std::map<std::string, relationship_t, std::less<>> m_external;
    std::deque<relationship_t>* m_named = nullptr;
    mutable std::size_t m_number = 0;
    std::unordered_set<std::string_view> m_quiet;
    std::string m_part_name;
};

} // namespace xq
