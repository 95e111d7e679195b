#pragma once

#include <memory>

#include "xqsheet/core/components/include/component_base.h"

namespace xq {

// The component of a comments part: it reads the comments into the worktable of its parent
// part, and under any other parent reads nothing.
class worktable_comment_t : public component_base_t {
public:
    explicit worktable_comment_t(xml_part_t& part);
    ~worktable_comment_t() override;


private:
};

} // namespace xq
