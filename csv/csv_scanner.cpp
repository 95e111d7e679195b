/*
 * Turns a stream of bytes into CSV fields and records. feed runs each byte through a five-state
 * machine and passes finished fields and record ends to the csv_sink. finish delivers any record
 * still open. feed may be called any number of times with pieces cut anywhere, because the mark
 * progress, the pending CR, the state and the field being built all persist between calls; finish
 * comes once, last. scan_csv_file drives this from a file in 64 KiB reads, converting the input
 * from UTF-16 first when the first read shows a UTF-16 mark.
 */
#include "csv/csv_scanner.h"

#include <memory>
#include <optional>
#include <vector>

#include "common/include/general_error.h"
#include "csv/utf16_decoder.h"

namespace xq::mta::csv {

namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

bool is_line_end(char c)
{
    return c == '\n' || c == '\r';
}

} // namespace

csv_scanner::csv_scanner(const csv_format_t& format, csv_sink& sink) : m_format(format), m_sink(sink) {}

void csv_scanner::feed(std::string_view data)
{
    // The mark may arrive split over pieces; bytes that turn out not to be one are data.
    while (m_bom_seen < utf8_bom.size() && !data.empty()) {
        // m_bom_seen is set to full before the recursive call, so the bytes already matched go
        // through as data and are not matched again; a first matching byte followed by "a"
        // delivers both bytes as field text.
        if (data.front() != utf8_bom[m_bom_seen]) {
            const std::string_view partial = utf8_bom.substr(0, m_bom_seen);
            m_bom_seen = utf8_bom.size();
            feed(partial);
            break;
        }
        data.remove_prefix(1);
        ++m_bom_seen;
    }
    if (m_bom_seen < utf8_bom.size())
        return;
    const bool quoting = m_format.quoting;
    const char quote = m_format.quote;
    for (const char c : data) {
        // The LF of a CR LF pair was ended with its CR.
        if (m_after_cr) {
            m_after_cr = false;
            if (c == '\n')
                continue;
        }
        switch (m_state) {
        case state_enum::start_record:
            // A line end before any character is a blank line: end_record is called with no field
            // call.
            if (is_line_end(c)) {
                end_record__(c);
                break;
            }
            m_state = state_enum::start_field;
            [[fallthrough]];
        case state_enum::start_field:
            // Trim characters before a field starts are dropped; inside quotes they are kept.
            if (m_format.is_trim_char(c))
                break;
            if (quoting && c == quote) {
                m_state = state_enum::in_quoted;
            } else if (!field_ends__(c)) {
                append__(c);
                m_state = state_enum::in_field;
            }
            break;
        case state_enum::in_field:
            if (!field_ends__(c))
                append__(c);
            break;
        case state_enum::in_quoted:
            if (c == quote)
                m_state = state_enum::quote_in_quoted;
            else
                append__(c);
            break;
        case state_enum::quote_in_quoted:
            if (c == quote) {
                append__(c);
                m_state = state_enum::in_quoted;
                break;
            }
            // Records where the quoted part ended, so end_field__ trims only what follows it: with
            // space as a trim character, a quoted "a " followed by two spaces and a comma gives "a
            // ".
            m_kept = m_field.size();
            if (!field_ends__(c)) {
                append__(c);
                m_state = state_enum::in_field;
            }
            break;
        }
    }
}

void csv_scanner::finish()
{
    if (m_bom_seen < utf8_bom.size()) {
        const std::string_view partial = utf8_bom.substr(0, m_bom_seen);
        m_bom_seen = utf8_bom.size();
        feed(partial);
    }
    // After a final line end nothing is pending, so no extra empty record appears; after a
    // trailing delimiter, as in "a,", the empty last field is still delivered.
    if (m_state == state_enum::start_record)
        return;
    end_field__();
    m_sink.end_record();
    m_state = state_enum::start_record;
}

// A delimiter ends the field, a line end the field and the record; false for anything else.
bool csv_scanner::field_ends__(char c)
{
    if (c == m_format.delimiter) {
        end_field__();
        return true;
    }
    if (!is_line_end(c))
        return false;
    end_field__();
    end_record__(c);
    return true;
}

void csv_scanner::append__(char c)
{
    // Checked before each push, so a field never grows past max_field_size.
    if (m_field.size() == max_field_size)
        throw general_error("A CSV field is longer than 64 MiB.");
    m_field.push_back(c);
}

void csv_scanner::end_field__()
{
    // A field that ends inside its quotes, or right after its closing quote, keeps its trailing
    // characters untrimmed.
    if (m_state != state_enum::in_quoted && m_state != state_enum::quote_in_quoted) {
        std::size_t end = m_field.size();
        while (end > m_kept && m_format.is_trim_char(m_field[end - 1]))
            --end;
        m_field.resize(end);
    }
    m_sink.field(m_field);
    m_field.clear();
    m_kept = 0;
    m_state = state_enum::start_field;
}

void csv_scanner::end_record__(char c)
{
    m_sink.end_record();
    // Tells feed to drop the LF that may follow this CR.
    m_after_cr = c == '\r';
    m_state = state_enum::start_record;
}

void scan_csv_file(const std::string& path, const csv_format_t& format, csv_sink& sink)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        throw general_error("Failed to open the CSV file " + path + ".");
    csv_scanner scanner(format, sink);
    std::vector<char> buffer(1u << 16);
    // "Unicode text" as spreadsheet programs save it is UTF-16 behind its mark; it is cut as UTF-8.
    std::optional<utf16_decoder> utf16;
    std::string decoded;
    for (bool first = true;; first = false) {
        const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get());
        std::string_view piece(buffer.data(), count);
        if (first)
            utf16 = utf16_decoder::for_mark(piece);
        if (utf16) {
            decoded.clear();
            utf16->decode(piece, decoded);
            piece = decoded;
        }
        scanner.feed(piece);
        // A short read means end of file or an error; ferror below tells them apart.
        if (count < buffer.size())
            break;
    }
    if (std::ferror(file.get()))
        throw general_error("Failed to read the CSV file " + path + ".");
    if (utf16) {
        decoded.clear();
        utf16->finish(decoded);
        scanner.feed(decoded);
    }
    scanner.finish();
}

} // namespace xq::mta::csv
