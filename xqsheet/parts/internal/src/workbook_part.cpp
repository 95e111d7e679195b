#include "xqsheet/parts/internal/include/workbook_part.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_set>

#include "common/include/general_error.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/core/components/include/table_definition.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/workbook_style.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/document/external_document.h"
#include "xqsheet/parts/internal/include/pass_through_part.h"
#include "xqsheet/parts/internal/include/pivot_filter_cache_part.h"
#include "xqsheet/parts/internal/include/pivot_table_part.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/parts/internal/include/shown_filter_index.h"
#include "xqsheet/parts/internal/include/shown_filters_part.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/parts/internal/include/workbook_styles_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/parts/part_walk.h"

namespace xq {

namespace {

constexpr int chartsheet_kind = 17;
constexpr std::int32_t chartsheet_type = 2;

template <class Visit>
void for_each_worktable(const part_container& children, Visit&& visit)
{
    for (const auto& sheet : children)
        if (sheet->get_kind() == worksheet_part_t::kind)
            for (const auto& table : sheet->get_child_parts())
                if (table->get_kind() == worktable_part_t::kind && !visit(table->as<worktable_part_t>().worktable()))
                    return;
}

pivot_filter_cache_part_t* as_pivot_filter_cache(xml_part_t& part)
{
    if (part.get_kind() == slicer_cache_part_t::kind)
        return &part.as<slicer_cache_part_t>();
    if (part.get_kind() == time_line_cache_part_t::kind)
        return &part.as<time_line_cache_part_t>();
    return nullptr;
}

} // namespace

std::atomic<std::int32_t> workbook_part_t::m_seq_num{0};

workbook_part_t::workbook_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_sheet_id(m_seq_num.fetch_add(1) + 1);
    set_component(std::make_unique<workbook_t>(*this));
}

workbook_part_t::~workbook_part_t()
{
    // The worktables go with the parts below; the managers they share go with the last of them.
    mta::Table::m_registry.close_group(get_sheet_id());
}

workbook_t& workbook_part_t::workbook() const
{
    return static_cast<workbook_t&>(*get_component());
}

worktable_t* workbook_part_t::get_any_worktable()
{
    worktable_t* found = nullptr;
    for_each_worktable(get_child_parts(), [&](worktable_t& table) {
        found = &table;
        return false;
    });
    return found;
}

const worktable_t* workbook_part_t::get_any_worktable() const
{
    const worktable_t* found = const_cast<workbook_part_t*>(this)->get_any_worktable();
    if (!found)
        throw xqsheet_error("Fatal internal error: Please check function workbook_part_t::get_any_worktable().");
    return found;
}

std::vector<worktable_t*> workbook_part_t::get_all_worktables() const
{
    std::vector<worktable_t*> tables;
    for_each_worktable(get_child_parts(), [&](worktable_t& table) {
        tables.push_back(&table);
        return true;
    });
    return tables;
}

xml_part_t* workbook_part_t::create_child_part(std::string_view relationship_type, const char* read_id)
{
    // An external workbook is read for its shared strings and the sheets a formula names.
    if (!full_load() && !light_load_takes_(part_container::which_part(relationship_type), read_id))
        return nullptr;
    return xml_part_t::create_child_part(relationship_type, read_id);
}

bool workbook_part_t::light_load_takes_(int kind, const char* read_id) const
{
    if (kind == shared_string_table_part_t::kind)
        return true;
    const external_document_t* external = workbook().get_external_document();
    if (kind != worksheet_part_t::kind || !external || !read_id)
        return false;
    const workbook_t& book = workbook();
    const std::int64_t at = book.find_read_id__(read_id);
    return at >= 0 && external->contains_sheet(book.data().sheets[static_cast<std::size_t>(at)].name.c_str());
}

void workbook_part_t::add_sub_part(std::unique_ptr<xml_part_t> part, bool)
{
    if (!part)
        return;
    workbook_t& workbook = this->workbook();
    switch (part_container::which_part(part->relationship_type_constant())) {
    case workbook_styles_part_t::kind:
        workbook.set_workbook_styles__(&part->as<workbook_styles_part_t>().styles());
        xml_part_t::add_sub_part(std::move(part), true);
        return;
    case shared_string_table_part_t::kind:
        workbook.set_shared_string_table__(&part->as<shared_string_table_part_t>().strings());
        xml_part_t::add_sub_part(std::move(part), true);
        return;
    case worksheet_part_t::kind:
        part->set_sheet_id(workbook.get_worksheet_id__(part->get_original_read_id()));
        workbook.match_worksheet__(&part->as<worksheet_part_t>().worksheet(), part->get_original_read_id());
        break;
    case chartsheet_kind:
        workbook.match_sheet_part__(*part, chartsheet_type);
        break;
    default:
        // The index is made again, with the new cache, when a deletion needs it.
        if (as_pivot_filter_cache(*part))
            m_filter_index.reset();
        break;
    }
    xml_part_t::add_sub_part(std::move(part), false);
}

