#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/include/name_rules.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/types/range_index.h"

namespace xq::mta {

class Table;
struct range_box;
struct line_edit_t;

// The table definitions of one sheet, by name, listed in the order they were added (a rename
// keeps the place). Row and column edits are tested first and then move, grow, shrink or delete
// the tables they reach.
class tabledef_manager_t {
public:
    explicit tabledef_manager_t(Table& table);
    tabledef_manager_t(const tabledef_manager_t&) = delete;
    tabledef_manager_t& operator=(const tabledef_manager_t&) = delete;
    ~tabledef_manager_t();

    // The new table, or null with the reason as the last message. The range is normalised. The
    // table takes the id given, by default one above the largest of the sheet's tables.
    tabledef_t* add_tabledef(tabledef_type_enum type, std::string_view name, const range_t& range,
                             std::optional<int32_t> id = std::nullopt);
    tabledef_t* rename_tabledef(std::string_view old_name, std::string_view new_name);
    void delete_tabledef(std::string_view name);
    tabledef_t* get_tabledef(std::string_view name);
    const tabledef_t* get_tabledef(std::string_view name) const;
    // The table formulas call by the name: the one of exactly that display name, else the first
    // added whose display name equals it ignoring letter case; null when none is.
    const tabledef_t* called(std::string_view name) const;
    // The tables whose display names equal the name ignoring letter case, in adding order.
    std::vector<const tabledef_t*> spelled_like(std::string_view name) const;
    // Whether a table other than `except` has the name, or is called by it, ignoring letter case.
    bool name_held(std::string_view name, const tabledef_t* except) const;
    // A view of the stored name; empty when there is none.
    std::string_view get_tabledef_name(std::string_view name) const;
    // The name of the table at that place in adding order, reached by a walk from the first:
    // listing every table takes tabledef().
    std::string_view get_tabledef_name(std::size_t position) const;
    std::vector<std::pair<std::string_view, tabledef_t*>> tabledef() const;
    std::size_t size() const { return m_tables.size(); }
    // Called with the name and id of every table the manager drops, by a deletion or by an edit
    // of the sheet, once the table is gone; whoever keeps something per table lets it go there.
    using drop_listener = std::function<void(std::string_view name, std::int32_t id)>;
    void set_drop_listener(drop_listener listener) { m_on_drop = std::move(listener); }
    // Called with the name of a table, the table and what a column edit changed, once the edit
    // is done; whoever keeps something naming the table's columns follows it there.
    using column_listener = std::function<void(std::string_view name, tabledef_t& table, const column_change_t& change)>;
    void set_column_listener(column_listener listener) { m_on_columns = std::move(listener); }
    // A table's column edits report here.
    void columns_changed_(tabledef_t& table, const column_change_t& change) const;
    // A table reports here when its display name or its range has changed; one the manager does
    // not hold is ignored.
    void display_name_changed_(tabledef_t& table, std::string_view before);
    void range_changed_(const tabledef_t& table, const range_t& before);
    // A table reports here when it has taken column formulas (a loaded part's).
    void column_formulas_set_(tabledef_t& table);
    // The table whose header row holds the cell, or null (a table without a header row has none).
    const tabledef_t* header_at(int32_t row, int32_t col) const;
    // The table whose range holds the cell, or null.
    const tabledef_t* tabledef_at(int32_t row, int32_t col) const;
    // The tables whose header row shares a cell with the range, each with its name, found
    // without a look at the others.
    std::vector<std::pair<std::string, tabledef_t*>> headers_over(const range_t& range) const;

    // Whether the range shares no cell with a table.
    bool can_merge_cells(const range_t& range) const { return !check_if_intersect__(range); }
    bool check_if_intersect__(const range_t& range) const;
    // One above the largest id of this sheet's tables. A document gives its new tables ids of
    // its own, above those of all its sheets.
    int32_t generate_id__() const;

    // Shows or hides the totals row of the named table (see tabledef_t::set_display_totals_row).
    void set_display_totals_row(std::string_view name, bool show);

