#include "mta/table/defined_names.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/include/name_rules.h"
#include "mta/formula/formula_token.h"
#include "mta/formula/parser/formula_lexer.h"

namespace xq::mta {

using formula::token_t;

struct defined_name_manager::dn_key_ {
    std::string name;
    int32_t local_id;
};

struct defined_name_manager::dn_entry_ {
    defined_name_prop prop;
    std::string expr;
    tokens_t tokens;
    // The place among the names added: every list keeps its names in this order.
    uint64_t added = 0;
};

// The names by key, those of each spelling ignoring case in adding order (the first is found), and
// their adding order for the index operations. Lookups take the caller's key of views without
// copying its name.
struct defined_name_manager::names_t {
    static defined_name_key view(const dn_key_& key) { return {key.name, key.local_id}; }
    static const defined_name_key& view(const defined_name_key& key) { return key; }
    static size_t hash(std::string_view name, int32_t local_id, bool fold) noexcept
    {
        uint64_t h = fold ? hash_ignoring_case()(name) : std::hash<std::string_view>()(name);
        h ^= static_cast<uint64_t>(static_cast<int64_t>(local_id)) + 0x9e3779b9u + (h << 6) + (h >> 2);
        return h;
    }
    template <bool Fold>
    struct dn_key_hash_ {
        using is_transparent = void;
        size_t operator()(const auto& key) const noexcept
        {
            return hash(view(key).name, view(key).local_sheet_id, Fold);
        }
    };
    template <bool Fold>
    struct dn_key_equal_ {
        using is_transparent = void;
        bool operator()(const auto& a, const auto& b) const noexcept
        {
            if (view(a).local_sheet_id != view(b).local_sheet_id)
                return false;
            return Fold ? equal_ignoring_case(view(a).name, view(b).name) : view(a).name == view(b).name;
        }
    };
    using map_t = std::unordered_map<dn_key_, dn_entry_, dn_key_hash_<false>, dn_key_equal_<false>>;
    using entry_t = map_t::value_type;

    // Names by their places among those added: a name goes without moving the others.
    using ordered_t = std::map<uint64_t, entry_t*>;

    map_t map;
    // Few names share a spelling: these stay vectors in adding order.
    std::unordered_map<dn_key_, std::vector<entry_t*>, dn_key_hash_<true>, dn_key_equal_<true>> folded;
    ordered_t order;
    // The names of each scope: a sheet's go without a walk of all the workbook's names.
    std::unordered_map<int32_t, ordered_t> by_scope;
    // The names whose text is more than an error constant: the others name nothing a rewrite
    // could change (a slicer's Slicer_k stands for #N/A).
    ordered_t rewritten;
    uint64_t added = 0;
    // The name last found by its index, so that a walk through the indexes steps from one to
    // the next; any change of the names forgets it.
    mutable std::optional<std::pair<uint64_t, ordered_t::const_iterator>> cursor;

    const entry_t& at(uint64_t index) const
    {
        if (!cursor || (index < cursor->first && index < cursor->first - index))
            cursor.emplace(0, order.begin());
        std::advance(cursor->second, static_cast<std::ptrdiff_t>(index) - static_cast<std::ptrdiff_t>(cursor->first));
        cursor->first = index;
        return *cursor->second->second;
    }

