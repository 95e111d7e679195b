#include "mta/table/table/table_registry.h"

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/include/name_rules.h"
#include "common/include/spelling_first.h"
#include "mta/table/defined_names.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/drawing/image/table_image.h"

namespace xq::mta {

struct table_registry_t::impl {
    struct entry_t {
        Table* table;
        int32_t sheet_key;
        int32_t group_key;
        // A copy of the table's name, so that lookups by name never read another thread's table.
        std::string name;
    };

    template <class M>
    using group_map = std::unordered_map<int32_t, std::unique_ptr<M>>;
    // A group's tables by id, in id order: a group's walk never visits another's tables, and a
    // table leaves it in a time independent of the group's size.
    using id_list = std::map<int32_t, Table*>;
    // A group's tables by name, letter case ignored, the entries of each name in id order: a name
    // finds its table with one lookup however many tables the group has.
    using name_list = std::unordered_map<std::string, std::map<int32_t, const entry_t*>, hash_ignoring_case, same_ignoring_case>;

    static void erase(std::unordered_map<int32_t, id_list>& lists, int32_t group_key, int32_t id)
    {
        const auto list = lists.find(group_key);
        if (list == lists.end())
            return;
        list->second.erase(id);
        if (list->second.empty())
            lists.erase(list);
    }

    static void unname(std::unordered_map<int32_t, name_list>& names, const entry_t& entry, int32_t id)
    {
        const auto group = names.find(entry.group_key);
        if (group == names.end())
            return;
        const auto named = group->second.find(entry.name);
        if (named == group->second.end())
            return;
        named->second.erase(id);
        if (named->second.empty())
            group->second.erase(named);
        if (group->second.empty())
            names.erase(group);
    }

    static std::vector<Table*> tables_of(const std::unordered_map<int32_t, id_list>& lists, int32_t group_key)
    {
        std::vector<Table*> tables;
        if (const auto list = lists.find(group_key); list != lists.end()) {
            tables.reserve(list->second.size());
            for (const auto& [id, table] : list->second)
                tables.push_back(table);
        }
        return tables;
    }

    // The group's manager, built when the group has none yet.
    template <class M>
    static M* group_manager(group_map<M>& managers, int32_t group_key)
    {
        std::unique_ptr<M>& slot = managers[group_key];
        if (!slot)
            slot = std::make_unique<M>();
        return slot.get();
    }

    mutable std::mutex mutex;
    // Ordered by id: lookups by name visit the tables in the order they were registered.
    std::map<int32_t, entry_t> tables;
    std::unordered_map<int32_t, id_list> group_lists;
    std::unordered_map<int32_t, name_list> group_names;
    std::unordered_map<int32_t, id_list> referring;
    group_map<style_manager_t> style_managers;
    group_map<defined_name_manager> name_managers;
    group_map<image::table_image_manager> image_managers;
    // How many registered tables each group has, and the groups whose workbook has gone: a
    // closed group's managers go with its last table, so that released documents give their
    // memory back.
    std::unordered_map<int32_t, int32_t> group_tables;
    std::unordered_set<int32_t> closed_groups;
    int32_t next_id = 1;

