#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/include/range.h"
#include "mta/formula/formula_token.h"

namespace xq::mta::formula {

class formula_cell;
class model_context;

// The process-wide index of formula cells, kept per workbook (the workbook key of the cell's
// context): per table, the ranges registered formulas occupy, and through the workbook's cell
// tracker which formula depends on which range. Every query answers from the asking context's
// workbook alone, so no document's work ever lists a range of another. Each registration
// belongs to one formula cell and is removed or moved for exactly that cell, so a cell that
// replaces another at the same place keeps its own. A workbook's ranges and dependencies are
// built in one pass from its records when first asked for, so a load, which asks nothing,
// only records its formulas. Every operation holds the register's lock, so tables of
// different documents may use it from different threads.
class formula_cell_register {
public:
    formula_cell_register();
    ~formula_cell_register();
    formula_cell_register(const formula_cell_register&) = delete;
    formula_cell_register& operator=(const formula_cell_register&) = delete;

    // The range a formula cell is registered over: its array range (on the cell's own table)
    // when both corners of its formula range are set, else its own cell.
    static range_t registered_range(const formula_cell& cell);

    // Defers the index work of one workbook while it lives: registering, moving and removing
    // the workbook's cells change their records only. When the last batch open on it ends, the
    // index moves the cells touched, each once, if they are few; when most were touched, the
    // next query (and every query meanwhile) builds it afresh in one pass. For edits that move
    // or rewrite many formulas.
    class batch {
    public:
        batch(formula_cell_register& owner, int32_t workbook);
        ~batch();
        batch(const batch&) = delete;
        batch& operator=(const batch&) = delete;

    private:
        formula_cell_register& m_owner;
        int32_t m_workbook;
    };

    // Records the cell over its registered range, depending on the ranges of its reference
    // tokens, volatile when asked; the cell's status becomes registered. A cell registered
    // before is re-registered. A token that is no range throws std::bad_variant_access before
    // anything is recorded.
    void Register(formula_cell& cell, const std::vector<token_t>& reference_tokens, bool is_volatile);
    // The same with the cell's reference tokens and volatile mark as last collected.
    void Register(formula_cell& cell);
    // Removes exactly what registering this cell recorded; false when it is not registered.
    bool Unregister(const formula_cell& cell);
    // Moves the cell's registration to the range the cell occupies now (after its coordinate
    // or array range changed); the dependencies it records stay. False when not registered.
    bool Rekey(const formula_cell& cell);

    // The registered ranges of the range's table, in the context's workbook, that share a cell
    // with it. Throws std::invalid_argument for a range spanning two tables.
    range_set_t get_formulas_in_range(const model_context& context, const range_t& range) const;

    // The formula ranges of the context's workbook made dirty by the changed ranges (and the
    // further dirty ranges), in recalculation order; volatile ranges count only in their own
    // workbook.
    std::vector<range_t> sort_dirty_formula_cells(const model_context& context, const range_set_t& changed,
                                                  const range_set_t* further) const;
    std::vector<range_t> sort_dirty_formula_cells(const model_context& context, const range_t& changed) const;
    range_set_t get_dirty_formula_cells(const model_context& context, const range_set_t& changed) const;
    range_set_t get_dirty_formula_cells(const model_context& context, const range_t& changed) const;

    // The formulas still to calculate (not calculated, or volatile) over a range of the
    // context's table, or over every table of its workbook, in recalculation order. An absent
    // range answers nothing.
    std::vector<range_t> sort_dirty_formulas_in_range(const model_context& context, const range_t* range) const;
    std::vector<range_t> sort_dirty_formulas_full(const model_context& context) const;

private:
    class impl;
    std::unique_ptr<impl> m_impl;
};

// The one register that every table's formulas go to.
formula_cell_register& formula_register();

} // namespace xq::mta::formula
