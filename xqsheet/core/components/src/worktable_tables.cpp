#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/name_rules.h"
#include "common/include/runtime_message.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/error_value.h"
#include "mta/table/defined_names.h"
#include "mta/table/style/style_manager.h"
#include "number_format/general_text.h"
#include "number_format/shown_text.h"
#include "xqsheet/core/components/include/table_definition.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/query_table_part.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/part.h"

namespace xq {

namespace {

std::string number_text(const mta::style_manager_t* styles, const mta::cell_t& cell, double number, bool date1904)
{
    if (!styles)
        return numfmt::general_text(number);
    return numfmt::shown_text(styles->get_style_numfmt_code(cell.style_id()), number, date1904);
}

// A formula's date-time result in a cell without a date-time format shows as the built-in
// date format, with the time when it has one.
std::string datetime_text(const mta::style_manager_t* styles, const mta::cell_t& cell, double serial, bool date1904)
{
    if (styles && styles->is_datetime_format(styles->get_style_numfmt_code(cell.style_id()), serial))
        return number_text(styles, cell, serial, date1904);
    return numfmt::shown_text(serial == std::floor(serial) ? "m/d/yyyy" : "m/d/yyyy h:mm", serial, date1904);
}

// The text a cell shows: its text, a number or date through its number format, a boolean or
// error as a formula would, a formula its cached result; empty for an empty cell.
std::string shown_text(const mta::style_manager_t* styles, const mta::cell_t& cell, bool date1904)
{
    double number = 0;
    if (cell.get_num_value(&number))
        return number_text(styles, cell, number, date1904);
    const std::optional<mta::cell_value_t>& value = cell.value();
    if (!value)
        return {};
    if (const auto* text = std::get_if<std::string_view>(&*value))
        return std::string(*text);
    if (const bool* flag = std::get_if<bool>(&*value))
        return *flag ? "TRUE" : "FALSE";
    if (const auto* error = std::get_if<mta::error_value_enum>(&*value))
        return std::string(mta::error_value_text(*error));
    const auto* formula = std::get_if<const mta::formula::formula_cell*>(&*value);
    if (!formula || !(*formula)->has_value())
        return {};
    const mta::formula::formula_result_t& result = *(*formula)->get_formula_value();
    return std::visit(
        [&](const auto& cached) -> std::string {
            using T = std::decay_t<decltype(cached)>;
            if constexpr (std::is_same_v<T, double>)
                return number_text(styles, cell, cached, date1904);
            else if constexpr (std::is_same_v<T, std::string>)
                return cached;
            else if constexpr (std::is_same_v<T, bool>)
                return cached ? "TRUE" : "FALSE";
            else if constexpr (std::is_same_v<T, mta::formula::cached_datetime_t>)
                return datetime_text(styles, cell, cached.serial, date1904);
            else if constexpr (std::is_same_v<T, mta::formula::formula_error>)
                return std::string(mta::error_value_text(cached.get_err_value()));
            else
                return {};
        },
        result);
}

} // namespace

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
    if (!table_name_allowed(name, nullptr))
        return nullptr;
    if (!get_merge_cell_manager().can_unmerge(range)) {
        refuse("The range of the table conflicts with a merged cell range.");
        return nullptr;
    }
    // Taken first: running out of ids must leave no table behind.
    workbook_t* workbook = get_workbook_();
    const std::int32_t id = workbook ? workbook->next_table_id() : -1;
    // The manager refuses before it changes anything, so the merges inside go only once the
    // table exists: a refused table leaves them in place.
    mta::tabledef_t* table = get_tabledef_manager().add_tabledef(mta::tabledef_type_enum::worksheet, name, range,
                                                                 workbook ? std::optional(id) : std::nullopt);
    if (!table)
        return nullptr;
    get_merge_cell_manager().unmerge(range);
    if (style_name)
        table->set_style_name(style_name);

    xml_part_t* part = part_().create_child_part(part_constants_of(table_definition_part_t::kind).relationship_type, nullptr);
    part->as<table_definition_part_t>().table().set_tabledef_name(name);

    // Headers typed before the table was made name its columns. A cell that already shows its
    // column's name as text keeps it (a rich text its runs); the others are written.
    const range_t stored = table->get_range();
    const bool date1904 = workbook && workbook->is_date1904();
    std::vector<std::string> headers;
    bool typed = false;
    for (int32_t col = stored.first.col; col <= stored.last.col; ++col) {
        headers.push_back(shown_text(get_style_manager(), get_cell(stored.first.row, col), date1904));
        typed = typed || !headers.back().empty();
    }
    if (typed)
        table->name_columns_after(headers);
    for (int32_t i = 0; i <= stored.last.col - stored.first.col; ++i) {
        const std::string_view name = table->get_column_name(static_cast<std::size_t>(i));
        const mta::cell_t header = get_cell(stored.first.row, stored.first.col + i);
        const bool text = header.value_type() == mta::cell_value_type::text || header.value_type() == mta::cell_value_type::rich_text;
        if (!text || header.get_text() != name)
            set_string(stored.first.row, stored.first.col + i, name, true);
    }
    return table;
}

