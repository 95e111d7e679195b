#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/xml/sxml_parser.h"
#include "common/include/xml/xml_writer.h"
#include "fuzz/entries/fuzz_entries.h"
#include "tests/common/xml_test_support.h"

namespace xq_fuzz {

namespace {

using namespace xq::xml::sxml;

struct outcome_t {
    std::vector<std::string> seen;
    bool refused = false;
};

// Keeps the tree when asked (and writes it back out), else lets each node go at once.
struct run_t {
    std::int32_t flags;
    bool keep;

    template <typename Feed>
    outcome_t operator()(Feed&& feed) const
    {
        outcome_t out;
        sxml_parser parser(flags);
        parser.init();
        xml_node_t* current = nullptr;
        const SXML_NODE_HANDLER handler = [&](const xml_node_t* n) {
            out.seen.push_back(xml_test::describe(n));
            return keep ? leave : erase;
        };
        try {
            feed(parser, current, handler);
        } catch (const parsing_error&) {
            out.refused = true;
        }
        if (keep && !out.refused && current) {
            xq::xml::xml_writer writer([](const char*, std::uint32_t) {});
            writer.write_tree(current);
            writer.submit();
        }
        parser.remove_nodes(parser.shift_nodes_out());
        return out;
    }
};

} // namespace

// Input: two bytes of parse options, one byte choosing the chunking and whether the tree is
// kept, then the document. The document is parsed whole, in random chunks through parse(),
// and through parse_stream() with random reads; all three must hand over the same nodes.
void xml_parser(bytes_t bytes)
{
    if (bytes.size() < 3)
        return;
    const run_t run{(bytes[0] | bytes[1] << 8) & 0xFFF, (bytes[2] & 0x80) != 0};
    const std::string_view doc(reinterpret_cast<const char*>(bytes.data() + 3), bytes.size() - 3);

    const outcome_t whole = run([&](sxml_parser& p, xml_node_t*& current, const SXML_NODE_HANDLER& h) {
        std::size_t tail = 0;
        if (p.parse("part.xml", doc.data(), doc.size(), tail, current, h))
            p.parse("part.xml", nullptr, 0, tail, current, h);
    });

    std::minstd_rand chunk_sizes(bytes[2]);
    const auto next_size = [&] { return 1 + chunk_sizes() % 64; };
    const outcome_t chunked = run([&](sxml_parser& p, xml_node_t*& current, const SXML_NODE_HANDLER& h) {
        xml_test::feed_in_steps(p, doc, next_size, h, current);
    });

    std::size_t read_at = 0;
    const outcome_t streamed = run([&](sxml_parser& p, xml_node_t*& current, const SXML_NODE_HANDLER& h) {
        p.parse_stream(
            "part.xml",
            [&](char* buffer, std::size_t room) {
                const std::size_t n = std::min({static_cast<std::size_t>(next_size()), room, doc.size() - read_at});
                std::copy_n(doc.data() + read_at, n, buffer);
                read_at += n;
                return n;
            },
            current, h, 16);
    });

    if (whole.refused != chunked.refused || whole.refused != streamed.refused || whole.seen != chunked.seen ||
        whole.seen != streamed.seen)
        std::abort();
}

} // namespace xq_fuzz
