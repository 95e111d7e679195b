#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/xml_space_enum.h"
#include "xqsheet/core/components/include/component_base.h"

namespace xq {

namespace mta {
class rich_text;
class shared_strings_t;
struct phonetic_guide;
} // namespace mta

// The component of the shared-strings part. Its index map serves both directions in turn:
// while the part is read it maps the file's indexes to the process-wide pool, and from
// init_import_export_map on it maps pool ids to the indexes of the file being written.
class shared_string_table_t : public component_base_t {
public:
    // What ask_imported_id answers for an index the part never held.
    static constexpr std::int32_t unknown_id = 0x7FFFFFFF;

    explicit shared_string_table_t(xml_part_t& part);
    ~shared_string_table_t() override;

    // Reading: the string (with its phonetic guide, if any) goes to the pool, and the file index
    // keeps its first mapping.
    std::int32_t add_imported_string__(mta::xml_space_enum space, std::string_view text, std::int32_t index,
                                       mta::phonetic_guide* guide = nullptr);
    // Takes the runs and the guide over unless the pool holds an equal rich text already.
    std::int32_t add_imported_rich_text__(mta::rich_text& text, std::int32_t index, mta::phonetic_guide* guide = nullptr);
    std::int32_t ask_imported_id(std::int32_t index) const;

    // Starts a save: no string has an index yet.
    void init_import_export_map();
    // The file index of a pool id, given from 0 in the order of first asking.
    std::int32_t ask_exported_id(std::int32_t pool_id);
    const std::vector<std::int32_t>& export_order() const noexcept { return m_export_order; }

private:
    std::int32_t map_imported_(std::int32_t index, std::int32_t pool_id);

    mta::shared_strings_t& m_pool;
    std::unordered_map<std::int32_t, std::int32_t> m_index_map;
    std::vector<std::int32_t> m_export_order;
};

} // namespace xq
