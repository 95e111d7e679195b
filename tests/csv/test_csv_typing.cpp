/*
 * Checks how the CSV loader types each field under a policy. Each test takes a fixture or writes
 * its fields to a scratch file, loads it, and checks every cell's value kind, number, number
 * format id or format code, or the text it keeps. The helpers in the anonymous namespace wrap one
 * load and turn each cell check into a single call. The policies used change the currency sign,
 * decimal and thousands symbols, delimiter and date-time format, and the tests contrast what each
 * change turns from text into numbers or dates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "common/include/datetime/datetime_base.h"
#include "csv_support.h"
#include "tests/support/last_message.h"

using csv_test::data_path;
using csv_test::loaded_csv;
using xq::mta::cell_t;
using xq::mta::cell_value_type;

namespace {

// Day serial that PolicyDateFormat reads back from 31.01.2024; the other tests add day fractions
// to it.
constexpr double jan31_2024 = 45322;

// One field per line in column A, loaded under the policy.
struct typed_fields {
    // Declared before csv, so members are destroyed in reverse order and the loaded file goes
    // before the scratch folder object.
    csv_test::scratch_dir dir;
    std::unique_ptr<loaded_csv> csv;

    // The text is written unchanged, so a field holding a comma must be quoted in it to stay in
    // column A under the default delimiter.
    typed_fields(const std::string& text, xq_csv_policy* policy)
    {
        csv_test::write_file(dir.path / "fields.csv", text);
        csv = std::make_unique<loaded_csv>(dir.path / "fields.csv", policy);
    }
    // Rows start at 1 for the first line, and col defaults to column A.
    cell_t cell(int row, int col = 1) const { return csv->cell(row, col); }
};

double number_of(const cell_t& cell)
{
    // Starting from NaN means that if get_num_value writes nothing, the result is NaN, which
    // compares unequal to every expected value and fails the check.
    double value = NAN;
    cell.get_num_value(&value);
    return value;
}

void expect_text(const cell_t& cell, std::string_view text)
{
    // The expected text tags the failure message, since the kind check alone would not say which
    // field failed.
    EXPECT_EQ(cell.value_type(), cell_value_type::text) << text;
    EXPECT_EQ(cell.get_text(), text);
}

void expect_number(const cell_t& cell, cell_value_type type, double value, int32_t format)
{
    EXPECT_EQ(cell.value_type(), type) << value;
    EXPECT_DOUBLE_EQ(number_of(cell), value);
    EXPECT_EQ(cell.get_style().get_numfmt_id(), format) << value;
}

void expect_date(const cell_t& cell, double serial, std::string_view code)
{
    // A tolerance of 1e-9 days is about 0.09 ms, below the 1 ms step checked in the dates test;
    // only the number and format code are checked, not the value kind.
    EXPECT_NEAR(number_of(cell), serial, 1e-9) << code;
    EXPECT_EQ(cell.get_style().get_numfmt_code(), code);
}

} // namespace

TEST(CsvTyping, FieldKindsWithDefaultPolicy)
{
    // 3000000000 exceeds INT32_MAX 2147483647 and becomes int64; 12345678901234567890 exceeds
    // INT64_MAX 9223372036854775807 and stays text, while -9223372036854775808 is exactly
    // INT64_MIN and still fits. Decimals and exponents such as 1e3 become number, not int32.
    const typed_fields f("1\n3000000000\n12345678901234567890\n1234567890123456789012345\n1e400\n-0.25\n1e3\n"
                         "TRUE\nfalse\nTrue\nyes\n+7\n-9223372036854775808\n.5\n",
                         create_csv_policy());
    expect_number(f.cell(1), cell_value_type::int32, 1, 0);
    expect_number(f.cell(2), cell_value_type::int64, 3000000000.0, 0);
    // Integers beyond 64 bits and numbers beyond a double keep their text.
    expect_text(f.cell(3), "12345678901234567890");
    expect_text(f.cell(4), "1234567890123456789012345");
    expect_text(f.cell(5), "1e400");
    expect_number(f.cell(6), cell_value_type::number, -0.25, 0);
    expect_number(f.cell(7), cell_value_type::number, 1000, 0);
    for (int row : {8, 9, 10})
        EXPECT_EQ(f.cell(row).value_type(), cell_value_type::boolean);
    EXPECT_EQ(std::get<bool>(*f.cell(8).value()), true);
    EXPECT_EQ(std::get<bool>(*f.cell(9).value()), false);
    expect_text(f.cell(11), "yes");
    expect_number(f.cell(12), cell_value_type::int32, 7, 0);
    // std::get throws unless the variant really holds an int64_t, so this also checks the kind.
    EXPECT_EQ(std::get<int64_t>(*f.cell(13).value()), INT64_MIN);
    expect_number(f.cell(14), cell_value_type::number, 0.5, 0);
}

TEST(CsvTyping, NumbersFormatsFixture)
{
    xq_csv_policy* policy = create_csv_policy();
    const loaded_csv csv(data_path("numbers-formats.csv"), policy);
    auto value = [&](int row) { return csv.cell(row, 2); };
    expect_number(value(2), cell_value_type::int32, 1234567, 4);
    expect_number(value(3), cell_value_type::number, 1234.5, 4);
    expect_number(value(6), cell_value_type::number, 0.125, 10);
    expect_number(value(7), cell_value_type::number, -0.03, 10);
    expect_number(value(8), cell_value_type::number, 0.5, 12);
    expect_number(value(9), cell_value_type::number, 3.25, 12);
    expect_number(value(14), cell_value_type::number, -123.45, 4);
    expect_number(value(18), cell_value_type::int32, 42, 4);
    // Row 10 holds $1,234.50, which stays text here because no currency sign is set; the next test
    // reads the same text as a number once the policy sets one.
    for (int row : {4, 5, 10, 11, 12, 13, 20, 21, 22})
        EXPECT_TRUE(value(row).value_type() == cell_value_type::text) << row;
    expect_text(value(10), "$1,234.50");
    expect_text(value(20), "0x1F");
    expect_text(value(22), "42-");
}

TEST(CsvTyping, PolicySeparatorsAndCurrency)
{
    xq_csv_policy* policy = create_csv_policy();
    set_currency_sign(policy, "$");
    // Parentheses make a negative value, 3,000,000,000 passes INT32_MAX and becomes int64, and a
    // trailing sign after a space is accepted; each of these fields gets format 4.
    const typed_fields f("\"$1,234.50\"\n\"(1,000)\"\n\"3,000,000,000\"\n12 $\n", policy);
    expect_number(f.cell(1), cell_value_type::number, 1234.5, 4);
    expect_number(f.cell(2), cell_value_type::int32, -1000, 4);
    expect_number(f.cell(3), cell_value_type::int64, 3e9, 4);
    expect_number(f.cell(4), cell_value_type::int32, 12, 4);
}

TEST(CsvTyping, PercentagesRefuseWordsAndFractions)
{
    // A percentage is divided by 100 (50% gives 0.5, padded 7 % gives 0.07) and gets format 10;
    // words before % stay text; 1 1/2 gives 1.5 and -1/4 gives -0.25, both with format 12.
    const typed_fields f("50%\n 7 % \nnan%\ninf%\ninfinity%\n+2.5%\n1 1/2\n-1/4\n", create_csv_policy());
    expect_number(f.cell(1), cell_value_type::number, 0.5, 10);
    expect_number(f.cell(2), cell_value_type::number, 0.07, 10);
    expect_text(f.cell(3), "nan%");
    expect_text(f.cell(4), "inf%");
    expect_text(f.cell(5), "infinity%");
    expect_number(f.cell(6), cell_value_type::number, 0.025, 10);
    expect_number(f.cell(7), cell_value_type::number, 1.5, 12);
    expect_number(f.cell(8), cell_value_type::number, -0.25, 12);
}

TEST(CsvTyping, DatesFixtureWithDefaultPolicy)
{
    const loaded_csv csv(data_path("dates.csv"), create_csv_policy());
    // 13:45 is 825 minutes, so 825/1440 of a day, about 0.5729.
    const double at_1345 = (13 * 60 + 45) / 1440.0;
    expect_date(csv.cell(2, 2), jan31_2024, "yyyy-mm-dd");
    expect_date(csv.cell(3, 2), jan31_2024 + at_1345, "yyyy-mm-dd hh:mm:ss");
    expect_date(csv.cell(4, 2), jan31_2024 + at_1345, "yyyy-mm-dd hh:mm:ss");
    expect_date(csv.cell(5, 2), jan31_2024 + at_1345 + 0.123 / 86400, "yyyy-mm-dd hh:mm:ss");
    // The milliseconds are exact, not a double's approximation.
    double serial = 0;
    csv.cell(5, 2).get_num_value(&serial);
    // Converting the serial back and dividing time_of_day by 1e6 gives milliseconds: 13:45:00.123
    // is 49500 s times 1000 plus 123, or 49500123.
    const auto stamp = xq::datetime_base_t<1900, true>::from_serial(serial);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(std::llround(stamp->time_of_day() / 1e6), (13 * 3600 + 45 * 60) * 1000 + 123);
    // Every other value, the invalid dates and the one before 1900 among them, stays text;
    // the far future is the file format's last day.
    const auto rows = csv_test::expected_rows("dates.csv.json");
    for (int row = 6; row <= 19; ++row)
        expect_text(csv.cell(row, 2), rows[static_cast<std::size_t>(row - 1)][1]);
    expect_date(csv.cell(20, 2), 2958465, "yyyy-mm-dd");
}

TEST(CsvTyping, TimestampOffsetsAndBounds)
{
    const typed_fields f("2024-01-31T13:45:00+01:00\n2024-01-31T13:45-0130\n1970-01-01\n1969-12-31\n"
                         "2262-04-08\n9999-12-31T23:00-01:00\n1899-12-31\n2024-01-31T24:00\n2024-13-01\n"
                         " 2024-01-31\n2024-01-31x\n",
                         create_csv_policy());
    // An offset is removed to reach UTC: 13:45 at +01:00 is 12:45, and 13:45 at -0130 is 15:15.
    expect_date(f.cell(1), jan31_2024 + (12 * 60 + 45) / 1440.0, "yyyy-mm-dd hh:mm:ss");
    expect_date(f.cell(2), jan31_2024 + (15 * 60 + 15) / 1440.0, "yyyy-mm-dd hh:mm:ss");
    expect_date(f.cell(3), 25569, "yyyy-mm-dd");
    // Dates before 1970 still type: 1969-12-31 is one day before 1970-01-01.
    expect_date(f.cell(4), 25568, "yyyy-mm-dd");
    expect_date(f.cell(5), 132317, "yyyy-mm-dd");
    // Past 9999-12-31 once in UTC; before 1900.
    for (int row = 6; row <= 11; ++row)
        EXPECT_EQ(f.cell(row).value_type(), cell_value_type::text) << row;
}

TEST(CsvTyping, PolicyDateFormat)
{
    xq_csv_policy* policy = create_csv_policy();
    // Whatever the input format, the stored format code stays yyyy-mm-dd; a field with text after
    // the date stays text.
    set_datetime_format(policy, "%d.%m.%Y");
    const typed_fields f("31.01.2024\n31.01.2024x\n", policy);
    expect_date(f.cell(1), jan31_2024, "yyyy-mm-dd");
    expect_text(f.cell(2), "31.01.2024x");
}

TEST(CsvTyping, FormatWithoutMonthFallsThroughToNumbers)
{
    xq_csv_policy* policy = create_csv_policy();
    set_datetime_format(policy, "%Y");
    const typed_fields f("2024\n", policy);
    // The integer kind comes before the date step; a text field that the format matches
    // goes on to the number step.
    expect_number(f.cell(1), cell_value_type::int32, 2024, 0);
    xq_csv_policy* padded = create_csv_policy();
    set_datetime_format(padded, " %Y");
    const typed_fields g(" 2024\n", padded);
    // The message is checked right after the load, before any cell is read, so the load itself
    // must give it.
    EXPECT_EQ(last_message(), "The date-time text gives no month.");
    expect_number(g.cell(1), cell_value_type::int32, 2024, 4);
}

TEST(CsvTyping, DecimalCommaPolicy)
{
    xq_csv_policy* policy = create_csv_policy();
    // ASSERT stops the test if the delimiter is refused, since the later loads depend on it.
    ASSERT_TRUE(set_delimiter(policy, ';'));
    set_decimal_symbol(policy, ',');
    set_thousand_separator(policy, '.');
    set_datetime_format(policy, "%d.%m.%Y");
    const loaded_csv csv(data_path("semicolon-decimal-comma.csv"), policy);
    expect_number(csv.cell(2, 2), cell_value_type::number, 1234.56, 4);
    expect_number(csv.cell(3, 2), cell_value_type::number, -0.5, 4);
    expect_date(csv.cell(2, 3), jan31_2024, "yyyy-mm-dd");
    expect_date(csv.cell(3, 3), 45351, "yyyy-mm-dd");

    // A point is a thousands separator here, never a decimal point.
    xq_csv_policy* inline_policy = create_csv_policy();
    set_decimal_symbol(inline_policy, ',');
    set_thousand_separator(inline_policy, '.');
    // With the point as thousands separator, 1.234 gives the integer 1234; 1e3 becomes int32 with
    // format 4 here, unlike number with format 0 under the default policy.
    const typed_fields f("1.234\n1e3\n", inline_policy);
    expect_number(f.cell(1), cell_value_type::int32, 1234, 4);
    expect_number(f.cell(2), cell_value_type::int32, 1000, 4);

    // With the default delimiter only a decimal comma cuts a record.
    const loaded_csv plain(data_path("semicolon-decimal-comma.csv"), create_csv_policy());
    EXPECT_EQ(plain.cell(1, 1).get_text(), "Name;Betrag;Datum;Notiz");
    // The header line has no comma, so nothing reaches column B of row 1.
    EXPECT_EQ(plain.cell(1, 2).value_type(), cell_value_type::none);
    EXPECT_EQ(plain.cell(2, 1).get_text(), "M\xC3\xBCller;1.234");
    // Only the comma splits fields, so the record breaks at the decimal comma of 1.234,56 and the
    // semicolons stay inside the text.
    EXPECT_EQ(plain.cell(2, 2).get_text(), "56;31.01.2024;\"enth\xC3\xA4lt ; Semikolon\"");
}

TEST(CsvTyping, DecimalCommaAndPointGiveTheSameDoubles)
{
    // Numbers and percentages, each written with a point and with a comma; every double must
    // be the nearest to the text, not one off in the last place.
    const struct {
        const char* point;
        double expected;
    } cases[] = {
        {"0.01", 0.01}, {"0.3", 0.3},       {"-0.7", -0.7},          {"1234.5678", 1234.5678},
        {"0.1e2", 10},  {"3%", 0.03},       {"12.5%", 0.125},        {"-0.3 %", -0.3 / 100},
        {"1.1%", 1.1 / 100}, {"9007199254740993.5", 9007199254740994.0},
    };
    std::string points;
    std::string commas;
    for (const auto& c : cases) {
        points += std::string(c.point) + "\n";
        std::string comma = c.point;
        // Only the point changes, so 0.1e2 becomes 0,1e2 and the spacing and % in -0.3 % stay.
        std::replace(comma.begin(), comma.end(), '.', ',');
        commas += comma + "\n";
    }
    xq_csv_policy* point_policy = create_csv_policy();
    xq_csv_policy* comma_policy = create_csv_policy();
    // The comma policy needs another delimiter because its comma is the decimal symbol.
    ASSERT_TRUE(set_delimiter(comma_policy, ';'));
    set_decimal_symbol(comma_policy, ',');
    set_thousand_separator(comma_policy, '.');
    const typed_fields with_points(points, point_policy);
    const typed_fields with_commas(commas, comma_policy);
    for (int row = 1; row <= static_cast<int>(std::size(cases)); ++row) {
        const double expected = cases[row - 1].expected;
        // EXPECT_EQ compares exactly, so a result off in the last place fails.
        EXPECT_EQ(number_of(with_points.cell(row)), expected) << cases[row - 1].point;
        EXPECT_EQ(number_of(with_commas.cell(row)), expected) << cases[row - 1].point;
    }
}

TEST(CsvTyping, FormulaLikeFieldsStayText)
{
    // Doubled quotes inside the quoted field come out as single quotes in the text; -2+3 is text,
    // not a sum.
    const typed_fields f("=1+2\n\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"\n@SUM(A1)\n-2+3\n", create_csv_policy());
    expect_text(f.cell(1), "=1+2");
    expect_text(f.cell(2), "=HYPERLINK(\"http://x\",\"y\")");
    expect_text(f.cell(3), "@SUM(A1)");
    expect_text(f.cell(4), "-2+3");
    // has_formula is false for each row, so none of the four fields became a formula.
    for (int row = 1; row <= 4; ++row)
        EXPECT_FALSE(f.csv->table().has_formula(row, 1)) << row;
}

TEST(CsvTyping, InvalidUtf8BecomesReplacementCharacters)
{
    // One replacement for each maximal ill-formed subsequence.
    const typed_fields f("a\xFF" "b\nc\xE2\x82\n\xC3\xA9\n\xC0\xAF\n\xED\xA0\x80\n", create_csv_policy());
    // U+FFFD, the replacement character, encoded as UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";
    expect_text(f.cell(1), "a" + fffd + "b");
    expect_text(f.cell(2), "c" + fffd);
    expect_text(f.cell(3), "\xC3\xA9");
    expect_text(f.cell(4), fffd + fffd);
    expect_text(f.cell(5), fffd + fffd + fffd);
}
