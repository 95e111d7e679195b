/*
 * Tests worksheet protection on a worktable: the legacy password verifier that protect stores as
 * four upper-case hex digits, refusal of passwords with illegal characters, the items mask,
 * unprotect, range locking, and named editable ranges with their generated names. The sheet helper
 * gives each case a fresh one-sheet document. It reads a cell's locked flag from its style, loads
 * ranges the way a reader would, and lists editable range names by index. rotated_verifier
 * recomputes the expected hash by a separate route from GetPasswordHash, so the stored text can be
 * checked against it. Refusals are checked through last_message.
 */
#include "components_support.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/include/password_hash.h"
#include "common/include/range.h"
#include "mta/table/style/style_settings.h"

using components_test::document;

namespace {

struct sheet {
    document doc;
    // The reference is bound after doc, which is declared first, so the workbook exists when the
    // worksheet and worktable are added.
    xq::worktable_t& table = *doc.workbook.add_worksheet("A", UINT64_MAX)->add_worktable({});

    // Reads the locked flag from the cell's style, so it shows the format each protection call
    // leaves behind.
    bool locked(int32_t row, int32_t col) const { return table.get_cell_style(row, col).get_protection().locked; }

    // A range as the reader leaves it after loading a file.
    void load_range(const std::string& name)
    {
        // The record goes straight into editable_ranges with a name of the test's choosing,
        // bypassing set_editable_range's name generation. Every loaded range covers (1, 1, 1, 1).
        xq::protected_range record;
        record.name = name;
        record.sqref = xq::range_t(1, 1, 1, 1);
        // Inserting a name already present returns false, as LoadedRangeKeepsItsEarlierRecord
        // shows. The assert therefore also catches a test that loads the same name twice.
        ASSERT_TRUE(xq::insert_protected_range(table.data().editable_ranges, record)) << name;
    }
    std::vector<std::string> range_names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < table.editable_range_count(); ++i)
            names.emplace_back(table.get_editable_range(i, nullptr, nullptr, nullptr, nullptr));
        return names;
    }
};

const char* const illegal_password =
    "The password contains illegal characters.\n"
    "Use strong passwords that combine uppercase and lowercase letters, numbers, and symbols.";

