#include "mta/table/defined_names.h"

#include <algorithm>
#include <functional>

namespace xq::mta {

struct defined_name_manager::entry_t {
    std::string name;
    int32_t local_id;
    defined_name_prop prop;
    std::string expr;
    tokens_t tokens;
};

namespace {

struct key_hash {
    size_t operator()(const defined_name_key& key) const noexcept
    {
        uint64_t h = std::hash<std::string_view>()(key.name) + 0x9e3779b9u;
        const auto local = static_cast<uint64_t>(static_cast<int64_t>(key.local_sheet_id));
        h ^= local + 0x9e3779b9u + (h << 6) + (h >> 2);
        return h;
    }
};

struct key_equal {
    bool operator()(const defined_name_key& a, const defined_name_key& b) const noexcept
    {
        return a.local_sheet_id == b.local_sheet_id && a.name == b.name;
    }
};

} // namespace

// Entries live on the heap in adding order; the index's keys view their names.
struct defined_name_manager::names_t {
    std::vector<std::unique_ptr<entry_t>> entries;
    std::unordered_map<defined_name_key, entry_t*, key_hash, key_equal> index;
};

defined_name_manager::defined_name_manager() : m_names(std::make_unique<names_t>()) {}

defined_name_manager::defined_name_manager(defined_name_manager&& other) noexcept = default;

defined_name_manager::~defined_name_manager() = default;

bool defined_name_manager::add(const defined_name_key& key, const defined_name_prop& prop, std::string_view expr,
                               tokens_t tokens)
{
    if (has(key))
        return false;
    auto entry = std::make_unique<entry_t>(
        entry_t{std::string(key.name), key.local_sheet_id, prop, std::string(expr), std::move(tokens)});
    m_names->index.emplace(defined_name_key{entry->name, entry->local_id}, entry.get());
    m_names->entries.push_back(std::move(entry));
    return true;
}

const defined_name_manager::tokens_t* defined_name_manager::add(const defined_name_key& key, std::string_view expr,
                                                                tokens_t tokens)
{
    if (!add(key, defined_name_prop{}, expr, std::move(tokens)))
        return nullptr;
    return &m_names->entries.back()->tokens;
}

bool defined_name_manager::remove(const defined_name_key& key)
{
    auto it = m_names->index.find(key);
    if (it == m_names->index.end())
        return false;
    const entry_t* entry = it->second;
    m_names->index.erase(it);
    std::erase_if(m_names->entries, [&](const auto& e) { return e.get() == entry; });
    return true;
}

void defined_name_manager::remove(int32_t local_sheet_id)
{
    std::erase_if(m_names->index, [&](const auto& item) { return item.first.local_sheet_id == local_sheet_id; });
    std::erase_if(m_names->entries, [&](const auto& e) { return e->local_id == local_sheet_id; });
}

const defined_name_manager::entry_t* defined_name_manager::find_(const defined_name_key& key) const
{
    auto it = m_names->index.find(key);
    return it == m_names->index.end() ? nullptr : it->second;
}

const defined_name_manager::entry_t* defined_name_manager::at_(uint64_t index) const
{
    return index < m_names->entries.size() ? m_names->entries[index].get() : nullptr;
}

bool defined_name_manager::has(const defined_name_key& key) const
{
    return find_(key) != nullptr;
}

bool defined_name_manager::name_exists(std::string_view name) const
{
    return std::ranges::any_of(m_names->entries, [&](const auto& e) { return e->name == name; });
}

uint64_t defined_name_manager::size() const
{
    return m_names->entries.size();
}

std::string_view defined_name_manager::get_name(uint64_t index) const
{
    const entry_t* e = at_(index);
    return e ? std::string_view(e->name) : std::string_view();
}

int32_t defined_name_manager::get_local_id(uint64_t index) const
{
    const entry_t* e = at_(index);
    return e ? e->local_id : -1;
}

std::string_view defined_name_manager::get_expr(uint64_t index) const
{
    const entry_t* e = at_(index);
    return e ? std::string_view(e->expr) : std::string_view();
}

bool defined_name_manager::get_defined_name(uint64_t index, std::string_view& name, int32_t& local_id,
                                            std::string_view& expr) const
{
    const entry_t* e = at_(index);
    if (!e)
        return false;
    name = e->name;
    local_id = e->local_id;
    expr = e->expr;
    return true;
}

std::string_view defined_name_manager::get_expr(const defined_name_key& key) const
{
    const entry_t* e = find_(key);
    return e ? std::string_view(e->expr) : std::string_view();
}

const defined_name_manager::tokens_t* defined_name_manager::get_tokens(const defined_name_key& key) const
{
    const entry_t* e = find_(key);
    return e ? &e->tokens : nullptr;
}

} // namespace xq::mta
