#pragma once

#include <memory>

#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/component_reader.h"

namespace xq {

// The component of a comments part: it reads the comments into the worktable of its parent
// part, and under any other parent reads nothing.
class worktable_comment_t : public component_base_t {
public:
    explicit worktable_comment_t(xml_part_t& part);
    ~worktable_comment_t() override;

    xml::sxml::status_t assign_node_(const xml::sxml::xml_node_t* node) override;

private:
    std::unique_ptr<component_reader_t> m_reader;
};

} // namespace xq
