/*
 * Tests the formula model context of a Table that has no document access. The cases cover
 * separator characters by reference mode, the span of a table, identity answers, and the storage
 * and lookup of formula cells. The fixture builds a Table sized 20 by 5 and binds a reference to
 * the context held by its formula model, so every answer comes from that table alone.
 */
#include <gtest/gtest.h>

#include "fake_context.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/formula_model/formula_model_context.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"

namespace {

using namespace xq::mta::formula;

// table is declared first, so it is built before context binds to its formula model; swapping the
// members would bind to an unbuilt table.
struct table_fixture {
    xq::mta::Table table{xq::Rect<int64_t>{}, 20, 5};
    formula_model_context& context = table.get_formula_model_()->context();
};

TEST(ModelContext, SeparatorsFollowTheReferenceMode)
{
    table_fixture f;
    EXPECT_EQ(f.context.get_reference_mode(), 1); // the table's own mode without a document
    EXPECT_TRUE(f.context.is_func_arg_sep(','));
    EXPECT_FALSE(f.context.is_func_arg_sep(';'));
    EXPECT_TRUE(f.context.is_matrix_row_sep(';'));
    EXPECT_FALSE(f.context.is_matrix_row_sep(','));
    EXPECT_TRUE(f.context.is_matrix_col_sep(','));
    EXPECT_FALSE(f.context.is_matrix_col_sep(';'));
    // The free functions take the mode directly: modes 0, 5 and -1 accept none of comma, semicolon
    // or blank, while mode 4 accepts a comma.
    for (int mode : {0, 5, -1})
        for (char c : {',', ';', ' '}) {
            EXPECT_FALSE(is_arg_or_col_sep(mode, c));
            EXPECT_FALSE(is_row_sep(mode, c));
        }
    EXPECT_TRUE(is_arg_or_col_sep(4, ','));
}

TEST(ModelContext, TableSpanCoversTheTable)
{
    fake_context context;
    context.id = 2;
    EXPECT_EQ(context.get_table_span(2), xq::range_t(xq::ref_t(2, 1, 1), xq::ref_t(2, 20, 5)));
    // An empty dimension keeps its corners ordered.
    EXPECT_EQ(table_span(3, 0, 4), xq::range_t(xq::ref_t(3, 0, 1), xq::ref_t(3, 1, 4)));
}

TEST(ModelContext, AnswersForTheTable)
{
    table_fixture f;
    EXPECT_FALSE(f.context.is_registered_table_id(0));
    EXPECT_EQ(f.context.get_table(0), nullptr);
    EXPECT_EQ(f.context.get_table_id(), 0);
    int32_t id = -5;
    // With an empty workbook name, the lookup succeeds and sets id to this table's id 0; naming a
    // workbook file makes it fail.
    EXPECT_TRUE(f.context.get_table_id(id, "A1", "Sheet1", ""));
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(f.context.get_table_id(id, "A1", "Sheet1", "book.xlsx"));
    EXPECT_TRUE(f.context.get_table_ref_range({1, 1}, "Table1", xq::mta::tabledef_item_enum::all, "", "").empty());
    EXPECT_EQ(f.context.get_formula_model(), f.table.get_formula_model_());
    EXPECT_FALSE(f.context.has_defined_name({"X", -1}));
}

TEST(ModelContext, StoresAndFindsFormulaCells)
{
    table_fixture f;
    // The cell is stored at table 0 yet found with table 9, so only row and column select it.
    f.context.set_formula_cell(new formula_cell(f.context, {0, 3, 2}, "1+1"));
    formula_cell* cell = f.context.get_formula_cell({9, 3, 2});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->get_expr(), "1+1");
    EXPECT_EQ(f.context.get_formula_cell({0, 4, 2}), nullptr);
    EXPECT_EQ(f.context.get_formula_cell({0, 3, 4}), nullptr); // column never created
    EXPECT_EQ(f.context.get_formula_cell({0, 21, 2}), nullptr);

    // Column cell index 3 is context row 4; a plain value there is still no formula cell, but
    // get_range_value reads it.
    f.table.columns().get_column(2)->cells().set(3, 5.0); // row 4 holds a number
    EXPECT_EQ(f.context.get_formula_cell({0, 4, 2}), nullptr);
    const auto values = f.context.get_range_value(xq::range_t(4, 2, 4, 2));
    EXPECT_DOUBLE_EQ(values.get_numeric(0, 0), 5.0);

    // A position outside the sheet frees the cell instead of losing it.
    EXPECT_ANY_THROW(f.context.set_formula_cell(new formula_cell(f.context, {0, 1, 16385}, "1")));
}

} // namespace
