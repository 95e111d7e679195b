/*
 * Scans the sections in list order and returns null when none has a condition that holds,
 * including for an empty list.
 */
#include "number_format/section.h"

namespace xq::numfmt {

const section_t* find_section_by_condition(const section_list& sections, double value)
{
    for (const section_t& s : sections)
        if (s.condition && s.condition->holds(value))
            return &s;
    return nullptr;
}

} // namespace xq::numfmt
