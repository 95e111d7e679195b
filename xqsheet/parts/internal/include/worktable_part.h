#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "xqsheet/parts/part.h"

namespace xq {

class shown_filters_part_t;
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

    // Takes the slicers and timelines naming one of those caches off the sheet: out of those of
    // its slicers and timelines parts given (the others name none of the caches), which go when
    // nothing else is left in them, with the drawing anchors showing them and the drawing when it
    // then shows nothing.
    void drop_filters_of(const std::set<std::string, std::less<>>& caches, std::span<shown_filters_part_t* const> parts);
    // The read ids of the relationships whose parts went with the caches they showed: the
    // sheet's kept markup naming them goes without a warning.
    const std::vector<std::string>& dropped_read_ids() const noexcept { return m_dropped_read_ids; }

private:
    std::vector<std::string> m_dropped_read_ids;
};

} // namespace xq
