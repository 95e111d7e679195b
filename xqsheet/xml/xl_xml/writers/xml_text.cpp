/*
 * Formats doubles, integers, relationship ids and A1 cell references as text. Every function
 * except relationship_id writes into a caller-supplied number_buffer and returns a string_view
 * into it, valid only while that buffer lives and is not reused; relationship_id returns a
 * std::string.
 */
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

#include <charconv>
#include <cstdint>

#include "common/include/limits.h"

namespace xq {

std::string_view shortest_number(number_buffer& buffer, double value) noexcept
{
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    // Inside [1e-4, 1e15) the shortest digits never reach another power of ten (both bounds'
    // neighbours round-trip to themselves), so the plain form is known without the exponent.
    const double magnitude = value < 0 ? -value : value;
    if (magnitude >= 1e-4 && magnitude < 1e15) {
        // Without a precision argument std::to_chars writes the shortest digits that round-trip,
        // so 0.1 becomes "0.1" here.
        const char* plain = std::to_chars(first, last, value, std::chars_format::fixed).ptr;
        return {first, static_cast<std::size_t>(plain - first)};
    }
    const char* end = std::to_chars(first, last, value, std::chars_format::scientific).ptr;
    const std::string_view scientific(first, static_cast<std::size_t>(end - first));
    const std::size_t mark = scientific.find('e');
    // Infinities and NaN have no 'e' in their text and are returned as to_chars wrote them.
    if (mark == std::string_view::npos)
        return scientific;
    int exponent = 0;
    // std::from_chars does not accept a leading '+', so it is stepped over: "1e+20" is parsed from
    // "20", giving 20.
    std::from_chars(scientific.data() + mark + (scientific[mark + 1] == '+' ? 2 : 1), end, exponent);
    // The exponent form only where %g would use it: 3000000000 stays plain, 1e-07 does not.
    if (exponent < -4 || exponent >= 15)
        return scientific;
    // Zero arrives here: its magnitude is below 1e-4, scientific gives "0e+00" with exponent 0,
    // and the fixed form "0" is returned.
    end = std::to_chars(first, last, value, std::chars_format::fixed).ptr;
    return {first, static_cast<std::size_t>(end - first)};
}

std::string_view integer_text(number_buffer& buffer, long long value) noexcept
{
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

std::string relationship_id(std::uint64_t number)
{
    number_buffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return "rId" + std::string(buffer.data(), result.ptr);
}

std::string_view a1_text(number_buffer& buffer, int row, int col) noexcept
{
    const Limits& limits = Limits::get();
    if (!limits.valid_row(row) || !limits.valid_col(col))
        return {};
    // The four-letter array relies on valid_col having bounded col above.
    char letters[4];
    int count = 0;
    // Bijective base 26 with a 1-based column: for col 28, 27 % 26 gives 'B' and n becomes 1, then
    // 0 % 26 gives 'A' and n becomes 0; the letters come out last first and are reversed below
    // into "AB".
    for (int n = col; n > 0; n = (n - 1) / 26)
        letters[count++] = static_cast<char>('A' + (n - 1) % 26);
    char* out = buffer.data();
    while (count)
        *out++ = letters[--count];
    // The row is written as given, right after the letters, so row 5 and col 28 give "AB5".
    const auto result = std::to_chars(out, buffer.data() + buffer.size(), row);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

} // namespace xq
