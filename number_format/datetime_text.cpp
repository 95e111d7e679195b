/*
 * Renders a date-time rule for a serial day number in the 1900 or 1904 date system. datetime_text
 * turns away serials outside the shown range, rounds once to whole seconds or to the rule's finest
 * fraction-of-second width, splits the ticks into day, second of day and fraction, converts the
 * day to a calendar date, then writes each token in order. Any token it cannot render empties the
 * whole result.
 */
#include "number_format/datetime_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "number_format/token_text.h"

namespace xq::numfmt {

namespace {

// The first serials past 9999-12-31: a time on that last day still shows.
constexpr double after_last_day_1900 = 2958466;
constexpr double after_last_day_1904 = 2957004;
constexpr std::int64_t seconds_a_day = 86400;

constexpr const char* month_names[] = {"January", "February", "March", "April", "May", "June", "July",
                                       "August", "September", "October", "November", "December"};
constexpr const char* day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct civil_t {
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    int weekday = 0; // 0 for Sunday
};

// The proleptic Gregorian date `days` after 1970-01-01.
civil_t civil_from_days(std::int64_t days)
{
    days += 719468;
    // Division is floored for negative counts; months count from March, which puts a leap day at
    // the end of its year and is why January and February add one to the year.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t of_era = days - era * 146097;
    const std::int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
    const std::int64_t day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
    civil_t out;
    out.day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    out.month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    out.year = year_of_era + era * 400 + (out.month <= 2 ? 1 : 0);
    return out;
}

civil_t date_of(std::int64_t serial_day, bool date1904)
{
    constexpr std::int64_t days_1899_12_30 = -25569;
    constexpr std::int64_t days_1904_01_01 = -24107;
    if (date1904) {
        civil_t out = civil_from_days(days_1904_01_01 + serial_day);
        // Serial 0 here is 1904-01-01 with weekday (0 + 5) % 7 = 5, a Friday.
        out.weekday = static_cast<int>((serial_day + 5) % 7);
        return out;
    }
    civil_t out;
    // The 1900 system counts a 29 February 1900 at serial 60 and shows serial 0 as day 0 of
    // January; serials below 60 get one day back, so serial 1 is 1900-01-01.
    if (serial_day == 60)
        out = civil_t{1900, 2, 29, 0};
    else if (serial_day == 0)
        out = civil_t{1900, 1, 0, 0};
    else
        out = civil_from_days(days_1899_12_30 + serial_day + (serial_day < 60 ? 1 : 0));
    // Serial 1 gives (1 + 6) % 7 = 0, a Sunday.
    out.weekday = static_cast<int>((serial_day + 6) % 7);
    return out;
}

std::string padded(std::int64_t value, int width)
{
    std::string text = std::to_string(value);
    // Only pads, never cuts: padded(7, 2) is "07" and padded(2024, 2) stays "2024".
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// Whether the code shows a date or a time of day: a date part, a clock hour or AM/PM, or no
// elapsed part at all (`mm:ss` reads the clock). `[h]:mm:ss` shows neither.
bool shows_date_or_clock(const datetime_rule_t& rule)
{
    bool elapsed = false;
    for (const token_t& t : rule.tokens) {
        if (t.kind != token_kind::date_part && t.kind != token_kind::time_part)
            continue;
        switch (t.get_part()) {
        case dt_part::elapsed_hours:
        case dt_part::elapsed_minutes:
        case dt_part::elapsed_seconds: elapsed = true; break;
        case dt_part::minute:
        case dt_part::second:
        case dt_part::fraction_of_second: break;
        default: return true;
        }
    }
    return !elapsed;
}

} // namespace

std::optional<std::string> datetime_text(const datetime_rule_t& rule, double serial, bool date1904)
{
    const double after_last_day = date1904 ? after_last_day_1904 : after_last_day_1900;
    // The negated test also turns away NaN.
    if (!(serial >= 0) || serial >= after_last_day)
        return std::nullopt;
    int places = 0;
    for (const token_t& t : rule.tokens)
        if (t.kind == token_kind::time_part && t.get_part() == dt_part::fraction_of_second)
            places = std::max(places, t.width);
    // Ticks are seconds times 10^places: with "ss.00", a serial of 0.5 becomes 43200 × 100 =
    // 4320000 ticks.
    const auto scale = static_cast<std::int64_t>(std::pow(10, places));
    // A time on 9999-12-31 that would round into the next day shows that day's last instant, as
    // no year after 9999 is shown; an elapsed time shows no date and rounds as on any day.
    const auto rounded = static_cast<std::int64_t>(std::llround(serial * static_cast<double>(seconds_a_day * scale)));
    const std::int64_t last_tick = static_cast<std::int64_t>(after_last_day) * seconds_a_day * scale - 1;
    // In the 1900 system with no fraction, 2958465.99999 rounds to 2958466 × 86400 ticks and is
    // held one tick lower, 23:59:59 on the last day.
    const std::int64_t ticks = shows_date_or_clock(rule) ? std::min(last_tick, rounded) : rounded;
    const std::int64_t seconds = ticks / scale;
    const std::int64_t fraction = ticks % scale;
    const std::int64_t day = seconds / seconds_a_day;
    const std::int64_t of_day = seconds % seconds_a_day;
    const civil_t date = date_of(day, date1904);
    const std::int64_t hour = of_day / 3600;
    std::string out;
    for (const token_t& t : rule.tokens) {
        // Tokens other than parts go through token_text; one it cannot render empties the whole
        // result.
        if (t.kind != token_kind::date_part && t.kind != token_kind::time_part) {
            const std::optional<std::string> text = token_text(t);
            if (!text)
                return std::nullopt;
            out += *text;
            continue;
        }
        // hour comes from the second of the day, so pm holds from 12:00:00 to 23:59:59.
        const bool pm = hour >= 12;
        switch (t.get_part()) {
        case dt_part::year: out += t.width == 2 ? padded(date.year % 100, 2) : padded(date.year, 4); break;
        // Widths 1 and 2 give the number, 3 a short name such as "Jan", 4 the full name and 5 the
        // first letter.
        case dt_part::month:
            if (t.width <= 2)
                out += padded(date.month, t.width);
            else if (t.width == 5)
                out += month_names[date.month - 1][0];
            else
                out += std::string(month_names[date.month - 1]).substr(0, t.width == 3 ? 3 : std::string::npos);
            break;
        case dt_part::day:
            if (t.width <= 2)
                out += padded(date.day, t.width);
            else
                out += std::string(day_names[date.weekday]).substr(0, t.width == 3 ? 3 : std::string::npos);
            break;
        // In 12-hour mode both 0 and 12 show as 12, and 13 shows as 1.
        case dt_part::hour: out += padded(rule.twelve_hour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, t.width); break;
        case dt_part::minute: out += padded(of_day / 60 % 60, t.width); break;
        case dt_part::second: out += padded(of_day % 60, t.width); break;
        // The fraction is padded to the rule's widest width and then cut to this token's width:
        // with places 3 and fraction 50, a width-2 part shows ".05".
        case dt_part::fraction_of_second: out.append(1, '.').append(padded(fraction, places), 0, static_cast<std::size_t>(t.width)); break;
        // Elapsed parts count from serial 0 across days: 1.5 days shows 36 under "[h]" and 2160
        // under "[mm]".
        case dt_part::elapsed_hours: out += padded(seconds / 3600, t.width); break;
        case dt_part::elapsed_minutes: out += padded(seconds / 60, t.width); break;
        case dt_part::elapsed_seconds: out += padded(seconds, t.width); break;
        case dt_part::ampm: out += pm ? "PM" : "AM"; break;
        case dt_part::ampm_a_p: out += pm ? "p" : "a"; break;
        case dt_part::ampm_a_P: out += pm ? "P" : "a"; break;
        case dt_part::ampm_A_p: out += pm ? "p" : "A"; break;
        case dt_part::ampm_A_P: out += pm ? "P" : "A"; break;
        // Any other part, such as a day name or an era, yields no text at all.
        default: return std::nullopt;
        }
    }
    return out;
}

} // namespace xq::numfmt
