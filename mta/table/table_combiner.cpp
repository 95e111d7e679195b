#include "mta/table/table_combiner.h"

#include <mdds/rtree.hpp>

namespace xq::mta::tools {

// The collected boxes, and an index of where the source tables' cells would land in the
// combined table; the index stays empty while no combination is built.
class table_combiner::impl : public collector_t {
public:
    mdds::rtree<std::int64_t, rect_value> index;
};

table_combiner::table_combiner() : m_impl(std::make_unique<impl>()) {}

table_combiner::~table_combiner() = default;

void table_combiner::add(const std::vector<std::int64_t>& box, rect_value value)
{
    m_impl->add(box, value);
}

const std::vector<table_combiner::collector_t::rect_t>& table_combiner::rects() const
{
    return m_impl->rects();
}

std::shared_ptr<Table> table_combiner::combine() const
{
    return nullptr;
}

} // namespace xq::mta::tools
