/*
 * Hands out runs of fixed-size units from a chain of blocks, each a header followed by its units
 * in one allocation, with optional per-unit property bytes kept beside it. Each block keeps its
 * free runs in a singly linked list ordered by address, with the length and next run written into
 * the free units themselves, and remembers its largest free run. alloc takes the first block whose
 * largest run is big enough, appending a larger block when none is, and carves the first fitting
 * run; free merges the units back with adjacent free runs or drops the block once nothing in it is
 * used.
 */
#include "common/include/pool/memory_pool.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "common/include/general_error.h"

namespace xq {

namespace {

// The largest 32-bit unsigned value, so every run length and unit index fits the 32-bit fields of
// run_header.
constexpr std::uint64_t max_units = 4294967295u;
constexpr const char* too_many_units = "error: Out of the maximum quantity that can be allocated at a time.";
constexpr const char* unallocated_units = "error: There are unallocated units in the released units.";

// Header written into the first unit of every free run; the next run is named by
// its unit index, 0 meaning none (only the first run of a block can sit at index 0).
struct run_header {
    std::uint32_t length;
    std::uint32_t next;
};

// used counts allocated units; largest_free and largest_length describe the longest free run, null
// and 0 when the block is full; props and add_props hold one byte per unit when the pool enables
// them.
struct memory_block {
    std::uint64_t capacity;
    std::uint64_t used;
    std::uint64_t largest_length;
    unsigned char* first_free;
    unsigned char* largest_free;
    std::unique_ptr<signed char[]> props;
    std::unique_ptr<signed char[]> add_props;
    memory_block* next;
};

// The header size is rounded up to a multiple of the strictest fundamental alignment, so units
// start aligned: a 72-byte header with 16-byte alignment takes 80 bytes.
constexpr std::size_t header_size =
    (sizeof(memory_block) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

unsigned char* units_of(memory_block* block)
{
    return reinterpret_cast<unsigned char*>(block) + header_size;
}

// A run's header lives in raw unit bytes at any offset, so it is copied out with memcpy rather
// than read through a cast pointer.
run_header read_run(const unsigned char* run)
{
    run_header header;
    std::memcpy(&header, run, sizeof header);
    return header;
}

void write_run(unsigned char* run, run_header header)
{
    std::memcpy(run, &header, sizeof header);
}

} // namespace

class memory_pool::impl {
public:
    // Units are at least 8 bytes so a free run can hold its header, and otherwise rounded up to a
    // multiple of 4: 3 becomes 8, 10 becomes 12.
    impl(std::uint64_t unit_size, bool prop, bool add_prop)
        : m_prop(prop), m_add_prop(add_prop), m_unit_size(unit_size <= 8 ? 8 : (unit_size + 3) / 4 * 4)
    {
    }

    impl(const impl&) = delete;
    impl& operator=(const impl&) = delete;
    ~impl() { release(); }

    bool prop() const { return m_prop; }
    bool add_prop() const { return m_add_prop; }
    std::uint64_t unit_size() const { return m_unit_size; }

    void make_first_block(std::uint64_t initial_units)
    {
        if (initial_units > max_units)
            throw general_error(too_many_units);
        // With zero initial units no block is made; alloc creates the first one on demand.
        if (initial_units != 0)
            m_first = create_block(nullptr, initial_units);
    }

    void* alloc(std::uint64_t n)
    {
        if (n > max_units)
            throw general_error(too_many_units);
        // The first block is made even for n of zero, which then returns null.
        if (!m_first)
            m_first = create_block(nullptr, n);
        if (n == 0)
            return nullptr;
        memory_block* block = m_first;
        memory_block* last = nullptr;
        // largest_length lets whole blocks be skipped without walking their free lists.
        while (block && block->largest_length < n) {
            last = block;
            block = block->next;
        }
        // No block fits: a new one sized from the last block is appended, so the chain only grows
        // at its end.
        if (!block) {
            block = create_block(last, n);
            last->next = block;
        }
        return allocate_space(block, n);
    }

