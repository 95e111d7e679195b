/*
 * Checks the conversions between cell coordinates and A1 text: the sheet limits, coordinates
 * written as cell, column and range names, text read back into coordinates, the low-level
 * `scan_a1` scanner, range sets and the text and hash of `range_t`. Parse failures are checked by
 * exception type and, through `expect_runtime_error`, by their exact message, so a changed message
 * text breaks these tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/include/a1.h"
#include "common/include/a1_scanner.h"
#include "common/include/column_letters.h"
#include "common/include/limits.h"

namespace {

using xq::range_t;

// The bounds here are the ones the other cases rely on: `to_a1` refuses anything outside rows 1 to
// 1048576 and columns 1 to 16384.
TEST(Limits, Values)
{
    const auto& l = xq::Limits::get();
    EXPECT_EQ(l.first_row, 1);
    EXPECT_EQ(l.last_row, 1048576);
    EXPECT_EQ(l.first_col, 1);
    EXPECT_EQ(l.last_col, 16384);
    EXPECT_EQ(l.default_style_id, 0);
    EXPECT_EQ(l.stored_col_width_cap, 409);
    EXPECT_EQ(l.col_width_cap, 255);
}

// Out-of-bounds coordinates give an empty string instead of throwing, on each side of both bounds.
TEST(A1, ToA1)
{
    EXPECT_EQ(xq::to_a1(1, 1), "A1");
    EXPECT_EQ(xq::to_a1(1, 26), "Z1");
    EXPECT_EQ(xq::to_a1(1, 27), "AA1");
    EXPECT_EQ(xq::to_a1(1048576, 16384), "XFD1048576");
    EXPECT_EQ(xq::to_a1(0, 1), "");
    EXPECT_EQ(xq::to_a1(1048577, 1), "");
    EXPECT_EQ(xq::to_a1(1, 0), "");
    EXPECT_EQ(xq::to_a1(1, 16385), "");
}

// Column names count in base 26 with no zero digit. For example 53 = 2·26 + 1 gives B then A, 702
// = 26·26 + 26 gives ZZ, and one more rolls over to AAA. Zero and negative numbers give an empty
// name.
TEST(A1, ColumnNames)
{
    const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
        {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {0, ""}, {-3, ""}};
    for (auto [n, name] : cases)
        EXPECT_EQ(xq::to_column_name(n), name) << n;
}

// The constructor takes first row, first column, last row, last column: (2,2,7,4) reads B2:D7. The
// two writers differ on an unset range: ':' against '0:0'.
TEST(A1, RangeStrings)
{
    EXPECT_EQ(xq::to_range_string(range_t(1, 1, 1, 1)), "A1:A1");
    EXPECT_EQ(xq::to_range_string(range_t(0, 0, 0, 0)), ":");
    EXPECT_EQ(xq::to_a1_range_string(range_t(0, 0, 0, 0)), "0:0");
    EXPECT_EQ(xq::to_a1_range_string(range_t(2, 2, 7, 4)), "B2:D7");
}

// Fails when `f` returns normally or throws a `runtime_error` with another text. An exception of
// any other type is not caught here.
void expect_runtime_error(auto&& f, const std::string& message)
{
    try {
        f();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), message);
    }
}

// Only row and column are written: the leading 5 of `c` survives every call. Letters are read
// case-blind and the text after a complete reference is ignored. In "AB12x", A·26 + B = 26 + 2 =
// 28 gives column 28 and row 12.
TEST(A1, StringToRef)
{
    xq::coord_t c(5, 9, 9);
    xq::string_to_ref("a1", c);
    EXPECT_EQ(c, xq::coord_t(5, 1, 1));
    xq::string_to_ref("A1B2", c);
    EXPECT_EQ(c, xq::coord_t(5, 1, 1));
    xq::string_to_ref("AB12x", c);
    EXPECT_EQ(c, xq::coord_t(5, 12, 28));
    expect_runtime_error([&] { xq::string_to_ref("$A$1", c); }, "Wrong cell reference: $A$1");
    expect_runtime_error([&] { xq::string_to_ref("A", c); }, "Wrong row identifier: A");
    EXPECT_THROW(xq::string_to_row("A123456789012"), std::out_of_range);
}

// A lone cell fills both corners, and an empty string leaves the all-zero range. Whole-column and
// whole-row forms are refused, naming the part that failed.
TEST(A1, StringToRange)
{
    range_t r;
    xq::string_to_range("B2", r);
    EXPECT_EQ(r.first.row, 2);
    EXPECT_EQ(r.last.col, 2);
    EXPECT_EQ(r.first.mark, 0);
    xq::string_to_range("A1:B2", r);
    EXPECT_EQ(xq::to_range_string(r), "A1:B2");
    xq::string_to_range("", r);
    EXPECT_EQ(r.to_string(), "(0,0,0,0)");
    expect_runtime_error([&] { xq::string_to_range("A1B2", r); }, "string_to_cell_range(): Wrong range string: A1B2");
    expect_runtime_error([&] { xq::string_to_range("B:D", r); }, "Wrong row identifier: D");
    expect_runtime_error([&] { xq::string_to_range("3:5", r); }, "Wrong cell reference: 5");
}

// The same twelve-digit row gives `out_of_range` from `string_to_ref` but `runtime_error` from
// `string_to_range`.
TEST(A1, OverlongRunsNeverWrapIntoValidCells)
{
    const std::string twenty_letters(20, 'Z');
    const std::string twelve_digits = "A" + std::string(12, '9');
    xq::coord_t c;
    EXPECT_THROW(xq::string_to_ref((twenty_letters + "1").c_str(), c), std::runtime_error);
    EXPECT_THROW(xq::string_to_ref(twelve_digits.c_str(), c), std::out_of_range);
    range_t r;
    EXPECT_THROW(xq::string_to_range((twenty_letters + "1").c_str(), r), std::runtime_error);
    EXPECT_THROW(xq::string_to_range(twelve_digits.c_str(), r), std::runtime_error);
    EXPECT_THROW(xq::string_to_range(("A1:" + twenty_letters + "2").c_str(), r), std::runtime_error);
    // 4 letters wrap a 16-bit sum (AAAA...); 26^4 > 65535 must not come back as a small column
    EXPECT_THROW(xq::string_to_column("DAAAA"), std::runtime_error);
}

// Where the scan stops and what it read: the dollars only where asked and only before their run,
// a run cut at the cap with its rest unread.
TEST(A1, Scanner)
{
    // A run stops once its value passes `cap`, so the digit that crosses it is still read. "A1234"
    // with cap 100 reads 1, 12, 123 and stops, so the row is 123 over 3 digits and the length is
    // 4. `length` counts the dollars consumed. A dollar with no run after it is left unread, as in
    // "B$" and "B1$".
    struct scan_case {
        const char* text;
        std::int64_t cap;
        bool dollars;
        std::int64_t col, row;
        std::size_t letters, digits;
        bool col_absolute, row_absolute;
        std::size_t length;
    };
    const scan_case cases[] = {
        {"B12", 100, false, 2, 12, 1, 2, false, false, 3},
        {"xfd1048576", 1LL << 40, false, 16384, 1048576, 3, 7, false, false, 10},
        {"AA1:B2", 100, false, 27, 1, 2, 1, false, false, 3},
        {"", 100, false, 0, 0, 0, 0, false, false, 0},
        {"12", 100, false, 0, 12, 0, 2, false, false, 2},
        {"A", 100, false, 1, 0, 1, 0, false, false, 1},
        {"$B$12", 100, false, 0, 0, 0, 0, false, false, 0},
        {"$B$12", 100, true, 2, 12, 1, 2, true, true, 5},
        {"B$12", 100, true, 2, 12, 1, 2, false, true, 4},
        {"$12", 100, true, 0, 12, 0, 2, false, true, 3},
        {"B$", 100, true, 2, 0, 1, 0, false, false, 1},
        {"$$B1", 100, true, 0, 0, 0, 0, false, false, 0},
        {"B1$", 100, true, 2, 1, 1, 1, false, false, 2},
        {"ZZZ1", 100, false, 702, 0, 2, 0, false, false, 2},
        {"A1234", 100, false, 1, 123, 1, 3, false, false, 4},
        {"A99999999999999999999999", 1LL << 40, false, 1, 9999999999999, 1, 13, false, false, 14},
    };
    // Each field is compared on its own, tagged with the text, so a failure names the case and the
    // field.
    for (const scan_case& c : cases) {
        const xq::a1_scan_t scan = xq::scan_a1(c.text, c.cap, c.dollars);
        EXPECT_EQ(scan.col, c.col) << c.text;
        EXPECT_EQ(scan.row, c.row) << c.text;
        EXPECT_EQ(scan.letters, c.letters) << c.text;
        EXPECT_EQ(scan.digits, c.digits) << c.text;
        EXPECT_EQ(scan.col_absolute, c.col_absolute) << c.text;
        EXPECT_EQ(scan.row_absolute, c.row_absolute) << c.text;
        EXPECT_EQ(scan.length, c.length) << c.text;
    }
}

// Tabs and spaces both separate ranges and duplicates collapse. Each call replaces the set's
// contents, so blank text leaves it empty.
TEST(A1, RangeSet)
{
    xq::range_set_t set;
    xq::string_to_cell_range_set("A1:B2 \tC3", set);
    EXPECT_EQ(set.size(), 2u);
    xq::string_to_cell_range_set("A1 A1", set);
    EXPECT_EQ(set.size(), 1u);
    xq::string_to_cell_range_set("   ", set);
    EXPECT_TRUE(set.empty());
}

// `mark` takes part in equality but not in the hash: the two ranges collide in hashing yet both
// stay in the set.
TEST(Range, TextAndHash)
{
    EXPECT_EQ(range_t().to_string(), "(0,0,0,0)");
    EXPECT_EQ(range_t(5, 1, 2, 1).to_string(), "(5,1,2,1)");
    EXPECT_EQ(range_t(-1, 3, 2, 4).to_string(), "(-1,3,2,4)");
    range_t a(1, 1, 2, 2);
    range_t b = a;
    b.first.mark = 0;
    EXPECT_EQ(range_t::hash()(a), range_t::hash()(b));
    EXPECT_NE(a, b);
    xq::range_set_t set{a, b};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
