/*
 * Sorts one CSV field's text into a kind and a value. classify_field tries the exact words true
 * and false first, then lets numeric_shape decide by syntax alone whether the text is an integer,
 * a point number or neither, and only then converts it with std::from_chars or fast_float. Text
 * with no numeric shape is tried as a timestamp by parse_timestamp, which reads fixed-width parts
 * with fixed_digits and passes the civil date and the UTC nanoseconds of the day to
 * serial_of_civil. Text that fits no rule stays of kind text with zeroed values.
 */
#include "csv/csv_field_kind.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include <fast_float/fast_float.h>

#include "common/include/datetime/datetime_base.h"

namespace xq::mta::csv {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// ORing 0x20 into each byte lowers ASCII capitals, so `lower` must already be lowercase; "TRUE"
// then matches "true".
bool equals_ignoring_case(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t at = 0; at < text.size(); ++at)
        if ((text[at] | 0x20) != lower[at])
            return false;
    return true;
}

std::size_t count_digits(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && is_digit(text[end]))
        ++end;
    return end - at;
}

// Reads exactly `count` digits at `at`; -1 when they are not there.
int fixed_digits(std::string_view text, std::size_t at, std::size_t count)
{
    // The length check alone does not catch a short run, so count_digits confirms that all `count`
    // characters are digits; "20a4" with count 4 gives -1.
    if (at + count > text.size() || count_digits(text, at) < count)
        return -1;
    int value = 0;
    for (std::size_t end = at + count; at < end; ++at)
        value = value * 10 + (text[at] - '0');
    return value;
}

enum class numeric_shape_enum { none, integer, point_number };

// Decides by syntax only and needs non-empty text: "-12" is integer; "1.5e3", ".5" and "5." are
// point_number; "+", ".", "1e" and "1e+" are none.
numeric_shape_enum numeric_shape(std::string_view text)
{
    std::size_t at = text.front() == '+' || text.front() == '-' ? 1 : 0;
    const std::size_t whole = count_digits(text, at);
    at += whole;
    if (at == text.size())
        return whole ? numeric_shape_enum::integer : numeric_shape_enum::none;
    std::size_t fraction = 0;
    if (text[at] == '.') {
        fraction = count_digits(text, ++at);
        at += fraction;
    }
    // Keeps a lone point or a sign with a point, such as "-.", from counting as a number.
    if (whole + fraction == 0)
        return numeric_shape_enum::none;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const std::size_t exponent = count_digits(text, at);
        if (!exponent)
            return numeric_shape_enum::none;
        at += exponent;
    }
    // Trailing characters, as in "12px", make the text none.
    return at == text.size() ? numeric_shape_enum::point_number : numeric_shape_enum::none;
}

