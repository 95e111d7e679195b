/*
 * Holds the settings record that one CSV load reads: getters read fields and setters write them.
 * The delimiter, quote and trim setters first refuse any character that is already in use in one
 * of the other two roles. The refusal leaves the record unchanged.
 */
#include "api/csv_policy_impl.h"

#include "common/include/runtime_message.h"
#include "common/include/text_caps.h"

namespace xq {

namespace {

constexpr const char* characters_collide = "The delimiter, the quote character and the trim characters must differ.";

} // namespace

// Defaulted: the member initializers allocate the settings block and enter this handle in the
// registry.
iCSVPolicy_impl::iCSVPolicy_impl() = default;

iCSVPolicy_impl::~iCSVPolicy_impl() = default;

char iCSVPolicy_impl::get_delimiter() const
{
    return m_contents->settings.format.delimiter;
}

// Every cutting character is checked against the others before it is stored, so a refused one
// never governs a later load.
bool iCSVPolicy_impl::set_delimiter(char delimiter)
{
    const mta::csv::csv_format_t& format = m_contents->settings.format;
    // The quote counts only while quoting is on. Example: the quote is '"', set_no_quote is
    // called, then set_delimiter('"') is accepted; a later set_quote('"') is then refused because
    // it equals the delimiter.
    if ((format.quoting && delimiter == format.quote) || format.is_trim_char(delimiter))
        return refuse(characters_collide);
    m_contents->settings.format.delimiter = delimiter;
    return true;
}

char iCSVPolicy_impl::get_quote() const
{
    return m_contents->settings.format.quote;
}

void iCSVPolicy_impl::set_quote(char quote)
{
    mta::csv::csv_format_t& format = m_contents->settings.format;
    // No quoting test here, because storing a quote turns quoting on, so the quote must differ
    // from the delimiter and the trims even while quoting is off.
    if (quote == format.delimiter || format.is_trim_char(quote)) {
        refuse(characters_collide);
        return;
    }
    format.quote = quote;
    format.quoting = true;
}

void iCSVPolicy_impl::set_no_quote()
{
    // The quote character itself is kept, so get_quote still returns it and set_quote can bring it
    // back.
    m_contents->settings.format.quoting = false;
}

bool iCSVPolicy_impl::is_quote_enabled() const
{
    return m_contents->settings.format.quoting;
}

void iCSVPolicy_impl::add_trim_char(char trim)
{
    mta::csv::csv_format_t& format = m_contents->settings.format;
    if (trim == format.delimiter || (format.quoting && trim == format.quote)) {
        refuse(characters_collide);
        return;
    }
    // The list is not searched, so adding the same character twice stores it twice;
    // clear_trim_chars removes all of them.
    format.trim_chars.push_back(trim);
}

void iCSVPolicy_impl::clear_trim_chars()
{
    m_contents->settings.format.trim_chars.clear();
}

void iCSVPolicy_impl::ignore_column(int column)
{
    m_contents->settings.column_statuses[column] = static_cast<int32_t>(mta::csv::column_status_enum::ignore);
}

char iCSVPolicy_impl::decimal_symbol() const
{
    return m_contents->settings.decimal_symbol;
}

void iCSVPolicy_impl::set_decimal_symbol(char symbol)
{
    m_contents->settings.decimal_symbol = symbol;
}

char iCSVPolicy_impl::thousand_separator() const
{
    return m_contents->settings.thousands_separator;
}

void iCSVPolicy_impl::set_thousand_separator(char separator)
{
    m_contents->settings.thousands_separator = separator;
}

int iCSVPolicy_impl::group_size() const
{
    return m_contents->settings.group_size;
}

void iCSVPolicy_impl::set_group_size(int size)
{
    m_contents->settings.group_size = size;
}

const char* iCSVPolicy_impl::currency_sign() const
{
    return m_contents->settings.currency_sign.c_str();
}

void iCSVPolicy_impl::set_currency_sign(const char* sign)
{
    if (!sign) {
        // Null is refused with a message. An empty string, or one that valid_utf8 rejects, leaves
        // the previous sign as it is.
        refuse("The currency symbol cannot be empty.");
        return;
    }
    if (*sign && valid_utf8(sign, "A currency sign"))
        m_contents->settings.currency_sign = sign;
}

const char* iCSVPolicy_impl::datetime_format() const
{
    // An unset format reads as null rather than as an empty string.
    return m_contents->settings.datetime_format.empty() ? nullptr : m_contents->settings.datetime_format.c_str();
}

// Once set, a format can be replaced but not cleared.
void iCSVPolicy_impl::set_datetime_format(const char* format)
{
    if (format && *format && valid_utf8(format, "A date-time format"))
        m_contents->settings.datetime_format = format;
}

} // namespace xq
