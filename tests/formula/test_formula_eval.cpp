/*
 * Tests a formula cell's own evaluation, reference collection and circular check, and the queue
 * that calculates many cells. Single cells come from interpreter_fixture, which parses text onto
 * one cell. formula_table places parsed cells on a grid, so a check on one cell can reach the
 * others. Forcing the status to calculated shows that interpret and get_reference_tokens__ then
 * reuse what the cell holds instead of working again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "formula_table.h"
#include "interpreter_support.h"
#include "mta/formula/formula_cell_queue.h"

namespace {

using namespace xq::mta::formula;

TEST(FormulaEval, InterpretCachesTheResultUnlessCalculated)
{
    interpreter_fixture f;
    formula_cell& cell = f.parsed("1+2*3");
    cell.interpret();
    EXPECT_EQ(std::get<double>(*cell.get_formula_value()), 7.0);

    // After set_dirty, with the status forced to calculated, interpret computes nothing, so the
    // cell ends without a value.
    cell.set_dirty();
    cell.set_status__(formula_status_enum::calculated);
    cell.interpret();
    EXPECT_FALSE(cell.has_value());
}

TEST(FormulaEval, FailedInterpretReleasesTheCellAndKeepsItsValue)
{
    interpreter_fixture f;
    formula_cell& cell = f.parsed("A1+1");
    // The cached 4.0 must outlast both failing runs: A1+1 makes interpret throw runtime_error, and
    // the value from before the run stays.
    cell.set_formula_value(std::optional<formula_result_t>(4.0));
    // A second run would hang if the first had left the cell locked.
    for (int run = 0; run < 2; ++run)
        EXPECT_THROW(cell.interpret(), std::runtime_error);
    EXPECT_EQ(std::get<double>(*cell.get_formula_value()), 4.0);
}

TEST(FormulaEval, ReferenceTokensAreCollectedUnlessCalculated)
{
    interpreter_fixture f;
    formula_cell& cell = f.parsed("B2+C3", {1, 1, 1});
    // B2 and C3 each become a one-cell range on table 1, in the order they appear in the text.
    EXPECT_EQ(ranges_of(cell.get_reference_tokens__()),
              (std::vector<xq::range_t>{cells(1, 2, 2, 2, 2), cells(1, 3, 3, 3, 3)}));

    // Once the status is calculated, get_reference_tokens__ returns the stored tokens as they
    // stand instead of collecting them again, so the hand-set token shows through.
    cell.reference_tokens__() = {token_t(cells(1, 9, 9, 9, 9))};
    cell.set_status__(formula_status_enum::calculated);
    EXPECT_EQ(ranges_of(cell.get_reference_tokens__()), std::vector<xq::range_t>{cells(1, 9, 9, 9, 9)});
}

TEST(FormulaEval, CircularCheck)
{
    formula_table t;
    // No references at all.
    formula_cell& plain = t.parsed(1, 5, "1+2");
    plain.check_circular__();
    EXPECT_TRUE(plain.is_not_circular());

    struct chain_case {
        const char* name;
        std::vector<std::pair<int32_t, const char*>> formulas; // row in column A, text
        bool not_circular;
    };
    // Each case fills column A of a fresh table and checks A1 only. In the diamond, A4 is reached
    // twice, through A2 and A3, yet that is no loop. In the range case, A1 sums A2:A4 and A3 reads
    // A1, so formulas inside a referenced range are followed.
    const std::vector<chain_case> cases{
        {"self reference", {{1, "A1+1"}}, false},
        {"two cells in a loop", {{1, "A2+1"}, {2, "A1+1"}}, false},
        {"three cells in a loop", {{1, "A2"}, {2, "A3"}, {3, "A1*2"}}, false},
        {"a chain ending in a value", {{1, "A2+1"}, {2, "A3+1"}, {3, "5"}}, true},
        {"a chain ending in an empty cell", {{1, "A2+1"}, {2, "A9+1"}}, true},
        {"back through a range", {{1, "SUM(A2:A4)"}, {3, "A1"}}, false},
        {"a range holding no loop", {{1, "SUM(A2:A4)"}, {3, "7"}}, true},
        {"a diamond", {{1, "A2+A3"}, {2, "A4"}, {3, "A4"}, {4, "1"}}, true},
    };
    for (const chain_case& c : cases) {
        formula_table grid(2);
        for (const auto& [row, text] : c.formulas)
            grid.parsed(row, 1, text);
        formula_cell& first = *grid.at(1, 1);
        first.check_circular__();
        EXPECT_EQ(first.is_not_circular(), c.not_circular) << c.name;
    }
}

TEST(FormulaEval, CircularCheckFollowsOtherSheets)
{
    formula_table first(1);
    formula_table second(2);
    formula_cell& a1 = first.parsed(1, 1, "1");
    formula_cell& b1 = second.parsed(1, 2, "1");
    // The references as collected: A1 reads B1 of the second sheet and B1 reads A1 back.
    a1.reference_tokens__() = {token_t(second.one(1, 2))};
    b1.reference_tokens__() = {token_t(first.one(1, 1))};
    a1.check_circular__();
    EXPECT_FALSE(a1.is_not_circular());
    // Clearing B1's tokens breaks the loop, and checking A1 again replaces the earlier result
    // rather than keeping it.
    b1.reference_tokens__().clear();
    a1.check_circular__();
    EXPECT_TRUE(a1.is_not_circular());
}

TEST(FormulaEval, LongChainIsCheckedWithoutDeepRecursion)
{
    // A chain of 100000 cells, each reading the one below it, is deep enough that a walk using one
    // call frame per cell could overflow the stack.
    constexpr int32_t length = 100000;
    formula_table t(1, length + 1, 2);
    // Stored straight into the cells with their references as collected: the walk is tested,
    // not the register.
    for (int32_t row = 1; row <= length; ++row) {
        auto* cell = new formula_cell(t.context(), {t.id(), row, 1}, "");
        cell->reference_tokens__() = {token_t(t.one(row + 1, 1))};
        t.context().set_formula_cell(cell);
    }
    t.at(1, 1)->check_circular__();
    EXPECT_TRUE(t.at(1, 1)->is_not_circular());
    // Pointing the last cell back at A1 closes a loop through every cell of the chain.
    t.at(length, 1)->reference_tokens__() = {token_t(t.one(1, 1))};
    t.at(1, 1)->check_circular__();
    EXPECT_FALSE(t.at(1, 1)->is_not_circular());
}

// Cells over a fake context: the k-th computes k+k, the failing one throws.
struct queue_cells {
    // One fixture per cell; unique_ptr keeps each fixture in place as the vector grows, which the
    // pointers in cells need because they point into the fixtures.
    std::vector<std::unique_ptr<interpreter_fixture>> owners;
    std::vector<formula_cell*> cells;

    queue_cells(int count, int failing)
    {
        for (int k = 1; k <= count; ++k) {
            owners.push_back(std::make_unique<interpreter_fixture>());
            // Cell k holds k+k, so cell 3 computes 6, except at the failing index, which gets A1+1
            // and throws; a failing index of 0 means no cell fails.
            const std::string text = k == failing ? "A1+1" : std::to_string(k) + "+" + std::to_string(k);
            cells.push_back(&owners.back()->parsed(text, {1, k, 1}));
        }
    }
};

TEST(FormulaCellQueue, CalculatesEveryCell)
{
    formula_cell_queue_t(std::vector<formula_cell*>{}, 0).calc();
    for (const std::size_t threads : {0u, 1u, 2u}) {
        queue_cells batch(6, 0);
        formula_cell_queue_t queue(std::vector<formula_cell*>(batch.cells), threads);
        queue.calc();
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(std::get<double>(*batch.cells[k - 1]->get_formula_value()), 2.0 * k) << threads;
        // A second run starts afresh.
        batch.cells[0]->set_dirty();
        queue.calc();
        EXPECT_TRUE(batch.cells[0]->has_value());
    }
}

TEST(FormulaCellQueue, FailureIsRethrownAndNothingHangs)
{
    for (const std::size_t threads : {1u, 2u, 5u}) {
        queue_cells batch(5, 3);
        try {
            // calc rethrows the failing cell's exception to the caller with every thread count
            // tried.
            formula_cell_queue_t(std::vector<formula_cell*>(batch.cells), threads).calc();
            FAIL() << "no exception with " << threads;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "unsupported parameter combination");
        }
        // The first two cells come before the failing third one and keep their values.
        EXPECT_TRUE(batch.cells[0]->has_value());
        EXPECT_TRUE(batch.cells[1]->has_value());
        // One at a time, nothing after the failure has started.
        if (threads == 1) {
            EXPECT_FALSE(batch.cells[3]->has_value());
            EXPECT_FALSE(batch.cells[4]->has_value());
        }
    }
}

} // namespace
