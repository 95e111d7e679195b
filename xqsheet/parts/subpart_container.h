#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/xml/xml_node.h"

namespace xq {

class xml_part_t;

// One Relationship element of a relationships file.
struct relationship_t {
    bool internal = true;
    std::string type;
    std::string id;
    std::string target;

    // An external target, or a place in the workbook ("#Sheet3!A1"): the record stands alone.
    bool names_no_part() const noexcept { return !internal || target.starts_with('#'); }
};

// An allowed parent of a part kind: 0 is the package root.
struct relationship_prop {
    int parent;
    bool multiple;
};

// The child parts below one node of the package tree, in order, and the relationship records
// read from that node's relationships file. It is also the one factory of parts.
class part_container {
public:
    // A list, so that a child goes without moving the others, however many there are.
    using children_t = std::list<std::unique_ptr<xml_part_t>>;
    using relationships_t = std::vector<relationship_t>;

    part_container();
    ~part_container();
    part_container(const part_container&) = delete;
    part_container& operator=(const part_container&) = delete;

    children_t::iterator begin() noexcept { return m_children.begin(); }
    children_t::iterator end() noexcept { return m_children.end(); }
    children_t::const_iterator begin() const noexcept { return m_children.begin(); }
    children_t::const_iterator end() const noexcept { return m_children.end(); }
    std::size_t size() const noexcept { return m_children.size(); }
    part_container& parts() noexcept { return *this; }
    const part_container& parts() const noexcept { return *this; }
    relationships_t& rels_items() noexcept { return m_relationships; }
    const relationships_t& rels_items() const noexcept { return m_relationships; }

    // Builds the part of the relationship type under parent (null: the package root). A kind of
    // which the parent holds only one gives the existing child. A refusal changes nothing.
    xml_part_t* create_part(xml_part_t* parent, std::string_view relationship_type, const char* read_id, bool full);
    void add_existing_part(std::unique_ptr<xml_part_t> part, bool at_front);
    void remove_part(const xml_part_t* part);
    // Puts the children in the order `before` gives, keeping those it does not tell apart in
    // theirs.
    void stable_sort(const std::function<bool(const xml_part_t&, const xml_part_t&)>& before);
    // Takes every child and record of the other container, the children now below parent.
    void take_all(part_container& other, xml_part_t* parent);
    void remove_part(std::string_view relationship_type);
    void remove_part(std::uint32_t sheet_id);
    // The first child of the kind, or null, in a time independent of the number of children.
    xml_part_t* first_of_kind(int kind) const;
    // Gives the children the ids rId1, rId2, ... in order; returns their number.
    std::size_t make_child_read_id();
    bool has_main_part() const;
    void empty_relationships() { m_relationships.clear(); }
    void init();

    xml::sxml::status_t assign_node_for_relationships(const xml::sxml::xml_node_t* node);

    static int which_part(std::string_view relationship_type);
    static bool belong_to(int child, int parent);
    static bool is_multiple(int child, int parent);
    // Empty, with a null text, outside 1..77.
    static std::string_view get_part_name(int kind);

private:
    // Takes the first child of each kind again after children were removed.
    void index_kinds__();

    children_t m_children;
    relationships_t m_relationships;
    // The first child of each kind: a kind the node holds once is found without a walk, however
    // many children of other kinds it has.
    std::unordered_map<int, xml_part_t*> m_first_of_kind;
    // Each child's place in the list, so that removing a child costs the same at any place.
    std::unordered_map<const xml_part_t*, children_t::iterator> m_places;
};

} // namespace xq
