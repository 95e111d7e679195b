/*
 * Converts between proleptic Gregorian dates and day numbers, where 0 is the Unix epoch day. The
 * division helpers round toward minus infinity, so negative day numbers work.
 */
#include "common/include/datetime/civil_days.h"

namespace xq {

std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // Built-in division truncates toward zero. When the signs differ and there is a remainder, the
    // quotient is lowered, so floor_div(-1, 400) is -1, not 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t floor_mod(std::int64_t a, std::int64_t b)
{
    const std::int64_t r = a % b;
    return (r != 0 && (r < 0) != (b < 0)) ? r + b : r;
}

std::int64_t days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    // Years are counted from March, putting any leap day last. Each 400-year era has 146,097 days,
    // and 719,468 makes the epoch day 0: its year becomes 1969, era 4, day of era 135,080, and 4 ×
    // 146,097 + 135,080 − 719,468 is 0.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floor_div(year, 400);
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146'097 + day_of_era - 719'468;
}

civil_t civil_from_days(std::int64_t days)
{
    days += 719'468;
    const std::int64_t era = floor_div(days, 146'097);
    const std::int64_t day_of_era = days - era * 146'097;
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
    const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool is_calendar_date(std::int64_t year, std::int64_t month, std::int64_t day)
{
    static constexpr int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= month_days[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace xq
