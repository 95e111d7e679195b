/*
 * Builds at compile time 256-entry byte tables that the XML parser uses to classify bytes:
 * whitespace, the bytes that may go on in a name, text or attribute value, and hex digit values.
 * in_class tests one byte against a table. skip_class finds where a run of class bytes ends. It
 * checks four bytes per round while at least four remain, then one at a time up to end.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace xq::xml::sxml {

using byte_table_t = std::array<std::uint8_t, 256>;

namespace detail {

// A table that is 1 for every byte except the zero byte and the listed ones.
constexpr byte_table_t all_but(std::string_view stops)
{
    byte_table_t t{};
    for (auto& v : t)
        v = 1;
    // The zero byte is outside every all_but table, so a scan also stops at a NUL even when the
    // stop list does not name it.
    t[0] = 0;
    for (char c : stops)
        t[static_cast<std::uint8_t>(c)] = 0;
    return t;
}

constexpr byte_table_t whitespace_table()
{
    byte_table_t t{};
    for (char c : std::string_view("\t\n\r "))
        t[static_cast<std::uint8_t>(c)] = 1;
    return t;
}

constexpr byte_table_t digit_table()
{
    byte_table_t t{};
    // 255 marks a byte that is no hex digit; digits map to their value, so 'c' and 'C' both give
    // 12.
    for (auto& v : t)
        v = 255;
    for (int i = 0; i < 10; ++i)
        t['0' + i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        t['A' + i] = static_cast<std::uint8_t>(10 + i);
        t['a' + i] = static_cast<std::uint8_t>(10 + i);
    }
    return t;
}

} // namespace detail

inline constexpr byte_table_t lookup_whitespace = detail::whitespace_table();
inline constexpr byte_table_t lookup_node_name = detail::all_but("\t\n\r />?");
inline constexpr byte_table_t lookup_text = detail::all_but("<");
// The _pure tables also stop at '&', where a reference starts; the with_ws one stops at tab, line
// breaks and blank as well.
inline constexpr byte_table_t lookup_text_pure_no_ws = detail::all_but("&<");
inline constexpr byte_table_t lookup_text_pure_with_ws = detail::all_but("\t\n\r &<");
inline constexpr byte_table_t lookup_attribute_name = detail::all_but("\t\n\r !/<=>?");
inline constexpr byte_table_t lookup_attribute_data_1 = detail::all_but("'");
inline constexpr byte_table_t lookup_attribute_data_1_pure = detail::all_but("&'");
inline constexpr byte_table_t lookup_attribute_data_2 = detail::all_but("\"");
inline constexpr byte_table_t lookup_attribute_data_2_pure = detail::all_but("\"&");
inline constexpr byte_table_t lookup_digits = detail::digit_table();

inline bool in_class(const byte_table_t& table, char c) noexcept
{
    // The cast makes a byte above 0x7F, negative as a signed char, index 128 to 255 instead of
    // before the table.
    return table[static_cast<std::uint8_t>(c)] != 0;
}

// End of the run of class bytes that starts at p, never reading at or past end.
inline const char* skip_class(const byte_table_t& table, const char* p, const char* end) noexcept
{
    // Four bytes per round with a single bounds test; the loop below handles the last zero to
    // three bytes.
    while (end - p >= 4) {
        if (!in_class(table, p[0]))
            return p;
        if (!in_class(table, p[1]))
            return p + 1;
        if (!in_class(table, p[2]))
            return p + 2;
        if (!in_class(table, p[3]))
            return p + 3;
        p += 4;
    }
    while (p < end && in_class(table, *p))
        ++p;
    return p;
}

} // namespace xq::xml::sxml
