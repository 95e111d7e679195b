/*
 * Defines fill equality: pattern type, both colours, gradient type and stops must match exactly,
 * while the gradient's degree and four edge values are compared through near.
 */
#include "mta/table/style/fill.h"

#include <cmath>

namespace xq::mta {

namespace {

// An absolute tolerance: 0.5 and 0.5000009 match, 0.5 and 0.500002 do not.
bool near(double a, double b)
{
    return std::fabs(a - b) <= 0.000001;
}

} // namespace

bool fill_t::operator==(const fill_t& other) const
{
    const gradien_fill& g = gradient;
    const gradien_fill& o = other.gradient;
    return patternType == other.patternType && fgColor == other.fgColor && bgColor == other.bgColor &&
           g.type == o.type && near(g.degree, o.degree) && near(g.left, o.left) && near(g.right, o.right) &&
           near(g.top, o.top) && near(g.bottom, o.bottom) && g.stop == o.stop;
}

} // namespace xq::mta
