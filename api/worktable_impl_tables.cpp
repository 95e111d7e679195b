/*
 * Keeps the worktable handle's list of table-definition handles in step with the model's tables.
 * tabledef_handles owns each handle under a place number drawn from a rising counter. tabledefs
 * lists the handles in place order, and tabledef_names indexes them by name. One key range of that
 * index can hold several spellings, and only an exact match counts as the same name. Public edits
 * change the model first, under the contents mutex, and only then update these three structures. A
 * model refusal therefore leaves the handles as they were.
 */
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

// Negative indexes fail before the cast. Without that test, -1 would turn into a huge size and
// pass.
bool in_list(const iWorktable_impl::tabledef_list& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace

// Finds the list slot of the handle indexed under exactly this name. Places only rise as handles
// are appended, and a rename keeps the place, so the list stays sorted by listed__ and a binary
// search finds the slot. The pointer comparison rejects a slot that holds another handle. The
// result is end when no entry has this exact spelling.
iWorktable_impl::tabledef_list::iterator iWorktable_impl::find_tabledef_(std::string_view name)
{
    tabledef_list& list = m_contents->tabledefs;
    const auto [first, last] = m_contents->tabledef_names.equal_range(name);
    const auto exact = std::find_if(first, last, [name](const auto& entry) { return entry.first == name; });
    if (exact == last)
        return list.end();
    const auto at = std::ranges::lower_bound(list, exact->second->listed__(), {}, &iTabledef_impl::listed__);
    return at != list.end() && *at == exact->second ? at : list.end();
}

// The exact spelling wins. Failing that, any entry the index groups with the name is accepted.
// Example: if two other spellings share the key range, listed at places 3 and 1, the place 1
// handle comes back.
iTabledef_impl* iWorktable_impl::named_tabledef_(std::string_view name) const
{
    const auto [first, last] = m_contents->tabledef_names.equal_range(name);
    const auto exact = std::find_if(first, last, [name](const auto& entry) { return entry.first == name; });
    if (exact != last)
        return exact->second;
    // The first listed of the other spellings, whatever order the index keeps them in.
    const auto listed = std::min_element(first, last, [](const auto& a, const auto& b) {
        return a.second->listed__() < b.second->listed__();
    });
    return listed != last ? listed->second : nullptr;
}

// Returns null and adds nothing when a handle already holds exactly this name, and the counter is
// not advanced in that case. Otherwise the new handle takes the next place, which keeps the list
// in place order for find_tabledef_.
iTabledef_impl* iWorktable_impl::list_tabledef_(std::string name)
{
    const auto [first, last] = m_contents->tabledef_names.equal_range(name);
    if (std::any_of(first, last, [&name](const auto& entry) { return entry.first == name; }))
        return nullptr;
    const std::uint64_t place = m_contents->listed++;
    auto& handle = m_contents->tabledef_handles[place];
    handle = std::make_unique<iTabledef_impl>(*this, name, place);
    m_contents->tabledefs.push_back(handle.get());
    m_contents->tabledef_names.emplace(std::move(name), handle.get());
    return handle.get();
}

void iWorktable_impl::relist_tabledef_(iTabledef_impl& handle, std::string_view name)
{
    // The old entry is removed before renamed__ because unname_tabledef_ matches by the handle's
    // current name, and after the rename the old spelling could not be found.
    unname_tabledef_(handle.name());
    handle.renamed__(name);
    m_contents->tabledef_names.emplace(std::string(name), &handle);
}

void iWorktable_impl::unname_tabledef_(std::string_view name)
{
    const auto [first, last] = m_contents->tabledef_names.equal_range(name);
    const auto exact = std::find_if(first, last, [name](const auto& entry) { return entry.first == name; });
    if (exact != last)
        m_contents->tabledef_names.erase(exact);
}

// The place is read and the name unindexed before the list entry and the owning pointer go.
// Erasing the handle last keeps it, and the name it owns, alive while it is still reached. A name
// with no exact entry does nothing.
void iWorktable_impl::tabledef_dropped_(std::string_view name)
{
    if (auto entry = find_tabledef_(name); entry != m_contents->tabledefs.end()) {
        const std::uint64_t place = (*entry)->listed__();
        unname_tabledef_(name);
        m_contents->tabledefs.erase(entry);
        m_contents->tabledef_handles.erase(place);
    }
}

bool iWorktable_impl::with_tabledef__(std::string_view name, const std::function<void(mta::tabledef_t&)>& work)
{
    // Runs work on the model's table under the contents mutex. The table is looked up in the
    // model's manager, not among the handles.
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
        // A copy, because relist_tabledef_ renames the very handle this name is read from.
        const std::string previous(handle.name());
        if (!m_worktable.get_tabledef_manager().get_tabledef(previous))
            return refuse("No table named with the given name.");
        // The model returns the name the table ends up with. The handle is relisted only when that
        // name differs, and a handle not found under the previous name is left alone. The outcome
        // of the locked call is discarded.
        const std::optional<std::string> name = m_worktable.set_table_display_name(previous, display);
        if (!name)
            return false;
        if (auto entry = find_tabledef_(previous); *name != previous && entry != m_contents->tabledefs.end())
            relist_tabledef_(**entry, *name);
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
        // The pointer is the handle's own name and lasts until the handle is dropped or replaced
        // by a rename.
        return m_contents->tabledefs[static_cast<std::size_t>(index)]->name();
    });
}

