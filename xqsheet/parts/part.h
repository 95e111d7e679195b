#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/include/xml/xml_node.h"
#include "common/include/xml/xml_writer.h"
#include "xqsheet/core/components/include/file_format_enum.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/parts/part_bytes.h"
#include "xqsheet/parts/part_constants.h"
#include "xqsheet/parts/subpart_container.h"

namespace xq {

class component_base_t;
class component_reader_t;
class output_handler;
class workbook_t;
class xml_document_t;
class xml_part_t;

// Every part's place among the parts of its kind in a depth-first walk from the workbook part,
// and the number of parts of each kind: one walk numbers all the parts of a save.
struct part_order_t {
    std::unordered_map<const xml_part_t*, std::uint32_t> places;
    std::unordered_map<int, std::uint32_t> counts;
};

// A node of the package tree: one part with its class constants, its relationship ids and
// target, its component or raw bytes, and the child parts it owns.
class xml_part_t {
public:
    // Serial number of a part among the parts of its kind, and whether the walk met the part.
    using serial_number_t = std::pair<std::uint32_t, bool>;

    xml_part_t(xml_part_t* parent, const part_constants& constants);
    virtual ~xml_part_t() = 0;

    xml_part_t(const xml_part_t&) = delete;
    xml_part_t& operator=(const xml_part_t&) = delete;

    virtual bool match_read_id_(xml_part_t& child);
    virtual bool init();
    virtual bool is_same_as(const xml_part_t& other) const;
    virtual void handle_readin_subpart(xml_part_t& child);
    virtual const char* get_content_type_by_id(int id) const;
    virtual const char* get_file_extension_by_id(int id) const;
    // Hands the node to the part's reader; a part without one leaves every node to the parser.
    virtual xml::sxml::status_t assign_node(const xml::sxml::xml_node_t* node);
    // Replaces the raw bytes by a new buffer of that size; the old one is released by its last holder.
    virtual char* alloc_data_buffer(std::uint64_t size);
    virtual bool data_handler();
    virtual void reorder_subparts(bool children);
    virtual std::size_t get_rels_size(file_format_enum format) const;
    virtual void output();
    virtual xml_part_t* create_child_part(std::string_view relationship_type, const char* read_id);
    virtual void set_from(const xml_part_t& other);
    virtual void add_sub_part(std::unique_ptr<xml_part_t> part, bool at_front);
    virtual bool empty() const;
    virtual void erase_subpart(const xml_part_t* child);
    virtual void erase_subpart(std::uint32_t sheet_id);
    virtual void generate_child_read_id();
    virtual void set_unsaved_subpart();
    // With an order, the walk it was taken from is not repeated for a part it holds.
    virtual serial_number_t get_child_sn(const xml_part_t& child, const part_order_t* order = nullptr) const;

    const char* relationship_type_constant() const noexcept { return m_constants.relationship_type; }
    const char* content_type_constant() const noexcept { return m_constants.content_type; }
    const char* target_path_constant() const noexcept { return m_constants.target_path; }
    const char* target_constant() const noexcept { return m_constants.target; }
    const char* namespace_constant() const noexcept { return m_constants.name_space; }
    // The current extension once one is set, else the class's (null for XML parts).
    const char* target_file_extension_constant() const noexcept;

    std::string_view get_content_type() const noexcept { return m_content_type; }
    std::string_view file_extension() const noexcept { return m_file_extension; }
    void set_content_type(std::string_view type) { m_content_type = type; }
    void set_file_extension(std::string_view extension) { m_file_extension = extension; }
    void set_target(std::string_view target) { m_target = target; }
    const char* get_target() const noexcept { return m_target.c_str(); }
    void generate_target();
    // The entry the part was read from; empty for a part made since. A save keeps that name
    // where no other part holds it.
    void set_loaded_name(std::string_view name) { m_loaded_name = name; }
    const std::string& loaded_name() const noexcept { return m_loaded_name; }

    void set_original_read_id(const char* id) { m_original_read_id = id ? id : ""; }
    const char* get_original_read_id() const noexcept { return m_original_read_id.c_str(); }
    void set_read_id(std::string id) { m_read_id = std::move(id); }
    // Null while the part has not been numbered.
    const char* get_read_id() const noexcept { return m_read_id.empty() ? nullptr : m_read_id.c_str(); }
    const char* get_child_read_id(const char* original_id) const;

    int get_kind() const noexcept { return m_kind; }
    // The part as the class of its kind (Part::kind); a part of another kind throws
    // xqsheet_error.
    template <class Part>
    Part& as()
    {
        require_kind_(Part::kind);
        return static_cast<Part&>(*this);
    }
    template <class Part>
    const Part& as() const
    {
        require_kind_(Part::kind);
        return static_cast<const Part&>(*this);
    }
    void set_kind(int kind) noexcept { m_kind = kind; }
    bool is_multiple() const noexcept { return m_multiple; }
    void set_multiple(bool multiple) noexcept { m_multiple = multiple; }
    bool full_load() const noexcept { return m_full_load; }
    void set_full_load(bool full) noexcept { m_full_load = full; }
    bool follow_relationships() const noexcept { return m_follow_relationships; }
    void set_follow_relationships(bool follow) noexcept { m_follow_relationships = follow; }
    std::int32_t get_sheet_id() const noexcept { return m_sheet_id; }
    void set_sheet_id(std::int32_t id) noexcept { m_sheet_id = id; }
    const std::string& get_sheet_name() const noexcept { return m_sheet_name; }
    void set_sheet_name(std::string name) { m_sheet_name = std::move(name); }

