#include <algorithm>
#include <utility>

#include "common/include/runtime_message.h"
#include "mta/table/cell/column.h"
#include "mta/table/merge_cells.h"
#include "mta/table/style/style_settings.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

namespace {

using traits = cell_value_store_traits;

template <typename T>
void copy_cell(const Column& from, int from_row, Column& to, int to_row)
{
    to.cells().set(static_cast<std::size_t>(to_row - 1), from.cells().get<T>(static_cast<std::size_t>(from_row - 1)));
}

} // namespace

bool merge_cell_manager_t::merge(const range_t& range, bool keep_style)
{
    if (!m_table.valid_range(range))
        return refuse("The range" + range.to_string() + " is invalid.");
    if (range.first == range.last)
        return true;
    if (!m_table.get_tabledef_manager().can_merge_cells(range))
        return refuse("Merge cell range includes table.");
    // A caller may not cut an array apart, as spreadsheet programs refuse it; a file's merges are
    // taken as the file has them.
    const range_box box(range);
    if (!keep_style && !m_table.holds_arrays_whole(box))
        return false;
    if (!add__(range))
        return false;

    // Columns the store does not hold have no values to move or clear, so it is not grown: a
    // merge out to column XFD would leave thousands of empty columns that every later walk over
    // the columns (the next merge, the sheet writer) pays for.
    if (m_table.columns().size() < static_cast<std::size_t>(box.first_col))
        return true;

    // An array formula's cells belong to it: they stay under the merge, as they do in
    // spreadsheet programs, and so does the top-left cell. The arrays are looked for only where
    // there is something to clear: a file's merges mostly cover empty cells.
    std::vector<range_box> kept;
    if (holds_values_past_corner_(box))
        kept = m_table.array_ranges_over(box);
    copy_first_value_(box, kept);
    kept.emplace_back(box.first_row, box.first_col, box.first_row, box.first_col);
    clear_around_(box, kept);
    if (!keep_style)
        m_table.set_range_style(box.to_range(), style_settings_t());
    return true;
}

bool merge_cell_manager_t::holds_values_past_corner_(const range_box& box) const
{
    // Read only, so that the columns never written stay without a store.
    const column_container& columns = std::as_const(m_table).columns();
    const auto last_col = std::min(static_cast<std::size_t>(box.last_col), columns.size());
    for (std::size_t col = static_cast<std::size_t>(box.first_col); col <= last_col; ++col) {
        const Column* column = columns.get_column(static_cast<int64_t>(col));
        const int from = static_cast<int>(col) == box.first_col ? box.first_row + 1 : box.first_row;
        if (!column || from > box.last_row)
            continue;
        for (auto block = column->data_block(from).first;
             block != column->cells().end() && static_cast<int>(block->position) < box.last_row; ++block)
            if (block->type != traits::empty_block)
                return true;
    }
    return false;
}

// Clears the values of the box but those of the kept boxes, band of columns by band of columns:
// in a band every kept box either spans it or misses it.
void merge_cell_manager_t::clear_around_(const range_box& box, const std::vector<range_box>& kept)
{
    std::vector<int> cuts{box.first_col, box.last_col + 1};
    for (const range_box& k : kept) {
        cuts.push_back(std::clamp(k.first_col, box.first_col, box.last_col + 1));
        cuts.push_back(std::clamp(k.last_col + 1, box.first_col, box.last_col + 1));
    }
    std::ranges::sort(cuts);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int first_col = cuts[i];
        const int last_col = cuts[i + 1] - 1;
        std::vector<std::pair<int, int>> spans;
        for (const range_box& k : kept)
            if (k.first_col <= first_col && last_col <= k.last_col)
                spans.emplace_back(k.first_row, k.last_row);
        std::ranges::sort(spans);
        int row = box.first_row;
        for (const auto& [first, last] : spans) {
            if (first > row)
                m_table.delete_range_value(range_t(row, first_col, std::min(first - 1, box.last_row), last_col));
            row = std::max(row, last + 1);
        }
        if (row <= box.last_row)
            m_table.delete_range_value(range_t(row, first_col, box.last_row, last_col));
    }
}

// The first value row by row; errors and formulas are not carried over, since a formula cell
// belongs to one cell only, nor are the cells of an array formula. Columns are searched block by
// block: a merge may span the sheet.
void merge_cell_manager_t::copy_first_value_(const range_box& box, const std::vector<range_box>& arrays)
{
    const Column* source = nullptr;
    int source_row = box.last_row + 1;
    int source_col = box.first_col;
    const column_container& columns = std::as_const(m_table).columns();
    for (int col = box.first_col; col <= box.last_col; ++col) {
        const Column* column = columns.get_column(col);
        if (!column)
            break;
        auto pos = column->data_block(box.first_row);
        int row = box.first_row;
        for (auto block = pos.first; block != column->cells().end() && row < source_row; ++block) {
            if (block->type != traits::empty_block) {
                source = column;
                source_row = row;
                source_col = col;
                break;
            }
            row = static_cast<int>(block->position + block->size) + 1;
        }
    }
    const auto in_array = [&](int row, int col) {
        const range_box cell(row, col, row, col);
        return std::ranges::any_of(arrays, [&](const range_box& array) { return cell.inside(array); });
    };
    if (!source || (source_row == box.first_row && source_col == box.first_col) || in_array(source_row, source_col)
        || in_array(box.first_row, box.first_col))
        return;
    Column& top = *m_table.columns().get_column(box.first_col);
    switch (source->data_block(source_row).first->type) {
    case traits::boolean_block:
        copy_cell<bool>(*source, source_row, top, box.first_row);
        break;
    case traits::int32_block:
        copy_cell<int32_t>(*source, source_row, top, box.first_row);
        break;
    case traits::int64_block:
        copy_cell<int64_t>(*source, source_row, top, box.first_row);
        break;
    case traits::double_block:
        copy_cell<double>(*source, source_row, top, box.first_row);
        break;
    case traits::decimal_block:
        copy_cell<packed_decimal>(*source, source_row, top, box.first_row);
        break;
    case traits::string_block:
        copy_cell<mtv_string_type>(*source, source_row, top, box.first_row);
        break;
    default:
        break;
    }
}

} // namespace xq::mta