    // Expects the mutex held.
    void drop_group(int32_t group_key)
    {
        style_managers.erase(group_key);
        name_managers.erase(group_key);
        image_managers.erase(group_key);
        group_tables.erase(group_key);
        closed_groups.erase(group_key);
        group_lists.erase(group_key);
        group_names.erase(group_key);
        referring.erase(group_key);
    }
};

table_registry_t::table_registry_t() : m_impl(std::make_unique<impl>())
{
    m_impl->style_managers.max_load_factor(1.0f);
    m_impl->name_managers.max_load_factor(1.0f);
    m_impl->image_managers.max_load_factor(1.0f);
}

table_registry_t::~table_registry_t()
{
    m_impl->image_managers.clear();
    m_impl->name_managers.clear();
    m_impl->style_managers.clear();
}

void table_registry_t::Register(Table& table, int32_t sheet_key, int32_t group_key)
{
    std::lock_guard lock(m_impl->mutex);
    if (table.m_registered)
        return;
    const int32_t id = m_impl->next_id++;
    const impl::entry_t& entry = m_impl->tables.emplace(id, impl::entry_t{&table, sheet_key, group_key, table.m_name}).first->second;
    m_impl->group_lists[group_key].emplace(id, &table);
    m_impl->group_names[group_key][entry.name].emplace(id, &entry);
    if (table.m_may_refer)
        m_impl->referring[group_key].emplace(id, &table);
    ++m_impl->group_tables[group_key];
    table.m_id = id;
    table.m_group_key = group_key;
    table.m_style_manager.reset();
    table.m_shared_style_manager = impl::group_manager(m_impl->style_managers, group_key);
    table.m_name_manager.reset();
    table.m_shared_name_manager = impl::group_manager(m_impl->name_managers, group_key);
    table.m_image_manager.reset();
    table.m_shared_image_manager = impl::group_manager(m_impl->image_managers, group_key);
    table.m_registered = true;
}

void table_registry_t::Unregister(int32_t id)
{
    std::lock_guard lock(m_impl->mutex);
    auto entry = m_impl->tables.find(id);
    if (entry == m_impl->tables.end())
        return;
    // Local names carry the table's registry id, never its sheet key. A closed group's managers
    // go whole with its last table: taking each leaving table's names out of them one by one
    // would cost a walk of all the workbook's names for each of its sheets.
    const int32_t group = entry->second.group_key;
    if (!m_impl->closed_groups.contains(group)) {
        if (auto names = m_impl->name_managers.find(group); names != m_impl->name_managers.end())
            names->second->remove(id);
        if (auto images = m_impl->image_managers.find(group); images != m_impl->image_managers.end())
            images->second->remove_table_image(id);
    }
    impl::unname(m_impl->group_names, entry->second, id);
    m_impl->tables.erase(entry);
    impl::erase(m_impl->group_lists, group, id);
    impl::erase(m_impl->referring, group, id);
    if (--m_impl->group_tables[group] == 0 && m_impl->closed_groups.contains(group))
        m_impl->drop_group(group);
}

void table_registry_t::close_group(int32_t group_key)
{
    std::lock_guard lock(m_impl->mutex);
    if (auto count = m_impl->group_tables.find(group_key); count != m_impl->group_tables.end() && count->second > 0)
        m_impl->closed_groups.insert(group_key);
    else
        m_impl->drop_group(group_key);
}

Table* table_registry_t::get_table(int32_t id) const
{
    std::lock_guard lock(m_impl->mutex);
    auto entry = m_impl->tables.find(id);
    return entry == m_impl->tables.end() ? nullptr : entry->second.table;
}

Table* table_registry_t::get_table(int32_t id, int32_t group_key) const
{
    std::lock_guard lock(m_impl->mutex);
    auto entry = m_impl->tables.find(id);
    return entry == m_impl->tables.end() || entry->second.group_key != group_key ? nullptr : entry->second.table;
}

Table* table_registry_t::get_table(std::string_view name) const
{
    std::lock_guard lock(m_impl->mutex);
    for (const auto& [id, entry] : m_impl->tables)
        if (entry.name == name)
            return entry.table;
    return nullptr;
}

Table* table_registry_t::get_table(std::string_view name, int32_t group_key) const
{
    std::lock_guard lock(m_impl->mutex);
    const auto group = m_impl->group_names.find(group_key);
    if (group == m_impl->group_names.end())
        return nullptr;
    const auto named = group->second.find(name);
    if (named == group->second.end())
        return nullptr;
    // The exact spelling first: a loaded workbook may hold names that differ in case only.
    const auto found = find_spelling(named->second, name, [](const auto& item) -> std::string_view { return item.second->name; });
    return found->second->table;
}

std::vector<Table*> table_registry_t::get_tables(int32_t group_key) const
{
    std::lock_guard lock(m_impl->mutex);
    return impl::tables_of(m_impl->group_lists, group_key);
}

std::vector<Table*> table_registry_t::get_referring_tables(int32_t group_key) const
{
    std::lock_guard lock(m_impl->mutex);
    return impl::tables_of(m_impl->referring, group_key);
}

void table_registry_t::note_referring(int32_t id)
{
    std::lock_guard lock(m_impl->mutex);
    if (const auto entry = m_impl->tables.find(id); entry != m_impl->tables.end())
        m_impl->referring[entry->second.group_key].emplace(id, entry->second.table);
}

void table_registry_t::set_name__(int32_t id, std::string_view name)
{
    std::lock_guard lock(m_impl->mutex);
    const auto entry = m_impl->tables.find(id);
    if (entry == m_impl->tables.end())
        return;
    impl::unname(m_impl->group_names, entry->second, id);
    entry->second.name = name;
    m_impl->group_names[entry->second.group_key][entry->second.name].emplace(id, &entry->second);
}

} // namespace xq::mta
