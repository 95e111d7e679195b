/*
 * Loads sharedStrings bodies into a table through loaded_table and checks how each si index maps
 * onto the process-wide string pool. Equal strings share one entry, runs make one rich entry,
 * phonetic readings and properties stay with their strings, _xHHHH_ escapes are decoded in both
 * plain text and runs, and an unknown xml:space value fails the load. t.strings returns the load's
 * error text, which is empty on success. ask_imported_id turns an si index into a pool id, and an
 * index past the last si gives unknown_id.
 */
#include <gtest/gtest.h>

#include <string>

#include "cells_support.h"
#include "mta/table/cell/phonetic_guide.h"
#include "mta/table/cell/rich_text.h"
#include "mta/table/table/table.h"

namespace {

using readers_test::loaded_table;
using xq::shared_string_table_t;

// The pool is the static m_shared_strings, shared by every table, so tests compare ids and string
// contents rather than absolute sizes.
xq::mta::shared_strings_t& pool()
{
    return xq::mta::Table::m_shared_strings;
}

TEST(SharedStringsReader, EqualStringsShareOnePoolEntry)
{
    loaded_table t;
    ASSERT_EQ(t.strings("<si><t>a</t></si><si><t>b</t></si><si><t>a</t></si>"), "");
    const shared_string_table_t& sst = *t.doc.workbook.get_shared_string_table();
    const std::int32_t x = sst.ask_imported_id(0);
    EXPECT_EQ(pool().get_string(x), "a");
    EXPECT_EQ(pool().get_string(sst.ask_imported_id(1)), "b");
    EXPECT_NE(sst.ask_imported_id(1), x);
    // The third si repeats "a", so it is given the first one's id instead of a new pool entry.
    EXPECT_EQ(sst.ask_imported_id(2), x);
    // Three si elements fill indices 0 to 2, so index 3 has no entry.
    EXPECT_EQ(sst.ask_imported_id(3), shared_string_table_t::unknown_id);
}

TEST(SharedStringsReader, RunsMakeOneRichEntryAndThePlainStringAfterStaysPlain)
{
    loaded_table t;
    ASSERT_EQ(t.strings("<si><r><t xml:space=\"preserve\">plain </t></r><r><rPr><b/><sz val=\"14\"/></rPr>"
                        "<t>bold</t></r></si><si><t>after</t></si>"
                        "<si><r><t xml:space=\"preserve\">plain </t></r><r><rPr><b/><sz val=\"14\"/></rPr>"
                        "<t>bold</t></r></si>"),
              "");
    const shared_string_table_t& sst = *t.doc.workbook.get_shared_string_table();
    const std::int32_t rich = sst.ask_imported_id(0);
    ASSERT_TRUE(pool().is_richtext(rich));
    const xq::mta::rich_text& text = *pool().get_rich_text(rich);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text.get_run(0)->text, "plain ");
    EXPECT_EQ(text.get_run(0)->space, xq::mta::xml_space_enum::preserve);
    // The first run has no rPr, so its font keeps the defaults.
    EXPECT_FALSE(text.get_run(0)->font.b);
    EXPECT_TRUE(text.get_run(1)->font.b);
    EXPECT_EQ(text.get_run(1)->font.sz, 14);
    // get_string of a rich entry joins the run texts: "plain " plus "bold" gives "plain bold".
    EXPECT_EQ(pool().get_string(rich), "plain bold");
    // The plain si that follows a rich one is stored as plain text, with nothing carried over from
    // the runs before it.
    EXPECT_FALSE(pool().is_richtext(sst.ask_imported_id(1)));
    EXPECT_EQ(pool().get_string(sst.ask_imported_id(1)), "after");
    // The same runs again are the same entry.
    EXPECT_EQ(sst.ask_imported_id(2), rich);
}

