#pragma once

#include <cstddef>

namespace xq::api {

// The memory of the objects a caller holds as handles. The registry knows handles by address
// only, and the allocator gives a freed block to the next object of its size; a stale handle
// would then pass the registry as the newer object. So a released handle's block is not freed
// at once: it waits in a quarantine until `quarantine_releases` later handles have been
// released, and only the oldest goes back to the allocator. Within that window no object handed
// out through the interface takes a released handle's address, and the registry refuses the
// stale pointer. Each handle class is a small shell of at most `shell_bytes` whose contents live
// in a block of their own, freed with the handle, so the quarantine holds little for its length.
// A base of every handle class: its operators replace new and delete for them.
class handle_memory {
public:
    static constexpr std::size_t shell_bytes = 64;
    static constexpr std::size_t quarantine_releases = std::size_t{1} << 17;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
};

} // namespace xq::api
