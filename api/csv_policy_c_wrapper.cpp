/*
 * Exposes the CSV policy's getters and setters as C functions. Each function hands the handle to
 * forward, which checks it against the handle registry. A live handle gets one virtual call on
 * iCSVPolicy; a refused one gets the neutral value written here.
 */
#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

char get_delimiter(xq_csv_policy* policy)
{
    // A refused handle gives '\0', so a zero result can also mean the handle was refused; the last
    // message tells the two apart.
    return xq::api::forward(policy, '\0', &xq::iCSVPolicy::get_delimiter);
}

bool set_delimiter(xq_csv_policy* policy, char delimiter)
{
    // False covers both a refused handle and a delimiter the policy itself turned down for
    // colliding with the quote or a trim character.
    return xq::api::forward(policy, false, &xq::iCSVPolicy::set_delimiter, delimiter);
}

char get_quote(xq_csv_policy* policy)
{
    return xq::api::forward(policy, '\0', &xq::iCSVPolicy::get_quote);
}

void set_quote(xq_csv_policy* policy, char quote)
{
    // A quote the policy turns down leaves the old one in place, and nothing returned tells the
    // caller.
    xq::api::forward(policy, &xq::iCSVPolicy::set_quote, quote);
}

void set_no_quote(xq_csv_policy* policy)
{
    xq::api::forward(policy, &xq::iCSVPolicy::set_no_quote);
}

bool is_quote_enabled(xq_csv_policy* policy)
{
    return xq::api::forward(policy, false, &xq::iCSVPolicy::is_quote_enabled);
}

void add_trim_char(xq_csv_policy* policy, char trim)
{
    xq::api::forward(policy, &xq::iCSVPolicy::add_trim_char, trim);
}

void clear_trim_chars(xq_csv_policy* policy)
{
    xq::api::forward(policy, &xq::iCSVPolicy::clear_trim_chars);
}

void ignore_column(xq_csv_policy* policy, int column)
{
    xq::api::forward(policy, &xq::iCSVPolicy::ignore_column, column);
}

char decimal_symbol(xq_csv_policy* policy)
{
    return xq::api::forward(policy, '\0', &xq::iCSVPolicy::decimal_symbol);
}

void set_decimal_symbol(xq_csv_policy* policy, char symbol)
{
    xq::api::forward(policy, &xq::iCSVPolicy::set_decimal_symbol, symbol);
}

char thousand_separator(xq_csv_policy* policy)
{
    return xq::api::forward(policy, '\0', &xq::iCSVPolicy::thousand_separator);
}

void set_thousand_separator(xq_csv_policy* policy, char separator)
{
    xq::api::forward(policy, &xq::iCSVPolicy::set_thousand_separator, separator);
}

int group_size(xq_csv_policy* policy)
{
    return xq::api::forward(policy, 0, &xq::iCSVPolicy::group_size);
}

void set_group_size(xq_csv_policy* policy, int size)
{
    xq::api::forward(policy, &xq::iCSVPolicy::set_group_size, size);
}

const char* currency_sign(xq_csv_policy* policy)
{
    // The nullptr neutral makes the result type const char*. A live handle returns a pointer into
    // the policy's own string, which stays valid until the sign is set again or the policy is
    // freed.
    return xq::api::forward(policy, nullptr, &xq::iCSVPolicy::currency_sign);
}

void set_currency_sign(xq_csv_policy* policy, const char* sign)
{
    xq::api::forward(policy, &xq::iCSVPolicy::set_currency_sign, sign);
}

const char* datetime_format(xq_csv_policy* policy)
{
    // Null here means either a refused handle or no format set yet.
    return xq::api::forward(policy, nullptr, &xq::iCSVPolicy::datetime_format);
}

void set_datetime_format(xq_csv_policy* policy, const char* format)
{
    xq::api::forward(policy, &xq::iCSVPolicy::set_datetime_format, format);
}

} // extern "C"
