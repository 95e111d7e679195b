#pragma once

#include <cstddef>
#include <exception>
#include <iterator>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/include/pool/memory_pool.h"

namespace dsst {

class general_error : public std::exception {
public:
    explicit general_error(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

namespace __st {

// Starts a segment that runs to the next leaf's key; the last leaf only marks the end key.
template <typename Key, typename Value>
struct leaf_node {
    Key key;
    Value value;
    leaf_node* prev;
    leaf_node* next;
};

// A node of the balanced index: either over two leaves (bottom level) or over two nodes.
template <typename Key, typename Value>
struct nonleaf_node {
    Key low; // first key below this node
    const nonleaf_node* left;
    const nonleaf_node* right;
    const leaf_node<Key, Value>* left_leaf;
    const leaf_node<Key, Value>* right_leaf;
};

template <typename Key, typename Value>
class tree_builder {
public:
    using leaf_type = leaf_node<Key, Value>;
    using node_type = nonleaf_node<Key, Value>;

    explicit tree_builder(std::vector<node_type>& store) : m_store(store) {}

    // Builds the index over the leaf chain starting at first and returns its root.
    const node_type* build(const leaf_type* first)
    {
        std::size_t leaves = 0;
        for (const leaf_type* p = first; p; p = p->next)
            ++leaves;
        std::size_t total = 0;
        for (std::size_t n = leaves; n > 1; n = (n + 1) / 2)
            total += (n + 1) / 2;
        m_store.clear();
        // The nodes point at each other, so the store must never reallocate while building.
        m_store.reserve(total);
        for (const leaf_type* p = first; p; p = p->next ? p->next->next : nullptr)
            m_store.push_back({p->key, nullptr, nullptr, p, p->next});
        return build_tree_non_leaf(0, m_store.size());
    }

    // Builds the levels above the nodes [begin, end) of the store.
    const node_type* build_tree_non_leaf(std::size_t begin, std::size_t end)
    {
        if (end - begin == 1)
            return &m_store[begin];
        for (std::size_t i = begin; i < end; i += 2) {
            const node_type* left = &m_store[i];
            const node_type* right = i + 1 < end ? &m_store[i + 1] : nullptr;
            m_store.push_back({left->low, left, right, nullptr, nullptr});
        }
        return build_tree_non_leaf(end, m_store.size());
    }

private:
    std::vector<node_type>& m_store;
};

} // namespace __st

// Maps the half-open key range [min, max) to values as segments of equal value;
// neighbouring segments of equal value are always merged. Leaves come from the tree's own pool.
template <typename Key, typename Value>
class flat_segment_tree {
public:
    using key_type = Key;
    using value_type = Value;
    using leaf_node = __st::leaf_node<Key, Value>;
    using nonleaf_node = __st::nonleaf_node<Key, Value>;

    static_assert(std::is_trivially_destructible_v<leaf_node>, "leaves are released with their pool");

    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::pair<key_type, typename flat_segment_tree::value_type>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;

        reference operator*() const { return m_current; }
        pointer operator->() const { return &m_current; }

        const_iterator& operator++()
        {
            if (m_node->next)
                set(m_node->next);
            else
                m_end = true;
            return *this;
        }
        const_iterator& operator--()
        {
            if (m_end)
                m_end = false;
            else
                set(m_node->prev);
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        const_iterator operator--(int)
        {
            const_iterator old = *this;
            --*this;
            return old;
        }

        bool operator==(const const_iterator& other) const
        {
            return m_tree == other.m_tree && m_node == other.m_node && m_end == other.m_end;
        }

    private:
        friend class flat_segment_tree;

        const_iterator(const flat_segment_tree* tree, leaf_node* node, bool end) : m_tree(tree), m_end(end)
        {
            set(node);
        }

        void set(leaf_node* node)
        {
            m_node = node;
            if (node)
                m_current = {node->key, node->value};
        }

        const flat_segment_tree* m_tree = nullptr;
        leaf_node* m_node = nullptr;
        bool m_end = false;
        value_type m_current{};
    };

    flat_segment_tree(key_type min_val, key_type max_val, value_type init_val)
        : m_pool(sizeof(leaf_node), false, false), m_init_val(init_val)
    {
        m_left_leaf = new_leaf(min_val, init_val);
        m_right_leaf = new_leaf(max_val, init_val);
        m_left_leaf->next = m_right_leaf;
        m_right_leaf->prev = m_left_leaf;
    }

    flat_segment_tree(const flat_segment_tree& other) : m_pool(other.m_pool), m_init_val(other.m_init_val)
    {
        leaf_node* last = nullptr;
        for (const leaf_node* p = other.m_left_leaf; p; p = p->next) {
            leaf_node* copy = new_leaf(p->key, p->value);
            copy->prev = last;
            (last ? last->next : m_left_leaf) = copy;
            last = copy;
        }
        m_right_leaf = last;
    }

    // The moved-from tree may only be destroyed.
    flat_segment_tree(flat_segment_tree&& other) noexcept
        : m_pool(std::move(other.m_pool)), m_left_leaf(std::exchange(other.m_left_leaf, nullptr)),
          m_right_leaf(std::exchange(other.m_right_leaf, nullptr)), m_init_val(other.m_init_val)
    {
    }

    flat_segment_tree& operator=(const flat_segment_tree&) = delete;
    flat_segment_tree& operator=(flat_segment_tree&&) = delete;

    // The pool releases every leaf at once.
    ~flat_segment_tree() = default;

    key_type min_key() const { return m_left_leaf->key; }
    key_type max_key() const { return m_right_leaf->key; }
    value_type default_value() const { return m_init_val; }
    bool is_tree_valid() const { return m_valid_tree; }

    const_iterator begin() const { return const_iterator(this, m_left_leaf, false); }
    const_iterator end() const { return const_iterator(this, m_right_leaf, true); }

    std::pair<const_iterator, bool> insert_front(key_type start_key, key_type end_key, value_type val)
    {
        return insert_segment_impl(start_key, end_key, val, true);
    }

    std::pair<const_iterator, bool> insert_back(key_type start_key, key_type end_key, value_type val)
    {
        return insert_segment_impl(start_key, end_key, val, false);
    }

    // Searches for the insertion point from the hint; a hint that is empty, belongs to another
    // tree or lies after the start key makes the search begin at the first leaf.
    std::pair<const_iterator, bool> insert(const const_iterator& pos, key_type start_key, key_type end_key,
                                           value_type val)
    {
        if (!adjust_segment_range(start_key, end_key))
            return {end(), false};
        leaf_node* p = pos.m_node;
        if (pos.m_tree != this || pos.m_end || !p || p->key > start_key)
            p = m_left_leaf;
        while (p->key < start_key)
            p = p->next;
        return insert_to_pos(p, start_key, end_key, val);
    }

    std::pair<const_iterator, bool> insert_segment_impl(key_type start_key, key_type end_key, value_type val,
                                                        bool forward)
    {
        if (!adjust_segment_range(start_key, end_key))
            return {end(), false};
        leaf_node* p = m_left_leaf;
        if (forward) {
            while (p->key < start_key)
                p = p->next;
        } else {
            p = m_right_leaf;
            while (p->prev && p->prev->key >= start_key)
                p = p->prev;
        }
        return insert_to_pos(p, start_key, end_key, val);
    }

    // Gives val to [start_key, end_key); pos is the first leaf whose key is not below start_key.
    // Returns the leaf starting the segment that now holds start_key, and whether anything changed.
    std::pair<const_iterator, bool> insert_to_pos(leaf_node* pos, key_type start_key, key_type end_key,
                                                  value_type val)
    {
        leaf_node* before = pos->prev;
        leaf_node* holder = pos->key == start_key ? pos : before;
        if (holder->value == val && holder->next->key >= end_key)
            return {const_iterator(this, holder, false), false};

        value_type end_val = before ? before->value : pos->value;
        leaf_node* after = pos;
        while (after->key < end_key) {
            end_val = after->value;
            after = after->next;
        }
        const bool need_start = !before || !(before->value == val);
        const bool need_end = after->key != end_key && !(end_val == val);
        // A segment of the same value starting right at end_key joins the new one.
        const bool drop_after = after->key == end_key && after != m_right_leaf && after->value == val;
        leaf_node* const stop = after;
        leaf_node* const tail = drop_after ? after->next : after;

        // The leaves inside [start_key, end_key) are reused before new ones are taken.
        leaf_node* spare = pos != stop ? pos : nullptr;
        auto next_spare = [stop](leaf_node* node) { return node->next != stop ? node->next : nullptr; };
        auto take = [&](key_type key, const value_type& value) {
            leaf_node* node = spare;
            if (!node)
                return new_leaf(key, value);
            spare = next_spare(node);
            node->key = key;
            node->value = value;
            return node;
        };

        leaf_node* last = before;
        leaf_node* start_leaf = nullptr;
        if (need_start) {
            start_leaf = take(start_key, val);
            link(last, start_leaf);
            last = start_leaf;
        }
        if (need_end) {
            leaf_node* end_leaf = take(end_key, end_val);
            link(last, end_leaf);
            last = end_leaf;
        }
        while (spare) {
            leaf_node* next = next_spare(spare);
            free_leaf(spare);
            spare = next;
        }
        link(last, tail);
        if (drop_after)
            free_leaf(stop);
        m_valid_tree = false;
        return {const_iterator(this, start_leaf ? start_leaf : before, false), true};
    }

    // Walks the leaves from the first one.
    std::pair<const_iterator, bool> search(key_type key, value_type& value, key_type* start_key = nullptr,
                                           key_type* end_key = nullptr) const
    {
        return search_from(m_left_leaf, key, value, start_key, end_key);
    }

    // Walks the leaves from the hint when it is a leaf of this tree at or before the key.
    std::pair<const_iterator, bool> search(const const_iterator& pos, key_type key, value_type& value,
                                           key_type* start_key = nullptr, key_type* end_key = nullptr) const
    {
        const leaf_node* p = pos.m_node;
        if (pos.m_tree != this || pos.m_end || !p || p->key > key)
            p = m_left_leaf;
        return search_from(p, key, value, start_key, end_key);
    }

    // Looks the key up through the balanced index, which must be valid.
    std::pair<const_iterator, bool> search_tree(key_type key, value_type& value, key_type* start_key = nullptr,
                                                key_type* end_key = nullptr) const
    {
        const leaf_node* leaf = search_tree_for_leaf_node(key);
        if (!leaf)
            return {end(), false};
        return found(leaf, value, start_key, end_key);
    }

    const leaf_node* search_tree_for_leaf_node(key_type key) const
    {
        if (!m_valid_tree || !m_root || key < m_left_leaf->key || key >= m_right_leaf->key)
            return nullptr;
        const nonleaf_node* node = m_root;
        while (!node->left_leaf)
            node = node->right && key >= node->right->low ? node->right : node->left;
        return node->right_leaf && key >= node->right_leaf->key ? node->right_leaf : node->left_leaf;
    }

    void build_tree()
    {
        m_root = __st::tree_builder<Key, Value>(m_nonleaf_nodes).build(m_left_leaf);
        m_valid_tree = true;
    }

private:
    // Clips the segment to [min, max); false when nothing of it is left.
    bool adjust_segment_range(key_type& start_key, key_type& end_key) const
    {
        if (start_key >= end_key || end_key <= m_left_leaf->key || start_key >= m_right_leaf->key)
            return false;
        if (start_key < m_left_leaf->key)
            start_key = m_left_leaf->key;
        if (end_key > m_right_leaf->key)
            end_key = m_right_leaf->key;
        return true;
    }

    std::pair<const_iterator, bool> search_from(const leaf_node* p, key_type key, value_type& value,
                                                key_type* start_key, key_type* end_key) const
    {
        if (key < m_left_leaf->key || key >= m_right_leaf->key)
            return {end(), false};
        while (p->next->key <= key)
            p = p->next;
        return found(p, value, start_key, end_key);
    }

    std::pair<const_iterator, bool> found(const leaf_node* leaf, value_type& value, key_type* start_key,
                                          key_type* end_key) const
    {
        value = leaf->value;
        if (start_key)
            *start_key = leaf->key;
        if (end_key)
            *end_key = leaf->next->key;
        return {const_iterator(this, const_cast<leaf_node*>(leaf), false), true};
    }

    leaf_node* new_leaf(key_type key, const value_type& value)
    {
        return new (m_pool.alloc(1)) leaf_node{key, value, nullptr, nullptr};
    }

    void free_leaf(leaf_node* leaf) { m_pool.free(leaf, 1); }

    // A null left leaves the right leaf first in the chain.
    static void link(leaf_node* left, leaf_node* right)
    {
        if (left)
            left->next = right;
        right->prev = left;
    }

    xq::memory_pool m_pool;
    std::vector<nonleaf_node> m_nonleaf_nodes;
    const nonleaf_node* m_root = nullptr;
    leaf_node* m_left_leaf = nullptr;
    leaf_node* m_right_leaf = nullptr;
    value_type m_init_val;
    bool m_valid_tree = false;
};

} // namespace dsst
