#pragma once

namespace xq {

// The settings a CSV file is read with; handed to load_csv, which takes it over.
// Code built against this class depends on the order of its operations.
class iCSVPolicy {
public:
    virtual char get_delimiter() const = 0;
    virtual bool set_delimiter(char delimiter) = 0;
    virtual char get_quote() const = 0;
    virtual void set_quote(char quote) = 0;
    virtual void set_no_quote() = 0;
    virtual bool is_quote_enabled() const = 0;
    virtual void add_trim_char(char trim) = 0;
    virtual void clear_trim_chars() = 0;
    virtual void ignore_column(int column) = 0;
    virtual char decimal_symbol() const = 0;
    virtual void set_decimal_symbol(char symbol) = 0;
    virtual char thousand_separator() const = 0;
    virtual void set_thousand_separator(char separator) = 0;
    virtual int group_size() const = 0;
    virtual void set_group_size(int size) = 0;
    virtual const char* currency_sign() const = 0;
    virtual void set_currency_sign(const char* sign) = 0;
    virtual const char* datetime_format() const = 0;
    virtual void set_datetime_format(const char* format) = 0;
    virtual ~iCSVPolicy() = default;
};

} // namespace xq
