#include "xqsheet/parts/internal/include/query_table_part.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/include/xml/attribute_lookup.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

std::optional<std::int64_t> int_attr(const sxml::xml_node_t& node, const char* name)
{
    return get_attr_int(name, node.first_attribute);
}

sxml::xml_node_t* child_named(sxml::xml_node_t* parent, std::string_view local)
{
    for (sxml::xml_node_t* child = parent ? parent->first_child : nullptr; child; child = child->next_sibling)
        if (element_is(child, local))
            return child;
    return nullptr;
}

// The query's fields by their ids and by the column ids they name, the first of each kept, so that
// a table of many columns finds each column's field at once.
class field_index {
public:
    explicit field_index(sxml::xml_node_t& list)
    {
        for (sxml::xml_node_t* child = list.first_child; child; child = child->next_sibling)
            if (element_is(child, "queryTableField"))
                add(*child);
    }

    void add(sxml::xml_node_t& field)
    {
        if (const std::optional<std::int64_t> id = int_attr(field, "id")) {
            m_by_id.try_emplace(*id, &field);
            m_next = std::max(m_next, *id + 1);
        }
        if (const std::optional<std::int64_t> column = int_attr(field, "tableColumnId"))
            m_by_column.try_emplace(*column, &field);
    }
    void remove(sxml::xml_node_t& field)
    {
        const auto forget = [&](std::unordered_map<std::int64_t, sxml::xml_node_t*>& index, const char* key) {
            const std::optional<std::int64_t> value = int_attr(field, key);
            if (const auto found = value ? index.find(*value) : index.end(); found != index.end() && found->second == &field)
                index.erase(found);
        };
        forget(m_by_id, "id");
        forget(m_by_column, "tableColumnId");
    }
    // The field a column is bound to: the one its queryTableFieldId names, or, for a column
    // that names none, the one naming the column's id.
    sxml::xml_node_t* of(const mta::tabledef_column_t& column) const
    {
        const auto& index = column.queryTableFieldId >= 0 ? m_by_id : m_by_column;
        const auto found = index.find(column.queryTableFieldId >= 0 ? column.queryTableFieldId : column.id);
        return found == index.end() ? nullptr : found->second;
    }
    // One above the largest field id.
    std::int64_t next_id() const noexcept { return m_next; }

private:
    std::unordered_map<std::int64_t, sxml::xml_node_t*> m_by_id;
    std::unordered_map<std::int64_t, sxml::xml_node_t*> m_by_column;
    std::int64_t m_next = 1;
};

// A new element of the parent's vocabulary, with its prefix, linked in after `after` or first.
sxml::xml_node_t* add_element(sxml::xml_pool_t& pool, sxml::xml_node_t& parent, sxml::xml_node_t* after,
                              std::string_view local, const std::vector<std::pair<std::string_view, std::string>>& attributes)
{
    sxml::xml_node_t* node = pool.allocate_node();
    node->closed = 1;
    const std::size_t prefix = parent.has_prefix ? static_cast<std::size_t>(parent.prefix_length) : 0;
    const std::string name = prefix ? std::string(parent.name, prefix + 1).append(local) : std::string(local);
    node->has_prefix = parent.has_prefix;
    node->prefix_length = parent.has_prefix ? parent.prefix_length : 0;
    pool.allocate_node_name(node, name.data(), name.size());
    // Linked last first, as the parser links them, they are written in this order.
    for (const auto& [attribute, value] : attributes)
        pool.allocate_attribute(node, attribute.data(), attribute.size(), value.data(), value.size());
    node->parent = &parent;
    node->depth = parent.depth + 1;
    node->prev_sibling = after;
    node->next_sibling = after ? after->next_sibling : parent.first_child;
    if (node->next_sibling)
        node->next_sibling->prev_sibling = node;
    (after ? after->next_sibling : parent.first_child) = node;
    return node;
}

// Sets an attribute without prefix, adding it where the element lacks it.
void set_attr(sxml::xml_pool_t& pool, sxml::xml_node_t& node, std::string_view name, std::int64_t number)
{
    const std::string value = std::to_string(number);
    for (sxml::node_attr_t* a = node.first_attribute; a; a = a->next)
        if (a->prefix_length == 0 && name == a->name) {
            a->value = pool.copy_text(value.data(), value.size());
            return;
        }
    pool.allocate_attribute(&node, name.data(), name.size(), value.data(), value.size());
}

// A list's count, where the list gives one.
void recount(sxml::xml_pool_t& pool, sxml::xml_node_t& list, std::string_view child)
{
    if (!get_attr_value("count", list.first_attribute))
        return;
    std::int64_t count = 0;
    for (const sxml::xml_node_t* c = list.first_child; c; c = c->next_sibling)
        count += element_is(c, child) ? 1 : 0;
    set_attr(pool, list, "count", count);
}

// Whether the field brings the query's data; a field of no data holds a column of the user's.
bool data_bound(const sxml::xml_node_t& field)
{
    const char* bound = get_attr_value("dataBound", field.first_attribute);
    return !bound || (std::strcmp(bound, "0") != 0 && std::strcmp(bound, "false") != 0);
}

