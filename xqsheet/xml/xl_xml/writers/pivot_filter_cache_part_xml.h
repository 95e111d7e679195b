#pragma once

#include "xqsheet/parts/output_handler.h"

namespace xq {

class pivot_filter_cache_part_t;

// Writer of a slicer or timeline cache. A cache carried as its bytes goes out through the part
// before any writer is asked; one a sheet deletion changed is written from its parse tree, as
// read but for the pivot tables it no longer names.
class pivot_filter_cache_part_xml : public output_handler {
public:
    explicit pivot_filter_cache_part_xml(const pivot_filter_cache_part_t& part) : m_part(part) {}

    void output() override;

private:
    const pivot_filter_cache_part_t& m_part;
};

} // namespace xq