xml_part_t::serial_number_t workbook_part_t::get_child_sn(const xml_part_t& child, const part_order_t* order) const
{
    if (child.relationship_type_constant() == std::string_view(part_constants_of(worksheet_part_t::kind).relationship_type)) {
        // Worksheet files are numbered by tab position, not by creation order.
        const std::int64_t index = workbook().get_worksheet_index(&child.as<worksheet_part_t>().worksheet());
        if (index >= 0)
            return {static_cast<std::uint32_t>(index), true};
    }
    return xml_part_t::get_child_sn(child, order);
}

void workbook_part_t::reorder_subparts(bool children)
{
    if (children) {
        // Styles and shared strings are written last: the sheets fill them while being written.
        auto rank = [](const xml_part_t& part) {
            return part.get_kind() == workbook_styles_part_t::kind        ? 1
                   : part.get_kind() == shared_string_table_part_t::kind ? 2
                                                                          : 0;
        };
        get_child_parts().stable_sort([&](const xml_part_t& a, const xml_part_t& b) { return rank(a) < rank(b); });
        return;
    }
    // Styles and shared strings are read before any sheet that uses them.
    const std::string_view styles = part_constants_of(workbook_styles_part_t::kind).relationship_type;
    const std::string_view strings = part_constants_of(shared_string_table_part_t::kind).relationship_type;
    auto rank = [&](const relationship_t& r) { return r.type == styles ? 0 : r.type == strings ? 1 : 2; };
    std::stable_sort(rels_items().begin(), rels_items().end(),
                     [&](const relationship_t& a, const relationship_t& b) { return rank(a) < rank(b); });
}

void workbook_part_t::erase_subpart(const xml_part_t* child)
{
    if (!child || child->get_parent() != this) {
        xml_part_t::erase_subpart(child);
        return;
    }
    const std::int32_t sheet_id = child->get_sheet_id();
    const std::vector<std::int32_t> tables = table_ids_of_(*child);
    bool pivot_tables = false;
    for_each_part_below(const_cast<xml_part_t&>(*child), nullptr, [&](xml_part_t& part) {
        pivot_tables = pivot_tables || part.get_kind() == pivot_table_part_t::kind;
    });
    // The part's own slicers and timelines go with it, so the drops below need not visit them; an
    // index the drops make lists the part again.
    if (m_shown_index)
        m_shown_index->forget(*child);
    // The filters go while the part is still there: what they free may hold copies of the caches
    // read below it, so who else reads a cache is asked only once they are gone.
    if (pivot_tables)
        drop_pivot_filters_of__(sheet_id);
    drop_table_filters(tables);
    if (m_shown_index)
        m_shown_index->forget(*child);
    const std::vector<const xml_part_t*> unused = caches_unused_without_(*child);
    xml_part_t::erase_subpart(child);
    for (const xml_part_t* cache : unused)
        xml_part_t::erase_subpart(cache);
}

std::vector<const xml_part_t*> workbook_part_t::caches_unused_without_(const xml_part_t& child) const
{
    std::vector<const xml_part_t*> unused;
    std::unordered_set<const char*> read_below;
    for_each_part_below(const_cast<xml_part_t&>(child), nullptr, [&](xml_part_t& part) {
        if (part.get_kind() != pivot_table_cache_definition_part_t::kind || part.get_data().empty() ||
            !read_below.insert(part.get_data().data()).second)
            return;
        // The workbook's own copies go when no other part outside the child reads the cache; the
        // walk stops at the first such reader, so a cache many pivot tables share costs one step.
        std::vector<const xml_part_t*> own;
        const xml_part_t* reader = part.find_sharer([&](const xml_part_t& sharer) {
            if (child.holds(sharer))
                return false;
            if (sharer.get_parent() != this)
                return true;
            if (sharer.get_kind() == pivot_table_cache_definition_part_t::kind)
                own.push_back(&sharer);
            return false;
        });
        if (!reader)
            unused.insert(unused.end(), own.begin(), own.end());
    });
    return unused;
}

void workbook_part_t::drop_pivot_filters_of__(std::int32_t sheet_id)
{
    std::vector<xml_part_t*> unused;
    pivot_filter_index& index = filter_index__();
    for (pivot_filter_cache_part_t* cache : index.naming(sheet_id)) {
        // A cache that filtered pivot tables of the sheet only goes whole, without a parse.
        if (!index.names_only(*cache, sheet_id) &&
            cache->drop_pivot_tables_of(sheet_id) != pivot_filter_cache_part_t::pivot_tables_left::none) {
            index.forget(*cache, sheet_id);
            continue;
        }
        unused.push_back(cache);
    }
    drop_filter_caches__(unused);
}

