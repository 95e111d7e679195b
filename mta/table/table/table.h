#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "common/include/rect.h"
#include "mta/table/table/column_container.h"

namespace xq::mta {

class shared_strings_t;
class style_manager_t;
class Column;

namespace formula {
class formula_model_context;
class table_formula_model;
} // namespace formula

// The cell grid of one worktable. This is the part the columns and the formula engine rely
// on: the table's id, its style manager, its formula model and its columns.
class Table {
public:
    Table(const Rect<int64_t>& rect, int32_t rows, int32_t cols);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    virtual ~Table();

    // The text of every string cell of every table.
    static shared_strings_t m_shared_strings;

    // Stores the table's own id when file is empty; an external reference needs the
    // document access, which a table without one cannot resolve.
    bool get_table_id(int32_t& id, std::string_view name, std::string_view sheet, std::string_view file) const;

    // The table's own manager while it has one, else the one shared by its workbook.
    style_manager_t* get_style_manager();
    const style_manager_t* get_style_manager() const;

    formula::table_formula_model* get_formula_model_() const { return m_formula_model.get(); }

    bool valid_row(int64_t row) const;
    bool valid_col(int64_t col) const;
    bool valid_coord(int64_t row, int64_t col) const { return valid_row(row) && valid_col(col); }

    // The column, creating the columns up to it first; throws mta_error outside the limits.
    Column& create_column_if_not_exists(int32_t col);
    column_container& columns() { return m_columns; }
    const column_container& columns() const { return m_columns; }

private:
    std::mutex m_mutex;
    int32_t m_rows;
    int32_t m_cols;
    int32_t m_id = 0;
    Rect<int64_t> m_rect;
    std::unique_ptr<style_manager_t> m_style_manager;
    style_manager_t* m_shared_style_manager = nullptr;
    std::unique_ptr<formula::formula_model_context> m_context;
    std::unique_ptr<formula::table_formula_model> m_formula_model;
    column_container m_columns;
};

} // namespace xq::mta
