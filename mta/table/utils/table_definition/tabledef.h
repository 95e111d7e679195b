#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/include/range.h"
#include "mta/table/utils/table_definition/auto_filter.h"
#include "mta/table/utils/table_definition/tabledef_types.h"

namespace xq::mta {

class Table;
class tabledef_manager_t;

// One table definition: a named, styled block of cells of one table, its header in the first
// row and, when shown, its totals row in the last, with one column record per sheet column.
// The cells stay in the table; column names and the totals label are written into them.
class tabledef_t {
public:
    explicit tabledef_t(Table& table);
    tabledef_t(const tabledef_t&) = delete;
    tabledef_t& operator=(const tabledef_t&) = delete;
    ~tabledef_t();

    tabledef_type_enum get_type() const { return m_type; }
    // A loaded table filled by a query or mapped to XML keeps its type; tables made here are
    // worksheet tables.
    void set_type(tabledef_type_enum type) { m_type = type; }
    range_t get_range() const { return m_range; }
    range_t get_header_range() const;
    tabledef_attr_t get_attr() const { return m_attr; }
    tabledef_attr_t& get_attr() { return m_attr; }
    void set_attr(const tabledef_attr_t& attr) { m_attr = attr; }

    // Empty texts leave the display name and the comment unchanged.
    std::string_view get_display_name() const { return m_display_name; }
    void set_display_name(std::string_view name);
    // Sets the display name, by which formulas call the table, and has every formula, defined
    // name and sheet feature of the workbook calling it by the former one call it by the new one.
    void rename(std::string_view name);
    // Whether formulas call the table by the name: its display name, in any letter case.
    bool called(std::string_view name) const;
    // The table's place among those its sheet added: where it stands in the workbook's order of
    // tables after the sheet, which a name matching several ignoring case takes the first of.
    uint64_t added_place() const { return m_added; }
    std::string_view get_comments() const { return m_comments; }
    void set_comments(std::string_view comments);

    // Counts above 1 are ignored; the range does not change.
    int32_t get_header_count() const { return m_attr.headerRowCount; }
    void set_header_count(int32_t count);
    // A table without a header row keeps its column names in its part only: its first row is
    // data, which no name is written over.
    bool has_header_row() const { return m_attr.headerRowCount != 0; }
    int32_t get_total_count() const { return m_attr.totalsRowCount; }
    void set_total_count(int32_t count);
    bool display_totals_row() const { return m_attr.totalsRowCount != 0; }
    // Showing moves the cells under the table, across its columns, down a row, adds that row to
    // the table and writes the first column's label (or "Total") into it; hiding deletes the row
    // so that they move back up. Refused, with the message, when another table touches the row
    // under the table or the sheet edit is refused.
    void set_display_totals_row(bool show);

    std::size_t get_column_num() const { return m_columns.size(); }
    // A blank record (id -1) beyond the last column.
    tabledef_column_t get_column(std::size_t position) const;
    // Empty beyond the last column.
    std::string_view get_column_name(std::size_t position) const;
    totals_row_func_enum get_totals_row_func(std::size_t position) const;
    void set_totals_row_func(std::size_t position, totals_row_func_enum func);
    // The first column's label; an empty label, or a table without columns, is ignored.
    std::string_view get_totals_row_label() const;
    void set_totals_row_label(std::string_view label);
    // Exchanges the column list with the given one, which must hold one record per sheet column;
    // throws mta_error otherwise and keeps the old columns.
    void set_columns(std::deque<tabledef_column_t>& columns);
    bool set_column_name(std::size_t position, std::string_view name);
    // Names each column after the text its header cell shows, as a table made over typed headers
    // takes them: a name met before, ignoring letter case, takes the first number from 2 that
    // makes it unique ("Amount2"); an empty text leaves "Column" and the column's position. Texts
    // beyond the columns are ignored. No cell is written.
    void name_columns_after(const std::vector<std::string>& headers);

    // Column and data-row edits go through the table's own insertion and deletion, so every
    // sheet feature takes part; they return false after a refusal with its message. A deletion
    // may delete this table definition with its last column.
    bool insert_column(std::size_t position, std::string_view name);
    bool delete_column(std::size_t position);
    // The column of exactly that name, else the first equal to it ignoring letter case.
    bool delete_column(std::string_view name);
    // Data rows lie between the header row and the totals row.
    bool insert_row(std::size_t position);
    bool delete_row(std::size_t position);

