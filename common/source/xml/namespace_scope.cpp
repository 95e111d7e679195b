/*
 * Tracks which "xmlns:" prefix bindings are in force at an XML element, keeping a stack of
 * bindings for each prefix. enter pushes an element's declarations and records them under a mark,
 * so that drop_last can pop exactly those. reach moves the scope to any element: by one step down
 * or up where it can, and otherwise by rebuilding the scope from the root. find and resolve then
 * give each prefixed name the URI of its innermost binding.
 */
#include "common/include/xml/namespace_scope.h"

#include <cstring>

namespace xq::xml::sxml {

void namespace_scope::enter(const xml_node_t& element)
{
    constexpr std::string_view xmlns = "xmlns:";
    const std::size_t before = m_made.size();
    for (const node_attr_t* a = element.first_attribute; a; a = a->next) {
        // Every element of a part enters: a name is measured only once it is a declaration.
        if (std::strncmp(a->name, xmlns.data(), xmlns.size()) != 0)
            continue;
        const auto at = m_bound.try_emplace(std::string_view(a->name + xmlns.size())).first;
        at->second.push_back({a->value ? a->value : "", &element});
        m_made.push_back(at);
    }
    // An element without declarations gets no mark, so drop_last always pops the newest element
    // that declared something.
    if (m_made.size() > before)
        m_marks.push_back({&element, before});
}

void namespace_scope::drop_last() noexcept
{
    // Pops in reverse order of entry, so a prefix that nested elements both declared gets back the
    // outer binding.
    for (; m_made.size() > m_marks.back().made; m_made.pop_back()) {
        const auto at = m_made.back();
        at->second.pop_back();
        // A prefix bound nowhere goes, so that no name is kept of an element that left.
        if (at->second.empty())
            m_bound.erase(at);
    }
    m_marks.pop_back();
}

void namespace_scope::clear() noexcept
{
    m_bound.clear();
    m_made.clear();
    m_marks.clear();
    m_at = nullptr;
}

void namespace_scope::reach(const xml_node_t* element)
{
    if (element == m_at)
        return;
    // A step down to a child adds only the child's own declarations; a step up to the parent
    // leaves the current element.
    if (element && element->parent == m_at) {
        enter(*element);
    } else if (m_at && m_at->parent == element) {
        leave(*m_at);
    } else {
        // Any other move rebuilds: path lists the element and its ancestors, and entering them
        // root first reproduces their nesting. A null element leaves the scope empty.
        clear();
        std::vector<const xml_node_t*> path;
        for (const xml_node_t* up = element; up; up = up->parent)
            path.push_back(up);
        for (auto at = path.rbegin(); at != path.rend(); ++at)
            enter(**at);
    }
    m_at = element;
}

const namespace_scope::binding* namespace_scope::find(std::string_view prefix) const
{
    const auto at = m_bound.find(prefix);
    // The back of the stack is the innermost binding.
    return at == m_bound.end() ? nullptr : &at->second.back();
}

void namespace_scope::resolve(xml_node_t& element) const
{
    const auto uri_of = [this](const char* name, std::int32_t prefix_length) {
        const binding* bound = find(std::string_view(name, static_cast<std::size_t>(prefix_length)));
        // An undeclared prefix gives an empty URI rather than null.
        return bound ? bound->uri : "";
    };
    if (element.has_prefix)
        element.uri = uri_of(element.name, element.prefix_length);
    // Attributes without a prefix keep whatever uri they have.
    for (node_attr_t* a = element.first_attribute; a; a = a->next)
        if (a->prefix_length > 0)
            a->uri = uri_of(a->name, a->prefix_length);
}

} // namespace xq::xml::sxml
