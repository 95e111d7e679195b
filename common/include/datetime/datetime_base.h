#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace xq {

namespace detail::datetime {
template <int Epoch, bool CountsFeb29>
class timestamp_parser_t;
}

template <int Epoch, bool CountsFeb29>
class datetime_base_t;

// A point in time as signed nanoseconds, laid out so that whole days match the serial
// day numbers of the 1900 date system, fictitious 1900-02-29 (serial 60) included.
// No other date system is represented.
template <>
class datetime_base_t<1900, true> {
public:
    static constexpr std::int64_t day_length = 86'400'000'000'000;
    // Nanoseconds in the 25,567 days from 1900-01-01 to 1970-01-01.
    static constexpr std::int64_t serial_shift = 2'208'988'800'000'000'000;

    constexpr datetime_base_t() noexcept = default;
    constexpr explicit datetime_base_t(std::int64_t ticks) noexcept : m_ticks(ticks) {}

    // Both refuse (last message, no value) what the tick count cannot hold, and a
    // serial or seconds value that is not finite.
    static std::optional<datetime_base_t> from_serial(double serial);
    static std::optional<datetime_base_t> from_civil(int year, int month, int day, int hour, int minute,
                                                     double seconds);

    constexpr std::int64_t ticks() const noexcept { return m_ticks; }
    double to_serial() const noexcept;

    // The same instant moved by the given nanoseconds; refused when it leaves the range.
    std::optional<datetime_base_t> shifted(std::int64_t nanoseconds) const;

    int year() const;
    int month() const;
    int day() const;
    // Nanoseconds since midnight, 0 to day_length - 1.
    std::int64_t time_of_day() const noexcept;

    // "2024-12-31", "2024-12-31 18:00:00" or "1950-06-01 12:30:15.25".
    std::string to_utc_string() const;

    friend constexpr auto operator<=>(const datetime_base_t&, const datetime_base_t&) = default;

    static const detail::datetime::timestamp_parser_t<1900, true> m_parser;

private:
    struct civil_date_t {
        std::int64_t year;
        int month;
        int day;
    };
    civil_date_t civil_date__() const;

    std::int64_t m_ticks = 0;
};

// The 1900-system serial of a civil date and the nanoseconds from its midnight (of any sign or
// size: they may move the day), counted as from_civil() counts but apart from the date-time
// type's clock, so that the file format's dates to 9999-12-31 convert too. 1900-02-29 is the
// system's serial 60; month 13 is January of the next year. Rounded as to_serial() rounds, so
// both give the same serial wherever the clock holds the instant.
double serial_of_civil(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t nanos);

// Whether a serial is a date-time cells take: from the first instant of the date-time type's
// clock (1677-09-20 00:12:43) to the end of 9999-12-31 (serial 2,958,465 in the 1900 system;
// 2,957,003 in the 1904 system).
bool datetime_serial_in_range(double serial);

} // namespace xq
