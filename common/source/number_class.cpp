#include "common/include/number_class.h"

#include <cctype>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace xq {

int variant_type(const char* text) noexcept
{
    if (!text)
        return 0;
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    if (*p && !std::isdigit(static_cast<unsigned char>(*p)) && *p != '.')
        return 4;
    bool point = false;
    for (; *p; ++p) {
        if (*p == '.') {
            if (point)
                return 4;
            point = true;
        } else if (!std::isdigit(static_cast<unsigned char>(*p))) {
            return 4;
        }
    }
    if (point)
        return 3;
    const long long v = std::strtoll(text, nullptr, 10);
    return v >= INT32_MIN && v <= INT32_MAX ? 1 : 2;
}

int type_of_double(double value) noexcept
{
    // Rounding noise next to a whole number makes it whole, but a non-zero value never becomes
    // 0: 1e-300 is a value, not noise.
    const double whole = std::round(value);
    if (!(std::fabs(value - whole) < DBL_EPSILON) || (whole == 0 && value != 0))
        return 3;
    const double t = std::trunc(value);
    return t >= -2147483648.0 && t <= 2147483647.0 ? 1 : 2;
}

bool DoubleIsEqual(double a, double b) noexcept
{
    return std::fabs(a - b) <= 1e-6;
}

std::string trim_double_string(double value)
{
    // to_chars rather than printf: a caller's locale must not put a decimal comma into a file.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
    std::string text(buffer, end);
    text.erase(text.find_last_not_of('0') + 1);
    text.erase(text.find_last_not_of('.') + 1);
    return text;
}

} // namespace xq
