#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/include/a1.h"
#include "mta/types/tabledef_ref.h"
#include "xqsheet/core/components/include/component_base.h"

namespace xq {

namespace mta {
class tabledef_t;
}

class table_part_index;

// The component of a table-definition part: the name of the worktable's table it stands for.
class table_definition_t : public component_base_t {
public:
    explicit table_definition_t(xml_part_t& part);
    ~table_definition_t() override;

    const std::string& get_tabledef_name() const noexcept { return m_name; }
    // Names the part, and files it under the name with its parent worktable.
    void set_tabledef_name(std::string_view name);
    // The ids given, as the part was read, to columns without an id to keep: the fields of the
    // table's query bound to those columns are made to name them by these.
    const std::vector<std::uint32_t>& given_column_ids() const noexcept { return m_given_column_ids; }
    void set_given_column_ids(std::vector<std::uint32_t> ids) { m_given_column_ids = std::move(ids); }
    // The table of the parent worktable under that name; null once the table is gone (or was
    // never added, as a loaded table the worktable refused), and under any other parent.
    const mta::tabledef_t* get_tabledef() const;
    // A table part resolves no structured reference of its own: the worktable's manager does.
    range_set_t get_ref_range(const coord_t& cell, mta::tabledef_item_enum item, std::string_view first_column,
                              std::string_view second_column) const;

private:
    std::string m_name;
    std::vector<std::uint32_t> m_given_column_ids;
    // The worktable's index the part is filed in; the worktable may go first.
    std::weak_ptr<table_part_index> m_index;
};

} // namespace xq
