#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <utf8.h>

#include "common/include/a1.h"
#include "common/include/datetime/civil_days.h"
#include "common/include/datetime/datetime_base.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "xqcells/xqcells.h"

// The conversion helpers: texts to caller buffers, A1 references, colours, and serial dates of
// the 1900 and 1904 date systems. They keep no state; failures go to the last-message channel.
namespace {

static_assert(sizeof(wchar_t) == 4, "wide texts are UTF-32");

using datetime_t = xq::datetime_base_t<1900, true>;

// The result of the time encoders for invalid input: the smallest positive normal double.
constexpr double invalid_time = 2.2250738585072014e-308;
constexpr std::int64_t millis_per_day = 86'400'000;
constexpr std::int64_t nanos_per_milli = 1'000'000;
constexpr std::int64_t nanos_per_second = 1'000'000'000;
// Serials further out would give years that an int does not hold; they are not decoded.
constexpr double max_serial = 1e11;
// Serial 60 of the 1900 system is 1900-02-29, a day the calendar does not have.
constexpr double fictitious_serial = 60.0;

// Day counts of the two systems' first days from 1970-01-01.
const std::int64_t day_1900 = xq::days_from_civil(1900, 1, 1);
const std::int64_t day_1904 = xq::days_from_civil(1904, 1, 1);

void put(int* out, std::int64_t value)
{
    if (out)
        *out = static_cast<int>(value);
}

// Copies the text and its terminator when a buffer is given; the result is the text's length.
int hand_out(std::string_view text, char* buffer)
{
    if (buffer) {
        std::memcpy(buffer, text.data(), text.size());
        buffer[text.size()] = '\0';
    }
    return static_cast<int>(text.size());
}

bool is_fictitious_day(int year, int month, int day)
{
    return year == 1900 && month == 2 && day == 29;
}

// Arguments are checked as given, never narrowed first, so that no out-of-range month or day
// wraps into a valid one.
bool valid_date(int year, int month, int day)
{
    return year >= -32767 && year <= 32767 && xq::is_calendar_date(year, month, day);
}

// Milliseconds since midnight; the millisecond may be negative or pass a day.
std::optional<std::int64_t> millis_of_time(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return std::int64_t{hour} * 3'600'000 + std::int64_t{minute} * 60'000 + std::int64_t{second} * 1000 +
           millisecond;
}

// Whole days since the system's first day and a time in milliseconds as a serial; the 1900
// system skips its fictitious day from 1900-03-01 on.
double to_serial(std::int64_t days, std::int64_t millis, bool system_1900)
{
    const std::int64_t whole_days = days + xq::floor_div(millis, millis_per_day);
    const double fraction = static_cast<double>(xq::floor_mod(millis, millis_per_day)) / millis_per_day;
    const std::int64_t shift = !system_1900 ? 0 : whole_days <= 58 ? 1 : 2;
    return static_cast<double>(whole_days + shift) + fraction;
}

struct split_serial_t {
    std::int64_t day;
    std::int64_t nanos;
};

// Whole days and the time of day in whole nanoseconds, the fraction times the day length
// rounded once (ties to even). Kept apart, so that serials beyond the date-time type's
// nanosecond range (1677 to 2262) still decode.
std::optional<split_serial_t> split_serial(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > max_serial)
        return std::nullopt;
    const double whole = std::floor(serial);
    // A fraction of a day always lies within the date-time type's range.
    const std::int64_t nanos = datetime_t::from_serial(serial - whole)->ticks() + datetime_t::serial_shift;
    const auto day = static_cast<std::int64_t>(whole);
    if (nanos == datetime_t::day_length)
        return split_serial_t{day + 1, 0};
    return split_serial_t{day, nanos};
}

std::optional<xq::civil_t> date_of_1900_serial(double serial)
{
    if (!std::isfinite(serial))
        return std::nullopt;
    const double whole = std::trunc(serial);
    if (whole == 0.0)
        return xq::civil_t{1900, 1, 0};
    if (whole == fictitious_serial)
        return xq::civil_t{1900, 2, 29};
    const auto split = split_serial(serial - (whole < fictitious_serial ? 1.0 : 2.0));
    if (!split)
        return std::nullopt;
    return xq::civil_from_days(day_1900 + split->day);
}

std::optional<xq::civil_t> date_of_1904_serial(double serial)
{
    const auto split = split_serial(serial);
    if (!split)
        return std::nullopt;
    return xq::civil_from_days(day_1904 + split->day);
}

void put_date(const std::optional<xq::civil_t>& date, int* year, int* month, int* day)
{
    if (!date)
        return;
    put(year, date->year);
    put(month, date->month);
    put(day, date->day);
}

void put_time(double serial, int* hour, int* minute, int* second, int* millisecond)
{
    const auto split = split_serial(serial);
    if (!split)
        return;
    const std::int64_t seconds = split->nanos / nanos_per_second;
    put(hour, seconds / 3600);
    put(minute, seconds % 3600 / 60);
    put(second, seconds % 60);
    put(millisecond, split->nanos % nanos_per_second / nanos_per_milli);
}

int past_the_sheet(const char* reference)
{
    xq::runtime_message::get().add_msg(std::string("The reference is past the sheet's last row or column: ") + reference);
    return 0;
}

// A cell of the sheet, as the formula parser takes it: a row or column past the last one is
// refused, whatever its size.
int reference_to_row_col(const char* reference, int* row, int* col)
{
    xq::coord_t ref;
    try {
        xq::string_to_ref(reference, ref);
    } catch (const std::out_of_range&) {
        return past_the_sheet(reference);
    }
    if (ref.row < 1 || ref.col < 1)
        return 0;
    const xq::Limits& limits = xq::Limits::get();
    if (!limits.valid_row(ref.row) || !limits.valid_col(ref.col))
        return past_the_sheet(reference);
    put(row, ref.row);
    put(col, ref.col);
    return 1;
}

} // namespace

