#pragma once

#include "common/include/a1.h"
#include "common/include/range.h"

// A range from its A1 text, as the tests write them.
inline xq::range_t rng(const char* text)
{
    xq::range_t range;
    xq::string_to_range(text, range);
    return range;
}
