/*
 * Tests for num_fmt_t, which stores custom number format codes under ids counted up from 164 and
 * answers built-in codes from fixed tables without storing them. Most tests build a fresh table
 * and check add, both forms of get, erase, size and sorted_numfmts against each other, so ids that
 * are handed out, freed and reused stay consistent across all of them. A refused add returns -1
 * and leaves a text for last_message, while some malformed codes throw numfmt_error instead. The
 * remaining tests cover is_datetime section by section, the static built-in lookups, and their
 * first use from several threads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/table/style/num_fmt.h"
#include "support/last_message.h"

namespace {

using xq::mta::num_fmt_t;
using xq::numfmt::format_type;
using pairs = std::vector<std::pair<int32_t, std::string_view>>;

TEST(NumfmtTable, RefusesEmptyAndInvalidCodes)
{
    num_fmt_t table;
    // Two kinds of refusal are checked: the empty code and the four-section code return -1 with a
    // message, while a trailing backslash and a malformed condition throw.
    EXPECT_EQ(table.add(""), -1);
    EXPECT_EQ(last_message(), "Number format code cannot be empty.");
    EXPECT_EQ(table.add("0;0;0;0"), -1);
    EXPECT_EQ(last_message(), "The number format code is not valid.");
    EXPECT_THROW(table.add("0\\"), xq::numfmt::numfmt_error);
    EXPECT_THROW(table.add("[<1x]0"), xq::numfmt::numfmt_error);
    // No refused code, thrown or returned, may leave an entry behind.
    EXPECT_EQ(table.size(), 0u);
    EXPECT_TRUE(table.sorted_numfmts().empty());
}

TEST(NumfmtTable, CodesAreCappedAt255Characters)
{
    // Characters, not bytes: 255 two-byte letters fit.
    const auto quoted = [](const std::string& letter, int count) {
        // The code is count letters inside quotes, so it is count + 2 characters long: 253 gives
        // 255 and 254 gives 256.
        std::string code = "\"";
        for (int i = 0; i < count; ++i)
            code += letter;
        return code + "\"";
    };
    num_fmt_t table;
    EXPECT_GE(table.add(quoted("x", 253)), num_fmt_t::first_custom_id);
    // Both 255-character codes are accepted, although the second one takes 508 bytes, so the cap
    // counts characters.
    EXPECT_GE(table.add(quoted("\xC3\xA9", 253)), num_fmt_t::first_custom_id);
    // Each of these is over 255 characters: 256 single-byte, 256 two-byte (510 bytes), and
    // 1,048,576 digits. All three must get the same length message rather than a parse error.
    for (const std::string& code : {quoted("x", 254), quoted("\xC3\xA9", 254), std::string(1 << 20, '0')}) {
        EXPECT_EQ(table.add(code), -1);
        EXPECT_EQ(last_message(), "The number format code is longer than 255 characters.");
    }
    EXPECT_EQ(table.size(), 2u);
}

TEST(NumfmtTable, BuiltinCodesAreNotStored)
{
    num_fmt_t table;
    // Built-in codes return their fixed ids 0, 14 and 49 and are not stored. For that reason get
    // by code, which sees only stored entries, answers -1 for "General".
    EXPECT_EQ(table.add("General"), 0);
    EXPECT_EQ(table.add("m/d/yyyy"), 14);
    EXPECT_EQ(table.add("@"), 49);
    EXPECT_EQ(table.size(), 0u);
    // Case matters: "general" is a custom code.
    EXPECT_EQ(table.add("general"), 164);
    EXPECT_EQ(table.get("General"), -1);
}

TEST(NumfmtTable, AddGetEraseReuse)
{
    num_fmt_t table;
    // An id that was never handed out gives an empty string.
    EXPECT_EQ(table.get(164), "");
    EXPECT_EQ(table.add("0.000"), 164);
    // Adding a code that is already held returns its id and adds no entry.
    EXPECT_EQ(table.add("0.000"), 164);
    EXPECT_EQ(table.add("yyyy-mm-dd"), 165);
    EXPECT_EQ(table.size(), 2u);

    // A built-in id, an id past every stored one and a negative id are all ignored by erase, as
    // the unchanged size shows.
    table.erase(5);
    table.erase(10000);
    table.erase(-3);
    EXPECT_EQ(table.size(), 2u);

    table.erase(164);
    EXPECT_EQ(table.get(164), "");
    EXPECT_EQ(table.get("0.000"), -1);
    // The next add takes the lowest free id, 164, rather than 166, and the new code replaces the
    // erased one in both lookups.
    EXPECT_EQ(table.add("#,##0.0"), 164);
    EXPECT_EQ(table.get(165), "yyyy-mm-dd");
    EXPECT_EQ(table.get("yyyy-mm-dd"), 165);
    // Entries are listed in ascending id order.
    EXPECT_EQ(table.sorted_numfmts(), (pairs{{164, "#,##0.0"}, {165, "yyyy-mm-dd"}}));
    EXPECT_EQ(table.get(163), "");
    EXPECT_EQ(table.get(166), "");
}

TEST(NumfmtTable, ErasingAFreeSlotTwiceKeepsIdsUnique)
{
    num_fmt_t table;
    ASSERT_EQ(table.add("0.0"), 164);
    ASSERT_EQ(table.add("0.0%"), 165);
    ASSERT_EQ(table.add("0.000"), 166);
    table.erase(164);
    table.erase(164);
    table.erase(165);
    // After the second erase of 164, the free ids must be 164 and 165, each once. If 164 were
    // counted twice, two adds would share it, and the expected 164, 165, 167 rules that out.
    EXPECT_EQ(table.add("a"), 164);
    EXPECT_EQ(table.add("b"), 165);
    // 166 is still held, so once both free ids are used the third add gets 167.
    EXPECT_EQ(table.add("c"), 167);
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table.sorted_numfmts(), (pairs{{164, "a"}, {165, "b"}, {166, "0.000"}, {167, "c"}}));
    // Every listed code must map back to its own id.
    for (auto [id, code] : table.sorted_numfmts())
        EXPECT_EQ(table.get(code), id);
}

TEST(NumfmtTable, StoredTextsSurviveGrowth)
{
    // Short codes live inside the string object; the map keys must still point at them after many adds.
    num_fmt_t table;
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(table.add("0.0\"" + std::to_string(i) + "\""), 164 + i);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(table.get("0.0\"" + std::to_string(i) + "\""), 164 + i);
    EXPECT_EQ(table.sorted_numfmts().size(), 2000u);
}

TEST(NumfmtTable, MoveAssignment)
{
    num_fmt_t source;
    source.add("0.0");
    num_fmt_t target;
    target.add("0.0%");
    target.add("0.000");
    // The target's own two codes must be gone and the source's single entry must sit at 164.
    target = std::move(source);
    EXPECT_EQ(target.size(), 1u);
    EXPECT_EQ(target.get(164), "0.0");
    EXPECT_EQ(target.get("0.000"), -1);
}

TEST(NumfmtTable, IsDatetime)
{
    num_fmt_t table;
    const double nan = std::nan("");
    ASSERT_EQ(table.add("yyyy-mm-dd"), 164);
    ASSERT_EQ(table.add("0;yyyy"), 165);
    ASSERT_EQ(table.add("0;0;h:mm"), 166);
    ASSERT_EQ(table.add("[>100]yyyy;0.00"), 167);
    ASSERT_EQ(table.add("\"x\"@"), 168);
    ASSERT_EQ(table.add("[>5]0;yyyy;0"), 169);

    struct case_t {
        std::string code;
        double value;
        bool expected;
    };
    // Built-in code 41 is read from the table; every value, NaN included, must find it not a
    // datetime.
    const std::string id41 = std::string(num_fmt_t::get_builtin_numfmt_code(41));
    // Expectations show the section chosen by value: "0;yyyy" is a datetime only for negatives and
    // NaN, "0;0;h:mm" for zero and NaN, and "[>5]0;yyyy;0" only for -1. "[>100]yyyy;0.00" is
    // expected true for 101 and 5 but false for -5. "yyyy" is false because is_datetime looks up
    // stored or built-in codes, not the text it is given.
    const case_t cases[] = {
        {"m/d/yyyy", 1.5, true},
        {"h:mm", 0, true},
        {"[h]:mm:ss", -3, true},
        {"0.00", 1, false},
        {"@", 1, false},
        {id41, 1, false}, {id41, -1, false}, {id41, 0, false}, {id41, nan, false},
        {"yyyy", 1, false},  // parses as a date, but was never added
        {"yyyy-mm-dd", -7, true},
        {"0;yyyy", 1, false}, {"0;yyyy", -1, true}, {"0;yyyy", nan, true},
        {"0;0;h:mm", 0, true}, {"0;0;h:mm", 1, false}, {"0;0;h:mm", nan, true},
        {"[>100]yyyy;0.00", 101, true}, {"[>100]yyyy;0.00", 5, true}, {"[>100]yyyy;0.00", -5, false},
        {"\"x\"@", 1, false},
        {"[>5]0;yyyy;0", 7, false}, {"[>5]0;yyyy;0", 3, false}, {"[>5]0;yyyy;0", -1, true}, {"[>5]0;yyyy;0", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.is_datetime(c.code, c.value), c.expected) << c.code << " with " << c.value;
}

TEST(NumfmtTable, BuiltinTables)
{
    std::set<std::string_view> distinct;
    // Every id below 164 has a built-in code.
    for (int32_t id = 0; id < 164; ++id) {
        const std::string_view code = num_fmt_t::get_builtin_numfmt_code(id);
        ASSERT_FALSE(code.empty()) << id;
        distinct.insert(code);
        // The id lookup returns the lowest id with that code. It must be at most id and fall in
        // 0–22 or 37–49, so the higher ids only repeat those codes.
        const int32_t lowest = num_fmt_t::get_builtin_numfmt_id(code);
        ASSERT_GE(lowest, 0) << id;
        EXPECT_LE(lowest, id);
        EXPECT_TRUE(lowest <= 22 || (lowest >= 37 && lowest <= 49)) << id;
        EXPECT_NE(num_fmt_t::get_builtin_numfmt_type(id, 1), format_type::none) << id;
    }
    // The 164 ids share only 36 distinct codes.
    EXPECT_EQ(distinct.size(), 36u);
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_code(13), "# ?\?/??");
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_code(44),
              "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)");
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_code(80), "[h]:mm:ss");
    // 164 is the first id with no built-in code.
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_code(164), "");

    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_id("@"), 49);
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_id(""), -1);
    // "yyyy" is a valid code but no built-in one, so the lookup gives -1.
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_id("yyyy"), -1);

    // Ids outside 0–163 give none. For built-in ids the value picks the section: id 41 is text at
    // 0 but number at 1, and id 5 stays number at -2.
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_type(200, 1), format_type::none);
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_type(-1, 1), format_type::none);
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_type(5, -2), format_type::number);
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_type(41, 0), format_type::text);
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_type(41, 1), format_type::number);
    EXPECT_EQ(num_fmt_t::get_builtin_numfmt_type(22, 1), format_type::datetime);
}

TEST(NumfmtTable, BuiltinTablesFirstUsedFromManyThreads)
{
    // Each test runs in its own process, so these threads race on the tables' first construction.
    std::vector<std::thread> threads;
    // ok holds int rather than bool because std::vector<bool> packs bits, so threads writing
    // neighbouring elements would race.
    std::vector<int> ok(8, 0);
    for (size_t t = 0; t < ok.size(); ++t)
        threads.emplace_back([&ok, t] {
            num_fmt_t table;
            // Each thread goes through all three static paths: the built-in id table, is_datetime
            // on a built-in code, and add of a built-in code.
            ok[t] = num_fmt_t::get_builtin_numfmt_id("@") == 49 && table.is_datetime("h:mm", 0) &&
                    table.add("m/d/yyyy") == 14;
        });
    for (auto& th : threads)
        th.join();
    // All eight threads must report success.
    EXPECT_EQ(ok, std::vector<int>(ok.size(), 1));
}

} // namespace
