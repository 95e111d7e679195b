#pragma once

#include <cstdint>
#include <memory>

namespace xq {

// Hands out runs of fixed-size units carved from large blocks, optionally with one
// or two bytes of caller data beside every unit. One owner serialises its use.
class memory_pool {
public:
    class impl;

    memory_pool(std::uint64_t unit_size, bool prop, bool add_prop, std::uint64_t initial_units);
    memory_pool(std::uint64_t unit_size, bool prop, bool add_prop);
    memory_pool(std::uint64_t unit_size, bool prop, std::uint64_t initial_units);
    // Property bytes are kept when n is not 0; no block is made.
    memory_pool(std::uint64_t unit_size, std::uint64_t n);
    // Same unit size and flags, but no units are copied.
    memory_pool(const memory_pool& other);
    // The moved-from pool may only be destroyed.
    memory_pool(memory_pool&& other) noexcept;
    memory_pool& operator=(const memory_pool&) = delete;
    memory_pool& operator=(memory_pool&&) = delete;
    ~memory_pool();

    // Address of n contiguous units, or null for n == 0.
    void* alloc(std::uint64_t n);
    void free(void* address, std::uint64_t n);
    void release();

    std::uint64_t get_unit_size() const;
    std::uint64_t get_used_units() const;

    signed char* get_prop(const void* address) const;
    signed char* get_add_prop(const void* address) const;
    void set_prop(signed char value, const void* address);
    void set_add_prop(signed char value, const void* address);

    // Moves n units (and their property bytes) from a unit of the source pool to a unit of this pool.
    bool copy(const memory_pool& source, const void* source_address, void* destination, std::uint64_t n);

private:
    std::unique_ptr<impl> m_impl;
};

} // namespace xq
