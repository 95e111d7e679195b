#include "common/include/xml/xml_text_values.h"

#include <cstring>
#include <string>
#include <string_view>

#include <utf8.h>

#include "common/include/utf8_steps.h"

namespace xq::xml::sxml {

namespace {

constexpr byte_table_t without_line_ends(byte_table_t t)
{
    t['\n'] = 0;
    t['\r'] = 0;
    return t;
}

struct classes_t {
    const byte_table_t& stop;
    const byte_table_t& pure;
};

// The pure classes without line ends, so that the first pass stops to count lines and to turn
// a carriage return into a line feed.
constexpr byte_table_t text_pure_no_ws_nl = without_line_ends(lookup_text_pure_no_ws);
constexpr byte_table_t attribute_data_1_pure_nl = without_line_ends(lookup_attribute_data_1_pure);
constexpr byte_table_t attribute_data_2_pure_nl = without_line_ends(lookup_attribute_data_2_pure);

classes_t classes_of(value_kind kind) noexcept
{
    switch (kind) {
    case value_kind::text:
        return {lookup_text, text_pure_no_ws_nl};
    case value_kind::text_normalized:
        return {lookup_text, lookup_text_pure_with_ws};
    case value_kind::attribute_apostrophe:
        return {lookup_attribute_data_1, attribute_data_1_pure_nl};
    case value_kind::attribute_quote:
        break;
    }
    return {lookup_attribute_data_2, attribute_data_2_pure_nl};
}

// Run of class bytes from p, counting the line feeds passed.
const char* skip_counting(const byte_table_t& table, const char* p, const char* end, line_tracker& lines) noexcept
{
    for (;;) {
        p = skip_class(table, p, end);
        if (p < end && *p == '\n') {
            lines.line_feed_at(p);
            ++p;
            continue;
        }
        return p;
    }
}

bool ascii_only(const char* text, std::size_t length) noexcept
{
    unsigned char bits = 0;
    for (std::size_t i = 0; i < length; ++i)
        bits |= static_cast<unsigned char>(text[i]);
    return bits < 0x80;
}

// Each invalid UTF-8 sequence of the value becomes U+FFFD, so that no text of a part hands out
// bytes that are no characters.
scanned_value valid_utf8(scanned_value value, std::int32_t flags, xml_pool_t& pool)
{
    if ((flags & no_utf8) || ascii_only(value.text, value.length) ||
        utf8::is_valid(value.text, value.text + value.length))
        return value;
    const std::string repaired = utf8_repaired(std::string_view(value.text, value.length));
    value.text = pool.copy_text(repaired.data(), repaired.size());
    value.length = repaired.size();
    return value;
}

bool starts_with(const char* p, const char* end, std::string_view word) noexcept
{
    return static_cast<std::size_t>(end - p) >= word.size() && std::memcmp(p, word.data(), word.size()) == 0;
}

// Numeric reference: p at "&#", end at the end of the value. Returns the byte after ";".
const char* expand_numeric_reference(const char* p, const char* end, char*& out, std::int32_t flags)
{
    const char* s = p + 2;
    std::uint32_t base = 10;
    if (s < end && *s == 'x') {
        base = 16;
        ++s;
    }
    std::uint32_t code = 0;
    // lookup_digits lets a to f count in a decimal reference too; the run stops past 0x10FFFF.
    for (; s < end && lookup_digits[static_cast<std::uint8_t>(*s)] != 255; ++s) {
        code = code * base + lookup_digits[static_cast<std::uint8_t>(*s)];
        if (code > 0x10FFFF)
            throw reference_error{"invalid numeric character entity: {}", p};
    }
    out = insert_coded_character__(out, code, flags, p);
    if (s >= end || *s != ';')
        throw reference_error{"expected ';': {}", s};
    return s + 1;
}

} // namespace

char* copy_blanks__(const char* p, const char* end, xml_pool_t& pool)
{
    char* text = static_cast<char*>(pool.allocate_aligned__(xml_pool_t::alignment, (end - p) + 1));
    char* out = text;
    for (; p < end; ++p) {
        if (*p != '\r')
            *out++ = *p;
        else if (p + 1 == end || p[1] != '\n')
            *out++ = '\n';
    }
    *out = '\0';
    return text;
}

char* insert_coded_character__(char* out, std::uint32_t code, std::int32_t flags, const char* at)
{
    if (code > 0x10FFFF)
        throw reference_error{"invalid numeric character entity: {}", at};
    // A reference to a surrogate names no character: one replacement, as for its raw bytes.
    if (code >= 0xD800 && code <= 0xDFFF && !(flags & no_utf8))
        code = 0xFFFD;
    if (flags & no_utf8) {
        *out++ = static_cast<char>(code & 0xFF);
    } else if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

scanned_value skip_and_expand_character_refs__(const char* p, const char* end, value_kind kind, std::int32_t flags,
                                               xml_pool_t& pool, line_tracker& lines)
{
    const classes_t classes = classes_of(kind);
    const bool normalize = kind == value_kind::text_normalized;
    const bool translate = !(flags & no_entity_translation);

    if (!translate && !(flags & trim_whitespace) && !normalize) {
        const char* stop = skip_class(classes.stop, p, end);
        if (stop == end)
            return {nullptr, nullptr, 0};
        if (!std::memchr(p, '\r', stop - p)) {
            for (const char* lf = p; (lf = static_cast<const char*>(std::memchr(lf, '\n', stop - lf))); ++lf)
                lines.line_feed_at(lf);
            return valid_utf8({stop, pool.copy_text(p, stop - p), static_cast<std::size_t>(stop - p)}, flags, pool);
        }
    }

    // First pass: plain bytes need no translation, and most values hold nothing else.
    const char* pure_end = skip_counting(classes.pure, p, end, lines);
    if (pure_end == end)
        return {nullptr, nullptr, 0};
    if (!in_class(classes.stop, *pure_end))
        return valid_utf8({pure_end, pool.copy_text(p, pure_end - p), static_cast<std::size_t>(pure_end - p)}, flags,
                          pool);

    // Find where the value ends before allocating: the translated text is never longer.
    const char* stop = skip_class(classes.stop, pure_end, end);
    if (stop == end)
        return {nullptr, nullptr, 0};

    char* text = static_cast<char*>(pool.allocate_aligned__(xml_pool_t::alignment, (stop - p) + 1));
    std::memcpy(text, p, pure_end - p);
    char* out = text + (pure_end - p);
    const char* q = pure_end;
    while (q < stop) {
        const char c = *q;
        if (c == '&' && translate) {
            if (starts_with(q, stop, "&amp;")) {
                *out++ = '&';
                q += 5;
            } else if (starts_with(q, stop, "&apos;")) {
                *out++ = '\'';
                q += 6;
            } else if (starts_with(q, stop, "&quot;")) {
                *out++ = '"';
                q += 6;
            } else if (starts_with(q, stop, "&gt;")) {
                *out++ = '>';
                q += 4;
            } else if (starts_with(q, stop, "&lt;")) {
                *out++ = '<';
                q += 4;
            } else if (starts_with(q, stop, "&#")) {
                q = expand_numeric_reference(q, stop, out, flags);
            } else {
                *out++ = c;
                ++q;
            }
        } else if (normalize && in_class(lookup_whitespace, c)) {
            *out++ = ' ';
            for (; q < stop && in_class(lookup_whitespace, *q); ++q)
                if (*q == '\n')
                    lines.line_feed_at(q);
        } else if (c == '\r') {
            // A line ends in a line feed, whichever of CR LF or CR the writer used.
            *out++ = '\n';
            if (++q < stop && *q == '\n') {
                lines.line_feed_at(q);
                ++q;
            }
        } else {
            if (c == '\n')
                lines.line_feed_at(q);
            *out++ = c;
            ++q;
        }
    }
    *out = '\0';
    return valid_utf8({stop, text, static_cast<std::size_t>(out - text)}, flags, pool);
}

} // namespace xq::xml::sxml
