#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace undo {

// A change that can be made again and reversed.
class undo_command_base {
public:
    virtual ~undo_command_base();
    // Makes the change; false when nothing was changed (the command is then not kept).
    virtual bool redo() = 0;
    virtual void undo() = 0;
};

// A bounded history of commands with a current position. The process-wide one is `instance`;
// every operation is serialised by a mutex that the same thread may take again from a
// command or the callback.
class undo_manager {
public:
    using undo_aware_func = std::function<void(bool can_undo, bool can_redo)>;

    static undo_manager& instance();

    undo_manager();
    undo_manager(const undo_manager&) = delete;
    undo_manager& operator=(const undo_manager&) = delete;
    ~undo_manager();

    // Performs the command; when that succeeds, takes it from `command` and keeps it as the
    // newest, dropping undone commands and, beyond the limit, the oldest.
    void push(std::unique_ptr<undo_command_base>& command);
    void undo();
    void redo();
    bool can_undo() const;
    bool can_redo() const;
    // The largest number of commands kept (100 at first); 0 keeps none.
    void set_undo_count(uint64_t count);
    void set_undo_aware_func(undo_aware_func func);

private:
    struct impl;
    std::unique_ptr<impl> m_impl;
};

} // namespace undo
