#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "csv/csv_policy.h"

namespace xq::mta::csv {

// Receives the fields of a file in order; end_record follows the last field of each record.
// A blank line is a record without fields.
class csv_sink {
public:
    virtual ~csv_sink() = default;
    virtual void field(std::string_view text) = 0;
    virtual void end_record() = 0;
};

// Cuts CSV text into records and fields the lenient way: RFC 4180 quoting with doubled quotes,
// line breaks inside quotes kept, records ending at CR LF, LF or CR. A quote inside an unquoted
// field is text, text after a closing quote joins the field, and an unclosed quote runs to the
// end of the input. Only one field is held at a time.
class csv_scanner {
public:
    // Longer fields end the scan with a general_error, so that hostile input cannot take
    // unbounded memory.
    static constexpr std::size_t max_field_size = 64u << 20;

    csv_scanner(const csv_format_t& format, csv_sink& sink);

    // Feeds the next piece of the input; a leading UTF-8 byte-order mark is skipped.
    void feed(std::string_view data);
    // Ends the input: a record still open is delivered.
    void finish();

private:
    enum class state_enum { start_record, start_field, in_field, in_quoted, quote_in_quoted };

    bool field_ends__(char c);
    void append__(char c);
    void end_field__();
    void end_record__(char c);

    const csv_format_t& m_format;
    csv_sink& m_sink;
    state_enum m_state = state_enum::start_record;
    std::string m_field;
    // The field's length when its quoted part closed: trim characters before it are kept.
    std::size_t m_kept = 0;
    std::size_t m_bom_seen = 0;
    bool m_after_cr = false;
};

// Scans the whole file, decoding it from UTF-16 when it starts with a UTF-16 byte-order mark;
// throws general_error when it cannot be opened or read.
void scan_csv_file(const std::string& path, const csv_format_t& format, csv_sink& sink);

} // namespace xq::mta::csv
