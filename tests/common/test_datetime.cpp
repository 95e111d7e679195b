/*
 * Checks `datetime_base_t<1900, true>`, which holds a date-time as a signed 64-bit nanosecond tick
 * count and converts it to and from day serials and civil fields. Under this calendar serial 60 is
 * 1900-02-29 and later serials follow it, so serial 61 is March 1. Out-of-range input gives an
 * empty optional and sets the runtime message "Date-time out of range.".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/include/datetime/datetime_base.h"
#include "common/include/runtime_message.h"

namespace {

using datetime_t = xq::datetime_base_t<1900, true>;

// Flags an empty result but returns a default value so the calling test can go on.
datetime_t from_serial(double serial)
{
    const auto value = datetime_t::from_serial(serial);
    EXPECT_TRUE(value.has_value()) << serial;
    return value.value_or(datetime_t{});
}

datetime_t from_civil(int y, int m, int d, int h = 0, int mi = 0, double s = 0.0)
{
    const auto value = datetime_t::from_civil(y, m, d, h, mi, s);
    EXPECT_TRUE(value.has_value()) << y << "-" << m << "-" << d;
    return value.value_or(datetime_t{});
}

// Serials count days, and the fraction is the time of day, so 0.5 stays on 1899-12-31. Serials
// below zero step back past serial 0, so -1 is 1899-12-30.
TEST(Datetime, SerialsGiveThe1900Calendar)
{
    struct {
        double serial;
        int year, month, day;
    } const cases[] = {
        {0, 1899, 12, 31},  {1, 1900, 1, 1},  {58, 1900, 2, 27},    {59, 1900, 2, 28},  {60, 1900, 2, 29},
        {61, 1900, 3, 1},   {62, 1900, 3, 2}, {25569, 1970, 1, 1},  {36526, 2000, 1, 1}, {45657.75, 2024, 12, 31},
        {-1, 1899, 12, 30}, {0.5, 1899, 12, 31},
    };
    for (const auto& c : cases) {
        const datetime_t value = from_serial(c.serial);
        EXPECT_EQ(value.year(), c.year) << c.serial;
        EXPECT_EQ(value.month(), c.month) << c.serial;
        EXPECT_EQ(value.day(), c.day) << c.serial;
    }
}

// The inverse of `from_serial`: 18:00 adds 0.75 to the day's serial 45657.
TEST(Datetime, CivilDatesGiveSerials)
{
    EXPECT_EQ(from_civil(1900, 2, 28).to_serial(), 59.0);
    EXPECT_EQ(from_civil(1900, 2, 29).to_serial(), 60.0);
    EXPECT_EQ(from_civil(1900, 3, 1).to_serial(), 61.0);
    EXPECT_EQ(from_civil(1900, 1, 1).to_serial(), 1.0);
    EXPECT_EQ(from_civil(1970, 1, 1).to_serial(), 25569.0);
    EXPECT_EQ(from_civil(2024, 12, 31, 18, 0, 0).to_serial(), 45657.75);
    // Past 2192-04-08 the tick count plus the serial shift no longer fits 64 bits.
    EXPECT_EQ(from_civil(2200, 1, 1).to_serial(), 109575.0);
    EXPECT_EQ(from_serial(109575.0).ticks(), from_civil(2200, 1, 1).ticks());
    EXPECT_EQ(from_civil(2262, 1, 1).to_serial(), 132220.0);
    EXPECT_EQ(from_serial(132220.0).to_utc_string(), "2262-01-01");
}

// Out-of-range fields carry into the next larger field. Month 13 is January of the next year,
// month 0 is December of the year before and month -11 is January of the year before. April 31 is
// May 1, and 25 h 61 min is 02:01 the next day.
TEST(Datetime, CivilFieldsRunOnPastTheirEnds)
{
    EXPECT_EQ(from_civil(2023, 13, 1).to_utc_string(), "2024-01-01");
    EXPECT_EQ(from_civil(2024, 0, 15).to_utc_string(), "2023-12-15");
    EXPECT_EQ(from_civil(2024, -11, 1).to_utc_string(), "2023-01-01");
    EXPECT_EQ(from_civil(2024, 4, 31).to_utc_string(), "2024-05-01");
    EXPECT_EQ(from_civil(2024, 1, 1, 25, 61, 0).to_utc_string(), "2024-01-02 02:01:00");
    // Seconds are truncated toward zero to whole nanoseconds.
    EXPECT_EQ(from_civil(1970, 1, 1, 0, 0, -0.5).to_utc_string(), "1969-12-31 23:59:59.5");
}

TEST(Datetime, SerialRoundsExactProductToNearestNanosecondTiesToEven)
{
    // Adds `serial_shift` back so the count starts at serial 0 rather than at tick 0.
    auto nanos_of = [](double serial) { return from_serial(serial).ticks() + datetime_t::serial_shift; };
    // The day length is 2^16 times an odd number, so 2^-17 days is an exact half nanosecond.
    EXPECT_EQ(nanos_of(std::ldexp(1.0, -17)), 659'179'688);
    // 2^-17 days is 659179687.5 ns, which rounds to even as 659179688. Three times that is
    // 1977539062.5 ns, which rounds to even as 1977539062.
    EXPECT_EQ(nanos_of(std::ldexp(3.0, -17)), 1'977'539'062);
    // Far from zero a double product would be off by hundreds of nanoseconds.
    EXPECT_EQ(nanos_of(100000.0 + std::ldexp(1.0, -20)), 8'640'000'000'082'397'461);
    // Negative serials round the same way: 2^-20 days is 82397460.9375 ns, which gives 82397461
    // beyond the whole day.
    EXPECT_EQ(nanos_of(-1.0 - std::ldexp(1.0, -20)), -86'400'082'397'461);
}

// A time of exactly midnight prints as the date alone. Fractional seconds print with no trailing
// zeros, up to nine digits.
TEST(Datetime, UtcText)
{
    struct {
        datetime_t value;
        const char* text;
    } const cases[] = {
        {from_serial(45657.75), "2024-12-31 18:00:00"},
        {from_serial(45657), "2024-12-31"},
        {from_serial(60), "1900-02-29"},
        {from_serial(60.25), "1900-02-29 06:00:00"},
        {from_serial(0.5), "1899-12-31 12:00:00"},
        {from_civil(1950, 6, 1, 12, 30, 15.25), "1950-06-01 12:30:15.25"},
        {from_civil(2024, 1, 1, 0, 0, 0.005), "2024-01-01 00:00:00.005"},
        {from_civil(2024, 1, 1, 23, 59, 59.12), "2024-01-01 23:59:59.12"},
        {datetime_t(1), "1969-12-30 00:00:00.000000001"}, // tick 0 is serial 25567
        // The extremes of the tick count, where a day boundary below them is out of range.
        {datetime_t(std::numeric_limits<std::int64_t>::max()), "2262-04-09 23:47:16.854775807"},
        {datetime_t(std::numeric_limits<std::int64_t>::min()), "1677-09-20 00:12:43.145224192"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.to_utc_string(), c.text);
}

TEST(Datetime, RefusesWhatTheTickCountCannotHold)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The message is cleared before each case, so a leftover message from an earlier case cannot
    // satisfy the check.
    for (double serial : {2958465.0 /* 9999-12-31 */, 132319.0, -81185.0, 1e300, nan, inf, -inf}) {
        xq::runtime_message::get().add_msg("");
        EXPECT_FALSE(datetime_t::from_serial(serial).has_value()) << serial;
        EXPECT_STREQ(xq::run_msg(), "Date-time out of range.");
    }
    // These values just inside the refused ones show where each bound lies.
    EXPECT_TRUE(datetime_t::from_serial(132318.99).has_value());
    EXPECT_TRUE(datetime_t::from_serial(-81184.99).has_value());

    xq::runtime_message::get().add_msg("");
    // Civil input is refused for a year outside the tick range, for times one second past either
    // extreme, for NaN or huge seconds, and for fields at `int` maximum.
    EXPECT_FALSE(datetime_t::from_civil(3000, 1, 1, 0, 0, 0).has_value());
    EXPECT_STREQ(xq::run_msg(), "Date-time out of range.");
    EXPECT_FALSE(datetime_t::from_civil(9999, 12, 31, 0, 0, 0).has_value());
    EXPECT_FALSE(datetime_t::from_civil(1600, 1, 1, 0, 0, 0).has_value());
    EXPECT_FALSE(datetime_t::from_civil(2262, 4, 9, 23, 47, 17).has_value());
    EXPECT_FALSE(datetime_t::from_civil(1677, 9, 20, 0, 12, 43).has_value());
    EXPECT_FALSE(datetime_t::from_civil(2024, 1, 1, 0, 0, nan).has_value());
    EXPECT_FALSE(datetime_t::from_civil(2024, 1, 1, 0, 0, 1e300).has_value());
    EXPECT_FALSE(datetime_t::from_civil(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                        std::numeric_limits<int>::max(), 0, 0, 0)
                     .has_value());
    EXPECT_EQ(from_civil(2262, 4, 9, 23, 47, 16.85).to_utc_string(), "2262-04-09 23:47:16.85");
    EXPECT_EQ(from_civil(1677, 9, 20, 0, 12, 43.2).to_utc_string(), "1677-09-20 00:12:43.2");
    // Hours far out of line that still land inside the range are a valid date-time.
    EXPECT_EQ(from_civil(3000, 1, 1, -24 * 365 * 1000, 0, 0).year(), 2000);

    // `shifted` gives an empty optional when the result would pass the tick count's maximum.
    const datetime_t top(std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(top.shifted(1).has_value());
    EXPECT_EQ(top.shifted(-1)->ticks(), std::numeric_limits<std::int64_t>::max() - 1);
}

} // namespace
