#pragma once

#include "xqsheet/parts/part.h"

namespace xq {

class worktable_t;

// A worktable part; in a standard package its content stands in the worksheet's XML.
class worktable_part_t : public xml_part_t {
public:
    static constexpr int kind = 45;

    explicit worktable_part_t(xml_part_t* parent);
    ~worktable_part_t() override;

    // The component the part owns from its construction on.
    worktable_t& worktable() const;

    xml_part_t* get_drawings_part() const;

    xml_part_t* create_child_part(std::string_view relationship_type, const char* read_id) override;
    void add_sub_part(std::unique_ptr<xml_part_t> part, bool at_front) override;
    serial_number_t get_child_sn(const xml_part_t& child, const part_order_t* order = nullptr) const override;
};

} // namespace xq
