#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

char get_delimiter(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    return handle ? handle->get_delimiter() : '\0';
}

bool set_delimiter(xq_csv_policy* policy, char delimiter)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    return handle ? handle->set_delimiter(delimiter) : false;
}

char get_quote(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    return handle ? handle->get_quote() : '\0';
}

void set_quote(xq_csv_policy* policy, char quote)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->set_quote(quote);
}

void set_no_quote(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->set_no_quote();
}

bool is_quote_enabled(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    return handle ? handle->is_quote_enabled() : false;
}

void add_trim_char(xq_csv_policy* policy, char trim)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->add_trim_char(trim);
}

void clear_trim_chars(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->clear_trim_chars();
}

void ignore_column(xq_csv_policy* policy, int column)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->ignore_column(column);
}

char decimal_symbol(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    return handle ? handle->decimal_symbol() : '\0';
}

void set_decimal_symbol(xq_csv_policy* policy, char symbol)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->set_decimal_symbol(symbol);
}

char thousand_separator(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    return handle ? handle->thousand_separator() : '\0';
}

void set_thousand_separator(xq_csv_policy* policy, char separator)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->set_thousand_separator(separator);
}

int group_size(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    return handle ? handle->group_size() : 0;
}

void set_group_size(xq_csv_policy* policy, int size)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->set_group_size(size);
}

const char* currency_sign(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    return handle ? handle->currency_sign() : nullptr;
}

void set_currency_sign(xq_csv_policy* policy, const char* sign)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->set_currency_sign(sign);
}

const char* datetime_format(xq_csv_policy* policy)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    return handle ? handle->datetime_format() : nullptr;
}

void set_datetime_format(xq_csv_policy* policy, const char* format)
{
    xq::iCSVPolicy* handle = xq::api::checked(policy);
    if (handle)
        handle->set_datetime_format(format);
}

} // extern "C"
