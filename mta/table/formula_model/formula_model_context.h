/*
 * Declares the model_context overrides through which the formula engine reads one Table:
 * separators by reference mode, table ids and spans, defined names, cell and range values, and the
 * table's formula cells. Only the matrix column separator is answered inline; the rest are defined
 * out of line.
 */
#pragma once

#include "mta/formula/model_context.h"

namespace xq::mta::formula {

// The formula engine's view of one table: every operation forwards to the table. The table
// owns one and hands it to its formula model.
class formula_model_context : public model_context {
public:
    // Stores only the reference; nothing is read from the table until a method is called.
    explicit formula_model_context(Table& table) : m_table(table) {}

    int32_t get_reference_mode() const override;
    bool is_func_arg_sep(char c) const override;
    bool is_matrix_row_sep(char c) const override;
    // The same test as for function arguments, so both follow the table's reference mode.
    bool is_matrix_col_sep(char c) const override { return is_func_arg_sep(c); }

    std::string_view get_table_name() const override;
    std::string_view get_group_name() const override;
    int32_t workbook_key() const override;
    range_t get_table_span(int32_t id) const override;
    bool is_registered_table_id(int32_t id) const override;
    // Any table of the workbook, not only this one; null for an id that names no table.
    Table* get_table(int32_t id) const override;
    const model_context* get_table_context(int32_t id) const override;
    int32_t get_table_id() const override;
    bool get_table_id(int32_t& id, std::string_view name, std::string_view sheet,
                      std::string_view file) const override;

    int64_t sheet_position(int32_t id) const override;
    int32_t external_link_count() const override;
    bool has_defined_name(const defined_name_key& key) const override;
    bool names_tabledef(std::string_view name) const override;
    bool table_before_name(std::string_view name, const defined_name_key& found) const override;
    defined_name_manager* get_defined_name_manager() override;
    const std::vector<token_t>* get_tokens_for_defined_name(const defined_name_key& key) const override;

    std::optional<cell_value_t> get_cell_value(int32_t row, int32_t col) const override;
    matrix_t get_range_value(const range_t& range) const override;
    range_set_t get_table_ref_range(const coord_t& where, std::string_view table_name, tabledef_item_enum item,
                                    std::string_view first_column, std::string_view second_column) const override;

    table_formula_model* get_formula_model() override;
    void set_formula_cell(formula_cell* cell) override;
    formula_cell* get_formula_cell(const coord_t& where) const override;
    void release_formula_cell(const formula_cell& cell) noexcept override;
    void note_formula_cell() override;

private:
    // Not owned: the table owns this context, so it outlives it and needs no null check.
    Table& m_table;
};

} // namespace xq::mta::formula
