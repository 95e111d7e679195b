#include "common/include/datetime/datetime_base.h"

#include <cmath>
#include <limits>

#include "common/include/datetime/civil_days.h"
#include "common/include/runtime_message.h"

namespace xq {

namespace {

using int128_t = __int128;
using datetime_t = datetime_base_t<1900, true>;

constexpr std::int64_t day_length = datetime_t::day_length;
constexpr std::int64_t nanos_per_minute = 60'000'000'000;
// Day number of 1900-03-01 counted from 1970-01-01; before it the 1900 system is one day
// behind the Gregorian count, after it two (the fictitious 1900-02-29 lies between).
constexpr std::int64_t march_1900_day = -25'508;
constexpr int128_t march_1900_boundary = int128_t{march_1900_day} * day_length;

constexpr const char* out_of_range_message = "Date-time out of range.";

std::optional<datetime_t> checked_ticks(int128_t ticks)
{
    if (ticks < std::numeric_limits<std::int64_t>::min() || ticks > std::numeric_limits<std::int64_t>::max()) {
        runtime_message::get().add_msg(out_of_range_message);
        return std::nullopt;
    }
    return datetime_t(static_cast<std::int64_t>(ticks));
}

std::optional<datetime_t> refuse()
{
    runtime_message::get().add_msg(out_of_range_message);
    return std::nullopt;
}

// mantissa x 2^-shift rounded to the nearest integer, ties to even.
int128_t round_shift_right(int128_t value, int shift)
{
    const int128_t quotient = value >> shift; // arithmetic: rounds toward minus infinity
    const int128_t remainder = value & ((int128_t{1} << shift) - 1);
    const int128_t half = int128_t{1} << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0))
        return quotient + 1;
    return quotient;
}

// Nanoseconds from the 1900 system's serial 0 to a civil date plus nanoseconds from its midnight.
// Month 13 is January of the next year, month 0 December of the year before; a day past the
// month's end runs on. Before 1900-03-01 the system is one day behind the Gregorian count, after
// it two: its fictitious 1900-02-29 lies between.
int128_t serial_nanos(std::int64_t year, std::int64_t month, std::int64_t day, int128_t nanos)
{
    const bool fictitious_day = year == 1900 && month == 2 && day == 29;
    const std::int64_t month_index = month - 1;
    const int128_t civil_nanos =
        int128_t{days_from_civil(year + floor_div(month_index, 12), floor_mod(month_index, 12) + 1, day)} * day_length +
        nanos;
    const int128_t lag = fictitious_day || civil_nanos < march_1900_boundary ? day_length : 2 * day_length;
    return civil_nanos + lag + datetime_t::serial_shift;
}

void append_two_digits(std::string& out, std::int64_t value)
{
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

} // namespace

double serial_of_civil(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t nanos)
{
    return static_cast<double>(serial_nanos(year, month, day, nanos)) / 86'400'000'000'000.0;
}

bool datetime_serial_in_range(double serial)
{
    constexpr double after_last_day = 2'958'466;
    static const double first = datetime_t(std::numeric_limits<std::int64_t>::min()).to_serial();
    return serial >= first && serial < after_last_day;
}

std::optional<datetime_t> datetime_t::from_serial(double serial)
{
    // Far beyond either end of the tick range; the bound also keeps the binary exponent
    // below negative, so the exact product only ever needs a rounding shift to the right.
    if (!std::isfinite(serial) || std::fabs(serial) > 1e6)
        return refuse();
    // serial = mantissa x 2^exponent exactly, so the product with the day length is exact
    // in 128 bits and rounds once.
    int exponent = 0;
    const double fraction = std::frexp(serial, &exponent);
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    const int128_t product = int128_t{mantissa} * day_length;
    // A product below 2^100 shifted by 110 or more bits rounds to zero.
    const int128_t ticks = exponent > -110 ? round_shift_right(product, -exponent) : 0;
    return checked_ticks(ticks - serial_shift);
}

std::optional<datetime_t> datetime_t::from_civil(int year, int month, int day, int hour, int minute, double seconds)
{
    const double nanos = std::trunc(seconds * 1e9);
    if (!std::isfinite(nanos) || std::fabs(nanos) > 1e30)
        return refuse();
    const int128_t time = (int128_t{hour} * 60 + minute) * nanos_per_minute + static_cast<int128_t>(nanos);
    return checked_ticks(serial_nanos(year, month, day, time) - serial_shift);
}

double datetime_t::to_serial() const noexcept
{
    return static_cast<double>(int128_t{m_ticks} + serial_shift) / 86'400'000'000'000.0;
}

std::optional<datetime_t> datetime_t::shifted(std::int64_t nanoseconds) const
{
    return checked_ticks(int128_t{m_ticks} + nanoseconds);
}

datetime_t::civil_date_t datetime_t::civil_date__() const
{
    const std::int64_t day_number = floor_div(m_ticks, day_length);
    civil_t civil{};
    if (day_number < march_1900_day)
        civil = civil_from_days(day_number - 1);
    else if (day_number == march_1900_day)
        civil = {1900, 2, 28};
    else if (day_number == march_1900_day + 1)
        civil = {1900, 2, 29};
    else
        civil = civil_from_days(day_number - 2);
    return {civil.year, civil.month, civil.day};
}

int datetime_t::year() const
{
    return static_cast<int>(civil_date__().year);
}

int datetime_t::month() const
{
    return civil_date__().month;
}

int datetime_t::day() const
{
    return civil_date__().day;
}

std::int64_t datetime_t::time_of_day() const noexcept
{
    return floor_mod(m_ticks, day_length);
}

std::string datetime_t::to_utc_string() const
{
    std::string out = std::to_string(year());
    out.push_back('-');
    append_two_digits(out, month());
    out.push_back('-');
    append_two_digits(out, day());

    const std::int64_t nanos = time_of_day();
    if (nanos == 0)
        return out;
    const std::int64_t seconds = nanos / 1'000'000'000;
    out.push_back(' ');
    append_two_digits(out, seconds / 3600);
    out.push_back(':');
    append_two_digits(out, seconds % 3600 / 60);
    out.push_back(':');
    append_two_digits(out, seconds % 60);

    std::int64_t fraction = nanos % 1'000'000'000;
    if (fraction == 0)
        return out;
    std::string digits(9, '0');
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, fraction /= 10)
        *it = static_cast<char>('0' + fraction % 10);
    digits.erase(digits.find_last_not_of('0') + 1);
    out.push_back('.');
    out += digits;
    return out;
}

} // namespace xq
