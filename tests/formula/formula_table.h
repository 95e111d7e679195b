#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "mta/formula/formula_cell.h"
#include "mta/formula/formula_cell_register.h"
#include "mta/table/formula_model/formula_model_context.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/table/table.h"
#include "tests/table/fake_doc_access.h"

// A registered table in A1 notation whose formulas can carry parsed tokens, so that their
// references reach the register.
struct formula_table {
    std::unique_ptr<xq::mta::Table> table;

    // The group is the table's workbook.
    explicit formula_table(int32_t sheet_key = 1, int32_t rows = 1000, int32_t cols = 50, int32_t group = 80)
        : table(std::make_unique<xq::mta::Table>(xq::Rect<int64_t>{}, rows, cols))
    {
        table->set_doc_model_access(new table_test::fake_doc_access());
        table->Register(sheet_key, group);
    }

    int32_t id() const { return table->get_id(); }
    xq::mta::formula::table_formula_model& model() { return *table->get_formula_model_(); }
    xq::mta::formula::formula_model_context& context() { return model().context(); }
    static xq::mta::formula::formula_cell_register& reg()
    {
        return xq::mta::formula::table_formula_model::formula_register();
    }
    xq::mta::formula::formula_cell* at(int32_t row, int32_t col) { return table->get_formula_cell__(row, col); }

    // Stores a formula whose tokens are parsed from its text, as the model's own parse gives
    // them; the tokens view the cell's own copy of the text.
    xq::mta::formula::formula_cell& parsed(int32_t row, int32_t col, std::string_view text)
    {
        const xq::coord_t where(id(), row, col);
        auto cell = std::make_unique<xq::mta::formula::formula_cell>(context(), where, text);
        cell->tokens() = model().parse_formula_expr(where, cell->get_expr(), false);
        EXPECT_FALSE(cell->tokens().empty()) << text;
        model().set_formula__(cell.release());
        return *at(row, col);
    }

    xq::range_t one(int32_t row, int32_t col) const
    {
        const xq::ref_t corner(id(), row, col);
        return {corner, corner};
    }
    xq::range_t area(int32_t r1, int32_t c1, int32_t r2, int32_t c2) const
    {
        return {xq::ref_t(id(), r1, c1), xq::ref_t(id(), r2, c2)};
    }
    xq::mta::formula::range_set_t found(const xq::range_t& range) const
    {
        return table->get_formula_model_()->get_formulas_in_range(range);
    }
};
