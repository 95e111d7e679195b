/*
 * Looks up attributes of a parsed XML node by exact name by walking its singly linked attribute
 * list, and reads one as a 64-bit integer. Each lookup is a linear scan that returns the first
 * match.
 */
#include "common/include/xml/attribute_lookup.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace xq {

bool name_is(const char* a, const char* b) noexcept
{
    // A null on either side never matches, not even two nulls.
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

std::optional<std::int64_t> get_attr_int(const char* name, const xml::sxml::node_attr_t* first) noexcept
{
    const char* value = get_attr_value(name, first);
    if (!value)
        return std::nullopt;
    const std::string_view text(value);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole value must be a decimal number in range: "12" gives 12, while "12px", " 12", "+12"
    // or an overflowing value gives nullopt.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Rewrites names in place: each entry becomes the value found or null, and the result counts the
// names that were found.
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
