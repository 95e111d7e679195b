/*
 * Checks the shared string pool that hands out int32 indexes for plain texts, rich texts and texts
 * with phonetic guides. Plain entries are found by text alone, keeping the whitespace flag of the
 * first add. Rich entries are found by their runs, but only through the first entry registered
 * under their combined text, and a guide is part of an entry's identity. A new entry takes over
 * the rich_text or guide passed in; a found one leaves it untouched. remove frees an index for the
 * next add, and concurrent adds must agree on indexes.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "mta/table/cell/phonetic_guide.h"
#include "mta/table/cell/rich_text.h"
#include "mta/table/cell/shared_strings.h"

using namespace xq::mta;

namespace {

// One run per pair with only the bold flag of the font set, so two lists differ in formatting
// exactly where their flags differ.
rich_text make_rich(std::initializer_list<std::pair<const char*, bool>> runs)
{
    rich_text rt;
    for (auto [text, bold] : runs) {
        rich_text_run r;
        r.text = text;
        r.font.b = bold;
        rt.append(r);
    }
    return rt;
}

// Run i gets the bounds i and i+1 and the i-th text. with_properties adds a default phonetic_prop,
// which the tests show is enough to make a different entry.
phonetic_guide reading(std::initializer_list<const char*> texts, bool with_properties)
{
    phonetic_guide guide;
    std::uint32_t at = 0;
    for (const char* text : texts) {
        guide.runs.push_back({at, at + 1, xml_space_enum::default_, text});
        ++at;
    }
    if (with_properties)
        guide.properties = std::make_unique<phonetic_prop>();
    return guide;
}

} // namespace

TEST(SharedStrings, PlainTextsDeduplicate)
{
    shared_strings_t pool;
    EXPECT_EQ(pool.add(xml_space_enum::preserve, " a "), 0);
    EXPECT_EQ(pool.add(xml_space_enum::default_, "b"), 1);
    // The same text with another flag finds entry 0: the flag is not part of the key.
    EXPECT_EQ(pool.add(xml_space_enum::default_, " a "), 0);
    EXPECT_EQ(pool.add(xml_space_enum::default_, ""), 2);
    EXPECT_EQ(pool.size(), 3u);

    // The entry keeps the flag it was created with.
    xml_space_enum space = xml_space_enum::default_;
    EXPECT_EQ(pool.get_string(0, &space), " a ");
    EXPECT_EQ(space, xml_space_enum::preserve);
    EXPECT_FALSE(pool.is_richtext(0));
    EXPECT_EQ(pool.get_rich_text(0), nullptr);

    // Texts differing only past an embedded NUL are distinct.
    const std::string nul("x\0y", 3);
    EXPECT_EQ(pool.add(xml_space_enum::default_, nul), 3);
    EXPECT_EQ(pool.get_string(3), nul);
}

TEST(SharedStrings, IndexOutsideThePool)
{
    shared_strings_t pool;
    pool.add(xml_space_enum::default_, "only");
    // Negative, one past the end and far past the int32 range: get_string gives an empty text and
    // does not touch the flag passed in.
    for (int64_t index : {int64_t{-1}, int64_t{1}, int64_t{1} << 40}) {
        xml_space_enum space = xml_space_enum::preserve;
        EXPECT_EQ(pool.get_string(index, &space), "") << index;
        EXPECT_EQ(space, xml_space_enum::preserve);
        EXPECT_FALSE(pool.is_richtext(index));
        EXPECT_EQ(pool.get_rich_text(index), nullptr);
    }
}

TEST(SharedStrings, PlainAndRichEntriesAreDistinct)
{
    shared_strings_t pool;
    const int32_t plain = pool.add(xml_space_enum::default_, "ab");
    rich_text rt = make_rich({{"a", true}, {"b", false}});
    const int32_t rich = pool.add_rich_text(rt);
    EXPECT_NE(plain, rich);
    // Making a new entry moves the runs out of rt, leaving it empty. get_string of a rich entry
    // joins its run texts.
    EXPECT_EQ(rt.size(), 0u);
    EXPECT_TRUE(pool.is_richtext(rich));
    EXPECT_EQ(pool.get_string(rich), "ab");
    ASSERT_NE(pool.get_rich_text(rich), nullptr);
    EXPECT_EQ(pool.get_rich_text(rich)->size(), 2u);
    EXPECT_EQ(pool.add(xml_space_enum::default_, "ab"), plain);

    // A plain text equal to a rich entry's text is a new plain entry.
    shared_strings_t other;
    rich_text first = make_rich({{"cd", true}});
    const int32_t r = other.add_rich_text(first);
    EXPECT_NE(other.add(xml_space_enum::default_, "cd"), r);
}

TEST(SharedStrings, RichTextsMatchOnRuns)
{
    shared_strings_t pool;
    rich_text bold_a = make_rich({{"a", true}, {"b", false}});
    const int32_t first = pool.add_rich_text(bold_a);

    rich_text same = make_rich({{"a", true}, {"b", false}});
    EXPECT_EQ(pool.add_rich_text(same), first);
    // Here the runs stay because the pool already holds an equal entry.
    EXPECT_EQ(same.size(), 2u);

    // Same plain text, other fonts: a second entry; an equal third one is a third entry
    // because lookups find only the first registered under that text.
    rich_text bold_b = make_rich({{"a", false}, {"b", true}});
    const int32_t second = pool.add_rich_text(bold_b);
    EXPECT_NE(second, first);
    rich_text again = make_rich({{"a", false}, {"b", true}});
    const int32_t third = pool.add_rich_text(again);
    EXPECT_NE(third, second);
    EXPECT_NE(third, first);
    // Three entries share the text "ab", under which only the first is registered, and size() is
    // expected to be 1.
    EXPECT_EQ(pool.size(), 1u);
}

// A guide is part of its string: one text read two ways is two entries, and a text without a
// guide never meets one with a guide.
TEST(SharedStrings, PhoneticGuidesKeepTheirStringsApart)
{
    shared_strings_t pool;
    const int32_t bare = pool.add(xml_space_enum::default_, "東京");
    phonetic_guide tokyo = reading({"トウ", "キョウ"}, true);
    const int32_t read = pool.add(xml_space_enum::default_, "東京", &tokyo);
    EXPECT_NE(read, bare);
    EXPECT_TRUE(tokyo.runs.empty()) << "a new entry takes the guide over";
    EXPECT_EQ(pool.get_phonetic_guide(bare), nullptr);
    ASSERT_NE(pool.get_phonetic_guide(read), nullptr);
    // Guides compare by value, so a freshly built equal guide checks what the pool stored.
    EXPECT_EQ(*pool.get_phonetic_guide(read), reading({"トウ", "キョウ"}, true));
    EXPECT_EQ(pool.get_string(read), "東京");

    phonetic_guide same = reading({"トウ", "キョウ"}, true);
    EXPECT_EQ(pool.add(xml_space_enum::default_, "東京", &same), read);
    EXPECT_EQ(same.runs.size(), 2u) << "a found entry leaves the guide alone";
    phonetic_guide other = reading({"ヒガシ", "キョウ"}, true);
    EXPECT_NE(pool.add(xml_space_enum::default_, "東京", &other), read);
    phonetic_guide without_properties = reading({"トウ", "キョウ"}, false);
    // Same runs but no properties make a different guide, so the text gets yet another entry.
    EXPECT_NE(pool.add(xml_space_enum::default_, "東京", &without_properties), read);
    phonetic_guide empty;
    // An empty guide counts as none and finds the bare entry.
    EXPECT_EQ(pool.add(xml_space_enum::default_, "東京", &empty), bare);

    // A rich text with a guide matches on both.
    rich_text runs = make_rich({{"東", true}, {"京", false}});
    phonetic_guide rich_reading = reading({"トウ"}, false);
    const int32_t rich = pool.add_rich_text(runs, &rich_reading);
    ASSERT_NE(pool.get_phonetic_guide(rich), nullptr);
    rich_text runs_again = make_rich({{"東", true}, {"京", false}});
    // Without a guide the equal runs do not match the guided rich entry.
    EXPECT_NE(pool.add_rich_text(runs_again), rich);
    rich_text runs_read = make_rich({{"東", true}, {"京", false}});
    phonetic_guide rich_again = reading({"トウ"}, false);
    EXPECT_EQ(pool.add_rich_text(runs_read, &rich_again), rich);

    // Removing the entry drops its guide; the index comes back without one.
    pool.remove(read);
    EXPECT_EQ(pool.get_phonetic_guide(read), nullptr);
    // The freed index goes to the next new text, and that entry has no guide.
    EXPECT_EQ(pool.add(xml_space_enum::default_, "new"), read);
    EXPECT_EQ(pool.get_phonetic_guide(read), nullptr);
    EXPECT_EQ(pool.get_phonetic_guide(-1), nullptr);
}

TEST(SharedStrings, RemoveFreesTheIndexForReuse)
{
    shared_strings_t pool;
    pool.add(xml_space_enum::default_, "keep");
    const int32_t gone = pool.add(xml_space_enum::default_, "gone");
    pool.remove(gone);
    // A second remove of the same index and a negative index change nothing; size stays at the one
    // live text.
    pool.remove(gone);
    pool.remove(-3);
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.get_string(gone), "");

    EXPECT_EQ(pool.add(xml_space_enum::default_, "new"), gone);
    EXPECT_EQ(pool.get_string(gone), "new");
    // "gone" is no longer registered, so it becomes a new entry at the next free index, 2.
    EXPECT_EQ(pool.add(xml_space_enum::default_, "gone"), 2);

    // Removing an unreachable duplicate leaves the registered entry found.
    rich_text a = make_rich({{"x", true}});
    rich_text b = make_rich({{"x", false}});
    rich_text c = make_rich({{"x", false}});
    // a is registered under "x"; b and c differ from a in font, are never found by lookup, and
    // become two separate entries.
    const int32_t ra = pool.add_rich_text(a);
    pool.add_rich_text(b);
    const int32_t rc = pool.add_rich_text(c);
    pool.remove(rc);
    rich_text a2 = make_rich({{"x", true}});
    EXPECT_EQ(pool.add_rich_text(a2), ra);
}

TEST(SharedStrings, ManyThreadsAddAndRead)
{
    shared_strings_t pool;
    constexpr int threads = 8;
    constexpr int texts = 3000;
    std::vector<std::vector<int32_t>> seen(threads, std::vector<int32_t>(texts));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < texts; ++i) {
                // Half the texts are shared by all threads, half are each thread's own.
                const std::string text = (i % 2 ? "own " + std::to_string(t) + " " : "shared ") + std::to_string(i);
                const int32_t index = pool.add(xml_space_enum::default_, text);
                seen[t][i] = index;
                // An ASSERT here ends only this worker's lambda.
                ASSERT_EQ(pool.get_string(index), text);
                if (i % 100 == 0) {
                    // Every 100th text also adds a rich text "r" + text. i is even there, so the
                    // text is a shared one and all threads add the same runs.
                    rich_text rt = make_rich({{"r", true}, {text.c_str(), false}});
                    const int32_t rich = pool.add_rich_text(rt);
                    ASSERT_EQ(pool.get_string(rich), "r" + text);
                }
            }
        });
    }
    for (std::thread& w : workers)
        w.join();

    // Even i are the shared texts, so every thread must have got thread 0's index.
    for (int i = 0; i < texts; i += 2) {
        for (int t = 1; t < threads; ++t)
            EXPECT_EQ(seen[t][i], seen[0][i]) << i;
    }
    // 1500 shared texts plus 8 × 1500 own ones make 13500 plain entries. The 30 rich texts (i = 0,
    // 100, ..., 2900) add one each: 13530 in all.
    const uint64_t plain = texts / 2 + threads * texts / 2;
    const uint64_t rich = texts / 100;
    EXPECT_EQ(pool.size(), plain + rich);
}
