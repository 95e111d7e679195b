#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "xqsheet/parts/part.h"

namespace xq {

class pivot_filter_index;
class shown_filter_index;
class pivot_filter_cache_part_t;
class workbook_t;

class worktable_t;

// The workbook part: the top of the part tree below the package root. Each one built in the
// process takes the next number from m_seq_num as its sheet id; the table registry groups a
// workbook's worktables under that number.
class workbook_part_t : public xml_part_t {
public:
    static constexpr int kind = 1;

    explicit workbook_part_t(xml_part_t* parent = nullptr);
    ~workbook_part_t() override;

    // The component the part owns from its construction on.
    workbook_t& workbook() const;

    // The worktable of the first worksheet child that has one; the read-only form throws
    // without any.
    worktable_t* get_any_worktable();
    const worktable_t* get_any_worktable() const;
    std::vector<worktable_t*> get_all_worktables() const;

    xml_part_t* create_child_part(std::string_view relationship_type, const char* read_id) override;
    void add_sub_part(std::unique_ptr<xml_part_t> part, bool at_front) override;
    serial_number_t get_child_sn(const xml_part_t& child, const part_order_t* order = nullptr) const override;
    void reorder_subparts(bool children) override;
    // A part erased with the last pivot table that used one of the workbook's pivot caches takes
    // that cache with it, whole: its place in pivotCaches, its definition and its records. So do
    // the slicer and timeline caches that filtered only pivot tables of the part, with their
    // defined names; those filtering others too forget the ones that go.
    void erase_subpart(const xml_part_t* child) override;
    using xml_part_t::erase_subpart;
    // The slicer caches filtering the tables of those ids go whole, as those of a pivot table do.
    void drop_table_filters(std::span<const std::int32_t> table_ids);
    // So do those filtering a column of that table whose id is among those given.
    void drop_table_column_filters(std::int32_t table_id, std::span<const std::int64_t> column_ids);
    void set_unsaved_subpart() override;
    // The read ids of the relationships whose parts went with what they served (a slicer cache
    // with its pivot tables): kept markup naming them goes without a warning.
    const std::vector<std::string>& dropped_read_ids() const noexcept { return m_dropped_read_ids; }
    // Whether markup the workbook keeps names the shared-strings part, which is then saved even
    // when no cell uses a string.
    void set_strings_named(bool named) noexcept { m_strings_named = named; }

    // Shared by documents loading on different threads, hence atomic; numbers are never reused.
    static std::atomic<std::int32_t> m_seq_num;

private:
    // Whether the light load of an external workbook creates a child of that kind and read id.
    bool light_load_takes_(int kind, const char* read_id) const;
    // Takes the pivot tables of the sheet with that id out of the slicer and timeline caches.
    void drop_pivot_filters_of__(std::int32_t sheet_id);
    // Each cache goes whole: its defined name, its entry in the extension list, its part, and the
    // slicers and timelines showing it on every sheet.
    void drop_filter_caches__(const std::vector<xml_part_t*>& caches);
    // The slicer caches filtering those tables that answer true go whole.
    void drop_slicer_caches_if__(std::span<const std::int32_t> table_ids,
                                 const std::function<bool(pivot_filter_cache_part_t& cache)>& gone);
    // The workbook's own copies of the pivot caches read below the child that no part outside
    // the child reads.
    std::vector<const xml_part_t*> caches_unused_without_(const xml_part_t& child) const;
    // The ids of the tables of a sheet part.
    static std::vector<std::int32_t> table_ids_of_(const xml_part_t& sheet);
    // The slicer and timeline caches by the sheets they filter, made at the first deletion that
    // needs it.
    pivot_filter_index& filter_index__();

    std::shared_ptr<pivot_filter_index> m_filter_index;
    // The sheets showing slicers and timelines by their caches, made at the first drop of a cache.
    std::unique_ptr<shown_filter_index> m_shown_index;
    std::vector<std::string> m_dropped_read_ids;
    bool m_strings_named = false;
};

} // namespace xq
