/*
 * Parses date-time text against a format of "%" specifiers, blanks and literal characters, and
 * turns the collected fields into a serial of the 1900 date system. Each specifier letter selects
 * a registered handler, which is given the remaining text, the count consumed so far and the field
 * map. parse walks the format and the text together, and to_serial then combines the month, day,
 * year, hour, minute, second and offset fields, with defaults. Any mismatch, handler failure or
 * left-over text gives no value rather than an error.
 */
#include "common/include/datetime/timestamp_parser.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "common/include/datetime/text_scan.h"
#include "common/include/general_error.h"

namespace xq {

namespace detail::datetime {

namespace {

using parser_t = timestamp_parser_t<1900, true>;

constexpr std::int64_t nanos_per_minute = 60'000'000'000;

std::int32_t clock_year()
{
    // The year is taken in UTC, since system_clock counts UTC and the value is floored to whole
    // days.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<std::int32_t>(static_cast<int>(std::chrono::year_month_day{today}.year()));
}

template <class T>
const T* find_field(const field_map_t& fields, const char* name)
{
    const auto found = fields.find(name);
    // A field stored under another alternative of the variant counts as missing.
    return found == fields.end() ? nullptr : std::get_if<T>(&found->second);
}

std::int32_t int_field_or(const field_map_t& fields, const char* name, std::int32_t fallback)
{
    const std::int32_t* value = find_field<std::int32_t>(fields, name);
    return value ? *value : fallback;
}

std::int32_t hour_of(const field_map_t& fields)
{
    if (const std::int32_t* hour = find_field<std::int32_t>(fields, "hour"))
        return *hour;
    const std::int32_t* hour12 = find_field<std::int32_t>(fields, "hour12");
    const std::string* ampm = find_field<std::string>(fields, "ampm");
    // A 12-hour value without AM or PM gives midnight's hour.
    if (!hour12 || !ampm)
        return 0;
    // 12 AM is hour 0, and 1 to 11 PM gain 12, so 3 PM is 15. 12 PM and any value outside 1 to 12
    // pass unchanged.
    if (*ampm == "AM")
        return *hour12 == 12 ? 0 : *hour12;
    return *hour12 >= 1 && *hour12 <= 11 ? *hour12 + 12 : *hour12;
}

} // namespace

// The year is read once at load, before any thread of the caller can parse, and never
// written again, so readers need no lock.
const std::int32_t parser_t::m_this_year = clock_year();
// Rounds the clock year down to its century by integer division.
const std::int32_t parser_t::m_century_year = parser_t::m_this_year / 100 * 100;

parser_t::timestamp_parser_t()
{
    init_month_names__();
    init_weekday_names__();
    // Each AM/PM spelling maps to whether it means PM.
    m_ampm_names = {{"AM", false}, {"PM", true}, {"am", false}, {"pm", true}, {"A.M.", false}, {"P.M.", true}};
    register_specifiers__();
}

void parser_t::init_month_names__()
{
    static constexpr const char* short_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* long_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
    for (std::int32_t i = 0; i < 12; ++i) {
        // Months are numbered 1 to 12. emplace keeps the first insert, so "May", listed twice,
        // keeps 5 either way.
        m_month_names.emplace(short_names[i], i + 1);
        m_month_names.emplace(long_names[i], i + 1);
    }
}

void parser_t::init_weekday_names__()
{
    static constexpr const char* short_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* long_names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
    for (std::int32_t i = 0; i < 7; ++i) {
        m_weekday_names.emplace(short_names[i], i);
        m_weekday_names.emplace(long_names[i], i);
    }
}

const specifier_handler_t* parser_t::find_specifier(char key) const
{
    const auto found = m_specifiers.find(key);
    // An unregistered letter gives null, which makes parse fail.
    return found == m_specifiers.end() ? nullptr : &found->second;
}

std::optional<double> parser_t::parse(std::string_view format, std::string_view text) const
{
    if (format.empty())
        return std::nullopt;
    field_map_t fields;
    std::size_t consumed = 0;
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        if (c == '%') {
            if (++at == format.size())
                return std::nullopt;
            // A "*" after "%" is passed on as the skip flag. A format ending after "%" or "%*" is
            // malformed.
            const bool skip = format[at] == '*';
            if (skip && ++at == format.size())
                return std::nullopt;
            std::int32_t width = -1;
            if (is_digit(format[at])) {
                // Width digits saturate at the int32 maximum instead of overflowing. Width stays
                // -1 when none are given.
                std::int64_t digits = 0;
                for (; at < format.size() && is_digit(format[at]); ++at)
                    digits = std::min<std::int64_t>(digits * 10 + (format[at] - '0'),
                                                    std::numeric_limits<std::int32_t>::max());
                if (at == format.size())
                    return std::nullopt;
                width = static_cast<std::int32_t>(digits);
            }
            const specifier_handler_t* handler = find_specifier(format[at++]);
            if (!handler)
                return std::nullopt;
            // Exceptions from a handler become a failed parse. The general_error thrown by
            // to_serial below is not caught here.
            try {
                if (!(*handler)(text, consumed, fields, skip, width))
                    return std::nullopt;
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else if (is_blank(c)) {
            // A format blank calls skip_blanks on the text instead of matching one character.
            skip_blanks(text, consumed);
            ++at;
        } else {
            if (text.empty() || text.front() != c)
                return std::nullopt;
            advance(text, consumed, 1);
            ++at;
        }
    }
    // Text the format did not consume makes the whole parse fail.
    if (!text.empty())
        return std::nullopt;
    return to_serial(fields);
}

std::optional<double> parser_t::to_serial(const field_map_t& fields) const
{
    const std::int32_t* month = find_field<std::int32_t>(fields, "month");
    if (!month)
        throw general_error("The date-time text gives no month.");
    const double* seconds = find_field<double>(fields, "second");
    const double nanos = std::trunc((seconds ? *seconds : 0.0) * 1e9);
    // The text named a local time at that offset; the value is UTC.
    const std::int64_t minutes = std::int64_t{hour_of(fields)} * 60 + int_field_or(fields, "minute", 0) -
                                 int_field_or(fields, "offset_minutes", 0);
    // Beyond a few decades of seconds no date of the range is left; the bound keeps the sum in 64 bits.
    if (!(std::fabs(nanos) < 4e18))
        return std::nullopt;
    // The year falls back to the clock year read at load, and the day to 1. Times beyond a day, or
    // negative after the offset, carry into neighbouring days through serial_of_civil: 23:30 at
    // offset -60 becomes 1,470 minutes, half past midnight of the next day.
    const double serial = serial_of_civil(int_field_or(fields, "year", m_this_year), *month,
                                          int_field_or(fields, "day", 1),
                                          minutes * nanos_per_minute + static_cast<std::int64_t>(nanos));
    if (!datetime_serial_in_range(serial))
        return std::nullopt;
    return serial;
}

} // namespace detail::datetime

// Built while the library is loaded, after the clock year above (same unit, so in order).
const detail::datetime::timestamp_parser_t<1900, true> datetime_base_t<1900, true>::m_parser;

} // namespace xq
