#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "mta/formula/formula_cell.h"
#include "mta/formula/formula_cell_register.h"
#include "mta/formula/formula_interpreter.h"
#include "mta/formula/model_context.h"
#include "mta/formula/range_graph.h"

namespace xq::mta::formula {

namespace {

range_t one_cell(const coord_t& where)
{
    const ref_t corner(where.table_id, where.row, where.col);
    return range_t(corner, corner);
}

// The formula cells a referenced range reads: the one at a single cell, else those the
// register holds over the range, in each table the range spans.
std::vector<formula_cell*> formulas_read_by(const model_context& context, const range_t& range)
{
    std::vector<formula_cell*> found;
    if (range.first == range.last) {
        if (const model_context* owner = context_of_table(context, range.first.table_id))
            if (formula_cell* cell = owner->get_formula_cell(coord_t(range.first.table_id, range.first.row,
                                                                      range.first.col)))
                found.push_back(cell);
        return found;
    }
    // Counted in 64 bits: a span ending at the largest table id must still end.
    for (int64_t id = range.first.table_id; id <= range.last.table_id; ++id) {
        const auto table = static_cast<int32_t>(id);
        const model_context* owner = context_of_table(context, table);
        if (!owner)
            continue;
        range_t part = range;
        part.first.table_id = part.last.table_id = table;
        for (const range_t& formula : formula_register().get_formulas_in_range(context, part))
            if (formula_cell* cell = owner->get_formula_cell(coord_t(table, formula.first.row, formula.first.col)))
                found.push_back(cell);
    }
    return found;
}

// The lock a cell interprets under, one of a few chosen by its address, so that no cell carries
// a mutex of its own. Interpreting a cell takes no other cell's lock, so two cells sharing one
// only wait for each other, never deadlock.
std::mutex& interpret_lock(const formula_cell* cell)
{
    static std::array<std::mutex, 64> locks;
    // Heap blocks are 16-byte aligned: the low bits tell nothing.
    return locks[(reinterpret_cast<std::uintptr_t>(cell) >> 4) % locks.size()];
}

} // namespace

void formula_cell::interpret()
{
    std::lock_guard lock(interpret_lock(this));
    if (m_status == formula_status_enum::calculated)
        return;
    formula_interpreter(*this).interpret();
}

const std::vector<token_t>& formula_cell::get_reference_tokens__()
{
    const formula_cell& self = *this;
    if (m_status == formula_status_enum::calculated)
        return self.reference_tokens__();
    // A formula loaded from a file keeps its text unparsed: it refers to nothing yet, and no
    // interpreter is built (nor room for tokens made) for each of a large sheet's formulas to
    // find that out.
    if (self.tokens().empty()) {
        if (m_parsed)
            m_parsed->references.clear();
        return self.reference_tokens__();
    }
    formula_interpreter(*this).get_reference_tokens();
    return self.reference_tokens__();
}

// Each formula cell is a vertex with an edge to every range it reads, and each range an edge
// to every formula cell inside it; a cycle then is a chain of references back to a cell. The
// walk keeps its own list of cells to visit, so a chain of any length is safe.
void formula_cell::check_circular__()
{
    graph::graph_t<range_t, range_t::hash> graph;
    std::unordered_set<const formula_cell*> visited{this};
    std::vector<const formula_cell*> pending{this};
    graph.add_vertex(one_cell(m_coordinate));
    while (!pending.empty()) {
        const formula_cell* cell = pending.back();
        pending.pop_back();
        const range_t from = one_cell(cell->coordinate());
        for (const token_t& token : cell->reference_tokens__()) {
            const range_t& target = std::get<range_t>(token.value);
            graph.add_vertex(target);
            graph.add_edge(from, target);
            for (const formula_cell* reached : formulas_read_by(m_context, target)) {
                const range_t to = one_cell(reached->coordinate());
                if (to != target) {
                    graph.add_vertex(to);
                    graph.add_edge(target, to);
                }
                if (visited.insert(reached).second)
                    pending.push_back(reached);
            }
        }
    }
    m_not_circular = !graph.is_cyclic();
}

} // namespace xq::mta::formula
