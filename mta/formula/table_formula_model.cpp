/*
 * Keeps one table's formula cells: new cells are built from their text and handed to the shared
 * context, while the model records each stored coordinate in a set ordered by row, then column.
 * Range queries walk that set and check each hit against the context, since removal here drops
 * only the coordinates. Parsing runs the formula parser over a text and reports failure as an
 * empty token list.
 */
#include "mta/formula/table_formula_model.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "mta/formula/formula_cell.h"
#include "mta/formula/parser/formula_parser.h"

namespace xq::mta::formula {

range_set_t table_formula_model::get_formulas_in_range(const range_t& range) const
{
    // The corners are put in order first, so a reversed range finds the same cells.
    const int32_t top = std::min(range.first.row, range.last.row);
    const int32_t bottom = std::max(range.first.row, range.last.row);
    const int32_t left = std::min(range.first.col, range.last.col);
    const int32_t right = std::max(range.first.col, range.last.col);
    const int32_t table_id = m_context.get_table_id();
    range_set_t found;
    // The scan starts at the first entry at or after (top, left) and stops at the first row below
    // bottom; entries in those rows outside left..right are skipped.
    for (auto at = m_cells.lower_bound({top, left}); at != m_cells.end() && at->first <= bottom; ++at) {
        const auto [row, col] = *at;
        // A coordinate whose cell the context no longer holds is skipped, so stale entries never
        // show up.
        if (col < left || col > right || !m_context.get_formula_cell(coord_t(table_id, row, col)))
            continue;
        const ref_t corner(table_id, row, col);
        found.insert(range_t(corner, corner));
    }
    return found;
}

void table_formula_model::set_formula(const coord_t& where, std::string_view expr)
{
    // The new cell is handed over at once; set_formula__ takes charge of it from here.
    set_formula__(new formula_cell(m_context, where, expr));
}

// Stored before it is recorded: the cell it replaces is gone by then.
void table_formula_model::set_formula__(formula_cell* cell)
{
    // The coordinate is read before the context takes the cell over.
    const coord_t where = cell->coordinate();
    m_context.set_formula_cell(cell);
    // Storing at the same coordinate again leaves the set as it is.
    m_cells.emplace(where.row, where.col);
}

void table_formula_model::remove_formulas(const range_t& range)
{
    const int32_t top = std::min(range.first.row, range.last.row);
    const int32_t bottom = std::max(range.first.row, range.last.row);
    const int32_t left = std::min(range.first.col, range.last.col);
    const int32_t right = std::max(range.first.col, range.last.col);
    // Only the recorded coordinates inside the ordered rectangle are dropped; the cells held by
    // the context are not touched here.
    std::erase_if(m_cells, [&](const std::pair<int32_t, int32_t>& cell) {
        return cell.first >= top && cell.first <= bottom && cell.second >= left && cell.second <= right;
    });
}

std::vector<token_t> table_formula_model::parse_formula_expr(const coord_t& where, std::string_view text,
                                                             bool) const
{
    // A parse that returns false and one that throws both end in the empty list below.
    try {
        formula_parser parser(m_context, where, text);
        if (parser.parse())
            return std::move(parser.get_tokens());
    } catch (const std::exception&) {
        // A text that does not parse has no tokens.
    }
    return {};
}

void table_formula_model::set_modified_cells(const range_set_t&, bool)
{
}

} // namespace xq::mta::formula
