#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/include/range.h"
#include "mta/formula/formula_token.h"
#include "mta/types/cell_value.h"
#include "mta/types/defined_name_key.h"
#include "mta/types/tabledef_ref.h"

namespace xq::mta {
class Table;
class defined_name_manager;
} // namespace xq::mta

namespace xq::mta::formula {

class formula_cell;
class table_formula_model;

// The formula engine's only view of the sheet it works on and of its workbook.
class model_context {
public:
    model_context() = default;
    model_context(const model_context&) = delete;
    model_context& operator=(const model_context&) = delete;

    // 3 is A1, 4 is R1C1.
    virtual int32_t get_reference_mode() const = 0;
    virtual bool is_func_arg_sep(char c) const = 0;
    virtual bool is_matrix_row_sep(char c) const = 0;
    virtual bool is_matrix_col_sep(char c) const = 0;

    virtual std::string_view get_table_name() const = 0;
    virtual std::string_view get_group_name() const = 0;
    // The workbook (document) of the table. Formulas, their dependencies and every table
    // reached by id stay within it: the caller serialises the work on one document, and another
    // document's tables may be in use or destroyed on another thread meanwhile.
    virtual int32_t workbook_key() const = 0;
    // The whole extent of the table with that id.
    virtual range_t get_table_span(int32_t id) const = 0;
    virtual bool is_registered_table_id(int32_t id) const = 0;
    // Null when no table of the workbook has the id.
    virtual Table* get_table(int32_t id) const = 0;
    // The context of the workbook's table with that id, through which its formula cells are
    // found; null when no table of the workbook has the id or the table has no formulas.
    virtual const model_context* get_table_context(int32_t id) const = 0;
    virtual int32_t get_table_id() const = 0;
    // With an empty file the context's own table; otherwise an external reference's key.
    virtual bool get_table_id(int32_t& id, std::string_view name, std::string_view sheet,
                              std::string_view file) const = 0;

    // The place among the workbook's sheets, from 0, of the sheet of the table with that id; -1
    // when the workbook does not know it (a table in no workbook).
    virtual int64_t sheet_position(int32_t id) const = 0;

    // How many external workbooks the workbook links to: formulas name them [1], [2] ...
    virtual int32_t external_link_count() const = 0;

    virtual bool has_defined_name(const defined_name_key& key) const = 0;
    // Whether a table (list object) of the workbook answers to the name, its display name, in
    // any letter case: a formula names the table's data by it alone ("SUM(Sales)").
    virtual bool names_tabledef(std::string_view name) const = 0;
    // Whether the name, written alone, calls a table rather than the defined name found by it:
    // only a table of exactly that spelling comes before a name in another case.
    virtual bool table_before_name(std::string_view, const defined_name_key&) const { return false; }
    virtual defined_name_manager* get_defined_name_manager() = 0;
    // Null when the name is unknown.
    virtual const std::vector<token_t>* get_tokens_for_defined_name(const defined_name_key& key) const = 0;

    // Absent for an empty cell.
    virtual std::optional<cell_value_t> get_cell_value(int32_t row, int32_t col) const = 0;
    virtual matrix_t get_range_value(const range_t& range) const = 0;
    virtual range_set_t get_table_ref_range(const coord_t& where, std::string_view table_name,
                                            tabledef_item_enum item, std::string_view first_column,
                                            std::string_view second_column) const = 0;

    virtual table_formula_model* get_formula_model() = 0;
    // Hands the cell over to the table's cell store, which owns it from then on.
    virtual void set_formula_cell(formula_cell* cell) = 0;
    // Null when the cell at the row and column holds no formula; the table id is not read.
    virtual formula_cell* get_formula_cell(const coord_t& where) const = 0;
    // Releases exactly the registrations of the cell; never throws (formula cells call it while
    // they are destroyed, when the cell store cannot be read).
    virtual void release_formula_cell(const formula_cell& cell) noexcept = 0;
    // A formula cell of this context was made: its table now holds a formula. A context without
    // a table of a workbook keeps no record.
    virtual void note_formula_cell() {}

    virtual ~model_context() = default;
};

// The extent of a table of the given size whose corners carry its id: from the first row and
// column of the sheet to its row and column counts, each pair ordered.
range_t table_span(int32_t id, int32_t rows, int32_t cols);

// The context that finds the formula cells of a table: the given one for its own table (or
// for no table named), else the context of the table with that id; null when there is none.
const model_context* context_of_table(const model_context& context, int32_t table_id);

// Whether a reference mode takes "," between function arguments and array columns, ";"
// between array rows.
bool is_arg_or_col_sep(int32_t reference_mode, char c);
bool is_row_sep(int32_t reference_mode, char c);

} // namespace xq::mta::formula
