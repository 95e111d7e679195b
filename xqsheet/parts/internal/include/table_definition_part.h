#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

class table_definition_t;

// A table definition of a worktable.
class table_definition_part_t : public xml_part_t {
public:
    static constexpr int kind = 51;

    explicit table_definition_part_t(xml_part_t* parent);
    ~table_definition_part_t() override;

    // The component the part owns from its construction on.
    table_definition_t& table() const;

    // Its table is gone: the part is neither saved nor referenced.
    bool empty() const override;
    // The table's query, read, has its fields name the columns given ids as the table was read.
    void handle_readin_subpart(xml_part_t& child) override;
};

} // namespace xq
