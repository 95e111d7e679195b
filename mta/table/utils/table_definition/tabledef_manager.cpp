/*
 * Keeps one sheet's table definitions in a map ordered by an adding counter, with several indexes
 * beside it. A case-insensitive multimap holds each table under its key and under its display
 * name; range indexes hold header rows and whole ranges; a vector lists the tables with column
 * formulas, sorted by adding place. add_tabledef validates and builds a table, then enters it into
 * the indexes, and delete_tabledef takes it out of them before the map destroys it. Tables report
 * display-name and range changes back so the indexes follow them, and entries are matched by table
 * pointer.
 */
#include "mta/table/utils/table_definition/tabledef_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/include/exact_first.h"
#include "common/include/runtime_message.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

tabledef_manager_t::tabledef_manager_t(Table& table) : m_table(table) {}

tabledef_manager_t::~tabledef_manager_t() = default;

// Example: ids 3 and 7 give 8, and no tables give 1. At the largest int32_t the result stays at
// that value instead of overflowing.
int32_t tabledef_manager_t::generate_id__() const
{
    int32_t largest = 0;
    for (const auto& [added, def] : m_tables)
        largest = std::max(largest, def->m_attr.id);
    return largest == std::numeric_limits<int32_t>::max() ? largest : largest + 1;
}

void tabledef_manager_t::columns_changed_(tabledef_t& table, const column_change_t& change) const
{
    // Only tables the manager holds reach the listener.
    if (m_on_columns && position_(table) != m_tables.end())
        m_on_columns(table.m_key, table, change);
}

tabledef_manager_t::table_list::const_iterator tabledef_manager_t::find_(std::string_view name) const
{
    const tabledef_t* table = named_(name);
    return table ? position_(*table) : m_tables.end();
}

tabledef_manager_t::table_list::const_iterator tabledef_manager_t::position_(const tabledef_t& table) const
{
    // The pointer is compared as well, so a table not held here, even one with a matching m_added,
    // maps to the end.
    const auto found = m_tables.find(table.m_added);
    return found != m_tables.end() && found->second.get() == &table ? found : m_tables.end();
}

tabledef_manager_t::called_map::const_iterator tabledef_manager_t::key_entry_(std::string_view name) const
{
    // The case-insensitive hash groups every spelling and both kinds of entry, so only key entries
    // spelled exactly like the name are accepted.
    const auto [first, last] = m_called.equal_range(name);
    const auto found = std::find_if(first, last, [name](const auto& entry) { return entry.second.key && entry.first == name; });
    return found == last ? m_called.end() : found;
}

tabledef_t* tabledef_manager_t::named_(std::string_view name) const
{
    const auto found = key_entry_(name);
    return found == m_called.end() ? nullptr : found->second.table;
}

bool tabledef_manager_t::name_held(std::string_view name, const tabledef_t* except) const
{
    const auto [first, last] = m_called.equal_range(name);
    // Display-name entries count too. A null `except` makes any entry a match.
    return std::any_of(first, last, [except](const auto& entry) { return entry.second.table != except; });
}

void tabledef_manager_t::index_(tabledef_t& table, std::string_view name)
{
    // Each table gets two name entries: its key under the given name and its display name flagged
    // as non-key.
    m_called.emplace(std::string(name), called_entry{&table, true});
    m_called.emplace(table.m_display_name, called_entry{&table, false});
    m_headers.insert(table.get_header_range(), &table);
    m_ranges.insert(table.get_range(), &table);
}

bool tabledef_manager_t::unname_(std::string_view name, const tabledef_t& table, bool key)
{
    const auto [first, last] = m_called.equal_range(name);
    const auto found = std::find_if(first, last, [&](const auto& entry) {
        // Exact spelling and entry kind are both required, so another table's entry or a
        // differently cased name stays indexed.
        return entry.second.table == &table && entry.second.key == key && entry.first == name;
    });
    if (found == last)
        return false;
    m_called.erase(found);
    return true;
}

// The range indexes are erased by the table's current header and range, so they must still match
// what was inserted.
void tabledef_manager_t::unindex_(const tabledef_t& table, std::string_view name)
{
    unname_(name, table, true);
    unname_(table.m_display_name, table, false);
    const auto held = [&table](const tabledef_t* def) { return def == &table; };
    m_headers.erase(table.get_header_range(), held);
    m_ranges.erase(table.get_range(), held);
    forget_formula_table_(table);
}

