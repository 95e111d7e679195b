#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/include/limits.h"
#include "mta/formula/reference_shift.h"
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

void rewrite(std::string& text, const std::function<std::optional<std::string>(std::string_view)>& rewrite_text)
{
    if (text.empty())
        return;
    if (std::optional<std::string> changed = rewrite_text(text))
        text = std::move(*changed);
}

} // namespace

void worktable_t::rewrite_feature_references_(const mta::formula::reference_visitor& visit,
                                              const mta::line_edit_t* edit)
{
    const auto text = [&](std::string_view formula) { return rewrite_text_(formula, visit); };
    std::optional<mta::formula::line_shift_t> shift;
    if (edit)
        shift = edit->shift_of(get_id());
    if (m_data.validations) {
        auto& validations = m_data.validations->validations;
        for (data_validation& validation : validations) {
            rewrite(validation.formula1, text);
            rewrite(validation.formula2, text);
            if (shift)
                follow(validation.sqref, *shift);
        }
        std::erase_if(validations, [](const data_validation& validation) { return validation.sqref.empty(); });
    }
    for (conditional_format& format : m_data.conditional_formats) {
        for (cf_rule& rule : format.rules)
            for (std::string& formula : rule.formulas)
                rewrite(formula, text);
        if (shift)
            follow(format.sqref, *shift);
    }
    std::erase_if(m_data.conditional_formats, [](const conditional_format& format) { return format.sqref.empty(); });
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
    if (worksheet_t* worksheet = get_worksheet__())
        follow(shift->rows ? worksheet->data().row_breaks : worksheet->data().col_breaks, *shift);
}

} // namespace xq
