/*
 * Parses numbers and enumeration names from text. to_number trims blanks on request, drops one
 * leading plus sign and demands that the whole remainder be the number, using fast_float for
 * doubles and std::from_chars for integers; it is instantiated only for the listed types.
 * Enumeration lists are comma-separated names in which blanks are ignored, and a "___" prefix
 * marks an entry that also matches its bare name. A name's position in the list is its value.
 */
#include "common/include/convert.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <fast_float/fast_float.h>

#include "common/include/float_range.h"
#include "common/include/text_helpers.h"

namespace xq {

namespace {

[[noreturn]] void conversion_failed(std::string_view text)
{
    throw std::invalid_argument("failed to convert string to number: " + std::string(text));
}



template <class T>
bool parse(std::string_view number, T& value)
{
    const char* first = number.data();
    const char* last = first + number.size();
    if constexpr (std::is_floating_point_v<T>) {
        auto [end, ec] = fast_float::from_chars(first, last, value, fast_float::chars_format::general);
        // A double that fast_float accepts is still refused when double_out_of_range flags it for
        // this text.
        return ec == std::errc() && end == last && !double_out_of_range(number, value);
    } else {
        // Overflow makes from_chars report an error, so too-large integers fail instead of
        // wrapping.
        auto [end, ec] = std::from_chars(first, last, value);
        return ec == std::errc() && end == last;
    }
}

} // namespace

template <class T>
T to_number(std::string_view text, bool trim)
{
    std::string_view number = trim ? trim_blanks(text) : text;
    // std::from_chars rejects a leading plus sign, so one is removed here. The error message still
    // quotes the untrimmed text.
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    T value{};
    if (number.empty() || !parse(number, value))
        conversion_failed(text);
    return value;
}

template <class T>
T to_number(const char* text, bool trim)
{
    if (!text)
        throw std::invalid_argument("failed to convert string to number(empty string).");
    return to_number<T>(std::string_view(text), trim);
}

#define XQ_TO_NUMBER(T)                                                                                          \
    template T to_number<T>(std::string_view, bool);                                                             \
    template T to_number<T>(const char*, bool);

XQ_TO_NUMBER(int)
XQ_TO_NUMBER(long)
XQ_TO_NUMBER(unsigned short)
XQ_TO_NUMBER(unsigned int)
XQ_TO_NUMBER(unsigned char)
XQ_TO_NUMBER(unsigned long)
XQ_TO_NUMBER(double)
#undef XQ_TO_NUMBER

std::int32_t enum_value_of(const char* list, std::string_view value)
{
    const std::int32_t position = get_enum_value_position(list, value);
    if (position < 0)
        throw std::runtime_error("invalid enumeration string value: \"" + std::string(value) + "\"");
    return position;
}

namespace mta {

xml_space_enum get_xml_space_enum_value(std::string_view text)
{
    // "default" and "___default" both give position 0, and "preserve" gives position 1.
    return static_cast<xml_space_enum>(enum_value_of("___default, preserve", text));
}

} // namespace mta

} // namespace xq

namespace {

// Whether the entry [first, last), blanks left out, equals name.
bool entry_equals(const char* first, const char* last, std::string_view name)
{
    std::size_t matched = 0;
    for (const char* p = first; p != last; ++p) {
        if (*p == ' ')
            continue;
        // Blanks in the entry are skipped wherever they stand, so " pre serve" matches "preserve".
        // A longer entry fails as soon as name runs out.
        if (matched == name.size() || *p != name[matched])
            return false;
        ++matched;
    }
    return matched == name.size();
}

// Whether the entry, blanks left out, is "___" followed by name (name not empty).
bool prefixed_entry_equals(const char* first, const char* last, std::string_view name)
{
    int underscores = 0;
    while (first != last && underscores < 3) {
        if (*first != ' ') {
            if (*first != '_')
                return false;
            ++underscores;
        }
        ++first;
    }
    return underscores == 3 && !name.empty() && entry_equals(first, last, name);
}

} // namespace

std::int32_t get_enum_value_position(const char* list, std::string_view name)
{
    if (!list)
        return -1;
    std::int32_t position = 0;
    for (const char* first = list;; ++position) {
        const char* last = first;
        while (*last && *last != ',')
            ++last;
        // Each entry is tried plainly, then as a prefixed name, and the first match wins. A null
        // list or no match gives -1.
        if (entry_equals(first, last, name) || prefixed_entry_equals(first, last, name))
            return position;
        if (!*last)
            return -1;
        first = last + 1;
    }
}
