#include "mta/table/utils/table_definition/tabledef_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/include/name_rules.h"
#include "common/include/runtime_message.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

tabledef_manager_t::tabledef_manager_t(Table& table) : m_table(table) {}

tabledef_manager_t::~tabledef_manager_t() = default;

int32_t tabledef_manager_t::generate_id__() const
{
    int32_t largest = 0;
    for (const entry_t& e : m_tables)
        largest = std::max(largest, e.second->m_attr.id);
    return largest == std::numeric_limits<int32_t>::max() ? largest : largest + 1;
}

void tabledef_manager_t::columns_changed_(tabledef_t& table, const column_change_t& change) const
{
    if (!m_on_columns)
        return;
    for (const entry_t& e : m_tables)
        if (e.second.get() == &table)
            return m_on_columns(e.first, table, change);
}

std::vector<tabledef_manager_t::entry_t>::const_iterator tabledef_manager_t::find_(std::string_view name) const
{
    return std::ranges::find_if(m_tables, [&](const entry_t& e) { return e.first == name; });
}

tabledef_t* tabledef_manager_t::add_tabledef(tabledef_type_enum type, std::string_view name, const range_t& range)
{
    if (type != tabledef_type_enum::worksheet) {
        refuse("This table type is not supported.");
        return nullptr;
    }
    if (name.empty()) {
        refuse("Table name cannot be empty.");
        return nullptr;
    }
    if (find_(name) != m_tables.end()) {
        refuse("Table name already exists.");
        return nullptr;
    }
    // Ranges come from files too: a range outside the sheet would make a table nobody sees.
    if (!m_table.valid_range(range)) {
        refuse("The range" + range.to_string() + " is invalid.");
        return nullptr;
    }
    const range_box box(range);
    if (check_if_intersect__(range)) {
        refuse("The range intersects with other ranges.");
        return nullptr;
    }
    if (!m_table.get_merge_cell_manager().can_unmerge(range)) {
        refuse("The range of the table includes a partial area of merged cells.");
        return nullptr;
    }

    auto def = std::make_unique<tabledef_t>(m_table);
    def->m_display_name = name;
    def->m_attr.id = generate_id__();
    const int32_t id = m_table.get_id();
    def->m_range = range_t(ref_t(id, box.first_row, box.first_col), ref_t(id, box.last_row, box.last_col));
    for (int32_t k = 1; k <= box.last_col - box.first_col + 1; ++k) {
        tabledef_column_t column;
        column.id = k;
        column.name = "Column" + std::to_string(k);
        def->m_columns.push_back(std::move(column));
    }
    def->rebuild_column_map__();
    tabledef_t* added = m_tables.emplace_back(std::string(name), std::move(def)).second.get();
    // Its name and column formulas are texts a sheet's rename or deletion reaches.
    m_table.may_refer_();
    m_headers.insert(added->get_header_range(), added);
    m_table.get_merge_cell_manager().unmerge(range);
    return added;
}

tabledef_t* tabledef_manager_t::rename_tabledef(std::string_view old_name, std::string_view new_name)
{
    if (old_name.empty() || new_name.empty())
        return nullptr;
    if (find_(new_name) != m_tables.end()) {
        refuse("The new name already exists.");
        return nullptr;
    }
    const auto found = find_(old_name);
    if (found == m_tables.end())
        return nullptr;
    auto& entry = m_tables[static_cast<std::size_t>(found - m_tables.begin())];
    entry.first = new_name;
    return entry.second.get();
}

void tabledef_manager_t::delete_tabledef(std::string_view name)
{
    const auto found = find_(name);
    if (found == m_tables.end())
        return;
    const tabledef_t* def = found->second.get();
    m_headers.erase(def->get_header_range(), [def](const tabledef_t* held) { return held == def; });
    // The caller's view may point into the entry about to go.
    const std::string dropped(name);
    const std::int32_t id = def->get_attr().id;
    m_tables.erase(found);
    if (m_on_drop)
        m_on_drop(dropped, id);
}

const tabledef_t* tabledef_manager_t::header_at(int32_t row, int32_t col) const
{
    const tabledef_t* covering = nullptr;
    m_headers.for_each_overlap(range_t(row, col, row, col), [&covering](const tabledef_t* def) { covering = def; });
    return covering;
}

const tabledef_t* tabledef_manager_t::tabledef_at(int32_t row, int32_t col) const
{
    for (const entry_t& e : m_tables)
        if (range_box(e.second->get_range()).overlaps(range_box(row, col, row, col)))
            return e.second.get();
    return nullptr;
}

std::vector<std::pair<std::string, tabledef_t*>> tabledef_manager_t::headers_over(const range_t& range) const
{
    std::vector<const tabledef_t*> found;
    m_headers.for_each_overlap(range, [&found](const tabledef_t* def) { found.push_back(def); });
    std::vector<std::pair<std::string, tabledef_t*>> named;
    for (const tabledef_t* def : found) {
        const auto entry = std::ranges::find_if(m_tables, [def](const entry_t& e) { return e.second.get() == def; });
        if (entry != m_tables.end())
            named.emplace_back(entry->first, entry->second.get());
    }
    return named;
}

void tabledef_manager_t::reindex_headers_()
{
    m_headers = {};
    for (const entry_t& e : m_tables)
        m_headers.insert(e.second->get_header_range(), e.second.get());
}

const tabledef_t* tabledef_manager_t::called(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_tables, [name](const entry_t& e) { return e.second->called(name); });
    return found == m_tables.end() ? nullptr : found->second.get();
}

tabledef_t* tabledef_manager_t::get_tabledef(std::string_view name)
{
    return const_cast<tabledef_t*>(std::as_const(*this).get_tabledef(name));
}

const tabledef_t* tabledef_manager_t::get_tabledef(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    const auto found = find_(name);
    return found == m_tables.end() ? nullptr : found->second.get();
}

std::string_view tabledef_manager_t::get_tabledef_name(std::string_view name) const
{
    if (name.empty())
        return {};
    const auto found = find_(name);
    return found == m_tables.end() ? std::string_view() : std::string_view(found->first);
}

std::string_view tabledef_manager_t::get_tabledef_name(std::size_t position) const
{
    if (position >= m_tables.size()) {
        runtime_message::get().add_msg("Table definition index out of range.");
        return {};
    }
    return m_tables[position].first;
}

std::vector<std::pair<std::string_view, tabledef_t*>> tabledef_manager_t::tabledef() const
{
    std::vector<std::pair<std::string_view, tabledef_t*>> out;
    for (const entry_t& e : m_tables)
        out.emplace_back(e.first, e.second.get());
    return out;
}

bool tabledef_manager_t::check_if_intersect__(const range_t& range) const
{
    const range_box box(range);
    return std::ranges::any_of(m_tables,
                               [&](const entry_t& e) { return range_box(e.second->get_range()).overlaps(box); });
}

void tabledef_manager_t::set_display_totals_row(std::string_view name, bool show)
{
    tabledef_t* def = get_tabledef(name);
    if (!def)
        return;
    if (show && !def->display_totals_row()) {
        const range_t r = def->get_range();
        const range_box below(r.last.row + 1, r.first.col, r.last.row + 1, r.last.col);
        const bool touches = std::ranges::any_of(m_tables, [&](const entry_t& e) {
            return e.second.get() != def && range_box(e.second->get_range()).overlaps(below);
        });
        if (touches) {
            refuse("This work would move cells in table.");
            return;
        }
    }
    def->set_display_totals_row(show);
}

} // namespace xq::mta
