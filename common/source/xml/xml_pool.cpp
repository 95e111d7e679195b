/*
 * Arena for XML nodes, attributes and strings: blocks are chained both ways, each headed by a
 * header_t at an aligned spot in a raw buffer from the set allocator or new[]. m_current_block and
 * m_position mark where allocation goes on. erase_node rolls the arena back to a node's address;
 * clear, also run by the destructor, releases every block. Blocks are freed through whichever free
 * function is set at that time, so set_allocator belongs before the first allocation.
 */
#include "common/include/xml/xml_pool.h"

#include <cstring>
#include <new>

namespace xq::xml::sxml {

// align_up's padding before the header plus the header itself must fit in block_overhead.
static_assert(sizeof(xml_pool_t::header_t) + xml_pool_t::alignment - 1 <= xml_pool_t::block_overhead);

namespace {

char* align_up(char* p, std::size_t align) noexcept
{
    auto v = reinterpret_cast<std::uintptr_t>(p);
    // Needs a power-of-two align: align 8 and an address ending in 5 give (8 - 5) & 7 = 3 bytes of
    // padding; an aligned address gets 0.
    return p + ((align - (v & (align - 1))) & (align - 1));
}

} // namespace

xml_pool_t::~xml_pool_t()
{
    clear();
}

void xml_pool_t::set_allocator(alloc_func_t alloc, free_func_t release) noexcept
{
    m_alloc_func = alloc;
    m_free_func = release;
}

void* xml_pool_t::allocate_raw__(std::size_t size)
{
    if (m_alloc_func)
        return m_alloc_func(size);
    return new char[size];
}

void* xml_pool_t::allocate_block__(std::size_t size)
{
    // A request larger than the usual block size gets a block of exactly its own size.
    std::size_t capacity = size > m_block_size ? size : static_cast<std::size_t>(m_block_size);
    if (capacity > SIZE_MAX - block_overhead)
        throw std::bad_alloc();
    void* raw = allocate_raw__(capacity + block_overhead);
    // The header sits at the first aligned byte, which may lie past the buffer start; raw keeps
    // that start for freeing.
    auto* header = reinterpret_cast<header_t*>(align_up(static_cast<char*>(raw), alignof(header_t)));
    header->raw = raw;
    header->capacity = capacity;
    header->previous = m_current_block;
    header->next = nullptr;
    if (m_current_block)
        m_current_block->next = header;
    else
        m_first_block = header;
    m_current_block = header;
    // The caller's size bytes come from the new block's start, so the next allocation continues
    // right after them.
    m_position = header->data() + size;
    return header->data();
}

xml_node_t* xml_pool_t::allocate_node()
{
    auto* node = static_cast<xml_node_t*>(allocate_aligned__(alignment, sizeof(xml_node_t)));
    // Field by field: compilers clear a block of this size with a string store, slow for a node.
    node->type = node_element;
    node->status = leave;
    node->closed = 0;
    node->has_prefix = 0;
    node->prefix_length = 0;
    node->depth = 1;
    node->name = nullptr;
    node->uri = nullptr;
    node->value = nullptr;
    node->first_attribute = nullptr;
    node->parent = nullptr;
    node->jump = nullptr;
    node->first_child = nullptr;
    node->prev_sibling = nullptr;
    node->next_sibling = nullptr;
    return node;
}

char* xml_pool_t::copy_text(const char* bytes, std::size_t length)
{
    auto* text = static_cast<char*>(allocate_aligned__(alignment, length + 1));
    if (length)
        std::memcpy(text, bytes, length);
    text[length] = '\0';
    return text;
}

bool xml_pool_t::allocate_node_name(xml_node_t* node, const char* bytes, std::size_t length)
{
    node->name = copy_text(bytes, length);
    return true;
}

void xml_pool_t::allocate_node_value(xml_node_t* node, const char* bytes, std::size_t length)
{
    node->value = copy_text(bytes, length);
}

node_attr_t* xml_pool_t::allocate_attribute(xml_node_t* node, const char* name, std::size_t name_length,
                                            const char* value, std::size_t value_length)
{
    if (!node)
        return nullptr;
    auto* attr = static_cast<node_attr_t*>(allocate_aligned__(alignment, sizeof(node_attr_t)));
    attr->prefix_length = 0;
    attr->name = copy_text(name, name_length);
    attr->value = copy_text(value, value_length);
    attr->uri = nullptr;
    // Prepending makes the list run in reverse order of the calls.
    attr->next = node->first_attribute;
    node->first_attribute = attr;
    return attr;
}

char* xml_pool_t::allocate_string(const char* bytes, std::size_t length)
{
    // Length zero means bytes is a NUL-terminated string, copied with its terminator; otherwise
    // exactly length bytes are reserved with no terminator added, left unwritten when bytes is
    // null.
    if (length == 0) {
        std::size_t n = std::strlen(bytes) + 1;
        auto* text = static_cast<char*>(allocate_aligned__(alignment, n));
        std::memcpy(text, bytes, n);
        return text;
    }
    auto* text = static_cast<char*>(allocate_aligned__(alignment, length));
    if (bytes)
        std::memcpy(text, bytes, length);
    return text;
}

void xml_pool_t::erase_node(const xml_node_t* node)
{
    auto address = reinterpret_cast<std::uintptr_t>(node);
    for (header_t* block = m_current_block; block; block = block->previous) {
        auto begin = reinterpret_cast<std::uintptr_t>(block->data());
        if (address >= begin && address < begin + block->capacity) {
            free_allocated_space(block->next);
            block->next = nullptr;
            m_current_block = block;
            // The node's own bytes and everything allocated after it become free for reuse; a node
            // found in no block leaves the pool unchanged.
            m_position = block->data() + (address - begin);
            return;
        }
    }
}

xml_pool_t::header_t* xml_pool_t::shift_out_allocated_space() noexcept
{
    // The pool forgets its blocks without freeing them; the caller gets the chain from its first
    // block.
    header_t* chain = m_first_block;
    m_first_block = nullptr;
    m_current_block = nullptr;
    m_position = nullptr;
    return chain;
}

void xml_pool_t::free_allocated_space(header_t* block) const noexcept
{
    if (!block)
        return;
    if (block->previous)
        block->previous->next = nullptr;
    // A loop, not recursion: a chain may hold very many blocks.
    while (block) {
        header_t* next = block->next;
        void* raw = block->raw;
        if (m_free_func)
            m_free_func(raw);
        else
            delete[] static_cast<char*>(raw);
        block = next;
    }
}

void xml_pool_t::clear() noexcept
{
    free_allocated_space(m_first_block);
    m_first_block = nullptr;
    m_current_block = nullptr;
    m_position = nullptr;
}

} // namespace xq::xml::sxml
