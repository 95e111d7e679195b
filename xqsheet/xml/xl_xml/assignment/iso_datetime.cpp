/*
 * Turns ISO 8601 date, date-time or time text into a spreadsheet serial: whole days in the chosen
 * date system plus the time of day as a fraction of a day. take_digits, take and take_time each
 * consume from the front of a string_view shared by reference and report a mismatch by returning
 * false or nullopt. iso_datetime_serial chains them and refuses any text left over.
 */
#include "xqsheet/xml/xl_xml/assignment/iso_datetime.h"

#include "common/include/ascii.h"
#include "common/include/datetime/civil_days.h"
#include "common/include/datetime/datetime_base.h"

namespace xq {

namespace {

constexpr double seconds_per_day = 86400.0;
// Days from 1900-01-01 (serial 1 of the 1900 system, which also counts 1900-02-29) to
// 1904-01-01 (serial 0 of the 1904 system).
constexpr double date1904_shift = 1462.0;

// Reads exactly count digits from the front of the text.
bool take_digits(std::string_view& text, std::size_t count, int& value) noexcept
{
    if (text.size() < count)
        return false;
    // On failure the value may hold a partial number and the text is not consumed. Callers give up
    // at once, so neither matters.
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!is_digit(text[i]))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(count);
    return true;
}

bool take(std::string_view& text, char c) noexcept
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// "hh:mm" with optional ":ss" and a fraction of a second, as seconds since midnight.
std::optional<double> take_time(std::string_view& text) noexcept
{
    int hour = 0;
    int minute = 0;
    // "24:00" and "12:60" are refused. Hours and minutes need exactly two digits, so "9:30" fails
    // too.
    if (!take_digits(text, 2, hour) || !take(text, ':') || !take_digits(text, 2, minute) || hour > 23 || minute > 59)
        return std::nullopt;
    double seconds = 0;
    if (take(text, ':')) {
        int whole = 0;
        if (!take_digits(text, 2, whole) || whole > 59)
            return std::nullopt;
        seconds = whole;
        if (take(text, '.')) {
            double scale = 0.1;
            const std::size_t before = text.size();
            while (!text.empty() && is_digit(text.front())) {
                seconds += (text.front() - '0') * scale;
                scale /= 10;
                text.remove_prefix(1);
            }
            // A dot with no digit after it, as in "13:45:30.", is refused. "13:45:30.25" gives
            // 13*3600 + 45*60 + 30.25 = 49530.25 seconds.
            if (text.size() == before)
                return std::nullopt;
        }
    }
    return hour * 3600.0 + minute * 60.0 + seconds;
}

} // namespace

std::optional<double> iso_datetime_serial(std::string_view text, bool date1904)
{
    // A time alone is known by ':' at index 2. "13:45" gives 49500 / 86400, about 0.5729, whatever
    // the date system.
    if (text.size() > 2 && text[2] == ':') {
        const std::optional<double> time = take_time(text);
        if (!time || !text.empty())
            return std::nullopt;
        return *time / seconds_per_day;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    if (!take_digits(text, 4, year) || !take(text, '-') || !take_digits(text, 2, month) || !take(text, '-')
        || !take_digits(text, 2, day) || !is_calendar_date(year, month, day))
        return std::nullopt;
    double seconds = 0;
    if (take(text, 'T')) {
        const std::optional<double> time = take_time(text);
        if (!time)
            return std::nullopt;
        seconds = *time;
        // 'Z' is only taken after a time, so "2024-01-31Z" leaves text over and is refused, as is
        // an offset such as "+02:00".
        take(text, 'Z');
    }
    if (!text.empty())
        return std::nullopt;
    const double serial = serial_of_civil(year, month, day, 0) - (date1904 ? date1904_shift : 0.0);
    // In the 1904 system "1904-01-01" gives 1462 - 1462 = 0 and is kept, while "1903-12-31" gives
    // -1 and is refused.
    if (serial < (date1904 ? 0.0 : 1.0))
        return std::nullopt;
    // "2024-01-31T12:00" adds 43200 / 86400 = 0.5 to the day's serial.
    return serial + seconds / seconds_per_day;
}

} // namespace xq
