/*
 * Reads a table's cells row by row. Each column has a walk that remembers its place in the
 * column's storage blocks and style runs. A min-queue keyed by (row index, column index) holds
 * each column under its next cell that has a value or a style other than the default. seek builds
 * or moves the queue forward. next takes the queue's top while it sits under the current row and
 * requeues that column from the row after, so the cells of a row come out left to right.
 */
#include "mta/table/table/table_row_cursor.h"

#include <algorithm>

#include "common/include/limits.h"
#include "mta/table/cell/column.h"
#include "mta/table/table/column_container.h"

namespace xq::mta {

// The block and run are kept between calls, so rising indexes usually step forward a little
// instead of searching again. Callers keep the index below the column's size, which keeps the
// forward step inside the blocks.
struct table_row_cursor::column_walk {
    const Column* column = nullptr;
    cell_store_type::const_iterator block;
    std::size_t run = 0;

    // The block holding the index: rising indexes step forward, a lower one searches.
    const cell_store_type::const_iterator& block_at(std::size_t index)
    {
        if (index < block->position)
            block = column->cells().position(index).first;
        while (index >= block->position + block->size)
            ++block;
        return block;
    }

    // The style run holding the index: rising indexes step forward, a lower one searches.
    std::size_t run_at(std::size_t index)
    {
        const auto& runs = column->styles().elements();
        const auto key = static_cast<int>(index);
        if (key < runs[run].start)
            run = static_cast<std::size_t>(column->styles().search(key));
        while (run + 1 < runs.size() && runs[run + 1].start <= key)
            ++run;
        return run;
    }

    // The first index from index on holding a value or a style other than the default one;
    // the column's size when there is none.
    std::size_t next_cell(std::size_t index, uint16_t default_style)
    {
        const std::size_t size = column->size();
        if (index >= size)
            return size;
        const auto& at = block_at(index);
        // An empty block puts the next value just past its end: index 3 in an empty block at
        // position 0 of size 10 gives 10.
        const std::size_t value = at->type != cell_value_store_traits::empty_block ? index : at->position + at->size;
        const auto& runs = column->styles().elements();
        std::size_t styled = index;
        // Runs of the default style are skipped until one differs or one starts at or after the
        // next value. With runs {0: default, 5: style 7}, index 3 and value 10: run 0 is default,
        // so styled becomes 5; run 1 is not default; the result is 5. When the last run is
        // default, no styled cell remains, which gives size.
        for (std::size_t r = run_at(index); runs[r].value == default_style; ++r) {
            if (r + 1 == runs.size()) {
                styled = size;
                break;
            }
            styled = static_cast<std::size_t>(runs[r + 1].start);
            if (styled >= value)
                break;
        }
        return std::min({value, styled, size});
    }
};

namespace {

using traits = cell_value_store_traits;

cell_value_view value_in(const cell_store_type::const_iterator& block, std::size_t offset)
{
    if (block->type == traits::empty_block)
        return std::monostate{};
    const auto& data = *block->data;
    switch (block->type) {
    case traits::boolean_block:
        // Booleans are packed bits: at() would hand back a reference to a temporary.
        return mdds::mtv::boolean_element_block::get_value(data, offset);
    case traits::int32_block:
        return mdds::mtv::int32_element_block::at(data, offset);
    case traits::int64_block:
        return mdds::mtv::int64_element_block::at(data, offset);
    case traits::double_block: {
        const double stored = mdds::mtv::double_element_block::at(data, offset);
        // When joined_int yields a value, the cell comes back as that int32 instead of the double.
        if (const std::optional<int32_t> whole = joined_int(stored))
            return *whole;
        return stored;
    }
    case traits::decimal_block: {
        const packed_decimal packed = mdds::mtv::uint32_element_block::at(data, offset);
        if (packed_is_whole(packed))
            return packed_mantissa(packed);
        return packed_value(packed);
    }
    case traits::string_block:
        return pooled_text{traits::string_element_block::at(data, offset).index};
    case traits::error_block:
        return traits::error_element_block::at(data, offset);
    case traits::formula_block:
        return static_cast<const formula::formula_cell*>(traits::formula_element_block::at(data, offset));
    default:
        return std::monostate{};
    }
}

} // namespace

// Walks are indexed from 0 and column numbers from 1. A walk whose get_column result is null keeps
// a null column and is never queued.
table_row_cursor::table_row_cursor(const column_container& columns) : m_walks(columns.size())
{
    for (std::size_t at = 0; at < m_walks.size(); ++at) {
        column_walk& walk = m_walks[at];
        walk.column = columns.get_column(static_cast<int64_t>(at + 1));
        if (walk.column)
            walk.block = walk.column->cells().begin();
    }
}

table_row_cursor::~table_row_cursor() = default;

void table_row_cursor::queue_(std::size_t at, std::size_t index)
{
    column_walk& walk = m_walks[at];
    // A column with no cell at or after index is left out of the queue until a seek to a lower row
    // rebuilds it.
    const std::size_t next = walk.next_cell(index, static_cast<uint16_t>(Limits::get().default_style_id));
    if (next < walk.column->size())
        m_queue.emplace(next, at);
}

void table_row_cursor::seek(int32_t row)
{
    const auto index = static_cast<std::size_t>(row - 1);
    // Queued positions only move forward. So the first seek, or one to a lower row, empties the
    // queue and queues every column that exists from the new index.
    if (!m_started || index < m_index) {
        m_queue = {};
        for (std::size_t at = 0; at < m_walks.size(); ++at)
            if (m_walks[at].column)
                queue_(at, index);
        m_started = true;
    }
    m_index = index;
    // Moving forward, only the columns still waiting under skipped rows are requeued from the new
    // index; those already at or past it stay put.
    while (!m_queue.empty() && m_queue.top().first < index) {
        const std::size_t at = m_queue.top().second;
        m_queue.pop();
        queue_(at, index);
    }
}

bool table_row_cursor::next(row_cell& cell)
{
    // Only the top can belong to the current row. The pair ordering puts the lowest column index
    // first among cells of the same row.
    if (m_queue.empty() || m_queue.top().first != m_index)
        return false;
    const std::size_t at = m_queue.top().second;
    m_queue.pop();
    column_walk& walk = m_walks[at];
    const auto& block = walk.block_at(m_index);
    cell.col = static_cast<int32_t>(at + 1);
    cell.value = value_in(block, m_index - block->position);
    cell.style_id = static_cast<uint16_t>(walk.column->styles().elements()[walk.run_at(m_index)].value);
    cell.phonetic = walk.column->has_phonetic(static_cast<int>(m_index) + 1);
    // Requeuing from the next row lets a second call on this row move on to the following column.
    queue_(at, m_index + 1);
    return true;
}

} // namespace xq::mta
