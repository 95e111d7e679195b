#include "xqsheet/core/components/include/worktable_comment.h"

namespace xq {

worktable_comment_t::worktable_comment_t(xml_part_t& part) : component_base_t(part) {}

worktable_comment_t::~worktable_comment_t() = default;

xml::sxml::status_t worktable_comment_t::assign_node_(const xml::sxml::xml_node_t* node)
{
    if (!m_reader) {
        worktable_t* worktable = parent_worktable_();
        if (!worktable)
            return xml::sxml::leave;
        m_reader = make_worktable_comment_reader(*worktable);
    }
    return m_reader->assign_node(node);
}

} // namespace xq