    void free(void* address, std::uint64_t n)
    {
        // Null, zero-length and foreign addresses are ignored.
        if (!address || n == 0)
            return;
        memory_block* previous = nullptr;
        memory_block* block = find_block(address, &previous);
        if (!block)
            return;
        const std::uint64_t index = unit_index(block, address);
        // Capacity minus index is the number of units from the address to the block's end, so the
        // subtraction cannot wrap.
        if (n > block->capacity - index)
            throw general_error(unallocated_units);
        // A range that is already entirely free is ignored, which absorbs a repeated free; a
        // partly free range throws inside if_in_free.
        if (if_in_free(block, index, n))
            return;
        // Freeing as many units as the block has in use empties it, so the block is unlinked and
        // returned to the system; if it was the first block, m_first moves on and may become null.
        if (n == block->used) {
            (previous ? previous->next : m_first) = block->next;
            destroy_block(block);
            return;
        }
        insert_free_run(block, index, n);
        block->used -= n;
    }

    void release()
    {
        while (m_first) {
            memory_block* next = m_first->next;
            destroy_block(m_first);
            m_first = next;
        }
    }

    std::uint64_t used_units() const
    {
        std::uint64_t used = 0;
        for (const memory_block* block = m_first; block; block = block->next)
            used += block->used;
        return used;
    }

    signed char* prop_of(const void* address, bool additional) const
    {
        // Null when the pool keeps no bytes of that kind or the address lies in none of its
        // blocks.
        if (!(additional ? m_add_prop : m_prop))
            return nullptr;
        memory_block* block = find_block(address, nullptr);
        if (!block)
            return nullptr;
        return (additional ? block->add_props : block->props).get() + unit_index(block, address);
    }

    bool copy(const impl& source, const void* source_address, void* destination, std::uint64_t n)
    {
        // Nothing to move counts as success.
        if (!source_address || !destination || n == 0)
            return true;
        memory_block* from = source.find_block(source_address, nullptr);
        memory_block* to = find_block(destination, nullptr);
        if (!from || !to)
            return false;
        const std::uint64_t from_index = source.unit_index(from, source_address);
        const std::uint64_t to_index = unit_index(to, destination);
        // Refuse a move that would run past the end of either block.
        const auto from_offset = static_cast<std::uint64_t>(
            static_cast<const unsigned char*>(source_address) - units_of(from));
        const auto to_offset = static_cast<std::uint64_t>(static_cast<unsigned char*>(destination) - units_of(to));
        const std::uint64_t from_bytes = from->capacity * source.m_unit_size;
        const std::uint64_t to_bytes = to->capacity * m_unit_size;
        // Both byte checks use this pool's unit size, which is also what memmove copies; the unit
        // checks keep the property byte copies inside both arrays.
        if (n > from->capacity - from_index || n > to->capacity - to_index
            || n * m_unit_size > from_bytes - from_offset || n * m_unit_size > to_bytes - to_offset)
            return false;
        // Property bytes are copied only when both blocks have them; otherwise the destination's
        // bytes stay as they were.
        if (from->props && to->props)
            std::memmove(to->props.get() + to_index, from->props.get() + from_index, n);
        if (from->add_props && to->add_props)
            std::memmove(to->add_props.get() + to_index, from->add_props.get() + from_index, n);
        // memmove, not memcpy, because source and destination may overlap within one block.
        std::memmove(destination, source_address, n * m_unit_size);
        return true;
    }

private:
    memory_block* create_block(const memory_block* previous, std::uint64_t n)
    {
        // Each new block is half again as large as the last, or n if larger: after a 100-unit
        // block, n of 10 gives 150 and n of 400 gives 400. The first block has at least 2 units.
        std::uint64_t capacity =
            previous ? std::max(n, previous->capacity + previous->capacity / 2) : std::max<std::uint64_t>(n, 2);
        capacity = std::min(capacity, max_units);
        // Refuses a size whose byte count would overflow size_t.
        if (capacity > (SIZE_MAX - header_size) / m_unit_size)
            throw std::bad_alloc();
        void* raw = ::operator new(header_size + capacity * m_unit_size);
        // The header is constructed in place at the start of the raw storage, which destroy_block
        // later ends and frees.
        auto* block = new (raw) memory_block{capacity, 0, capacity, nullptr, nullptr, nullptr, nullptr, nullptr};
        try {
            if (m_prop)
                block->props = std::make_unique<signed char[]>(capacity);
            if (m_add_prop)
                block->add_props = std::make_unique<signed char[]>(capacity);
        } catch (...) {
            destroy_block(block);
            throw;
        }
        // A new block is one free run spanning all its units at index 0, with no next run.
        block->first_free = block->largest_free = units_of(block);
        write_run(block->first_free, {static_cast<std::uint32_t>(capacity), 0});
        return block;
    }