TEST(SharedStringsReader, SpacePhoneticAndEmptyStrings)
{
    loaded_table t;
    ASSERT_EQ(t.strings("<si><t xml:space=\"preserve\">  x  </t></si>"
                        "<si><rPh sb=\"0\" eb=\"1\"><t>yomi</t></rPh><phoneticPr fontId=\"1\"/></si>"
                        "<si><t>東京</t><rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh></si><si/>"),
              "");
    const shared_string_table_t& sst = *t.doc.workbook.get_shared_string_table();
    xq::mta::xml_space_enum space = xq::mta::xml_space_enum::default_;
    // With a space pointer, get_string also reports the stored xml:space mode of the text.
    EXPECT_EQ(pool().get_string(sst.ask_imported_id(0), &space), "  x  ");
    EXPECT_EQ(space, xq::mta::xml_space_enum::preserve);
    // This si has only a reading and its properties, so its text is empty, yet it still has its
    // own entry with a guide.
    EXPECT_EQ(pool().get_string(sst.ask_imported_id(1)), "");
    EXPECT_EQ(pool().get_string(sst.ask_imported_id(2)), "東京");
    EXPECT_EQ(pool().get_string(sst.ask_imported_id(3)), "");
    // An empty <si/> still takes index 3 and an id, so the indices after it do not shift.
    EXPECT_NE(sst.ask_imported_id(3), shared_string_table_t::unknown_id);

    // The readings stay with their strings, the properties too where the string has them.
    EXPECT_EQ(pool().get_phonetic_guide(sst.ask_imported_id(0)), nullptr);
    const xq::mta::phonetic_guide* alone = pool().get_phonetic_guide(sst.ask_imported_id(1));
    ASSERT_NE(alone, nullptr);
    ASSERT_EQ(alone->runs.size(), 1u);
    EXPECT_EQ(alone->runs[0].text, "yomi");
    ASSERT_NE(alone->properties, nullptr);
    EXPECT_EQ(alone->properties->fontId, 1);
    const xq::mta::phonetic_guide* tokyo = pool().get_phonetic_guide(sst.ask_imported_id(2));
    ASSERT_NE(tokyo, nullptr);
    ASSERT_EQ(tokyo->runs.size(), 1u);
    EXPECT_EQ(tokyo->runs[0].sb, 0u);
    EXPECT_EQ(tokyo->runs[0].eb, 2u);
    EXPECT_EQ(tokyo->runs[0].text, "トウキョウ");
    // The Tokyo si has no phoneticPr, so its guide carries runs but no properties.
    EXPECT_EQ(tokyo->properties, nullptr);
}

TEST(SharedStringsReader, AnEmptyPartAddsNothing)
{
    loaded_table t;
    // The pool keeps entries from earlier tests, so the check is that its size does not change.
    const auto before = pool().size();
    ASSERT_EQ(t.strings(""), "");
    EXPECT_EQ(pool().size(), before);
    EXPECT_EQ(t.doc.workbook.get_shared_string_table()->ask_imported_id(0), shared_string_table_t::unknown_id);
}

TEST(SharedStringsReader, EscapesAreDecodedInTextAndRuns)
{
    struct escape_case {
        const char* written;
        std::string read;
    };
    // Each case pairs the text as written with the bytes expected after decoding. _x005F_ escapes
    // the underscore, so the text after it stays literal. A surrogate pair written as two escapes
    // becomes one UTF-8 sequence. A lone high surrogate, a non-hex digit, three digits or a
    // missing trailing underscore are kept as written.
    const escape_case cases[] = {
        {"a_x000D_b", "a\rb"},
        {"_x005F_x0041_", "_x0041_"},
        {"_x0001_", "\x01"},
        {"_x00e9_", "\xC3\xA9"},
        {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
        // Malformed sequences stay as written.
        {"_x12G4_", "_x12G4_"},
        {"_x123_", "_x123_"},
        {"_xD83D_", "_xD83D_"},
        {"x_x0041", "x_x0041"},
    };
    loaded_table t;
    std::string body;
    for (const escape_case& c : cases)
        body += std::string("<si><t>") + c.written + "</t></si>";
    // One more si puts an escape inside a run. It lands at index std::size(cases), and the run
    // text r_x0041_ reads back as "rA".
    body += "<si><r><t>r_x0041_</t></r></si>";
    ASSERT_EQ(t.strings(body), "");
    const shared_string_table_t& sst = *t.doc.workbook.get_shared_string_table();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(pool().get_string(sst.ask_imported_id(static_cast<int>(i))), cases[i].read) << cases[i].written;
    EXPECT_EQ(pool().get_string(sst.ask_imported_id(static_cast<int>(std::size(cases)))), "rA");
}

TEST(SharedStringsReader, AnUnknownSpaceValueFails)
{
    loaded_table t;
    // The error names the unknown value, and the string is not added.
    EXPECT_EQ(t.strings("<si><t xml:space=\"keep\">a</t></si>"), "invalid enumeration string value: \"keep\"");
}

} // namespace
