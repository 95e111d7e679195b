#pragma once

#include <string>

namespace xq {

// 0 null, 1 fits int32, 2 integer beyond int32, 3 decimal with a point, 4 anything else.
int variant_type(const char* text) noexcept;
// 1 integral within int32, 2 integral beyond it, 3 not integral.
int type_of_double(double value) noexcept;
bool DoubleIsEqual(double a, double b) noexcept;
// "%f" without trailing zeros and decimal point.
std::string trim_double_string(double value);

} // namespace xq