    static void destroy_block(memory_block* block)
    {
        block->~memory_block();
        ::operator delete(static_cast<void*>(block));
    }

    // First fit within the block; the caller has checked that a run of n exists.
    void* allocate_space(memory_block* block, std::uint64_t n)
    {
        unsigned char* previous = nullptr;
        unsigned char* run = block->first_free;
        // The caller's largest_length check guarantees a run of at least n exists, so this walk
        // ends before the list does.
        run_header header = read_run(run);
        while (header.length < n) {
            previous = run;
            run = run_at(block, header.next);
            header = read_run(run);
        }
        // An exact fit leaves the list; otherwise the remainder takes the run's place: a 10-unit
        // run at index 4 with n of 3 returns index 4 and leaves a 7-unit run at index 7 with the
        // same next link.
        if (header.length == n) {
            link(block, previous, run_at(block, header.next));
        } else {
            unsigned char* rest = run + n * m_unit_size;
            write_run(rest, {static_cast<std::uint32_t>(header.length - n), header.next});
            link(block, previous, rest);
        }
        // Only taking the largest run can shrink the largest, so only then is the list rescanned.
        if (run == block->largest_free)
            find_largest(block);
        block->used += n;
        return run;
    }

    // True when the n units at the index are all free already; throws when only some are.
    bool if_in_free(memory_block* block, std::uint64_t index, std::uint64_t n) const
    {
        std::uint64_t overlap = 0;
        for (unsigned char* run = block->first_free; run;) {
            const run_header header = read_run(run);
            const std::uint64_t start = unit_index(block, run);
            const std::uint64_t end = start + header.length;
            // Inside one free run: the range is already free.
            if (start <= index && index + n <= end)
                return true;
            // Counts free units that the range shares with this run; any such overlap without full
            // containment means part of the range was never allocated.
            if (start < index + n && index < end)
                overlap += std::min(end, index + n) - std::max(start, index);
            run = run_at(block, header.next);
        }
        if (overlap != 0)
            throw general_error(unallocated_units);
        return false;
    }

    void insert_free_run(memory_block* block, std::uint64_t index, std::uint64_t n)
    {
        unsigned char* start = units_of(block) + index * m_unit_size;
        if (!block->first_free) {
            write_run(start, {static_cast<std::uint32_t>(n), 0});
            block->first_free = block->largest_free = start;
            block->largest_length = n;
            return;
        }
        unsigned char* previous = nullptr;
        unsigned char* following = block->first_free;
        // The walk stops at the first run past the freed range, keeping the list in address order.
        while (following && following < start) {
            previous = following;
            following = run_at(block, read_run(following).next);
        }
        std::uint64_t length = n;
        std::uint32_t next = following ? static_cast<std::uint32_t>(unit_index(block, following)) : 0;
        // Adjacent runs are joined so that a run's neighbours in the list are never contiguous
        // with it.
        const bool merge_following = following && index + n == unit_index(block, following);
        if (merge_following) {
            const run_header header = read_run(following);
            length += header.length;
            next = header.next;
        }
        // Merging into the previous run keeps its position in the list, so no relinking is needed.
        const bool merge_previous =
            previous && unit_index(block, previous) + read_run(previous).length == index;
        unsigned char* run = start;
        if (merge_previous) {
            run = previous;
            length += read_run(previous).length;
        } else {
            link(block, previous, start);
        }
        write_run(run, {static_cast<std::uint32_t>(length), next});
        // On a tie, a run that has become the head of the list takes over, matching find_largest,
        // which keeps the first of equal runs.
        if (length > block->largest_length
            || (!previous && !merge_following && length == block->largest_length)) {
            block->largest_free = run;
            block->largest_length = length;
        }
    }

    void find_largest(memory_block* block) const
    {
        // With no free runs the block reports null and 0, so alloc skips it for any n above 0.
        block->largest_free = nullptr;
        block->largest_length = 0;
        for (unsigned char* run = block->first_free; run;) {
            const run_header header = read_run(run);
            if (header.length > block->largest_length) {
                block->largest_length = header.length;
                block->largest_free = run;
            }
            run = run_at(block, header.next);
        }
    }

