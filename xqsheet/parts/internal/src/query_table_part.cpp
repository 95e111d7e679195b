#include "xqsheet/parts/internal/include/query_table_part.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "xqsheet/parts/kept_part_tree.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

namespace {

namespace sxml = xml::sxml;

std::optional<std::int64_t> int_attr(const sxml::xml_node_t& node, const char* name)
{
    const char* value = get_attr_value(name, node.first_attribute);
    if (!value)
        return std::nullopt;
    const std::string_view text(value);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

sxml::xml_node_t* child_named(sxml::xml_node_t* parent, std::string_view local)
{
    for (sxml::xml_node_t* child = parent ? parent->first_child : nullptr; child; child = child->next_sibling)
        if (element_is(child, local))
            return child;
    return nullptr;
}

std::vector<sxml::xml_node_t*> fields_of(sxml::xml_node_t& list)
{
    std::vector<sxml::xml_node_t*> fields;
    for (sxml::xml_node_t* child = list.first_child; child; child = child->next_sibling)
        if (element_is(child, "queryTableField"))
            fields.push_back(child);
    return fields;
}

// The field a column is bound to: the one its queryTableFieldId names, or, for a column that
// names none, the one naming the column's id.
sxml::xml_node_t* field_of(const std::vector<sxml::xml_node_t*>& fields, const mta::tabledef_column_t& column)
{
    for (sxml::xml_node_t* field : fields) {
        const bool bound = column.queryTableFieldId >= 0 ? int_attr(*field, "id") == column.queryTableFieldId
                                                         : int_attr(*field, "tableColumnId") == column.id;
        if (bound)
            return field;
    }
    return nullptr;
}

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

} // namespace

query_table_part_t::query_table_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind)) {}

query_table_part_t::~query_table_part_t() = default;

void query_table_part_t::follow_columns(mta::tabledef_t& table, const mta::column_change_t& change)
{
    xml::kept_nodes_t blocks;
    sxml::xml_node_t* root = m_root;
    try {
        if (!root)
            root = parse_part_bytes(*this, blocks);
    } catch (const general_error& e) {
        runtime_message::get().add_msg("The part " + std::string(get_target()) +
                                       " is kept as it is: the fields it binds to the table's columns cannot be read: " +
                                       e.what());
        return;
    }
    sxml::xml_node_t* refresh = child_named(root, "queryTableRefresh");
    sxml::xml_node_t* list = child_named(refresh, "queryTableFields");
    if (!list)
        return;
    std::vector<sxml::xml_node_t*> fields = fields_of(*list);
    bool changed = false;
    std::vector<std::string> deleted;
    for (const mta::tabledef_column_t& column : change.removed) {
        sxml::xml_node_t* field = field_of(fields, column);
        if (!field)
            continue;
        // A field of no data has nothing a refresh could bring back.
        const char* bound = get_attr_value("dataBound", field->first_attribute);
        const char* name = get_attr_value("name", field->first_attribute);
        if (name && !(bound && (std::strcmp(bound, "0") == 0 || std::strcmp(bound, "false") == 0)))
            deleted.emplace_back(name);
        unlink_kept_node(*field);
        std::erase(fields, field);
        changed = true;
    }
    std::int64_t next = int_attr(*refresh, "nextId").value_or(1);
    for (const sxml::xml_node_t* field : fields)
        next = std::max(next, int_attr(*field, "id").value_or(0) + 1);
    for (const std::size_t position : change.added) {
        if (next > std::numeric_limits<std::int32_t>::max())
            break;
        sxml::xml_node_t* after = nullptr;
        for (std::size_t left = position; left-- > 0 && !after;)
            after = field_of(fields, table.get_column(left));
        const auto id = static_cast<std::int32_t>(next++);
        fields.push_back(add_element(m_added, *list, after, "queryTableField",
                                     {{"id", std::to_string(id)},
                                      {"dataBound", "0"},
                                      {"tableColumnId", std::to_string(table.get_column(position).id)}}));
        table.set_query_table_field_id(position, id);
        set_attr(m_added, *refresh, "nextId", next);
        changed = true;
    }
    if (!changed)
        return;
    recount(m_added, *list, "queryTableField");
    if (!deleted.empty()) {
        sxml::xml_node_t* gone = child_named(refresh, "queryTableDeletedFields");
        if (!gone)
            gone = add_element(m_added, *refresh, list, "queryTableDeletedFields", {{"count", "0"}});
        sxml::xml_node_t* last = gone->first_child;
        while (last && last->next_sibling)
            last = last->next_sibling;
        for (const std::string& name : deleted)
            last = add_element(m_added, *gone, last, "deletedField", {{"name", name}});
        recount(m_added, *gone, "deletedField");
    }
    if (blocks) {
        // From here on the tree stands for the bytes: the part lets go of them, and its writer
        // writes the tree.
        m_root = root;
        keep_nodes(blocks.release(), root);
        share_data(part_bytes());
    }
}

} // namespace xq
