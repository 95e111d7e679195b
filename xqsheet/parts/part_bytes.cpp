/*
 * Allocates a part's byte buffer, refusing sizes above max_size and reporting allocation failure
 * as xqsheet_error.
 */
#include "xqsheet/parts/part_bytes.h"

#include <new>
#include <string>

#include "common/include/general_error.h"

namespace xq {

part_bytes::part_bytes(std::uint64_t size) : m_size(size)
{
    if (size > max_size)
        throw xqsheet_error("A part of " + std::to_string(size) + " bytes is too large.");
    try {
        // The bytes start uninitialized; whoever reads the part fills them.
        m_bytes = std::make_shared_for_overwrite<char[]>(size);
    } catch (const std::bad_alloc&) {
        throw xqsheet_error("Out of memory for a part of " + std::to_string(size) + " bytes.");
    }
}

} // namespace xq
