/*
 * Formats a day serial with a time fraction as "YYYY-MM-DD hh:mm:ss.fff", and plain numbers with
 * up to 15 significant digits. Day 1 is 1900-01-01, day 60 is printed as the text 1900-02-29, and
 * day 61 is 1900-03-01. The time prints only when it is not zero, and the milliseconds print with
 * their trailing zeros dropped. Non-finite or huge serials fall back to the number format.
 */
#include "common/include/value_text.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace xq {

namespace {

constexpr int64_t millis_per_day = 86'400'000;
// Serial day of 1970-01-01, and the first serial after the fictitious 1900-02-29.
constexpr int64_t epoch_serial = 25569;
constexpr int64_t fictitious_leap_day = 60;
// Far beyond 9999-12-31, yet small enough for exact milliseconds in 64 bits.
constexpr double max_serial = 1e9;

// Rounds toward negative infinity: floor_div(-1, 86400000) is -1, not 0.
int64_t floor_div(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

} // namespace

void append_serial_datetime(std::string& out, double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > max_serial) {
        append_number(out, serial);
        return;
    }
    // Rounding to whole milliseconds first lets 0.99999999999 carry over to day 1 at time 0
    // instead of printing a time just below midnight.
    const int64_t millis = std::llround(serial * static_cast<double>(millis_per_day));
    const int64_t day = floor_div(millis, millis_per_day);
    // The floored day keeps time within 0..86399999: serial -0.25 gives day -1 and time 64800000,
    // which prints as 18:00:00.
    int64_t time = millis - day * millis_per_day;
    char buffer[64];
    if (day == fictitious_leap_day) {
        out += "1900-02-29";
    } else {
        // Serials before the fictitious day count one day fewer from the epoch.
        const int64_t from_epoch = day > fictitious_leap_day ? day - epoch_serial : day - epoch_serial + 1;
        const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{from_epoch}}};
        const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                                         static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        out.append(buffer, static_cast<std::size_t>(length));
    }
    if (time == 0)
        return;
    // Serial 1.5 plus one millisecond gives time 43200001, which prints as 12:00:00 and then .001.
    const int64_t fraction = time % 1000;
    time /= 1000;
    int length = std::snprintf(buffer, sizeof buffer, " %02d:%02d:%02d", static_cast<int>(time / 3600),
                               static_cast<int>(time / 60 % 60), static_cast<int>(time % 60));
    out.append(buffer, static_cast<std::size_t>(length));
    if (fraction == 0)
        return;
    length = std::snprintf(buffer, sizeof buffer, ".%03d", static_cast<int>(fraction));
    // The fraction is not zero here, so a non-zero digit always stops this loop; a fraction of 120
    // prints ".12".
    while (buffer[length - 1] == '0')
        --length;
    out.append(buffer, static_cast<std::size_t>(length));
}

void append_number(std::string& out, double value)
{
    char buffer[32];
    // Infinities and NaN from append_serial_datetime also land here.
    const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
    out.append(buffer, static_cast<std::size_t>(length));
}

} // namespace xq