    // Style names other than the preset table style names are ignored.
    std::string_view get_style_name() const { return m_style_info.name; }
    void set_style_name(std::string_view name);
    tabledef_style_info_t get_style_info() const { return m_style_info; }
    void set_style_info(const tabledef_style_info_t& info);
    // A loaded table keeps the style its file names, which the file's own styles may define.
    void keep_style_info(const tabledef_style_info_t& info) { m_style_info = info; }
    bool row_strips() const { return m_style_info.showRowStripes; }
    void set_row_strips(bool on) { m_style_info.showRowStripes = on; }
    std::string_view get_data_cell_style() const { return m_data_cell_style; }
    void set_data_cell_style(std::string_view name);
    std::string_view get_header_row_cell_style() const { return m_header_row_cell_style; }
    void set_header_row_cell_style(std::string_view name);
    std::string_view get_total_row_cell_style() const { return m_totals_row_cell_style; }
    void set_total_row_cell_style(std::string_view name);

    const auto_filter_t* get_auto_filter() const { return m_auto_filter.get(); }
    const sort_state_t* get_sort_state() const { return m_sort_state.get(); }
    // As a loaded part gives them.
    void set_auto_filter(std::unique_ptr<auto_filter_t> filter) { m_auto_filter = std::move(filter); }
    void set_sort_state(std::unique_ptr<sort_state_t> state) { m_sort_state = std::move(state); }

    // Follow the table manager's row and column edits: the last row or column moves and the
    // column records are added (named automatically) or removed. The kept filter and sort
    // ranges follow the table, each criterion with its column. A column keeps its id, which query
    // fields and slicers name; a new one takes an id no column of the table has held. No cell is
    // written: the manager runs before the cells move, and the table names the new columns'
    // header cells once they have (write_column_names).
    void insert_rows__(int ignored, int count);
    void delete_rows__(int first, int last);
    void insert_columns__(int position, int count);
    void delete_columns__(int first, int last);
    void move__(int rows, int cols);
    // Writes the names of the columns at positions first to last (clamped to the columns) into
    // their header cells, when the table has a header row.
    void write_column_names(std::size_t first, std::size_t last);

    // Binds the column at that position to the field of the table's query; beyond the last
    // column, nothing.
    void set_query_table_field_id(std::size_t position, int64_t field_id);
    // Gives each column at those positions, read without a usable id, the next unused id, in
    // their order.
    void give_column_ids(std::span<const std::size_t> positions);

    // Where a column (0-based in the table) lands after an edit of the columns; none once
    // deleted.
    using column_map = std::function<std::optional<int64_t>(int64_t)>;

private:
    friend class tabledef_manager_t;

    // Gives the table its new range and totals-row count; the kept filter and sort ranges keep
    // their distance from the table's edges (the bottom counted above the totals row).
    void reshape_(const range_t& range, int32_t totals_count, const column_map& columns = {});

    // Sets the name of a column and writes it into its header cell.
    void name_column_(std::size_t position, std::string_view name);
    // True, with the reason as the last message, for an empty name or one that equals another
    // column's ignoring letter case; the column at `except` does not count.
    bool column_name_refused_(std::string_view name, std::size_t except) const;
    // Puts a blank record with the name in front of the columns, whose range the shift has
    // already moved right, and takes the freed column back.
    void insert_column__(std::string_view name);
    // The largest 0-based data-row position, -1 when there are none.
    int64_t last_data_position_() const;
    // One above the largest id the table's columns have held; the smallest free positive id
    // once ids reach the top of their range.
    uint32_t next_column_id_();
    // Keeps the largest id of the columns in mind before some of them go.
    void remember_column_ids_();
    // Tells the manager's listener what a column edit changed.
    void report_column_change_(const column_change_t& change);
    void rebuild_column_map__();
    // "column" and one more than the largest number found after "column" in the names.
    std::string auto_column_name__() const;
    void write_cell_(int32_t row, int32_t col, std::string_view text);
    void show_totals_row_();
    void hide_totals_row_();
    // Stores the name when it is a preset table style name.
    static void set_preset_name_(std::string& target, std::string_view name);

    Table& m_table;
    // The manager's: the name it holds the table under and the table's place among those it added.
    std::string m_key;
    uint64_t m_added = 0;
    tabledef_type_enum m_type = tabledef_type_enum::worksheet;
    range_t m_range;
    tabledef_attr_t m_attr;
    std::map<std::string, std::size_t, std::less<>> m_column_map;
    std::deque<tabledef_column_t> m_columns;
    // The largest column id the table has held, deleted columns' included: a new column never
    // takes the id of a gone one, which a slicer or query field may still name.
    uint32_t m_largest_column_id = 0;
    std::string m_display_name;
    std::string m_comments;
    tabledef_style_info_t m_style_info;
    // Empty: a data-cell style names a cell style, which a new table does not have.
    std::string m_data_cell_style;
    std::string m_header_row_cell_style;
    std::string m_totals_row_cell_style;
    std::unique_ptr<auto_filter_t> m_auto_filter;
    std::unique_ptr<sort_state_t> m_sort_state;
};

} // namespace xq::mta
