#pragma once

#include <cstdint>

#include "common/include/range.h"
#include "xqsheet/core/components/include/component_base.h"

namespace xq {

// The component of a pivot-table part. The part keeps its whole parse tree to be written back;
// only the location is modelled, so that it can follow inserted and deleted lines.
class pivot_table_t : public component_base_t {
public:
    explicit pivot_table_t(xml_part_t& part);
    ~pivot_table_t() override;

    // Mode 1 inserts, 2 deletes; dimension 1 rows, 2 columns; index counts from 1. The
    // location moves as a whole when the change lies before it. Answers 0, or -1 for another
    // mode or dimension and for a move past the coordinate range, which change nothing.
    int UpdateRef(int mode, int dimension, std::int32_t index, std::int32_t count);
    bool IntersectedWith(int mode, int dimension, std::int32_t index, std::int32_t count) const;

    const range_t& location() const noexcept { return m_location; }
    void set_location__(const range_t& location) noexcept { m_location = location; }

private:
    range_t m_location{0, 0, 0, 0};
};

} // namespace xq
