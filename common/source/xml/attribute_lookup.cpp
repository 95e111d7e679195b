#include "common/include/xml/attribute_lookup.h"

#include <cstring>

namespace xq {

bool name_is(const char* a, const char* b) noexcept
{
    return a && b && std::strcmp(a, b) == 0;
}

int get_value_sn(const char* name, const char* const* names, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        if (name_is(name, names[i]))
            return i;
    return -1;
}

const char* get_attr_value(const char* name, const xml::sxml::node_attr_t* first) noexcept
{
    for (const auto* a = first; a; a = a->next)
        if (name_is(name, a->name))
            return a->value;
    return nullptr;
}

std::uint32_t get_attr_value(const char** names, int count, const xml::sxml::node_attr_t* first) noexcept
{
    std::uint32_t found = 0;
    for (int i = 0; i < count; ++i) {
        names[i] = get_attr_value(names[i], first);
        found += names[i] != nullptr;
    }
    return found;
}

} // namespace xq
