/*
 * Writes a field as CSV text, unchanged unless it holds a comma, quote, CR or LF; in that case a"b
 * becomes "a""b".
 */
#include "csv/csv_field_text.h"

namespace xq::mta::csv {

void append_quoted(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace xq::mta::csv
