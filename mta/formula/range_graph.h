#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace graph {

// A small directed graph built for one task and thrown away. An edge from u to v means u
// depends on v, so the topological order lists every vertex after the ones it depends on.
// Vertices are kept in insertion order and successor sets by that order, so results do not
// depend on addresses. The traversals use explicit stacks: a chain of any length is safe.
template<typename V, typename Hash = std::hash<V>>
class graph_t {
public:
    graph_t() = default;
    graph_t(const graph_t&) = delete;
    graph_t& operator=(const graph_t&) = delete;

    // Adds a vertex; an existing one stays as it is.
    void add_vertex(const V& v)
    {
        if (m_index.try_emplace(v, m_vertices.size()).second) {
            m_vertices.push_back(v);
            m_successors.emplace_back();
        }
    }

    bool has_vertex(const V& v) const { return m_index.count(v) > 0; }
    std::size_t size() const { return m_vertices.size(); }

    // Records an edge once however often it is added. Both ends must be vertices already;
    // otherwise nothing is recorded and the answer is false.
    bool add_edge(const V& source, const V& target)
    {
        const auto s = m_index.find(source);
        const auto t = m_index.find(target);
        if (s == m_index.end() || t == m_index.end())
            return false;
        m_successors[s->second].insert(t->second);
        return true;
    }

    // Every vertex once, each after the vertices it reaches that were not listed before;
    // the edges of a cycle cannot all be respected, but the order is still complete.
    void topological_sort(std::vector<V>& result) const
    {
        result.clear();
        result.reserve(m_vertices.size());
        std::vector<bool> visited(m_vertices.size(), false);
        std::vector<frame> stack;
        for (std::size_t start = 0; start < m_vertices.size(); ++start) {
            if (visited[start])
                continue;
            visited[start] = true;
            stack.push_back(open(start));
            while (!stack.empty()) {
                frame& top = stack.back();
                if (top.next == top.end) {
                    result.push_back(m_vertices[top.vertex]);
                    stack.pop_back();
                    continue;
                }
                const std::size_t succ = *top.next++;
                if (!visited[succ]) {
                    visited[succ] = true;
                    stack.push_back(open(succ));
                }
            }
        }
    }

    // True when some path leads back to a vertex on it; a self-edge counts.
    bool is_cyclic() const
    {
        std::vector<bool> visited(m_vertices.size(), false);
        std::vector<bool> on_path(m_vertices.size(), false);
        std::vector<frame> stack;
        for (std::size_t start = 0; start < m_vertices.size(); ++start) {
            if (visited[start])
                continue;
            visited[start] = on_path[start] = true;
            stack.push_back(open(start));
            while (!stack.empty()) {
                frame& top = stack.back();
                if (top.next == top.end) {
                    on_path[top.vertex] = false;
                    stack.pop_back();
                    continue;
                }
                const std::size_t succ = *top.next++;
                if (on_path[succ])
                    return true;
                if (!visited[succ]) {
                    visited[succ] = on_path[succ] = true;
                    stack.push_back(open(succ));
                }
            }
        }
        return false;
    }

private:
    using successor_set = std::set<std::size_t>;

    // One vertex on the current path and the successors still to take.
    struct frame {
        std::size_t vertex;
        successor_set::const_iterator next;
        successor_set::const_iterator end;
    };

    frame open(std::size_t v) const { return {v, m_successors[v].begin(), m_successors[v].end()}; }

    std::unordered_map<V, std::size_t, Hash> m_index;
    std::vector<V> m_vertices;
    std::vector<successor_set> m_successors;
};

} // namespace graph
