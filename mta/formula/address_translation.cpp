#include "mta/formula/address_translation.h"

#include <algorithm>

namespace xq::mta::formula {

std::string to_column_name(int32_t col)
{
    std::string name;
    if (col < 1)
        return name;
    int64_t n = col;
    for (;;) {
        --n;
        name.push_back(static_cast<char>('A' + n % 26));
        if (n < 26)
            break;
        n /= 26;
    }
    std::reverse(name.begin(), name.end());
    return name;
}

} // namespace xq::mta::formula
