/*
 * Tests the static registry that gives each Table an id and a group. Ids follow the order of
 * registering, and an id taken out by Unregister is not handed to the next table; lookups by id or
 * exact name give null when nothing matches, and a second Register changes nothing. Tables in one
 * group share style, defined-name and image managers, which outlive the tables, and destroying a
 * table removes only the names and images keyed to its registry id.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/include/limits.h"
#include "mta/formula/formula_token.h"
#include "mta/table/defined_names.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/drawing/image/table_image.h"

using xq::mta::Table;

namespace {

std::unique_ptr<Table> new_table()
{
    // Held by unique_ptr so a test can destroy a table midway with reset(), which is what takes it
    // out of the registry.
    return std::make_unique<Table>(xq::Rect<int64_t>{}, 1048576, 16384);
}

// The 24 bytes a PNG picture of the given size starts with.
std::vector<unsigned char> png(int width, int height)
{
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width, then height, are appended as four bytes each, highest byte first; width 20 adds 0, 0,
    // 0, 20 after the fixed 16 bytes.
    for (int v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(v >> shift));
    return bytes;
}

xq::mta::defined_name_key local(const char* name, int32_t id)
{
    return {name, id};
}

} // namespace

TEST(TableRegistry, IdsRunFromOneAndAreNeverReused)
{
    auto a = new_table();
    auto b = new_table();
    a->Register(1, 10);
    b->Register(2, 10);
    EXPECT_EQ(a->get_id(), 1);
    EXPECT_EQ(b->get_id(), 2);

    // Unregistering through the static registry directly: id 1 then finds nothing and the next
    // table gets 3, not 1.
    Table::m_registry.Unregister(1);
    EXPECT_EQ(Table::get_table(1), nullptr);
    auto c = new_table();
    c->Register(3, 10);
    EXPECT_EQ(c->get_id(), 3);
    EXPECT_EQ(Table::get_table(2), b.get());
    EXPECT_EQ(Table::get_table(3), c.get());
}

TEST(TableRegistry, LookupsOfMissingTablesGiveNull)
{
    auto a = new_table();
    a->Register(1, 11);
    // Zero, negative and unused ids and an unknown name all give null, and unregistering the
    // unused id 42 leaves table 1 registered.
    EXPECT_EQ(Table::get_table(0), nullptr);
    EXPECT_EQ(Table::get_table(-5), nullptr);
    EXPECT_EQ(Table::get_table(42), nullptr);
    EXPECT_EQ(Table::get_table("nobody"), nullptr);
    Table::m_registry.Unregister(42);
    EXPECT_EQ(Table::get_table(1), a.get());
}

TEST(TableRegistry, RegisteringTwiceChangesNothing)
{
    auto a = new_table();
    a->Register(1, 12);
    auto* styles = a->get_style_manager();
    // A second Register with another sheet and group, and then Register_, are both ignored: the id
    // and the style manager stay as they were.
    a->Register(5, 99);
    a->Register_(true);
    EXPECT_EQ(a->get_id(), 1);
    EXPECT_EQ(a->get_style_manager(), styles);
    auto b = new_table();
    b->Register(2, 12);
    EXPECT_EQ(b->get_id(), 2);
}

TEST(TableRegistry, OneGroupSharesItsManagersAndTwoGroupsDoNot)
{
    auto a = new_table();
    auto b = new_table();
    auto other = new_table();
    // Each starts with managers of its own. (Comparing with a pointer kept from before Register
    // would be wrong: the replaced manager's memory may be reused for the shared one.)
    EXPECT_NE(a->get_style_manager(), b->get_style_manager());
    a->Register(1, 20);
    b->Register(2, 20);
    // other uses the same sheet key as a but group 21, so it gets managers of its own.
    other->Register(1, 21);

    EXPECT_EQ(a->get_style_manager(), b->get_style_manager());
    EXPECT_EQ(a->get_defined_name_manager(), b->get_defined_name_manager());
    EXPECT_EQ(a->get_image_manager(), b->get_image_manager());
    EXPECT_NE(a->get_style_manager(), other->get_style_manager());
    EXPECT_NE(a->get_defined_name_manager(), other->get_defined_name_manager());
    EXPECT_NE(a->get_image_manager(), other->get_image_manager());

    // A style made through one sheet names the same format in the other.
    xq::mta::style_settings_t settings;
    // Format 14 applied through a's manager is read back by the same id through b's.
    settings.set_numfmt_id(14);
    const uint16_t id = a->get_style_manager()->apply_style(settings);
    EXPECT_EQ(b->get_style_manager()->get_style_by_id(id).get_numfmt_id(), 14);
}

TEST(TableRegistry, RegisterWithAFlagUsesGroupZero)
{
    auto a = new_table();
    auto b = new_table();
    a->Register_(true);
    // Both calls, with either flag, land in one group, so the two tables share a style manager.
    b->Register_(false);
    EXPECT_TRUE(a->is_registered());
    EXPECT_EQ(a->get_style_manager(), b->get_style_manager());
}

TEST(TableRegistry, FindsTablesByExactName)
{
    auto a = new_table();
    auto b = new_table();
    a->Register(1, 30);
    b->Register(2, 30);
    a->set_name("Sales");
    // Names are matched with case, so "Sales" and "sales" find different tables; renaming frees
    // the old name, and destroying a table frees its name.
    b->set_name("sales");
    EXPECT_EQ(Table::get_table("Sales"), a.get());
    EXPECT_EQ(Table::get_table("sales"), b.get());
    a->set_name("Costs");
    EXPECT_EQ(Table::get_table("Sales"), nullptr);
    EXPECT_EQ(Table::get_table("Costs"), a.get());
    b.reset();
    EXPECT_EQ(Table::get_table("sales"), nullptr);
}

// Local names carry the registry id of their table. Sheet keys deliberately cross the ids
// (table 1 is sheet 2, table 2 is sheet 1), so removing by sheet key would hit the wrong sheet.
TEST(TableRegistry, UnregisterRemovesOnlyTheTablesOwnNamesAndImages)
{
    auto first = new_table();
    auto second = new_table();
    first->Register(2, 40);
    second->Register(1, 40);
    ASSERT_EQ(first->get_id(), 1);
    ASSERT_EQ(second->get_id(), 2);

    auto* names = first->get_defined_name_manager();
    EXPECT_TRUE(names->add(local("Mine", 1), "Sheet1!$A$1", {}) != nullptr);
    EXPECT_TRUE(names->add(local("Theirs", 2), "Sheet2!$A$1", {}) != nullptr);
    EXPECT_TRUE(names->add(local("Global", -1), "1", {}) != nullptr);

    auto* images = first->get_image_manager();
    const auto picture = png(20, 10);
    // One background picture for each table id; both calls give positive picture ids.
    const auto mine = images->set_background_picture(1, picture.data(), static_cast<uint32_t>(picture.size()));
    const auto theirs = images->set_background_picture(2, picture.data(), static_cast<uint32_t>(picture.size()));
    ASSERT_GT(mine, 0);
    ASSERT_GT(theirs, 0);

    // Destroying first removes "Mine" and its picture only, leaving two names in the shared
    // manager.
    first.reset();
    EXPECT_FALSE(names->has(local("Mine", 1)));
    EXPECT_TRUE(names->has(local("Theirs", 2)));
    EXPECT_TRUE(names->has(local("Global", -1)));
    EXPECT_EQ(names->size(), 2u);
    EXPECT_EQ(images->get_table_image_by_id(mine), nullptr);
    EXPECT_NE(images->get_table_image_by_id(theirs), nullptr);
    // The group's managers outlive their tables.
    EXPECT_EQ(second->get_defined_name_manager(), names);
}