void tabledef_manager_t::column_formulas_set_(tabledef_t& table)
{
    // The vector stays sorted by m_added, which is unique per table, so lower_bound finds the
    // table's only possible slot and duplicates are skipped.
    const auto at = std::ranges::lower_bound(m_formula_tables, table.m_added, {}, &tabledef_t::m_added);
    if (position_(table) != m_tables.end() && (at == m_formula_tables.end() || *at != &table))
        m_formula_tables.insert(at, &table);
}

void tabledef_manager_t::forget_formula_table_(const tabledef_t& table)
{
    const auto at = std::ranges::lower_bound(m_formula_tables, table.m_added, {}, &tabledef_t::m_added);
    if (at != m_formula_tables.end() && *at == &table)
        m_formula_tables.erase(at);
}

void tabledef_manager_t::display_name_changed_(tabledef_t& table, std::string_view before)
{
    // The new display name is entered only if the old entry existed, so a table the manager does
    // not hold stays out of the index.
    if (unname_(before, table, false))
        m_called.emplace(table.m_display_name, called_entry{&table, false});
}

void tabledef_manager_t::range_changed_(const tabledef_t& table, const range_t& before)
{
    if (m_ranges.erase(before, [&table](const tabledef_t* def) { return def == &table; }))
        m_ranges.insert(table.get_range(), &table);
}

