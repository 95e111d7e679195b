/*
 * Reports whether parsing lost the text's magnitude: infinity from text with no i or I, or zero
 * from a mantissa holding a nonzero digit, as in "1e-400".
 */
#include "common/include/float_range.h"

#include <cmath>

namespace xq {

bool double_out_of_range(std::string_view number, double value)
{
    if (std::isinf(value))
        return number.find_first_of("iI") == std::string_view::npos;
    if (value != 0)
        return false;
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    return mantissa.find_first_of("123456789") != std::string_view::npos;
}

} // namespace xq