    void erase(entry_t* item)
    {
        cursor.reset();
        order.erase(item->second.added);
        rewritten.erase(item->second.added);
        const auto spelling = folded.find(item->first);
        std::erase(spelling->second, item);
        if (spelling->second.empty())
            folded.erase(spelling);
    }
};

namespace {

// A view into the given text is moved to the same place in the stored copy; other views stay.
std::string_view rebased(std::string_view view, std::string_view from, std::string_view to)
{
    const auto begin = reinterpret_cast<uintptr_t>(from.data());
    const auto at = reinterpret_cast<uintptr_t>(view.data());
    if (view.data() == nullptr || at < begin || at + view.size() > begin + from.size())
        return view;
    return to.substr(at - begin, view.size());
}

bool error_constant_alone(std::string_view text)
{
    const std::optional<formula::error_constant_t> constant = formula::error_constant_at(text);
    return constant && constant->text.size() == text.size();
}

void rebase_views(defined_name_manager::tokens_t& tokens, std::string_view from, std::string_view to)
{
    for (token_t& token : tokens) {
        if (auto* text = std::get_if<std::string_view>(&token.value))
            *text = rebased(*text, from, to);
        else if (auto* key = std::get_if<defined_name_key>(&token.value))
            key->name = rebased(key->name, from, to);
    }
}

} // namespace

defined_name_manager::defined_name_manager() : m_names(std::make_unique<names_t>()) {}

defined_name_manager::defined_name_manager(defined_name_manager&& other) noexcept = default;

defined_name_manager::~defined_name_manager() = default;

bool defined_name_manager::add(const defined_name_key& key, const defined_name_prop& prop, std::string_view expr,
                               tokens_t tokens)
{
    if (m_names->map.contains(key))
        return false;
    const auto it = m_names->map
                        .emplace(dn_key_{std::string(key.name), key.local_sheet_id},
                                 dn_entry_{prop, std::string(expr), std::move(tokens), m_names->added++})
                        .first;
    // The caller's text may go: views into it move onto the stored copy.
    rebase_views(it->second.tokens, expr, it->second.expr);
    const uint64_t place = it->second.added;
    m_names->cursor.reset();
    m_names->order.emplace(place, &*it);
    m_names->folded[it->first].push_back(&*it);
    m_names->by_scope[key.local_sheet_id].emplace(place, &*it);
    if (!error_constant_alone(it->second.expr))
        m_names->rewritten.emplace(place, &*it);
    return true;
}

const defined_name_manager::tokens_t* defined_name_manager::add(const defined_name_key& key, std::string_view expr,
                                                                tokens_t tokens)
{
    if (!add(key, defined_name_prop{}, expr, std::move(tokens)))
        return nullptr;
    return &m_names->order.rbegin()->second->second.tokens;
}

bool defined_name_manager::remove(const defined_name_key& key)
{
    auto it = m_names->map.find(key);
    if (it == m_names->map.end())
        return false;
    m_names->erase(&*it);
    if (auto scope = m_names->by_scope.find(key.local_sheet_id); scope != m_names->by_scope.end()) {
        scope->second.erase(it->second.added);
        if (scope->second.empty())
            m_names->by_scope.erase(scope);
    }
    m_names->map.erase(it);
    return true;
}

void defined_name_manager::remove(int32_t local_sheet_id)
{
    const auto scope = m_names->by_scope.find(local_sheet_id);
    if (scope == m_names->by_scope.end())
        return;
    const names_t::ordered_t gone = std::move(scope->second);
    m_names->by_scope.erase(scope);
    for (const auto& [place, item] : gone)
        m_names->erase(item);
    for (const auto& [place, item] : gone)
        m_names->map.erase(m_names->map.find(item->first));
}

const defined_name_manager::dn_entry_* defined_name_manager::find_(const defined_name_key& key) const
{
    if (const auto it = m_names->map.find(key); it != m_names->map.end())
        return &it->second;
    const auto it = m_names->folded.find(key);
    return it == m_names->folded.end() ? nullptr : &it->second.front()->second;
}

bool defined_name_manager::has(const defined_name_key& key) const
{
    return find_(key) != nullptr;
}

bool defined_name_manager::spells(const defined_name_key& key) const
{
    return m_names->map.contains(key);
}

bool defined_name_manager::name_exists(std::string_view name) const
{
    return std::ranges::any_of(m_names->map, [&](const auto& item) { return equal_ignoring_case(item.first.name, name); });
}

uint64_t defined_name_manager::size() const
{
    return m_names->order.size();
}

std::string_view defined_name_manager::get_name(uint64_t index) const
{
    return index < size() ? std::string_view(m_names->at(index).first.name) : std::string_view();
}

int32_t defined_name_manager::get_local_id(uint64_t index) const
{
    return index < size() ? m_names->at(index).first.local_id : -1;
}

std::string_view defined_name_manager::get_expr(uint64_t index) const
{
    return index < size() ? std::string_view(m_names->at(index).second.expr) : std::string_view();
}

const defined_name_prop* defined_name_manager::get_prop(uint64_t index) const
{
    return index < size() ? &m_names->at(index).second.prop : nullptr;
}

bool defined_name_manager::get_defined_name(uint64_t index, std::string_view& name, int32_t& local_id,
                                            std::string_view& expr) const
{
    if (index >= size())
        return false;
    const auto& item = m_names->at(index);
    name = item.first.name;
    local_id = item.first.local_id;
    expr = item.second.expr;
    return true;
}

std::string_view defined_name_manager::get_expr(const defined_name_key& key) const
{
    const dn_entry_* entry = find_(key);
    return entry ? std::string_view(entry->expr) : std::string_view();
}

const defined_name_manager::tokens_t* defined_name_manager::get_tokens(const defined_name_key& key) const
{
    const dn_entry_* entry = find_(key);
    return entry ? &entry->tokens : nullptr;
}

void defined_name_manager::rewrite(const std::function<std::optional<std::string>(std::string_view expr)>& rewrite,
                                   const std::function<tokens_t(std::string_view expr)>& parse)
{
    for (const auto& [place, item] : m_names->rewritten) {
        dn_entry_& entry = item->second;
        std::optional<std::string> text = rewrite(entry.expr);
        if (!text)
            continue;
        entry.expr = std::move(*text);
        // The tokens view the stored text, so they are parsed from it.
        if (!entry.tokens.empty())
            entry.tokens = parse(entry.expr);
    }
}

} // namespace xq::mta
