#pragma once

#include <cstdint>
#include <string_view>

#include "xqsheet/parts/part.h"

namespace xq {

class worksheet_t;

class workbook_t;
class worktable_part_t;

// A worksheet part: one per sheet. In a standard package what hangs under the sheet belongs
// to its worktable part, and the two share one sequence of relationship ids.
class worksheet_part_t : public xml_part_t {
public:
    static constexpr int kind = 44;

    explicit worksheet_part_t(xml_part_t* parent);
    ~worksheet_part_t() override;

    // The component the part owns from its construction on.
    worksheet_t& worksheet() const;

    workbook_t* get_workbook__() const;
    worktable_part_t* get_alone_worktable_part__() const;
    // Pictures belong to the worktable: a worksheet part places none and answers false.
    bool add_image(std::string_view file, std::int32_t row, std::int32_t col, double scale) const noexcept;

    xml_part_t* create_child_part(std::string_view relationship_type, const char* read_id) override;
    void add_sub_part(std::unique_ptr<xml_part_t> part, bool at_front) override;
    serial_number_t get_child_sn(const xml_part_t& child, const part_order_t* order = nullptr) const override;
    std::size_t get_rels_size(file_format_enum format) const override;
    void generate_child_read_id() override;

private:
    bool standard_package_() const;
    // The part of the worksheet's active worktable, made first when the sheet has none.
    xml_part_t& active_worktable_part_();
};

} // namespace xq
