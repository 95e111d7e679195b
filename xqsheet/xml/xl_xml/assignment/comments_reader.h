#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mta/table/cell/rich_text.h"
#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

// Reads a worksheet's comments part into the comment store of its worktable: the author list
// first, then each comment with its cell, author and rich text, added when it closes.
class assign_for_worktable_comment final : public shared_xml_assignment, public component_reader_t {
public:
    explicit assign_for_worktable_comment(worktable_t& worktable);
    ~assign_for_worktable_comment() override;

    status_t assign_node(const node_t* node) override;

private:
    void begin_comment_(const node_t* node);
    void end_comment_();

    worktable_t& m_worktable;
    std::vector<std::string> m_authors;
    std::int32_t m_row = 0;
    std::int32_t m_col = 0;
    // Position in m_authors; -1 for none.
    std::int32_t m_author = -1;
    mta::rich_text m_text;
    mta::rich_text_run m_run;
};

} // namespace xq
