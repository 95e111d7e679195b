#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "xqsheet/core/components/include/table_definition.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/parts/part.h"

namespace xq {

mta::tabledef_t* worktable_t::add_tabledef(std::string_view name, const range_t& range, const char* style_name)
{
    if (name.empty()) {
        refuse("Table name can not be empty.");
        return nullptr;
    }
    if (!valid_range(range)) {
        refuse("Table range is out of scope.");
        return nullptr;
    }
    if (get_tabledef_manager().get_tabledef(name)) {
        refuse("Table already exists.");
        return nullptr;
    }
    if (!get_merge_cell_manager().can_unmerge(range)) {
        refuse("The range of the table conflicts with a merged cell range.");
        return nullptr;
    }
    // Taken first: running out of ids must leave no table behind.
    workbook_t* workbook = get_workbook_();
    const std::int32_t id = workbook ? workbook->next_table_id() : -1;
    // The manager refuses before it changes anything, so the merges inside go only once the
    // table exists: a refused table leaves them in place.
    mta::tabledef_t* table = get_tabledef_manager().add_tabledef(mta::tabledef_type_enum::worksheet, name, range);
    if (!table)
        return nullptr;
    if (workbook)
        table->get_attr().id = id;
    get_merge_cell_manager().unmerge(range);
    if (style_name)
        table->set_style_name(style_name);

    xml_part_t* part = part_().create_child_part(part_constants_of(table_definition_part_t::kind).relationship_type, nullptr);
    static_cast<table_definition_t*>(part->get_component())->set_tabledef_name(name);

    const range_t stored = table->get_range();
    for (int32_t i = 0; i <= stored.last.col - stored.first.col; ++i)
        set_string(stored.first.row, stored.first.col + i, table->get_column_name(static_cast<std::size_t>(i)), true);
    return table;
}

mta::tabledef_t* worktable_t::rename_tabledef(std::string_view old_name, std::string_view new_name)
{
    const std::string previous(old_name);
    mta::tabledef_t* table = get_tabledef_manager().rename_tabledef(previous, new_name);
    if (!table)
        return nullptr;
    table_definition_t* part = find_table_part_(previous);
    if (!part)
        throw xqsheet_error("Fatal error: Cannot find a child table definition named ." + std::string(new_name) +
                            " in sub parts.");
    part->set_tabledef_name(new_name);
    return table;
}

bool worktable_t::delete_tabledef(std::string_view name)
{
    // The name may view the part's own copy, which goes with the part.
    const std::string key(name);
    table_definition_t* part = find_table_part_(key);
    if (!part)
        return false;
    if (const mta::tabledef_t* table = get_tabledef_manager().get_tabledef(key)) {
        // Clearing the values deletes the tables inside the range, this one included, and
        // their parts with them.
        const range_t range = table->get_range();
        delete_range_value(range);
        delete_range_style(range);
        get_tabledef_manager().delete_tabledef(key);
    }
    // A part whose table had already gone.
    if (table_definition_t* left = find_table_part_(key))
        part_().erase_subpart(&left->part_());
    return true;
}

void worktable_t::set_table_drop_watcher(std::function<void(std::string_view name)> watcher)
{
    m_table_drop_watcher = std::move(watcher);
}

void worktable_t::table_dropped_(std::string_view name)
{
    if (table_definition_t* part = find_table_part_(name))
        part_().erase_subpart(&part->part_());
    if (m_table_drop_watcher)
        m_table_drop_watcher(name);
}

table_definition_t* worktable_t::find_table_part_(std::string_view name) const
{
    for (const auto& child : part_().get_child_parts())
        if (child->get_kind() == table_definition_part_t::kind) {
            auto* component = static_cast<table_definition_t*>(child->get_component());
            if (component->get_tabledef_name() == name)
                return component;
        }
    return nullptr;
}

} // namespace xq
