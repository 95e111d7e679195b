#pragma once

#include <cstdint>
#include <string_view>

#include "mta/formula/formula_cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/formula_model/formula_model_context.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/table/table.h"

namespace column_test {

constexpr int rows = 1048576;

// A table of the sheet's size; its columns are built by each test.
struct table_fixture {
    xq::mta::Table table{xq::Rect<int64_t>{}, rows, 16384};

    // A formula cell owned by the column from now on.
    void put_formula(xq::mta::Column& column, int row, int col, std::string_view expr = "1+1")
    {
        auto& context = table.get_formula_model_()->context();
        column.cells().set(static_cast<std::size_t>(row - 1),
                           new xq::mta::formula::formula_cell(context, xq::coord_t(row, col), expr));
    }
};

} // namespace column_test
