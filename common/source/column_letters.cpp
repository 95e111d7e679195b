/*
 * Maps column letters to numbers and back in bijective base 26, where A is 1, Z is 26 and AA is
 * 27.
 */
#include "common/include/column_letters.h"

#include <algorithm>
#include <limits>

#include "common/include/ascii.h"

namespace xq {

int32_t column_letter_value(char c)
{
    return is_letter(c) ? ascii_lower(c) - 'a' + 1 : 0;
}

std::string to_column_name(int32_t col)
{
    std::string name;
    if (col < 1)
        return name;
    int64_t n = col;
    for (;;) {
        // Decrementing first makes Z come out of 26. For 28, n is 27 giving "B", then 1 becomes 0
        // giving "A", and the reverse gives "AB".
        --n;
        name.push_back(static_cast<char>('A' + n % 26));
        if (n < 26)
            break;
        n /= 26;
    }
    std::reverse(name.begin(), name.end());
    return name;
}

std::optional<int32_t> to_column_num(std::string_view text)
{
    int64_t value = 0;
    for (char c : text) {
        const int32_t letter = column_letter_value(c);
        if (letter == 0)
            return std::nullopt;
        value = value * 26 + letter;
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace xq
