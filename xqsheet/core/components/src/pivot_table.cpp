/*
 * Keeps a pivot table's location in step with rows (dimension 1) or columns (dimension 2) that are
 * inserted (mode 1) or deleted (mode 2), and tells whether such a change cuts into the location.
 */
#include "xqsheet/core/components/include/pivot_table.h"

#include <limits>

namespace xq {

namespace {

bool valid_change(int mode, int dimension)
{
    return (mode == 1 || mode == 2) && (dimension == 1 || dimension == 2);
}

} // namespace

pivot_table_t::pivot_table_t(xml_part_t& part) : component_base_t(part) {}

pivot_table_t::~pivot_table_t() = default;

// Only a change lying wholly before the location shifts it. Rows 10 to 20 become 5 to 15 when 5
// rows are deleted at 3; when they are deleted at 8, the span reaches 12 and nothing moves. The
// sums are made in 64 bits, and a result outside int32 gives -1.
int pivot_table_t::UpdateRef(int mode, int dimension, std::int32_t index, std::int32_t count)
{
    if (!valid_change(mode, dimension))
        return -1;
    std::int32_t& first = dimension == 1 ? m_location.first.row : m_location.first.col;
    std::int32_t& last = dimension == 1 ? m_location.last.row : m_location.last.col;
    std::int64_t shift = 0;
    if (mode == 1 && index < first)
        shift = count;
    else if (mode == 2 && std::int64_t{index} + count <= first)
        shift = -std::int64_t{count};
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    if (first + shift < low || first + shift > high || last + shift < low || last + shift > high)
        return -1;
    first = static_cast<std::int32_t>(first + shift);
    last = static_cast<std::int32_t>(last + shift);
    return 0;
}

// Any mode other than 1 is read as a deletion. Deleting exactly the location, with index 10 and
// count 11 on rows 10 to 20, fails every test and gives false.
bool pivot_table_t::IntersectedWith(int mode, int dimension, std::int32_t index, std::int32_t count) const
{
    const std::int64_t first = dimension == 1 ? m_location.first.row : m_location.first.col;
    const std::int64_t last = dimension == 1 ? m_location.last.row : m_location.last.col;
    const std::int64_t at = index;
    const std::int64_t end = at + count;
    if (mode == 1)
        return first < at && last >= at;
    if (at == first && first + count <= last)
        return true;
    if (end != last + 1 ? first < at && at <= last : first < at)
        return true;
    return first < end && end <= last;
}

} // namespace xq
