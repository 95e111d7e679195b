/*
 * Checks the defined-name manager. Names are keyed by their text and a scope number, lookups
 * ignore letter case but never cross scopes, entries are listed by the index at which they were
 * added, and names can be removed either by scope or by their exact key.
 */
#include <gtest/gtest.h>

#include <string>

#include "mta/formula/formula_token.h"
#include "mta/table/defined_names.h"

TEST(DefinedNames, ScopesKeysAndRemovalBySheet)
{
    xq::mta::defined_name_manager names;
    xq::mta::defined_name_prop hidden;
    hidden.hidden = true;
    EXPECT_TRUE(names.add({"Total", -1}, hidden, "Sheet1!$A$1", {}));
    // The same name and scope is refused even with a different expression, so the count stays at
    // three.
    EXPECT_FALSE(names.add({"Total", -1}, "other", {}));
    EXPECT_NE(names.add({"Total", 3}, "Sheet3!$B$2", {}), nullptr);
    // Scope 4 is a different key, so a name differing only in case from one in another scope is
    // still accepted.
    EXPECT_NE(names.add({"total", 4}, "Sheet4!$C$3", {}), nullptr);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.get_expr({"Total", -1}), "Sheet1!$A$1");
    // Found in any case of its letters, within its scope only.
    EXPECT_EQ(names.get_expr({"TOTAL", -1}), "Sheet1!$A$1");
    EXPECT_TRUE(names.get_expr({"TOTAL", 5}).empty());
    EXPECT_TRUE(names.name_exists("total"));
    EXPECT_EQ(names.get_tokens({"Nope", -1}), nullptr);

    // Listed in the order they were added.
    EXPECT_EQ(names.get_name(2), "total");
    EXPECT_EQ(names.get_local_id(1), 3);
    // Index 3 is one past the three entries, so the name reads empty and the local id reads -1.
    EXPECT_TRUE(names.get_name(3).empty());
    EXPECT_EQ(names.get_local_id(3), -1);

    // Removing by scope drops only the scope-3 entry, and scope -7 holds nothing to remove.
    names.remove(3);
    EXPECT_FALSE(names.has({"Total", 3}));
    EXPECT_TRUE(names.has({"Total", -1}));
    EXPECT_TRUE(names.has({"total", 4}));
    names.remove(-7);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(names.remove({"total", 4}));
    EXPECT_FALSE(names.remove({"total", 4}));
    std::string_view name, expr;
    int32_t local = 0;
    EXPECT_TRUE(names.get_defined_name(0, name, local, expr));
    EXPECT_EQ(name, "Total");
    EXPECT_EQ(local, -1);
    // After both removals only index 0 remains, so index 1 reports false.
    EXPECT_FALSE(names.get_defined_name(1, name, local, expr));
}
