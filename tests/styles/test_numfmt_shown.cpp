#include <gtest/gtest.h>

#include <string>

#include "number_format/general_text.h"
#include "number_format/shown_text.h"

using xq::numfmt::general_text;
using xq::numfmt::shown_text;

namespace {

struct shown_case {
    const char* code;
    double value;
    const char* text;
};

} // namespace

// Every row is what LibreOffice 7.4 shows for the cell (its CSV export with the cells' text as
// shown, en-US), checked once with a workbook holding these cells.
TEST(NumberFormatShown, NumbersShowAsLibreOfficeShowsThem)
{
    const shown_case cases[] = {
        // Digit placeholders, rounding half away from zero on 15 significant digits.
        {"0", 2.5, "3"},
        {"0.000", 1.0005, "1.001"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 0.125, "0.13"},
        {"000", 7, "007"},
        {"00000", 123, "00123"},
        {"#.##", 5, "5"},
        {"#,##0.##", 5, "5"},
        {"0.0#", 5, "5.0"},
        {"0.0?", 1.5, "1.5 "},
        {"#,###", 0, ""},
        {".00", 1.5, "1.50"},
        // Thousands, percent and scaling.
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0", 1234567.891, "1,234,568"},
        {"0%", 0.25, "25%"},
        {"0.00%", 0.25, "25.00%"},
        {"0%", -0.25, "-25%"},
        {"0.00\\%", 5, "5.00%"},
        {"0.0,,\"M\"", 12345678, "12.3M"},
        {"#,##0,\"K\"", 123456, "123K"},
        // Scientific: the exponent is a multiple of the mantissa's integer placeholders.
        {"0.00E+00", 1e20, "1.00E+20"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"##0.0E+0", 12345, "12.3E+3"},
        {"00.00E+00", 12345, "01.23E+04"},
        {"0.0E-0", 12345, "1.2E4"},
        {"#.##E+00", 0, "0E+00"},
        {"###.##E+00", 0, "0E+00"},
        {"#.#0E+00", 0, "0.00E+00"},
        {"#E+0", 0, "0E+0"},
        // Fractions.
        {"# ?/?", 1.5, "1 1/2"},
        {"# ?/?", 0.5, " 1/2"},
        {"# ?/?", 2, "2    "},
        {"?/?", 0.25, "1/4"},
        {"?/?", 0, "0/1"},
        {"# ?\?/??", 3.14159, "3 14/99"},
        // A denominator's digits stand left, its unfilled "?" blanks after them; a whole number
        // keeps the fraction's width in blanks, zero included.
        {"# ?\?/??", 0.5, "  1/2 "},
        {"# ?\?/??", 1.25, "1  1/4 "},
        {"# ?\?\?/???", 0.5, "   1/2  "},
        {"# ?\?\?/???", 1.25, "1   1/4  "},
        {"?\?/??", 0.5, " 1/2 "},
        {"# ?/00", 0.5, " 1/02"},
        {"# ?/?0", 0.5, " 1/2 "},
        {"# ?\?/#?", 0.5, "  1/2"},
        {"# ?\?/?? \"x\"", 0.5, "  1/2  x"},
        {"# ?/?", 0, "0    "},
        {"# ?/?", 0.01, "0    "},
        {"# ?/?", 5, "5    "},
        {"# ?/?", 0.99, "1    "},
        {"# ?\?/??", 0, "0      "},
        {"0 ?/?", 0, "0    "},
        // A negative fraction that rounds to zero shows no minus; the denominator's digits and
        // those of literal text are not the number's.
        {"?/?", -0.01, "0/1"},
        {"?/4", -0.01, "0/4"},
        {"?/100", -0.001, "0/100"},
        {"# ?/?", -0.01, "0    "},
        {"?/? \"1\"", -0.01, "0/1 1"},
        {"?/?", -0.3, "-2/7"},
        {"?/?", -1.001, "-1/1"},
        {"# ?/?", -1.001, "-1    "},
        // Sections, literal and quoted text, skipped widths, fills, colours, currencies.
        {"0.00;(0.00)", -3.5, "(3.50)"},
        {"0.00", -3.5, "-3.50"},
        {"0;-0;\"zero\"", 0, "zero"},
        {"0;-0", -0.2, "-0"},
        {"0", -0.2, "0"},
        {"0 \"pcs1\"", -0.2, "0 pcs1"},
        {"0.0 \"x2\"", -0.01, "0.0 x2"},
        {"0%", -0.001, "0%"},
        // An empty last section hides what it stands for.
        {"0;0;", 0, ""},
        {"0;0;", -5, "5"},
        {"\"x\";;", 5, "x"},
        {"\"x\";;", 0, ""},
        {"0;", -5, ""},
        {";;;", 5, ""},
        {"0;0;0;", 0, "0"},
        {"[Blue]0.00;[Red]-0.00", -2, "-2.00"},
        {"[Red]0.0", 2.25, "2.3"},
        {"\"Q\"0", 3, "Q3"},
        {"\\$0", 5, "$5"},
        {"0 \"pcs\"", 5, "5 pcs"},
        {"General\" kg\"", 5, "5 kg"},
        {"#,##0.00 \"kg\"", 1234.5, "1,234.50 kg"},
        {"_(0_)", 5, " 5 "},
        {"0_)\"x\"", 5, "5 x"},
        {"0.00*x", 5, "5.00"},
        {"*-0.00", 5, "5.00"},
        {"#,##0_);(#,##0)", 5, "5 "},
        {"#,##0.00_);[Red](#,##0.00)", -1234.5, "(1,234.50)"},
        {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", 1234, " 1,234 "},
        {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", 0, " - "},
        {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", -1234, " (1,234)"},
        {"[$\xE2\x82\xAC-407]#,##0.00", 1234.5, "\xE2\x82\xAC" "1,234.50"},
        // Dates and times (44999 is 2023-03-14, a Tuesday).
        {"m/d/yyyy", 44999, "3/14/2023"},
        {"dd mmm yyyy", 44999, "14 Mar 2023"},
        {"d-mmm-yy", 44999, "14-Mar-23"},
        {"dddd, mmmm d", 44999, "Tuesday, March 14"},
        {"ddd", 44999, "Tue"},
        {"mmmm", 44999, "March"},
        {"mmmmm yy", 44999, "M 23"},
        {"yy", 44999, "23"},
        {"yyyy-mm-dd hh:mm:ss", 44999.75, "2023-03-14 18:00:00"},
        {"d/m/yyyy h:mm AM/PM", 44999.25, "14/3/2023 6:00 AM"},
        {"h:mm AM/PM", 0.75, "6:00 PM"},
        {"hh", 0.5, "12"},
        {"[h]:mm:ss", 1.5, "36:00:00"},
        {"[h]:mm", 1.5, "36:00"},
        {"[mm]:ss", 0.05, "72:00"},
        {"mm:ss.0", 0.0001, "00:08.6"},
        // A time on the last day, 9999-12-31.
        {"yyyy-mm-dd", 2958465.5, "9999-12-31"},
        {"hh:mm:ss", 2958465.9999, "23:59:51"},
        {"yyyy-mm-dd hh:mm", 2958465.9999, "9999-12-31 23:59"},
        // A time on the last day whose rounding would reach the next day shows the last day.
        {"yyyy-mm-dd", 2958465.99999999, "9999-12-31"},
        {"dddd", 2958465.99999999, "Friday"},
        {"mmmm yyyy", 2958465.99999999, "December 9999"},
        {"hh:mm:ss", 2958465.99999999, "23:59:59"},
        {"mm:ss.00", 2958465.99999999, "59:59.99"},
        {"h:mm:ss.00", 0.123456, "2:57:46.60"},
        {"General", 1e20, "1E+20"},
        {"General", -5, "-5"},
        {"General", 1234.5, "1234.5"},
    };
    for (const shown_case& c : cases)
        EXPECT_EQ(shown_text(c.code, c.value, false), c.text) << c.code << " with " << c.value;
}

// Where LibreOffice shows more than a column of standard width holds (its CSV export writes
// General numbers in full), General keeps to 11 characters as spreadsheet programs show it.
TEST(NumberFormatShown, GeneralFitsElevenCharacters)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {2024, "2024"},
        {0.1 + 0.2, "0.3"},
        {99999999999, "99999999999"},
        {99999999999.6, "1E+11"},
        {123456789012, "1.23457E+11"},
        {-1e20, "-1E+20"},
        {1e100, "1E+100"},
        {1.5e-300, "1.5E-300"},
        {12345678.9012, "12345678.9"},
        {1.0 / 3, "0.333333333"},
        {-1.0 / 3, "-0.33333333"},
        {0.00001, "0.00001"},
        {0.0000123456789, "1.23457E-05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general_text(c.value), c.text) << c.value;
}

TEST(NumberFormatShown, DatesFollowTheWorkbooksDateSystem)
{
    const struct {
        double serial;
        bool date1904;
        const char* text;
    } cases[] = {
        {1, false, "1900-01-01 Sun"},
        {59, false, "1900-02-28 Tue"},
        {60, false, "1900-02-29 Wed"},
        {61, false, "1900-03-01 Thu"},
        {0, true, "1904-01-01 Fri"},
        {43537, true, "2023-03-14 Tue"},
        {2958465, false, "9999-12-31 Fri"},
        {0.99999999, false, "1900-01-01 Sun"},
        {2958465.75, false, "9999-12-31 Fri"},
        {2957003.75, true, "9999-12-31 Fri"},
        {2957004, true, "2957004"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown_text("yyyy-mm-dd ddd", c.serial, c.date1904), c.text) << c.serial;
    // No year after 9999: a time on the last day that would round into the next day shows the
    // day's last instant shown when the code shows a date or a time of day, in either date system
    // (LibreOffice 7.4 shows the date alone so, but 10000-01-01 00:00:00 beside the time). An
    // elapsed time shows no date and rounds as on any other day, as Gnumeric 1.12 shows it.
    const struct {
        const char* code;
        const char* text_1900;
        const char* text_1904;
    } last_day[] = {
        {"yyyy-mm-dd", "9999-12-31", "9999-12-31"},
        {"dddd", "Friday", "Friday"},
        {"mmmm yyyy", "December 9999", "December 9999"},
        {"yyyy-mm-dd hh:mm:ss", "9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {"d/m/yy h:mm AM/PM", "31/12/99 11:59 PM", "31/12/99 11:59 PM"},
        {"hh:mm:ss", "23:59:59", "23:59:59"},
        {"h AM/PM", "11 PM", "11 PM"},
        {"mm:ss", "59:59", "59:59"},
        {"[h]:mm:ss", "71003184:00:00", "70968096:00:00"},
        {"[h]:mm", "71003184:00", "70968096:00"},
        {"[mm]:ss", "4260191040:00", "4258085760:00"},
        {"[ss]", "255611462400", "255485145600"},
        {"[h]:mm yyyy", "71003183:59 9999", "70968095:59 9999"},
        {"[h] hh", "71003183 23", "70968095 23"},
    };
    for (const auto& c : last_day) {
        EXPECT_EQ(shown_text(c.code, 2958465.99999999, false), c.text_1900) << c.code;
        EXPECT_EQ(shown_text(c.code, 2958465.999999999, false), c.text_1900) << c.code;
        EXPECT_EQ(shown_text(c.code, 2957003.99999999, true), c.text_1904) << c.code << " (1904)";
    }
    // An ordinary day, 2023-03-15, rounds into the next in every code.
    const struct {
        const char* code;
        const char* text_1900;
        const char* text_1904;
    } ordinary_day[] = {
        {"yyyy-mm-dd hh:mm:ss", "2023-03-16 00:00:00", "2023-03-16 00:00:00"},
        {"[h]:mm:ss", "1080024:00:00", "1044936:00:00"},
        {"[ss]", "3888086400", "3761769600"},
    };
    for (const auto& c : ordinary_day) {
        EXPECT_EQ(shown_text(c.code, 45000.99999999, false), c.text_1900) << c.code;
        EXPECT_EQ(shown_text(c.code, 43538.99999999, true), c.text_1904) << c.code << " (1904)";
    }
    EXPECT_EQ(shown_text("h:mm:ss", 0.99999999, false), "0:00:00");
    // Elapsed hours on the last day, as Gnumeric 1.12 shows them (LibreOffice 7.4 shows #FMT for
    // any elapsed time from 2^32 seconds on).
    EXPECT_EQ(shown_text("[h]:mm:ss", 2958465.9999, false), "71003183:59:51");
}

// What is not rendered shows the General text.
TEST(NumberFormatShown, CodesNotRenderedShowGeneral)
{
    const shown_case cases[] = {
        {"[>100]0.0;0", 5, "5"},
        {"yyyy-mm-dd", -1, "-1"},
        {"yyyy-mm-dd", 2958466, "2958466"},
        {"[h]:mm:ss", 2958466.5, "2958466.5"},
        {"yyyy-mm-dd", 1e20, "1E+20"},
        {"@", 12.5, "12.5"},
        {"[$-411]ggge\"\"", 44999, "44999"},
        {"aaaa", 44999, "44999"},
        {"0 @", 2.5, "2.5"},
        {"\xFF", 2.5, "2.5"},
        {"", 2.5, "2.5"},
    };
    for (const shown_case& c : cases)
        EXPECT_EQ(shown_text(c.code, c.value, false), c.text) << c.code << " with " << c.value;
}
