/*
 * Each call first checks what it can without sheet state: row and column limits, finite sizes,
 * counts of at least one, and whether a style pointer is a live handle of this workbook. Only then
 * does it take the contents mutex to read or change the worktable. Style settings travel as plain
 * mta::style_settings_t values, and a caller's handle is copied before the lock. A read hands back
 * either this handle's scratch style, refilled on each call, or a new handle made by the workbook.
 * Height and width units are mapped from the public enums with api::to_model, and a failed mapping
 * ends the call with no change.
 */
#include <cmath>
#include <optional>
#include <utility>

#include "api/corners.h"
#include "api/handle_frame.h"
#include "api/public_enums.h"
#include "api/style_impl.h"
#include "api/workbook_impl.h"
#include "api/worktable_impl.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "xqsheet/core/components/include/worktable.h"

// The worktable handle's rows, columns and cell formats: hidden flags, custom heights and
// widths, row and column styles, inserting and deleting lines, and applying or reading styles.
namespace xq {

namespace {

bool rows_within(int first, int last)
{
    // Both ends must be valid rows; their order is not checked here.
    const Limits& limits = Limits::get();
    return limits.valid_row(first) && limits.valid_row(last);
}

bool cols_within(int first, int last)
{
    const Limits& limits = Limits::get();
    return limits.valid_col(first) && limits.valid_col(last);
}

// NaN and infinity would reach the conversion to EMU and the saved size.
bool finite_size(double size)
{
    // refuse yields false, so a NaN or infinite size both fails and is reported in one expression.
    return std::isfinite(size) || refuse("The number must be finite.");
}

bool positive_count(int count)
{
    // 0 and negative counts are refused.
    return count >= 1 || refuse("The count must be at least 1.");
}

// The settings of a caller's style handle, copied under its own lock before the worktable's
// is taken; none, with the refusal, for a pointer that is no live style handle of the workbook.
std::optional<mta::style_settings_t> settings_of(const iStyle* style, const iWorkbook_impl& workbook)
{
    // checked_for gives null for a pointer that is not a live style of this workbook.
    const iStyle_impl* held = iStyle_impl::checked_for(style, workbook);
    if (!held)
        return std::nullopt;
    return held->copy_settings();
}

// A cell's format as a style handle gives it: what the cell shows, each group of it, so that
// applying the style elsewhere copies the look and an edit of one setting changes only that. A
// cell out of the sheet gives no group.
mta::style_settings_t taken_cell_style(const worktable_t& worktable, int row, int col)
{
    mta::style_settings_t settings = worktable.get_cell_style(row, col);
    // For a cell on the sheet, every group is marked as carried. A cell off the sheet keeps the
    // settings as get_cell_style returned them.
    if (worktable.valid_coord(row, col))
        settings.carry_every_group();
    return settings;
}

} // namespace

// Fills this handle's one scratch style with read() under the contents mutex and returns it.
// cell_style, row_style and col_style all share that handle, so each call overwrites what a
// pointer from an earlier call shows, and m_contents keeps ownership.
template <class Read>
iStyle* iWorktable_impl::fill_scratch_style_(Read read) const
{
    return api::locked_call(m_contents->mutex, static_cast<iStyle*>(nullptr), [&]() -> iStyle* {
        // Made on first use: a sheet never asked keeps no handle for it, live or released.
        if (!m_contents->scratch_style)
            m_contents->scratch_style = std::make_unique<iStyle_impl>(get_iworkbook_impl());
        // read() runs under the lock, so the settings and the scratch update come from one state
        // of the sheet.
        m_contents->scratch_style->replace_settings(read());
        return m_contents->scratch_style.get();
    });
}

iStyle* iWorktable_impl::cell_style(int row, int col) const
{
    return fill_scratch_style_([&] { return taken_cell_style(m_worktable, row, col); });
}

iStyle* iWorktable_impl::get_style(int row, int col) const
{
    // The settings are read under this handle's lock. The empty optional is the fallback and means
    // no handle is made.
    const auto settings = api::locked_call(m_contents->mutex, std::optional<mta::style_settings_t>(),
                                           [&] { return std::optional(taken_cell_style(m_worktable, row, col)); });
    if (!settings)
        return nullptr;
    // The workbook handle's lock comes before this handle's, so the new handle is made outside it.
    iStyle* made = get_iworkbook_impl().make_normal_style();
    // made may be null, and settings are copied in only when it exists. Unlike cell_style, each
    // call gives a separate handle.
    if (made)
        static_cast<iStyle_impl*>(made)->replace_settings(*settings);
    return made;
}

void iWorktable_impl::set_cell_style(int row, int col, iStyle* style)
{
    // A null style is ignored without a message. A pointer that is not a live handle is refused
    // inside settings_of.
    if (!style)
        return;
    const auto settings = settings_of(style, get_iworkbook_impl());
    if (!settings)
        return;
    api::locked_call(m_contents->mutex, [&] { m_worktable.set_cell_style(row, col, *settings); });
}

void iWorktable_impl::set_range_style(int row1, int col1, int row2, int col2, iStyle* style)
{
    if (!style)
        return;
    const auto settings = settings_of(style, get_iworkbook_impl());
    if (!settings)
        return;
    const range_t range = api::ordered_range(row1, col1, row2, col2);
    // The settings were copied before this lock, so the style handle's lock and this one are never
    // held together.
    api::locked_call(m_contents->mutex, [&] { m_worktable.set_range_style(range, *settings); });
}

bool iWorktable_impl::is_default_row_height(int first, int last) const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.is_default_row_height(first, last); });
}

