/*
 * Tests the API's helper functions: date and time serial encoding and decoding in the 1900 and
 * 1904 systems, colour packing, conversion between A1 references and row/column numbers, UTF-8 to
 * byte and wide text, and reading the last runtime message from many threads. Failures are checked
 * both through return values and through `last_message()`, which must hold the exact text the
 * failing call stored. Outputs are pre-filled with sentinels such as -1, "stale" or 'x', so a test
 * can tell fields a call wrote from fields it left alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "api_support.h"

namespace {

using api_test::last_message;

// The value the time and datetime encoders return for an invalid input, as the cases below expect;
// it differs from 0.0, which is a valid midnight.
constexpr double invalid_time = 2.2250738585072014e-308;

// The defaulted `==` lets one `EXPECT_EQ` compare year, month and day together.
struct civil_date {
    int year, month, day;
    bool operator==(const civil_date&) const = default;
};

// Every field starts at -1, so a field `decode_date` leaves unwritten shows up as -1 in the
// comparison.
civil_date decoded_1900(double serial)
{
    civil_date d{-1, -1, -1};
    decode_date(serial, &d.year, &d.month, &d.day);
    return d;
}

// Serial 60 is 1900-02-29, a day the 1900 numbering counts although the calendar has none, so
// 1900-03-01 is 61.
TEST(HelpersDates, EncodeDate1900)
{
    struct {
        int year, month, day;
        double serial;
    } const cases[] = {
        {1900, 1, 1, 1},     {1900, 2, 28, 59},    {1900, 2, 29, 60},   {1900, 3, 1, 61},
        {1970, 1, 1, 25569}, {9999, 12, 31, 2958465},
        // Invalid dates give 0.0; none wraps into a valid one.
        {2024, 2, 30, 0.0},  {2023, 2, 29, 0.0},   {1900, 1, 0, 0.0},   {2024, 13, 1, 0.0},
        {2024, 257, 1, 0.0}, {2024, 1, 257, 0.0},  {2024, 0, 1, 0.0},   {-32768, 1, 1, 0.0},
        {65536 + 2024, 1, 1, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encode_date(c.year, c.month, c.day), c.serial) << c.year << "-" << c.month << "-" << c.day;
    // 2000 is divisible by 400 and so a leap year: its February 29 lies one day before March 1.
    EXPECT_EQ(encode_date(2000, 2, 29), encode_date(2000, 3, 1) - 1);
}

TEST(HelpersDates, DecodeDate1900)
{
    // Serial 0.5 lies before the first day, so it decodes to day 0 of January 1900; the fraction
    // is dropped.
    EXPECT_EQ(decoded_1900(0.5), (civil_date{1900, 1, 0}));
    EXPECT_EQ(decoded_1900(60), (civil_date{1900, 2, 29}));
    EXPECT_EQ(decoded_1900(60.75), (civil_date{1900, 2, 29}));
    EXPECT_EQ(decoded_1900(61), (civil_date{1900, 3, 1}));
    // The date takes the floor of the serial: 59.9 stays on 59, February 28, rather than rounding
    // up to the fictitious day.
    EXPECT_EQ(decoded_1900(59.9), (civil_date{1900, 2, 28}));
    EXPECT_EQ(decoded_1900(1), (civil_date{1900, 1, 1}));
    // Beyond the 64-bit nanosecond range: days and time of day are taken apart.
    EXPECT_EQ(decoded_1900(2958465), (civil_date{9999, 12, 31}));
    EXPECT_EQ(decoded_1900(2958465.999), (civil_date{9999, 12, 31}));
    // Round trip over a wide span, the fictitious day excepted.
    for (double serial = 1; serial < 2958466; serial += 997) {
        const civil_date d = decoded_1900(serial);
        EXPECT_EQ(encode_date(d.year, d.month, d.day), serial);
    }
}

TEST(HelpersDates, DecodersSkipNullOutputsAndNonFiniteSerials)
{
    int year = -1;
    // Only the year is asked for; the null month and day outputs are skipped, and 45000 falls in
    // 2023.
    decode_date(45000, &year, nullptr, nullptr);
    EXPECT_EQ(year, 2023);
    decode_datetime1904(1.5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // NaN, both infinities and 1e300, which lies far past 9999-12-31, leave every output at its
    // sentinel.
    for (const double serial : {double(NAN), double(INFINITY), -double(INFINITY), 1e300}) {
        civil_date d{-1, -1, -1};
        int hour = -1;
        decode_datetime(serial, &d.year, &d.month, &d.day, &hour, nullptr, nullptr, nullptr);
        EXPECT_EQ(d, (civil_date{-1, -1, -1}));
        EXPECT_EQ(hour, -1);
    }
}

TEST(HelpersDates, System1904)
{
    // The 1904 system counts 1904-01-01 as serial 0, so 1970-01-01 falls 24107 days later.
    EXPECT_EQ(encode_date1904(1904, 1, 1), 0.0);
    EXPECT_EQ(encode_date1904(1970, 1, 1), 24107.0);
    EXPECT_EQ(encode_date1904(1904, 2, 30), 0.0);
    civil_date d{};
    decode_date1904(1, &d.year, &d.month, &d.day);
    EXPECT_EQ(d, (civil_date{1904, 1, 2}));
    // -0.5 floors to day -1, the day before the epoch, 1903-12-31.
    decode_date1904(-0.5, &d.year, &d.month, &d.day);
    EXPECT_EQ(d, (civil_date{1903, 12, 31}));
}

// Milliseconds are not limited to one day: 86400000 ms makes 1.0 and -21600000 ms cancels 6:00 to
// 0.0. Hours, minutes and seconds out of range give `invalid_time`, including hour 268, which must
// not be read as 12.
TEST(HelpersTimes, EncodeTime)
{
    struct {
        int hour, minute, second, millisecond;
        double serial;
    } const cases[] = {
        {12, 0, 0, 0, 0.5},         {0, 0, 0, 86400000, 1.0},        {6, 0, 0, -21600000, 0.0},
        {24, 0, 0, 0, invalid_time}, {0, 60, 0, 0, invalid_time},     {0, 0, 60, 0, invalid_time},
        {-1, 0, 0, 0, invalid_time}, {256 + 12, 0, 0, 0, invalid_time},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encode_time(c.hour, c.minute, c.second, c.millisecond), c.serial)
            << c.hour << ":" << c.minute << ":" << c.second << "." << c.millisecond;
}

// The time comes from the serial minus its floor: -0.25 floors to -1, leaving 0.75 of a day,
// 18:00.
TEST(HelpersTimes, DecodeTimeTakesTheFloorOfTheDay)
{
    struct {
        double serial;
        int hour, minute, second, millisecond;
    } const cases[] = {
        {0.5, 12, 0, 0, 0},
        {-0.25, 18, 0, 0, 0},
        {45000.75, 18, 0, 0, 0},
        // Rounds to the next midnight rather than reading 23:59:59.999.
        {0.99999999999999989, 0, 0, 0, 0},
        {2958465.5, 12, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int h = -1, m = -1, s = -1, ms = -1;
        decode_time(c.serial, &h, &m, &s, &ms);
        EXPECT_EQ(h, c.hour) << c.serial;
        EXPECT_EQ(m, c.minute) << c.serial;
        EXPECT_EQ(s, c.second) << c.serial;
        EXPECT_EQ(ms, c.millisecond) << c.serial;
    }
}

TEST(HelpersTimes, DateTimes)
{
    // 1900-02-29 is serial 60 and noon adds 0.5.
    EXPECT_EQ(encode_datetime(1900, 2, 29, 12, 0, 0, 0), 60.5);
    // 1000 ms carries 23:59:59 over into the next midnight, the start of 2024-01-16.
    EXPECT_EQ(encode_datetime(2024, 1, 15, 23, 59, 59, 1000), encode_date(2024, 1, 16));
    // A day's worth of milliseconds from 1900-02-28 lands on 1900-03-01, past the fictitious day.
    EXPECT_EQ(encode_datetime(1900, 2, 28, 0, 0, 0, 86400000), 61.0);
    EXPECT_EQ(encode_datetime(2024, 2, 30, 0, 0, 0, 0), invalid_time);
    EXPECT_EQ(encode_datetime(2024, 1, 1, 24, 0, 0, 0), invalid_time);
    EXPECT_EQ(encode_datetime1904(2024, 1, 1, 24, 0, 0, 0), invalid_time);

    // The same moment goes through each system's encoder and decoder and must come back in every
    // field, milliseconds included.
    for (const bool system_1904 : {false, true}) {
        const double serial = system_1904 ? encode_datetime1904(2024, 3, 5, 3, 2, 48, 750)
                                          : encode_datetime(2024, 3, 5, 3, 2, 48, 750);
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        if (system_1904)
            decode_datetime1904(serial, &y, &mo, &d, &h, &mi, &s, &ms);
        else
            decode_datetime(serial, &y, &mo, &d, &h, &mi, &s, &ms);
        EXPECT_EQ((std::vector{y, mo, d, h, mi, s, ms}), (std::vector{2024, 3, 5, 3, 2, 48, 750})) << system_1904;
    }
    // A date's serials in the two systems differ by 1462 days.
    EXPECT_EQ(encode_datetime(2024, 3, 5, 0, 0, 0, 0) - encode_datetime1904(2024, 3, 5, 0, 0, 0, 0), 1462.0);
}

TEST(HelpersColours, EncodeAndDecode)
{
    // Red lands in the high byte: 255, 0, 128 packs to 0xFF0080. `encode_argb` takes alpha last
    // but places it in the top byte.
    EXPECT_EQ(encode_rgb(255, 0, 128), 0xFF0080UL);
    EXPECT_EQ(encode_argb(1, 2, 3, 255), 0xFF010203UL);
    int r = -1, g = -1, b = -1, a = -1;
    decode_argb(0xFF010203UL, &r, &g, &b, &a);
    EXPECT_EQ((std::vector{r, g, b, a}), (std::vector{1, 2, 3, 255}));
    // The null green output is skipped while red and blue are still written.
    decode_rgb(0xFF0080UL, &r, nullptr, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(b, 128);
    decode_argb(0x80FFFFFFUL, nullptr, nullptr, nullptr, &a);
    EXPECT_EQ(a, 128);
}

TEST(HelpersA1, ReferencesToRowsAndColumns)
{
    int row = -1, col = -1;
    // Rows and columns count from 1: B3 is row 3, column 2.
    EXPECT_EQ(a1_to_row_col("B3", &row, &col), 1);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(a1_to_row_col(nullptr, &row, &col), 1);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    // XFD is column 16384, the last one; the null row output is skipped.
    EXPECT_EQ(a1_to_row_col("XFD1048576", nullptr, &col), 1);
    EXPECT_EQ(col, 16384);

    row = col = -1;
    EXPECT_EQ(a1_to_row_col("3B", &row, &col), 0);
    EXPECT_EQ(last_message(), "Wrong cell reference: 3B");
    EXPECT_EQ(a1_to_row_col("B", &row, &col), 0);
    EXPECT_EQ(last_message(), "Wrong row identifier: B");
    // A failing call leaves both outputs as they were, here at -1.
    EXPECT_EQ(a1_to_row_col("B0", &row, &col), 0);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
    // Past the last row or column, as the formula parser refuses them; a row no int holds too.
    for (const char* past : {"XFD1048577", "XFE1", "A99999999999"}) {
        EXPECT_EQ(a1_to_row_col(past, &row, &col), 0) << past;
        EXPECT_EQ(last_message(), std::string("The reference is past the sheet's last row or column: ") + past);
    }
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);

    const wchar_t wide[] = {L'C', L'1', L'2', 0};
    EXPECT_EQ(wide_a1_to_row_col(wide, &row, &col), 1);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 3);
    // A lone surrogate, a value past U+10FFFF and -1 each make the wide conversion fail before any
    // parsing.
    for (const wchar_t bad : {wchar_t(0xD800), wchar_t(0x110000), wchar_t(-1)}) {
        const wchar_t text[] = {L'A', bad, L'1', 0};
        EXPECT_EQ(wide_a1_to_row_col(text, &row, &col), 0);
        EXPECT_EQ(last_message(), "Failed to convert from wide string");
    }
}

TEST(HelpersA1, RowsAndColumnsToReferences)
{
    char buffer[16];
    // With a null buffer the call returns the length the text needs, without its terminator: 2 for
    // "B3".
    EXPECT_EQ(row_col_to_a1(3, 2, nullptr), 2);
    EXPECT_EQ(row_col_to_a1(3, 2, buffer), 2);
    EXPECT_STREQ(buffer, "B3");
    EXPECT_EQ(row_col_to_a1(1048576, 16384, buffer), 10);
    EXPECT_STREQ(buffer, "XFD1048576");
    // Out of range on either side returns 0 and empties the buffer; the "stale" text shows it was
    // cleared.
    for (const auto& [row, col] : {std::pair{0, 1}, {1, 0}, {1048577, 1}, {1, 16385}}) {
        std::strcpy(buffer, "stale");
        EXPECT_EQ(row_col_to_a1(row, col, buffer), 0);
        EXPECT_STREQ(buffer, "");
    }
}

TEST(HelpersText, AnsiCopiesBytes)
{
    // Five characters in seven UTF-8 bytes; the copy returns the byte count, 7, and the bytes
    // unchanged.
    const char* text = "Gr\xC3\xBC\xC3\x9F" "e";
    char buffer[16];
    EXPECT_EQ(to_ansi_string(text, nullptr), 7);
    EXPECT_EQ(to_ansi_string(text, buffer), 7);
    EXPECT_STREQ(buffer, text);
    EXPECT_EQ(to_ansi_string("", buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(to_ansi_string(nullptr, buffer), -1);
}

TEST(HelpersText, WideRoundTripsAndRefusesInvalidUtf8)
{
    // One character each of one, two, three and four bytes.
    const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    wchar_t wide[8];
    // The count is in characters: the two bytes of é count as one.
    EXPECT_EQ(to_wide_string("\xC3\xA9", nullptr), 1);
    EXPECT_EQ(to_wide_string(text, nullptr), 4);
    EXPECT_EQ(to_wide_string(text, wide), 4);
    // The test expects one `wchar_t` per character, the four-byte one included.
    EXPECT_EQ(std::wstring(wide), (std::wstring{L'a', wchar_t(0xE9), wchar_t(0x20AC), wchar_t(0x1F600)}));
    EXPECT_EQ(to_wide_string("", wide), 0);
    EXPECT_EQ(wide[0], L'\0');
    EXPECT_EQ(to_wide_string(nullptr, wide), -1);

    const char* invalid[] = {
        "\xC0\xAF",         // overlong "/"
        "\xE0\x80\xAF",     // overlong, three bytes
        "\xED\xA0\x80",     // surrogate U+D800
        "\xF4\x90\x80\x80", // past U+10FFFF
        "ab\xE2\x82",       // truncated
        "\x80",             // stray continuation byte
    };
    for (const char* bad : invalid) {
        // The 'x' shows that a refused string writes nothing into the buffer.
        wide[0] = L'x';
        EXPECT_EQ(to_wide_string(bad, wide), -1);
        EXPECT_EQ(last_message(), "Invalid UTF-8 sequence in internal string");
        EXPECT_EQ(wide[0], L'x');
    }
}

// Readers on four threads while four others store messages: each read is one whole message.
TEST(HelpersThreads, RunMsgReadsWholeMessages)
{
    // The messages differ in length and letter, so a read that mixed two of them would match no
    // entry of `allowed`.
    const std::vector<std::string> messages = {std::string(300, 'a'), std::string(5, 'b'), std::string(1000, 'c'),
                                               "Wrong cell reference: 3B"};
    const std::set<std::string> allowed(messages.begin(), messages.end());
    // One message is stored before the readers start, since the empty string is not in `allowed`.
    xq::runtime_message::get().add_msg(messages[0].c_str());
    std::atomic<bool> done = false;
    std::atomic<int> torn = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Threads are pushed in pairs, so even indexes are writers and odd indexes are readers.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i)
                xq::runtime_message::get().add_msg(messages[(t + i) % messages.size()].c_str());
        });
        threads.emplace_back([&] {
            while (!done)
                if (allowed.count(run_msg()) == 0)
                    ++torn;
        });
    }
    for (int t = 0; t < 8; t += 2)
        threads[t].join();
    // Readers stop only after every writer has joined, so reads overlap all of the writes.
    done = true;
    for (int t = 1; t < 8; t += 2)
        threads[t].join();
    EXPECT_EQ(torn, 0);
}

} // namespace
