#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/include/range.h"
#include "mta/table/cell/column.h"
#include "mta/types/value_matrix_fwd.h"

namespace xq::mta {

class Table;
struct line_edit_t;

// The columns of a table, created only when a cell of a column is first written. Rows and
// columns are 1-based. Every column spans the container's row count, always. A column held but
// never handed out for writing costs one null pointer: a value in the sheet's last column must
// not make every column before it pay for a store of its own.
class column_container {
public:
    column_container(Table& table, int32_t rows, int32_t cols);
    // Fails with the block library's error when a column holds formula cells.
    column_container(const column_container& other);
    column_container(column_container&& other) noexcept = default;
    column_container& operator=(const column_container&) = delete;
    ~column_container();

    std::size_t size() const { return m_columns.size(); }
    // Column col, or null when the container does not hold it. A column handed out for writing
    // counts as holding cells until a walk over the holding columns finds it empty. Read only,
    // a held column never written is an empty column shared by all of them.
    Column* get_column(int64_t col);
    const Column* get_column(int64_t col) const;
    // Column col for writing when a cell of it was ever written, else null: clearing needs
    // no store for a column that never had one.
    Column* written_column(int64_t col);

    // Calls f(column) for every column holding cells or styles, left to right, without visiting
    // the empty ones between them: a row edit costs the columns in use, not the columns held.
    template <class F>
    void for_each_holding_column(F&& f)
    {
        for (std::size_t word = 0; word < m_holding.size(); ++word)
            for (uint64_t bits = m_holding[word]; bits != 0; bits &= bits - 1) {
                const std::size_t at = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
                if (!m_columns[at] || m_columns[at]->is_empty())
                    m_holding[word] &= ~(uint64_t(1) << (at % 64));
                else
                    f(*m_columns[at]);
            }
    }

    // Holds as many columns as other, each written one a copy of other's that belongs to this
    // container's table; fails as copying a column does.
    void copy_columns_of(const column_container& other);

    // Keeps min(count, last column of the sheet) columns.
    void resize(unsigned long count);

    std::optional<int> first_data_row() const;
    // Over the columns first..last; (0, 0) means every column.
    std::optional<int> last_data_row(int first_col, int last_col) const;
    std::optional<int> first_data_col() const;
    // The last column with data in rows first..last; (0, 0) means the last column held.
    std::optional<int> last_data_col(int first_row, int last_row) const;
    // Whether a cell of the columns first_col..last_col in the rows first_row..last_row holds a
    // value (styles aside); the cost is the columns crossed, each answered from its ends where it can.
    bool has_values(int first_col, int last_col, int first_row, int last_row) const;

    // The shift of the table's row or column edit.
    void apply(const line_edit_t& edit);

    void insert_row(int row, unsigned long count);
    void remove_row(int row, unsigned long count);
    void shift_row_down(int first_col, int last_col, int row, unsigned long count);
    void shift_row_up(int first_col, int last_col, int row, unsigned long count);

    void insert_col(int col, unsigned long count);
    void remove_col(int col1, int col2);
    // Moves the cells of the rows from col on count columns to the right.
    void shift_col_right(int first_row, int last_row, int col, unsigned long count);
    // Removes count columns from col on within the rows; the cells to their right move left.
    void shift_col_left(int first_row, int last_row, int col, unsigned long count);

    range_value_matrix get_range_value(const range_t& range) const;

private:
    // Calls f(column, accepted count) for the existing columns of the span; nothing when refused.
    template <class F>
    void each_column_of_span_(int first_col, int last_col, int row, unsigned long count, F&& f);
    // The last row a count of rows from row on reaches, within the columns.
    int last_row_of(int row, int64_t count) const;
    bool rows_and_col_valid(int first_row, int last_row, int col) const;
    void renumber_formula_cells(std::size_t from_col, std::size_t to_col);
    // Marks again the columns holding cells, after cells moved between columns.
    void remark_holding();
    // Moves the cells of the rows from one 0-based column index to another.
    void move_between(std::size_t from, std::size_t to, int first_row, int last_row);
    // The column at the 0-based index, made when it was never written.
    Column& made_at(std::size_t index);
    // The column at the 0-based index, the shared empty one when it was never written.
    const Column& column_at(std::size_t index) const { return m_columns[index] ? *m_columns[index] : m_blank; }

    // Null where a column was never written.
    std::vector<std::unique_ptr<Column>> m_columns;
    // One bit per column held: set where the column may hold cells or styles, clear where it
    // surely holds none.
    std::vector<uint64_t> m_holding;
    int32_t m_rows;
    Table* m_table;
    Column m_blank;
};

} // namespace xq::mta
