/*
 * Runs two threads that each repeat one document's life in a group of its own: two tables are
 * registered, filled with strings and numbers, given local names and checked through the
 * registry's lookups, then destroyed at the end of each round. A failed check is counted in a
 * shared atomic instead of asserting from the thread. Afterwards a probe table shows how many ids
 * were handed out and that no local names or table names were left behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "mta/table/cell/column.h"
#include "mta/table/defined_names.h"
#include "mta/table/table/table.h"

using xq::mta::Table;

namespace {

// One document's life, over and over: its tables are created, registered in the document's
// group, filled, looked up and destroyed.
void document_loop(int32_t group, int rounds, std::atomic<int>& failures)
{
    // A name per group, so the two threads look up different names.
    const std::string name = "Sheet" + std::to_string(group);
    for (int round = 0; round < rounds; ++round) {
        Table first(xq::Rect<int64_t>{}, 1048576, 16384);
        Table second(xq::Rect<int64_t>{}, 1048576, 16384);
        first.Register(1, group);
        second.Register(2, group);
        first.set_name(name);

        for (int row = 1; row <= 20; ++row) {
            first.create_column_if_not_exists(1).set_string(row, "text " + std::to_string(row % 7));
            // Cells are addressed from 0 here, so row 1 goes to index 0.
            second.create_column_if_not_exists(2).cells().set(static_cast<std::size_t>(row - 1), row * 0.5);
        }
        // Each local name is keyed to its table's id, so it should go when that table is destroyed
        // at the end of the round.
        first.get_defined_name_manager()->add({"Local", first.get_id()}, "$A$1", {});
        second.get_defined_name_manager()->add({"Local", second.get_id()}, "$B$1", {});

        if (Table::get_table(first.get_id()) != &first || Table::get_table(name) != &first
            || first.get_style_manager() != second.get_style_manager())
            ++failures;
    }
}

} // namespace

TEST(TableRegistryThreads, TwoDocumentsCreateFillAndDestroyTablesAtOnce)
{
    std::atomic<int> failures{0};
    // Groups 501 and 502, 150 rounds each.
    std::thread a(document_loop, 501, 150, std::ref(failures));
    std::thread b(document_loop, 502, 150, std::ref(failures));
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);

    // Every table is gone, and so are the names local to them.
    Table probe(xq::Rect<int64_t>{}, 1048576, 16384);
    probe.Register(1, 501);
    // Two tables per round, times 150 rounds, times two threads, makes 600 ids handed out before,
    // so the probe gets 601.
    EXPECT_EQ(probe.get_id(), 4 * 150 + 1);
    EXPECT_EQ(probe.get_defined_name_manager()->size(), 0u);
    EXPECT_EQ(Table::get_table("Sheet501"), nullptr);
}
