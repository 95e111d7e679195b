#pragma once

#include <cstddef>
#include <cstdint>

namespace xq::api {

// The memory of the objects a caller holds as handles. The registry knows handles by address
// only, and the allocator gives a freed block to the next object of its size; a stale handle
// would then pass the registry as the newer object. So a released handle's block is not freed
// at once: it waits in a quarantine until `quarantine_calls` later release calls have begun,
// however many handles each frees, and only then goes back to the allocator; within that window
// no object handed out through the interface takes a released handle's address, and the registry
// refuses the stale pointer. At most `quarantine_shells` blocks wait: past that the oldest go
// back early. Each handle class is a small shell of at most `shell_bytes` whose contents live in
// a block of their own, freed with the handle, so the quarantine holds little for its length.
// A base of every handle class a caller can hold: its operators replace new and delete for them.
class handle_memory {
public:
    static constexpr std::size_t shell_bytes = 64;
    static constexpr std::uint64_t quarantine_calls = std::uint64_t{1} << 17;
    static constexpr std::size_t quarantine_shells = std::size_t{1} << 20;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
};

// One call that may end handles the caller holds (releasing a document, a style or a rich text,
// deleting a sheet): for the quarantine, everything the thread frees while it lasts is released
// by that one call, and a call that frees nothing does not count. A call made inside another
// counts with the outer one; a handle freed outside any counts with the latest call.
class release_call {
public:
    release_call() noexcept;
    ~release_call();
    release_call(const release_call&) = delete;
    release_call& operator=(const release_call&) = delete;

private:
    bool m_outermost;
};

} // namespace xq::api
