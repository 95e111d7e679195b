#pragma once

#include <cstddef>
#include <cstdint>

#include "common/include/xml/xml_node.h"

namespace xq::xml::sxml {

// Block arena of the XML parser: nodes, attributes, names and values are bump-allocated and
// released only by popping back to a node or by dropping whole blocks.
class xml_pool_t {
public:
    using alloc_func_t = void* (*)(std::size_t);
    using free_func_t = void (*)(void*);

    struct header_t {
        void* raw;
        std::uint64_t capacity;
        header_t* previous;
        header_t* next;

        char* data() noexcept { return reinterpret_cast<char*>(this + 1); }
    };

    // Bytes a block needs besides its data area: the header plus the worst alignment shift.
    static constexpr std::size_t block_overhead = 46;
    static constexpr std::size_t alignment = 8;

    xml_pool_t() = default;
    xml_pool_t(const xml_pool_t&) = delete;
    xml_pool_t& operator=(const xml_pool_t&) = delete;
    ~xml_pool_t();

    void set_allocator(alloc_func_t alloc, free_func_t release) noexcept;

    void* allocate_raw__(std::size_t size);
    // align must be a power of two.
    void* allocate_aligned__(std::size_t align, std::size_t size)
    {
        if (m_current_block) {
            const auto pos = reinterpret_cast<std::uintptr_t>(m_position);
            const auto aligned = (pos + (align - 1)) & ~static_cast<std::uintptr_t>(align - 1);
            const auto end = reinterpret_cast<std::uintptr_t>(m_current_block->data()) + m_current_block->capacity;
            if (aligned <= end && end - aligned >= size) {
                m_position = reinterpret_cast<char*>(aligned + size);
                return reinterpret_cast<char*>(aligned);
            }
        }
        return allocate_block__(size);
    }

    xml_node_t* allocate_node();
    bool allocate_node_name(xml_node_t* node, const char* bytes, std::size_t length);
    void allocate_node_value(xml_node_t* node, const char* bytes, std::size_t length);
    node_attr_t* allocate_attribute(xml_node_t* node, const char* name, std::size_t name_length, const char* value,
                                    std::size_t value_length);
    char* allocate_string(const char* bytes, std::size_t length);
    // NUL-terminated copy of length bytes.
    char* copy_text(const char* bytes, std::size_t length);

    void erase_node(const xml_node_t* node);
    header_t* shift_out_allocated_space() noexcept;
    void free_allocated_space(header_t* block) const noexcept;
    void clear() noexcept;

    header_t* first_block() const noexcept { return m_first_block; }
    header_t* current_block() const noexcept { return m_current_block; }
    std::size_t block_size() const noexcept { return m_block_size; }

private:
    void* allocate_block__(std::size_t size);

    alloc_func_t m_alloc_func = nullptr;
    free_func_t m_free_func = nullptr;
    std::uint64_t m_block_size = 16384;
    header_t* m_first_block = nullptr;
    header_t* m_current_block = nullptr;
    char* m_position = nullptr;
};

} // namespace xq::xml::sxml