// Takes out the fields of the removed columns; the names of those that brought data, which a
// refresh must not bring back.
std::vector<std::string> drop_fields(field_index& fields, const mta::column_change_t& change, bool& dropped)
{
    std::vector<std::string> deleted;
    for (const mta::tabledef_column_t& column : change.removed) {
        sxml::xml_node_t* field = fields.of(column);
        if (!field)
            continue;
        if (const char* name = get_attr_value("name", field->first_attribute); name && data_bound(*field))
            deleted.emplace_back(name);
        fields.remove(*field);
        unlink_kept_node(*field);
        dropped = true;
    }
    return deleted;
}

// Binds each added column to a new field of no data after the field of the column on its left;
// false when none was added (field ids at the top of their range).
bool add_fields(sxml::xml_pool_t& pool, sxml::xml_node_t& refresh, sxml::xml_node_t& list, field_index& fields,
                mta::tabledef_t& table, const mta::column_change_t& change)
{
    std::int64_t next = std::max(int_attr(refresh, "nextId").value_or(1), fields.next_id());
    bool added = false;
    for (const std::size_t position : change.added) {
        if (next > std::numeric_limits<std::uint32_t>::max())
            break;
        sxml::xml_node_t* after = nullptr;
        for (std::size_t left = position; left-- > 0 && !after;)
            after = fields.of(table.get_column(left));
        const std::int64_t id = next++;
        fields.add(*add_element(pool, list, after, "queryTableField",
                                {{"id", std::to_string(id)},
                                 {"dataBound", "0"},
                                 {"tableColumnId", std::to_string(table.get_column(position).id)}}));
        table.set_query_table_field_id(position, id);
        set_attr(pool, refresh, "nextId", next);
        added = true;
    }
    return added;
}

// Lists the fields as deleted after the query's fields.
void list_deleted(sxml::xml_pool_t& pool, sxml::xml_node_t& refresh, sxml::xml_node_t& list,
                  const std::vector<std::string>& deleted)
{
    if (deleted.empty())
        return;
    sxml::xml_node_t* gone = child_named(&refresh, "queryTableDeletedFields");
    if (!gone)
        gone = add_element(pool, refresh, &list, "queryTableDeletedFields", {{"count", "0"}});
    sxml::xml_node_t* last = gone->first_child;
    while (last && last->next_sibling)
        last = last->next_sibling;
    for (const std::string& name : deleted)
        last = add_element(pool, *gone, last, "deletedField", {{"name", name}});
    recount(pool, *gone, "deletedField");
}

// The numbers of the table's columns of no data before the first and after the last column of
// the query's data, which a refresh keeps beside the data.
void count_unbound_edges(sxml::xml_pool_t& pool, sxml::xml_node_t& refresh, const field_index& fields,
                         const mta::tabledef_t& table)
{
    std::vector<bool> unbound;
    for (std::size_t i = 0; i < table.get_column_num(); ++i) {
        const sxml::xml_node_t* field = fields.of(table.get_column(i));
        unbound.push_back(field && !data_bound(*field));
    }
    const auto left = std::find(unbound.begin(), unbound.end(), false) - unbound.begin();
    const auto right = std::find(unbound.rbegin(), unbound.rend(), false) - unbound.rbegin();
    const std::pair<const char*, std::int64_t> edges[] = {{"unboundColumnsLeft", left}, {"unboundColumnsRight", right}};
    for (const auto& [name, count] : edges)
        if (count != 0 || get_attr_value(name, refresh.first_attribute))
            set_attr(pool, refresh, name, count);
}

} // namespace

query_table_part_t::query_table_part_t(xml_part_t* parent) : kept_tree_part_t(parent, part_constants_of(kind), ns::main) {}

query_table_part_t::~query_table_part_t() = default;

void query_table_part_t::follow_columns(mta::tabledef_t& table, const mta::column_change_t& change)
{
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = tree__(blocks, "the fields it binds to the table's columns");
    if (!root)
        return;
    sxml::xml_node_t* refresh = child_named(root, "queryTableRefresh");
    sxml::xml_node_t* list = child_named(refresh, "queryTableFields");
    if (!list)
        return;
    field_index fields(*list);
    bool dropped = false;
    const std::vector<std::string> deleted = drop_fields(fields, change, dropped);
    if (!add_fields(m_added, *refresh, *list, fields, table, change) && !dropped)
        return;
    recount(m_added, *list, "queryTableField");
    list_deleted(m_added, *refresh, *list, deleted);
    count_unbound_edges(m_added, *refresh, fields, table);
    // The fields were taken out above; from here on the part keeps the tree in place of its bytes.
    take_out__({}, blocks, root);
}

void query_table_part_t::name_given_columns(const mta::tabledef_t& table, std::span<const std::uint32_t> ids)
{
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = tree__(blocks, "the fields it binds to the table's columns");
    sxml::xml_node_t* list = child_named(child_named(root, "queryTableRefresh"), "queryTableFields");
    if (!list)
        return;
    const field_index fields(*list);
    bool named = false;
    for (std::size_t i = 0; i < table.get_column_num(); ++i) {
        const mta::tabledef_column_t column = table.get_column(i);
        if (column.queryTableFieldId < 0 || std::ranges::find(ids, column.id) == ids.end())
            continue;
        sxml::xml_node_t* field = fields.of(column);
        if (!field || int_attr(*field, "tableColumnId") == std::int64_t{column.id})
            continue;
        set_attr(m_added, *field, "tableColumnId", column.id);
        named = true;
    }
    if (named)
        take_out__({}, blocks, root);
}

} // namespace xq
