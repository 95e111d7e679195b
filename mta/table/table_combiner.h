#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/include/rect_splitter/rect_splitter.h"

namespace xq::mta {
class Table;
}

namespace xq::mta::tools {

// Gathers the tables to combine, each at its box on the sheet. Combining itself builds
// no table yet: `combine` answers none.
class table_combiner {
public:
    struct rect_value {
        std::int32_t tag = 0;
        const Table* table = nullptr; // not owned
    };
    using collector_t = xq::detail::rect_splitter<std::int64_t, rect_value>;

    table_combiner();
    table_combiner(const table_combiner&) = delete;
    table_combiner& operator=(const table_combiner&) = delete;
    ~table_combiner();

    // The box is first x, first y, last x, last y; any other count of numbers throws
    // xq::general_error "Wrong number of parameters.".
    void add(const std::vector<std::int64_t>& box, rect_value value);
    // The boxes added so far, in the order of adding.
    const std::vector<collector_t::rect_t>& rects() const;
    // The combined table; none, as no combination is built.
    std::shared_ptr<Table> combine() const;

private:
    class impl;
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::mta::tools
