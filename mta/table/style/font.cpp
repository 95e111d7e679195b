/*
 * Defines font equality over the same fields, in the same order, that font_hash mixes, so a font
 * and an equal copy also hash alike.
 */
#include "mta/table/style/font.h"

namespace xq::mta {

bool font_t::operator==(const font_t& other) const
{
    if (this == &other)
        return true;
    return name == other.name && sz == other.sz && color == other.color && family == other.family &&
           scheme == other.scheme && charset == other.charset && u == other.u && vertAlign == other.vertAlign &&
           b == other.b && i == other.i && strike == other.strike && outline == other.outline &&
           shadow == other.shadow && condense == other.condense && extend == other.extend;
}

} // namespace xq::mta
