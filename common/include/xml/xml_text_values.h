#pragma once

#include <cstddef>
#include <cstdint>

#include "common/include/xml/xml_byte_classes.h"
#include "common/include/xml/xml_pool.h"

namespace xq::xml::sxml {

// Option bits of the parser.
enum parse_flags : std::int32_t {
    no_data_nodes = 0x1,
    no_element_values = 0x2,
    no_entity_translation = 0x4,
    no_utf8 = 0x8,
    declaration_node = 0x10,
    comment_nodes = 0x20,
    doctype_node = 0x40,
    pi_nodes = 0x80,
    validate_prefixes = 0x100,
    validate_closing_tags = 0x200,
    trim_whitespace = 0x400,
    normalize_whitespace = 0x800,
    // Text between or after an element's children, blanks alone excepted, is kept as data nodes
    // from its first character that is not a blank.
    keep_mixed_text = 0x1000,
    // An unclosed start tag "<br>" (in any case), as HTML has it, is an empty element; an end
    // tag right after it is its own.
    html_line_breaks = 0x2000,
};

// Line and column bookkeeping of one parser. The line start is kept as an offset from the
// current chunk so that it survives the caller moving the unparsed tail.
struct line_tracker {
    std::uint64_t line = 1;
    std::ptrdiff_t line_start = 0;
    const char* chunk = nullptr;

    void line_feed_at(const char* lf) noexcept
    {
        ++line;
        line_start = (lf + 1) - chunk;
    }
    std::uint64_t column_of(const char* p) const noexcept
    {
        return static_cast<std::uint64_t>((p - chunk) - line_start + 1);
    }
};

// A bad character reference met while scanning a value; the parser reports it with its position.
struct reference_error {
    const char* message;
    const char* at;
};

// Which bytes end a value and which are copied without a look.
enum class value_kind { text, text_normalized, attribute_apostrophe, attribute_quote };

struct scanned_value {
    const char* stop;  // the byte that ended the value; null when the run reached the end of the data
    char* text;        // NUL-terminated copy in the arena, references replaced
    std::size_t length;
};

// NUL-terminated copy of a run of blanks in the arena, each CR LF or lone CR made a line feed.
char* copy_blanks__(const char* p, const char* end, xml_pool_t& pool);

// Appends one code point (UTF-8, or its low byte under no_utf8); above 0x10FFFF raises reference_error.
char* insert_coded_character__(char* out, std::uint32_t code, std::int32_t flags, const char* at);

// Scans the value that starts at p and stores its translated copy in the arena: references
// expanded, each CR LF or lone CR read as a line feed, and (unless no_utf8) each invalid UTF-8
// sequence replaced by U+FFFD. When the value runs into end nothing is allocated and stop is
// null: the value may go on in the next chunk.
scanned_value skip_and_expand_character_refs__(const char* p, const char* end, value_kind kind, std::int32_t flags,
                                               xml_pool_t& pool, line_tracker& lines);

} // namespace xq::xml::sxml
