#pragma once

#include <memory>

#include "common/include/xml/xml_pool.h"

namespace xq::xml {

// The parser blocks that hold a parse tree kept after its file was read.
struct kept_nodes_deleter {
    void operator()(sxml::xml_pool_t::header_t* blocks) const noexcept
    {
        // Kept blocks come from the parser's default allocator, which a default pool frees.
        sxml::xml_pool_t().free_allocated_space(blocks);
    }
};

using kept_nodes_t = std::unique_ptr<sxml::xml_pool_t::header_t, kept_nodes_deleter>;

} // namespace xq::xml
