#include "xqsheet/xml/xl_xml/writers/xml_text.h"

#include <charconv>
#include <cstdint>

#include "common/include/limits.h"

namespace xq {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

bool is_hex(char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether an underscore at i opens a text the reader would take for an escape.
bool looks_like_escape(std::string_view text, std::size_t i) noexcept
{
    return i + 6 < text.size() && text[i + 1] == 'x' && is_hex(text[i + 2]) && is_hex(text[i + 3])
           && is_hex(text[i + 4]) && is_hex(text[i + 5]) && text[i + 6] == '_';
}

// The length of the valid UTF-8 sequence at i that XML allows, or 0.
std::size_t valid_sequence(std::string_view text, std::size_t i) noexcept
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    std::uint32_t code;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool outside = (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF || code == 0xFFFE || code == 0xFFFF;
    return overlong || outside ? 0 : length;
}

// In an attribute value a reader turns a raw tab, line feed or carriage return into a blank;
// a character reference survives.
std::string_view attribute_reference(unsigned char c) noexcept
{
    switch (c) {
    case '\t':
        return "&#9;";
    case '\n':
        return "&#10;";
    case '\r':
        return "&#13;";
    default:
        return {};
    }
}

void write_escaped(xml::xml_writer& writer, std::string_view text, bool attribute)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::size_t run = 0;
    std::size_t i = 0;
    const auto flush = [&] {
        if (i > run)
            writer.value(text.substr(run, i - run));
    };
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (const std::string_view reference = attribute ? attribute_reference(c) : std::string_view();
            !reference.empty()) {
            flush();
            writer.text(reference);
            run = ++i;
        } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            flush();
            const char escape[] = {'_', 'x', '0', '0', digits[c >> 4], digits[c & 0xF], '_'};
            writer.text(std::string_view(escape, sizeof escape));
            run = ++i;
        } else if (c == '\r') {
            // Written raw, a CR would be read back as a line feed, as XML reads line ends.
            flush();
            writer.text("&#13;");
            run = ++i;
        } else if (c == '_' && looks_like_escape(text, i)) {
            flush();
            writer.text("_x005F_");
            run = ++i;
        } else if (c >= 0x80) {
            const std::size_t length = valid_sequence(text, i);
            if (length) {
                i += length;
                continue;
            }
            flush();
            writer.text(replacement);
            run = ++i;
        } else {
            ++i;
        }
    }
    flush();
}

} // namespace

void write_text(xml::xml_writer& writer, std::string_view text)
{
    write_escaped(writer, text, false);
}

void write_text_attr(xml::xml_writer& writer, std::string_view name, std::string_view text)
{
    writer.text(" ");
    writer.text(name);
    writer.text("=\"");
    write_escaped(writer, text, true);
    writer.text("\"");
}

std::string percent_encoded(std::string_view target)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    constexpr std::string_view unsafe = "\"<>^`{|}";
    std::string out;
    out.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        const auto c = static_cast<unsigned char>(target[i]);
        const bool escape_start = c == '%' && i + 2 < target.size() && is_hex(target[i + 1]) && is_hex(target[i + 2]);
        if (c <= 0x20 || c >= 0x7F || unsafe.find(static_cast<char>(c)) != std::string_view::npos
            || (c == '%' && !escape_start)) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string_view shortest_number(number_buffer& buffer, double value) noexcept
{
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    const char* end = std::to_chars(first, last, value, std::chars_format::scientific).ptr;
    const std::string_view scientific(first, static_cast<std::size_t>(end - first));
    const std::size_t mark = scientific.find('e');
    if (mark == std::string_view::npos)
        return scientific;
    int exponent = 0;
    std::from_chars(scientific.data() + mark + (scientific[mark + 1] == '+' ? 2 : 1), end, exponent);
    // The exponent form only where %g would use it: 3000000000 stays plain, 1e-07 does not.
    if (exponent < -4 || exponent >= 15)
        return scientific;
    end = std::to_chars(first, last, value, std::chars_format::fixed).ptr;
    return {first, static_cast<std::size_t>(end - first)};
}

std::string_view integer_text(number_buffer& buffer, long long value) noexcept
{
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

std::string_view a1_text(number_buffer& buffer, int row, int col) noexcept
{
    const Limits& limits = Limits::get();
    if (!limits.valid_row(row) || !limits.valid_col(col))
        return {};
    char letters[4];
    int count = 0;
    for (int n = col; n > 0; n = (n - 1) / 26)
        letters[count++] = static_cast<char>('A' + (n - 1) % 26);
    char* out = buffer.data();
    while (count)
        *out++ = letters[--count];
    const auto result = std::to_chars(out, buffer.data() + buffer.size(), row);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

} // namespace xq
