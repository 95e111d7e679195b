#pragma once

#include "xqsheet/xml/xl_xml/writers/output_handler.h"

namespace xq {

class worktable_part_t;

// Writer of the worktable part; it writes nothing yet.
class worktable_part_xml : public output_handler {
public:
    explicit worktable_part_xml(const worktable_part_t& part) : m_part(part) {}

    const worktable_part_t& part() const noexcept { return m_part; }

private:
    const worktable_part_t& m_part;
};

} // namespace xq
