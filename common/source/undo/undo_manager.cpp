#include "common/include/undo/undo_manager.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace undo {

namespace {

constexpr uint64_t default_limit = 100;
// A huge limit means "keep everything", not "allocate for everything now".
constexpr uint64_t reserve_cap = 1024;

} // namespace

undo_command_base::~undo_command_base() = default;

// Invariant: `current` indexes `commands` or is empty. Commands up to `current` are done, the
// ones after it are undone and can be redone (`can_redo`). Members are destroyed in reverse:
// the callback first, then the commands.
struct undo_manager::impl {
    // Recursive so that a command or the callback may ask the manager again.
    mutable std::recursive_mutex mutex;
    uint64_t limit = default_limit;
    std::vector<std::unique_ptr<undo_command_base>> commands;
    std::optional<std::size_t> current;
    bool can_undo = false;
    bool can_redo = false;
    undo_aware_func notify;

    void tell() const
    {
        if (notify)
            notify(can_undo, can_redo);
    }

    void set_flags(bool undo_possible, bool redo_possible)
    {
        const bool changed = undo_possible != can_undo || redo_possible != can_redo;
        can_undo = undo_possible;
        can_redo = redo_possible;
        if (changed)
            tell();
    }

    void drop_undone() { commands.erase(commands.begin() + (current ? *current + 1 : 0), commands.end()); }

    void drop_oldest(std::size_t count) { commands.erase(commands.begin(), commands.begin() + count); }
};

undo_manager& undo_manager::instance()
{
    static undo_manager manager;
    return manager;
}

undo_manager::undo_manager() : m_impl(std::make_unique<impl>())
{
    m_impl->commands.reserve(default_limit);
}

undo_manager::~undo_manager() = default;

void undo_manager::push(std::unique_ptr<undo_command_base>& command)
{
    std::lock_guard lock(m_impl->mutex);
    impl& d = *m_impl;
    if (!command || !command->redo())
        return;
    if (d.can_redo)
        d.drop_undone();
    if (d.limit == 0) {
        // The change is made but nothing is kept to reverse it.
        command.reset();
        d.current.reset();
        d.can_undo = d.can_redo = false;
        d.tell();
        return;
    }
    if (d.commands.size() >= d.limit)
        d.drop_oldest(d.commands.size() - static_cast<std::size_t>(d.limit) + 1);
    d.commands.push_back(std::move(command));
    d.current = d.commands.size() - 1;
    d.can_undo = true;
    d.can_redo = false;
    d.tell();
}

void undo_manager::undo()
{
    std::lock_guard lock(m_impl->mutex);
    impl& d = *m_impl;
    if (!d.current || !d.commands[*d.current])
        return;
    d.commands[*d.current]->undo();
    // The command may have reset the history through the manager.
    if (!d.current)
        return;
    if (*d.current == 0) {
        d.current.reset();
        d.can_undo = false;
        d.can_redo = true;
        d.tell();
    } else {
        --*d.current;
        d.set_flags(true, true);
    }
}

void undo_manager::redo()
{
    std::lock_guard lock(m_impl->mutex);
    impl& d = *m_impl;
    // With no current position everything kept is undone only when redo is possible.
    const std::size_t next = d.current ? *d.current + 1 : (d.can_redo ? 0 : d.commands.size());
    if (next >= d.commands.size()) {
        d.can_redo = false;
        d.tell();
        return;
    }
    d.current = next;
    d.commands[next]->redo();
    if (d.current == next)
        d.set_flags(true, next + 1 < d.commands.size());
}

bool undo_manager::can_undo() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->can_undo;
}

bool undo_manager::can_redo() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->can_redo;
}

void undo_manager::set_undo_count(uint64_t count)
{
    std::lock_guard lock(m_impl->mutex);
    impl& d = *m_impl;
    if (count == d.limit)
        return;
    if (count > d.limit) {
        d.limit = count;
        d.commands.reserve(static_cast<std::size_t>(std::min(count, reserve_cap)));
        return;
    }
    // Undone commands would otherwise come back in the middle of later history.
    if (d.can_redo)
        d.drop_undone();
    if (d.commands.size() > count)
        d.drop_oldest(d.commands.size() - static_cast<std::size_t>(count));
    d.current.reset();
    d.limit = count;
    d.set_flags(false, false);
}

void undo_manager::set_undo_aware_func(undo_aware_func func)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->notify = std::move(func);
}

} // namespace undo
