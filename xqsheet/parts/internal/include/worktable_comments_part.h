#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

class worktable_comment_t;

// The comments of a worktable, read into the worktable it hangs under.
class worktable_comments_part : public xml_part_t {
public:
    static constexpr int kind = 46;

    explicit worktable_comments_part(xml_part_t* parent);
    ~worktable_comments_part() override;

    // The component the part owns from its construction on.
    worktable_comment_t& comments() const;
};

} // namespace xq
