#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "common/include/a1.h"
#include "common/include/range.h"

namespace xq::mta {

// Which formula range depends on which referenced range, so that the formulas made dirty by a
// change (directly or through other formulas) can be found and put in recalculation order.
// Each dependency is counted: two registrations of the same pair need two removals. The
// formula register keeps one per workbook; every operation holds the tracker's lock, so a
// query may run while the register is in use from other threads.
class cell_tracker {
public:
    cell_tracker();
    ~cell_tracker();
    cell_tracker(const cell_tracker&) = delete;
    cell_tracker& operator=(const cell_tracker&) = delete;

    // Records that the dependent depends on the referenced range, in every table the
    // referenced range spans. Throws std::invalid_argument for a dependent spanning two tables.
    void add(const range_t& dependent, const range_t& referenced);
    // Takes back one add of the same pair; note the argument order.
    void remove(const range_t& referenced, const range_t& dependent);

    // Replaces every dependency and volatile range by the ones given: pairs of a dependent
    // (within one table) and the range it references, as add takes them, in one pass.
    void assign(const std::vector<std::pair<range_t, range_t>>& dependencies, const std::vector<range_t>& volatiles);

    // Volatile ranges are dirty whatever changed.
    void add_volatile(const range_t& range);
    void remove_volatile(const range_t& range);

    // True when no dependency is recorded; volatile ranges are not counted.
    bool empty() const;

    // Every range depending on a changed range, directly or indirectly, plus the volatile ranges.
    range_set_t query_dirty_cells(const range_set_t& changed) const;
    range_set_t query_dirty_cells(const range_t& changed) const;

    // The same dirty ranges (and the further ones given) in recalculation order: each after
    // the dirty ranges it depends on. The changed ranges are listed only when they are
    // dependents too.
    std::vector<range_t> query_and_sort_dirty_cells(const range_set_t& changed, const range_set_t* further) const;
    std::vector<range_t> query_and_sort_dirty_cells(const range_t& changed) const;

private:
    class impl;
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::mta