    // Makes target the run after previous (or the block's first run when previous is null).
    void link(memory_block* block, unsigned char* previous, unsigned char* target) const
    {
        if (!previous) {
            block->first_free = target;
            return;
        }
        run_header header = read_run(previous);
        // Index 0 can only be the head of a list, so it serves as the end marker.
        header.next = target ? static_cast<std::uint32_t>(unit_index(block, target)) : 0;
        write_run(previous, header);
    }

    unsigned char* run_at(memory_block* block, std::uint32_t index) const
    {
        // Converts a link index back to an address; 0 yields null, ending walks over the list.
        return index == 0 ? nullptr : units_of(block) + index * m_unit_size;
    }

    std::uint64_t unit_index(memory_block* block, const void* address) const
    {
        return static_cast<std::uint64_t>(static_cast<const unsigned char*>(address) - units_of(block)) / m_unit_size;
    }

    memory_block* find_block(const void* address, memory_block** previous) const
    {
        const auto* p = static_cast<const unsigned char*>(address);
        memory_block* before = nullptr;
        for (memory_block* block = m_first; block; block = block->next) {
            const unsigned char* units = units_of(block);
            // Linear search over the chain; the block found is the one whose unit range holds the
            // address.
            if (p >= units && p < units + block->capacity * m_unit_size) {
                if (previous)
                    *previous = before;
                return block;
            }
            before = block;
        }
        return nullptr;
    }

    bool m_prop;
    bool m_add_prop;
    std::uint64_t m_unit_size;
    memory_block* m_first = nullptr;
};

memory_pool::memory_pool(std::uint64_t unit_size, bool prop, bool add_prop, std::uint64_t initial_units)
    : m_impl(std::make_unique<impl>(unit_size, prop, add_prop))
{
    m_impl->make_first_block(initial_units);
}

memory_pool::memory_pool(std::uint64_t unit_size, bool prop, bool add_prop)
    : m_impl(std::make_unique<impl>(unit_size, prop, add_prop))
{
}

memory_pool::memory_pool(std::uint64_t unit_size, bool prop, std::uint64_t initial_units)
    : memory_pool(unit_size, prop, false, initial_units)
{
}

// With this form a non-zero n only turns on the property bytes; no units are allocated up front.
memory_pool::memory_pool(std::uint64_t unit_size, std::uint64_t n)
    : m_impl(std::make_unique<impl>(unit_size, n != 0, false))
{
}

// A copy takes only the settings, starting with no blocks and none of the source's contents.
memory_pool::memory_pool(const memory_pool& other)
    : m_impl(std::make_unique<impl>(other.m_impl->unit_size(), other.m_impl->prop(), other.m_impl->add_prop()))
{
}

// A moved-from pool holds no impl, so only destruction or assignment may follow.
memory_pool::memory_pool(memory_pool&& other) noexcept = default;
memory_pool::~memory_pool() = default;

void* memory_pool::alloc(std::uint64_t n)
{
    return m_impl->alloc(n);
}

void memory_pool::free(void* address, std::uint64_t n)
{
    m_impl->free(address, n);
}

void memory_pool::release()
{
    m_impl->release();
}

std::uint64_t memory_pool::get_unit_size() const
{
    return m_impl->unit_size();
}

std::uint64_t memory_pool::get_used_units() const
{
    return m_impl->used_units();
}

signed char* memory_pool::get_prop(const void* address) const
{
    return m_impl->prop_of(address, false);
}

signed char* memory_pool::get_add_prop(const void* address) const
{
    return m_impl->prop_of(address, true);
}

void memory_pool::set_prop(signed char value, const void* address)
{
    if (signed char* byte = m_impl->prop_of(address, false))
        *byte = value;
}

void memory_pool::set_add_prop(signed char value, const void* address)
{
    if (signed char* byte = m_impl->prop_of(address, true))
        *byte = value;
}

bool memory_pool::copy(const memory_pool& source, const void* source_address, void* destination, std::uint64_t n)
{
    return m_impl->copy(*source.m_impl, source_address, destination, n);
}

} // namespace xq
