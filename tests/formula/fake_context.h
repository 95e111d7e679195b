/*
 * Supplies formula tests with a model context that needs no workbook: a fixed reference mode, its
 * own table id and size, two more sheets and sets of defined names and table names the test fills
 * in. Lookups read these public fields directly, so a test changes the context by assigning to
 * them before parsing or interpreting. Cell values, tables and formula models are never available,
 * and released formula cells are only recorded.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mta/formula/formula_cell.h"
#include "mta/formula/model_context.h"

// A model context over nothing: a reference mode, an id, a size, a few sheets and defined names.
struct fake_context : xq::mta::formula::model_context {
    int32_t mode = 3;
    int32_t id = 1;
    int32_t workbook = 0;
    int32_t rows = 20;
    int32_t cols = 5;
    // Sheet name to table id; the empty name is the context's own table.
    std::map<std::string, int32_t, std::less<>> sheets{{"Sheet2", 7}, {"My Sheet", 8}};
    // Defined names as name and local sheet id pairs; has_defined_name matches both parts.
    std::set<std::pair<std::string, int32_t>, std::less<>> names;
    // The display names of the workbook's tables, as written.
    std::set<std::string, std::less<>> tables;
    // The coordinates of every formula cell handed to release_formula_cell, in the order they
    // came.
    std::vector<xq::coord_t> released;
    // Token vectors of defined names by name, and the ranges every table reference finds.
    std::map<std::string, std::vector<xq::mta::formula::token_t>, std::less<>> name_tokens;
    xq::mta::formula::range_set_t table_ranges;

    int32_t get_reference_mode() const override { return mode; }
    // The separators follow mode, and a matrix column separator is the same character as a
    // function argument separator.
    bool is_func_arg_sep(char c) const override { return xq::mta::formula::is_arg_or_col_sep(mode, c); }
    bool is_matrix_row_sep(char c) const override { return xq::mta::formula::is_row_sep(mode, c); }
    bool is_matrix_col_sep(char c) const override { return is_func_arg_sep(c); }
    std::string_view get_table_name() const override { return "Sheet1"; }
    std::string_view get_group_name() const override { return {}; }
    int32_t workbook_key() const override { return workbook; }
    xq::range_t get_table_span(int32_t table) const override
    {
        // Only the context's own id has a span, built from rows and cols; any other id gets the
        // default range.
        return table == id ? xq::mta::formula::table_span(id, rows, cols) : xq::range_t();
    }
    bool is_registered_table_id(int32_t table) const override { return table == id; }
    xq::mta::Table* get_table(int32_t) const override { return nullptr; }
    const xq::mta::formula::model_context* get_table_context(int32_t) const override { return nullptr; }
    int32_t get_table_id() const override { return id; }
    bool get_table_id(int32_t& out, std::string_view, std::string_view sheet, std::string_view file) const override
    {
        // Any named file fails, an empty sheet means the context's own table, and other sheets
        // resolve only through sheets; the first name argument is not read.
        if (!file.empty())
            return false;
        if (sheet.empty()) {
            out = id;
            return true;
        }
        const auto it = sheets.find(sheet);
        if (it == sheets.end())
            return false;
        out = it->second;
        return true;
    }
    int32_t external_link_count() const override { return 0; }
    int64_t sheet_position(int32_t) const override { return -1; }
    bool has_defined_name(const xq::mta::defined_name_key& key) const override
    {
        // The key's name is copied into a std::string to match the set's stored pairs.
        return names.count({std::string(key.name), key.local_sheet_id}) > 0;
    }
    bool names_tabledef(std::string_view name) const override { return tables.count(name) > 0; }
    xq::mta::defined_name_manager* get_defined_name_manager() override { return nullptr; }
    const std::vector<xq::mta::formula::token_t>* get_tokens_for_defined_name(
        const xq::mta::defined_name_key& key) const override
    {
        // Matched by name alone, whatever the key's local sheet id; the pointer refers into
        // name_tokens and lasts while that entry does.
        const auto it = name_tokens.find(key.name);
        return it == name_tokens.end() ? nullptr : &it->second;
    }
    std::optional<xq::mta::cell_value_t> get_cell_value(int32_t, int32_t) const override { return std::nullopt; }
    xq::mta::formula::matrix_t get_range_value(const xq::range_t&) const override { return {}; }
    xq::mta::formula::range_set_t get_table_ref_range(const xq::coord_t&, std::string_view,
                                                      xq::mta::tabledef_item_enum, std::string_view,
                                                      std::string_view) const override
    {
        // Every table reference gets the same table_ranges, whatever its position, name or item.
        return table_ranges;
    }
    xq::mta::formula::table_formula_model* get_formula_model() override { return nullptr; }
    void set_formula_cell(xq::mta::formula::formula_cell*) override {}
    xq::mta::formula::formula_cell* get_formula_cell(const xq::coord_t&) const override { return nullptr; }
    void release_formula_cell(const xq::mta::formula::formula_cell& cell) noexcept override
    {
        released.push_back(cell.coordinate());
    }
};
