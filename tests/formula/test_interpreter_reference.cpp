/*
 * Tests how the formula interpreter turns written references into one-cell or rectangular ranges,
 * both when it evaluates a formula and when it only collects the references the formula reads.
 * interpreter_fixture builds a formula cell either by parsing text at an origin coordinate
 * (parsed) or from a hand-built token list (given). run evaluates that cell, collected lists its
 * references, and reference_tokens__ exposes the ranges evaluation produced. Relative positions
 * are stored as offsets that wrap around the sheet, so decoding them needs both the origin and the
 * sheet size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter_support.h"
#include "mta/formula/address_translation.h"

namespace {

using namespace xq::mta::formula;
using xq::coord_t;
using xq::range_t;
using xq::ref_t;

// Sheet size passed to relative_to_absolute, and also the last valid row and column; the cases
// expect A1048576 and XFD1 to decode to exactly these limits.
constexpr int32_t rows = 1048576;
constexpr int32_t cols = 16384;

// Builds a reference token with both parts pinned, as if written with "$" on each, so row and col
// are used as they stand rather than as offsets from the origin.
token_t absolute(int32_t table, int32_t row, int32_t col)
{
    ref_t ref(table, row, col);
    ref.row_abs = 1;
    ref.col_abs = 1;
    return token_t(ref);
}

// The range of an absolute() token.
range_t pinned(range_t range)
{
    range.first.row_abs = range.first.col_abs = range.last.row_abs = range.last.col_abs = 1;
    return range;
}

// Wraps a bare opcode in a token for the hand-built lists passed to given.
token_t op(opcode_t code)
{
    return token_t(code);
}

// Runs the callable and requires a formula_error with exactly this numeric code and message;
// returning normally fails the test, and any other exception type escapes to gtest.
template <class F>
void expect_formula_error(F&& run, int32_t code, std::string_view message)
{
    try {
        run();
        FAIL() << "no exception";
    } catch (const formula_error& e) {
        EXPECT_EQ(static_cast<int32_t>(e.code()), code);
        EXPECT_EQ(e.err_msg(), message);
    }
}

// One A1 text, the origin (table, row, column) it is read from, and the row and column it must
// decode to; the past-the-sheet cases leave row and col at zero unused.
struct position_case {
    const char* text;
    coord_t origin;
    int32_t row;
    int32_t col;
};

TEST(InterpreterReference, RelativePositionsDecodeToTheCellsTheyWereWrittenFor)
{
    // Each case round-trips: encode relative to origin, decode with the same origin; the origins
    // sit at the first, a middle and the last cell, so some stored offsets must wrap around the
    // sheet edge.
    const std::vector<position_case> cases = {
        {"A1048576", {1, 1, 1}, rows, 1},        {"XFD1", {1, 1, 1}, 1, cols},
        {"XFD1048576", {1, 5, 3}, rows, cols},   {"A1", {1, rows, cols}, 1, 1},
        {"A1048576", {1, rows, 1}, rows, 1},     {"C5", {1, 5, 3}, 5, 3},
        {"A1", {1, 5, 3}, 1, 1},                 {"B1048575", {1, rows, cols}, rows - 1, 2},
    };
    for (const auto& c : cases) {
        const auto stored = a1_to_address(c.text, c.origin);
        ASSERT_TRUE(stored) << c.text;
        EXPECT_EQ(relative_to_absolute(stored->row, c.origin.row, rows), c.row) << c.text;
        EXPECT_EQ(relative_to_absolute(stored->col, c.origin.col, cols), c.col) << c.text;
    }
    // Stored 1 is the formula's own row; the sheet size is the row above it.
    EXPECT_EQ(relative_to_absolute(1, 7, rows), 7);
    // Worked: origin row 7 with stored rows gives 7 + rows - 1, which wraps past the sheet to row
    // 6; the same rule sends stored cols at column 3 to column 2, and stored rows at row 1 to row
    // rows.
    EXPECT_EQ(relative_to_absolute(rows, 7, rows), 6);
    EXPECT_EQ(relative_to_absolute(cols, 3, cols), 2);
    EXPECT_EQ(relative_to_absolute(rows, 1, rows), rows);
    // Stored positions past the sheet denote no cell, however far.
    EXPECT_EQ(relative_to_absolute(rows + 1, 1, rows), std::nullopt);
    EXPECT_EQ(relative_to_absolute(0, 7, rows), std::nullopt);
    // The int32 extremes must be rejected rather than overflow into a valid position.
    EXPECT_EQ(relative_to_absolute(INT32_MIN, 1, rows), std::nullopt);
    EXPECT_EQ(relative_to_absolute(INT32_MAX, INT32_MAX, rows), std::nullopt);
}

TEST(InterpreterReference, ReferencesPastTheSheetAreReferenceErrors)
{
    const std::vector<position_case> cases = {
        {"A1048577", {1, 1, 2}, 0, 0},   {"A1048578", {1, 1, 2}, 0, 0},  {"XFE1", {1, 1, 1}, 0, 0},
        {"A1048577", {1, 7, 2}, 0, 0},   {"XFE1", {1, 3, 9}, 0, 0},      {"$A$1048577", {1, 1, 2}, 0, 0},
        {"A2147483647", {1, 1, 1}, 0, 0}, {"$XFE1", {1, 1, 1}, 0, 0},
    };
    interpreter_fixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Collection yields no range for an out-of-sheet reference, whether relative, $-pinned or
        // at row INT32_MAX.
        f.parsed(c.text, c.origin);
        EXPECT_TRUE(f.collected().empty());
        // Adding 1 forces evaluation; the bad reference then comes back as a formula_error value
        // carrying the ref error value, not as a thrown exception.
        f.parsed(std::string(c.text) + "+1", c.origin);
        const auto& value = f.run();
        ASSERT_TRUE(value && std::holds_alternative<formula_error>(*value));
        EXPECT_EQ(std::get<formula_error>(*value).get_err_value(), xq::mta::error_value_enum::ref);
    }
    // A range with one corner past the sheet is no range either.
    for (const char* text : {"A1:A1048577", "XFE1:A1", "B2:$XFE$2"}) {
        f.parsed(text, {1, 1, 1});
        EXPECT_TRUE(f.collected().empty()) << text;
    }
    // The last row and column still decode from every origin.
    f.parsed("XFD1048576+1", {1, 9, 9});
    EXPECT_EQ(ranges_of(f.collected()), std::vector<range_t>{cells(1, rows, cols, rows, cols)});
}

TEST(InterpreterReference, ReferencesBecomeAbsoluteOneCellRanges)
{
    interpreter_fixture f;
    // Evaluated in C5, A1 is A1 with its flags as written; the value, a range, is not cached.
    f.parsed("A1", {1, 5, 3});
    EXPECT_FALSE(f.run());
    // The origin C5 leaves no trace: the stored offsets decode back to row 1, column 1.
    EXPECT_EQ(ranges_of(f.cell->reference_tokens__()), std::vector<range_t>{cells(1, 1, 1, 1, 1)});

    // Collection keeps the written flags: $A$1 comes out pinned, A1048576 does not.
    f.parsed("$A$1+A1048576", {1, 1, 1});
    EXPECT_EQ(ranges_of(f.collected()),
              (std::vector<range_t>{pinned(cells(1, 1, 1, 1, 1)), cells(1, rows, 1, rows, 1)}));

    // The parser's range is made absolute and ordered by the cells it denotes.
    f.parsed("B2:A1", {1, 5, 3});
    f.run();
    EXPECT_EQ(ranges_of(f.cell->reference_tokens__()), std::vector<range_t>{cells(1, 1, 1, 2, 2)});
    // From row 3 the column range has one corner above and one below the formula, yet it decodes
    // to rows 1 through rows.
    f.parsed("A1:A1048576", {1, 3, 1});
    EXPECT_EQ(ranges_of(f.collected()), std::vector<range_t>{cells(1, 1, 1, rows, 1)});
}

TEST(InterpreterReference, RangeOperatorSpansBothOperands)
{
    interpreter_fixture f;
    // Hand-built tokens bypass the parser, so the range operator itself must order the corners and
    // drop the operands' pinned flags.
    f.given({absolute(1, 2, 2), op(opcode_t::range_op), absolute(1, 1, 1)});
    f.run();
    // B2:A1 is A1:B2 with the flags cleared.
    EXPECT_EQ(ranges_of(f.cell->reference_tokens__()).back(), cells(1, 1, 1, 2, 2));

    // The operator applies twice: A1 with B2, then that range with C3, giving A1:C3.
    f.given({absolute(1, 1, 1), op(opcode_t::range_op), absolute(1, 2, 2), op(opcode_t::range_op),
             absolute(1, 3, 3)});
    f.run();
    EXPECT_EQ(ranges_of(f.cell->reference_tokens__()).back(), cells(1, 1, 1, 3, 3));

    // Operands on tables 1 and 7 cannot make one range; the error is thrown and also kept on this
    // interpreter, where get_error reports the same code.
    f.given({absolute(1, 1, 1), op(opcode_t::range_op), absolute(7, 2, 2)});
    formula_interpreter interpreter(*f.cell);
    expect_formula_error([&] { interpreter.interpret(); }, 3, "Type mismatch, region operation cannot be performed.");
    EXPECT_EQ(interpreter.get_error(), 3);

    // A number is not a reference, so the range operator refuses it with the same code and
    // message.
    f.given({token_t(1.0), op(opcode_t::range_op), absolute(1, 2, 2)});
    expect_formula_error([&] { f.run(); }, 3, "Type mismatch, region operation cannot be performed.");
}

TEST(InterpreterReference, IntersectionAndUnion)
{
    interpreter_fixture f;
    // A space intersects: rows and columns 1-3 and 2-4 overlap in 2-3, giving B2:C3.
    f.parsed("A1:C3 B2:D4");
    f.run();
    EXPECT_EQ(ranges_of(f.cell->reference_tokens__()).back(), cells(1, 2, 2, 3, 3));
    // Disjoint operands raise no error; the result compares equal to cells(0, 0, 0, 0, 0).
    f.parsed("A1:B2 C3:D4");
    f.run();
    EXPECT_EQ(ranges_of(f.cell->reference_tokens__()).back(), cells(0, 0, 0, 0, 0));
    f.parsed("1 2");
    expect_formula_error([&] { f.run(); }, 3, "Type mismatch, intersection operation cannot be performed.");

    // A comma unites operands; repeated cells and an intersection inside the union are accepted.
    f.parsed("A1,B2,A1,C3:D4 C3");
    EXPECT_NO_THROW(f.run());
    f.parsed("A1,1");
    expect_formula_error([&] { f.run(); }, 3, "Type mismatch, union operation cannot be performed.");
}

TEST(InterpreterReference, TableReferencesGiveTheRangesTheContextFinds)
{
    interpreter_fixture f;
    // Builds Table1[#Data], the range operator and a pinned A1; the fixture's context decides what
    // the table reference yields.
    const auto table_then_a1 = [&] {
        std::vector<token_t> tokens;
        tokens.emplace_back(xq::mta::tabledef_ref{"Table1", "", "", xq::mta::tabledef_item_enum::data});
        tokens.push_back(op(opcode_t::range_op));
        tokens.push_back(absolute(1, 1, 1));
        f.given(std::move(tokens));
    };
    // One range is a range: A1 widens it.
    f.context.table_ranges = {cells(1, 2, 2, 3, 3)};
    // The table's B2:C3 joined with A1 widens to A1:C3.
    table_then_a1();
    f.run();
    EXPECT_EQ(ranges_of(f.cell->reference_tokens__()).back(), cells(1, 1, 1, 3, 3));
    // None or several are a set, which the range operator refuses.
    for (const xq::mta::formula::range_set_t& found :
         {range_set_t{}, range_set_t{cells(1, 2, 2, 3, 3), cells(1, 5, 5, 6, 6)}}) {
        f.context.table_ranges = found;
        table_then_a1();
        expect_formula_error([&] { f.run(); }, 3, "Type mismatch, region operation cannot be performed.");
    }
}

TEST(InterpreterReference, CollectionListsReferencesWithoutEvaluating)
{
    interpreter_fixture f;
    // Collection lists A1 once per occurrence and computes no value.
    f.parsed("A1+A1", {1, 5, 3});
    EXPECT_EQ(ranges_of(f.collected()), (std::vector<range_t>{cells(1, 1, 1, 1, 1), cells(1, 1, 1, 1, 1)}));
    EXPECT_FALSE(f.cell->has_value());

    // A call with no reference arguments yields no ranges, but collection still marks the cell
    // volatile.
    f.parsed("NOW()");
    EXPECT_TRUE(f.collected().empty());
    EXPECT_TRUE(f.cell->is_volatile());

    // The range operator is not applied: both cells count; constants and errors in waiting do not.
    f.given({absolute(1, 1, 1), op(opcode_t::range_op), absolute(1, 2, 2), op(opcode_t::div), token_t(0.0)});
    EXPECT_EQ(ranges_of(f.collected()),
              (std::vector<range_t>{pinned(cells(1, 1, 1, 1, 1)), pinned(cells(1, 2, 2, 2, 2))}));

    // References inside defined names count.
    f.context.name_tokens["Where"] = {absolute(1, 4, 4)};
    f.given({xq::mta::formula::token_t(xq::mta::defined_name_key{"Where", -1}), op(opcode_t::add),
             absolute(1, 1, 2)});
    EXPECT_EQ(ranges_of(f.collected()),
              (std::vector<range_t>{pinned(cells(1, 4, 4, 4, 4)), pinned(cells(1, 1, 2, 1, 2))}));

    // A calculated cell is not walked: it is left with no references.
    f.cell->set_status__(formula_status_enum::calculated);
    EXPECT_TRUE(f.collected().empty());
}

} // namespace
