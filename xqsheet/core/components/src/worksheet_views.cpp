/*
 * View and page-break accessors for the worksheet, working on m_data.sheet_views and the row and
 * column break maps. Zoom and right-to-left use the view tied to workbook view 0, while cell
 * positions and gridline setting use the first view; setters create a missing view, selection or
 * pane on demand. Cell getters write through optional out pointers, reporting 0 when nothing
 * exists and 1 for a stored but unset coordinate. Breaks are keyed by the zero-based row or column
 * and reported one-based.
 */
#include "xqsheet/core/components/include/worksheet.h"

#include <iterator>

#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

namespace {

constexpr const char* invalid_cell = "Invalid cell coordinate.";

// Checks against the sheet-wide limits, not against the active worktable's size.
bool valid_cell(std::int32_t row, std::int32_t col)
{
    const Limits& limits = Limits::get();
    return limits.valid_row(row) && limits.valid_col(col);
}

// A stored 0 means "not set", which the sheet shows as its first row or column.
void report_cell(const coord_t& cell, std::int32_t* row, std::int32_t* col)
{
    if (row)
        *row = cell.row ? cell.row : 1;
    if (col)
        *col = cell.col ? cell.col : 1;
}

// Zeros let callers tell a missing view, selection or pane apart from an unset cell, which
// report_cell shows as 1.
void report_none(std::int32_t* row, std::int32_t* col)
{
    if (row)
        *row = 0;
    if (col)
        *col = 0;
}

std::int32_t break_at(const std::map<std::int32_t, page_break>& breaks, std::int64_t position)
{
    // A negative or too-large position is refused and yields -1.
    if (position < 0 || static_cast<std::uint64_t>(position) >= breaks.size()) {
        refuse("Index out of range.");
        return -1;
    }
    // Walks the map in key order, so position 0 is the lowest break; a break set on row 5 is keyed
    // 4 and reported here as 5. The walk is linear in position.
    return std::next(breaks.begin(), position)->first + 1;
}

} // namespace

sheet_view* worksheet_t::workbook_view_()
{
    // Returns the first view attached to workbook view 0, or null if no view is.
    for (sheet_view& view : m_data.sheet_views)
        if (view.workbookViewId == 0)
            return &view;
    return nullptr;
}

const sheet_view* worksheet_t::workbook_view_() const
{
    // Reuses the mutable lookup; the cast only lifts const for the search, and nothing is written.
    return const_cast<worksheet_t*>(this)->workbook_view_();
}

sheet_view& worksheet_t::first_view_()
{
    if (m_data.sheet_views.empty())
        m_data.sheet_views.emplace_back();
    return m_data.sheet_views.front();
}

std::int32_t worksheet_t::zoom() const
{
    const sheet_view* view = workbook_view_();
    return view ? view->zoomScale : 0;
}

void worksheet_t::set_zoom(std::int32_t zoom)
{
    if (sheet_view* view = workbook_view_()) {
        view->zoomScale = zoom;
        return;
    }
    // With no matching view, a new one is inserted at the front, and its normal zoom takes the
    // same value.
    sheet_view& view = *m_data.sheet_views.emplace(m_data.sheet_views.begin());
    view.zoomScale = zoom;
    view.zoomScaleNormal = zoom;
}

bool worksheet_t::right_to_left() const
{
    const sheet_view* view = workbook_view_();
    return view && view->rightToLeft;
}

void worksheet_t::set_right_to_left(bool on)
{
    sheet_view* view = workbook_view_();
    // As with zoom, a missing workbook view is inserted at the front before the flag is set.
    if (!view)
        view = &*m_data.sheet_views.emplace(m_data.sheet_views.begin());
    view->rightToLeft = on;
}

bool worksheet_t::display_lines() const
{
    // True if any view shows gridlines, although the setter changes only the first view.
    for (const sheet_view& view : m_data.sheet_views)
        if (view.showGridLines)
            return true;
    return false;
}

void worksheet_t::set_display_lines(bool on)
{
    first_view_().showGridLines = on;
}

void worksheet_t::topleft_cell(std::int32_t* row, std::int32_t* col) const
{
    if (m_data.sheet_views.empty())
        report_none(row, col);
    else
        report_cell(m_data.sheet_views.front().topLeftCell, row, col);
}

void worksheet_t::set_topleft_cell(std::int32_t row, std::int32_t col)
{
    // An out-of-range cell is refused and the stored top-left cell stays.
    if (!valid_cell(row, col)) {
        refuse(invalid_cell);
        return;
    }
    first_view_().topLeftCell = coord_t(row, col);
}

void worksheet_t::active_cell(std::int32_t* row, std::int32_t* col) const
{
    if (m_data.sheet_views.empty() || m_data.sheet_views.front().selections.empty())
        report_none(row, col);
    else
        report_cell(m_data.sheet_views.front().selections.front().activeCell, row, col);
}

void worksheet_t::set_active_cell(std::int32_t row, std::int32_t col)
{
    if (!valid_cell(row, col)) {
        refuse(invalid_cell);
        return;
    }
    sheet_view& view = first_view_();
    // Creates the first selection when the view has none; only that selection's active cell
    // changes.
    if (view.selections.empty())
        view.selections.emplace_back();
    view.selections.front().activeCell = coord_t(row, col);
}

void worksheet_t::split_cell(std::int32_t* row, std::int32_t* col) const
{
    if (m_data.sheet_views.empty() || !m_data.sheet_views.front().pane)
        report_none(row, col);
    else
        report_cell(m_data.sheet_views.front().pane->topLeftCell, row, col);
}

void worksheet_t::set_split(std::int32_t row, std::int32_t col)
{
    if (!valid_cell(row, col)) {
        refuse(invalid_cell);
        return;
    }
    sheet_view& view = first_view_();
    // Adds a pane on demand; its top-left cell holds the split position.
    if (!view.pane)
        view.pane.emplace();
    view.pane->topLeftCell = coord_t(row, col);
}

std::int32_t worksheet_t::span_(bool rows) const
{
    // Without a worktable a break spans the whole sheet.
    const Limits& limits = Limits::get();
    if (!m_active_worktable)
        return (rows ? limits.last_row : limits.last_col) - 1;
    // The span is one less than the active worktable's row or column count.
    return (rows ? m_active_worktable->row_count() : m_active_worktable->col_count()) - 1;
}

std::int32_t worksheet_t::row_break(std::int64_t position) const
{
    return break_at(m_data.row_breaks, position);
}

std::int32_t worksheet_t::col_break(std::int64_t position) const
{
    return break_at(m_data.col_breaks, position);
}

bool worksheet_t::set_row_break(std::int32_t row, bool on)
{
    if (!Limits::get().valid_row(row))
        return refuse("Row out of range.");
    // A row break takes the column span from span_(false), and a column break the row span;
    // setting a break twice overwrites it, and erasing an absent one does nothing.
    if (on)
        m_data.row_breaks[row - 1] = page_break{true, false, span_(false), 0};
    else
        m_data.row_breaks.erase(row - 1);
    return true;
}

bool worksheet_t::set_col_break(std::int32_t col, bool on)
{
    if (!Limits::get().valid_col(col))
        return refuse("Column out of range.");
    if (on)
        m_data.col_breaks[col - 1] = page_break{true, false, span_(true), 0};
    else
        m_data.col_breaks.erase(col - 1);
    return true;
}

} // namespace xq
