/*
 * Renders a range as text and hashes it, so that a range can serve as a key in unordered
 * containers.
 */
#include "common/include/range.h"

namespace xq {

std::string range_t::to_string() const
{
    std::string text = "(";
    for (int32_t v : {first.row, first.col, last.row, last.col}) {
        text += std::to_string(v);
        text += ',';
    }
    // The loop always leaves a comma after the fourth number, and that comma becomes the closing
    // parenthesis; first (1,2) and last (3,4) give "(1,2,3,4)".
    text.back() = ')';
    return text;
}

size_t range_t::hash::operator()(const range_t& r) const noexcept
{
    const int64_t values[] = {r.first.table_id, r.first.row, r.first.col, r.last.table_id, r.last.row, r.last.col};
    uint64_t h = 0;
    // All six fields go into the hash, table ids included, and each step folds in the previous
    // hash, so swapping two fields changes the result.
    for (int64_t v : values)
        h ^= static_cast<uint64_t>(v) + 0x9e3779b9ULL + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
}

} // namespace xq
