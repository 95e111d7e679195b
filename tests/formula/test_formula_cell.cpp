/*
 * Tests formula_cell against fake_context. It covers the starting state and how stored cell values
 * become formula results and roles. It also checks which evaluation tokens are kept or ignored,
 * the library exceptions thrown, the attributes kept from loading, and the coordinate released on
 * destruction.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "common/include/general_error.h"
#include "fake_context.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/rich_text.h"

namespace {

using namespace xq::mta::formula;
using xq::mta::cell_role_enum;
using xq::mta::cell_value_t;

// Numbers, texts, booleans and date-times of the same kind and value.
bool same_plain_value(const formula_result_t& a, const formula_result_t& b)
{
    // Only variant indices 0 to 3 are compared; any other kind returns false even when equal.
    if (a.index() != b.index())
        return false;
    switch (a.index()) {
    case 0:
        return std::get<0>(a) == std::get<0>(b);
    case 1:
        return std::get<1>(a) == std::get<1>(b);
    case 2:
        return std::get<2>(a) == std::get<2>(b);
    case 3:
        return std::get<3>(a) == std::get<3>(b);
    default:
        return false;
    }
}

TEST(FormulaCell, StartsWithItsTextAndNoValue)
{
    fake_context context;
    // Coordinate {1, 2, 3} gives the one-cell range ref_t(1, 2, 3). A new cell has no tokens and
    // no value.
    formula_cell cell(context, {1, 2, 3}, "A1+1");
    EXPECT_EQ(cell.get_expr(), "A1+1");
    EXPECT_FALSE(cell.has_value());
    EXPECT_EQ(cell.get_formula_role(), cell_role_enum::formula);
    EXPECT_EQ(cell.get_status(), formula_status_enum::created);
    EXPECT_TRUE(cell.tokens().empty());
    EXPECT_EQ(cell.get_formula_range(), xq::range_t(xq::ref_t(1, 2, 3), xq::ref_t(1, 2, 3)));
}

TEST(FormulaCell, ConvertsCellStoreValues)
{
    fake_context context;
    formula_cell cell(context, {1, 1, 1}, "A1");
    xq::mta::rich_text rich;
    xq::mta::rich_text_run ab, cd;
    ab.text = "ab";
    cd.text = "cd";
    rich.append(ab);
    rich.append(cd);

    struct conversion {
        cell_value_t value;
        formula_result_t expected;
        cell_role_enum role;
    };
    // Whole numbers widen to double, 2^40 without loss. A string_view becomes an owned string,
    // tick 0 becomes cached serial 25567, and rich-text runs are joined in order into "abcd". Each
    // row overwrites the last on the same cell.
    const conversion conversions[] = {
        {int32_t{7}, 7.0, cell_role_enum::number},
        {int64_t{1} << 40, double(int64_t{1} << 40), cell_role_enum::number},
        {2.5, 2.5, cell_role_enum::number},
        {std::string_view("txt"), std::string("txt"), cell_role_enum::text},
        {true, true, cell_role_enum::boolean},
        {xq::datetime_base_t<1900, true>(0), xq::mta::formula::cached_datetime_t{25567}, cell_role_enum::datetime},
        {&rich, std::string("abcd"), cell_role_enum::text},
    };
    for (const auto& c : conversions) {
        cell.set_formula_value(std::optional<cell_value_t>(c.value));
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell.get_formula_value()->index(), c.expected.index());
        EXPECT_TRUE(same_plain_value(*cell.get_formula_value(), c.expected)) << c.value.index();
        EXPECT_EQ(cell.get_formula_role(), c.role);
    }

    // A stored div0 value becomes a formula_error with code divided_by_zero and the error role.
    cell.set_formula_value(std::optional<cell_value_t>(xq::mta::error_value_enum::div0));
    EXPECT_EQ(std::get<formula_error>(*cell.get_formula_value()).code(), err::formula_error_enum::divided_by_zero);
    EXPECT_EQ(cell.get_formula_role(), cell_role_enum::error);

    // A formula cell and an absent value change nothing.
    cell.set_formula_value(std::optional<cell_value_t>(&cell));
    cell.set_formula_value(std::optional<cell_value_t>());
    EXPECT_EQ(cell.get_formula_role(), cell_role_enum::error);
    // The result form removes the value when given none; set_dirty too.
    cell.set_formula_value(std::optional<formula_result_t>());
    EXPECT_FALSE(cell.has_value());
    cell.set_formula_value(std::optional<formula_result_t>(1.0));
    cell.set_dirty();
    EXPECT_FALSE(cell.has_value());
    // A second set_dirty on a cell with no value leaves it empty.
    cell.set_dirty();
    EXPECT_FALSE(cell.has_value());
}

TEST(FormulaCell, StoresEvaluationResults)
{
    fake_context context;
    formula_cell cell(context, {1, 1, 1}, "A1");
    std::string text = "abc";
    // text is overwritten right after, yet the result still reads "abc", so the cell stores its
    // own string.
    cell.set_formula_value__(token_value_t(std::string_view(text)));
    text = "xyz";
    EXPECT_EQ(std::get<std::string>(*cell.get_formula_value()), "abc");

    // Ranges, table references, matrices and references to no table keep the result.
    for (const token_value_t& ignored :
         {token_value_t(xq::range_t(1, 1, 2, 2)), token_value_t(range_set_t{}), token_value_t(xq::mta::tabledef_ref{}),
          token_value_t(matrix_t(1, 1, 1.0)), token_value_t(xq::ref_t(9, 1, 1))}) {
        cell.set_formula_value__(ignored);
        EXPECT_EQ(std::get<std::string>(*cell.get_formula_value()), "abc") << ignored.index();
    }
    cell.set_formula_value__(token_value_t(formula_error(err::formula_error_enum::invalid_value)));
    EXPECT_EQ(cell.get_formula_role(), cell_role_enum::error);
    cell.set_formula_value__(token_value_t(false));
    EXPECT_EQ(cell.get_formula_role(), cell_role_enum::boolean);
}

// Both failures reach a caller that catches the library's exceptions.
TEST(FormulaCell, FailuresAreLibraryExceptions)
{
    fake_context context;
    formula_cell cell(context, {1, 1, 1}, "A1");
    // Storing a matrix result succeeds, but asking for its role throws xq::general_error.
    cell.set_formula_value(std::optional<formula_result_t>(std::make_shared<const matrix_t>(2, 2, 0.0)));
    try {
        cell.get_formula_role();
        ADD_FAILURE();
    } catch (const xq::general_error& e) {
        EXPECT_STREQ(e.what(), "The value type of the formula cannot be an array.");
    }
    // Storing a defined-name key or a function opcode throws xq::general_error.
    for (const token_value_t& unfinished :
         {token_value_t(xq::mta::defined_name_key{"X", -1}), token_value_t(function_opcode_t{420})}) {
        try {
            cell.set_formula_value__(unfinished);
            ADD_FAILURE();
        } catch (const xq::general_error& e) {
            EXPECT_STREQ(e.what(), "Fatal error: Calculation not yet completed");
        }
    }
}

TEST(FormulaCell, KeepsLoadedAttributes)
{
    fake_context context;
    formula_prop_t prop;
    prop.t = formula_type_enum::array;
    prop.ref = xq::range_t(1, 1, 3, 2);
    prop.aca = 1;
    // For an array formula, the range comes from prop.ref rather than the cell's coordinate.
    formula_cell array(context, {1, 2, 2}, "{1}", prop);
    EXPECT_EQ(array.get_formula_range(), xq::range_t(1, 1, 3, 2));
    EXPECT_EQ(array.get_prop().aca, 1);

    prop.t = formula_type_enum::shared;
    // prop.ref still holds the 3-by-2 range, but the shared formula gets only its own cell.
    formula_cell shared(context, {1, 2, 2}, "", prop);
    EXPECT_EQ(shared.get_formula_range(), xq::range_t(xq::ref_t(1, 2, 2), xq::ref_t(1, 2, 2)));
}

TEST(FormulaCell, DestructionReleasesItsRegistration)
{
    // released gains one coordinate from the scoped cell's destructor and one from
    // release_formula_cell. The null pointer adds none, so there are exactly two, in that order.
    fake_context context;
    {
        formula_cell cell(context, {1, 4, 5}, "1");
        cell.set_status__(formula_status_enum::registered);
        EXPECT_EQ(cell.get_status(), formula_status_enum::registered);
    }
    release_formula_cell(new formula_cell(context, {1, 6, 7}, "2"));
    release_formula_cell(nullptr);
    ASSERT_EQ(context.released.size(), 2u);
    EXPECT_EQ(context.released[0], xq::coord_t(1, 4, 5));
    EXPECT_EQ(context.released[1], xq::coord_t(1, 6, 7));
}

} // namespace
