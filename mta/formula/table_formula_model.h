#pragma once

#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "mta/formula/formula_model_context.h"
#include "mta/formula/formula_token.h"

namespace xq::mta::formula {

class formula_cell;

// The formulas of one table, built over the table's context; the table owns one. It keeps
// the cells it stored so that they can be found by range; dependencies are not tracked yet.
class table_formula_model {
public:
    explicit table_formula_model(formula_model_context& context) : m_context(context) {}
    table_formula_model(const table_formula_model&) = delete;
    table_formula_model& operator=(const table_formula_model&) = delete;

    formula_model_context& context() const { return m_context; }

    // Each formula cell inside the range, as a range whose first corner is the cell.
    range_set_t get_formulas_in_range(const range_t& range) const;
    // Builds the formula cell from exactly the characters of the expression and stores it.
    void set_formula(const coord_t& where, std::string_view expr);
    // Takes the cell over (also when storing it fails) and stores it through the context.
    void set_formula__(formula_cell* cell);
    void remove_formulas(const range_t& range);
    // Empty when the text does not parse.
    std::vector<token_t> parse_formula_expr(const coord_t& where, std::string_view text, bool flag) const;
    // Marks the formulas depending on the ranges dirty; with no dependencies tracked, none does.
    void set_modified_cells(const range_set_t& ranges, bool calculate);

private:
    formula_model_context& m_context;
    // Row and column of every formula stored; a cell cleared since is passed over when read.
    std::set<std::pair<int32_t, int32_t>> m_cells;
};

} // namespace xq::mta::formula
