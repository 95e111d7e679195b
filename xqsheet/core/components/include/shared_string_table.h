#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/component_reader.h"

namespace xq {

// The component of the shared-strings part: while writing, the order in which the pool's
// strings are given their file indexes.
class shared_string_table_t : public component_base_t {
public:
    explicit shared_string_table_t(xml_part_t& part);
    ~shared_string_table_t() override;

    xml::sxml::status_t assign_node_(const xml::sxml::xml_node_t* node) override;

    // Starts a save: no string has an index yet.
    void init_import_export_map();
    // The file index of a pool id, given from 0 in the order of first asking.
    std::int32_t ask_exported_id(std::int32_t pool_id);
    const std::vector<std::int32_t>& export_order() const noexcept { return m_export_order; }

private:
    std::unordered_map<std::int32_t, std::int32_t> m_index_map;
    std::vector<std::int32_t> m_export_order;
    std::unique_ptr<component_reader_t> m_reader;
};

} // namespace xq