// The verifier computed the long way round: each byte rotated left within 15 bits by its
// 1-based position modulo 15, all XORed onto the length XOR 0xCE4B.
std::uint16_t rotated_verifier(const std::string& password)
{
    std::uint32_t value = static_cast<std::uint32_t>(password.size()) ^ 0xCE4B;
    for (std::size_t i = 0; i < password.size(); ++i) {
        // The position wraps: i = 14 (position 15) gives r = 0, so the byte is used unrotated,
        // since byte >> 15 is 0 for any byte. i = 15 gives r = 1 again.
        const unsigned r = (i + 1) % 15;
        const std::uint32_t byte = static_cast<unsigned char>(password[i]);
        // The mask keeps each rotated byte within bits 0 to 14, so only the starting value can set
        // bit 15.
        value ^= ((byte << r) | (byte >> (15 - r))) & 0x7FFF;
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace

TEST(Protection, PasswordStoredAsFourUpperCaseHexDigits)
{
    struct row {
        const char* password;
        const char* stored;
    };
    // Null and empty passwords both store an empty string. A row with stored null has its expected
    // text computed by rotated_verifier instead of written out.
    const row rows[] = {
        {"test", "CBEB"},
        {"password", "83AF"},
        {nullptr, ""},
        {"", ""},
        {"!\"#$%&'()*+,-./:;<=>?@[\\]^_{|}", nullptr},
        {"abcdefghijklmnopqrstuvwxyz", nullptr},
    };
    for (const auto& r : rows) {
        sheet s;
        ASSERT_TRUE(s.table.protect(xq::protect_sort, r.password)) << (r.password ? r.password : "null");
        const xq::sheet_protection& p = s.table.data().protection;
        EXPECT_TRUE(p.sheet);
        EXPECT_TRUE(s.table.is_protected());
        EXPECT_EQ(p.items, 0x2000u);
        if (r.stored) {
            EXPECT_EQ(p.password, r.stored);
            continue;
        }
        char expected[5];
        // Five chars hold four hex digits and the terminator; %04X pads with leading zeros and
        // writes A to F in upper case.
        std::snprintf(expected, sizeof expected, "%04X", rotated_verifier(r.password));
        EXPECT_EQ(p.password, expected) << r.password;
        EXPECT_EQ(p.password.size(), 4u);
        // The stored text must not contain any lower-case hex letter.
        EXPECT_EQ(p.password.find_first_of("abcdef"), std::string::npos);
    }
}

TEST(Protection, HashKeepsLeadingZerosAndMatchesTheRotatedForm)
{
    // Bit 15 of the hash flips only for a length of 0x8000 bytes or more; the byte at position
    // 12 is rotated into bits 12 to 14 by its low three bits, which then clear them.
    std::string password(0x8000, 'h');
    // high holds bits 12 to 14 of the verifier for 0x8000 copies of 'h'.
    const unsigned high = (rotated_verifier(password) >> 12) & 7;
    // Index 11 is position 12, so this byte is rotated left by 12 and its low three bits land in
    // bits 12 to 14. Changing them by high adds high's bits there once more, which clears those
    // three bits.
    password[11] = static_cast<char>('h' ^ high);
    // With bits 12 to 15 clear, the verifier is below 0x1000, so its first hex digit is 0.
    ASSERT_LT(rotated_verifier(password), 0x1000);
    sheet s;
    ASSERT_TRUE(s.table.protect(xq::protect_sort, password.c_str()));
    char expected[5];
    std::snprintf(expected, sizeof expected, "%04X", rotated_verifier(password));
    EXPECT_EQ(s.table.data().protection.password, expected);
    EXPECT_EQ(s.table.data().protection.password.substr(0, 1), "0");

    // Positions 15 and 16 wrap the rotation round to none and one place.
    for (const std::string text : {"abcdefghijklmn", "abcdefghijklmno", "abcdefghijklmnop", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"})
        EXPECT_EQ(xq::GetPasswordHash(text.c_str(), static_cast<int>(text.size())), rotated_verifier(text)) << text;
}

TEST(Protection, IllegalPasswordLeavesProtectionUnchanged)
{
    // Each candidate holds one of the refused characters: a space, tilde, backtick, DEL, a byte
    // above 0x7F, or a tab.
    for (const char* password : {"a b", "a~b", "a`b", "\x7F", "caf\xC3\xA9", "\x80", "tab\t"}) {
        sheet s;
        // The first call with "test" sets the hash and items that the refused call must leave in
        // place.
        ASSERT_TRUE(s.table.protect(xq::protect_objects, "test"));
        EXPECT_FALSE(s.table.protect(xq::protect_sort, password)) << password;
        EXPECT_EQ(last_message(), illegal_password);
        EXPECT_EQ(s.table.data().protection.password, "CBEB");
        EXPECT_EQ(s.table.data().protection.items, 0x0004u);
    }
}

TEST(Protection, ItemsDropBit15AndProtectClearsTheModernHash)
{
    sheet s;
    s.table.data().protection.hashValue = "abc";
    s.table.data().protection.saltValue = "salt";
    s.table.data().protection.spinCount = 100000;
    s.table.data().protection.algorithmName = 7;
    // All 16 bits are passed with no password. The stored items keep only bits 0 to 14, giving
    // 0x7FFF, and the modern hash fields set above are cleared.
    ASSERT_TRUE(s.table.protect(static_cast<xq::protect_items_enum>(0xFFFF), nullptr));
    const xq::sheet_protection& p = s.table.data().protection;
    EXPECT_EQ(p.items, 0x7FFFu);
    EXPECT_EQ(p.hashValue, "");
    EXPECT_EQ(p.saltValue, "");
    EXPECT_EQ(p.spinCount, 0);
    EXPECT_EQ(p.algorithmName, 0);
}

TEST(Protection, UnprotectLocksEveryCellAndKeepsEditableRanges)
{
    sheet s;
    ASSERT_TRUE(s.table.set_editable_range(xq::range_t(1, 1, 2, 2)));
    ASSERT_TRUE(s.table.protect_range(xq::range_t(2, 2, 3, 3)));
    // After protect_range, the cell (1, 1), outside its range, reads as unlocked.
    EXPECT_FALSE(s.locked(1, 1));
    s.table.unprotect();
    EXPECT_FALSE(s.table.is_protected());
    EXPECT_EQ(s.table.data().protection.items, 0u);
    // unprotect locks every cell: (1, 1) and the distant (500, 40) both read as locked, while the
    // editable range survives.
    EXPECT_TRUE(s.locked(1, 1));
    EXPECT_TRUE(s.locked(500, 40));
    EXPECT_EQ(s.table.editable_range_count(), 1);
}

TEST(Protection, UnprotectOnAnUnprotectedSheetChangesNoFormat)
{
    sheet s;
    // An unlocked cell on a sheet that was never protected stays unlocked through unprotect.
    s.table.set_cell_style(2, 2, [] {
        xq::mta::style_settings_t settings;
        settings.set_lock(false);
        return settings;
    }());
    s.table.unprotect();
    EXPECT_FALSE(s.locked(2, 2));
    EXPECT_FALSE(s.table.is_protected());
}

TEST(Protection, ProtectRangeLocksOnlyTheRange)
{
    sheet s;
    // The password set here is gone after protect_range, which leaves an empty password and its
    // own items value.
    ASSERT_TRUE(s.table.protect(xq::protect_sort, "password"));
    ASSERT_TRUE(s.table.protect_range(xq::range_t(2, 2, 3, 3)));
    for (int32_t row = 1; row <= 4; ++row)
        for (int32_t col = 1; col <= 4; ++col)
            EXPECT_EQ(s.locked(row, col), row >= 2 && row <= 3 && col >= 2 && col <= 3) << row << "," << col;
    // A cell far outside the range also reads as unlocked.
    EXPECT_FALSE(s.locked(1000, 100));
    const xq::sheet_protection& p = s.table.data().protection;
    EXPECT_TRUE(p.sheet);
    EXPECT_EQ(p.password, "");
    EXPECT_EQ(p.items, 0x7FFCu);
}

TEST(Protection, InvalidRangesAreRefused)
{
    // The three ranges are refused for a zero start, an end before its start, and a last
    // coordinate of 20000. Each refusal leaves the sheet unprotected, with no ranges and (1, 1)
    // still locked.
    for (const xq::range_t& range : {xq::range_t(0, 1, 2, 2), xq::range_t(3, 3, 2, 2), xq::range_t(1, 1, 1, 20000)}) {
        sheet s;
        EXPECT_FALSE(s.table.protect_range(range));
        EXPECT_EQ(last_message(), "The range is invalid.");
        EXPECT_FALSE(s.table.set_editable_range(range));
        EXPECT_EQ(last_message(), "The range is invalid.");
        EXPECT_FALSE(s.table.is_protected());
        EXPECT_EQ(s.table.editable_range_count(), 0);
        EXPECT_TRUE(s.locked(1, 1));
    }
}

TEST(Protection, EditableRangesAreNamedAndListed)
{
    sheet s;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(s.table.set_editable_range(xq::range_t(i + 1, 2, i + 2, 4)));
    EXPECT_EQ(s.range_names(), (std::vector<std::string>{"Range 1", "Range 2", "Range 3"}));
    EXPECT_TRUE(s.table.is_protected());
    EXPECT_EQ(s.table.data().protection.items, 0x7FFCu);
    EXPECT_TRUE(s.locked(2, 2));

    int rows[4] = {-1, -1, -1, -1};
    // Index 1 is the second range; its four bounds are written back in range_t's argument order.
    EXPECT_STREQ(s.table.get_editable_range(1, &rows[0], &rows[1], &rows[2], &rows[3]), "Range 2");
    EXPECT_EQ(xq::range_t(rows[0], rows[1], rows[2], rows[3]), xq::range_t(2, 2, 3, 4));

    ASSERT_TRUE(s.table.delete_editable_range(1));
    // After "Range 2" is deleted, the new range is named after the largest remaining number, 3.
    // The free "Range 2" is not reused, and the new name goes last.
    ASSERT_TRUE(s.table.set_editable_range(xq::range_t(1, 1, 1, 1)));
    EXPECT_EQ(s.range_names(), (std::vector<std::string>{"Range 1", "Range 3", "Range 4"}));

    // -1 and 3 are both outside the three ranges left: each call returns null or false and sets
    // the message.
    for (int index : {-1, 3}) {
        EXPECT_EQ(s.table.get_editable_range(index, &rows[0], nullptr, nullptr, nullptr), nullptr);
        EXPECT_EQ(last_message(), "Index out of range.");
        EXPECT_FALSE(s.table.delete_editable_range(index));
        EXPECT_EQ(last_message(), "Index out of range.");
    }
    EXPECT_EQ(s.table.editable_range_count(), 3);
}

TEST(Protection, NextRangeNameFollowsTheLargestNumber)
{
    struct row {
        std::vector<std::string> loaded;
        const char* next;
    };
    // The next number is one past the largest read from names of the form "Range " and a number.
    // "Range 9x" counts as 9, and "Range  +6" with an extra space and plus counts as 6. A missing
    // space, a letter, an empty or negative number, and lower-case "range" are ignored. Numbers
    // past the 32-bit and 64-bit signed maxima still count up, but the twenty-digit
    // 99999999999999999999 is ignored.
    const row rows[] = {
        {{}, "Range 1"},
        {{"Range 9x"}, "Range 10"},
        {{"Range5"}, "Range 1"},
        {{"Range A", "Range 3"}, "Range 4"},
        {{"Range ", "Range -7", "range 8"}, "Range 1"},
        {{"Range  +6"}, "Range 7"},
        {{"Range 2147483647"}, "Range 2147483648"},
        {{"Range 2147483648"}, "Range 2147483649"},
        {{"Range 9223372036854775807"}, "Range 9223372036854775808"},
        {{"Range 99999999999999999999", "Range 2"}, "Range 3"},
        // A name the numbers cannot be read from is still skipped.
        {{"Range 9223372036854775807", "Range 9223372036854775808"}, "Range 9223372036854775809"},
        {{"Range 9223372036854775808", "Range 9223372036854775807", "Range 9223372036854775809"},
         "Range 9223372036854775810"},
    };
    for (const auto& r : rows) {
        sheet s;
        for (const auto& name : r.loaded)
            s.load_range(name);
        // This only computes the name; no range is added.
        EXPECT_EQ(s.table.generate_allowing_edit_range_name__(), r.next) << testing::PrintToString(r.loaded);
    }
    sheet s;
    s.load_range("Range 2147483647");
    ASSERT_TRUE(s.table.set_editable_range(xq::range_t(1, 1, 1, 1)));
    ASSERT_TRUE(s.table.set_editable_range(xq::range_t(1, 1, 1, 1)));
    // Two ranges added after a loaded "Range 2147483647" cross the 32-bit signed maximum without
    // wrapping.
    EXPECT_EQ(s.range_names(), (std::vector<std::string>{"Range 2147483647", "Range 2147483648", "Range 2147483649"}));

    // At the 64-bit edge a new range is stored under a name of its own.
    sheet edge;
    edge.load_range("Range 9223372036854775807");
    edge.load_range("Range 9223372036854775808");
    ASSERT_TRUE(edge.table.set_editable_range(xq::range_t(2, 2, 3, 3)));
    EXPECT_EQ(edge.table.editable_range_count(), 3);
    EXPECT_EQ(edge.range_names().back(), "Range 9223372036854775809");
}

TEST(Protection, LoadedRangeKeepsItsEarlierRecord)
{
    xq::protected_ranges ranges;
    xq::protected_range first;
    first.name = "Range 1";
    first.sqref = xq::range_t(1, 1, 2, 2);
    xq::protected_range second = first;
    second.sqref = xq::range_t(5, 5, 6, 6);
    EXPECT_TRUE(xq::insert_protected_range(ranges, first));
    // A second record under an existing name is refused, and the first record's bounds stay.
    EXPECT_FALSE(xq::insert_protected_range(ranges, second));
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].sqref, first.sqref);
}