bool iWorktable_impl::get_custom_row_height(int first, int last, double* out, RowHeightUnitEnum unit) const
{
    // Row limits are checked before the lock. out is written only when the worktable reports a
    // custom height in the asked unit.
    if (!rows_within(first, last))
        return refuse("The row out of range.");
    return api::locked_call(m_contents->mutex, false, [&] {
        const auto model_unit = api::to_model(api::row_height_unit, unit);
        // A public unit with no model counterpart ends the call with false.
        if (!model_unit)
            return false;
        const auto height =
            m_worktable.get_custom_row_height(first, last, static_cast<mta::height_unit_enum>(*model_unit));
        if (!height)
            return false;
        if (out)
            *out = *height;
        return true;
    });
}

void iWorktable_impl::set_custom_row_height(int first, int last, double height, RowHeightUnitEnum unit)
{
    if (!rows_within(first, last)) {
        refuse("The row out of range.");
        return;
    }
    const auto model_unit = api::to_model(api::row_height_unit, unit);
    // An unknown unit or a non-finite height leaves the rows unchanged.
    if (!model_unit || !finite_size(height))
        return;
    api::locked_call(m_contents->mutex, [&] {
        m_worktable.set_custom_row_height(first, last, height, static_cast<mta::height_unit_enum>(*model_unit));
    });
}

bool iWorktable_impl::is_default_col_width(int first, int last) const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.is_default_col_width(first, last); });
}

bool iWorktable_impl::get_custom_col_width(int first, int last, double* out, ColWidthUnitEnum unit) const
{
    if (!cols_within(first, last))
        return refuse("The col out of range.");
    // Here the unit is mapped before the lock, as in the setters.
    const auto model_unit = api::to_model(api::col_width_unit, unit);
    if (!model_unit)
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        const auto width = m_worktable.get_custom_col_width(first, last, static_cast<mta::width_unit_enum>(*model_unit));
        if (!width)
            return false;
        if (out)
            *out = *width;
        return true;
    });
}

void iWorktable_impl::set_custom_col_width(int first, int last, double width, ColWidthUnitEnum unit)
{
    if (!cols_within(first, last)) {
        refuse("The col out of range.");
        return;
    }
    const auto model_unit = api::to_model(api::col_width_unit, unit);
    if (!model_unit || !finite_size(width))
        return;
    api::locked_call(m_contents->mutex, [&] {
        m_worktable.set_custom_col_width(first, last, width, static_cast<mta::width_unit_enum>(*model_unit));
    });
}

iStyle* iWorktable_impl::row_style(int row) const
{
    // The row's style lands in the shared scratch handle, as with cell_style.
    return fill_scratch_style_([&] { return m_worktable.get_row_style(row); });
}

void iWorktable_impl::set_row_style(int first, int last, iStyle* style)
{
    if (!style)
        return;
    // A null style returns before the range check, so an out-of-range call without a style gives
    // no message.
    if (!rows_within(first, last)) {
        refuse("The startRow or stopRow out of range.");
        return;
    }
    const auto settings = settings_of(style, get_iworkbook_impl());
    if (!settings)
        return;
    api::locked_call(m_contents->mutex, [&] { m_worktable.set_row_style(first, last, *settings); });
}

