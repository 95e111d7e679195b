/*
 * Ties each component to its xml part, giving it the part's document, workbook, parent worktable
 * and child parts. broadcast passes an update to the component of each child part. read_ and seek_
 * share one cursor over the part's data bytes and work in the manner of fread and fseek.
 */
#include "xqsheet/core/components/include/component_base.h"

#include <algorithm>
#include <cstring>

#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/parts/part.h"

namespace xq {

component_base_t::~component_base_t() = default;

void component_base_t::update(context_t&) {}

void component_base_t::broadcast(context_t& context) const
{
    for (const auto& child : m_part.get_child_parts()) {
        // The base's update does nothing, so calling it on every component equals skipping it.
        if (component_base_t* component = child->get_component())
            component->update(context);
    }
}

worktable_t* component_base_t::parent_worktable_() const noexcept
{
    const xml_part_t* parent = m_part.get_parent();
    // Null unless a parent part exists and is a worktable part.
    if (!parent || parent->get_kind() != worktable_part_t::kind)
        return nullptr;
    return &parent->as<worktable_part_t>().worktable();
}

xml_document_t* component_base_t::get_document_() const
{
    return m_part.get_document();
}

workbook_t* component_base_t::get_workbook_() const
{
    return m_part.get_workbook();
}

// Copies at most size*count bytes from the cursor and returns the number of whole items copied;
// the bytes of a last partial item are still copied. With 10 bytes left, size 4 and count 3, it
// copies 10 bytes, moves the cursor by 10 and returns 2.
std::uint64_t component_base_t::read_(void* destination, std::uint64_t size, std::uint64_t count)
{
    // The last test keeps size*count from overflowing.
    if (!destination || size == 0 || count == 0 || count > UINT64_MAX / size)
        return 0;
    const part_bytes& bytes = m_part.get_data();
    if (m_read_cursor >= bytes.size())
        return 0;
    const std::uint64_t taken = std::min(size * count, bytes.size() - m_read_cursor);
    std::memcpy(destination, bytes.data() + m_read_cursor, taken);
    m_read_cursor += taken;
    return taken / size;
}

// whence 0 counts from the start, 1 from the cursor and 2 from the end. A negative offset is
// sign-extended, so the unsigned addition moves the cursor back. It fails on empty data or any
// other whence.
bool component_base_t::seek_(int offset, int whence)
{
    const part_bytes& bytes = m_part.get_data();
    if (bytes.empty())
        return false;
    switch (whence) {
    case 0:
        m_read_cursor = static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
        return true;
    case 1:
        m_read_cursor += static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
        return true;
    case 2:
        m_read_cursor = bytes.size() + static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
        return true;
    default:
        return false;
    }
}

} // namespace xq
