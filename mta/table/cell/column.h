#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "mta/table/cell/cell_style_array.h"
#include "mta/table/cell/cell_value_store.h"
#include "mta/table/cell/phonetic_cells.h"
#include "mta/table/style/style_settings.h"

namespace xq::mta {

class Table;
class rich_text;
class style_manager_t;

// The cells of one column of a table: a typed value (or nothing) per row in a block vector,
// and beside it, independently, a 16-bit cell style id per row. Rows are 1-based where an
// operation says row, 0-based positions where it says index. The length never changes.
class Column {
public:
    Column(Table& table, int rows);
    // Copying fails with the block library's error when the column holds formula cells.
    Column(const Column& other);
    Column(Column&& other) noexcept;
    // Both keep their own table.
    Column& operator=(const Column& other);
    Column& operator=(Column&& other) noexcept;
    ~Column();

    // The table stores numbers, booleans, errors and formula cells straight into these.
    cell_store_type& cells() { return m_cells; }
    const cell_store_type& cells() const { return m_cells; }
    const cell_style_array& styles() const { return m_styles; }
    std::size_t size() const { return m_cells.size(); }

    bool is_empty() const;
    bool is_empty(int index) const;
    bool is_value_empty() const;
    bool is_value_empty(int index) const;
    bool is_style_empty() const;
    bool is_style_empty(int index) const;
    bool has_style(int index1, int index2) const;
    bool has_data(int first_row, int last_row) const;
    bool has_value(int first_row, int last_row) const;

    // The block id of the cell, -1 when empty.
    int get_element_type(int index) const;
    // 0 empty or error, 1 int32, 2 int64, 3 double, 4 text, 6 boolean, 8 formula.
    int get_cell_role(int row) const;
    cell_store_type::const_position_type data_block(int row) const;
    cell_store_type::position_type data_block(int row);
    formula::formula_cell* get_formula_cell(int row) const;

    // The first and last rows holding a value, styles aside.
    std::optional<std::pair<int, int>> value_rows() const;
    std::optional<int> first_data_row() const;
    std::optional<int> last_data_row() const;
    bool test_insert_row(int row, int count) const;

    // Whether the row's cell shows its text's phonetic guide. A value given through the table
    // drops the flag; the row and column edits move it with its cell.
    bool has_phonetic(int row) const { return m_phonetic.has(row - 1); }
    void set_phonetic(int row, bool on) { m_phonetic.set(row - 1, on); }

    unsigned short get_style_id(int row) const;
    style_settings_t get_style(int row) const;

    // A number joins the block of a neighbour where it can, so that a column of mixed whole and
    // fractional numbers stays one block: beside doubles as a double (a whole number still read
    // as an integer), beside packed decimals packed. A fraction of few decimal places is packed
    // in 32 bits; other doubles, whole ones among them, are stored as they are.
    void set_number(int row, int32_t value);
    void set_double(int row, double value);
    void set_string(int row, std::string_view text);
    void set_rich_string(int row, rich_text& text);
    // A serial of the 1900 date system, stored as it is, with the date format 14.
    void set_datetime(int row, double serial);
    // A cached date-time result is known as one only by its cell's format: a General cell gets
    // the date format 14 that set_datetime gives; any other format is the caller's and stays.
    void set_date_format_if_general(int row);
    void clear_range_value(int first_row, int last_row);

    void set_style_id(int first_row, int last_row, unsigned short id);
    void set_style_id(int row, unsigned short id);
    void clear_range_style(int first_row, int last_row);
    // Gives each stretch of rows of one style id among first_row..last_row the id
    // f(first, last, id) (1-based rows), called top down: the cost is the runs of ids crossed.
    template <typename F>
    void map_style_ids(int first_row, int last_row, F f)
    {
        m_styles.map_runs(first_row - 1, last_row - 1,
                          [&](int from, int to, unsigned short id) { return f(from + 1, to + 1, id); });
    }
    void apply_style(int first_row, int last_row, const style_settings_t& settings);
    void apply_style_to_non_default(const style_settings_t& settings);

    // Inserts count empty rows before the row; the bottom rows fall off.
    void insert_row(int row, int count);
    // Removes the rows; the rows below move up and empty rows fill the bottom.
    void delete_row(int first_row, int last_row);
    // Moves values and style ids of the indexes to the same rows of dest.
    void move_to(int first_index, int last_index, Column& dest);
    // Copies the plain values of the rows (either order) to dest; formula cells are skipped.
    void copy_to(int row1, int row2, Column& dest) const;

    bool has_formula_cells() const { return m_cells.event_handler().any(); }
    // Calls visit for every formula cell, top down.
    void for_each_formula_cell(const std::function<void(formula::formula_cell&)>& visit) const;
    // Sets every formula cell's coordinate to its true row and the given column.
    void renumber_formula_cells(int32_t col);

private:
    // The kinds of the cells above and below a cell.
    struct number_site {
        mdds::mtv::element_t above;
        mdds::mtv::element_t below;

        bool beside(mdds::mtv::element_t type) const { return above == type || below == type; }
    };
    number_site site_of(std::size_t index) const;
    // Keeps the rows of the formula cells from the index down true to their positions.
    void renumber_formula_rows(std::size_t from_index);
    style_manager_t& style_manager() const;
    // The id of the settings; nothing when the style manager refused them (its message is set).
    std::optional<unsigned short> style_id_of(const style_settings_t& settings) const;
    void set_style_if(int first_row, int last_row, std::optional<unsigned short> id);
    // Gives the row's cell the date format 14; over another format only with over_any.
    void give_date_format_(int row, bool over_any);

    cell_store_type m_cells;
    Table* m_table;
    cell_style_array m_styles;
    phonetic_cells m_phonetic;
};

} // namespace xq::mta