    xml_part_t* get_parent() const noexcept { return m_parent; }
    void set_parent(xml_part_t* parent) noexcept { m_parent = parent; }
    int get_parent_type() const noexcept { return m_parent ? m_parent->m_kind : 0; }

    part_container& get_part_container() noexcept { return m_children; }
    const part_container& get_part_container() const noexcept { return m_children; }
    part_container& get_child_parts() noexcept { return m_children; }
    const part_container& get_child_parts() const noexcept { return m_children; }
    part_container::relationships_t& rels_items() noexcept { return m_children.rels_items(); }
    const part_container::relationships_t& rels_items() const noexcept { return m_children.rels_items(); }

    component_base_t* get_component() const noexcept { return m_component.get(); }
    // The reader a load gives the part for the parse of its content, chosen by its kind.
    component_reader_t* get_reader() const noexcept { return m_reader.get(); }
    void set_reader(std::unique_ptr<component_reader_t> reader);

    const part_bytes& get_data() const noexcept { return m_data; }
    // Holds the same buffer as another part.
    void share_data(const part_bytes& bytes) { m_data = bytes; }
    // Holds the other part's buffer, and is found from it, and from the parts that share it
    // already, without a walk of the tree.
    void share_data_of(xml_part_t& other);
    // The first other part holding this part's buffer through share_data_of that the test
    // accepts, or null; the walk stops there.
    template <class Test>
    xml_part_t* find_sharer(Test&& test) const
    {
        for (xml_part_t* other = m_next_sharer; other != this; other = other->m_next_sharer)
            if (!m_data.empty() && other->m_data.same_buffer(m_data) && test(*other))
                return other;
        return nullptr;
    }
    // Visits every other part that holds this part's buffer through share_data_of.
    template <class Visit>
    void for_each_sharer(Visit&& visit) const
    {
        find_sharer([&visit](xml_part_t& other) {
            visit(other);
            return false;
        });
    }
    // Whether the part is this one or below it.
    bool holds(const xml_part_t& part) const noexcept;

    // Takes the parser blocks that hold the kept parse tree; root is its first node.
    void keep_nodes(xml::sxml::xml_pool_t::header_t* blocks, const xml::sxml::xml_node_t* root);
    const xml::sxml::xml_node_t* kept_root() const noexcept { return m_kept_root; }

    // The workbook part above this one; throws when the part is not under a top-level workbook.
    const xml_part_t& get_workbook_part() const;
    // The workbook part's component, and the document that owns it (null while none does).
    workbook_t* get_workbook() const;
    xml_document_t* get_document() const;
    // Counts the parts of the sought part's kind met before it in a depth-first walk from here.
    serial_number_t generate_overall_order(const xml_part_t& sought, std::uint32_t& counter) const;
    // The same walk for every part below this one at once.
    void collect_overall_order(part_order_t& order) const;

    void set_xml_writer(xml::xml_writer::sink_t sink);
    xml::xml_writer* get_xml_writer() const noexcept { return m_xml_writer.get(); }
    // The writer a save writes this part through; raise_no_stream() when there is none.
    xml::xml_writer& output_writer() const;
    // A part writer missing the writer or the component it writes from cannot go on.
    [[noreturn]] void raise_no_stream() const;
    output_handler* get_output_handler() const noexcept { return m_output_handler.get(); }
    void set_output_handler(std::unique_ptr<output_handler> handler);
    bool empty_xml_writer_stream();
    void release_output_handler();
    void release_xml_writer();

protected:
    void set_component(std::unique_ptr<component_base_t> component);

private:
    void require_kind_(int kind) const;
    // Parts read from one entry share its bytes, and the first of them read holds the entry's
    // children: before a holder below `leaving` goes, they move to the first sharer that stays.
    void hand_over_shared_children_(xml_part_t& leaving);
    // Whether this part comes before the other in the order a save writes them.
    bool written_before_(const xml_part_t& other) const;

    bool m_full_load = true;
    bool m_follow_relationships = true;
    part_constants m_constants;
    bool m_multiple = false;
    int m_kind = -1;
    std::int32_t m_sheet_id = 0;
    std::string m_sheet_name;
    xml_part_t* m_parent;
    std::unique_ptr<component_base_t> m_component;
    std::unique_ptr<component_reader_t> m_reader;
    xml::kept_nodes_t m_kept_nodes;
    const xml::sxml::xml_node_t* m_kept_root = nullptr;
    part_bytes m_data;
    // The ring of the parts share_data_of joined; a part alone is its own neighbour.
    xml_part_t* m_next_sharer = this;
    xml_part_t* m_prev_sharer = this;
    std::string m_original_read_id;
    std::string m_read_id;
    std::string m_target;
    std::string m_loaded_name;
    std::string m_content_type;
    std::string m_file_extension;
    part_container m_children;
    std::unique_ptr<output_handler> m_output_handler;
    std::unique_ptr<xml::xml_writer> m_xml_writer;
};

} // namespace xq
