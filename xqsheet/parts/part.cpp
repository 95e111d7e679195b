/*
 * Base behaviour of package parts: default answers for the virtual hooks, ownership of the
 * component, reader, kept parse blocks and writers, and the ring linking parts that hold one byte
 * buffer. Erasing a child first passes the children of byte holders below it to a sharer that
 * stays. Serial numbers among parts of a kind come from a depth-first walk of the workbook part's
 * children, either redone per query or taken once for all parts by collect_overall_order.
 */
#include "xqsheet/parts/part.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "common/include/general_error.h"
#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/output_handler.h"
#include "xqsheet/parts/part_walk.h"
#include "xqsheet/xml/xl_xml/content_type/content_types.h"

namespace xq {

xml_part_t::xml_part_t(xml_part_t* parent, const part_constants& constants) : m_constants(constants), m_parent(parent) {}

xml_part_t::~xml_part_t()
{
    // The reader holds on to the component it fills.
    m_reader.reset();
    m_component.reset();
    m_kept_nodes.reset();
    m_xml_writer.reset();
    m_output_handler.reset();
    m_children.init();
    // Leaves the sharer ring so no neighbour keeps pointing at this part. For a part alone, both
    // pointers are this part and the two stores change nothing.
    m_prev_sharer->m_next_sharer = m_next_sharer;
    m_next_sharer->m_prev_sharer = m_prev_sharer;
}

bool xml_part_t::match_read_id_(xml_part_t&)
{
    return false;
}

bool xml_part_t::init()
{
    return true;
}

bool xml_part_t::is_same_as(const xml_part_t&) const
{
    return false;
}

void xml_part_t::handle_readin_subpart(xml_part_t&) {}

const char* xml_part_t::get_content_type_by_id(int) const
{
    return nullptr;
}

const char* xml_part_t::get_file_extension_by_id(int) const
{
    return nullptr;
}

xml::sxml::status_t xml_part_t::assign_node(const xml::sxml::xml_node_t* node)
{
    return m_reader ? m_reader->assign_node(node) : xml::sxml::leave;
}

void xml_part_t::require_kind_(int kind) const
{
    if (m_kind != kind)
        throw xqsheet_error("The part " + m_target + " is of kind " + std::to_string(m_kind) + ", not of kind " +
                            std::to_string(kind) + ".");
}

void xml_part_t::set_reader(std::unique_ptr<component_reader_t> reader)
{
    m_reader = std::move(reader);
}

char* xml_part_t::alloc_data_buffer(std::uint64_t size)
{
    m_data = part_bytes(size);
    return m_data.data();
}

bool xml_part_t::data_handler()
{
    return true;
}

void xml_part_t::reorder_subparts(bool) {}

std::size_t xml_part_t::get_rels_size(file_format_enum) const
{
    return m_children.size();
}

xml::xml_writer& xml_part_t::output_writer() const
{
    if (!m_xml_writer)
        raise_no_stream();
    return *m_xml_writer;
}

void xml_part_t::raise_no_stream() const
{
    throw xqsheet_error("The part " + m_target + " has no stream to be written to.");
}

void xml_part_t::output()
{
    // Bytes kept from the load are written unchanged and take precedence over the output handler.
    // A part with neither bytes nor a handler writes nothing.
    if (!m_data.empty()) {
        output_writer().submit(m_data.data(), m_data.size());
    } else if (m_output_handler) {
        m_output_handler->output();
    }
}

xml_part_t* xml_part_t::create_child_part(std::string_view relationship_type, const char* read_id)
{
    return m_children.create_part(this, relationship_type, read_id, m_full_load);
}

void xml_part_t::set_from(const xml_part_t&) {}

void xml_part_t::add_sub_part(std::unique_ptr<xml_part_t> part, bool at_front)
{
    m_children.add_existing_part(std::move(part), at_front);
}

bool xml_part_t::empty() const
{
    return false;
}

void xml_part_t::erase_subpart(const xml_part_t* child)
{
    // The handover runs while the child is still linked under this part, since what is leaving is
    // found through parent pointers. A pointer that is not this part's child hands nothing over.
    if (child && child->m_parent == this)
        hand_over_shared_children_(const_cast<xml_part_t&>(*child));
    m_children.remove_part(child);
}

void xml_part_t::share_data_of(xml_part_t& other)
{
    // Leaves its current ring, then joins right after other, and takes other's bytes in place of
    // its own. Example: with ring A, B and a lone C, C.share_data_of(A) gives the ring A, C, B.
    m_data = other.m_data;
    m_prev_sharer->m_next_sharer = m_next_sharer;
    m_next_sharer->m_prev_sharer = m_prev_sharer;
    m_next_sharer = other.m_next_sharer;
    m_prev_sharer = &other;
    other.m_next_sharer->m_prev_sharer = this;
    other.m_next_sharer = this;
}

bool xml_part_t::holds(const xml_part_t& part) const noexcept
{
    const xml_part_t* at = &part;
    // Climbs parent pointers from part. A part holds itself, and a chain that ends before reaching
    // this part means no.
    while (at && at != this)
        at = at->m_parent;
    return at != nullptr;
}

bool xml_part_t::written_before_(const xml_part_t& other) const
{
    // Each part's line of parents from the top down; where they part, the earlier child wins.
    const auto line = [](const xml_part_t& part) {
        std::vector<const xml_part_t*> parents;
        for (const xml_part_t* at = &part; at; at = at->m_parent)
            parents.push_back(at);
        std::reverse(parents.begin(), parents.end());
        return parents;
    };
    // Example: the lines W, S1, D and W, S2 first differ at depth 1, so whichever of S1 and S2
    // comes first among W's children decides. When one line ends first, that part is an ancestor
    // and comes before; a part is never before itself.
    const std::vector<const xml_part_t*> mine = line(*this);
    const std::vector<const xml_part_t*> theirs = line(other);
    std::size_t depth = 0;
    while (depth < mine.size() && depth < theirs.size() && mine[depth] == theirs[depth])
        ++depth;
    if (depth == mine.size() || depth == theirs.size())
        return depth == mine.size() && depth < theirs.size();
    if (depth == 0)
        return false;
    for (const auto& child : mine[depth - 1]->m_children) {
        if (child.get() == mine[depth])
            return true;
        if (child.get() == theirs[depth])
            return false;
    }
    return false;
}

void xml_part_t::hand_over_shared_children_(xml_part_t& leaving)
{
    // The first holder of each buffer, in the order a save writes them.
    std::vector<xml_part_t*> holders;
    std::unordered_set<const char*> held;
    // Only parts with both bytes and children can hold an entry's children. The set of buffer
    // addresses keeps just the first such part met for each buffer.
    for_each_part_below(leaving, nullptr, [&](xml_part_t& part) {
        if (!part.m_data.empty() && part.m_children.size() != 0 && held.insert(part.m_data.data()).second)
            holders.push_back(&part);
    });
    // Each holder's heir: the first part that stays among those sharing its buffer.
    std::vector<xml_part_t*> heirs;
    for (xml_part_t* holder : holders) {
        xml_part_t* heir = nullptr;
        // The heir is the earliest-written sharer outside leaving. When every sharer is leaving
        // too, the heir stays null and the children go with the holder.
        holder->for_each_sharer([&](xml_part_t& sharer) {
            if (!leaving.holds(sharer) && (!heir || sharer.written_before_(*heir)))
                heir = &sharer;
        });
        heirs.push_back(heir);
    }
    for (std::size_t at = 0; at < holders.size(); ++at)
        // A holder below one whose children moved has moved with them.
        if (heirs[at] && leaving.holds(*holders[at]))
            heirs[at]->m_children.take_all(holders[at]->m_children, heirs[at]);
}

void xml_part_t::erase_subpart(std::uint32_t sheet_id)
{
    m_children.remove_part(sheet_id);
}

void xml_part_t::generate_child_read_id()
{
    m_children.make_child_read_id();
}

void xml_part_t::set_unsaved_subpart() {}

xml_part_t::serial_number_t xml_part_t::get_child_sn(const xml_part_t& child, const part_order_t* order) const
{
    // Kinds without several parts are never numbered; this check and generate_overall_order both
    // answer 0, not met.
    if (order && !child.m_multiple)
        return {0, false};
    // A part made since the order was taken is found by the walk.
    if (order)
        if (auto found = order->places.find(&child); found != order->places.end())
            return {found->second, true};
    // The counter belongs to this walk alone: documents saved on other threads keep their own.
    std::uint32_t counter = 0;
    // Without an order, or for a part it lacks, the walk starts again at the workbook part.
    return get_workbook_part().generate_overall_order(child, counter);
}

xml_part_t::serial_number_t xml_part_t::generate_overall_order(const xml_part_t& sought, std::uint32_t& counter) const
{
    if (!sought.m_multiple)
        return {0, false};
    // Preorder over children only, so the starting part is never counted. With children S1 holding
    // D1 and S2 holding D2, seeking D2 counts D1 and answers 1, met. The counter grows across the
    // recursion, which is why it is passed by reference.
    for (const auto& child : m_children) {
        if (child->m_kind == sought.m_kind) {
            if (child.get() == &sought)
                return {counter, true};
            ++counter;
        }
        serial_number_t found = child->generate_overall_order(sought, counter);
        if (found.second)
            return found;
    }
    return {counter, false};
}

void xml_part_t::collect_overall_order(part_order_t& order) const
{
    for (const auto& child : m_children) {
        // Each child's place is the number of parts of its kind met before it in the same
        // preorder, so for multiple kinds it matches generate_overall_order. counts ends as the
        // total for each kind.
        order.places.emplace(child.get(), order.counts[child->m_kind]++);
        child->collect_overall_order(order);
    }
}

const char* xml_part_t::target_file_extension_constant() const noexcept
{
    return m_file_extension.empty() ? m_constants.file_extension : m_file_extension.c_str();
}

void xml_part_t::generate_target()
{
    m_target.clear();
    // Example: target path a, target b and a content type ending in +xml give a/b.xml; other types
    // get no extension here.
    m_target.append(m_constants.target_path).append("/").append(m_constants.target);
    if (m_constants.content_type && xml::ends_in_plus_xml(m_constants.content_type))
        m_target.append(".xml");
}

const char* xml_part_t::get_child_read_id(const char* original_id) const
{
    if (!original_id)
        return nullptr;
    // A null id matches nothing. The first child with that original id gives its current read id,
    // which is null while that child is unnumbered.
    for (const auto& child : m_children)
        if (child->m_original_read_id == original_id)
            return child->get_read_id();
    return nullptr;
}

void xml_part_t::keep_nodes(xml::sxml::xml_pool_t::header_t* blocks, const xml::sxml::xml_node_t* root)
{
    // Resetting frees any blocks kept before, so a root taken from them must not be used after
    // this call.
    m_kept_nodes.reset(blocks);
    m_kept_root = root;
}

const xml_part_t& xml_part_t::get_workbook_part() const
{
    const xml_part_t* part = this;
    // Climbs to the nearest workbook-kind part. That part must also be the top of the tree,
    // otherwise the call throws.
    while (part && part->m_kind != workbook_part_t::kind)
        part = part->m_parent;
    if (!part || part->m_parent)
        throw general_error("Serious error: This part is not a child part of the workbook. Except for the workbook, "
                            "all part should be sub part of the workbook, and the workbook must be the top-level "
                            "parent component.");
    return *part;
}

workbook_t* xml_part_t::get_workbook() const
{
    return &get_workbook_part().as<workbook_part_t>().workbook();
}

xml_document_t* xml_part_t::get_document() const
{
    const workbook_t* workbook = get_workbook();
    return workbook ? workbook->get_document() : nullptr;
}

void xml_part_t::set_xml_writer(xml::xml_writer::sink_t sink)
{
    m_xml_writer = std::make_unique<xml::xml_writer>(std::move(sink));
}

bool xml_part_t::empty_xml_writer_stream()
{
    if (!m_xml_writer)
        return false;
    m_xml_writer->empty_stream();
    return true;
}

void xml_part_t::release_output_handler()
{
    m_output_handler.reset();
}

void xml_part_t::release_xml_writer()
{
    m_xml_writer.reset();
}

void xml_part_t::set_component(std::unique_ptr<component_base_t> component)
{
    m_component = std::move(component);
}

void xml_part_t::set_output_handler(std::unique_ptr<output_handler> handler)
{
    m_output_handler = std::move(handler);
}

} // namespace xq
