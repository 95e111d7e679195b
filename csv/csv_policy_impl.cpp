/*
 * Implements the CSV policy handle with members that do no work. Each member calls
 * api::report_not_built with the handle name and its own method name. Getters then return a fixed
 * '\0', false, 0 or nullptr, and setters store nothing. The constructor and destructor are
 * defaulted.
 */
#include "csv/csv_policy_impl.h"

#include "api/not_built.h"

namespace xq {

namespace {

// Passed as the first argument of every report, beside the method name.
constexpr const char* handle_name = "CSV policy";

} // namespace

iCSVPolicy_impl::iCSVPolicy_impl() = default;

iCSVPolicy_impl::~iCSVPolicy_impl() = default;

char iCSVPolicy_impl::get_delimiter() const
{
    api::report_not_built(handle_name, "get_delimiter");
    return '\0';
}

// Returns false after the report, whatever delimiter is given.
bool iCSVPolicy_impl::set_delimiter(char)
{
    api::report_not_built(handle_name, "set_delimiter");
    return false;
}

char iCSVPolicy_impl::get_quote() const
{
    api::report_not_built(handle_name, "get_quote");
    return '\0';
}

void iCSVPolicy_impl::set_quote(char)
{
    api::report_not_built(handle_name, "set_quote");
}

void iCSVPolicy_impl::set_no_quote()
{
    api::report_not_built(handle_name, "set_no_quote");
}

bool iCSVPolicy_impl::is_quote_enabled() const
{
    api::report_not_built(handle_name, "is_quote_enabled");
    return false;
}

void iCSVPolicy_impl::add_trim_char(char)
{
    api::report_not_built(handle_name, "add_trim_char");
}

void iCSVPolicy_impl::clear_trim_chars()
{
    api::report_not_built(handle_name, "clear_trim_chars");
}

void iCSVPolicy_impl::ignore_column(int)
{
    api::report_not_built(handle_name, "ignore_column");
}

char iCSVPolicy_impl::decimal_symbol() const
{
    api::report_not_built(handle_name, "decimal_symbol");
    return '\0';
}

void iCSVPolicy_impl::set_decimal_symbol(char)
{
    api::report_not_built(handle_name, "set_decimal_symbol");
}

char iCSVPolicy_impl::thousand_separator() const
{
    api::report_not_built(handle_name, "thousand_separator");
    return '\0';
}

void iCSVPolicy_impl::set_thousand_separator(char)
{
    api::report_not_built(handle_name, "set_thousand_separator");
}

int iCSVPolicy_impl::group_size() const
{
    api::report_not_built(handle_name, "group_size");
    return 0;
}

void iCSVPolicy_impl::set_group_size(int)
{
    api::report_not_built(handle_name, "set_group_size");
}

// Callers get nullptr here and must not read through it.
const char* iCSVPolicy_impl::currency_sign() const
{
    api::report_not_built(handle_name, "currency_sign");
    return nullptr;
}

void iCSVPolicy_impl::set_currency_sign(const char*)
{
    api::report_not_built(handle_name, "set_currency_sign");
}

const char* iCSVPolicy_impl::datetime_format() const
{
    api::report_not_built(handle_name, "datetime_format");
    return nullptr;
}

void iCSVPolicy_impl::set_datetime_format(const char*)
{
    api::report_not_built(handle_name, "set_datetime_format");
}

} // namespace xq
