/*
 * Keeps every text that refers to this sheet or its tables right after a change: its lines
 * inserted or deleted, its tables dropped or renamed, a table column renamed, the sheet renamed or
 * removed. Each change builds a reference_visitor that decides, for each parsed reference, whether
 * to move it, rename a part of it or mark it deleted. It hands that visitor to
 * rewrite_workbook_references_, which walks the formulas, hyperlinks, feature references and
 * defined names of the sheets that may refer. called_tables maps the table names a visitor cares
 * about to target numbers, and add_namesakes_ widens it across the workbook.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "common/include/exact_first.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/reference_shift.h"
#include "mta/table/cell/column.h"
#include "mta/table/defined_names.h"
#include "mta/table/formula_model/formula_model_context.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/table/called_tables.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_name_index.h"
#include "mta/table/utils/drawing/image/table_image.h"

namespace xq::mta {

using formula::formula_cell;
using formula::formula_prop_t;
using formula::formula_type_enum;
using formula::reference_visitor;
using formula::text_reference;

namespace {

// Refusal text shared by keeps_arrays_whole_ and holds_arrays_whole.
constexpr const char* array_cut = "You can't change part of an array.";

// References into the edited sheet follow its lines.
reference_visitor follow_edit(const formula::line_shift_t& shift)
{
    // The shift is copied into the visitor, so the visitor stays valid after follow_edit returns;
    // a range that shift_range cannot place is marked deleted instead of kept.
    return [shift](text_reference& ref) {
        if (const std::optional<range_t> moved = formula::shift_range(ref.range, shift))
            ref.range = *moved;
        else
            ref.deleted = true;
    };
}

// Whether the texts of the shared formula's members are still copies of its master's.
bool still_shared(formula::model_context& context, const formula_cell& master, const std::vector<formula_cell*>& members)
{
    // Each member but the master is compared with the master's text rewritten as if copied by the
    // member's offset: a master at row 2, col 3 and a member at row 5, col 3 give copied_by(3, 0).
    // One mismatch ends the sharing.
    for (const formula_cell* member : members) {
        if (member == &master)
            continue;
        const coord_t& at = member->coordinate();
        const coord_t& from = master.coordinate();
        const std::optional<std::string> copy = formula::rewrite_references(
            context, at.table_id, master.get_expr(), formula::copied_by(at.row - from.row, at.col - from.col));
        // When the rewrite gives nothing, the member must equal the master's text itself.
        if (copy.value_or(std::string(master.get_expr())) != member->get_expr())
            return false;
    }
    return true;
}

// An array formula's cells follow the edit with its master.
void follow_array(formula_cell& cell, const formula::line_shift_t& shift)
{
    formula_prop_t prop = cell.get_prop();
    // The property is written back only when follow_range reports true.
    if (formula::follow_range(prop.ref, shift))
        cell.set_prop__(prop);
}

// Names formulas still call tables by while a walk rewrites them, forgotten after it.
class passing_names {
public:
    // Replaces the held vector's contents with the names; the destructor empties the vector rather
    // than restoring what it held before.
    passing_names(std::vector<std::string>& held, std::vector<std::string> names) : m_held(held)
    {
        m_held = std::move(names);
    }
    ~passing_names() { m_held.clear(); }
    passing_names(const passing_names&) = delete;
    passing_names& operator=(const passing_names&) = delete;

private:
    std::vector<std::string>& m_held;
};

// The walk's index of table names lent to every sheet whose formulas the walk reads, and taken
// back after it.
class lent_names {
public:
    // Points each holder at names, saving the pointer it held; the destructor puts every saved
    // pointer back. names must outlive this object.
    lent_names(std::vector<const table_name_index**> holders, const table_name_index& names)
        : m_holders(std::move(holders))
    {
        for (const table_name_index** holder : m_holders)
            m_before.push_back(std::exchange(*holder, &names));
    }
    ~lent_names()
    {
        for (std::size_t i = 0; i < m_holders.size(); ++i)
            *m_holders[i] = m_before[i];
    }
    lent_names(const lent_names&) = delete;
    lent_names& operator=(const lent_names&) = delete;

private:
    std::vector<const table_name_index**> m_holders;
    std::vector<const table_name_index*> m_before;
};

// The sheet's tables by their cells, indexed once for a walk, so that a formula finds the table it
// stands in without a look at every table.
range_index<const tabledef_t*> tables_by_cells(const tabledef_manager_t& tables)
{
    // One entry per table definition: its range and the definition.
    std::vector<std::pair<range_t, const tabledef_t*>> entries;
    for (const auto& [name, def] : tables.tabledef())
        entries.emplace_back(def->get_range(), def);
    range_index<const tabledef_t*> index;
    index.assign(std::move(entries));
    return index;
}

// Turns the cell into a plain formula that keeps its text: type normal, no shared index, no
// covered range.
void unshare(formula_cell& cell)
{
    formula_prop_t prop = cell.get_prop();
    prop.t = formula_type_enum::normal;
    prop.si = 0;
    prop.ref = range_t();
    cell.set_prop__(prop);
}

} // namespace

// Collects the range of each array formula whose range overlaps the box.
std::vector<range_box> Table::array_ranges_over(const range_box& box) const
{
    std::vector<range_box> found;
    const auto visit = [&](const formula_cell& cell) {
        const formula_prop_t& prop = cell.get_prop();
        if (prop.t != formula_type_enum::array)
            return;
        const range_box array(prop.ref);
        if (array.overlaps(box))
            found.push_back(array);
    };
    // An array's formula sits in its first cell, so none right of the box reaches into it.
    const column_container& cells = columns();
    // Columns are numbered from 1. The max keeps a negative last column from becoming a huge
    // unsigned bound, and the min stops at the columns the sheet has: a box ending at column 5 on
    // a sheet of 3 columns visits columns 1 to 3.
    const auto last = std::min(cells.size(), static_cast<std::size_t>(std::max(box.last_col, 0)));
    // The visitor is wrapped once, not once per column.
    const std::function<void(formula_cell&)> visit_each = visit;
    for (std::size_t col = 1; col <= last; ++col)
        if (const Column* column = cells.get_column(static_cast<int64_t>(col)))
            column->for_each_formula_cell(visit_each);
    return found;
}

// Whether the line edit leaves every array formula in its band whole; if not, the edit is refused
// with array_cut.
bool Table::keeps_arrays_whole_(const line_edit_t& edit) const
{
    const range_box band = edit.band(last_row(), last_col());
    // Part of it would move and part stay, or it would lose or gain only some lines.
    const auto cut = [&](const range_box& array) {
        // first and last run along the edited lines, cross_first and cross_last across them, so
        // one test serves both rows and columns.
        const int32_t first = edit.rows ? array.first_row : array.first_col;
        const int32_t last = edit.rows ? array.last_row : array.last_col;
        const int32_t cross_first = edit.rows ? array.first_col : array.first_row;
        const int32_t cross_last = edit.rows ? array.last_col : array.last_row;
        // An array is whole when, across the edit, it lies within the edit's cross span, and,
        // along the edit, it starts at or after the first edited line. It must also meet one of
        // these: the edit inserts, it starts after the last edited line, or it ends by that line.
        // Deleting rows 5 to 7 under an array on rows 6 to 9 meets none of the three, so the edit
        // is refused.
        return !(cross_first >= edit.cross_first && cross_last <= edit.cross_last && first >= edit.first
                 && (edit.insert || first > edit.last() || last <= edit.last()));
    };
    return std::ranges::none_of(array_ranges_over(band), cut) || refuse(array_cut);
}

// Refuses with array_cut when an array formula overlapping the box reaches outside it.
bool Table::holds_arrays_whole(const range_box& box) const
{
    const auto cut = [&](const range_box& array) { return !array.inside(box); };
    return std::ranges::none_of(array_ranges_over(box), cut) || refuse(array_cut);
}

std::optional<std::string> Table::rewrite_text_(std::string_view text, const reference_visitor& visit) const
{
    // References are read relative to this sheet's id.
    return formula::rewrite_references(*m_context, m_id, text, visit);
}

reference_visitor Table::in_table_(const tabledef_t* holder, const reference_visitor& visit)
{
    // The holder is copied but visit is held by reference, so the returned visitor must not
    // outlive it. A structured reference with no table name gets the holder's name before visit
    // sees it, so visitors that match by table name treat "[Q1]" inside Sales like "Sales[Q1]".
    return [holder, &visit](text_reference& ref) {
        if (ref.table && ref.table->table_name.empty() && holder)
            ref.table->table_name = holder->get_display_name();
        visit(ref);
    };
}

bool Table::rewrite_formula_(formula_cell& cell, const tabledef_t* holder, const reference_visitor& visit)
{
    const std::optional<std::string> text = formula::rewrite_references(*m_context, m_id, cell.get_expr(),
                                                                         in_table_(holder, visit), !cell.tokens().empty());
    // A failed rewrite leaves the cell's text as it was.
    if (!text)
        return false;
    m_formula_model->retext(cell, *text);
    return true;
}

void Table::settle_shared_formulas_(const std::vector<formula_cell*>& members, bool moved)
{
    // Ordered by index, so that the outcome never depends on hash order.
    std::map<int32_t, std::vector<formula_cell*>> groups;
    // Members are grouped by shared index; the list holds only the cells of one sheet's walk.
    for (formula_cell* cell : members)
        groups[cell->get_prop().si].push_back(cell);
    for (auto& [si, group] : groups) {
        const auto master = std::ranges::find_if(group, [](const formula_cell* cell) { return cell->get_prop().shared_master(); });
        // A group with no master, or whose members are no longer copies of the master, becomes
        // plain formulas cell by cell.
        if (master == group.end() || !still_shared(*m_context, **master, group)) {
            for (formula_cell* cell : group)
                unshare(*cell);
            continue;
        }
        // When no cells moved, the master's covered range still holds.
        if (!moved)
            continue;
        formula_prop_t prop = (*master)->get_prop();
        range_t& cover = prop.ref;
        const coord_t& first = group.front()->coordinate();
        // The covered range is rebuilt as the box around the members: cells at (2,3), (5,3) and
        // (4,4) give (2,3) to (5,4).
        cover = range_t(ref_t(first.row, first.col), ref_t(first.row, first.col));
        for (const formula_cell* cell : group) {
            const coord_t& at = cell->coordinate();
            cover.first.row = std::min(cover.first.row, at.row);
            cover.first.col = std::min(cover.first.col, at.col);
            cover.last.row = std::max(cover.last.row, at.row);
            cover.last.col = std::max(cover.last.col, at.col);
        }
        (*master)->set_prop__(prop);
    }
}

// visit sees each parsed reference of each text reached; edit, when given, is this sheet's line
// edit; naming, when given, limits the walk to texts naming its tables.
void Table::rewrite_workbook_references_(const reference_visitor& visit, const line_edit_t* edit,
                                         const table_name_index* naming)
{
    // Only tables that may hold texts naming others are walked, with this one in its place. Every
    // table holding a table definition is among them, so their names are all the workbook's.
    std::vector<Table*> tables = m_registered ? m_registry.get_referring_tables(m_group_key) : std::vector<Table*>{};
    // lower_bound needs the list in id order, as the registry returns it; this sheet is inserted
    // at its place when it is not among the referring ones.
    if (const auto at = std::ranges::lower_bound(tables, m_id, {}, &Table::get_id); at == tables.end() || *at != this)
        tables.insert(at, this);
    // The names are gathered once: every formula of the walk is read with them. A walk for some
    // tables only reads the few texts naming them, as the workbook resolves names, and gathers
    // none, so that it costs what those texts cost.
    table_name_index names;
    std::vector<const table_name_index**> lenders;
    // With naming given, nothing is gathered and no holder is lent, so lent_names changes nothing.
    if (!naming)
        for (Table* table : tables) {
            names.add_tables(table->m_tabledefs);
            // Passing names keep in the walk the texts that still name a dropped or former table
            // name, though no definition has that name any more.
            for (const std::string& name : table->m_passing_names)
                names.add(name);
            lenders.push_back(&table->m_walk_names);
        }
    // Declared after names, so the holders are restored before names is destroyed.
    const lent_names lent(std::move(lenders), names);
    // Another sheet's formula reaches this one only through a sheet name or a table's.
    const auto reaches = [&](std::string_view text, bool own) {
        if (naming)
            return naming->named_in(text);
        // This sheet's own formulas are always read; another sheet's only when the text has "!" or
        // "[" or names a table as a word, so "=A1+1" there is skipped.
        return own || text.find_first_of("![") != std::string_view::npos || names.named_in(text);
    };
    for (Table* table : tables) {
        const bool own = table == this;
        // The sheet's tables by their cells, indexed at the first formula that may need them.
        std::optional<range_index<const tabledef_t*>> holders;
        // The table a formula stands in, which a reference without a table name ("[Q1]") names.
        const auto holder_of = [&](const formula_cell& cell) {
            const tabledef_t* holder = nullptr;
            // Only a text with "[" can hold a structured reference, so other cells never build the
            // index.
            if (cell.get_expr().find('[') == std::string_view::npos)
                return holder;
            if (!holders)
                holders = tables_by_cells(table->m_tabledefs);
            const coord_t& at = cell.coordinate();
            // When several tables overlap the cell, the last one reported is taken.
            holders->for_each_overlap(range_t(at.row, at.col, at.row, at.col),
                                      [&holder](const tabledef_t* def) { holder = def; });
            return holder;
        };
        std::vector<formula_cell*> shared;
        bool shared_changed = false;
        const auto visit_cell = [&](formula_cell& cell) {
            // On the edited sheet, an array formula's covered range follows the edit even when its
            // text is not rewritten.
            if (own && edit && cell.get_prop().t == formula_type_enum::array)
                follow_array(cell, edit->shift_of(m_id));
            const bool is_shared = cell.get_prop().t == formula_type_enum::shared;
            // Every shared cell is gathered, reached or not, so settling compares whole groups.
            if (is_shared)
                shared.push_back(&cell);
            if (!reaches(cell.get_expr(), own))
                return;
            // Only a rewrite of a shared cell's text calls for settling.
            if (table->rewrite_formula_(cell, holder_of(cell), visit) && is_shared)
                shared_changed = true;
        };
        const column_container& columns = table->columns();
        const std::function<void(formula_cell&)> visit_each = visit_cell;
        for (std::size_t col = 1; col <= columns.size(); ++col)
            if (const Column* column = columns.get_column(static_cast<int64_t>(col)))
                column->for_each_formula_cell(visit_each);
        // Settling also runs after an edit of this sheet, whose moved cells need new covered
        // ranges.
        if (shared_changed || (own && edit))
            table->settle_shared_formulas_(shared, own && edit);
        table->m_hyperlinks.rewrite_locations([&](std::string_view location) -> std::optional<std::string> {
            // With naming, a location that names none of its tables is kept unchanged.
            if (naming && !naming->named_in(location))
                return std::nullopt;
            return table->rewrite_text_(location, visit);
        });
        // Feature references of other sheets get no edit, since the lines moved only on this
        // sheet.
        table->rewrite_feature_references_(visit, own ? edit : nullptr);
    }
    if (defined_name_manager* names = get_defined_name_manager())
        names->rewrite(
            [&](std::string_view expr) -> std::optional<std::string> {
                if (naming && !naming->named_in(expr))
                    return std::nullopt;
                // Defined names are rewritten with sheet id 0; the second callback parses a
                // rewritten expression through this sheet's formula model.
                return formula::rewrite_references(*m_context, 0, expr, visit);
            },
            [&](std::string_view expr) { return m_formula_model->parse_formula_expr(m_cursor, expr, false); });
}

// A snapshot of each table: display name, place and column names in order. follow_edit_
// binary-searches the list by place, so the definitions must come in ascending place order.
Table::table_columns Table::table_columns_() const
{
    table_columns tables;
    for (const auto& [name, def] : m_tabledefs.tabledef()) {
        std::vector<std::string> columns;
        for (std::size_t i = 0; i < def->get_column_num(); ++i)
            columns.emplace_back(def->get_column_name(i));
        tables.push_back({std::string(def->get_display_name()), def->added_place(), std::move(columns)});
    }
    return tables;
}

// Adds to called every table on every sheet of the group that spelled_like returns for one of the
// names, with that sheet's id and the table's place; an unregistered sheet searches only itself.
void Table::add_namesakes_(called_tables& tables, const std::vector<std::string_view>& names) const
{
    if (names.empty())
        return;
    const std::vector<Table*> sheets = m_registered ? m_registry.get_tables(m_group_key) : std::vector<Table*>{};
    const auto add_sheet = [&](const Table& sheet) {
        for (const std::string_view name : names)
            for (const tabledef_t* def : sheet.m_tabledefs.spelled_like(name))
                tables.add(def->get_display_name(), {sheet.m_id, def->added_place()});
    };
    if (sheets.empty())
        add_sheet(*this);
    for (const Table* sheet : sheets)
        add_sheet(*sheet);
}

void Table::follow_edit_(const line_edit_t& edit, const table_columns& before)
{
    // Comments, hyperlinks and images move first; then the tables' state after the edit is read.
    move_anchored_(edit);
    const table_columns after = table_columns_();
    // The tables the edit dropped and those it took columns from, each with its columns after
    // (none for a dropped one); the formulas calling a dropped table by its name alone are read
    // with it.
    struct reached {
        const table_columns_entry* was;
        const std::vector<std::string>* columns;
    };
    std::vector<reached> targets;
    called_tables called;
    std::vector<std::string_view> names;
    std::vector<std::string> dropped;
    for (const table_columns_entry& was : before) {
        // The same place after the edit means the same table.
        const auto is = std::ranges::lower_bound(after, was.place, {}, &table_columns_entry::place);
        const bool kept = is != after.end() && is->place == was.place;
        // Used only when kept, so is is never dereferenced at end().
        const auto lost = [&](const std::string& column) { return std::ranges::find(is->columns, column) == is->columns.end(); };
        // A table kept with all its columns needs no rewrite.
        if (kept && std::ranges::none_of(was.columns, lost))
            continue;
        // Its target number is its index in targets.
        called.add(was.name, {m_id, was.place}, static_cast<int>(targets.size()));
        names.push_back(was.name);
        // targets points into before, which the caller holds, and into after, a local that
        // outlives the walk.
        targets.push_back({&was, kept ? &is->columns : nullptr});
        if (!kept)
            dropped.push_back(was.name);
    }
    add_namesakes_(called, names);
    // Dropped names stay in the walk's index while the formulas naming them are rewritten.
    const passing_names passing(m_passing_names, std::move(dropped));
    const reference_visitor shift = follow_edit(edit.shift_of(m_id));
    rewrite_workbook_references_(
        [&](text_reference& ref) {
            // Plain references follow the line shift; structured ones are not shifted here.
            if (!ref.table) {
                shift(ref);
                return;
            }
            const int target = called.called(ref.table->table_name);
            // A table that was neither dropped nor narrowed is left as is.
            if (target < 0)
                return;
            const reached& table = targets[static_cast<std::size_t>(target)];
            // A column named as it was called before the edit, gone since.
            const auto lost = [&](const std::string& column) {
                const std::vector<std::string>& was = table.was->columns;
                const auto named = find_exact_first(was.begin(), was.end(), column,
                                                    [](const std::string& name) -> std::string_view { return name; });
                // An empty column names no column; a name found among the former columns is lost
                // when the table's columns after the edit lack it.
                return !column.empty() && named != was.end() && std::ranges::find(*table.columns, *named) == table.columns->end();
            };
            // Sales with columns Q1, Q2 and Q3 losing Q2: "Sales[Q2]" is marked deleted and
            // "Sales[Q1]" is not, while every reference to a dropped table is marked deleted.
            ref.deleted = !table.columns || lost(ref.table->first_column) || lost(ref.table->second_column);
        },
        &edit);
}

void Table::drop_tables_from_references_(const std::vector<const tabledef_t*>& tables)
{
    // gone is passed as naming, so the walk reads only the texts naming a dropped table and
    // gathers no index.
    table_name_index gone;
    called_tables called;
    std::vector<std::string_view> names;
    for (const tabledef_t* table : tables) {
        gone.add(table->get_display_name());
        called.add(table->get_display_name(), {m_id, table->added_place()}, 0);
        names.push_back(table->get_display_name());
    }
    add_namesakes_(called, names);
    rewrite_workbook_references_(
        [&called](text_reference& ref) {
            // Every table added has target 0, so any reference resolving to one of them is marked
            // deleted.
            if (ref.table && called.called(ref.table->table_name) >= 0)
                ref.deleted = true;
        },
        nullptr, &gone);
}

void Table::rename_in_references_(std::string_view new_name)
{
    const int32_t id = m_id;
    const std::string name(new_name);
    rewrite_workbook_references_(
        [id, &name](text_reference& ref) {
            // Only references into this sheet that already write a sheet name get the new one;
            // those without a sheet name stay without.
            if (ref.range.first.table_id == id && !ref.sheet.empty())
                ref.sheet = name;
        },
        nullptr);
}

void Table::rename_table_column_in_references_(const tabledef_t& table, std::size_t position, std::string_view before)
{
    called_tables called;
    called.add(table.get_display_name(), {m_id, table.added_place()}, 0);
    add_namesakes_(called, {table.get_display_name()});
    // The table already carries the new name at position.
    const std::string new_name(table.get_column_name(position));
    // The position of the column a written name called, the renamed one still under its former name.
    const auto named_before = [&](std::string_view column) {
        const auto positions = std::views::iota(std::size_t{0}, table.get_column_num());
        const auto named = find_exact_first(positions.begin(), positions.end(), column, [&](std::size_t i) {
            return i == position ? before : table.get_column_name(i);
        });
        // When nothing is found, the column count is returned, which never equals a valid
        // position. With columns A, B, C and B renamed to D, "T[B]" finds 1 and becomes "T[D]"; a
        // former "T[D]" finds nothing, since position 1 answers to B, and is left untouched.
        return named == positions.end() ? table.get_column_num() : *named;
    };
    rewrite_workbook_references_(
        [&](text_reference& ref) {
            if (!ref.table || called.called(ref.table->table_name) != 0)
                return;
            // Both written column names are checked, so either end of a column span that names the
            // renamed column follows it.
            for (std::string* named : {&ref.table->first_column, &ref.table->second_column})
                if (!named->empty() && named_before(*named) == position)
                    *named = new_name;
        },
        nullptr);
}

void Table::rename_table_in_references_(const tabledef_t& table, std::string_view before)
{
    called_tables called;
    // The table already has its new name, so called looks up the former one.
    called.add(before, {m_id, table.added_place()}, 0);
    add_namesakes_(called, {before});
    const std::string new_name(table.get_display_name());
    // The texts are read with the former name and parsed again with the new one.
    const passing_names passing(m_passing_names, {std::string(before)});
    rewrite_workbook_references_(
        [&](text_reference& ref) {
            // References resolving to the former name take the table's new display name.
            if (ref.table && called.called(ref.table->table_name) == 0)
                ref.table->table_name = new_name;
        },
        nullptr);
}

// For a sheet being removed, every reference into it, by sheet name or through one of its tables,
// is marked deleted.
void Table::drop_from_references_(std::string_view before, std::string_view after)
{
    const int32_t id = m_id;
    called_tables own;
    std::vector<std::string_view> names;
    for (const auto& [key, def] : m_tabledefs.tabledef()) {
        own.add(def->get_display_name(), {m_id, def->added_place()}, 0);
        names.push_back(def->get_display_name());
    }
    add_namesakes_(own, names);
    rewrite_workbook_references_(
        [&own, id, before, after](text_reference& ref) {
            if (!(ref.table ? own.called(ref.table->table_name) >= 0 : ref.range.first.table_id == id && !ref.sheet.empty()))
                return;
            ref.deleted = true;
            // A span end also gets a neighbour's name as its sheet: the first end gets after, the
            // last end gets before. A reference that is no span end, or one whose neighbour is
            // empty, carries only the deletion mark.
            const std::string_view neighbour = ref.end == text_reference::span_end::first  ? after
                                               : ref.end == text_reference::span_end::last ? before
                                                                                            : std::string_view{};
            if (!neighbour.empty())
                ref.sheet = neighbour;
        },
        nullptr);
}

void Table::move_anchored_(const line_edit_t& edit)
{
    const formula::line_shift_t shift = edit.shift_of(m_id);
    // The edited lines within the edit's cross span, as a range of rows or of columns.
    const range_t moved = edit.rows ? range_t(edit.first, edit.cross_first, edit.last(), edit.cross_last)
                                    : range_t(edit.cross_first, edit.first, edit.cross_last, edit.last());
    // Comments shift down or right on insert and up or left on delete, by the edited range.
    if (edit.insert)
        edit.rows ? m_comments.shift_down(moved) : m_comments.shift_right(moved);
    else
        edit.rows ? m_comments.shift_up(moved) : m_comments.shift_left(moved);
    m_hyperlinks.follow(shift);
    // Images follow only when the sheet has an image manager.
    if (image::table_image_manager* images = get_image_manager())
        images->follow(m_id, shift);
}

} // namespace xq::mta
