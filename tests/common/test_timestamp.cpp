/*
 * Checks the strptime-like timestamp parser behind datetime_base_t<1900, true>. parse takes a
 * format and a text and returns a serial or nothing; parsed() turns that serial into the text the
 * CSV export writes, so results compare as strings. The parser keeps the current year and its
 * century as statics, which resolve two-digit years and formats without a year. Tests cover
 * specifiers, widths and the '*' skip flag, names, times, offsets and zones, range limits, bad
 * formats, handler lookup by key, reads past the end and use from several threads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/include/datetime/timestamp_parser.h"
#include "common/include/general_error.h"
#include "csv/csv_field_text.h"

namespace {

using datetime_t = xq::datetime_base_t<1900, true>;
using parser_t = xq::detail::datetime::timestamp_parser_t<1900, true>;

// Expected value for texts the parser refuses.
const std::string none = "(none)";

// The serial as the CSV export writes it, to the millisecond.
std::string parsed(std::string_view format, std::string_view text)
{
    // m_parser is a static of datetime_t, so all tests and threads share one instance.
    const auto serial = datetime_t::m_parser.parse(format, text);
    if (!serial)
        return none;
    std::string out;
    // As the cases show, the export prints midnight as the date alone and a fraction of a second
    // only when there is one.
    xq::mta::csv::append_serial_datetime(out, *serial);
    return out;
}

struct parse_case {
    const char* format;
    const char* text;
    std::string result;
};

template <std::size_t n>
void expect_all(const parse_case (&cases)[n])
{
    for (const auto& c : cases)
        EXPECT_EQ(parsed(c.format, c.text), c.result) << c.format << " on " << c.text;
}

std::string this_year(const char* rest)
{
    // Formats without a year take it from the parser's clock, so expected values must too.
    return std::to_string(parser_t::m_this_year) + rest;
}

TEST(Timestamp, ClockYearAndCentury)
{
    // Flooring to days and converting to year_month_day gives the calendar year of the system
    // clock in UTC.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    EXPECT_EQ(parser_t::m_this_year, static_cast<int>(std::chrono::year_month_day{today}.year()));
    // Example: 2024 gives century 2000.
    EXPECT_EQ(parser_t::m_century_year, parser_t::m_this_year / 100 * 100);
}

TEST(Timestamp, TwoDigitYearsPivotAt69)
{
    const int century = parser_t::m_century_year;
    // Years 00 to 68 fall in the current century and 69 to 99 in the one before.
    EXPECT_EQ(parsed("%d/%m/%y", "05/03/24"), std::to_string(century + 24) + "-03-05");
    EXPECT_EQ(parsed("%d/%m/%y", "01/01/68"), std::to_string(century + 68) + "-01-01");
    EXPECT_EQ(parsed("%d/%m/%y", "01/01/69"), std::to_string(century - 100 + 69) + "-01-01");
    EXPECT_EQ(parsed("%d/%m/%y", "01/01/00"), std::to_string(century) + "-01-01");
    // The literal years are checked only while the clock is in the 2000s, so the test does not go
    // stale later.
    if (century == 2000) {
        EXPECT_EQ(parsed("%d/%m/%y", "01/01/68"), "2068-01-01");
        EXPECT_EQ(parsed("%d/%m/%y", "01/01/69"), "1969-01-01");
    }
}

TEST(Timestamp, DatesAndNames)
{
    // Fields may have fewer digits than their width, a blank in the format matches any run of
    // blanks including none, and trailing text is refused. Months and days out of range roll over:
    // month 13 is next January, month 0 the previous December, 31 April is 1 May. %b and %h take
    // short or full names in any case, %B only full ones, and a width on a name refuses it. %A is
    // not checked against the date. %* skips a field, leaving the day at 1. %% is a literal, %n
    // and %t match blanks, and %. needs one character.
    const parse_case cases[] = {
        {"%Y-%m-%d", "2024-03-05", "2024-03-05"},
        {"%Y-%m-%d", "2024-03-05x", none},
        {"%Y-%m-%d", "2024-3-5", "2024-03-05"},
        {"%Y-%m-%d", "2024-03-", none},
        {"%Y%m%d", "20240305", "2024-03-05"},
        {"%Y %m %d", "2024   03 05", "2024-03-05"},
        {"%Y %m %d", "20240305", "2024-03-05"},
        {"%Y-%m-%d", "2024-13-01", "2025-01-01"},
        {"%Y-%m-%d", "2024-00-10", "2023-12-10"},
        {"%Y-%m-%d", "2024-04-31", "2024-05-01"},
        {"%Y-%12m", "2024-999999999999", "2023-12-01"},
        {"%b %d %Y", "MAR 5 2024", "2024-03-05"},
        {"%b %d %Y", "March 5 2024", "2024-03-05"},
        {"%h %d %Y", "mArCh 5 2024", "2024-03-05"},
        {"%3b", "March", none},
        {"%B", "Sept", none},
        {"%B %Y", "sEpTeMbEr 2024", "2024-09-01"},
        {"%2B%Y", "Ma2024", none},
        {"%0B", "May", none},
        {"%a %d %b %Y", "Tue 05 Mar 2024", "2024-03-05"},
        {"%A %d %b %Y", "wednesday 05 Mar 2024", "2024-03-05"},
        {"%a %d %b %Y", "Tuesday 05 Mar 2024", none},
        {"%a %d %b %Y", "Xyz 05 Mar 2024", none},
        {"%*a %*B %d %b %Y", "Foo Bar 05 Mar 2024", "2024-03-05"},
        {"%*d/%m/%Y", "99/03/2024", "2024-03-01"},
        {"%%%Y-%m", "%2024-03", "2024-03-01"},
        {"%Y%n-%t%m%.", "2024 \t-03!", "2024-03-01"},
        {"%Y-%m%.", "2024-03", none},
        {"%0d/%m/%Y", "5/03/2024", none},
        {"%10Y-%m", "9999999999-01", none},
    };
    expect_all(cases);
}

TEST(Timestamp, TimesOffsetsAndZones)
{
    const parse_case cases[] = {
        {"%H:%M", "24:00", none},
        {"%m/%d %H:%M", "03/05 23:60", none},
        {"%m/%d %I:%M %p", "03/05 12:30 AM", this_year("-03-05 00:30:00")},
        {"%m/%d %I:%M %p", "03/05 12:30 PM", this_year("-03-05 12:30:00")},
        {"%m/%d %I:%M %p", "03/05 1:05 pm", this_year("-03-05 13:05:00")},
        {"%m/%d %I:%M %p", "03/05 11:00 P.M.", this_year("-03-05 23:00:00")},
        {"%m/%d %I:%M %p", "03/05 1:05 Pm", none},
        {"%m/%d %I:%M %p", "03/05 0:05 AM", none},
        {"%m/%d %I:%M", "03/05 7:45", this_year("-03-05 00:45:00")},
        {"%Y-%m-%d %H:%M:%S", "2024-03-05 10:20:30.25", "2024-03-05 10:20:30.25"},
        {"%Y-%m-%d %H:%M:%S", "2024-03-05 10:20:30.", "2024-03-05 10:20:30"},
        {"%Y-%m-%d %H:%M:%S", "2024-03-05 10:20:7.0019999", "2024-03-05 10:20:07.002"},
        {"%Y-%m-%d %*S", "2024-03-05 99.5", "2024-03-05"},
        {"%Y-%m-%dT%H:%M:%S%z", "2024-03-05T10:00:00+0530", "2024-03-05 04:30:00"},
        {"%Y-%m-%dT%H:%M%z", "2024-03-05T10:00-0800", "2024-03-05 18:00:00"},
        {"%Y-%m-%dT%H:%M%z", "2024-03-05T10:00+5", "2024-03-05 05:00:00"},
        {"%Y-%m-%dT%H:%M%z:30", "2024-03-05T10:00+05:30", "2024-03-05 05:00:00"},
        {"%Y-%m-%dT%H:%M%*z", "2024-03-05T10:00+0530", "2024-03-05 10:00:00"},
        {"%Y-%m-%dT%H:%M%z", "2024-03-05T10:00+", none},
        {"%Y-%m-%dT%H:%M%z", "2024-03-05T10:00 0530", none},
        {"%Y-%m-%d %Z", "2024-03-05 utc", "2024-03-05"},
        {"%Y-%m-%d %Z", "2024-03-05 UTC", "2024-03-05"},
        {"%Y-%m-%d %Z", "2024-03-05 Utc", "2024-03-05"},
        {"%Y-%m-%d %Z", "2024-03-05 GMT", none},
        {"%Y-%m-%d %*Z", "2024-03-05 GMT", none},
    };
    // %z subtracts the offset to give UTC: +0530 turns 10:00 into 04:30 and -0800 into 18:00; a
    // single digit means hours and a sign is required. In "%z:30" the colon and 30 match
    // literally, so only 5 hours are taken. %*z ignores the offset. %Z takes only UTC in any case,
    // and skipping it with %*Z still refuses other zones.
    expect_all(cases);
}

TEST(Timestamp, BadFormatsMatchNothing)
{
    // A lone or trailing %, a % with only a flag or width, an unknown letter and a flag after the
    // width each make the format match nothing, as does an empty format against a nonempty text.
    for (const char* format : {"", "%", "%*", "%q", "%5", "%*12", "%Y-%m-%d%", "%3*d"})
        EXPECT_EQ(parsed(format, "2024-03-05"), none) << format;
}

TEST(Timestamp, MissingMonthIsAnError)
{
    // With no month in the format the parser throws general_error instead of returning nothing,
    // and a skipped %*m counts as missing.
    EXPECT_THROW(datetime_t::m_parser.parse("%H:%M", "23:59"), xq::general_error);
    EXPECT_THROW(datetime_t::m_parser.parse("%Y", "2024"), xq::general_error);
    EXPECT_THROW(datetime_t::m_parser.parse("%Y-%*m", "2024-03"), xq::general_error);
}

// The dates cells take: to 9999-12-31, back to 1677-09-20 00:12:43 (1900-system days).
TEST(Timestamp, OutOfRangeDatesAreRefusedNotWrapped)
{
    // 1900-02-29 is accepted. The lower limit is 1677-09-20 00:12:43, so midnight of that day is
    // refused while 00:13 is not. Years past 9999, huge widths and huge seconds are refused. The
    // offset is applied before the range check, so -0100 on the last hour of 9999 moves into the
    // next year and is refused.
    const parse_case cases[] = {
        {"%Y-%m-%d", "1900-02-29", "1900-02-29"},
        {"%Y-%m-%d", "2262-04-12", "2262-04-12"},
        {"%Y-%m-%d", "3000-01-01", "3000-01-01"},
        {"%Y-%m-%d %H:%M:%S", "9999-12-31 23:59:59.5", "9999-12-31 23:59:59.5"},
        {"%Y-%m-%d", "1677-09-20", none},
        {"%Y-%m-%d %H:%M", "1677-09-20 00:13", "1677-09-20 00:13:00"},
        {"%Y-%m-%d", "1600-01-01", none},
        {"%Y-%m-%d", "10000-01-01", none},
        {"%9Y-%m", "999999999-01", none},
        {"%Y-%m-%d %H:%M:%9S", "9999-12-31 00:00:99999999", none},
        // In range before the offset, out of range after it.
        {"%Y-%m-%d %H:%M%z", "2262-04-09 23:00-0100", "2262-04-10"},
        {"%Y-%m-%d %H:%M%z", "9999-12-31 23:00+0100", "9999-12-31 22:00:00"},
        {"%Y-%m-%d %H:%M%z", "9999-12-31 23:00-0100", none},
    };
    expect_all(cases);
}

TEST(Timestamp, HandlersAreReachableByKey)
{
    // Every key listed has a handler; a letter without one gives nullptr.
    for (char key : std::string_view("YymbhBdaAHIMSpzZ%nt."))
        EXPECT_NE(datetime_t::m_parser.find_specifier(key), nullptr) << key;
    EXPECT_EQ(datetime_t::m_parser.find_specifier('q'), nullptr);

    xq::detail::datetime::field_map_t fields;
    std::string_view text = "Mar 5";
    std::size_t consumed = 0;
    // Called directly, the handler consumes "Mar" from the front of the view, reports 3 characters
    // taken and stores month 3 as int32 under "month".
    EXPECT_TRUE((*datetime_t::m_parser.find_specifier('h'))(text, consumed, fields, false, -1));
    EXPECT_EQ(consumed, 3u);
    EXPECT_EQ(text, " 5");
    EXPECT_EQ(std::get<std::int32_t>(fields.at("month")), 3);
}

// Parses copies held in buffers of exactly their size, so that any read past the end of
// the format or the text is caught by the address sanitizer.
std::optional<double> parse_exact(std::string_view format, std::string_view text)
{
    // make_unique<char[]> of the exact size leaves no terminator, so any read past size touches
    // memory the buffer does not own.
    auto format_copy = std::make_unique<char[]>(format.size());
    auto text_copy = std::make_unique<char[]>(text.size());
    std::memcpy(format_copy.get(), format.data(), format.size());
    std::memcpy(text_copy.get(), text.data(), text.size());
    try {
        // Formats without a month throw, so the catch counts them as no result and lets the loops
        // below go on.
        return datetime_t::m_parser.parse({format_copy.get(), format.size()}, {text_copy.get(), text.size()});
    } catch (const xq::general_error&) {
        return std::nullopt;
    }
}

TEST(Timestamp, NeverReadsPastTheEnd)
{
    const std::string format = "%a %d %b %Y %I:%M:%S %p%z %Z%n%t%.%%";
    const std::string text = "Tue 05 Mar 2024 10:20:30.25 P.M.+0530 UTC \t!%";
    // The full text must parse, so every prefix below is cut from a text known to be good.
    ASSERT_TRUE(parse_exact(format, text).has_value());
    // Each prefix of the text, then of the format, is parsed and the result ignored; only crashes
    // and bad reads matter.
    for (std::size_t length = 0; length < text.size(); ++length)
        parse_exact(format, std::string_view(text).substr(0, length));
    for (std::size_t length = 0; length < format.size(); ++length)
        parse_exact(std::string_view(format).substr(0, length), text);

    // Random formats and texts: every outcome is allowed except a crash or a hang.
    std::mt19937 random(20240305);
    // '%' appears three times, so it is drawn more often than other characters.
    const std::string_view format_chars = "%%%*0123456789YymbhBdaAHIMSpzZnt.q -:/";
    const std::string_view text_chars = "0123456789 \t-+:/.%aAmMpPrRuUtTcC\xff";
    for (int round = 0; round < 20000; ++round) {
        // Formats up to 11 characters and texts up to 15.
        std::string f(random() % 12, ' ');
        std::string t(random() % 16, ' ');
        for (char& c : f)
            c = format_chars[random() % format_chars.size()];
        for (char& c : t)
            c = text_chars[random() % text_chars.size()];
        parse_exact(f, t);
    }
}

TEST(Timestamp, ThreadsParseAtOnce)
{
    // Year "24" maps to century + 24 and 12 AM to 00:30, the same rules the pivot and %p tests
    // check.
    const std::string expected = std::to_string(parser_t::m_century_year + 24) + "-03-05 00:30:00";
    std::vector<std::thread> threads;
    // One counter per thread, so no two threads write the same int.
    std::vector<int> failures(4, 0);
    for (int& failed : failures)
        threads.emplace_back([&failed, &expected] {
            for (int i = 0; i < 2000; ++i)
                failed += parsed("%d/%m/%y %I:%M %p", "05/03/24 12:30 AM") != expected;
        });
    for (auto& thread : threads)
        thread.join();
    for (int failed : failures)
        EXPECT_EQ(failed, 0);
}

} // namespace
