#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "xqsheet/parts/output_handler.h"

namespace xq {

class worktable_comments_part;

struct coord_t;

namespace mta {
struct rich_text_run;
namespace utils {
class cell_comment;
}
} // namespace mta

// Writer of the comments part: the authors and the rich text of the comments of the parent
// worktable, in the order the comment store lists the cells.
class worktable_comments_part_xml : public output_handler {
public:
    explicit worktable_comments_part_xml(const worktable_comments_part& part) : m_part(part) {}

    const worktable_comments_part& part() const noexcept { return m_part; }

    void output() override;

private:
    void write_comments_start__() const;
    void write_authors__(const std::vector<std::string_view>& authors) const;
    void write_comment__(const mta::utils::cell_comment& store, const coord_t& cell, std::int32_t author_id) const;
    void write_r__(const mta::rich_text_run& run) const;

    const worktable_comments_part& m_part;
    xml::xml_writer* m_writer = nullptr;
};

} // namespace xq
