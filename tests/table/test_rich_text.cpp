/*
 * Checks rich_text, a sequence of formatted runs: how append and insert set a run's space flag
 * from its text, how insert, modify and remove handle positions past the last run, and how
 * equality, plain-string detection, copying and moving behave.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/include/runtime_message.h"
#include "mta/table/cell/rich_text.h"

using namespace xq;
using namespace xq::mta;

namespace {

// Builds a run with the given text and bold flag, leaving its space flag at its default.
rich_text_run run(std::string text, bool bold = false)
{
    rich_text_run r;
    r.text = std::move(text);
    r.font.b = bold;
    return r;
}

} // namespace

TEST(RichText, SpaceFlagOnlyForBlankEnds)
{
    // Only a leading or trailing plain space sets preserve; a tab, a newline, inner spaces or
    // empty text leave default_.
    const std::pair<const char*, xml_space_enum> cases[] = {
        {" lead", xml_space_enum::preserve}, {"trail ", xml_space_enum::preserve},
        {" ", xml_space_enum::preserve},     {"\tlead", xml_space_enum::default_},
        {"in side", xml_space_enum::default_}, {"", xml_space_enum::default_},
        {"end\n", xml_space_enum::default_},
    };
    rich_text rt;
    for (auto [text, expected] : cases) {
        rich_text_run r = run(text);
        rt.append(r);
        // append sets the flag on the caller's run as well as on the stored copy.
        EXPECT_EQ(r.space, expected) << '"' << text << '"';
        EXPECT_EQ(rt.get_run(rt.size() - 1)->space, expected);
    }

    // A flag already set is never cleared.
    rich_text_run kept = run("x");
    kept.space = xml_space_enum::preserve;
    rt.insert(0, kept);
    EXPECT_EQ(rt.get_run(0)->space, xml_space_enum::preserve);
}

TEST(RichText, InsertModifyRemoveByPosition)
{
    rich_text rt;
    rich_text_run a = run("ab");
    rich_text_run b = run("");
    rich_text_run c = run("c");
    rt.append(a);
    rt.append(b);
    EXPECT_EQ(rt.get_string(), "ab");

    // With only two runs, position 5 is past the end, and insert appends.
    rt.insert(5, c);
    ASSERT_EQ(rt.size(), 3u);
    EXPECT_EQ(rt.get_string(), "abc");

    rich_text_run z = run("z ");
    rt.insert(0, z);
    EXPECT_EQ(rt.get_string(), "z abc");
    EXPECT_EQ(rt.get_run(0)->space, xml_space_enum::preserve);

    rich_text_run last = run("C", true);
    // Replaces the run at index 3 (the "c"), so the size stays 4.
    rt.modify(3, last);
    EXPECT_EQ(rt.size(), 4u);
    EXPECT_EQ(rt.get_string(), "z abC");
    EXPECT_TRUE(rt.get_run(3)->font.b);

    rt.remove(0);
    EXPECT_EQ(rt.get_string(), "abC");
    // After removal only three runs remain, so index 3 is gone.
    EXPECT_EQ(rt.get_run(3), nullptr);
}

TEST(RichText, PositionPastTheRunsIsRefused)
{
    rich_text rt;
    rich_text_run a = run("a");
    rich_text_run b = run("b");
    rt.append(a);
    rt.append(b);
    const rich_text before = rt;

    // An earlier message is queued so the check shows the refusal is the one reported.
    runtime_message::get().add_msg("earlier");
    rich_text_run x = run("x");
    // Unlike insert, modify past the last run is refused and leaves the runs unchanged.
    rt.modify(5, x);
    EXPECT_STREQ(run_msg(), "Sequence number error.");
    EXPECT_TRUE(rt == before);

    runtime_message::get().add_msg("earlier");
    // Index 2 is one past the last run, and is refused as well.
    rt.remove(2);
    EXPECT_STREQ(run_msg(), "Sequence number error.");
    EXPECT_TRUE(rt == before);
}

TEST(RichText, EqualityAndPlainString)
{
    rich_text a;
    rich_text_run r1 = run("one");
    a.append(r1);
    rich_text b = a;
    EXPECT_TRUE(a == b);
    // A single run with the default font counts as a plain string.
    EXPECT_TRUE(a.is_plain_string());

    // Same texts and fonts, one run marked preserve: not equal.
    rich_text c;
    rich_text_run r2 = run("one");
    r2.space = xml_space_enum::preserve;
    c.append(r2);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(c.is_plain_string());

    rich_text bold;
    rich_text_run r3 = run("one", true);
    bold.append(r3);
    EXPECT_FALSE(a == bold);
    EXPECT_FALSE(bold.is_plain_string());

    rich_text two = a;
    two.append(r1);
    // Two runs are not a plain string, even with default fonts; an empty rich_text is not one
    // either.
    EXPECT_FALSE(two.is_plain_string());
    EXPECT_FALSE(rich_text().is_plain_string());
    EXPECT_EQ(rich_text().size(), 0u);

    // Copies are independent; a move leaves the source without runs.
    two.remove(0);
    EXPECT_EQ(a.size(), 1u);
    rich_text moved = std::move(two);
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_EQ(two.size(), 0u);
    EXPECT_EQ(two.get_string(), "");
}
