/*
 * Each public call here takes the contents mutex through api::locked_call and forwards to the
 * worktable model or one of its managers: merged cells, row and column outlines, defined names,
 * protection and hyperlinks. Checks that need no sheet state, such as null or malformed text, run
 * before the lock. Checks against sheet contents run inside it. Failures are reported through
 * refuse, whose false result many methods return directly. Each reader passes locked_call the
 * fallback value it returns, usually 0, false or null. Indexes are positions checked against a
 * manager's current size on every call.
 */
#include <cstdint>
#include <string_view>

#include "api/corners.h"
#include "api/handle_frame.h"
#include "api/public_enums.h"
#include "api/worktable_impl.h"
#include "common/include/runtime_message.h"
#include "common/include/text_caps.h"
#include "mta/table/defined_names.h"
#include "xqsheet/core/components/include/worktable.h"

// The worktable handle's sheet features: merged ranges, outline groups, defined names, sheet
// protection with its editable ranges, and hyperlinks.
namespace xq {

namespace {

// The name at the index, or null when the index lies outside the list.
bool listed(const mta::defined_name_manager* names, int index)
{
    // True only for a non-null manager and an index from 0 to size minus 1. The sign test keeps
    // negative indexes out before the unsigned compare with size().
    return names && index >= 0 && static_cast<std::uint64_t>(index) < names->size();
}

int outline_level(const mta::table_outline& outline, int line, bool* collapsed)
{
    // The flag is a local so that get_level always has somewhere to write. The caller's pointer is
    // written only when one is given.
    bool flag = false;
    const int level = outline.get_level(line, flag);
    if (collapsed)
        *collapsed = flag;
    return level;
}

} // namespace

int iWorktable_impl::merged_num() const
{
    // The manager's count is narrowed to int for the public interface. 0 is the fallback.
    return api::locked_call(m_contents->mutex, 0,
                            [this] { return static_cast<int>(m_worktable.get_merge_cell_manager().merge_count()); });
}

bool iWorktable_impl::merged_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const
{
    return api::locked_call(m_contents->mutex, false, [&] {
        range_t range;
        // When the index names no merged range, the out-pointers are left untouched. Only a found
        // range reaches put_corners.
        if (!m_worktable.get_merge_cell_manager().merged_range(index, range))
            return false;
        api::put_corners(range, first_row, first_col, last_row, last_col);
        return true;
    });
}

bool iWorktable_impl::merge(int first_row, int first_col, int last_row, int last_col)
{
    // The range is built before the lock, as it needs no sheet state. The manager's merge call
    // alone decides success.
    const range_t range = api::ordered_range(first_row, first_col, last_row, last_col);
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.get_merge_cell_manager().merge(range, false); });
}

bool iWorktable_impl::unmerge(int row, int col)
{
    // Unlike merged_range, unmerging is addressed by a cell position, not by an index into the
    // merged list.
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.get_merge_cell_manager().unmerge(row, col); });
}

void iWorktable_impl::group_rows(int first, int last, bool collapsed)
{
    // Grouping goes through the worktable with the collapsed flag. Ungrouping, below, works on the
    // row outline itself.
    api::locked_call(m_contents->mutex, [&] { m_worktable.group_rows(first, last, collapsed); });
}

void iWorktable_impl::ungroup_rows(int first, int last)
{
    api::locked_call(m_contents->mutex, [&] { m_worktable.get_row_outline().ungroup(first, last); });
}

void iWorktable_impl::group_cols(int first, int last, bool collapsed)
{
    api::locked_call(m_contents->mutex, [&] { m_worktable.group_cols(first, last, collapsed); });
}

void iWorktable_impl::ungroup_cols(int first, int last)
{
    api::locked_call(m_contents->mutex, [&] { m_worktable.get_col_outline().ungroup(first, last); });
}

int iWorktable_impl::row_outline_level(int row, bool* collapsed) const
{
    // Gives the row's outline level and, through the optional pointer, its collapsed state. 0 is
    // the fallback.
    return api::locked_call(m_contents->mutex, 0, [&] { return outline_level(m_worktable.get_row_outline(), row, collapsed); });
}

int iWorktable_impl::col_outline_level(int col, bool* collapsed) const
{
    return api::locked_call(m_contents->mutex, 0, [&] { return outline_level(m_worktable.get_col_outline(), col, collapsed); });
}

int iWorktable_impl::max_row_outline_level() const
{
    return api::locked_call(m_contents->mutex, 0, [this] { return m_worktable.get_row_outline().max_level(); });
}

int iWorktable_impl::max_col_outline_level() const
{
    return api::locked_call(m_contents->mutex, 0, [this] { return m_worktable.get_col_outline().max_level(); });
}

