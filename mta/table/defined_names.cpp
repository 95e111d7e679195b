#include "mta/table/defined_names.h"

#include <algorithm>
#include <unordered_map>

#include "common/include/name_rules.h"
#include "mta/formula/formula_token.h"
#include "mta/table/table/line_edit.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_validation.h"

namespace xq::mta {

using formula::opcode_t;
using formula::token_t;

struct defined_name_manager::dn_key_ {
    std::string name;
    int32_t local_id;
};

struct defined_name_manager::dn_entry_ {
    defined_name_prop prop;
    std::string expr;
    tokens_t tokens;
};

// The names by key, and their adding order for the index operations. Lookups take the
// caller's key of views without copying its name.
struct defined_name_manager::names_t {
    struct dn_key_hash_ {
        using is_transparent = void;
        size_t operator()(const dn_key_& key) const noexcept { return hash(key.name, key.local_id); }
        size_t operator()(const defined_name_key& key) const noexcept { return hash(key.name, key.local_sheet_id); }
        static size_t hash(std::string_view name, int32_t local_id) noexcept
        {
            uint64_t h = std::hash<std::string_view>()(name) + 0x9e3779b9u;
            h ^= static_cast<uint64_t>(static_cast<int64_t>(local_id)) + 0x9e3779b9u + (h << 6) + (h >> 2);
            return h;
        }
    };
    struct dn_key_equal_ {
        using is_transparent = void;
        static defined_name_key view(const dn_key_& key) { return {key.name, key.local_id}; }
        static const defined_name_key& view(const defined_name_key& key) { return key; }
        bool operator()(const auto& a, const auto& b) const noexcept
        {
            return view(a).local_sheet_id == view(b).local_sheet_id && view(a).name == view(b).name;
        }
    };
    using map_t = std::unordered_map<dn_key_, dn_entry_, dn_key_hash_, dn_key_equal_>;

    map_t map;
    std::vector<map_t::value_type*> order;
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

void rebase_views(defined_name_manager::tokens_t& tokens, std::string_view from, std::string_view to)
{
    for (token_t& token : tokens) {
        if (auto* text = std::get_if<std::string_view>(&token.value))
            *text = rebased(*text, from, to);
        else if (auto* key = std::get_if<defined_name_key>(&token.value))
            key->name = rebased(key->name, from, to);
    }
}

// One kind of line: the row parts or the column parts of a reference.
struct axis {
    int32_t ref_t::*line;
    int32_t ref_t::*cross;
    uint8_t ref_t::*abs;
};

constexpr axis row_axis{&ref_t::row, &ref_t::col, &ref_t::row_abs};
constexpr axis col_axis{&ref_t::col, &ref_t::row, &ref_t::col_abs};

// The lines first..last across the lines cross_first..cross_last of the other kind.
struct band {
    int32_t cross_first;
    int32_t cross_last;
    int32_t first;
    int32_t last;

