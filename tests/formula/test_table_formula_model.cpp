/*
 * Tests table_formula_model through the formula_table fixture, which supplies a table, its
 * context, id and registry, and the helpers at, found, area, one and parsed. Formulas enter either
 * by set_formula__ with a new formula_cell, or by the table's set_formula, then set_value
 * overwrites them. The registry must follow cells through row and column edits and drop them when
 * they are overwritten, removed, or destroyed with their table. It must also mark dependents dirty
 * when their referenced cells change. Shared formula counts, batch calculation, parsing and use
 * from two threads are checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/include/general_error.h"
#include "formula_table.h"
#include "mta/table/table/column_container.h"

namespace {

using namespace xq::mta::formula;
using xq::range_t;

// Properties of a shared formula with index si; only the master passes a range in ref, and its
// dependents keep the default.
formula_prop_t shared_prop(int32_t si, const range_t& ref = {})
{
    formula_prop_t prop;
    prop.t = formula_type_enum::shared;
    prop.si = si;
    prop.ref = ref;
    return prop;
}

TEST(TableFormulaModel, SharedFormulasAreCounted)
{
    formula_table t;
    table_formula_model& model = t.model();
    // The master at row 1 spans rows 1 to 3 of column 1, and rows 2 and 3 join as dependents with
    // empty text, so the count for index 0 is 3.
    model.set_formula__(new formula_cell(t.context(), {t.id(), 1, 1}, "B1*2", shared_prop(0, range_t(1, 1, 3, 1))));
    model.set_formula__(new formula_cell(t.context(), {t.id(), 2, 1}, "", shared_prop(0)));
    model.set_formula__(new formula_cell(t.context(), {t.id(), 3, 1}, "", shared_prop(0)));
    EXPECT_EQ(model.get_shared_formula_count(0), 3);
    // A dependent keeps its own empty text rather than the master's.
    EXPECT_EQ(t.at(2, 1)->get_expr(), "");
    EXPECT_EQ(t.found(t.area(1, 1, 3, 1)).size(), 3u);

    // A second master of the index starts it afresh.
    model.set_formula__(new formula_cell(t.context(), {t.id(), 5, 1}, "C5", shared_prop(0, range_t(5, 1, 6, 1))));
    EXPECT_EQ(model.get_shared_formula_count(0), 1);
}

TEST(TableFormulaModel, DependentWithoutMasterIsRefusedAndFreed)
{
    formula_table t;
    try {
        // No master exists for index 5, so the call throws formula_exception and leaves the cell
        // unset, unregistered and uncounted.
        t.model().set_formula__(new formula_cell(t.context(), {t.id(), 2, 1}, "", shared_prop(5)));
        FAIL() << "no exception";
    } catch (const xq::formula_exception& e) {
        EXPECT_STREQ(e.what(), "Shared formula not found.");
    }
    EXPECT_EQ(t.at(2, 1), nullptr);
    EXPECT_TRUE(t.found(t.area(1, 1, 10, 10)).empty());
    EXPECT_EQ(t.model().get_shared_formula_count(5), 0);
}

TEST(TableFormulaModel, TableSetFormulaStoresTrimmedTextAndRegistersIt)
{
    formula_table t;
    // Surrounding spaces and the leading '=' are stripped before the text is stored.
    ASSERT_TRUE(t.table->set_formula(2, 3, " =A1+1 "));
    EXPECT_EQ(t.at(2, 3)->get_expr(), "A1+1");
    EXPECT_EQ(t.found(t.area(1, 1, 3, 3)), range_set_t{t.one(2, 3)});
}

TEST(TableFormulaModel, FormulaSetTwiceStaysRegistered)
{
    formula_table t;
    t.table->set_formula(2, 2, "1+1");
    // Setting a second formula in the same cell leaves one registration, not two.
    t.table->set_formula(2, 2, "2+2");
    EXPECT_EQ(t.at(2, 2)->get_expr(), "2+2");
    EXPECT_EQ(t.found(t.one(2, 2)), range_set_t{t.one(2, 2)});

    // The live formula goes when its cell is overwritten.
    t.table->set_value(2, 2, 5.0, false);
    EXPECT_TRUE(t.found(t.one(2, 2)).empty());
}

TEST(TableFormulaModel, RegistrationsFollowMovedCells)
{
    formula_table t;
    t.table->set_formula(5, 2, "1");
    t.table->set_formula(5, 3, "2");

    // Inserting 3 rows at row 2 moves row 5 to 8. Removing 2 rows from row 1 brings it to 6.
    // Inserting 2 columns at 1 moves columns 2 and 3 to 4 and 5, and the shift then moves only the
    // column 5 formula, to 6.
    t.table->columns().insert_row(2, 3);
    EXPECT_EQ(t.found(t.area(1, 1, 20, 20)), (range_set_t{t.one(8, 2), t.one(8, 3)}));

    t.table->columns().remove_row(1, 2);
    EXPECT_EQ(t.found(t.area(1, 1, 20, 20)), (range_set_t{t.one(6, 2), t.one(6, 3)}));

    t.table->columns().insert_col(1, 2);
    EXPECT_EQ(t.found(t.area(1, 1, 20, 20)), (range_set_t{t.one(6, 4), t.one(6, 5)}));

    t.table->columns().shift_col_right(6, 6, 5, 1);
    EXPECT_EQ(t.found(t.area(1, 1, 20, 20)), (range_set_t{t.one(6, 4), t.one(6, 6)}));

    // A formula now set where a moved one used to be is its own registration.
    t.table->set_formula(5, 2, "3");
    t.table->set_value(5, 2, 1.0, false);
    EXPECT_EQ(t.found(t.area(1, 1, 20, 20)), (range_set_t{t.one(6, 4), t.one(6, 6)}));

    // Rows deleted with the cells in them take their registrations along.
    t.table->columns().remove_row(6, 1);
    EXPECT_TRUE(t.found(t.area(1, 1, 20, 20)).empty());
}

TEST(TableFormulaModel, RemovingFormulasUnregistersAndKeepsTheCells)
{
    formula_table t;
    const int32_t other = t.id() + 1;
    t.table->set_formula(1, 1, "1");
    t.table->set_formula(2, 2, "2");
    t.table->set_formula(4, 4, "3");
    // The formulas at 1,1 and 2,2 are unregistered, but their cell objects stay in the table.
    t.model().remove_formulas(t.area(1, 1, 2, 2));
    EXPECT_EQ(t.found(t.area(1, 1, 9, 9)), range_set_t{t.one(4, 4)});
    EXPECT_NE(t.at(1, 1), nullptr);

    const struct {
        range_t range;
        const char* message;
    } refused[] = {
        {range_t(xq::ref_t(other, 1, 1), xq::ref_t(other, 2, 2)),
         "the range:(1,1,2,2) is not on the current grid while removing formulas in a range."},
        {range_t(xq::ref_t(t.id(), 1, 1), xq::ref_t(other, 9, 9)),
         "the range:(1,1,9,9) is not on the same grid while removing formulas in a range."},
    };
    for (const auto& c : refused) {
        try {
            t.model().remove_formulas(c.range);
            FAIL() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The refused calls must leave the registry unchanged.
    EXPECT_EQ(t.found(t.area(1, 1, 9, 9)), range_set_t{t.one(4, 4)});
}

TEST(TableFormulaModel, ChangedCellsMakeTheirDependentsDirty)
{
    formula_table t;
    // B1 reads A1 and C1 reads B1, while D1 reads E9, which nothing here sets.
    formula_cell& b1 = t.parsed(1, 2, "A1+1");
    formula_cell& c1 = t.parsed(1, 3, "B1*2");
    formula_cell& d1 = t.parsed(1, 4, "E9");
    for (formula_cell* cell : {&b1, &c1, &d1})
        cell->set_formula_value(std::optional<formula_result_t>(1.0));

    // Nothing depends on F1.
    t.model().set_modified_cells({t.one(1, 6)}, false);
    EXPECT_TRUE(b1.has_value() && c1.has_value() && d1.has_value());

    // A1 set through the table: B1 directly, C1 through B1.
    t.table->set_formula(1, 1, "7");
    EXPECT_FALSE(b1.has_value());
    EXPECT_FALSE(c1.has_value());
    EXPECT_TRUE(d1.has_value());
}

TEST(TableFormulaModel, BatchesRunOnlyAfterTheCircularCheck)
{
    // A batch is computed only once every formula cell in it has passed check_circular__. The 9,9
    // entry holds no formula and does not block it.
    for (const std::size_t threads : {0u, 1u}) {
        formula_table t;
        formula_cell& a1 = t.parsed(1, 1, "1+2");
        formula_cell& a2 = t.parsed(2, 1, "2*3");
        const std::vector<range_t> order{t.one(1, 1), t.one(9, 9), t.one(2, 1)};

        t.model().calc_sorted_formula_cells__(order, true, threads);
        EXPECT_FALSE(a1.has_value());

        a1.check_circular__();
        t.model().calc_sorted_formula_cells__(order, true, threads);
        EXPECT_FALSE(a1.has_value()) << "the batch holds an unchecked cell";

        a2.check_circular__();
        t.model().calc_sorted_formula_cells__(order, true, threads);
        EXPECT_EQ(std::get<double>(*a1.get_formula_value()), 3.0);
        EXPECT_EQ(std::get<double>(*a2.get_formula_value()), 6.0);

        // After set_dirty, calculate_range over the area gives a1 a value again.
        a1.set_dirty();
        const range_t all = t.area(1, 1, 5, 5);
        t.model().calculate_range(&all);
        EXPECT_TRUE(a1.has_value());
    }
}

TEST(TableFormulaModel, ParseAnswersTokensOrNothing)
{
    formula_table t;
    // A closed call yields tokens, while an unclosed bracket yields an empty list instead of
    // throwing.
    EXPECT_FALSE(t.model().parse_formula_expr({t.id(), 1, 1}, "SUM(A1:B2)", false).empty());
    EXPECT_TRUE(t.model().parse_formula_expr({t.id(), 1, 1}, "SUM(A1", false).empty());
}

TEST(TableFormulaModel, DestroyedTableLeavesNoRegistration)
{
    formula_table keep(2);
    keep.table->set_formula(1, 1, "1");
    int32_t id = 0;
    {
        formula_table t(1, 3000, 3);
        id = t.id();
        // Each formula depends on the one below, so the tracker holds as many entries.
        for (int32_t row = 1; row <= 2000; ++row)
            t.parsed(row, 1, "A" + std::to_string(row + 1) + "+B" + std::to_string(row));
        ASSERT_EQ(t.found(t.area(1, 1, 3000, 3)).size(), 2000u);
    }
    // Once the table is destroyed, neither formulas nor dirty cells remain under its id, and the
    // other table's formula is untouched.
    const range_t span(xq::ref_t(id, 1, 1), xq::ref_t(id, 3000, 3));
    EXPECT_TRUE(formula_table::reg().get_formulas_in_range(keep.context(), span).empty());
    EXPECT_TRUE(formula_table::reg().get_dirty_formula_cells(keep.context(), span).empty());
    EXPECT_EQ(keep.found(keep.one(1, 1)).size(), 1u);
}

TEST(TableFormulaModel, TablesOnTwoThreads)
{
    // Each thread builds its own table and sets 300 formulas spread over five columns by 1 + row %
    // 5, and each must find exactly its own 300.
    auto fill = [](int32_t key) {
        formula_table t(key, 500, 5);
        for (int32_t row = 1; row <= 300; ++row)
            t.table->set_formula(row, 1 + row % 5, "1+" + std::to_string(row));
        EXPECT_EQ(t.found(t.area(1, 1, 500, 5)).size(), 300u);
    };
    std::thread first(fill, 1);
    std::thread second(fill, 2);
    first.join();
    second.join();
}

} // namespace
