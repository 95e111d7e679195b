#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

// The comments of a worktable, read into the worktable it hangs under.
class worktable_comments_part : public xml_part_t {
public:
    static constexpr int kind = 46;

    explicit worktable_comments_part(xml_part_t* parent);
    ~worktable_comments_part() override;
};

} // namespace xq
