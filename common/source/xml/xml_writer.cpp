#include "common/include/xml/xml_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace xq::xml {

namespace {

// Bytes value() and attr_value() do not copy as they stand: the null entry copies the byte.
constexpr char dropped[] = "";
constexpr char three_byte_lead[] = "\xEF";

// A tab and a line feed stay raw in element text; a reader turns them into blanks in an
// attribute, where they are written as references. A carriage return is one in both, since a
// reader takes a raw one for a line feed. The other control characters are no XML characters
// and are dropped; 0xEF leads U+FFFE and U+FFFF, which are none either.
constexpr std::array<const char*, 256> make_escapes(bool attribute)
{
    std::array<const char*, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = dropped;
    t['\t'] = attribute ? "&#9;" : nullptr;
    t['\n'] = attribute ? "&#10;" : nullptr;
    t['\r'] = "&#13;";
    t['"'] = "&quot;";
    t['&'] = "&amp;";
    t['\''] = "&apos;";
    t['<'] = "&lt;";
    t['>'] = "&gt;";
    t[0xEF] = three_byte_lead;
    return t;
}

constexpr std::array<const char*, 256> text_escapes = make_escapes(false);
constexpr std::array<const char*, 256> attribute_escapes = make_escapes(true);

// Whether U+FFFE or U+FFFF starts at the byte (0xEF): EF BF BE or EF BF BF.
bool non_character_at(std::string_view text, std::size_t at) noexcept
{
    return at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[at + 2]) & 0xFE) == 0xBE;
}

} // namespace

xml_writer::xml_writer(sink_t sink) : m_sink(std::move(sink))
{
    m_buffer.reserve(buffer_capacity);
}

xml_writer::~xml_writer()
{
    // Part writers submit before they finish; a sink failure here has no one left to tell.
    try {
        output_buffer__();
    } catch (...) {
    }
}

void xml_writer::submit()
{
    output_buffer__();
}

void xml_writer::output_buffer__()
{
    if (!m_sink || m_buffer.empty())
        return;
    m_sink(m_buffer.data(), static_cast<std::uint32_t>(m_buffer.size()));
    m_buffer.clear();
}

void xml_writer::submit(const char* bytes, std::uint64_t length)
{
    if (!m_sink)
        throw std::runtime_error("no xml stream writer.");
    do {
        const std::uint64_t piece = std::min(length, max_sink_piece);
        m_sink(bytes, static_cast<std::uint32_t>(piece));
        bytes += piece;
        length -= piece;
    } while (length);
}

void xml_writer::label(std::string_view name)
{
    add_string__("<");
    add_string__(name);
}

void xml_writer::attr(std::string_view name, std::string_view text)
{
    add_string__(" ");
    add_string__(name);
    add_string__("=\"");
    attr_value(text);
    add_string__("\"");
}

void xml_writer::plain_attr(std::string_view name, std::string_view value)
{
    add_string__(" ");
    add_string__(name);
    add_string__("=\"");
    add_string__(value);
    add_string__("\"");
}

void xml_writer::attr(const sxml::node_attr_t* first)
{
    for (const sxml::node_attr_t* a = first; a; a = a->next)
        attr(a->name, a->value);
}

void xml_writer::value(std::string_view text)
{
    escape__(text, text_escapes);
}

void xml_writer::attr_value(std::string_view text)
{
    escape__(text, attribute_escapes);
}

void xml_writer::escape__(std::string_view text, const std::array<const char*, 256>& escapes)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* escape = escapes[static_cast<unsigned char>(text[i])];
        if (!escape)
            continue;
        std::size_t length = 1;
        if (escape == three_byte_lead) {
            if (!non_character_at(text, i))
                continue;
            escape = dropped;
            length = 3;
        }
        m_buffer.append(text.data() + run, i - run);
        if (escape == dropped)
            ++m_dropped_characters;
        else
            m_buffer.append(escape);
        i += length - 1;
        run = i + 1;
    }
    m_buffer.append(text.data() + run, text.size() - run);
}

void xml_writer::open(std::string_view name)
{
    label(name);
    close();
}

void xml_writer::close(std::string_view name)
{
    add_string__("</");
    add_string__(name);
    add_string__(">");
}

const sxml::xml_node_t* xml_writer::skip(const sxml::xml_node_t* node)
{
    for (; node; node = node->parent) {
        if (node->next_sibling)
            return node->next_sibling;
        if (node->parent)
            close(node->parent->name);
    }
    return nullptr;
}

const sxml::xml_node_t* xml_writer::write_next_node(const sxml::xml_node_t* node)
{
    if (node->value) {
        close();
        value(node->value);
        close(node->name);
        return skip(node);
    }
    if (node->first_child) {
        close();
        return node->first_child;
    }
    self_close();
    return skip(node);
}

void xml_writer::write_tree(const sxml::xml_node_t* root)
{
    for (const sxml::xml_node_t* node = root; node;) {
        // Nodes without a name are content kept beside the elements (text, CDATA, comments,
        // a doctype): only the text belongs in the output.
        if (!node->name) {
            if ((node->type == sxml::node_data || node->type == sxml::node_cdata) && node->value)
                value(node->value);
            node = skip(node);
            continue;
        }
        label(node->name);
        attr(node->first_attribute);
        node = write_next_node(node);
    }
}

} // namespace xq::xml
