/*
 * Tests part_container's static tables of part kinds, numbered 1 to 77. Each kind has its own
 * relationship type, which which_part maps back to it by exact, case-sensitive match, giving 0
 * otherwise. get_part_name gives a name inside the range and an empty view outside it. belong_to
 * states which kind may sit under which, 95 pairs in all, and is_multiple whether that child may
 * occur more than once.
 */
#include <gtest/gtest.h>

#include <set>

#include "package_support.h"
#include "xqsheet/parts/part_constants.h"

using package_test::P;
using package_test::T;
using package_test::X;
using xq::part_container;

namespace {

TEST(PartKinds, EveryKindHasItsOwnRelationshipType)
{
    std::set<std::string_view> types;
    // part_constants_of(kind) gives the type, and which_part must map it back to the same kind.
    for (int kind = 1; kind <= 77; ++kind) {
        const char* type = xq::part_constants_of(kind).relationship_type;
        EXPECT_EQ(part_container::which_part(type), kind) << type;
        types.insert(type);
        EXPECT_FALSE(part_container::get_part_name(kind).empty());
    }
    // 77 distinct types, so no two kinds share one.
    EXPECT_EQ(types.size(), 77u);
}

TEST(PartKinds, RelationshipTypesOfEachFamily)
{
    const std::pair<std::string, int> cases[] = {
        {P("metadata/core-properties"), 69},
        {P("metadata/thumbnail"), 15},
        {P("digital-signature/signature"), 73},
        {T("officeDocument"), 1},
        {T("worktable"), 45},
        {T("tableSingleCells"), 50},
        {X("2006/relationships/vbaProject"), 61},
        {X("2007/relationships/ui/extensibility"), 76},
        {X("2011/relationships/webextensiontaskpanes"), 77},
        // Case-sensitive, whole text only.
        {P("metadata/Core-Properties"), 0},
        {T("worksheet") + " ", 0},
        {"", 0},
    };
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(part_container::which_part(type), kind) << type;
}

TEST(PartKinds, NamesOutsideTheRangeAreEmpty)
{
    EXPECT_EQ(part_container::get_part_name(1), "WorkbookPart");
    EXPECT_EQ(part_container::get_part_name(77), "WebExTaskpanesPart");
    for (int kind : {0, 78, -1}) {
        EXPECT_EQ(part_container::get_part_name(kind).size(), 0u);
        // Outside the range the name is a default string_view with null data, not an empty string
        // pointing somewhere.
        EXPECT_EQ(part_container::get_part_name(kind).data(), nullptr);
    }
}

TEST(PartKinds, NinetyFivePairsOfParentAndChild)
{
    int pairs = 0;
    // Parents run from 0 while children start at 1. Every allowed pair adds 1 to the total.
    for (int child = 1; child <= 77; ++child)
        for (int parent = 0; parent <= 77; ++parent)
            pairs += part_container::belong_to(child, parent);
    // Adding or removing any allowed pair in the table changes this total.
    EXPECT_EQ(pairs, 95);
}

TEST(PartKinds, ParentsAndMultiplicity)
{
    struct pair_case {
        int child, parent;
        bool belongs, multiple;
    };
    const pair_case cases[] = {
        {14, 44, false, false}, // an image is never a direct child of a worksheet
        {14, 45, true, true},
        {14, 19, true, true},
        {48, 1, true, true},    // pivot-cache definitions related by the workbook
        {48, 47, true, true},
        {19, 17, true, false},  // a chartsheet's drawing
        {50, 44, true, false},
        {51, 44, true, true},
        {12, 1, true, false},
        {73, 72, true, true},
        {73, 0, false, false},
        {69, 0, false, false},
        {1, 0, true, false},
        {0, 0, false, false},
        {78, 1, false, false},
    };
    for (const auto& c : cases) {
        // A pair that does not belong is never multiple either, as the false rows show.
        EXPECT_EQ(part_container::belong_to(c.child, c.parent), c.belongs) << c.child << " under " << c.parent;
        EXPECT_EQ(part_container::is_multiple(c.child, c.parent), c.multiple) << c.child << " under " << c.parent;
    }
}

} // namespace
