#pragma once

// Live and peak heap bytes, counted by the address sanitizer's allocation hooks: every buffer
// the library holds is seen, and the sanitizer's own quarantine is not. Elsewhere nothing is
// counted and counts_allocations() says so.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

// g++ names the address sanitizer with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define XQ_COUNTS_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XQ_COUNTS_ALLOCATIONS 1
#endif
#endif

#ifdef XQ_COUNTS_ALLOCATIONS
// The sanitizer runtime's allocator interface; its header is not installed with the compiler.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
int __sanitizer_get_ownership(const volatile void* p);
}
#endif

namespace allocation_count {

#ifdef XQ_COUNTS_ALLOCATIONS
inline std::atomic<std::int64_t> live_bytes{0};
inline std::atomic<std::int64_t> peak_bytes{0};

inline void on_malloc(const volatile void*, std::size_t size)
{
    const std::int64_t now = live_bytes += static_cast<std::int64_t>(size);
    for (std::int64_t peak = peak_bytes.load(); now > peak && !peak_bytes.compare_exchange_weak(peak, now);)
        ;
}

inline void on_free(const volatile void* p)
{
    live_bytes -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
}
#endif

// Allocations are counted only under the address sanitizer, as the test suite runs.
inline bool counts_allocations()
{
#ifdef XQ_COUNTS_ALLOCATIONS
    return true;
#else
    return false;
#endif
}

// True while `p` starts a block that has not been freed; false wherever allocations are not
// counted.
inline bool allocated(const volatile void* p)
{
#ifdef XQ_COUNTS_ALLOCATIONS
    return __sanitizer_get_ownership(p) != 0;
#else
    static_cast<void>(p);
    return false;
#endif
}

// The growth of the live bytes and of their peak over what was live when the measure started.
struct growth {
#ifdef XQ_COUNTS_ALLOCATIONS
    std::int64_t start = 0;
    growth()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;
        EXPECT_TRUE(installed);
        start = live_bytes.load();
        peak_bytes = start;
    }
    std::int64_t live() const { return live_bytes.load() - start; }
    std::int64_t peak_mib() const { return (peak_bytes.load() - start) >> 20; }
#else
    std::int64_t live() const { return 0; }
    std::int64_t peak_mib() const { return 0; }
#endif
};

} // namespace allocation_count
