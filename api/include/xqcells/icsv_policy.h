#pragma once

namespace xq {

/** The settings a CSV file is read with; handed to ::load_csv(), which takes it over.
 *  Code built against this class depends on the order of its operations. */
class iCSVPolicy {
public:
    /** The character that separates fields (',' by default). */
    virtual char get_delimiter() const = 0;
    /** Sets the field separator. Refused (false) when it equals the quote character (while quoting
     *  is on) or a trim character. */
    virtual bool set_delimiter(char delimiter) = 0;
    /** The quote character ('"' by default), kept even while quoting is off. */
    virtual char get_quote() const = 0;
    /** Sets the quote character and turns quoting on. Refused when it equals the delimiter or a
     *  trim character. */
    virtual void set_quote(char quote) = 0;
    /** Turns quoting off: quote characters are read as plain text. */
    virtual void set_no_quote() = 0;
    /** Whether fields may be quoted (true by default). */
    virtual bool is_quote_enabled() const = 0;
    /** Adds a character stripped at both ends of every field. Refused when it equals the delimiter
     *  or the quote character. */
    virtual void add_trim_char(char trim) = 0;
    /** Removes every trim character. */
    virtual void clear_trim_chars() = 0;
    /** Leaves the file's column `column` (1 is a record's first field) out on loading: that
     *  column of the sheet stays empty, and the others keep their places. */
    virtual void ignore_column(int column) = 0;
    /** The decimal symbol of numbers in the file ('.' by default). */
    virtual char decimal_symbol() const = 0;
    /** Sets the decimal symbol; a load refuses a policy whose decimal symbol equals its thousands
     *  separator. */
    virtual void set_decimal_symbol(char symbol) = 0;
    /** The character that groups digits (',' by default). */
    virtual char thousand_separator() const = 0;
    /** Sets the character that groups digits. */
    virtual void set_thousand_separator(char separator) = 0;
    /** The number of digits per group (3 by default). */
    virtual int group_size() const = 0;
    /** Sets the number of digits per group. */
    virtual void set_group_size(int size) = 0;
    /** The currency sign that may lead or follow a number (empty by default). */
    virtual const char* currency_sign() const = 0;
    /** Sets the currency sign (UTF-8). NULL and a text that is not valid UTF-8 are refused; an
     *  empty text leaves the sign as it is. */
    virtual void set_currency_sign(const char* sign) = 0;
    /** The format dates and times of the file are read with, or NULL when none is set. */
    virtual const char* datetime_format() const = 0;
    /** Sets the date-time format, written as for strftime(). For example `%d.%m.%Y` or
     *  `%Y-%m-%d %H:%M`; NULL or an empty text leaves the format as it is: once set it can be
     *  replaced but not cleared. A text that is not valid UTF-8 is refused. */
    virtual void set_datetime_format(const char* format) = 0;

protected:
    /** Not for callers: a policy is taken over by load_csv(). */
    virtual ~iCSVPolicy() = default;
};

} // namespace xq
