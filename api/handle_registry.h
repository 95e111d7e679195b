#pragma once

#include <array>
#include <cstdint>
#include <shared_mutex>
#include <unordered_map>

namespace xq::api {

// The kinds of object a caller can hold; a handle of one kind is refused where another is due.
enum class handle_kind : std::uint8_t { document, csv_policy, workbook, worksheet, worktable, style, richtext, tabledef };

// Every live handle of the process, by address. The C functions ask it before they call through
// a caller's pointer, so a released or foreign pointer is refused instead of followed. Shards
// keep concurrent lookups on different handles from meeting on one lock.
class handle_registry {
public:
    static handle_registry& get();

    void add(const void* address, handle_kind kind);
    void remove(const void* address);
    bool holds(const void* address, handle_kind kind) const;

private:
    handle_registry() = default;

    // A class of the library, so the container it parameterises stays hidden like the library;
    // an enumeration alone would let the container's code be exported.
    struct entry {
        handle_kind kind;
    };
    struct alignas(64) shard {
        mutable std::shared_mutex mutex;
        std::unordered_map<const void*, entry> handles;
    };
    shard& shard_of(const void* address);
    const shard& shard_of(const void* address) const;

    std::array<shard, 32> m_shards;
};

// A handle's entry in the registry for the handle's lifetime; a member of every handle class.
class handle_registration {
public:
    handle_registration(const void* address, handle_kind kind);
    ~handle_registration();
    handle_registration(const handle_registration&) = delete;
    handle_registration& operator=(const handle_registration&) = delete;

private:
    const void* m_address;
};

} // namespace xq::api
