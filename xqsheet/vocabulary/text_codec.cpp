/*
 * Converts part text in both directions. decode_text_escapes rebuilds UTF-8 from _xHHHH_ escapes
 * and pairs surrogates. decoded_text calls it only when has_text_escape finds a well-formed
 * escape. The three writers share write_escaped, which scans the bytes once: unchanged runs go
 * through writer.value and each replacement through writer.text, and the place decides only how
 * tab, line feed and CR come out. percent_encoded stands apart and serves link targets.
 */
#include "xqsheet/vocabulary/text_codec.h"

#include <cstdint>
#include <iterator>
#include <optional>

#include <utf8.h>

#include "common/include/ascii.h"
#include "common/include/utf8_steps.h"

namespace xq {

namespace {

constexpr std::size_t escape_length = 7; // "_x" HHHH "_"

// The code unit of a well-formed escape at the start of the text.
std::optional<std::uint32_t> escape_at(std::string_view text) noexcept
{
    // The size test comes first so that text[6] is never read past the end; "_x41_", five bytes,
    // fails here.
    if (text.size() < escape_length || text[0] != '_' || text[1] != 'x' || text[6] != '_')
        return std::nullopt;
    std::uint32_t unit = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const int digit = hex_value(text[i]);
        if (digit < 0)
            return std::nullopt;
        // Hex digits, most significant first: "_x00E9_" gives 0, 0, 14, 9 and so 0xE9.
        unit = unit * 16 + static_cast<std::uint32_t>(digit);
    }
    return unit;
}

bool is_high_surrogate(std::uint32_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }


constexpr std::string_view replacement = "\xEF\xBF\xBD";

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

// Where the text goes: a reader blanks a raw tab or line feed in an attribute, and shared
// strings spell a CR as an escape, as the programs that read them expect.
enum class text_place { element, attribute, string_item };

// run marks the first byte not yet written and i the byte being examined. flush writes run..i in
// one value call. Each branch that replaces bytes flushes first, writes its replacement, then
// moves run past what it consumed.
void write_escaped(xml::xml_writer& writer, std::string_view text, text_place place)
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
        // Tested first, so in an attribute a tab, line feed or CR never reaches the later
        // branches; in element and string-item text a tab or line feed falls through and is kept
        // raw.
        if (const std::string_view reference =
                place == text_place::attribute ? attribute_reference(c) : std::string_view();
            !reference.empty()) {
            flush();
            writer.text(reference);
            run = ++i;
        } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            flush();
            // A forbidden control byte as four hex digits: 0x01 gives "_x0001_", 0x1B gives
            // "_x001B_".
            const char escape[] = {'_', 'x', '0', '0', digits[c >> 4], digits[c & 0xF], '_'};
            writer.text(std::string_view(escape, sizeof escape));
            run = ++i;
        } else if (c == '\r') {
            // Written raw, a CR would be read back as a line feed, as XML reads line ends.
            flush();
            writer.text(place == text_place::string_item ? "_x000D_" : "&#13;");
            run = ++i;
        } else if (c == '_' && escape_at(text.substr(i))) {
            flush();
            // Only the underscore is replaced and the rest stays in the run, so "_x0041_" is
            // written "_x005F_x0041_", which decode_text_escapes reads left to right back to
            // "_x0041_".
            writer.text("_x005F_");
            run = ++i;
        } else if (c >= 0x80) {
            // A valid sequence stays in the run, and i skips its whole length so its continuation
            // bytes are never tested as single bytes.
            const utf8_step_t step = utf8_step_at(text, i);
            // XML holds no U+FFFE or U+FFFF: they travel as escapes, which read back as themselves.
            const bool non_character = step.valid && (step.code == 0xFFFE || step.code == 0xFFFF);
            if (step.valid && !non_character) {
                i += step.length;
                continue;
            }
            flush();
            writer.text(non_character ? (step.code == 0xFFFE ? "_xFFFE_" : "_xFFFF_") : replacement);
            i += step.length;
            run = i;
        } else {
            ++i;
        }
    }
    flush();
}

} // namespace

bool has_text_escape(std::string_view text) noexcept
{
    // Each search resumes one byte past the last "_x", so a failed candidate does not hide a later
    // one: in "_x_x0041_" the hit at 0 fails and the one at 2 succeeds.
    for (std::size_t at = text.find("_x"); at != std::string_view::npos; at = text.find("_x", at + 1))
        if (escape_at(text.substr(at)))
            return true;
    return false;
}

std::string decoded_text(const char* text)
{
    if (!text)
        return {};
    return has_text_escape(text) ? decode_text_escapes(text) : std::string(text);
}

std::string decode_text_escapes(std::string_view text)
{
    std::string result;
    // The result never outgrows the input: an escape takes seven bytes and yields at most three,
    // and a surrogate pair takes fourteen and yields four.
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<std::uint32_t> unit = text[at] == '_' ? escape_at(text.substr(at)) : std::nullopt;
        if (!unit) {
            result += text[at++];
            continue;
        }
        std::uint32_t code_point = *unit;
        std::size_t used = escape_length;
        if (is_high_surrogate(*unit)) {
            const std::optional<std::uint32_t> low = escape_at(text.substr(at + escape_length));
            // An unpaired high surrogate stays literal: only its underscore is copied here and the
            // scan resumes at the x, so the rest follows byte by byte.
            if (!low || !is_low_surrogate(*low)) {
                result += text[at++];
                continue;
            }
            // For "_xD83D__xDE00_": (0x3D << 10) + 0x200 + 0x10000 = 0x1F600, one four-byte
            // character.
            code_point = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
            used += escape_length;
        } else if (is_low_surrogate(*unit)) {
            result += text[at++];
            continue;
        }
        utf8::append(code_point, std::back_inserter(result));
        at += used;
    }
    return result;
}


void write_text(xml::xml_writer& writer, std::string_view text)
{
    write_escaped(writer, text, text_place::element);
}

void write_string_item_text(xml::xml_writer& writer, std::string_view text)
{
    write_escaped(writer, text, text_place::string_item);
}

bool needs_preserve(std::string_view text) noexcept
{
    return !text.empty() && (is_blank(text.front()) || is_blank(text.back()));
}

void write_space_attr(xml::xml_writer& writer, std::string_view text)
{
    // Adds an attribute to the open start tag, so it must come between label and close, as in
    // write_text_element.
    if (needs_preserve(text))
        writer.attr("xml:space", "preserve");
}

void write_text_element(xml::xml_writer& writer, std::string_view name, std::string_view text)
{
    writer.label(name);
    write_space_attr(writer, text);
    writer.close();
    write_text(writer, text);
    writer.close(name);
}

void write_text_attr(xml::xml_writer& writer, std::string_view name, std::string_view text)
{
    // The attribute is spelled out by hand rather than through attr so that its value passes
    // through write_escaped with attribute rules; the name is written as given.
    writer.text(" ");
    writer.text(name);
    writer.text("=\"");
    write_escaped(writer, text, text_place::attribute);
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
        // An existing %HH is kept, so "%41" stays. In "50%" the "%" is not followed by two hex
        // digits, so it becomes "50%25".
        const bool escape_start = c == '%' && i + 2 < target.size() && hex_value(target[i + 1]) >= 0 && hex_value(target[i + 2]) >= 0;
        // Bytes up to 0x20 include the space, so "a b" becomes "a%20b"; byte 0xC3 becomes "%C3".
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

} // namespace xq
