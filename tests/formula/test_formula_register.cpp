/*
 * Tests formula_cell_register, which records each formula cell's position, the ranges it reads and
 * whether it is volatile. It answers which formulas lie in a range, which become dirty when a
 * range changes, and in what order dirty ones should be calculated. Register, Rekey and Unregister
 * change the records, and the query methods read them. The tests cover a cell replacing another at
 * one position, moves, registration inside a batch, an index first built by the first query, and
 * two threads working on separate tables.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "fake_context.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/formula_cell_register.h"

namespace {

using namespace xq::mta::formula;
using xq::coord_t;
using xq::range_t;
using xq::ref_t;

// Builds a range on one table from two corners; each corner goes to ref_t as table, row, column,
// so area(1, 1, 3, 3) is A1:C3 on table 1.
range_t area(int32_t first_row, int32_t first_col, int32_t last_row, int32_t last_col, int32_t table = 1)
{
    return range_t(ref_t(table, first_row, first_col), ref_t(table, last_row, last_col));
}

range_t one(int32_t row, int32_t col, int32_t table = 1)
{
    return area(row, col, row, col, table);
}

// Wraps each range in a token, the form Register takes for a cell's references.
std::vector<token_t> refs(std::initializer_list<range_t> ranges)
{
    std::vector<token_t> tokens;
    for (const range_t& r : ranges)
        tokens.emplace_back(r);
    return tokens;
}

// A context whose table holds the formula cells put into it.
struct cells_context : fake_context {
    // Keyed by row and column only; the table of a queried coordinate is not looked at.
    std::map<std::pair<int32_t, int32_t>, formula_cell*> cells;

    formula_cell* get_formula_cell(const coord_t& where) const override
    {
        const auto it = cells.find({where.row, where.col});
        return it == cells.end() ? nullptr : it->second;
    }
};

TEST(FormulaRegister, FindsFormulasOfTheRangesTable)
{
    formula_cell_register reg;
    fake_context context;
    formula_cell cell(context, {1, 2, 2}, "1");
    EXPECT_EQ(cell.get_status(), formula_status_enum::created);
    // Registering with no references and no volatile mark still moves the status from created to
    // registered.
    reg.Register(cell, {}, false);
    EXPECT_EQ(cell.get_status(), formula_status_enum::registered);
    // The cell at B2 is found from A1:C3 as its own one-cell range.
    EXPECT_EQ(reg.get_formulas_in_range(context, area(1, 1, 3, 3)), range_set_t{one(2, 2)});
    // The same rows and columns on table 2 find nothing, so the table is part of the match.
    EXPECT_TRUE(reg.get_formulas_in_range(context, area(1, 1, 3, 3, 2)).empty());
    EXPECT_TRUE(reg.get_formulas_in_range(context, area(3, 3, 9, 9, 1)).size() == 0);
    try {
        // Corners on different tables throw invalid_argument, and the message lists only the rows
        // and columns, so (1,1,1) to (2,3,3) reads range:(1,1,3,3).
        reg.get_formulas_in_range(context, range_t(ref_t(1, 1, 1), ref_t(2, 3, 3)));
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "range:(1,1,3,3)");
    }
}

// The array range read from a file carries no table id; it is registered on the cell's table.
TEST(FormulaRegister, ArrayFormulaIsRegisteredOverItsRange)
{
    formula_cell_register reg;
    fake_context context;
    formula_prop_t prop;
    prop.t = formula_type_enum::array;
    prop.ref = range_t(1, 1, 2, 2);
    formula_cell cell(context, {1, 1, 1}, "A1:B2*2", prop);
    // registered_range places the array's A1:B2 on the cell's table 1.
    EXPECT_EQ(formula_cell_register::registered_range(cell), area(1, 1, 2, 2));
    reg.Register(cell, {}, false);
    // A query at B2 alone finds the whole array range rather than the master cell A1.
    EXPECT_EQ(reg.get_formulas_in_range(context, one(2, 2)), range_set_t{area(1, 1, 2, 2)});

    formula_prop_t shared;
    shared.t = formula_type_enum::shared;
    shared.ref = range_t(1, 1, 3, 1);
    formula_cell master(context, {1, 5, 5}, "A1", shared);
    // A shared formula is registered only at its own cell E5, not over its ref A1:A3.
    EXPECT_EQ(formula_cell_register::registered_range(master), one(5, 5));
}

// A cell that replaces another at the same place keeps its registration when the old one
// is released, whatever the order.
TEST(FormulaRegister, EachCellRemovesOnlyItsOwnRegistration)
{
    formula_cell_register reg;
    fake_context context;
    formula_cell old_cell(context, {1, 3, 1}, "A1");
    formula_cell new_cell(context, {1, 3, 1}, "A1+1");
    reg.Register(old_cell, refs({one(1, 1)}), false);
    // Both cells stand at A3, so the position is reported once.
    reg.Register(new_cell, refs({one(1, 1)}), false);
    EXPECT_EQ(reg.get_formulas_in_range(context, one(3, 1)), range_set_t{one(3, 1)});

    // Unregister returns true only while the given cell has a record; a second call for the same
    // cell returns false.
    EXPECT_TRUE(reg.Unregister(old_cell));
    EXPECT_FALSE(reg.Unregister(old_cell));
    // The new cell's record outlasts the old cell's removal, so records belong to cell objects,
    // not to positions.
    EXPECT_EQ(reg.get_formulas_in_range(context, one(3, 1)), range_set_t{one(3, 1)});
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(1, 1)), range_set_t{one(3, 1)});

    EXPECT_TRUE(reg.Unregister(new_cell));
    EXPECT_TRUE(reg.get_formulas_in_range(context, one(3, 1)).empty());
    EXPECT_TRUE(reg.get_dirty_formula_cells(context, one(1, 1)).empty());
}

TEST(FormulaRegister, DependenciesAndVolatileMarkFollowRegistration)
{
    formula_cell_register reg;
    fake_context context;
    formula_cell sum(context, {1, 1, 2}, "SUM(A1:A10)");
    formula_cell twice(context, {1, 1, 3}, "B1*2");
    formula_cell now(context, {1, 1, 4}, "NOW()");
    reg.Register(sum, refs({area(1, 1, 10, 1)}), false);
    reg.Register(twice, refs({one(1, 2)}), false);
    reg.Register(now, {}, true);

    // A5 lies in A1:A10, so B1 is dirty; C1 reads B1 and follows it; D1, being volatile, is dirty
    // for any change.
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(5, 1)), (range_set_t{one(1, 2), one(1, 3), one(1, 4)}));
    // A11 is outside A1:A10, so only the volatile D1 is left.
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(11, 1)), range_set_t{one(1, 4)});
    const auto order = reg.sort_dirty_formula_cells(context, range_set_t{one(5, 1)}, nullptr);
    ASSERT_EQ(order.size(), 3u);
    // C1 reads B1, so B1 must come first.
    EXPECT_LT(std::find(order.begin(), order.end(), one(1, 2)), std::find(order.begin(), order.end(), one(1, 3)));

    reg.Unregister(now);
    reg.Unregister(sum);
    // With D1 and B1 gone, A5 dirties nothing, while C1 still depends on B1.
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(5, 1)), range_set_t{});
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(1, 2)), range_set_t{one(1, 3)});
}

TEST(FormulaRegister, RegistersWhatTheCellCollected)
{
    formula_cell_register reg;
    fake_context context;
    formula_cell cell(context, {1, 1, 2}, "A1+NOW()");
    cell.reference_tokens__() = refs({one(1, 1)});
    cell.set_volatile__();
    // Without explicit arguments, Register takes the references and volatile mark the cell itself
    // holds.
    reg.Register(cell);
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(1, 1)), range_set_t{one(1, 2)});
    // I9 is unrelated, yet the volatile mark makes B1 dirty anyway.
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(9, 9)), range_set_t{one(1, 2)});
    reg.Unregister(cell);
    EXPECT_TRUE(reg.get_dirty_formula_cells(context, one(1, 1)).empty());
}

// Registering again replaces what the cell recorded before.
TEST(FormulaRegister, RegisteringAgainReplacesTheRecord)
{
    formula_cell_register reg;
    fake_context context;
    formula_cell cell(context, {1, 1, 2}, "A1");
    reg.Register(cell, refs({one(1, 1)}), false);
    // The second call replaces the first record instead of adding to it, so A1 no longer dirties
    // B1.
    reg.Register(cell, refs({one(2, 1)}), false);
    EXPECT_TRUE(reg.get_dirty_formula_cells(context, one(1, 1)).empty());
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(2, 1)), range_set_t{one(1, 2)});
    reg.Unregister(cell);
    // Unregister clears both the position and the replacing dependency.
    EXPECT_TRUE(reg.get_formulas_in_range(context, one(1, 2)).empty());
    EXPECT_TRUE(reg.get_dirty_formula_cells(context, one(2, 1)).empty());
}

TEST(FormulaRegister, TokenThatIsNoRangeRecordsNothing)
{
    formula_cell_register reg;
    fake_context context;
    formula_cell cell(context, {1, 1, 2}, "A1+1");
    std::vector<token_t> tokens = refs({one(1, 1)});
    // A number among the tokens makes Register throw bad_variant_access.
    tokens.emplace_back(1.0);
    EXPECT_THROW(reg.Register(cell, tokens, false), std::bad_variant_access);
    // The failure leaves the status created and records nothing, not even the position or A1,
    // though the bad token came after A1.
    EXPECT_EQ(cell.get_status(), formula_status_enum::created);
    EXPECT_TRUE(reg.get_formulas_in_range(context, one(1, 2)).empty());
    EXPECT_TRUE(reg.get_dirty_formula_cells(context, one(1, 1)).empty());
}

// A cell moved with its rows takes its registration and its dependencies along.
TEST(FormulaRegister, RekeyMovesOneCellsRegistration)
{
    formula_cell_register reg;
    fake_context context;
    formula_cell moving(context, {1, 2, 2}, "A1");
    formula_cell staying(context, {1, 2, 3}, "A1");
    // moving is volatile and staying is not, so the volatile mark can be seen to move with the
    // cell.
    reg.Register(moving, refs({one(1, 1)}), true);
    reg.Register(staying, refs({one(1, 1)}), false);

    // The coordinate is changed first; Rekey then moves the cell's record from B2 to the place the
    // cell now reports.
    moving.set_coordinate({1, 5, 2});
    EXPECT_TRUE(reg.Rekey(moving));
    EXPECT_TRUE(reg.get_formulas_in_range(context, one(2, 2)).empty());
    EXPECT_EQ(reg.get_formulas_in_range(context, one(5, 2)), range_set_t{one(5, 2)});
    // The dependency on A1 now names B5, and the volatile mark followed it, as the I9 query shows.
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(1, 1)), (range_set_t{one(5, 2), one(2, 3)}));
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(9, 9)), range_set_t{one(5, 2)});

    EXPECT_TRUE(reg.Unregister(moving));
    EXPECT_TRUE(reg.get_formulas_in_range(context, area(1, 1, 9, 9)) == range_set_t{one(2, 3)});
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(1, 1)), range_set_t{one(2, 3)});

    formula_cell never(context, {1, 7, 7}, "1");
    EXPECT_FALSE(reg.Rekey(never));
}

// Shared by the batch test: inside one batch a cell is moved twice and registered again, another
// is removed and a volatile one is added, with queries in between. The result is then checked
// after the batch and back outside it.
void batch_checks(formula_cell_register& reg, fake_context& context)
{
    formula_cell moving(context, {1, 2, 2}, "A1+A:A");
    formula_cell leaving(context, {1, 3, 2}, "A1");
    formula_cell now(context, {1, 4, 2}, "NOW()");
    // A:A is passed as rows 1 to 1048576 of column 1.
    reg.Register(moving, refs({one(1, 1), area(1, 1, 1048576, 1)}), false);
    reg.Register(leaving, refs({one(1, 1)}), false);
    {
        // The batch lasts until the closing brace; the checks after it see what its end left.
        const formula_cell_register::batch batch(reg, context.workbook);
        moving.set_coordinate({1, 5, 2});
        EXPECT_TRUE(reg.Rekey(moving));
        EXPECT_TRUE(reg.Unregister(leaving));
        reg.Register(now, {}, true);
        // Queries inside the batch already see the move to B5, the removal of B3 and the new
        // volatile B4.
        EXPECT_EQ(reg.get_formulas_in_range(context, area(1, 1, 9, 9)), (range_set_t{one(5, 2), one(4, 2)}));
        EXPECT_EQ(reg.get_dirty_formula_cells(context, one(1, 1)), (range_set_t{one(5, 2), one(4, 2)}));

        moving.set_coordinate({1, 6, 2});
        EXPECT_TRUE(reg.Rekey(moving));
        // After a second move to B6, registering again replaces A1 and A:A with A2, so after the
        // batch A1 dirties only B4, while A2 dirties B6 and B4.
        reg.Register(moving, refs({one(2, 1)}), false);
    }
    EXPECT_EQ(reg.get_formulas_in_range(context, area(1, 1, 9, 9)), (range_set_t{one(6, 2), one(4, 2)}));
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(1, 1)), range_set_t{one(4, 2)});
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(2, 1)), (range_set_t{one(6, 2), one(4, 2)}));
    // Back to one registration at a time.
    EXPECT_TRUE(reg.Unregister(moving));
    EXPECT_EQ(reg.get_formulas_in_range(context, area(1, 1, 9, 9)), range_set_t{one(4, 2)});
    EXPECT_TRUE(reg.Unregister(now));
    EXPECT_TRUE(reg.get_formulas_in_range(context, area(1, 1, 9, 9)).empty());

    // A batch over a workbook without formulas leaves none.
    { const formula_cell_register::batch batch(reg, 99); }
    fake_context other;
    other.workbook = 99;
    EXPECT_TRUE(reg.get_formulas_in_range(other, area(1, 1, 9, 9)).empty());
}

// Within a batch only the records change; a query meanwhile, and the batch's end, find the
// index as entry-by-entry registering would have left it, whether the cells touched are most
// of the workbook's (the index is built afresh) or few of them (they alone are moved).
TEST(FormulaRegister, ABatchIndexesOnceAndQueriesMeanwhileSeeItCurrent)
{
    for (const int32_t others : {0, 10}) {
        SCOPED_TRACE(others);
        formula_cell_register reg;
        fake_context context;
        std::vector<std::unique_ptr<formula_cell>> far;
        for (int32_t row = 1; row <= others; ++row) {
            far.push_back(std::make_unique<formula_cell>(context, coord_t{1, 100 + row, 9}, "A50"));
            reg.Register(*far.back(), refs({one(50, 1)}), false);
        }
        batch_checks(reg, context);
        // The unrelated cells from I101 onward still depend on A50 after the batch: none is lost
        // and none is added.
        EXPECT_EQ(reg.get_dirty_formula_cells(context, one(50, 1)).size(), static_cast<std::size_t>(others));
    }
}

// A cell unregistered and destroyed within a batch is known by its address alone: the batch's
// end, moving the few cells touched, reads none that is gone (AddressSanitizer watches), and a
// cell registered after it takes its freed place without disturbing the others.
TEST(FormulaRegister, ACellDestroyedWithinABatchIsNotReadWhenItEnds)
{
    formula_cell_register reg;
    fake_context context;
    std::vector<std::unique_ptr<formula_cell>> kept;
    for (int32_t row = 1; row <= 10; ++row) {
        kept.push_back(std::make_unique<formula_cell>(context, coord_t{1, row, 2}, "A1"));
        reg.Register(*kept.back(), refs({one(row, 1)}), false);
    }
    // Ten cells, B1 to B10, each reading the A cell of its own row.
    EXPECT_EQ(reg.get_formulas_in_range(context, area(1, 1, 20, 9)).size(), 10u);
    {
        const formula_cell_register::batch batch(reg, context.workbook);
        auto gone = std::make_unique<formula_cell>(context, coord_t{1, 15, 2}, "A1");
        reg.Register(*gone, refs({one(15, 1)}), false);
        EXPECT_TRUE(reg.Unregister(*gone));
        // B1 is unregistered and, two lines later, destroyed inside the batch as well.
        EXPECT_TRUE(reg.Unregister(*kept.front()));
        gone.reset();
        kept.erase(kept.begin());
    }
    // Nine cells remain, and neither A1 nor A15 dirties anything after the batch ends.
    EXPECT_EQ(reg.get_formulas_in_range(context, area(1, 1, 20, 9)).size(), 9u);
    EXPECT_TRUE(reg.get_dirty_formula_cells(context, one(1, 1)).empty());
    EXPECT_TRUE(reg.get_dirty_formula_cells(context, one(15, 1)).empty());

    formula_cell added(context, {1, 16, 2}, "A16");
    reg.Register(added, refs({one(16, 1)}), false);
    // B16, registered after the batch, is found from A16, and B2 is still found from A2.
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(16, 1)), range_set_t{one(16, 2)});
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(2, 1)), range_set_t{one(2, 2)});
    EXPECT_EQ(reg.get_formulas_in_range(context, area(1, 1, 20, 9)).size(), 10u);
    for (const auto& cell : kept)
        EXPECT_TRUE(reg.Unregister(*cell));
    EXPECT_TRUE(reg.Unregister(added));
    // Every record is now gone; the repeated call finds nothing to remove.
    EXPECT_FALSE(reg.Unregister(added));
}

// A load records its formulas and asks nothing: the index is built at the first query, from
// the records as registering, moving and removing left them, and follows each change after it.
TEST(FormulaRegister, FormulasRecordedBeforeTheFirstQueryAreIndexedByIt)
{
    formula_cell_register reg;
    fake_context context;
    formula_cell moving(context, {1, 2, 2}, "A1");
    formula_cell leaving(context, {1, 3, 2}, "A1");
    formula_cell now(context, {1, 4, 2}, "NOW()");
    reg.Register(moving, refs({one(1, 1)}), false);
    reg.Register(leaving, refs({one(1, 1)}), false);
    reg.Register(now, {}, true);
    moving.set_coordinate({1, 5, 2});
    // Rekey and Unregister work on the records alone, before any query.
    EXPECT_TRUE(reg.Rekey(moving));
    EXPECT_TRUE(reg.Unregister(leaving));
    EXPECT_FALSE(reg.Unregister(leaving));
    // This first query builds the index from the records: B5 moved from B2, B3 removed, B4
    // volatile.
    EXPECT_EQ(reg.get_formulas_in_range(context, area(1, 1, 9, 9)), (range_set_t{one(5, 2), one(4, 2)}));
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(1, 1)), (range_set_t{one(5, 2), one(4, 2)}));

    formula_cell added(context, {1, 6, 2}, "A2");
    reg.Register(added, refs({one(2, 1)}), false);
    // Once built, the index follows each change: A2 dirties the newly added B6 and the volatile
    // B4.
    EXPECT_EQ(reg.get_dirty_formula_cells(context, one(2, 1)), (range_set_t{one(6, 2), one(4, 2)}));
    EXPECT_TRUE(reg.Unregister(moving));
    EXPECT_EQ(reg.get_formulas_in_range(context, area(1, 1, 9, 9)), (range_set_t{one(6, 2), one(4, 2)}));
    EXPECT_TRUE(reg.Unregister(added));
    EXPECT_TRUE(reg.Unregister(now));
    EXPECT_TRUE(reg.get_formulas_in_range(context, area(1, 1, 9, 9)).empty());
}

TEST(FormulaRegister, SortsTheFormulasStillToCalculate)
{
    formula_cell_register reg;
    cells_context context;
    formula_cell b1(context, {1, 1, 2}, "A1");
    formula_cell c1(context, {1, 1, 3}, "B1");
    formula_cell d1(context, {1, 1, 4}, "C1");
    formula_cell e1(context, {1, 1, 5}, "NOW()");
    // The lookup lets the sort reach each cell object and read its status.
    context.cells = {{{1, 2}, &b1}, {{1, 3}, &c1}, {{1, 4}, &d1}, {{1, 5}, &e1}};
    // The cells are registered against the order of their chain, so the order found must come from
    // the dependencies.
    reg.Register(d1, refs({one(1, 3)}), false);
    reg.Register(c1, refs({one(1, 2)}), false);
    reg.Register(b1, refs({one(1, 1)}), false);
    reg.Register(e1, {}, true);

    const range_t whole = area(1, 1, 5, 5);
    auto order = reg.sort_dirty_formulas_in_range(context, &whole);
    ASSERT_EQ(order.size(), 4u);
    const auto at = [&order](const range_t& r) { return std::find(order.begin(), order.end(), r) - order.begin(); };
    // B1, C1 and D1 form the chain from A1 to D1, so each comes after the cell it reads.
    EXPECT_LT(at(one(1, 2)), at(one(1, 3)));
    EXPECT_LT(at(one(1, 3)), at(one(1, 4)));

    // Calculated cells are left out unless volatile.
    c1.set_status__(formula_status_enum::calculated);
    e1.set_status__(formula_status_enum::calculated);
    order = reg.sort_dirty_formulas_in_range(context, &whole);
    EXPECT_EQ(order.size(), 3u);
    // at gives order.size() for a range not found, so C1 is absent while the volatile E1 stays.
    EXPECT_EQ(at(one(1, 3)), static_cast<std::ptrdiff_t>(order.size()));

    const range_t part = one(1, 4);
    // A range holding only D1 yields D1 alone.
    EXPECT_EQ(reg.sort_dirty_formulas_in_range(context, &part), std::vector<range_t>{one(1, 4)});
    EXPECT_TRUE(reg.sort_dirty_formulas_in_range(context, nullptr).empty());
    context.rows = 1;
    // With the context reporting one row, the full sort finds the same three cells.
    EXPECT_EQ(reg.sort_dirty_formulas_full(context).size(), 3u);
}

// Two threads registering, finding and releasing formulas of two tables at once.
TEST(FormulaRegister, TwoThreadsOnTwoTables)
{
    formula_cell_register reg;
    // Each thread gets its own context with its own table id and registers 1000 cells in column B
    // reading column A, checking after every step.
    auto work = [&reg](int32_t table) {
        fake_context context;
        context.id = table;
        std::vector<std::unique_ptr<formula_cell>> cells;
        for (int32_t row = 1; row <= 1000; ++row) {
            cells.push_back(std::make_unique<formula_cell>(context, coord_t{table, row, 2}, "A1"));
            reg.Register(*cells.back(), refs({one(row, 1, table)}), false);
            if (reg.get_formulas_in_range(context, one(row, 2, table)).size() != 1)
                ADD_FAILURE() << "lost formula in table " << table;
        }
        if (reg.get_formulas_in_range(context, area(1, 1, 1000, 2, table)).size() != 1000)
            ADD_FAILURE() << "wrong count in table " << table;
        for (const auto& cell : cells)
            reg.Unregister(*cell);
        if (!reg.get_dirty_formula_cells(context, area(1, 1, 1000, 1, table)).empty())
            ADD_FAILURE() << "dependencies left in table " << table;
    };
    // Table 2 runs on a second thread while table 1 runs here, so the register serves both at
    // once.
    std::thread other(work, 2);
    work(1);
    other.join();
}

} // namespace
