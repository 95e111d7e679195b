#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/include/a1.h"
#include "common/include/a1_scanner.h"
#include "common/include/limits.h"
#include "mta/formula/reference_shift.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

namespace {

using mta::formula::follow_range;

// A list of ranges loses the ranges whose cells are all deleted.
void follow(std::vector<range_t>& ranges, const mta::formula::line_shift_t& shift)
{
    std::erase_if(ranges, [&](range_t& range) { return !follow_range(range, shift); });
}

// A page break's key is the line before the page it starts: the break moves with the page's
// first line and goes with it, as in spreadsheet programs. Only an edit across the whole sheet
// moves them.
void follow(std::map<std::int32_t, page_break>& breaks, const mta::formula::line_shift_t& shift)
{
    const Limits& limits = Limits::get();
    const bool whole = shift.rows ? shift.cross_first <= 1 && shift.cross_last >= limits.last_col
                                  : shift.cross_first <= 1 && shift.cross_last >= limits.last_row;
    if (!whole)
        return;
    const std::int64_t sheet_last = shift.rows ? limits.last_row : limits.last_col;
    std::map<std::int32_t, page_break> moved;
    for (const auto& [line, brk] : breaks) {
        const std::int64_t page_first = std::int64_t{line} + 1;
        if (page_first < shift.first)
            moved.emplace(line, brk);
        else if (shift.insert && page_first + shift.count <= sheet_last)
            moved.emplace(line + shift.count, brk);
        else if (!shift.insert && page_first >= std::int64_t{shift.first} + shift.count)
            moved.emplace(line - shift.count, brk);
    }
    breaks = std::move(moved);
}

// The conditions follow their cells, and one whose cells are all deleted goes. False when the
// sort state goes: no cell of its range is left, or every condition it had has gone.
bool follow(mta::sort_state_t& state, const mta::formula::line_shift_t& shift)
{
    if (!follow_range(state.ref, shift))
        return false;
    const bool sorted = !state.conditions.empty();
    std::erase_if(state.conditions, [&](mta::sort_condition_t& condition) { return !follow_range(condition.ref, shift); });
    return !sorted || !state.conditions.empty();
}

// A filter column names its column by the offset from the filter's first column, so a column
// inserted or deleted before it changes the offset; a deleted column takes its criteria along,
// and so does an offset outside the filter, which names no column of it. False when the filter
// goes with its cells.
bool follow(mta::auto_filter_t& filter, const mta::formula::line_shift_t& shift)
{
    const range_t before = filter.ref;
    if (!follow_range(filter.ref, shift))
        return false;
    if (!shift.rows)
        std::erase_if(filter.columns, [&](mta::filter_column_t& column) {
            const std::int64_t col = std::int64_t{before.first.col} + column.colId;
            if (col < before.first.col || col > before.last.col)
                return true;
            range_t cells(before.first.row, static_cast<std::int32_t>(col), before.last.row, static_cast<std::int32_t>(col));
            if (!follow_range(cells, shift))
                return true;
            column.colId = cells.first.col - filter.ref.first.col;
            return false;
        });
    if (filter.sortState && !follow(*filter.sortState, shift))
        filter.sortState.reset();
    return true;
}

// A range whose cells are all deleted or pushed off the sheet, which a view still needs: it
// becomes the first line left after the deleted ones (the sheet's last after an insertion), as
// a picture's corner does.
void follow_kept(range_t& range, const mta::formula::line_shift_t& shift)
{
    if (follow_range(range, shift))
        return;
    const Limits& limits = Limits::get();
    const std::int32_t line = shift.insert ? (shift.rows ? limits.last_row : limits.last_col) : shift.first;
    if (shift.rows)
        range.first.row = range.last.row = line;
    else
        range.first.col = range.last.col = line;
}

// An unset cell (row or column 0) stays unset.
void follow_kept(coord_t& cell, const mta::formula::line_shift_t& shift)
{
    if (cell.row == 0 || cell.col == 0)
        return;
    range_t range(cell.row, cell.col, cell.row, cell.col);
    follow_kept(range, shift);
    cell.row = range.first.row;
    cell.col = range.first.col;
}

void follow(std::optional<view_pane>& pane, std::vector<view_selection>& selections, coord_t& top_left,
            const mta::formula::line_shift_t& shift)
{
    follow_kept(top_left, shift);
    if (pane)
        follow_kept(pane->topLeftCell, shift);
    for (view_selection& selection : selections) {
        follow_kept(selection.activeCell, shift);
        // Ranges that land on the same cells are selected once.
        std::vector<range_t> kept;
        for (range_t range : selection.sqref) {
            follow_kept(range, shift);
            if (std::ranges::find(kept, range) == kept.end())
                kept.push_back(range);
        }
        selection.sqref = std::move(kept);
    }
}

// "A1" or "A1:B2" within the sheet; nothing for any other text.
std::optional<range_t> read_range(std::string_view text)
{
    const Limits& limits = Limits::get();
    const auto cell = [&](std::string_view part) -> std::optional<ref_t> {
        const a1_scan_t scan = scan_a1(part, std::int64_t{limits.last_row} + 1);
        if (scan.length != part.size() || !limits.valid_row(scan.row) || !limits.valid_col(scan.col))
            return std::nullopt;
        return ref_t(static_cast<std::int32_t>(scan.row), static_cast<std::int32_t>(scan.col));
    };
    const std::size_t colon = text.find(':');
    const std::optional<ref_t> first = cell(text.substr(0, colon));
    const std::optional<ref_t> last = colon == std::string_view::npos ? first : cell(text.substr(colon + 1));
    if (!first || !last)
        return std::nullopt;
    return range_t(first->row, first->col, last->row, last->col);
}

// A range list kept as written ("A1:A9 C3"): each range follows its cells, one whose cells are
// all deleted goes. A list holding anything but ranges stays as it is.
void follow(std::string& sqref, const mta::formula::line_shift_t& shift)
{
    std::vector<range_t> ranges;
    std::size_t at = 0;
    while ((at = sqref.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        const std::size_t end = std::min(sqref.find_first_of(" \t\r\n", at), sqref.size());
        const std::optional<range_t> range = read_range(std::string_view(sqref).substr(at, end - at));
        if (!range)
            return;
        ranges.push_back(*range);
        at = end;
    }
    follow(ranges, shift);
    std::string written;
    for (const range_t& range : ranges) {
        if (!written.empty())
            written += ' ';
        written += to_a1(range.first.row, range.first.col);
        if (range.last != range.first)
            written += ':' + to_a1(range.last.row, range.last.col);
    }
    sqref = std::move(written);
}

// False when the cell is deleted.
bool follow_cell(coord_t& cell, const mta::formula::line_shift_t& shift)
{
    range_t range(cell.row, cell.col, cell.row, cell.col);
    if (!follow_range(range, shift))
        return false;
    cell.row = range.first.row;
    cell.col = range.first.col;
    return true;
}

// Input cells follow their cells and go with them. A scenario needs one, so a scenario left
// with none goes, and the current and shown ones keep naming the scenarios they named (left
// out when theirs has gone).
void follow(scenarios_t& list, const mta::formula::line_shift_t& shift)
{
    follow(list.sqref, shift);
    std::vector<Scenario> kept;
    std::int32_t current = -1;
    std::int32_t show = -1;
    for (std::size_t at = 0; at < list.scenarios.size(); ++at) {
        Scenario& scenario = list.scenarios[at];
        std::erase_if(scenario.inputCells, [&](input_cell& cell) { return !follow_cell(cell.r, shift); });
        if (scenario.inputCells.empty())
            continue;
        if (scenario.count != -1)
            scenario.count = static_cast<std::int32_t>(scenario.inputCells.size());
        const auto index = static_cast<std::int32_t>(kept.size());
        if (std::cmp_equal(list.current, at))
            current = index;
        if (std::cmp_equal(list.show, at))
            show = index;
        kept.push_back(std::move(scenario));
    }
    list.scenarios = std::move(kept);
    list.current = current;
    list.show = show;
}

void rewrite(std::string& text, const std::function<std::optional<std::string>(std::string_view)>& rewrite_text)
{
    if (text.empty())
        return;
    if (std::optional<std::string> changed = rewrite_text(text))
        text = std::move(*changed);
}

// Validation and conditional-format formulas are written for the first cell of their ranges.
// An edit deleting that cell re-bases them on the first cell left, which takes its place, so
// that every cell still tests what it tested: the rows and columns from the old first cell to
// that one, none while the first cell stays.
std::pair<std::int32_t, std::int32_t> rebased_by(const std::vector<range_t>& before, const std::vector<range_t>& after,
                                                 const mta::formula::line_shift_t& shift)
{
    if (before.empty() || after.empty() || shift.insert)
        return {0, 0};
    const auto top_left = [](const range_t& range) {
        return range_t(std::min(range.first.row, range.last.row), std::min(range.first.col, range.last.col),
                       std::min(range.first.row, range.last.row), std::min(range.first.col, range.last.col));
    };
    const range_t anchor = top_left(before.front());
    range_t kept = anchor;
    if (follow_range(kept, shift))
        return {0, 0};
    range_t now = top_left(after.front());
    std::int32_t& line = shift.rows ? now.first.row : now.first.col;
    const std::int32_t cross = shift.rows ? now.first.col : now.first.row;
    if (cross >= shift.cross_first && cross <= shift.cross_last && line >= shift.first)
        line += shift.count;
    return {now.first.row - anchor.first.row, now.first.col - anchor.first.col};
}

} // namespace

void worktable_t::rewrite_feature_references_(const mta::formula::reference_visitor& visit,
                                              const mta::line_edit_t* edit)
{
    const std::function<std::optional<std::string>(std::string_view)> text = [&](std::string_view formula) {
        return rewrite_text_(formula, visit);
    };
    std::optional<mta::formula::line_shift_t> shift;
    if (edit)
        shift = edit->shift_of(get_id());
    // The range follows first: its formulas may have to be re-based on its new first cell.
    const auto follow_with_formulas = [&](std::vector<range_t>& sqref) {
        if (!shift)
            return text;
        const std::vector<range_t> before = sqref;
        follow(sqref, *shift);
        const std::pair<std::int32_t, std::int32_t> offset = rebased_by(before, sqref, *shift);
        if (offset.first == 0 && offset.second == 0)
            return text;
        return std::function<std::optional<std::string>(std::string_view)>([&, offset](std::string_view formula) {
            const mta::formula::reference_visitor copy = mta::formula::copied_by(offset.first, offset.second);
            return rewrite_text_(formula, [&](mta::formula::text_reference& ref) {
                copy(ref);
                if (!ref.deleted)
                    visit(ref);
            });
        });
    };
    if (m_data.validations) {
        auto& validations = m_data.validations->validations;
        for (data_validation& validation : validations) {
            const auto rewrite_text = follow_with_formulas(validation.sqref);
            rewrite(validation.formula1, rewrite_text);
            rewrite(validation.formula2, rewrite_text);
        }
        std::erase_if(validations, [](const data_validation& validation) { return validation.sqref.empty(); });
    }
    for (conditional_format& format : m_data.conditional_formats) {
        const auto rewrite_text = follow_with_formulas(format.sqref);
        for (cf_rule& rule : format.rules)
            for (std::string& formula : rule.formulas)
                rewrite(formula, rewrite_text);
    }
    std::erase_if(m_data.conditional_formats, [](const conditional_format& format) { return format.sqref.empty(); });
    get_tabledef_manager().rewrite_column_formulas([&](std::string& formula, const mta::tabledef_t& table) {
        const mta::formula::reference_visitor named = in_table_(&table, visit);
        rewrite(formula, [&](std::string_view held) { return rewrite_text_(held, named); });
    });
    if (!shift)
        return;
    if (m_data.autoFilter && !follow(*m_data.autoFilter, *shift))
        m_data.autoFilter.reset();
    if (m_data.sort_state && !follow(*m_data.sort_state, *shift))
        m_data.sort_state.reset();
    // An editable range keeps the first of its ranges that is left.
    std::erase_if(m_data.editable_ranges, [&](protected_range& range) {
        follow(range.further_sqref, *shift);
        if (follow_range(range.sqref, *shift))
            return false;
        if (range.further_sqref.empty())
            return true;
        range.sqref = range.further_sqref.front();
        range.further_sqref.erase(range.further_sqref.begin());
        return false;
    });
    for (ignored_error& ignored : m_data.ignored_errors)
        follow(ignored.sqref, *shift);
    std::erase_if(m_data.ignored_errors, [](const ignored_error& ignored) { return ignored.sqref.empty(); });
    for (scenarios_t& list : m_data.scenarios)
        follow(list, *shift);
    std::erase_if(m_data.smart_tags, [&](cell_smart_tags& tags) { return !follow_cell(tags.r, *shift); });
    std::erase_if(m_data.cell_watches, [&](coord_t& cell) { return !follow_cell(cell, *shift); });
    // An item publishing a range goes with its cells; one publishing the sheet or an object has none.
    std::erase_if(m_data.web_publish_items, [&](web_publish_item& item) {
        return item.sourceRef.first.row != 0 && !follow_range(item.sourceRef, *shift);
    });
    if (worksheet_t* worksheet = get_worksheet__()) {
        worksheet_data_t& sheet = worksheet->data();
        follow(shift->rows ? sheet.row_breaks : sheet.col_breaks, *shift);
        for (sheet_view& view : sheet.sheet_views)
            follow(view.pane, view.selections, view.topLeftCell, *shift);
        for (custom_sheet_view& view : sheet.custom_sheet_views) {
            follow(view.pane, view.selections, view.topLeftCell, *shift);
            follow(shift->rows ? view.row_breaks : view.col_breaks, *shift);
            if (view.autoFilter && !follow(*view.autoFilter, *shift))
                view.autoFilter.reset();
        }
    }
}

} // namespace xq
