#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "common/include/xml/xml_node.h"

namespace xq::xml::sxml {

// The namespace bindings in scope where a reader stands in a tree, kept as it walks down and up:
// an element's declarations (xmlns:p) are bound as it opens and dropped as it closes. A prefix is
// found among the prefixes bound, however deep the reader stands and however many elements above
// it declare something.
class namespace_scope {
public:
    struct binding {
        const char* uri;
        // The element whose declaration it is.
        const xml_node_t* element;
    };

    // Binds the element's declarations. Elements enter parent first, and leave in the reverse
    // order; the names and values of an element stay where they are until it leaves.
    void enter(const xml_node_t& element);
    // Drops the element's declarations, when it made any.
    void leave(const xml_node_t& element) noexcept
    {
        if (!m_marks.empty() && m_marks.back().element == &element)
            drop_last();
    }
    void clear() noexcept;

    // Stands at the element (none for null): the scope is then its own and its ancestors'. A walk
    // in document order moves a step at a time, from an element to a child or to its parent;
    // from anywhere else the scope is made anew from the top.
    void reach(const xml_node_t* element);

    // The binding of the prefix in scope; null when it is bound nowhere.
    const binding* find(std::string_view prefix) const;
    // Gives the element's prefixed name and attributes the namespaces bound to their prefixes,
    // empty where bound nowhere; the element has entered, so its own declarations count.
    void resolve(xml_node_t& element) const;

private:
    void drop_last() noexcept;

    std::map<std::string_view, std::vector<binding>, std::less<>> m_bound;
    // The prefixes bound, in binding order, and for each element that bound some, how many were
    // bound before it.
    std::vector<decltype(m_bound)::iterator> m_made;
    struct mark {
        const xml_node_t* element;
        std::size_t made;
    };
    std::vector<mark> m_marks;
    const xml_node_t* m_at = nullptr;
};

} // namespace xq::xml::sxml
