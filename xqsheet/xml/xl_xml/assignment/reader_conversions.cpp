/*
 * Turns attribute texts into values: a boolean, a length with its unit, and the position of a
 * hashing algorithm's name in a fixed list.
 */
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"

#include <array>
#include <cstring>
#include <string>

#include "common/include/convert.h"
#include "xqsheet/core/components/include/icon_set.h"
#include "xqsheet/core/components/include/object_records.h"
#include "xqsheet/xml/xl_xml/enum_names.h"

namespace xq {

bool string_to_boolean(const char* text) noexcept
{
    if (!text)
        return false;
    if (std::strcmp(text, "1") == 0)
        return true;
    constexpr std::string_view word = "true";
    const std::string_view value(text);
    if (value.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = value[i];
        // Only ASCII capitals are lowered, so "TRUE" and "tRuE" match, while any other four-byte
        // text fails at its first differing byte.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i])
            return false;
    }
    return true;
}

void str_to_universal_measure(const char* text, universal_measure& measure)
{
    // The text must not be null, as it is copied into a std::string first.
    const std::string whole(text);
    std::size_t used = 0;
    // used receives how many characters stod consumed, so the rest is the unit: for "210mm", value
    // 210 and unit text "mm".
    measure.value = std::stod(whole, &used);
    measure.unit = enum_value_of(mta::ENUM_NAMES_OF_universal_measure_enum.data(), std::string_view(whole).substr(used));
}

std::int32_t hash_algorithm_position(std::string_view name) noexcept
{
    struct spelling {
        std::string_view hyphenated;
        std::string_view plain;
    };
    static constexpr std::array<spelling, 10> algorithms{{
        {"MD2", "MD2"},
        {"MD4", "MD4"},
        {"MD5", "MD5"},
        {"RIPEMD-128", "RIPEMD128"},
        {"RIPEMD-160", "RIPEMD160"},
        {"SHA-1", "SHA1"},
        {"SHA-256", "SHA256"},
        {"SHA-384", "SHA384"},
        {"SHA-512", "SHA512"},
        {"WHIRLPOOL", "WHIRLPOOL"},
    }};
    // Positions follow the table's order, so "SHA256" and "SHA-256" both give 6.
    for (std::size_t i = 0; i < algorithms.size(); ++i)
        if (name == algorithms[i].hyphenated || name == algorithms[i].plain)
            return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace xq
