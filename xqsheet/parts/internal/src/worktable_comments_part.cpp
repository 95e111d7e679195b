/*
 * Holds a worktable_comment_t component built around the part in the constructor; comments() casts
 * that stored component back to its type to return it.
 */
#include "xqsheet/parts/internal/include/worktable_comments_part.h"

#include "xqsheet/core/components/include/worktable_comment.h"

namespace xq {

worktable_comments_part::worktable_comments_part(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<worktable_comment_t>(*this));
}

worktable_comments_part::~worktable_comments_part() = default;

worktable_comment_t& worktable_comments_part::comments() const
{
    return static_cast<worktable_comment_t&>(*get_component());
}

} // namespace xq
