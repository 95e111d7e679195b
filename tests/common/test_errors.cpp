/*
 * Tests the exceptions built on general_error and the process-wide runtime_message channel. An
 * error reports the base name of its source path plus the line, and what() gives only the message
 * for every subclass. The channel keeps just the latest message, takes over moved strings, escapes
 * bytes that are not UTF-8, and is read while another thread writes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"

namespace {

TEST(GeneralError, LocationIsBaseNameAndLine)
{
    xq::general_error e("boom", "a/b/x.cpp", 42);
    EXPECT_EQ(e.location(), "x.cpp:42");
    EXPECT_STREQ(e.what(), "boom");
    // Backslash separators are cut as well, and an empty path leaves only the colon and the line.
    EXPECT_EQ(xq::general_error("m", "c:\\dir\\y.cpp", 7).location(), "y.cpp:7");
    EXPECT_EQ(xq::general_error("m", "", 0).location(), ":0");
}

TEST(GeneralError, SourceLocationOfThrow)
{
    try {
        throw xq::mta_error("here");
    } catch (const xq::general_error& e) {
        // The expected line is two above this one, the throw, so adding lines between the throw
        // and here means changing the offset.
        EXPECT_EQ(e.location(), "test_errors.cpp:" + std::to_string(__LINE__ - 2));
    }
}

template <class E>
void expect_message_only()
{
    try {
        throw E("exact text");
    } catch (const xq::general_error& e) {
        EXPECT_STREQ(e.what(), "exact text");
        // The dynamic_cast checks that a catch by the base class still sees the subclass that was
        // thrown.
        EXPECT_NE(dynamic_cast<const E*>(&e), nullptr);
    }
}

TEST(GeneralError, EveryMemberReturnsMessageAlone)
{
    expect_message_only<xq::general_error>();
    expect_message_only<xq::xqsheet_error>();
    expect_message_only<xq::opendoc_error>();
    expect_message_only<xq::loading_error>();
    expect_message_only<xq::part_container_error>();
    expect_message_only<xq::mta_error>();
    expect_message_only<xq::archive_error>();
    expect_message_only<xq::assigning_error>();
    expect_message_only<xq::formula_exception>();
    expect_message_only<xq::numfmt::numfmt_error>();
}

TEST(RuntimeMessage, KeepsOnlyTheLatest)
{
    auto& channel = xq::runtime_message::get();
    channel.add_msg("first");
    channel.add_msg("second");
    EXPECT_STREQ(xq::run_msg(), "second");
    // An empty message replaces the previous one rather than being skipped.
    channel.add_msg("");
    EXPECT_STREQ(xq::run_msg(), "");
}

TEST(RuntimeMessage, TakesStringBufferOver)
{
    std::string text = "moved in";
    xq::runtime_message::get().add_msg(text);
    EXPECT_TRUE(text.empty());
    EXPECT_STREQ(xq::run_msg(), "moved in");
}

// A message quoting a caller's bytes stays valid UTF-8: each byte outside a valid sequence shows
// as \xHH, through either way in, while valid sequences of every length pass unchanged.
TEST(RuntimeMessage, ShowsBytesThatAreNotUtf8Escaped)
{
    const struct {
        std::string given;
        const char* shown;
    } cases[] = {
        {"No style named a\x80z.", "No style named a\\x80z."},
        {"caf\xC3", "caf\\xC3"},
        {"\xE2\x82 cut", "\\xE2\\x82 cut"},
        {"\xC0\xAF", "\\xC0\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"\xFF\xC3\xA9", "\\xFF\xC3\xA9"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 a\\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 a\\x80"},
    };
    // Only bytes outside a valid sequence change: in the case starting with 0xFF the valid pair
    // after it passes, and in the last case literal backslash text is not escaped again.
    for (const auto& c : cases) {
        xq::runtime_message::get().add_msg(c.given.c_str());
        EXPECT_STREQ(xq::run_msg(), c.shown) << c.given;
        // The second pass goes through the std::string overload, which empties its argument, so it
        // is handed a copy.
        std::string moved = c.given;
        xq::runtime_message::get().add_msg(moved);
        EXPECT_STREQ(xq::run_msg(), c.shown) << c.given;
    }
}

TEST(RuntimeMessage, ReaderAndWriterThreads)
{
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            xq::runtime_message::get().add_msg(std::string(1 + i % 300, 'a' + i % 26));
        stop = true;
    });
    while (!stop) {
        const char* text = xq::run_msg();
        std::string copy = text;
        if (!copy.empty()) {
            EXPECT_EQ(copy.find_first_not_of(copy[0]), std::string::npos);
        }
    }
    writer.join();
}

} // namespace
