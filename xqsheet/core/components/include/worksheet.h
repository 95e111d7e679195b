#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/include/rect.h"
#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/core/components/include/worksheet_data.h"

namespace xq {

// The component of a worksheet part: the sheet-level records of one sheet and the worktables
// that carry its cells, one of them active.
class worksheet_t : public component_base_t {
public:
    explicit worksheet_t(xml_part_t& part);
    ~worksheet_t() override;

    xml::sxml::status_t assign_node_(const xml::sxml::xml_node_t* node) override;
    virtual void Update(context_t& context);
    bool after_loading__();

    std::string_view get_name() const;

    worktable_t* add_worktable(const Rect<std::int64_t>& rect);
    worktable_t* get_active_worktable() const noexcept { return m_active_worktable; }
    // The worktable a grid-entity package reads from its own part.
    void set_active_worktable__(worktable_t* worktable) noexcept { m_active_worktable = worktable; }
    worktable_t* get_worktable(std::string_view name) const;
    // Worktables are found by name only.
    worktable_t* get_worktable(std::uint64_t position) const;
    void set_table_name__(std::string_view name);
    const char* get_table_name__(const char* relationship_id) const;
    std::uint64_t get_link_size() const;
    // Whether this worktable is one the worksheet created.
    bool owns_worktable(const worktable_t* worktable) const;

    bool is_hidden() const;
    void set_hidden(std::int32_t state);

    worksheet_data_t& data() noexcept { return m_data; }
    const worksheet_data_t& data() const noexcept { return m_data; }

private:
    // The worktable children of the worksheet part, in child order.
    template <class F>
    void for_each_worktable_(F&& visit) const;

    worksheet_data_t m_data;
    worktable_t* m_active_worktable = nullptr;
    std::unique_ptr<component_reader_t> m_reader;
};

} // namespace xq