void iWorktable_impl::delete_row_outline()
{
    // remove_all clears the row outline in one call. ungroup_rows, by contrast, takes a span.
    api::locked_call(m_contents->mutex, [this] { m_worktable.get_row_outline().remove_all(); });
}

void iWorktable_impl::delete_col_outline()
{
    api::locked_call(m_contents->mutex, [this] { m_worktable.get_col_outline().remove_all(); });
}

bool iWorktable_impl::group_summary_below() const
{
    // Both summary flags live in the worktable's one outline-flags record. The setters below write
    // that record in place under the same lock.
    return api::locked_call(m_contents->mutex, false, [this] { return m_worktable.get_outline_flags().summaryBelow; });
}

void iWorktable_impl::set_group_summary_below(bool below)
{
    api::locked_call(m_contents->mutex, [&] { m_worktable.get_outline_flags().summaryBelow = below; });
}

bool iWorktable_impl::group_summary_right() const
{
    return api::locked_call(m_contents->mutex, false, [this] { return m_worktable.get_outline_flags().summaryRight; });
}

void iWorktable_impl::set_group_summary_right(bool right)
{
    api::locked_call(m_contents->mutex, [&] { m_worktable.get_outline_flags().summaryRight = right; });
}

// Read under the mutex too: another operation of this handle may be adding a name meanwhile.
bool iWorktable_impl::defined_mame_exists(const char* name) const
{
    // A null name is answered false without taking the lock.
    if (!name)
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        const mta::defined_name_manager* names = m_worktable.get_defined_name_manager();
        // A null manager means no name exists.
        return names && names->name_exists(name);
    });
}

bool iWorktable_impl::set_defined_name(const char* name, const char* expression, const char* local_sheet)
{
    // Both texts are checked for null and valid UTF-8 before the lock, so a bad argument never
    // waits on the mutex.
    if (!name)
        return refuse("The defined name can not be empty.");
    if (!expression)
        return refuse("The defined name expression can not be empty.");
    if (!valid_utf8(name, "A defined name") || !valid_utf8(expression, "A defined name's expression"))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        // A sheet id of -1 marks a workbook-wide name. The readers below test get_local_id against
        // the same -1.
        mta::defined_name_key key{name, -1};
        if (local_sheet) {
            // Only this workbook's sheets: another open document may have a sheet of that name.
            const mta::Table* sheet = m_worktable.get_workbook_table(local_sheet);
            if (!sheet)
                return refuse("No such local name.");
            // The key takes the sheet's id, not its name, so the defined name is scoped to that
            // sheet.
            key.local_sheet_id = sheet->get_id();
        }
        // Formulas name tables and defined names alike, so one name serves one of them only.
        if (m_worktable.table_name_taken(name, nullptr))
            return refuse("The name is already used by a table or a defined name of the workbook.");
        // The worktable stores the key with its expression, and its result is the call's result.
        return m_worktable.set_defined_name(key, expression);
    });
}

int iWorktable_impl::defined_mame_num() const
{
    return api::locked_call(m_contents->mutex, 0, [this] { return static_cast<int>(m_worktable.get_defined_name_num()); });
}

const char* iWorktable_impl::get_defined_mame(int index, bool* is_local) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        const mta::defined_name_manager* names = m_worktable.get_defined_name_manager();
        if (!listed(names, index))
            return nullptr;
        const auto position = static_cast<std::uint64_t>(index);
        // is_local is written only for an index that lies in the list. A name counts as local when
        // its sheet id is anything other than -1.
        if (is_local)
            *is_local = names->get_local_id(position) != -1;
        // The pointer comes from the manager's stored name, read while the lock is held.
        return names->get_name(position).data();
    });
}

const char* iWorktable_impl::get_local_mame(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        const mta::defined_name_manager* names = m_worktable.get_defined_name_manager();
        if (!listed(names, index))
            return nullptr;
        const std::int32_t local_id = names->get_local_id(static_cast<std::uint64_t>(index));
        // A workbook-wide name (-1) is not looked up at all and yields null. So does a local id
        // whose sheet is not found or has an empty name.
        const mta::Table* sheet = local_id == -1 ? nullptr : m_worktable.get_workbook_table(local_id);
        return sheet && !sheet->get_name().empty() ? sheet->get_name().data() : nullptr;
    });
}

const char* iWorktable_impl::get_defined_mame_expr(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        const mta::defined_name_manager* names = m_worktable.get_defined_name_manager();
        // An index outside the list, or a missing manager, gives null instead of an expression.
        return listed(names, index) ? names->get_expr(static_cast<std::uint64_t>(index)).data() : nullptr;
    });
}

void iWorktable_impl::delete_defined_name(int index)
{
    api::locked_call(m_contents->mutex, [&] {
        mta::defined_name_manager* names = m_worktable.get_defined_name_manager();
        if (!listed(names, index))
            return;
        const std::int32_t local_id = names->get_local_id(static_cast<std::uint64_t>(index));
        if (local_id != -1)
            names->remove(local_id);
    });
}

