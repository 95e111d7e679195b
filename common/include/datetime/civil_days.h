#pragma once

#include <cstdint>

namespace xq {

// Quotient and remainder rounded toward minus infinity, for day and time arithmetic on
// instants before an epoch.
std::int64_t floor_div(std::int64_t a, std::int64_t b);
std::int64_t floor_mod(std::int64_t a, std::int64_t b);

struct civil_t {
    std::int64_t year;
    int month;
    int day;
};

// Proleptic Gregorian day count from 1970-01-01; month 1..12, the day may run past the
// month's end (or before its start) and simply counts on.
std::int64_t days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day);
// The calendar date of a day count from 1970-01-01.
civil_t civil_from_days(std::int64_t days);
// Whether the proleptic Gregorian calendar has that day (month 1..12, day within its month).
bool is_calendar_date(std::int64_t year, std::int64_t month, std::int64_t day);

} // namespace xq
