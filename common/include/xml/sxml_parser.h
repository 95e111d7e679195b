#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/include/xml/parsing_error.h"
#include "common/include/xml/xml_node.h"
#include "common/include/xml/xml_pool.h"
#include "common/include/xml/xml_text_values.h"

namespace xq::xml::sxml {

// Streaming XML parser. The caller hands the document in chunks; every construct that a chunk
// holds whole is parsed and its node handed to the handler, and the unfinished rest is left as
// the tail, which the caller puts in front of the next chunk. A tail as long as the chunk means
// "incomplete, give me more": the caller reads on, growing its buffer when the tail fills it.
// Only the five standard entities and numeric references are expanded; no DTD or external
// entity is ever resolved. An element's value is its text before its first child (blanks alone
// included); text between or after its children is accepted and skipped, or kept as data nodes
// under keep_mixed_text.
class sxml_parser {
public:
    explicit sxml_parser(std::int32_t flags);
    ~sxml_parser();
    sxml_parser(const sxml_parser&) = delete;
    sxml_parser& operator=(const sxml_parser&) = delete;

    // Resets the parser for a new document.
    void init();

    // The option bits (parse_flags); a change applies from the next document on.
    std::int32_t flags() const noexcept;
    void set_flags(std::int32_t flags) noexcept;

    // Parses a chunk. A null chunk signals the end of input: it raises "incomplete xml text: "
    // when a tail is left or an element is still open. Returns false when the handler answered
    // stop; the unparsed rest of the chunk is then left in the tail.
    bool parse(const char* part_name, const char* chunk, std::size_t length, std::size_t& tail_length,
               xml_node_t*& current, const SXML_NODE_HANDLER& handler);

    // Streams a whole document: read (buffer, room) returns the bytes it put there, 0 at the end.
    // The buffer starts at buffer_size and grows whenever one construct does not fit in it.
    using read_func_t = std::function<std::size_t(char*, std::size_t)>;
    void parse_stream(const char* part_name, const read_func_t& read, xml_node_t*& current,
                      const SXML_NODE_HANDLER& handler, std::size_t buffer_size = 8192);

    // Hands the arena's blocks (the kept tree) to the caller and leaves the arena empty.
    xml_pool_t::header_t* shift_nodes_out();
    void remove_nodes(xml_pool_t::header_t* chain);

    class impl;

private:
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::xml::sxml