void iWorktable_impl::remove_row_style(int row)
{
    if (!Limits::get().valid_row(row)) {
        refuse("Row out of range.");
        return;
    }
    // One row, passed as a span of that row alone.
    api::locked_call(m_contents->mutex, [&] { m_worktable.remove_row_style(row, row); });
}

iStyle* iWorktable_impl::col_style(int col) const
{
    return fill_scratch_style_([&] { return m_worktable.get_col_style(col); });
}

void iWorktable_impl::set_col_style(int first, int last, iStyle* style)
{
    if (!style)
        return;
    if (!cols_within(first, last)) {
        refuse("The startCol or stopCol out of range.");
        return;
    }
    const auto settings = settings_of(style, get_iworkbook_impl());
    if (!settings)
        return;
    api::locked_call(m_contents->mutex, [&] { m_worktable.set_col_style(first, last, *settings); });
}

void iWorktable_impl::remove_col_style(int col)
{
    if (!Limits::get().valid_col(col)) {
        refuse("Column out of range.");
        return;
    }
    // One column, passed as a span of that column alone.
    api::locked_call(m_contents->mutex, [&] { m_worktable.remove_col_style(col, col); });
}

bool iWorktable_impl::col_hidden(int col) const
{
    if (!Limits::get().valid_col(col))
        return refuse("The col out of range.");
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.col_hidden(col); });
}

void iWorktable_impl::set_col_hidden(int first, int last, bool hidden)
{
    if (!cols_within(first, last)) {
        refuse("The startCol or stopCol out of range.");
        return;
    }
    // Reversed ends are swapped: first 5 and last 2 set columns 2 through 5.
    if (last < first)
        std::swap(first, last);
    api::locked_call(m_contents->mutex, [&] {
        // Each column is set in turn under a single hold of the lock, so other calls of this
        // handle see none or all of the change.
        for (int col = first; col <= last; ++col)
            m_worktable.set_col_hidden(col, hidden);
    });
}

bool iWorktable_impl::row_hidden(int row) const
{
    if (!Limits::get().valid_row(row))
        return refuse("The row out of range.");
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.row_hidden(row); });
}

void iWorktable_impl::set_row_hidden(int first, int last, bool hidden)
{
    if (!rows_within(first, last)) {
        refuse("The startRow or stopRow out of range.");
        return;
    }
    // Reversed ends are swapped as for columns, then every row in the span is set under one lock
    // hold.
    if (last < first)
        std::swap(first, last);
    api::locked_call(m_contents->mutex, [&] {
        for (int row = first; row <= last; ++row)
            m_worktable.set_row_hidden(row, hidden);
    });
}

bool iWorktable_impl::insert_row(int col1, int col2, int row, int count)
{
    // Checked in order: the row, the column span, then the count, each failing with its own
    // refusal.
    if (!Limits::get().valid_row(row))
        return refuse("The startRow out of range.");
    if (!cols_within(col1, col2))
        return refuse("The startCol or endCol out of range.");
    if (!positive_count(count))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.insert_row(col1, col2, row, count); });
}

bool iWorktable_impl::delete_row(int col1, int col2, int row1, int row2)
{
    // Both spans are checked before the lock, and the worktable's result is returned.
    if (!rows_within(row1, row2))
        return refuse("The startRow or endRow out of range.");
    if (!cols_within(col1, col2))
        return refuse("The startCol or endCol out of range.");
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.delete_row(col1, col2, row1, row2); });
}

bool iWorktable_impl::insert_col(int row1, int row2, int col, int count)
{
    // Same order as insert_row, with rows and columns exchanged.
    if (!Limits::get().valid_col(col))
        return refuse("The startCol out of range.");
    if (!rows_within(row1, row2))
        return refuse("The startRow or endRow out of range.");
    if (!positive_count(count))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.insert_col(row1, row2, col, count); });
}

bool iWorktable_impl::delete_col(int row1, int row2, int col1, int col2)
{
    // Both spans are checked before the lock, and the worktable's result is returned.
    if (!cols_within(col1, col2))
        return refuse("The startCol or endCol out of range.");
    if (!rows_within(row1, row2))
        return refuse("The startRow or endRow out of range.");
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.delete_col(row1, row2, col1, col2); });
}

} // namespace xq
