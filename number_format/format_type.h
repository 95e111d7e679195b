/*
 * Classifies a number-format section and provides two helpers: one tests for a date or time type,
 * the other reduces a type to the coarser section kind.
 */
#pragma once

#include <cstdint>

namespace xq::numfmt {

// Classification of one section of a number-format code; the values are stored and compared as numbers.
enum class format_type : int32_t {
    none = 0,
    general = 2,
    number = 3,
    date = 4,
    time = 5,
    datetime = 6,
    fraction = 7,
    exponential = 8,
    empty = 9,
    literal = 10,
    text = 11,
    error = 12,
};

constexpr bool shows_date_or_time(format_type type)
{
    return type == format_type::date || type == format_type::time || type == format_type::datetime;
}

enum class section_kind : int32_t {
    other = 0,
    general = 1,
    number = 2,
    text = 3,
    error = 4,
};

// Only general, number, text and error map to a kind of their own; date, time, fraction,
// exponential, literal, empty and none all give other.
constexpr section_kind section_kind_of(format_type type)
{
    switch (type) {
    case format_type::general: return section_kind::general;
    case format_type::number: return section_kind::number;
    case format_type::text: return section_kind::text;
    case format_type::error: return section_kind::error;
    default: return section_kind::other;
    }
}

} // namespace xq::numfmt
