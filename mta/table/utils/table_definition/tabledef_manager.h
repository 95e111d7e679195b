#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mta/table/utils/table_definition/tabledef.h"

namespace xq::mta {

class Table;
struct range_box;

// The table definitions of one sheet, kept in the order they were added. Row and column
// edits are asked first whether they would damage a table.
class tabledef_manager_t {
public:
    explicit tabledef_manager_t(Table& table);
    tabledef_manager_t(const tabledef_manager_t&) = delete;
    tabledef_manager_t& operator=(const tabledef_manager_t&) = delete;
    ~tabledef_manager_t();

    // The new table, or null with the reason as the last message.
    tabledef_t* add_tabledef(tabledef_type_enum type, std::string_view name, const range_t& range);
    void delete_tabledef(std::string_view name);
    tabledef_t* get_tabledef(std::string_view name);
    const tabledef_t* get_tabledef(std::string_view name) const;
    std::vector<std::pair<std::string_view, tabledef_t*>> tabledef() const;
    std::size_t size() const { return m_tables.size(); }

    // Whether the range shares no cell with a table.
    bool can_merge_cells(const range_t& range) const { return !check_if_intersect__(range); }
    bool check_if_intersect__(const range_t& range) const;
    // The next table id of the process; ids run 1, 2, 3 ... over every document.
    static int32_t generate_id__();

    // True when the edit damages no table; otherwise the message is set. They change nothing.
    bool test_insert_row(int first_col, int last_col, int row, int count) const;
    bool test_delete_row(int first_col, int last_col, int first_row, int last_row) const;
    bool test_insert_col(int first_row, int last_row, int col, int count) const;
    bool test_delete_col(int first_row, int last_row, int first_col, int last_col) const;

private:
    using entry_t = std::pair<std::string, std::unique_ptr<tabledef_t>>;

    // Refuses when a table overlapping the area does not lie within the edited lines.
    bool area_keeps_tables_(const range_box& area, bool rows_edited) const;
    // Whether the table stays clear of the area or lies within the lines the edit spans.
    static bool table_moves_whole_(const range_box& t, const range_box& area, bool rows_edited);

    Table& m_table;
    std::vector<entry_t> m_tables;
    static std::atomic<int32_t> m_next_id;
};

} // namespace xq::mta