extern "C" {

const char* run_msg(void)
{
    return xq::run_msg();
}

int to_ansi_string(const char* text, char* buffer)
{
    if (!text) {
        xq::runtime_message::get().add_msg("Text cannot be empty.");
        return -1;
    }
    return hand_out(text, buffer);
}

int to_wide_string(const char* text, wchar_t* buffer)
{
    if (!text) {
        xq::runtime_message::get().add_msg("Text cannot be empty.");
        return -1;
    }
    const std::string_view view(text);
    if (utf8::find_invalid(view.begin(), view.end()) != view.end()) {
        xq::runtime_message::get().add_msg("Invalid UTF-8 sequence in internal string");
        return -1;
    }
    if (buffer)
        *utf8::unchecked::utf8to32(view.begin(), view.end(), buffer) = L'\0';
    return static_cast<int>(utf8::unchecked::distance(view.begin(), view.end()));
}

int a1_to_row_col(const char* reference, int* row, int* col)
{
    if (!reference) {
        put(row, 0);
        put(col, 0);
        return 1;
    }
    try {
        return reference_to_row_col(reference, row, col);
    } catch (const std::exception& e) {
        xq::runtime_message::get().add_msg(e.what());
        return 0;
    }
}

int wide_a1_to_row_col(const wchar_t* reference, int* row, int* col)
{
    if (!reference) {
        put(row, 0);
        put(col, 0);
        return 1;
    }
    const std::wstring_view wide(reference);
    std::string narrow;
    try {
        // Refuses surrogates, code points past U+10FFFF and negative units.
        utf8::utf32to8(wide.begin(), wide.end(), std::back_inserter(narrow));
    } catch (const utf8::exception&) {
        xq::runtime_message::get().add_msg("Failed to convert from wide string");
        return 0;
    }
    return a1_to_row_col(narrow.c_str(), row, col);
}

int row_col_to_a1(int row, int col, char* buffer)
{
    try {
        return hand_out(xq::to_a1(row, col), buffer);
    } catch (const std::exception& e) {
        xq::runtime_message::get().add_msg(e.what());
        return 0;
    }
}

// The parts are widened with their sign and not masked; the shifts run unsigned.
unsigned long encode_rgb(int red, int green, int blue)
{
    return static_cast<unsigned long>(long{red}) << 16 | static_cast<unsigned long>(long{green}) << 8 |
           static_cast<unsigned long>(long{blue});
}

void decode_rgb(unsigned long color, int* red, int* green, int* blue)
{
    put(red, (color >> 16) & 0xFF);
    put(green, (color >> 8) & 0xFF);
    put(blue, color & 0xFF);
}

unsigned long encode_argb(int red, int green, int blue, int alpha)
{
    return static_cast<unsigned long>(long{alpha}) << 24 | encode_rgb(red, green, blue);
}

void decode_argb(unsigned long color, int* red, int* green, int* blue, int* alpha)
{
    decode_rgb(color, red, green, blue);
    put(alpha, (color >> 24) & 0xFF);
}

double encode_date(int year, int month, int day)
{
    if (is_fictitious_day(year, month, day))
        return fictitious_serial;
    if (!valid_date(year, month, day))
        return 0.0;
    return to_serial(xq::days_from_civil(year, month, day) - day_1900, 0, true);
}

void decode_date(double serial, int* year, int* month, int* day)
{
    put_date(date_of_1900_serial(serial), year, month, day);
}

double encode_date1904(int year, int month, int day)
{
    if (!valid_date(year, month, day))
        return 0.0;
    return to_serial(xq::days_from_civil(year, month, day) - day_1904, 0, false);
}

void decode_date1904(double serial, int* year, int* month, int* day)
{
    put_date(date_of_1904_serial(serial), year, month, day);
}

double encode_time(int hour, int minute, int second, int millisecond)
{
    const auto millis = millis_of_time(hour, minute, second, millisecond);
    if (!millis)
        return invalid_time;
    return static_cast<double>(*millis) / millis_per_day;
}

void decode_time(double serial, int* hour, int* minute, int* second, int* millisecond)
{
    put_time(serial, hour, minute, second, millisecond);
}

double encode_datetime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const auto millis = millis_of_time(hour, minute, second, millisecond);
    if (!millis)
        return invalid_time;
    if (is_fictitious_day(year, month, day))
        return fictitious_serial + static_cast<double>(*millis) / millis_per_day;
    if (!valid_date(year, month, day))
        return invalid_time;
    return to_serial(xq::days_from_civil(year, month, day) - day_1900, *millis, true);
}

void decode_datetime(double serial, int* year, int* month, int* day, int* hour, int* minute, int* second,
                     int* millisecond)
{
    put_date(date_of_1900_serial(serial), year, month, day);
    put_time(serial, hour, minute, second, millisecond);
}

double encode_datetime1904(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const auto millis = millis_of_time(hour, minute, second, millisecond);
    if (!millis || !valid_date(year, month, day))
        return invalid_time;
    return to_serial(xq::days_from_civil(year, month, day) - day_1904, *millis, false);
}

void decode_datetime1904(double serial, int* year, int* month, int* day, int* hour, int* minute, int* second,
                         int* millisecond)
{
    put_date(date_of_1904_serial(serial), year, month, day);
    put_time(serial, hour, minute, second, millisecond);
}

} // extern "C"
