/*
 * Tests of the CSV policy object behind the C setters and getters. They cover its defaults and the
 * rule that the delimiter, the quote character and the trim characters must all differ. They also
 * cover turning quoting off, the text settings that ignore empty or null input, and how trim
 * characters and ignored columns are stored. settings() reads the implementation's stored values
 * where no getter exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "api/csv_policy_impl.h"
#include "tests/support/last_message.h"
#include "xqcells/xqcells.h"

namespace {

constexpr const char* collide = "The delimiter, the quote character and the trim characters must differ.";

const xq::mta::csv::csv_policy_t& settings(xq_csv_policy* p)
{
    return static_cast<xq::iCSVPolicy_impl*>(p)->settings();
}

} // namespace

TEST(CsvPolicy, Defaults)
{
    xq_csv_policy* p = create_csv_policy();
    EXPECT_EQ(get_delimiter(p), ',');
    EXPECT_EQ(get_quote(p), '"');
    EXPECT_TRUE(is_quote_enabled(p));
    EXPECT_EQ(decimal_symbol(p), '.');
    EXPECT_EQ(thousand_separator(p), ',');
    EXPECT_EQ(group_size(p), 3);
    ASSERT_NE(currency_sign(p), nullptr);
    EXPECT_STREQ(currency_sign(p), "");
    EXPECT_EQ(datetime_format(p), nullptr);
}

// A refused character must not be stored: it would govern the next load.
TEST(CsvPolicy, CollidingCharactersAreRefusedBeforeStoring)
{
    xq_csv_policy* p = create_csv_policy();
    EXPECT_TRUE(set_delimiter(p, ';'));
    EXPECT_EQ(get_delimiter(p), ';');
    EXPECT_FALSE(set_delimiter(p, '"'));
    EXPECT_EQ(last_message(), collide);
    EXPECT_EQ(get_delimiter(p), ';');

    add_trim_char(p, ' ');
    // Clearing the last message first proves that refusing ';' is what posts the message checked
    // next.
    xq::runtime_message::get().add_msg("");
    add_trim_char(p, ';');
    EXPECT_EQ(last_message(), collide);
    add_trim_char(p, '"');
    EXPECT_EQ(last_message(), collide);
    EXPECT_EQ(settings(p).format.trim_chars, " ");
    // Nor may the delimiter become a trim character.
    EXPECT_FALSE(set_delimiter(p, ' '));
    EXPECT_TRUE(set_delimiter(p, '\t'));

    xq::runtime_message::get().add_msg("");
    set_quote(p, ' ');
    EXPECT_EQ(last_message(), collide);
    EXPECT_EQ(get_quote(p), '"');
    // Tab is now the delimiter, so it is refused as the quote too, and the quote is left
    // unchanged.
    set_quote(p, '\t');
    EXPECT_EQ(get_quote(p), '"');
}

TEST(CsvPolicy, QuotingOffFreesTheQuoteCharacter)
{
    xq_csv_policy* p = create_csv_policy();
    // Quoting off keeps the stored quote character but frees it for other roles, so '"' is
    // accepted as the delimiter. set_quote then turns quoting back on.
    set_no_quote(p);
    EXPECT_FALSE(is_quote_enabled(p));
    EXPECT_EQ(get_quote(p), '"');
    EXPECT_TRUE(set_delimiter(p, '"'));
    EXPECT_TRUE(set_delimiter(p, ','));
    set_quote(p, '\'');
    EXPECT_TRUE(is_quote_enabled(p));
    EXPECT_EQ(get_quote(p), '\'');
}

TEST(CsvPolicy, TextSettings)
{
    xq_csv_policy* p = create_csv_policy();
    set_currency_sign(p, "$");
    xq::runtime_message::get().add_msg("before");
    // An empty currency sign is ignored without a message, unlike a null one.
    set_currency_sign(p, "");
    EXPECT_EQ(last_message(), "before");
    EXPECT_STREQ(currency_sign(p), "$");
    set_currency_sign(p, nullptr);
    EXPECT_EQ(last_message(), "The currency symbol cannot be empty.");
    EXPECT_STREQ(currency_sign(p), "$");

    set_datetime_format(p, "%d.%m.%Y");
    // Neither an empty nor a null format replaces the stored one.
    set_datetime_format(p, "");
    set_datetime_format(p, nullptr);
    EXPECT_STREQ(datetime_format(p), "%d.%m.%Y");
    set_datetime_format(p, "%Y/%m/%d");
    EXPECT_STREQ(datetime_format(p), "%Y/%m/%d");

    set_decimal_symbol(p, ',');
    set_thousand_separator(p, '.');
    set_group_size(p, 4);
    EXPECT_EQ(decimal_symbol(p), ',');
    EXPECT_EQ(thousand_separator(p), '.');
    EXPECT_EQ(group_size(p), 4);
}

TEST(CsvPolicy, TrimListAndIgnoredColumns)
{
    xq_csv_policy* p = create_csv_policy();
    add_trim_char(p, ' ');
    // Trim characters are appended as given, duplicates kept, while an ignored column is stored
    // only once.
    add_trim_char(p, ' ');
    EXPECT_EQ(settings(p).format.trim_chars, "  ");
    clear_trim_chars(p);
    EXPECT_EQ(settings(p).format.trim_chars, "");

    ignore_column(p, 2);
    ignore_column(p, 2);
    EXPECT_EQ(settings(p).column_statuses.size(), 1u);
    EXPECT_TRUE(settings(p).is_ignored(2));
    EXPECT_FALSE(settings(p).is_ignored(3));
}
