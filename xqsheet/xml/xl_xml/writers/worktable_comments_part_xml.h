#pragma once

#include "xqsheet/xml/xl_xml/writers/output_handler.h"

namespace xq {

class worktable_comments_part;

// Writer of the comments part; it writes nothing yet.
class worktable_comments_part_xml : public output_handler {
public:
    explicit worktable_comments_part_xml(const worktable_comments_part& part) : m_part(part) {}

    const worktable_comments_part& part() const noexcept { return m_part; }

private:
    const worktable_comments_part& m_part;
};

} // namespace xq
