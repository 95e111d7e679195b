/*
 * Tests the conversions between column letters and numbers and the parsing of A1 and R1C1
 * addresses into references. Each case pairs a text with the parts it must store, or with a
 * refusal as std::nullopt. Parsed references keep absolute parts as written and relative parts as
 * seen from an origin cell, and the tests probe the ends of the 32-bit range.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/include/column_letters.h"
#include "mta/formula/address_translation.h"

namespace {

using namespace xq::mta::formula;
using xq::coord_t;
using xq::ref_t;
using xq::to_column_name;
using xq::to_column_num;

TEST(AddressTranslation, ColumnNamesAndNumbers)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
    };
    for (const auto& [num, name] : cases) {
        EXPECT_EQ(to_column_name(num), name);
        EXPECT_EQ(to_column_num(name), num);
    }
    // Column numbers below 1 have no name.
    EXPECT_EQ(to_column_name(0), "");
    EXPECT_EQ(to_column_name(-5), "");
    // The largest 32-bit number still has a name, and it converts back.
    EXPECT_EQ(to_column_name(2147483647), "FXSHRXW");
    EXPECT_EQ(to_column_num("FXSHRXW"), 2147483647);
    // Letters are read case-insensitively, and an empty text gives 0 rather than a refusal.
    EXPECT_EQ(to_column_num("xfd"), 16384);
    EXPECT_EQ(to_column_num(""), 0);
    EXPECT_EQ(to_column_num("A1"), std::nullopt);
    EXPECT_EQ(to_column_num("A B"), std::nullopt);
}

TEST(AddressTranslation, ColumnNumberPast32BitsIsRefused)
{
    EXPECT_EQ(to_column_num("FXSHRXX"), std::nullopt); // INT32_MAX + 1
    EXPECT_EQ(to_column_num(std::string(40, 'Z')), std::nullopt);
}

// Expected stored row and column with their absolute flags for a text parsed from origin.
struct a1_case {
    const char* text;
    coord_t origin;
    int row;
    int col;
    bool row_abs;
    bool col_abs;
};

TEST(AddressTranslation, A1AddressesStoreAbsoluteOrRelativeParts)
{
    // Absolute parts are stored as written, the origin ignored. Relative ones are stored from the
    // origin: B3 seen from (3,2) stores 1 and 1, A1 seen from row 2, one row above, stores the
    // last row 1048576, and C5 seen from column 4 stores the last column 16384.
    const a1_case cases[] = {
        {"$B$3", {0, 100, 50}, 3, 2, true, true},
        {"B3", {0, 3, 2}, 1, 1, false, false},
        {"A1", {0, 2, 1}, 1048576, 1, false, false},
        {"C5", {0, 5, 4}, 1, 16384, false, false},
        {"A$1", {0, 1, 1}, 1, 1, true, false},
        {"$A1", {0, 1, 1}, 1, 1, false, true},
        {"a01", {0, 1, 1}, 1, 1, false, false},
        {"$XFE$1", {0, 1, 1}, 1, 16385, true, true},
        {"$A$1048577", {0, 1, 1}, 1048577, 1, true, true},
        {"$A$2147483647", {0, 1, 1}, 2147483647, 1, true, true},
        {"A2147483647", {0, 1, 1}, 2147483647, 1, false, false},
    };
    for (const auto& c : cases) {
        const std::optional<ref_t> ref = a1_to_address(c.text, c.origin);
        ASSERT_TRUE(ref.has_value()) << c.text;
        EXPECT_EQ(ref->row, c.row) << c.text;
        EXPECT_EQ(ref->col, c.col) << c.text;
        EXPECT_EQ(ref->row_abs, c.row_abs) << c.text;
        EXPECT_EQ(ref->col_abs, c.col_abs) << c.text;
        EXPECT_EQ(ref->table_id, 0);
        // Every parsed A1 reference has table id 0 and mark 1.
        EXPECT_EQ(ref->mark, 1);
    }
}

TEST(AddressTranslation, MalformedOrOversizedA1IsRefused)
{
    // Besides broken syntax, the list refuses numbers and letter runs too long for 32 bits and a
    // range with a colon.
    const std::string refused[] = {
        "", "A1$", "1A", "A", "3", "A$$1", "$$A1", "A-1", "A1B", "$", "A 1", "A1:B2",
        "A99999999999", "$A$2147483648", "FXSHRXX1", "$FXSHRXX$1", std::string(30, 'A') + "1",
        "A" + std::string(400, '9'),
        // Letters or a "$" after a leading zero, and a "$" inside the letters.
        "A0B1", "A0$1", "XF0$7", "D$D1",
    };
    for (const auto& text : refused)
        EXPECT_EQ(a1_to_address(text, coord_t(0, 1, 1)), std::nullopt) << text;
}

TEST(AddressTranslation, RelativePartThatCannotBeStoredIsRefused)
{
    // A row at the top of the 32-bit range seen from a cell before row 1 would not fit.
    EXPECT_EQ(a1_to_address("A2147483647", coord_t(0, 0, 1)), std::nullopt);
    // The absolute form of the same address does not depend on the origin.
    EXPECT_TRUE(a1_to_address("$A$2147483647", coord_t(0, 0, 1)).has_value());
}

TEST(AddressTranslation, R1C1)
{
    const coord_t origin(0, 10, 10);
    auto abs = r1c1_to_address("R3C2", origin);
    ASSERT_TRUE(abs);
    EXPECT_EQ(abs->row, 3);
    EXPECT_EQ(abs->col, 2);
    EXPECT_TRUE(abs->row_abs && abs->col_abs);

    // Bracketed offsets are relative: one row above row 10 stores 1048576, and two columns right
    // of column 10 stores 3.
    auto rel = r1c1_to_address("r[-1]c[+2]", origin);
    ASSERT_TRUE(rel);
    EXPECT_EQ(rel->row, 1048576);
    EXPECT_EQ(rel->col, 3);
    EXPECT_FALSE(rel->row_abs || rel->col_abs);

    // With only a column part the row is stored as 1, the same as a zero offset, and C[0] stores
    // column 1.
    auto col_only = r1c1_to_address("C[0]", origin);
    ASSERT_TRUE(col_only);
    EXPECT_EQ(col_only->row, 1);
    EXPECT_EQ(col_only->col, 1);

    // Refused: missing or unclosed parts, trailing text, C before R, row 0 or a negative absolute
    // row, an offset of 1048576 rows, a number past 32 bits and A1 notation.
    for (const char* text : {"", "R", "R1", "RC", "R1C", "R[1C1", "R1C1X", "C1R1", "R0C1", "R-1C1",
                             "R[1048576]C1", "R99999999999C1", "A1"})
        EXPECT_EQ(r1c1_to_address(text, origin), std::nullopt) << text;
}

} // namespace