tabledef_t* tabledef_manager_t::add_tabledef(tabledef_type_enum type, std::string_view name, const range_t& range,
                                             std::optional<int32_t> id)
{
    if (type != tabledef_type_enum::worksheet) {
        refuse("This table type is not supported.");
        return nullptr;
    }
    if (name.empty()) {
        refuse("Table name cannot be empty.");
        return nullptr;
    }
    // Only an exact key match refuses, so a name differing only in letter case from an existing
    // key passes this check.
    if (named_(name)) {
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
    // An explicit id is used as given, even when another table already has it.
    def->m_attr.id = id ? *id : generate_id__();
    const int32_t sheet = m_table.get_id();
    def->m_range = range_t(ref_t(sheet, box.first_row, box.first_col), ref_t(sheet, box.last_row, box.last_col));
    // Each column starts with ids 1..N and names Column1..ColumnN; example: a range over columns
    // 2..4 gives Column1, Column2 and Column3.
    for (int32_t k = 1; k <= box.last_col - box.first_col + 1; ++k) {
        tabledef_column_t column;
        column.id = k;
        column.name = "Column" + std::to_string(k);
        def->m_columns.push_back(std::move(column));
    }
    def->rebuild_column_map__();
    def->m_key = name;
    // The counter only grows, so map order is adding order and a rename, which changes only the
    // key, keeps the table's place.
    def->m_added = m_added++;
    const uint64_t place = def->m_added;
    tabledef_t* added = m_tables.emplace(place, std::move(def)).first->second.get();
    // Its name and column formulas are texts a sheet's rename or deletion reaches.
    m_table.may_refer_();
    index_(*added, name);
    // Merged areas wholly inside the range were cleared by can_unmerge above and are removed only
    // once the table is stored.
    m_table.get_merge_cell_manager().unmerge(range);
    return added;
}

tabledef_t* tabledef_manager_t::rename_tabledef(std::string_view old_name, std::string_view new_name)
{
    if (old_name.empty() || new_name.empty())
        return nullptr;
    if (named_(new_name)) {
        refuse("The new name already exists.");
        return nullptr;
    }
    const auto found = find_(old_name);
    if (found == m_tables.end())
        return nullptr;
    tabledef_t& table = *found->second;
    // Only the key entry is replaced; the display-name entry and the table's place in the map are
    // unchanged.
    unname_(table.m_key, table, true);
    table.m_key = new_name;
    m_called.emplace(table.m_key, called_entry{&table, true});
    return &table;
}

void tabledef_manager_t::delete_tabledef(std::string_view name)
{
    const auto found = find_(name);
    if (found == m_tables.end())
        return;
    const tabledef_t* def = found->second.get();
    // The caller's view may point into the entry about to go.
    const std::string dropped(name);
    unindex_(*def, dropped);
    // The id and name are taken before the erase destroys the table, so the listener still gets
    // them.
    const std::int32_t id = def->get_attr().id;
    m_tables.erase(found);
    if (m_on_drop)
        m_on_drop(dropped, id);
}

const tabledef_t* tabledef_manager_t::header_at(int32_t row, int32_t col) const
{
    const tabledef_t* covering = nullptr;
    // The index holds every table's first row; a file may say later that it is data.
    m_headers.for_each_overlap(range_t(row, col, row, col), [&covering](const tabledef_t* def) {
        if (def->has_header_row())
            covering = def;
    });
    return covering;
}

const tabledef_t* tabledef_manager_t::tabledef_at(int32_t row, int32_t col) const
{
    const tabledef_t* covering = nullptr;
    // As in header_at, the last overlapping table visited is returned.
    m_ranges.for_each_overlap(range_t(row, col, row, col), [&covering](const tabledef_t* def) { covering = def; });
    return covering;
}

std::vector<std::pair<std::string, tabledef_t*>> tabledef_manager_t::headers_over(const range_t& range) const
{
    std::vector<const tabledef_t*> found;
    m_headers.for_each_overlap(range, [&found](const tabledef_t* def) { found.push_back(def); });
    std::vector<std::pair<std::string, tabledef_t*>> named;
    for (const tabledef_t* def : found) {
        // Tables the index still lists but the manager no longer holds are left out.
        if (const auto held = position_(*def); held != m_tables.end())
            named.emplace_back(def->m_key, held->second.get());
    }
    return named;
}

void tabledef_manager_t::reindex_headers_()
{
    // Both indexes are rebuilt from every held table's current header and range.
    m_headers = {};
    m_ranges = {};
    for (const auto& [added, def] : m_tables) {
        m_headers.insert(def->get_header_range(), def.get());
        m_ranges.insert(def->get_range(), def.get());
    }
}

const tabledef_t* tabledef_manager_t::called(std::string_view name) const
{
    const std::vector<const tabledef_t*> tables = spelled_like(name);
    const auto found = find_exact_first(tables.begin(), tables.end(), name,
                                        [](const tabledef_t* table) { return table->get_display_name(); });
    return found == tables.end() ? nullptr : *found;
}

std::vector<const tabledef_t*> tabledef_manager_t::spelled_like(std::string_view name) const
{
    std::vector<const tabledef_t*> tables;
    // Only display-name entries are collected; key entries are skipped.
    const auto [first, last] = m_called.equal_range(name);
    for (auto entry = first; entry != last; ++entry)
        if (!entry->second.key)
            tables.push_back(entry->second.table);
    std::ranges::sort(tables, {}, &tabledef_t::m_added);
    return tables;
}

tabledef_t* tabledef_manager_t::get_tabledef(std::string_view name)
{
    // The non-const overload reuses the const lookup and removes const from its result.
    return const_cast<tabledef_t*>(std::as_const(*this).get_tabledef(name));
}

const tabledef_t* tabledef_manager_t::get_tabledef(std::string_view name) const
{
    return name.empty() ? nullptr : named_(name);
}

std::string_view tabledef_manager_t::get_tabledef_name(std::string_view name) const
{
    const auto found = name.empty() ? m_called.end() : key_entry_(name);
    // The view points at the key stored in the index, valid until that entry is renamed or
    // deleted.
    return found == m_called.end() ? std::string_view() : std::string_view(found->first);
}

std::string_view tabledef_manager_t::get_tabledef_name(std::size_t position) const
{
    if (position >= m_tables.size()) {
        runtime_message::get().add_msg("Table definition index out of range.");
        return {};
    }
    // std::next walks the map from its start, so this costs a step per position.
    return std::next(m_tables.begin(), static_cast<std::ptrdiff_t>(position))->second->m_key;
}

std::vector<std::pair<std::string_view, tabledef_t*>> tabledef_manager_t::tabledef() const
{
    std::vector<std::pair<std::string_view, tabledef_t*>> out;
    for (const auto& [added, def] : m_tables)
        out.emplace_back(def->m_key, def.get());
    return out;
}

bool tabledef_manager_t::check_if_intersect__(const range_t& range) const
{
    bool meets = false;
    // Any overlap with a held table's range sets the result.
    m_ranges.for_each_overlap(range, [&meets](const tabledef_t*) { meets = true; });
    return meets;
}

void tabledef_manager_t::set_display_totals_row(std::string_view name, bool show)
{
    // An unknown or empty name is ignored without a message.
    if (tabledef_t* def = get_tabledef(name))
        def->set_display_totals_row(show);
}

} // namespace xq::mta