iTabledef* iWorktable_impl::get_tabledef(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<iTabledef*>(nullptr), [&]() -> iTabledef* {
        if (!in_list(m_contents->tabledefs, index)) {
            refuse("Index out of range.");
            return nullptr;
        }
        return m_contents->tabledefs[static_cast<std::size_t>(index)];
    });
}

iTabledef* iWorktable_impl::get_tabledef_by_name(const char* name) const
{
    // A null name is refused before the mutex is taken. The lookup then accepts another spelling
    // the index groups with the name, as named_tabledef_ does.
    if (!name) {
        refuse("Name cannot be empty.");
        return nullptr;
    }
    return api::locked_call(m_contents->mutex, static_cast<iTabledef*>(nullptr), [&]() -> iTabledef* {
        if (iTabledef_impl* handle = named_tabledef_(name))
            return handle;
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
    // The corners are ordered first, so any two opposite corners give the same range.
    const range_t range = api::ordered_range(first_row, first_col, last_row, last_col);
    if (!m_worktable.valid_range(range)) {
        refuse("The table range is invalid.");
        return nullptr;
    }
    return api::locked_call(m_contents->mutex, static_cast<iTabledef*>(nullptr), [&]() -> iTabledef* {
        if (!m_worktable.add_tabledef(name, range, nullptr))
            return nullptr;
        // The handle is listed under the name the model stored, fetched by the name passed in,
        // rather than under the caller's spelling.
        return list_tabledef_(std::string(m_worktable.get_tabledef_manager().get_tabledef_name(std::string_view(name))));
    });
}

// The table's handle goes through the drop watcher, with the handles of any other table that
// lay inside the cleared range.
bool iWorktable_impl::delete_tabledef(const char* name)
{
    if (!name)
        return refuse("Name can not be empty.");
    const std::string_view requested(name);
    // Constructed before the lock, so it spans the whole locked call.
    const api::release_call call;
    return api::locked_call(m_contents->mutex, false, [&] {
        // The table's own name; a copy, since the caller may pass the name a handle of ours
        // hands out, which goes with the handle.
        const iTabledef_impl* handle = named_tabledef_(requested);
        const std::string key(handle ? std::string_view(handle->name()) : requested);
        m_worktable.delete_tabledef(key);
        // Runs whether or not the model's drop watcher has already taken the handle; with no exact
        // entry left, it does nothing. The call reports true even when no such table existed.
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
        // A reference into the list, so the new handle takes the old one's slot.
        iTabledef_impl*& entry = m_contents->tabledefs[static_cast<std::size_t>(index)];
        const std::string previous(entry->name());
        if (!m_worktable.rename_tabledef(previous, name))
            return nullptr;
        const std::string stored(m_worktable.get_tabledef_manager().get_tabledef_name(std::string_view(name)));
        // previous was copied above because the old handle, and the name it owns, are destroyed
        // when the owning slot is reassigned below.
        unname_tabledef_(previous);
        const std::uint64_t place = entry->listed__();
        std::unique_ptr<iTabledef_impl>& handle = m_contents->tabledef_handles[place];
        // The new handle reuses the old place, so the list stays in place order. Reassigning the
        // owning pointer destroys the old handle.
        handle = std::make_unique<iTabledef_impl>(*this, stored, place);
        entry = handle.get();
        m_contents->tabledef_names.emplace(stored, entry);
        return entry;
    });
}

} // namespace xq