mta::tabledef_t* worktable_t::rename_tabledef(std::string_view old_name, std::string_view new_name)
{
    const std::string previous(old_name);
    if (!table_name_allowed(new_name, get_tabledef_manager().get_tabledef(previous)))
        return nullptr;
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

std::optional<std::string> worktable_t::set_table_display_name(std::string_view name, std::string_view display)
{
    std::string key(name);
    mta::tabledef_t* table = get_tabledef_manager().get_tabledef(key);
    if (!table || !table_name_allowed(display, table))
        return std::nullopt;
    // Files written by spreadsheet programs keep the two equal; ignoring case, as both reserve
    // their names so.
    const bool follows = table->called(key) && display != key;
    table->rename(display);
    if (follows && rename_tabledef(key, display))
        key = display;
    return key;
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
        // Dropping the table takes its part.
        get_tabledef_manager().delete_tabledef(key);
        return true;
    }
    // A part whose table had already gone.
    part_().erase_subpart(&part->part_());
    return true;
}

bool worktable_t::table_name_taken(std::string_view name, const mta::tabledef_t* except) const
{
    const auto held_here = [&](const worktable_t& worktable) {
        return worktable.get_tabledef_manager().name_held(name, except);
    };
    const workbook_t* workbook = get_workbook_();
    if (!workbook)
        return held_here(*this);
    for (std::uint64_t i = 0; i < workbook->get_worksheet_count(); ++i) {
        const worksheet_t* sheet = workbook->get_worksheet(i);
        if (const worktable_t* worktable = sheet ? sheet->get_active_worktable() : nullptr; worktable && held_here(*worktable))
            return true;
    }
    return false;
}

bool worktable_t::table_name_allowed(std::string_view name, const mta::tabledef_t* except) const
{
    if (const std::string problem = name_problem(name, "A table name"); !problem.empty())
        return refuse(problem);
    // Formulas name tables and defined names alike, so one name serves one of them only.
    const mta::defined_name_manager* names = get_defined_name_manager();
    if (table_name_taken(name, except) || (names && names->name_exists(name)))
        return refuse("The name is already used by a table or a defined name of the workbook.");
    return true;
}

void worktable_t::set_table_drop_watcher(std::function<void(std::string_view name)> watcher)
{
    m_table_drop_watcher = std::move(watcher);
}

void worktable_t::table_dropped_(std::string_view name, std::int32_t id)
{
    // A table dropped as it is read (a malformed part) has no part under its name yet.
    if (table_definition_t* part = find_table_part_(name)) {
        part_().erase_subpart(&part->part_());
        if (workbook_t* workbook = get_workbook_())
            workbook->part_().as<workbook_part_t>().drop_table_filters(std::span(&id, 1));
    }
    if (m_table_drop_watcher)
        m_table_drop_watcher(name);
}

void worktable_t::table_columns_changed_(std::string_view name, mta::tabledef_t& table, const mta::column_change_t& change)
{
    const table_definition_t* part = find_table_part_(name);
    if (!part)
        return;
    for (const auto& child : part->part_().get_child_parts())
        if (child->get_kind() == query_table_part_t::kind)
            child->as<query_table_part_t>().follow_columns(table, change);
    // A slicer over a deleted column has nothing left to filter.
    workbook_t* workbook = change.removed.empty() ? nullptr : get_workbook_();
    if (!workbook)
        return;
    std::vector<std::int64_t> removed;
    for (const mta::tabledef_column_t& column : change.removed)
        removed.push_back(column.id);
    workbook->part_().as<workbook_part_t>().drop_table_column_filters(table.get_attr().id, removed);
}

table_definition_t* worktable_t::find_table_part_(std::string_view name) const
{
    // The parts named under this worktable are filed; one it took from elsewhere is walked to.
    if (table_definition_t* part = m_table_parts->find(name); part && part->part_().get_parent() == &part_())
        return part;
    for (const auto& child : part_().get_child_parts())
        if (child->get_kind() == table_definition_part_t::kind) {
            table_definition_t& component = child->as<table_definition_part_t>().table();
            if (component.get_tabledef_name() == name)
                return &component;
        }
    return nullptr;
}

} // namespace xq
