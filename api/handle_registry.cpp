/*
 * Keeps a process-wide table of live handle addresses and their kinds, split into 32 shards, each
 * with its own shared mutex. A handle_registration adds its address when built and erases it when
 * destroyed. holds() answers whether an address is registered with the given kind, taking only a
 * shared lock.
 */
#include "api/handle_registry.h"

#include <cstdint>
#include <mutex>

namespace xq::api {

handle_registry& handle_registry::get()
{
    static handle_registry instance;
    return instance;
}

// Handles are heap objects aligned to 16 bytes; the bits above the alignment spread them.
handle_registry::shard& handle_registry::shard_of(const void* address)
{
    // Example: address 0x1230 shifts to 0x123 (291), and 291 % 32 selects shard 3.
    return m_shards[(reinterpret_cast<std::uintptr_t>(address) >> 4) % m_shards.size()];
}

const handle_registry::shard& handle_registry::shard_of(const void* address) const
{
    return m_shards[(reinterpret_cast<std::uintptr_t>(address) >> 4) % m_shards.size()];
}

void handle_registry::add(const void* address, handle_kind kind)
{
    shard& s = shard_of(address);
    std::unique_lock lock(s.mutex);
    // A reused address overwrites its previous entry and takes the new kind.
    s.handles.insert_or_assign(address, entry{kind});
}

void handle_registry::remove(const void* address)
{
    shard& s = shard_of(address);
    std::unique_lock lock(s.mutex);
    s.handles.erase(address);
}

bool handle_registry::holds(const void* address, handle_kind kind) const
{
    // Null is refused before any shard is locked.
    if (!address)
        return false;
    const shard& s = shard_of(address);
    std::shared_lock lock(s.mutex);
    const auto found = s.handles.find(address);
    return found != s.handles.end() && found->second.kind == kind;
}

handle_registration::handle_registration(const void* address, handle_kind kind) : m_address(address)
{
    handle_registry::get().add(address, kind);
}

handle_registration::~handle_registration()
{
    // Erasing an address that is absent does nothing.
    handle_registry::get().remove(m_address);
}

} // namespace xq::api
