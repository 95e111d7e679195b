/*
 * Maps keys made of document, sheet and grid names to ids; ref_key_map answers lookups by key and
 * also lists its entries in insertion order.
 */
#include "xqsheet/core/components/include/ext_registry.h"

#include <functional>
#include <string_view>

namespace xq {

// Mixes each name's hash into the running value in turn, so the same names placed in other fields
// give another hash.
std::size_t ref_key::hash::operator()(const ref_key& key) const noexcept
{
    std::uint64_t h = 0;
    for (const std::string* name : {&key.document, &key.sheet, &key.grid})
        h ^= std::hash<std::string_view>()(*name) + 0x9E3779B9ULL + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
}

const std::int32_t* ref_key_map::find(const ref_key& key) const
{
    const auto found = m_ids.find(key);
    return found == m_ids.end() ? nullptr : &found->second;
}

// The first id given for a key stays; a repeated key is neither stored again nor listed again.
void ref_key_map::insert(ref_key key, std::int32_t id)
{
    if (!m_ids.try_emplace(key, id).second)
        return;
    m_entries.emplace_back(std::move(key), id);
}

ext_registry_t::ext_registry_t() = default;

ext_registry_t::~ext_registry_t() = default;

} // namespace xq