bool iWorktable_impl::is_protected() const
{
    return api::locked_call(m_contents->mutex, false, [this] { return m_worktable.is_protected(); });
}

bool iWorktable_impl::protect(SheetProtectEnum items, const char* password)
{
    // The public flag set is converted to the model's protection items before the lock. The
    // password pointer goes on unchanged.
    const auto stored = static_cast<protect_items_enum>(api::protect_items_to_model(static_cast<int>(items)));
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.protect(stored, password); });
}

void iWorktable_impl::unprotect()
{
    api::locked_call(m_contents->mutex, [this] { m_worktable.unprotect(); });
}

bool iWorktable_impl::protect_range(int first_row, int first_col, int last_row, int last_col)
{
    const range_t range = api::ordered_range(first_row, first_col, last_row, last_col);
    // Range built outside the lock; the worktable's protect_range decides success.
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.protect_range(range); });
}

bool iWorktable_impl::set_editable_range(int first_row, int first_col, int last_row, int last_col)
{
    const range_t range = api::ordered_range(first_row, first_col, last_row, last_col);
    // Same pattern as protect_range: the range is built first, then handed to set_editable_range
    // under the lock.
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.set_editable_range(range); });
}

int iWorktable_impl::editable_range_count() const
{
    return api::locked_call(m_contents->mutex, 0, [this] { return m_worktable.editable_range_count(); });
}

const char* iWorktable_impl::get_editable_range(int index, int* first_row, int* first_col, int* last_row,
                                                int* last_col) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&] {
        // The worktable fills the four corners and gives the range's text. Null is the fallback.
        return m_worktable.get_editable_range(index, first_row, first_col, last_row, last_col);
    });
}

bool iWorktable_impl::delete_editable_range(int index)
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.delete_editable_range(index); });
}

bool iWorktable_impl::add_hyperlink(const char* location, int first_row, int first_col, int last_row, int last_col)
{
    // Checks run in order: null, then the length cap text_caps::hyperlink, then, under the lock,
    // whether the range fits the sheet.
    if (!location)
        return refuse("Hyperlink location cannot be empty.");
    if (!within_cap(location, text_caps::hyperlink, "A hyperlink"))
        return false;
    const range_t range = api::ordered_range(first_row, first_col, last_row, last_col);
    return api::locked_call(m_contents->mutex, false, [&] {
        // The range check needs the sheet's limits, so it runs inside the lock, after the text
        // checks.
        if (!m_worktable.valid_range(range))
            return refuse("The row or column for setting hyperlink is out of range.");
        return m_worktable.get_hyperlink_manager().add(range, location);
    });
}

int iWorktable_impl::hyperlink_num() const
{
    // Unlike the other counters here, the fallback is -1, so a failed call can be told apart from
    // a sheet with no links.
    return api::locked_call(m_contents->mutex, -1, [this] { return static_cast<int>(m_worktable.get_hyperlink_manager().size()); });
}

int iWorktable_impl::hyperlink_index(int row, int col) const
{
    return api::locked_call(m_contents->mutex, -1, [&] {
        const mta::table_hyperlink_manager& links = m_worktable.get_hyperlink_manager();
        // A linear walk in storage order; the first link whose range holds the cell wins. Bounds
        // are inclusive: a link on rows 2 to 4 of column 1 matches (3, 1) and (4, 1), but not (5,
        // 1).
        for (std::uint64_t index = 0; index < links.size(); ++index) {
            const range_t range = links.get_range(index);
            if (row >= range.first.row && row <= range.last.row && col >= range.first.col && col <= range.last.col)
                return static_cast<int>(index);
        }
        return -1;
    });
}

const char* iWorktable_impl::hyperlink(int index, int* first_row, int* first_col, int* last_row, int* last_col) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        const mta::table_hyperlink_manager& links = m_worktable.get_hyperlink_manager();
        // A negative index is rejected before the cast, and any position at or past size() is
        // rejected too.
        if (index < 0 || static_cast<std::uint64_t>(index) >= links.size())
            return nullptr;
        const auto position = static_cast<std::uint64_t>(index);
        // The corners are written only for a valid index, and the location pointer is read under
        // the same lock.
        api::put_corners(links.get_range(position), first_row, first_col, last_row, last_col);
        return links.location(position).data();
    });
}

bool iWorktable_impl::delete_hyperlink(int index)
{
    return api::locked_call(m_contents->mutex, false, [&] {
        mta::table_hyperlink_manager& links = m_worktable.get_hyperlink_manager();
        if (index < 0 || static_cast<std::uint64_t>(index) >= links.size())
            return false;
        // An index that passed the bounds test is erased, and true reports it.
        links.erase(static_cast<std::uint64_t>(index));
        return true;
    });
}

} // namespace xq