// YYYY-MM-DD[(T| )hh:mm[:ss[.fraction]][Z|±hh:mm|±hhmm]] as the 1900-system serial of that UTC
// time; nothing for any other text, for a date that is not on the calendar, before 1900 or
// past 9999-12-31 once in UTC.
std::optional<double> parse_timestamp(std::string_view text)
{
    // A missing or non-digit part yields -1, which the checks below reject before text[4] and
    // text[7] are read, so those reads stay in bounds.
    const int year = fixed_digits(text, 0, 4);
    const int month = fixed_digits(text, 5, 2);
    const int day = fixed_digits(text, 8, 2);
    if (year < 1900 || month < 0 || day < 0 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() rejects dates that are not on the calendar, such as 2023-02-30.
    if (!date.ok())
        return std::nullopt;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t nanos = 0;
    int64_t offset_minutes = 0;
    std::size_t at = 10;
    if (at < text.size()) {
        if (text[at] != 'T' && text[at] != ' ')
            return std::nullopt;
        hour = fixed_digits(text, at + 1, 2);
        minute = fixed_digits(text, at + 4, 2);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || text[at + 3] != ':')
            return std::nullopt;
        at += 6;
        if (at < text.size() && text[at] == ':') {
            second = fixed_digits(text, at + 1, 2);
            if (second < 0 || second > 59)
                return std::nullopt;
            at += 3;
            if (at < text.size() && text[at] == '.') {
                const std::size_t digits = count_digits(text, ++at);
                if (!digits)
                    return std::nullopt;
                // Each fraction digit is worth a tenth of the one before, starting at 100,000,000
                // ns, so ".25" adds 250,000,000. From the tenth digit on the scale is 0, so extra
                // digits are read but add nothing.
                int64_t scale = 100'000'000;
                for (std::size_t end = at + digits; at < end; ++at, scale /= 10)
                    nanos += (text[at] - '0') * scale;
            }
        }
        if (at < text.size() && text[at] == 'Z') {
            ++at;
        } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            const int sign = text[at] == '-' ? -1 : 1;
            const int offset_hours = fixed_digits(text, at + 1, 2);
            // The colon is optional: "+05:30" and "+0530" both give 330 minutes, and `at` moves
            // past 6 or 5 characters.
            const std::size_t colon = at + 3 < text.size() && text[at + 3] == ':' ? 1 : 0;
            const int offset_mins = fixed_digits(text, at + 3 + colon, 2);
            if (offset_hours < 0 || offset_hours > 23 || offset_mins < 0 || offset_mins > 59)
                return std::nullopt;
            offset_minutes = sign * (offset_hours * 60 + offset_mins);
            at += 5 + colon;
        }
        // Anything left after the optional zone, such as trailing blanks, rejects the whole field.
        if (at != text.size())
            return std::nullopt;
    }
    constexpr int64_t nanos_per_minute = 60'000'000'000;
    // Subtracting the offset gives UTC: 10:00+05:30 is 600 - 330 = 270 minutes, which is 04:30.
    // The sum can be negative or longer than a day and is passed on as it is.
    const int64_t minutes = hour * 60 + minute - offset_minutes;
    const int64_t time = minutes * nanos_per_minute + second * 1'000'000'000LL + nanos;
    const double serial = serial_of_civil(year, month, day, time);
    if (!datetime_serial_in_range(serial))
        return std::nullopt;
    return serial;
}

} // namespace

field_value_t classify_field(std::string_view text, bool point_numbers)
{
    field_value_t value;
    if (text.empty())
        return value;
    if (equals_ignoring_case(text, "true") || equals_ignoring_case(text, "false")) {
        value.kind = field_kind_enum::boolean;
        // The text already equals one of the two words, so its first letter decides.
        value.boolean = (text.front() | 0x20) == 't';
        return value;
    }
    switch (numeric_shape(text)) {
    case numeric_shape_enum::integer: {
        // std::from_chars takes no leading plus sign, so it is dropped; a minus stays.
        const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value.integer);
        // Digits beyond int64_t, such as 9223372036854775808, fail and are marked out_of_range.
        if (error != std::errc()) {
            value.kind = field_kind_enum::out_of_range;
        } else {
            // 2147483647 is int32; 2147483648 is int64.
            const bool narrow = value.integer >= INT32_MIN && value.integer <= INT32_MAX;
            value.kind = narrow ? field_kind_enum::int32 : field_kind_enum::int64;
        }
        return value;
    }
    case numeric_shape_enum::point_number: {
        // The early return also skips the timestamp test.
        if (!point_numbers)
            return value;
        const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
        const auto result = fast_float::from_chars(digits.data(), digits.data() + digits.size(), value.number);
        // The parse must consume the whole text. An overflow such as 1e400 ends as out_of_range,
        // whether it is reported as an error or yields an infinite value.
        const bool whole = result.ec == std::errc() && result.ptr == digits.data() + digits.size();
        value.kind = whole && std::isfinite(value.number) ? field_kind_enum::number : field_kind_enum::out_of_range;
        return value;
    }
    case numeric_shape_enum::none:
        break;
    }
    if (const std::optional<double> stamp = parse_timestamp(text)) {
        value.kind = field_kind_enum::timestamp;
        value.timestamp = *stamp;
    }
    return value;
}

} // namespace xq::mta::csv
