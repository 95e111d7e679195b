/*
 * Keeps a table's columns as a vector of pointers that stay null until a column is first written,
 * with one bit per column marking those that may hold cells. Writable access goes through
 * get_column, which makes the column and sets its bit, while const reads fall back to the shared
 * blank column and create nothing. Row edits are passed to every made column. Column edits insert
 * or erase pointers, or move row spans between columns through move_between, and then renumber
 * formula cells and rebuild the bits. get_range_value walks each column's stored blocks and writes
 * them run by run into a matrix, converting the element kinds the matrix cannot take as they are
 * stored.
 */
#include "mta/table/table/column_container.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include <mdds/multi_type_matrix.hpp>

#include "common/include/limits.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/table/line_edit.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/line_count.h"

namespace xq::mta {

namespace {

using traits = cell_value_store_traits;

// Writes count elements of a block, from offset on, down one matrix column from row on.
template <typename Block>
void put_run(range_value_matrix& matrix, std::size_t row, std::size_t col,
             const mdds::mtv::base_element_block& block, std::size_t offset, std::size_t count)
{
    // offset counts within the block and row within the matrix, so the run fills matrix rows row
    // to row+count-1 of column col; the caller keeps offset+count inside the block.
    auto first = Block::begin(block) + static_cast<std::ptrdiff_t>(offset);
    matrix.set(row, col, first, first + static_cast<std::ptrdiff_t>(count));
}

// Element kinds the matrix has no block for are converted run by run. A plain array, since
// a vector of bool hands out proxies the matrix cannot type.
template <typename Block, typename Convert>
void put_converted_run(range_value_matrix& matrix, std::size_t row, std::size_t col,
                       const mdds::mtv::base_element_block& block, std::size_t offset, std::size_t count,
                       Convert convert)
{
    // The converted values live in a temporary array that is freed on return, after the matrix has
    // been given them; value_type is whatever convert returns, so the lambda picks the kind the
    // matrix stores.
    auto first = Block::begin(block) + static_cast<std::ptrdiff_t>(offset);
    using value_type = decltype(convert(*first));
    auto values = std::make_unique<value_type[]>(count);
    std::transform(first, first + static_cast<std::ptrdiff_t>(count), values.get(), convert);
    const value_type* begin = values.get();
    matrix.set(row, col, begin, begin + count);
}

// A block holding whole numbers and fractions, as runs of integers and runs of doubles.
template <typename Block, typename IsWhole, typename PutWhole, typename PutFraction>
void put_split_runs(const mdds::mtv::base_element_block& block, std::size_t row, std::size_t offset,
                    std::size_t count, IsWhole is_whole, PutWhole put_whole, PutFraction put_fraction)
{
    const auto first = Block::begin(block) + static_cast<std::ptrdiff_t>(offset);
    // The block is cut into maximal runs that are all whole or all not, and row and offset advance
    // together so each run lands beside its cells: if is_whole gives true, false, true, true for
    // four elements from row 10, put_whole(10, 0, 1), put_fraction(11, 1, 1) and put_whole(12, 2,
    // 2) are called.
    for (std::size_t at = 0; at < count;) {
        const bool whole = is_whole(first[at]);
        std::size_t end = at + 1;
        while (end < count && is_whole(first[end]) == whole)
            ++end;
        if (whole)
            put_whole(row + at, offset + at, end - at);
        else
            put_fraction(row + at, offset + at, end - at);
        at = end;
    }
}

// Doubles run by run, with the whole numbers that joined them as integers.
void put_double_run(range_value_matrix& matrix, std::size_t row, std::size_t col,
                    const mdds::mtv::base_element_block& block, std::size_t offset, std::size_t count)
{
    using doubles = mdds::mtv::double_element_block;
    // joined_int is asked twice for each whole element, once to sort it into a run and once to
    // convert it; the dereference runs only on elements already found whole.
    put_split_runs<doubles>(
        block, row, offset, count, [](double stored) { return joined_int(stored).has_value(); },
        [&](std::size_t r, std::size_t o, std::size_t n) {
            put_converted_run<doubles>(matrix, r, col, block, o, n, [](double stored) { return *joined_int(stored); });
        },
        [&](std::size_t r, std::size_t o, std::size_t n) { put_run<doubles>(matrix, r, col, block, o, n); });
}

// Packed decimals run by run: whole ones as integers, the others as doubles.
void put_decimal_run(range_value_matrix& matrix, std::size_t row, std::size_t col,
                     const mdds::mtv::base_element_block& block, std::size_t offset, std::size_t count)
{
    using decimals = mdds::mtv::uint32_element_block;
    // Both kinds of run go through put_converted_run, so the packed 32-bit elements never reach
    // the matrix as stored: whole ones become their mantissa, the others packed_value's result.
    put_split_runs<decimals>(
        block, row, offset, count, packed_is_whole,
        [&](std::size_t r, std::size_t o, std::size_t n) {
            put_converted_run<decimals>(matrix, r, col, block, o, n, packed_mantissa);
        },
        [&](std::size_t r, std::size_t o, std::size_t n) {
            put_converted_run<decimals>(matrix, r, col, block, o, n, packed_value);
        });
}

} // namespace

// A negative column count is taken as 0. New slots are null and their bits are clear, and m_blank
// spans the same rows as every column made later.
column_container::column_container(Table& table, int32_t rows, int32_t cols)
    : m_rows(rows), m_table(&table), m_blank(table, rows)
{
    resize(static_cast<unsigned long>(std::max(cols, 0)));
}

// Every written column is copied and every null slot stays null; the copy points at the same Table
// as other, and the holding bits are copied as they stand.
column_container::column_container(const column_container& other)
    : m_holding(other.m_holding), m_rows(other.m_rows), m_table(other.m_table), m_blank(other.m_blank)
{
    m_columns.reserve(other.m_columns.size());
    for (const auto& column : other.m_columns)
        m_columns.push_back(column ? std::make_unique<Column>(*column) : nullptr);
}

column_container::~column_container() = default;

Column* column_container::get_column(int64_t col)
{
    // Columns are 1-based: 0 or anything past the held count gives null and never grows the
    // container.
    if (col < 1 || col > int64_t(m_columns.size()))
        return nullptr;
    const auto at = static_cast<std::size_t>(col - 1);
    // The bit is set before the caller writes, so for_each_holding_column will visit the column;
    // it is cleared lazily once a walk finds the column empty. Column 70, for example, is index
    // 69: word 1, bit 5.
    m_holding[at / 64] |= uint64_t(1) << (at % 64);
    return &made_at(at);
}

Column* column_container::written_column(int64_t col)
{
    // The null test comes first so that a column never written is neither made nor marked.
    return col >= 1 && col <= int64_t(m_columns.size()) && m_columns[static_cast<std::size_t>(col - 1)]
               ? get_column(col)
               : nullptr;
}

Column& column_container::made_at(std::size_t index)
{
    // Made on first need with the table and the row count; later calls return the same column.
    if (!m_columns[index])
        m_columns[index] = std::make_unique<Column>(*m_table, m_rows);
    return *m_columns[index];
}

const Column* column_container::get_column(int64_t col) const
{
    // Never makes a column: a null slot reads as m_blank.
    return col >= 1 && col <= int64_t(m_columns.size()) ? &column_at(static_cast<std::size_t>(col - 1)) : nullptr;
}

void column_container::resize(unsigned long count)
{
    const std::size_t sheet = Limits::get().last_col;
    // The count is capped at the sheet's last column whatever is asked.
    const auto wanted = static_cast<std::size_t>(std::min<unsigned long>(count, sheet));
    // Grown by doubling as usual, but never past the sheet's columns: a shift reaching the last
    // column would otherwise leave room for twice as many.
    if (wanted > m_columns.capacity())
        m_columns.reserve(std::min(std::max(wanted, 2 * m_columns.capacity()), sheet));
    // New slots are null; shrinking destroys the columns past the new size.
    m_columns.resize(wanted);
    // New words start at zero, and the last word is masked so that no bit past the size survives a
    // shrink: 70 columns keep two words, the second with bits 0 to 5 only.
    m_holding.resize((wanted + 63) / 64);
    if (wanted % 64 != 0)
        m_holding.back() &= (uint64_t(1) << (wanted % 64)) - 1;
}

void column_container::copy_columns_of(const column_container& other)
{
    resize(other.m_columns.size());
    // Only other's written columns are copied over; a column written here whose slot in other is
    // null keeps its cells.
    for (std::size_t at = 0; at < other.m_columns.size(); ++at)
        if (other.m_columns[at])
            *get_column(static_cast<int64_t>(at + 1)) = *other.m_columns[at];
}

void column_container::remark_holding()
{
    // Rebuilt from nothing, a bit is set only for a made column that is not empty, stricter than
    // get_column, which marks on hand-out.
    m_holding.assign((m_columns.size() + 63) / 64, 0);
    for (std::size_t at = 0; at < m_columns.size(); ++at)
        if (m_columns[at] && !m_columns[at]->is_empty())
            m_holding[at / 64] |= uint64_t(1) << (at % 64);
}

std::optional<int> column_container::first_data_row() const
{
    // The smallest row any made column reports is taken and offset by the sheet's first row;
    // unwritten columns are skipped.
    std::optional<int> first;
    for (const auto& column : m_columns)
        if (const auto row = column ? column->first_data_row() : std::nullopt; row && (!first || *row < *first))
            first = row;
    if (!first)
        return std::nullopt;
    return *first + Limits::get().first_row;
}

std::optional<int> column_container::last_data_row(int first_col, int last_col) const
{
    // (0, 0) widens to the whole sheet, then the span is clamped to the held columns; unwritten
    // ones read as m_blank, and the row found is returned plus one.
    if (first_col == 0 && last_col == 0) {
        first_col = Limits::get().first_col;
        last_col = Limits::get().last_col;
    }
    const int64_t from = std::max(first_col, 1);
    const int64_t to = std::min<int64_t>(last_col, int64_t(m_columns.size()));
    std::optional<int> last;
    for (int64_t col = from; col <= to; ++col)
        if (const auto row = column_at(static_cast<std::size_t>(col - 1)).last_data_row();
            row && (!last || *row > *last))
            last = row;
    if (!last)
        return std::nullopt;
    return *last + 1;
}

std::optional<int> column_container::first_data_col() const
{
    // The first column from the left whose size is above zero; unwritten columns read as m_blank.
    for (std::size_t col = 0; col < m_columns.size(); ++col)
        if (column_at(col).size() > 0)
            return static_cast<int>(col + 1);
    return std::nullopt;
}

std::optional<int> column_container::last_data_col(int first_row, int last_row) const
{
    // With a row span the test is has_data over those rows, otherwise a non-zero size; scanning
    // from the right, the first match is the last column.
    const bool row_span = first_row != 0 || last_row != 0;
    for (std::size_t col = m_columns.size(); col > 0; --col) {
        const Column& column = column_at(col - 1);
        if (row_span ? column.has_data(first_row, last_row) : column.size() > 0)
            return static_cast<int>(col);
    }
    return std::nullopt;
}

bool column_container::has_values(int first_col, int last_col, int first_row, int last_row) const
{
    const int64_t to = std::min<int64_t>(last_col, int64_t(m_columns.size()));
    for (int64_t col = std::max(first_col, 1); col <= to; ++col) {
        const Column& column = column_at(static_cast<std::size_t>(col - 1));
        const auto rows = column.value_rows();
        // value_rows gives the cheap bounds test first: a column holding values in rows 5 to 9,
        // asked about rows 10 to 20, fails 9 >= 10 and never reaches has_value.
        if (rows && rows->first <= last_row && rows->second >= first_row && column.has_value(first_row, last_row))
            return true;
    }
    return false;
}

int column_container::last_row_of(int row, int64_t count) const
{
    // count is capped at m_rows before the add so it cannot overflow: row 3, count 10, m_rows 8
    // gives min(3 + 8 - 1, 8) = 8.
    return static_cast<int>(std::min<int64_t>(int64_t(row) + std::min<int64_t>(count, m_rows) - 1, m_rows));
}

void column_container::apply(const line_edit_t& edit)
{
    // rows with insert shifts down, rows alone up, insert alone right, neither left; cross_first
    // and cross_last bound the other axis.
    const auto count = static_cast<unsigned long>(edit.count);
    if (edit.rows && edit.insert)
        shift_row_down(edit.cross_first, edit.cross_last, edit.first, count);
    else if (edit.rows)
        shift_row_up(edit.cross_first, edit.cross_last, edit.first, count);
    else if (edit.insert)
        shift_col_right(edit.cross_first, edit.cross_last, edit.first, count);
    else
        shift_col_left(edit.cross_first, edit.cross_last, edit.first, count);
}

void column_container::insert_row(int row, unsigned long count)
{
    int64_t n = 0;
    // A count accept_line_count refuses changes nothing; an accepted one comes back in n.
    if (!accept_line_count(count, n))
        return;
    // Only made columns are touched, and the inserted rows are capped at the column height.
    for (const auto& column : m_columns)
        if (column)
            column->insert_row(row, static_cast<int>(std::min<int64_t>(n, m_rows)));
}

void column_container::remove_row(int row, unsigned long count)
{
    int64_t n = 0;
    if (!accept_line_count(count, n))
        return;
    for (const auto& column : m_columns)
        if (column)
            column->delete_row(row, last_row_of(row, n));
}

template <class F>
void column_container::each_column_of_span_(int first_col, int last_col, int row, unsigned long count, F&& f)
{
    int64_t n = 0;
    const Limits& limits = Limits::get();
    // Refused when the count is rejected, no columns are held, or an end or the row is outside the
    // sheet; the span is then clamped to the held columns.
    if (!accept_line_count(count, n) || m_columns.empty() || !limits.valid_col(first_col) ||
        !limits.valid_col(last_col) || !limits.valid_row(row))
        return;
    const int to = static_cast<int>(std::min<int64_t>(last_col, int64_t(m_columns.size())));
    for (int col = first_col; col <= to; ++col)
        if (const auto& column = m_columns[static_cast<std::size_t>(col - 1)])
            f(*column, n);
}

void column_container::shift_row_down(int first_col, int last_col, int row, unsigned long count)
{
    each_column_of_span_(first_col, last_col, row, count, [&](Column& column, int64_t n) {
        column.insert_row(row, static_cast<int>(std::min<int64_t>(n, m_rows)));
    });
}

void column_container::shift_row_up(int first_col, int last_col, int row, unsigned long count)
{
    each_column_of_span_(first_col, last_col, row, count,
                         [&](Column& column, int64_t n) { column.delete_row(row, last_row_of(row, n)); });
}

void column_container::insert_col(int col, unsigned long count)
{
    int64_t n = 0;
    // col may be one past the last held column, to append; anything further is refused.
    if (!accept_line_count(count, n) || col < 1 || col > int64_t(m_columns.size()) + 1)
        return;
    // More columns than a sheet has are never needed, whatever the count.
    n = std::min<int64_t>(n, Limits::get().last_col);
    // The inserted slots are null, so new columns cost no store.
    std::vector<std::unique_ptr<Column>> added(static_cast<std::size_t>(n));
    m_columns.insert(m_columns.begin() + (col - 1), std::make_move_iterator(added.begin()),
                     std::make_move_iterator(added.end()));
    // Every column from col on now stands at a new number, which its formula cells must learn.
    renumber_formula_cells(static_cast<std::size_t>(col), m_columns.size());
    remark_holding();
}

void column_container::remove_col(int col1, int col2)
{
    if (col2 < col1)
        std::swap(col1, col2);
    col1 = std::max(col1, 1);
    if (col2 < col1 || col1 > int64_t(m_columns.size()))
        return;
    const auto last = static_cast<std::size_t>(std::min<int64_t>(col2, int64_t(m_columns.size())));
    // The removed columns are destroyed with their cells; those to the right slide left by the
    // number removed.
    m_columns.erase(m_columns.begin() + (col1 - 1), m_columns.begin() + static_cast<std::ptrdiff_t>(last));
    renumber_formula_cells(static_cast<std::size_t>(col1), m_columns.size());
    remark_holding();
}

bool column_container::rows_and_col_valid(int first_row, int last_row, int col) const
{
    const Limits& limits = Limits::get();
    // Beyond the sheet's limits, last_row must also lie within this container's rows.
    return limits.valid_row(first_row) && limits.valid_row(last_row) && last_row <= m_rows && limits.valid_col(col);
}

void column_container::shift_col_right(int first_row, int last_row, int col, unsigned long count)
{
    int64_t n = 0;
    if (last_row < first_row)
        std::swap(first_row, last_row);
    if (!accept_line_count(count, n) || !rows_and_col_valid(first_row, last_row, col))
        return;
    n = std::min<int64_t>(n, Limits::get().last_col);
    // Nothing at or right of col holds data in these rows, so there is nothing to shift. For col
    // 3, count 2 and last used column 5, the container grows to 7 and moves 5 to 7, then 4 to 6,
    // then 3 to 5.
    const int64_t last_used = last_data_col(first_row, last_row).value_or(0);
    if (last_used < col)
        return;
    if (int64_t(m_columns.size()) < last_used + n)
        resize(static_cast<unsigned long>(last_used + n));
    const int64_t held = int64_t(m_columns.size());
    // Rightmost first, so that no cell is overwritten before it has moved.
    for (int64_t j = last_used; j >= col; --j) {
        const auto from = static_cast<std::size_t>(j - 1);
        // The resize is capped at the sheet, so a target past the held columns lies past the
        // sheet's edge.
        if (j + n <= held) {
            move_between(from, static_cast<std::size_t>(j + n - 1), first_row, last_row);
        } else if (m_columns[from]) {
            // Pushed past the last column of the sheet: the cells are gone.
            m_columns[from]->clear_range_value(first_row, last_row);
            m_columns[from]->clear_range_style(first_row, last_row);
        }
    }
    renumber_formula_cells(static_cast<std::size_t>(col), m_columns.size());
    remark_holding();
}

void column_container::shift_col_left(int first_row, int last_row, int col, unsigned long count)
{
    int64_t n = 0;
    if (last_row < first_row)
        std::swap(first_row, last_row);
    if (!accept_line_count(count, n) || !rows_and_col_valid(first_row, last_row, col))
        return;
    const Limits& limits = Limits::get();
    n = std::min<int64_t>(n, limits.last_col);
    // A shift over the sheet's full height removes whole columns rather than moving cells between
    // them.
    if (first_row == limits.first_row && last_row == limits.last_row) {
        remove_col(col, static_cast<int>(std::min<int64_t>(col + n - 1, limits.last_col)));
        return;
    }
    const int64_t held = int64_t(m_columns.size());
    // Left to right, so each column is read before a later step writes over it: column k moves to
    // k - count.
    for (int64_t k = col + n; k <= held; ++k)
        move_between(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(k - n - 1), first_row, last_row);
    const int64_t clear_to = std::min<int64_t>(col + n - 1, held);
    // The columns from col to col+count-1 that no source reaches have their values cleared, styles
    // kept: col 8, count 3 with 10 held clears 8 to 10.
    for (int64_t k = std::max<int64_t>(col, held - n + 1); k <= clear_to; ++k)
        if (const auto& column = m_columns[static_cast<std::size_t>(k - 1)])
            column->clear_range_value(first_row, last_row);
    renumber_formula_cells(static_cast<std::size_t>(col), m_columns.size());
    remark_holding();
}

void column_container::move_between(std::size_t from, std::size_t to, int first_row, int last_row)
{
    // Two columns never written have nothing to move and nothing to overwrite.
    if (!m_columns[from] && !m_columns[to])
        return;
    // A column never written is moved as an empty one made for the move alone: a shift over
    // far columns must not leave a store behind in every column it passed.
    if (!m_columns[from]) {
        // to exists here, since two null slots returned above; the temporary dies on return, so
        // from stays null.
        Column blank(*m_table, m_rows);
        blank.move_to(first_row - 1, last_row - 1, *m_columns[to]);
        return;
    }
    m_columns[from]->move_to(first_row - 1, last_row - 1, made_at(to));
}

void column_container::renumber_formula_cells(std::size_t from_col, std::size_t to_col)
{
    // An inclusive 1-based span, stopped at the held count; null columns have no formula cells to
    // renumber.
    for (std::size_t col = from_col; col <= to_col && col <= m_columns.size(); ++col)
        if (const auto& column = m_columns[col - 1])
            column->renumber_formula_cells(static_cast<int32_t>(col));
}

range_value_matrix column_container::get_range_value(const range_t& range) const
{
    // The corners may come in any order; the matrix is sized to the whole range, and cells not
    // reached below stay as the matrix was built.
    const int64_t top = std::min(range.first.row, range.last.row);
    const int64_t bottom = std::max(range.first.row, range.last.row);
    const int64_t left = std::min(range.first.col, range.last.col);
    const int64_t right = std::max(range.first.col, range.last.col);
    range_value_matrix matrix(static_cast<std::size_t>(bottom - top + 1), static_cast<std::size_t>(right - left + 1));
    const Limits& limits = Limits::get();
    // Rows outside the sheet give the full-size matrix unfilled.
    if (!limits.valid_row(top) || !limits.valid_row(bottom))
        return matrix;
    const int64_t last_col = std::min<int64_t>(right, int64_t(m_columns.size()));
    for (int64_t col = std::max<int64_t>(left, 1); col <= last_col; ++col) {
        const cell_store_type& cells = column_at(static_cast<std::size_t>(col - 1)).cells();
        // A column's store may end above bottom; a column whose store ends above top is skipped.
        const int64_t bottom_index = std::min<int64_t>(bottom, int64_t(cells.size())) - 1;
        if (top - 1 > bottom_index)
            continue;
        const auto lo = static_cast<std::size_t>(top - 1);
        const auto hi = static_cast<std::size_t>(bottom_index);
        const auto mcol = static_cast<std::size_t>(col - left);
        // position finds the block holding lo, and the walk stops once a block starts past hi. A
        // block at 4 of size 6 with lo 6 and hi 20 gives from 6, count min(20, 9) - 6 + 1 = 4,
        // offset 2 and matrix row 0.
        for (auto block = cells.position(lo).first; block != cells.end() && block->position <= hi; ++block) {
            const std::size_t from = std::max(lo, block->position);
            const std::size_t count = std::min(hi, block->position + block->size - 1) - from + 1;
            const std::size_t offset = from - block->position;
            const std::size_t mrow = from - lo;
            switch (block->type) {
            case traits::double_block:
                put_double_run(matrix, mrow, mcol, *block->data, offset, count);
                break;
            case traits::int32_block:
                put_run<mdds::mtv::int32_element_block>(matrix, mrow, mcol, *block->data, offset, count);
                break;
            case traits::decimal_block:
                put_decimal_run(matrix, mrow, mcol, *block->data, offset, count);
                break;
            case traits::int64_block:
                // The matrix keeps numbers as doubles and integers of 32 bits only.
                put_converted_run<mdds::mtv::int64_element_block>(
                    matrix, mrow, mcol, *block->data, offset, count, [](int64_t v) { return double(v); });
                break;
            case traits::boolean_block:
                // Booleans go through the plain array of put_converted_run, as a vector of bool
                // would hand out proxies.
                put_converted_run<mdds::mtv::boolean_element_block>(matrix, mrow, mcol, *block->data, offset,
                                                                    count, [](bool v) { return v; });
                break;
            case traits::string_block:
                // Stored strings are indices into the shared strings, each copied out as a
                // std::string.
                put_converted_run<traits::string_element_block>(
                    matrix, mrow, mcol, *block->data, offset, count,
                    [](const mtv_string_type& s) { return std::string(Table::m_shared_strings.get_string(s.index)); });
                break;
            case traits::error_block:
                // Errors reach the matrix as their text from error_value_text.
                put_converted_run<traits::error_element_block>(
                    matrix, mrow, mcol, *block->data, offset, count,
                    [](mtv_error_type e) { return std::string(error_value_text(e)); });
                break;
            default:
                // Formula cells and empty runs stay empty.
                break;
            }
        }
    }
    return matrix;
}

} // namespace xq::mta
