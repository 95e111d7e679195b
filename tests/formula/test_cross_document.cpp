#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "formula_table.h"
#include "mta/formula/formula_cell.h"

namespace {

using xq::mta::formula::formula_cell;
using xq::mta::formula::range_set_t;

constexpr int32_t book_a = 91;
constexpr int32_t book_b = 92;

// A NOW() in document A is dirty in A's work only: B's queries do not list it, B's edits do
// not discard its result and B's full recalculation does not evaluate it; B reaches no table
// of A by id, while A reaches its own second sheet.
TEST(CrossDocumentThreads, WorkOfOneDocumentNeverReachesAnother)
{
    formula_table a(1, 100, 5, book_a);
    formula_table a2(2, 100, 5, book_a);
    formula_table b(1, 100, 5, book_b);
    formula_cell& now = a.parsed(1, 1, "NOW()");
    ASSERT_TRUE(now.is_volatile());
    now.set_formula_value(std::optional<xq::mta::formula::formula_result_t>(1.0));
    // Only cells checked for circular references are evaluated.
    now.check_circular__();

    EXPECT_EQ(a.context().get_table_context(a2.id()), &a2.context());
    EXPECT_EQ(b.context().get_table_context(a.id()), nullptr);
    EXPECT_FALSE(b.context().is_registered_table_id(a.id()));
    EXPECT_EQ(b.context().get_table_span(a.id()), xq::range_t());
    EXPECT_EQ(b.context().get_table(b.id()), b.table.get());

    const auto& reg = formula_table::reg();
    EXPECT_EQ(reg.get_dirty_formula_cells(a.context(), a2.one(1, 1)), range_set_t{a.one(1, 1)});
    EXPECT_TRUE(reg.get_dirty_formula_cells(b.context(), b.one(1, 1)).empty());
    EXPECT_TRUE(reg.sort_dirty_formula_cells(b.context(), b.one(1, 1)).empty());
    EXPECT_TRUE(reg.get_formulas_in_range(b.context(), a.one(1, 1)).empty());

    ASSERT_TRUE(b.table->set_formula(2, 2, "1+1"));
    EXPECT_TRUE(now.has_value());
    now.set_dirty();
    formula_cell& sum = b.parsed(3, 2, "1+1");
    b.at(2, 2)->check_circular__();
    sum.check_circular__();
    b.model().calculate_full();
    EXPECT_FALSE(now.has_value());
    EXPECT_TRUE(sum.has_value());

    a2.model().calculate_full();
    EXPECT_TRUE(now.has_value());
}

// Document A keeps creating sheets with NOW() formulas, recalculating and destroying them while
// document B sets and removes formulas on another thread: neither touches the other's tables.
TEST(CrossDocumentThreads, TwoThreadsTwoDocuments)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::thread volatile_document([until] {
        while (std::chrono::steady_clock::now() < until) {
            formula_table a(1, 100, 5, book_a);
            for (int32_t row = 1; row <= 20; ++row)
                a.parsed(row, 1, "NOW()").check_circular__();
            a.model().calculate_full();
            EXPECT_TRUE(a.at(20, 1)->has_value());
        }
    });
    formula_table b(1, 100, 5, book_b);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < until) {
        for (int32_t row = 1; row <= 20; ++row) {
            ASSERT_TRUE(b.table->set_formula(row, 2, "1+" + std::to_string(row)));
            b.at(row, 2)->check_circular__();
        }
        b.model().calculate_full();
        b.model().remove_formulas(b.area(1, 1, 100, 5));
        ++rounds;
    }
    volatile_document.join();
    EXPECT_GT(rounds, 0);
    EXPECT_TRUE(b.found(b.area(1, 1, 100, 5)).empty());
}

} // namespace
