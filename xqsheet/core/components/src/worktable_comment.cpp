/*
 * Builds the comment component on its XML part; destruction needs nothing extra.
 */
#include "xqsheet/core/components/include/worktable_comment.h"

namespace xq {

worktable_comment_t::worktable_comment_t(xml_part_t& part) : component_base_t(part) {}

worktable_comment_t::~worktable_comment_t() = default;

} // namespace xq
