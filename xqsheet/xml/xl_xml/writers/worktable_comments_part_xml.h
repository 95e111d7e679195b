#pragma once

#include <string_view>

#include "xqsheet/parts/output_handler.h"

namespace xq {

class worktable_comments_part;

namespace mta {
struct font_t;
}

// Writer of the comments part: the authors and the rich text of the comments of the parent
// worktable, in the order the comment store lists the cells.
class worktable_comments_part_xml : public output_handler {
public:
    explicit worktable_comments_part_xml(const worktable_comments_part& part) : m_part(part) {}

    const worktable_comments_part& part() const noexcept { return m_part; }

    void output() override;

private:
    void write_author__(std::string_view name) const;
    void write_rPr__(const mta::font_t& font) const;

    const worktable_comments_part& m_part;
    xml::xml_writer* m_writer = nullptr;
};

} // namespace xq