void workbook_part_t::drop_table_filters(std::span<const std::int32_t> table_ids)
{
    drop_slicer_caches_if__(table_ids, [](pivot_filter_cache_part_t&) { return true; });
}

void workbook_part_t::drop_table_column_filters(std::int32_t table_id, std::span<const std::int64_t> column_ids)
{
    if (column_ids.empty())
        return;
    const std::unordered_set<std::int64_t> gone(column_ids.begin(), column_ids.end());
    drop_slicer_caches_if__(std::span(&table_id, 1),
                            [&](pivot_filter_cache_part_t& cache) { return gone.contains(cache.table_column_id()); });
}

void workbook_part_t::drop_slicer_caches_if__(std::span<const std::int32_t> table_ids,
                                              const std::function<bool(pivot_filter_cache_part_t& cache)>& gone)
{
    if (table_ids.empty() || !get_child_parts().first_of_kind(slicer_cache_part_t::kind))
        return;
    // The index finds the caches filtering the tables, so an edit costs what it drops, however
    // many slicer caches the workbook has.
    std::map<std::uint64_t, pivot_filter_cache_part_t*> filtering;
    for (const std::int32_t table_id : table_ids)
        filter_index__().filtering(table_id, filtering);
    std::vector<xml_part_t*> unused;
    for (const auto& [order, cache] : filtering)
        if (cache->get_kind() == slicer_cache_part_t::kind && gone(*cache))
            unused.push_back(cache);
    drop_filter_caches__(unused);
}

void workbook_part_t::drop_filter_caches__(const std::vector<xml_part_t*>& caches)
{
    if (caches.empty())
        return;
    std::set<std::string, std::less<>> names;
    for (xml_part_t* part : caches) {
        const std::string& name = as_pivot_filter_cache(*part)->cache_name();
        // The name that stands for the cache goes with it.
        if (worktable_t* any = get_any_worktable())
            any->delete_defined_name(mta::defined_name_key{name, -1});
        if (*part->get_original_read_id())
            m_dropped_read_ids.emplace_back(part->get_original_read_id());
        if (!name.empty())
            names.insert(name);
    }
    for (const xml_part_t* cache : caches)
        xml_part_t::erase_subpart(cache);
    if (names.empty())
        return;
    if (!m_shown_index)
        m_shown_index = std::make_unique<shown_filter_index>(get_child_parts());
    const std::vector<shown_filters_part_t*> showing = m_shown_index->take_showing(names);
    // The parts of one worktable come together.
    for (auto first = showing.begin(); first != showing.end();) {
        xml_part_t* table = (*first)->get_parent();
        const auto last = std::find_if(first, showing.end(), [table](const xml_part_t* part) { return part->get_parent() != table; });
        table->as<worktable_part_t>().drop_filters_of(names, std::span(first, last));
        first = last;
    }
}

std::vector<std::int32_t> workbook_part_t::table_ids_of_(const xml_part_t& sheet)
{
    std::vector<std::int32_t> ids;
    if (sheet.get_kind() != worksheet_part_t::kind)
        return ids;
    for (const auto& table : sheet.get_child_parts())
        if (table->get_kind() == worktable_part_t::kind)
            for (const auto& part : table->get_child_parts())
                if (part->get_kind() == table_definition_part_t::kind)
                    if (const mta::tabledef_t* def = part->as<table_definition_part_t>().table().get_tabledef())
                        ids.push_back(def->get_attr().id);
    return ids;
}

pivot_filter_index& workbook_part_t::filter_index__()
{
    if (m_filter_index)
        return *m_filter_index;
    m_filter_index = std::make_shared<pivot_filter_index>();
    std::uint64_t order = 0;
    for (const auto& part : get_child_parts())
        if (pivot_filter_cache_part_t* cache = as_pivot_filter_cache(*part)) {
            m_filter_index->add(*cache, order++);
            cache->join(m_filter_index);
        }
    return *m_filter_index;
}

void workbook_part_t::set_unsaved_subpart()
{
    // Called after each child is saved, so it costs the same however many children there are.
    xml_part_t* strings = get_child_parts().first_of_kind(shared_string_table_part_t::kind);
    if (!strings)
        return;
    // A workbook whose sheets wrote no shared string saves no shared-strings part unless its kept
    // markup names it; the strings only grow during a save, so an id taken back is given again once.
    if (strings->as<shared_string_table_part_t>().strings().export_order().empty() && !m_strings_named)
        strings->set_read_id({});
    else if (!strings->get_read_id())
        generate_child_read_id();
}

} // namespace xq
