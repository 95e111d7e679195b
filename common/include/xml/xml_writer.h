#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/include/xml/xml_node.h"

namespace xq::xml {

// The one output path of the part writers: bytes gather in a buffer of about 4 KB that is
// handed to the sink whenever it would overflow. The writer adds no byte of its own besides
// the markup of the primitives below (no declaration, no line breaks, no indentation).
class xml_writer {
public:
    using sink_t = std::function<void(const char*, std::uint32_t)>;

    static constexpr std::size_t buffer_capacity = 4096;
    // The sink takes 32-bit lengths: longer input is handed over in pieces of this size.
    static constexpr std::uint64_t max_sink_piece = std::uint64_t{1} << 30;

    explicit xml_writer(sink_t sink = {});
    ~xml_writer();
    xml_writer(const xml_writer&) = delete;
    xml_writer& operator=(const xml_writer&) = delete;

    // Hands the buffered bytes to the sink.
    void submit();
    void output_buffer__();
    // Hands the bytes straight to the sink, bypassing the buffer.
    void submit(const char* bytes, std::uint64_t length);
    void empty_stream() noexcept { m_buffer.clear(); }
    sink_t get_handler() const { return m_sink; }

    // Inline: every byte of every cell of a saved sheet passes here.
    void add_string__(std::string_view text)
    {
        if (m_buffer.size() + text.size() > buffer_capacity)
            output_buffer__();
        m_buffer.append(text);
    }
    void text(std::string_view text) { add_string__(text); }
    void label(std::string_view name);
    void attr(std::string_view name, std::string_view value);
    void attr(const sxml::node_attr_t* first);
    // An attribute whose value needs no escaping (a number, an A1 reference, a fixed name),
    // written without the scan for special bytes: for the per-cell paths.
    void plain_attr(std::string_view name, std::string_view value);

    // Typed attributes, so that no writer formats a number by hand. Numbers go through
    // std::to_chars, which never depends on the locale.
    void attr_int(std::string_view name, std::int64_t value);
    // "1" or "0".
    void attr_bool(std::string_view name, bool value);
    // Six decimals, as printf's "%f".
    void attr_fixed(std::string_view name, double value);
    // Six decimals without trailing zeros and point: 12.75, 15.
    void attr_trimmed(std::string_view name, double value);
    // At most 15 significant digits, as printf's "%.15g": 1.5, 1e-07.
    void attr_g15(std::string_view name, double value);
    // The same attributes left out when they hold the value that stands for a missing one.
    void attr_int_if(std::string_view name, std::int64_t value, std::int64_t missing = 0);
    void attr_if(std::string_view name, std::string_view text);
    void attr_true(std::string_view name, bool flag);
    // An enumeration by its name in the list; the missing position, or one outside the list,
    // writes nothing.
    void attr_enum(std::string_view name, std::size_t position, std::span<const std::string_view> names,
                   std::size_t missing = 0);
    // Element text with the five XML special bytes as entities and a carriage return as a
    // character reference; the characters XML does not allow (control characters other than
    // tab, line feed and carriage return, U+FFFE, U+FFFF) are left out and counted.
    void value(std::string_view text);
    // The same for the value of an attribute, where a tab and a line feed are character
    // references too: a reader turns them into blanks when they stand raw.
    void attr_value(std::string_view text);
    // The characters value() and attr_value() left out since the writer was made.
    std::uint64_t dropped_characters() const noexcept { return m_dropped_characters; }
    // A start tag without attributes: "<name>".
    void open(std::string_view name);
    void close() { add_string__(">"); }
    void self_close() { add_string__("/>"); }
    void close(std::string_view name);

    // Re-emitting a tree kept from parsing.
    const sxml::xml_node_t* skip(const sxml::xml_node_t* node);
    const sxml::xml_node_t* write_next_node(const sxml::xml_node_t* node);
    void write_tree(const sxml::xml_node_t* root);

private:
    void escape__(std::string_view text, const std::array<const char*, 256>& escapes);

    std::string m_buffer;
    sink_t m_sink;
    std::uint64_t m_dropped_characters = 0;
};

} // namespace xq::xml