    // True when the edit damages no table; otherwise the message is set. Changes nothing.
    bool test(const line_edit_t& edit) const;
    // Moves, grows, shrinks or deletes the tables the edit reaches, after the test.
    void apply(const line_edit_t& edit);

    // The same edits from their arguments, checked first; all but the tests apply them.
    bool test_insert_row(int first_col, int last_col, int row, int count) const;
    bool test_delete_row(int first_col, int last_col, int first_row, int last_row) const;
    bool test_insert_col(int first_row, int last_row, int col, int count) const;
    bool test_delete_col(int first_row, int last_row, int first_col, int last_col) const;
    bool insert_row(int first_col, int last_col, int row, int count);
    bool delete_row(int first_col, int last_col, int first_row, int last_row);
    bool insert_col(int first_row, int last_row, int col, int count);
    bool delete_col(int first_row, int last_row, int first_col, int last_col);

    // Hands every calculated-column and totals-row formula text of the tables to rewrite, so
    // that they follow the edits, renames and deletions of sheets as the cells' formulas do.
    // Each text comes with its table, which a reference without a table name ("[Q1]") names.
    void rewrite_column_formulas(const std::function<void(std::string&, const tabledef_t&)>& rewrite);

private:
    // By their places among the tables added, so that a table goes without moving the others.
    using table_list = std::map<uint64_t, std::unique_ptr<tabledef_t>>;
    struct called_entry {
        tabledef_t* table;
        bool key;
    };
    using called_map = std::unordered_multimap<std::string, called_entry, hash_ignoring_case, same_ignoring_case>;

    table_list::const_iterator find_(std::string_view name) const;
    // The table's entry in the list; the end when the manager does not hold it.
    table_list::const_iterator position_(const tabledef_t& table) const;
    // The entry of the table of exactly that name in the index of names, or its end.
    called_map::const_iterator key_entry_(std::string_view name) const;
    // The table of exactly that name, or null.
    tabledef_t* named_(std::string_view name) const;
    // Enters the table into the indexes of names and ranges, or takes it out.
    void index_(tabledef_t& table, std::string_view name);
    void unindex_(const tabledef_t& table, std::string_view name);
    void forget_formula_table_(const tabledef_t& table);
    // Takes the table's entry under that name, its key or its display name, out of the index of
    // names; false when there is none.
    bool unname_(std::string_view name, const tabledef_t& table, bool key);
    // Refuses when a table overlapping the area does not lie within the edited lines, or when
    // an insertion would push a table off the sheet.
    bool area_keeps_tables_(const range_box& area, bool rows_edited, int pushed) const;
    range_box band_(const line_edit_t& edit) const;
    void insert_rows_(const line_edit_t& edit);
    void delete_rows_(const line_edit_t& edit);
    void insert_cols_(const line_edit_t& edit);
    void delete_cols_(const line_edit_t& edit);
    std::vector<tabledef_t*> tables_in_(const range_box& area) const;
    // Drops the tables and indexes the headers of the rest, which the edit may have moved.
    void erase_(const std::vector<tabledef_t*>& tables);
    // Indexes the header rows and the ranges afresh after an edit has moved or resized tables.
    void reindex_headers_();

    Table& m_table;
    // In adding order (a rename keeps the place), each holding its name in the manager.
    table_list m_tables;
    uint64_t m_added = 0;
    // In adding order, the tables that have held column formulas: the rewrites of the sheet's
    // texts visit these only.
    std::vector<tabledef_t*> m_formula_tables;
    // The header row of each table, so that a cell finds its table without a walk.
    range_index<const tabledef_t*> m_headers;
    // Each table's whole range, so that a new table or a cell finds the tables it meets without
    // a walk.
    range_index<const tabledef_t*> m_ranges;
    // Each table under its name (key) and under its display name, letter case ignored, so that
    // a name is looked up at the same cost however many tables the sheet holds.
    called_map m_called;
    drop_listener m_on_drop;
    column_listener m_on_columns;
};

} // namespace xq::mta
