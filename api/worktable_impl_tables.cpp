#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "api/corners.h"
#include "api/handle_frame.h"
#include "api/handle_memory.h"
#include "api/tabledef_impl.h"
#include "api/worktable_impl.h"
#include "common/include/runtime_message.h"
#include "common/include/text_caps.h"
#include "xqsheet/core/components/include/worktable.h"

// The worktable handle's tables: one table-definition handle per table of the sheet, kept in
// line with the sheet's tables whatever edit adds, renames or drops one.
namespace xq {

namespace {

constexpr const char* table_name_subject = "A table name";

bool in_list(const iWorktable_impl::tabledef_list& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace

iWorktable_impl::tabledef_list::iterator iWorktable_impl::find_tabledef_(std::string_view name)
{
    return std::find_if(m_contents->tabledefs.begin(), m_contents->tabledefs.end(), [name](const auto& entry) { return entry.first == name; });
}

void iWorktable_impl::tabledef_dropped_(std::string_view name)
{
    if (auto entry = find_tabledef_(name); entry != m_contents->tabledefs.end())
        m_contents->tabledefs.erase(entry);
}

bool iWorktable_impl::with_tabledef__(std::string_view name, const std::function<void(mta::tabledef_t&)>& work)
{
    return api::locked_call(m_contents->mutex, false, [&] {
        mta::tabledef_t* table = m_worktable.get_tabledef_manager().get_tabledef(name);
        if (!table)
            return refuse("No table named with the given name.");
        work(*table);
        return true;
    });
}

void iWorktable_impl::set_tabledef_display_name__(iTabledef_impl& handle, std::string_view display)
{
    api::locked_call(m_contents->mutex, false, [&] {
        const std::string previous(handle.name());
        if (!m_worktable.get_tabledef_manager().get_tabledef(previous))
            return refuse("No table named with the given name.");
        const std::optional<std::string> name = m_worktable.set_table_display_name(previous, display);
        if (!name)
            return false;
        if (auto entry = find_tabledef_(previous); *name != previous && entry != m_contents->tabledefs.end()) {
            entry->first = *name;
            handle.renamed__(*name);
        }
        return true;
    });
}

int iWorktable_impl::tabledef_count() const
{
    return api::locked_call(m_contents->mutex, -1, [this] { return static_cast<int>(m_contents->tabledefs.size()); });
}

const char* iWorktable_impl::get_tabledef_name(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        if (!in_list(m_contents->tabledefs, index)) {
            refuse("The index out of range.");
            return nullptr;
        }
        return m_contents->tabledefs[static_cast<std::size_t>(index)].first.c_str();
    });
}

iTabledef* iWorktable_impl::get_tabledef(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<iTabledef*>(nullptr), [&]() -> iTabledef* {
        if (!in_list(m_contents->tabledefs, index)) {
            refuse("Index out of range.");
            return nullptr;
        }
        return m_contents->tabledefs[static_cast<std::size_t>(index)].second.get();
    });
}

iTabledef* iWorktable_impl::get_tabledef_by_name(const char* name) const
{
    if (!name) {
        refuse("Name cannot be empty.");
        return nullptr;
    }
    return api::locked_call(m_contents->mutex, static_cast<iTabledef*>(nullptr), [&]() -> iTabledef* {
        for (const auto& [key, handle] : m_contents->tabledefs)
            if (key == name)
                return handle.get();
        refuse("No table named with the given name.");
        return nullptr;
    });
}

iTabledef* iWorktable_impl::add_tabledef(const char* name, int first_row, int first_col, int last_row, int last_col)
{
    if (!name) {
        refuse("The name cannot be empty.");
        return nullptr;
    }
    if (!valid_utf8(name, table_name_subject))
        return nullptr;
    const range_t range = api::ordered_range(first_row, first_col, last_row, last_col);
    if (!m_worktable.valid_range(range)) {
        refuse("The table range is invalid.");
        return nullptr;
    }
    return api::locked_call(m_contents->mutex, static_cast<iTabledef*>(nullptr), [&]() -> iTabledef* {
        if (!m_worktable.add_tabledef(name, range, nullptr))
            return nullptr;
        const std::string stored(m_worktable.get_tabledef_manager().get_tabledef_name(std::string_view(name)));
        if (find_tabledef_(stored) != m_contents->tabledefs.end())
            return nullptr;
        auto handle = std::make_unique<iTabledef_impl>(*this, stored);
        return m_contents->tabledefs.emplace_back(stored, std::move(handle)).second.get();
    });
}

// The table's handle goes through the drop watcher, with the handles of any other table that
// lay inside the cleared range.
bool iWorktable_impl::delete_tabledef(const char* name)
{
    if (!name)
        return refuse("Name can not be empty.");
    // The caller may pass the name a handle of ours hands out, which goes with the handle.
    const std::string key(name);
    const api::release_call call;
    return api::locked_call(m_contents->mutex, false, [&] {
        m_worktable.delete_tabledef(key);
        tabledef_dropped_(key);
        return true;
    });
}

// The renamed table keeps its place in the list under a new handle.
iTabledef* iWorktable_impl::set_tabledef_name(int index, const char* name)
{
    if (!name) {
        refuse("The oldName or newName is invalid.");
        return nullptr;
    }
    if (!valid_utf8(name, table_name_subject))
        return nullptr;
    return api::locked_call(m_contents->mutex, static_cast<iTabledef*>(nullptr), [&]() -> iTabledef* {
        if (!in_list(m_contents->tabledefs, index)) {
            refuse("Index out of range.");
            return nullptr;
        }
        auto& entry = m_contents->tabledefs[static_cast<std::size_t>(index)];
        if (!m_worktable.rename_tabledef(entry.first, name))
            return nullptr;
        std::string stored(m_worktable.get_tabledef_manager().get_tabledef_name(std::string_view(name)));
        auto handle = std::make_unique<iTabledef_impl>(*this, stored);
        entry.first = std::move(stored);
        entry.second = std::move(handle);
        return entry.second.get();
    });
}

} // namespace xq
