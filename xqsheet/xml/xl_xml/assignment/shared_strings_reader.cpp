/*
 * Collects each string of a shared-strings part, or each inline string of a cell, from the parse
 * nodes assign_node receives, and adds it to the pool when its element closes. assign_node sends a
 * string element to assign_si. It sends any other node to a member chosen by the name of the
 * node's parent. The plain text, the run being built, the finished runs, the reading and the guide
 * are member state. add_string_ hands that state on and then resets it, so the parser must deliver
 * a string's children before its closed call.
 */
#include "xqsheet/xml/xl_xml/assignment/shared_strings_reader.h"

#include <array>
#include <utility>

#include "common/include/convert.h"
#include "common/include/xml/attribute_lookup.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/table/table.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

using reader_member = shared_xml_assignment::status_t (assign_for_shared_string_table_t::*)(
    const xml::sxml::xml_node_t*);

// The xml:space flag a `t` element gives its text.
mta::xml_space_enum space_of(const xml::sxml::xml_node_t* node)
{
    // An absent xml:space gives the default flag rather than an error.
    const char* space = get_attr_value("xml:space", node->first_attribute);
    return space ? mta::get_xml_space_enum_value(space) : mta::xml_space_enum::default_;
}

// The element's text with its escapes decoded.
std::string text_of(const xml::sxml::xml_node_t* node)
{
    if (!node->value)
        return {};
    const std::string_view text(node->value);
    // Escapes are decoded only when the text holds one; plain text is copied as it stands.
    return has_text_escape(text) ? decode_text_escapes(text) : std::string(text);
}

} // namespace

assign_for_shared_string_table_t::assign_for_shared_string_table_t(shared_string_table_t& table) : m_table(&table) {}

assign_for_shared_string_table_t::assign_for_shared_string_table_t() = default;

assign_for_shared_string_table_t::~assign_for_shared_string_table_t() = default;

bool assign_for_shared_string_table_t::is_string_element_(const node_t* node) const noexcept
{
    // For inline strings, any element named is counts, at any depth. For the part, any element at
    // depth 2, which is each child of the document element, counts whatever its name.
    if (!m_table)
        return element_is(node, "is");
    return node_level(node) == 2;
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_node(const node_t* node)
{
    // A string element comes here on both of its calls. Every other node is routed by its parent's
    // name, so a t under r lands in assign_r_child and the children of rPr in assign_rPr_child.
    if (is_string_element_(node))
        return assign_si(node);
    static constexpr std::array<dispatch_entry<reader_member>, 5> table{{
        {"si", &assign_for_shared_string_table_t::assign_si_child},
        {"is", &assign_for_shared_string_table_t::assign_si_child},
        {"r", &assign_for_shared_string_table_t::assign_r_child},
        {"rPr", &assign_for_shared_string_table_t::assign_rPr_child},
        {"rPh", &assign_for_shared_string_table_t::assign_rPh_child},
    }};
    // Keyed on node->parent; a node without a parent, or one under an unlisted element, answers
    // leave.
    return dispatch_(*this, node->parent, node, table);
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_si(const node_t* node)
{
    // Only the closed call adds the string, once all its children have filled the state. A
    // childless si arrives closed at once and adds an empty string.
    if (!node->closed)
        return erase;
    add_string_();
    return erase;
}

void assign_for_shared_string_table_t::add_string_()
{
    mta::shared_strings_t& pool = mta::Table::m_shared_strings;
    // A string with at least one finished run goes in as rich text, and its plain m_text is not
    // used; otherwise the text of the last t goes in.
    const bool rich = m_rich_text.size() > 0;
    // Inline strings go straight into the process-wide pool. Part strings go through the table
    // together with their position in the part.
    if (!m_table)
        m_last_id = rich ? pool.add_rich_text(m_rich_text, &m_guide) : pool.add(m_space, m_text, &m_guide);
    else if (rich)
        m_last_id = m_table->add_imported_rich_text__(m_rich_text, m_file_index, &m_guide);
    else
        m_last_id = m_table->add_imported_string__(m_space, m_text, m_file_index, &m_guide);
    // The index counts strings in order from 0, so the third si of the part goes in with index 2.
    // The resets below give the next string a clean start.
    ++m_file_index;
    m_space = mta::xml_space_enum::default_;
    m_text.clear();
    m_rich_text.init();
    init_rich_text_run();
    m_guide = {};
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_si_child(const node_t* node)
{
    static constexpr std::array<dispatch_entry<reader_member>, 4> table{{
        {"t", &assign_for_shared_string_table_t::assign_si_t},
        {"r", &assign_for_shared_string_table_t::assign_si_r},
        {"rPh", &assign_for_shared_string_table_t::assign_si_rPh},
        {"phoneticPr", &assign_for_shared_string_table_t::assign_si_phoneticPr},
    }};
    // Keyed on the node itself, so only a t, r, rPh or phoneticPr directly under the string is
    // read here.
    return dispatch_(*this, node, node, table);
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_si_t(const node_t* node)
{
    m_space = space_of(node);
    // A second t in one string replaces the first one rather than adding to it.
    m_text = text_of(node);
    return erase;
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_si_r(const node_t* node)
{
    // The run is appended on its closed call, after its t and rPr children have filled m_run, and
    // then a fresh run is started.
    if (!node->closed)
        return erase;
    m_rich_text.append(m_run);
    init_rich_text_run();
    return erase;
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_si_rPh(const node_t* node)
{
    // sb and eb are read once, at the start. The reading's text arrives later from the rPh's own
    // t, through assign_rPh_child, and the finished run joins the guide on the closed call.
    if (first_delivery_(node)) {
        m_phonetic_run = {};
        read_attr(node, "sb", m_phonetic_run.sb);
        read_attr(node, "eb", m_phonetic_run.eb);
    }
    if (node->closed)
        m_guide.runs.push_back(std::move(m_phonetic_run));
    return erase;
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_si_phoneticPr(const node_t* node)
{
    return assignment_phoneticPr(node, m_guide.properties);
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_rPh_child(const node_t* node)
{
    if (element_is(node, "t")) {
        m_phonetic_run.space = space_of(node);
        m_phonetic_run.text = text_of(node);
    }
    return erase;
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_r_child(const node_t* node)
{
    if (element_is(node, "t")) {
        m_run.space = space_of(node);
        m_run.text = text_of(node);
    }
    return erase;
}

shared_xml_assignment::status_t assign_for_shared_string_table_t::assign_rPr_child(const node_t* node)
{
    return assignment_richtext_rPr(node, m_run.font);
}

void assign_for_shared_string_table_t::init_rich_text_run()
{
    m_run = mta::rich_text_run{};
}

} // namespace xq