    bool crosses(const ref_t& ref, const axis& a) const
    {
        return ref.*a.cross >= cross_first && ref.*a.cross <= cross_last;
    }
    bool holds(const ref_t& ref, const axis& a) const
    {
        return crosses(ref, a) && ref.*a.line >= first && ref.*a.line <= last;
    }
};

token_t ref_error()
{
    return token_t(formula::formula_error(error_value_enum::ref));
}

// Only absolute parts move: a relative part is an offset from the cell the name was parsed at.
void shift_inserted(token_t& token, const axis& a, const band& moved, int32_t count)
{
    if (auto* ref = std::get_if<ref_t>(&token.value)) {
        if (ref->*a.abs && moved.holds(*ref, a))
            ref->*a.line += count;
        return;
    }
    auto& range = std::get<range_t>(token.value);
    ref_t& first = range.first;
    ref_t& last = range.last;
    if (first.*a.abs && last.*a.abs) {
        // Only a range wholly inside the moved band moves; nothing grows.
        if (first.*a.cross >= moved.cross_first && first.*a.line >= moved.first &&
            last.*a.cross <= moved.cross_last && last.*a.line <= moved.last) {
            first.*a.line += count;
            last.*a.line += count;
        }
        return;
    }
    for (ref_t* corner : {&first, &last})
        if (corner->*a.abs && moved.holds(*corner, a))
            corner->*a.line += count;
}

// deleted: the deleted lines across the edited span; table_last: the table's last line.
void shift_deleted(token_t& token, const axis& a, const band& deleted, int32_t table_last)
{
    const int32_t count = deleted.last - deleted.first + 1;
    const band after{deleted.cross_first, deleted.cross_last, deleted.last + 1, table_last};
    if (auto* ref = std::get_if<ref_t>(&token.value)) {
        if (!(ref->*a.abs))
            return;
        if (deleted.holds(*ref, a))
            token = ref_error();
        else if (after.holds(*ref, a))
            ref->*a.line -= count;
        return;
    }
    auto& range = std::get<range_t>(token.value);
    ref_t& first = range.first;
    ref_t& last = range.last;
    const bool overlap = last.*a.line >= deleted.first && first.*a.line <= deleted.last &&
                         first.*a.cross <= deleted.cross_last && last.*a.cross >= deleted.cross_first;
    if (!overlap) {
        if (first.*a.line > deleted.last)
            for (ref_t* corner : {&first, &last})
                if (corner->*a.abs && after.holds(*corner, a))
                    corner->*a.line -= count;
        return;
    }
    const bool first_inside = first.*a.cross >= deleted.cross_first && first.*a.line >= deleted.first;
    const bool last_inside = last.*a.cross <= deleted.cross_last && last.*a.line <= deleted.last;
    const bool first_abs = first.*a.abs != 0;
    const bool last_abs = last.*a.abs != 0;
    // A range cut only in part keeps both corners: it neither shrinks nor moves.
    bool gone = false;
    if (first_inside && last_inside)
        gone = first_abs || last_abs;
    else if (first_abs != last_abs)
        gone = first_abs ? first_inside : last_inside;
    if (gone)
        token = ref_error();
}

} // namespace

defined_name_manager::defined_name_manager() : m_names(std::make_unique<names_t>()) {}

defined_name_manager::defined_name_manager(defined_name_manager&& other) noexcept = default;

defined_name_manager::~defined_name_manager() = default;

bool defined_name_manager::add(const defined_name_key& key, const defined_name_prop& prop, std::string_view expr,
                               tokens_t tokens)
{
    if (has(key))
        return false;
    const auto it = m_names->map
                        .emplace(dn_key_{std::string(key.name), key.local_sheet_id},
                                 dn_entry_{prop, std::string(expr), std::move(tokens)})
                        .first;
    // The caller's text may go: views into it move onto the stored copy.
    rebase_views(it->second.tokens, expr, it->second.expr);
    m_names->order.push_back(&*it);
    return true;
}

const defined_name_manager::tokens_t* defined_name_manager::add(const defined_name_key& key, std::string_view expr,
                                                                tokens_t tokens)
{
    if (!add(key, defined_name_prop{}, expr, std::move(tokens)))
        return nullptr;
    return &m_names->order.back()->second.tokens;
}

bool defined_name_manager::remove(const defined_name_key& key)
{
    auto it = m_names->map.find(key);
    if (it == m_names->map.end())
        return false;
    std::erase(m_names->order, &*it);
    m_names->map.erase(it);
    return true;
}

void defined_name_manager::remove(int32_t local_sheet_id)
{
    std::erase_if(m_names->order, [&](const auto* item) { return item->first.local_id == local_sheet_id; });
    std::erase_if(m_names->map, [&](const auto& item) { return item.first.local_id == local_sheet_id; });
}

const defined_name_manager::dn_entry_* defined_name_manager::find_(const defined_name_key& key) const
{
    auto it = m_names->map.find(key);
    return it == m_names->map.end() ? nullptr : &it->second;
}

bool defined_name_manager::has(const defined_name_key& key) const
{
    return find_(key) != nullptr;
}

bool defined_name_manager::taken(const defined_name_key& key) const
{
    return std::ranges::any_of(m_names->map, [&](const auto& item) {
        return item.first.local_id == key.local_sheet_id && equal_ignoring_case(item.first.name, key.name);
    });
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
    return index < size() ? std::string_view(m_names->order[index]->first.name) : std::string_view();
}

int32_t defined_name_manager::get_local_id(uint64_t index) const
{
    return index < size() ? m_names->order[index]->first.local_id : -1;
}

std::string_view defined_name_manager::get_expr(uint64_t index) const
{
    return index < size() ? std::string_view(m_names->order[index]->second.expr) : std::string_view();
}

const defined_name_prop* defined_name_manager::get_prop(uint64_t index) const
{
    return index < size() ? &m_names->order[index]->second.prop : nullptr;
}

bool defined_name_manager::get_defined_name(uint64_t index, std::string_view& name, int32_t& local_id,
                                            std::string_view& expr) const
{
    if (index >= size())
        return false;
    const auto& item = *m_names->order[index];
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

void defined_name_manager::visit_refs_(int32_t table_id, const std::function<void(token_t&)>& visit)
{
    for (auto* item : m_names->order)
        for (token_t& token : item->second.tokens) {
            const auto* ref = std::get_if<ref_t>(&token.value);
            const auto* range = std::get_if<range_t>(&token.value);
            if (token.opcode == opcode_t::ref && ref && ref->table_id == table_id)
                visit(token);
            else if (token.opcode == opcode_t::range && range && range->first.table_id == table_id)
                visit(token);
        }
}

void defined_name_manager::apply(const Table& table, const line_edit_t& edit)
{
    const axis& a = edit.rows ? row_axis : col_axis;
    const int32_t table_last = edit.rows ? table.last_row() : table.last_col();
    if (edit.insert) {
        const band moved{edit.cross_first, edit.cross_last, edit.first, table_last};
        visit_refs_(table.get_id(), [&](token_t& token) { shift_inserted(token, a, moved, edit.count); });
        return;
    }
    const band deleted{edit.cross_first, edit.cross_last, edit.first, edit.last()};
    visit_refs_(table.get_id(), [&](token_t& token) { shift_deleted(token, a, deleted, table_last); });
}

void defined_name_manager::insert_row(const Table& table, int32_t first_col, int32_t last_col, int32_t row,
                                      int32_t count)
{
    if (const auto edit = table_validation(table).rows_inserted(first_col, last_col, row, count))
        apply(table, *edit);
}

void defined_name_manager::insert_col(const Table& table, int32_t first_row, int32_t last_row, int32_t col,
                                      int32_t count)
{
    if (const auto edit = table_validation(table).cols_inserted(first_row, last_row, col, count))
        apply(table, *edit);
}

void defined_name_manager::delete_row(const Table& table, int32_t first_col, int32_t last_col, int32_t first_row,
                                      int32_t last_row)
{
    if (const auto edit = table_validation(table).rows_deleted(first_col, last_col, first_row, last_row))
        apply(table, *edit);
}

void defined_name_manager::delete_col(const Table& table, int32_t first_row, int32_t last_row, int32_t first_col,
                                      int32_t last_col)
{
    if (const auto edit = table_validation(table).cols_deleted(first_row, last_row, first_col, last_col))
        apply(table, *edit);
}

} // namespace xq::mta
