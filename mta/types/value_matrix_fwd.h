#pragma once

// The matrix of range values, named without the block library's headers, so that a header
// passing one along costs its includers nothing. Units that build or read a matrix include
// <mdds/multi_type_matrix.hpp> themselves.
namespace mdds {
namespace mtm {
struct std_string_trait;
}
template<typename Trait>
class multi_type_matrix;
} // namespace mdds

namespace xq::mta {

// Numbers, booleans, texts and empties, as the formula engine reads a range.
using range_value_matrix = mdds::multi_type_matrix<mdds::mtm::std_string_trait>;

} // namespace xq::mta
