/*
 * Checks how a Table takes formulas and cached results, and how it stores rows of raw cells read
 * from a file. Formula text is trimmed, and refused when empty or on a cell that cannot hold a
 * value. Cached results can be set by hand and discarded per cell, per range within one table, or
 * for the whole table. Tokens from parse_formula_expr are tagged with the table's id. An imported
 * row is stored only when every cell, style segment and index in it is valid; otherwise a
 * loading_error names the first bad cell and nothing of the row is stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/opcode.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/cell/imported_row_cells.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/formula_model/formula_model_context.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/style/xf.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "fake_doc_access.h"
#include "support/sheet_size.h"

using xq::range_t;
using xq::ref_t;
using xq::mta::cell_raw_t;
using xq::mta::cell_role_enum;
using xq::mta::cell_value_t;
using xq::mta::cell_value_type;
using xq::mta::imported_row_cells;
using xq::mta::Table;
using xq::mta::formula::opcode_t;
using xq::mta::formula::token_t;

namespace {

struct TableFormulas : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};

    void SetUp() override
    {
        // A1 notation comes from the document; a bare table has no reference mode the parser reads.
        table.set_doc_model_access(new table_test::fake_doc_access());
        // Clears the last message so each test's message checks see only its own calls.
        xq::runtime_message::get().add_msg("");
    }

    std::string expr(int32_t row, int32_t col) const { return std::string(table.get_formula_expr(row, col, nullptr)); }
};

cell_raw_t raw(int32_t row, int32_t col, cell_value_type type, std::optional<cell_value_t> value)
{
    cell_raw_t cell;
    cell.row = row;
    cell.col = col;
    cell.type = type;
    cell.value = value;
    return cell;
}

// Every cell of the record carries a value.
imported_row_cells row_of(int32_t row, std::vector<cell_raw_t> cells)
{
    imported_row_cells record;
    record.row = row;
    record.cells = std::move(cells);
    // value_index lists positions 0..n-1 in order, so cells appended afterwards, as in the
    // style-only case, are left out of it.
    for (std::size_t at = 0; at < record.cells.size(); ++at)
        record.value_index.push_back(at);
    return record;
}

} // namespace

TEST_F(TableFormulas, TextIsTrimmedOfBlanksAndOneEqualsSign)
{
    // Spaces, tabs, newlines, carriage returns and form feeds around the text are dropped, as is
    // one leading "=" with blanks on either side. Text without "=" is kept as given.
    struct {
        const char* given;
        const char* stored;
    } const cases[] = {
        {"  = A1+B1+C1 ", "A1+B1+C1"},
        {"= A1*2", "A1*2"},
        {"\t=\n SUM(A1:A3)\r\f", "SUM(A1:A3)"},
        {"B2*2", "B2*2"},
    };
    int32_t row = 1;
    for (const auto& c : cases) {
        ASSERT_TRUE(table.set_formula(row, 2, c.given)) << c.given;
        EXPECT_EQ(expr(row, 2), c.stored) << c.given;
        EXPECT_TRUE(table.has_formula(row, 2));
        // Nothing is calculated: the cell has no result until one is given.
        EXPECT_EQ(table.get_cell_role(row, 2), cell_role_enum::formula);
        ++row;
    }
    // Only one "=" goes: the second starts no expression.
    EXPECT_FALSE(table.set_formula(8, 2, "==A1"));
    EXPECT_FALSE(table.has_formula(8, 2));
    // An empty text, or one that is empty after trimming, is refused with the same message and
    // leaves no formula.
    for (const char* empty : {"=", "   ", " = \t", ""}) {
        xq::runtime_message::get().add_msg("");
        EXPECT_FALSE(table.set_formula(9, 2, empty)) << '"' << empty << '"';
        EXPECT_EQ(std::string(xq::run_msg()), "The formula expression can not be empty.");
        EXPECT_FALSE(table.has_formula(9, 2));
    }
}

TEST_F(TableFormulas, RefusedOnCoveredMergedCellsAndHeaders)
{
    ASSERT_TRUE(table.get_merge_cell_manager().add__(range_t(2, 2, 3, 3)));
    ASSERT_NE(table.get_tabledef_manager().add_tabledef(xq::mta::tabledef_type_enum::worksheet, "T",
                                                        range_t(6, 1, 8, 2)),
              nullptr);
    // (3,3) is covered by the merge 2,2..3,3 and is refused; (2,2), the merge's first cell, takes
    // the formula below.
    EXPECT_FALSE(table.set_formula(3, 3, "=1+1"));
    EXPECT_EQ(std::string(xq::run_msg()), "The cell has been merged and cannot set a value.");
    EXPECT_FALSE(table.has_formula(3, 3));
    // Row 6 is the first row of table T and is refused as a header cell.
    EXPECT_FALSE(table.set_formula(6, 2, "=1+1"));
    EXPECT_EQ(std::string(xq::run_msg()), "The cell is the header cell of table and cannot have a value set.");
    EXPECT_TRUE(table.set_formula(2, 2, "=1+1"));
}

TEST_F(TableFormulas, CachedResultsAreSetAndDiscarded)
{
    const int32_t number = 4;
    table.set_value(1, 1, number, false);
    // A cell with a plain value has no formula to cache a result for.
    EXPECT_FALSE(table.manually_set_formula_value(1, 1, cell_value_t(2.0)));
    EXPECT_EQ(std::string(xq::run_msg()), "This cell does not contain a formula.");

    ASSERT_TRUE(table.set_formula(2, 1, "=A1*2"));
    ASSERT_TRUE(table.manually_set_formula_value(2, 1, cell_value_t(8.0)));
    // A cached number makes the cell report as a number; discarding it brings back the bare
    // formula role.
    EXPECT_EQ(table.get_cell_role(2, 1), cell_role_enum::number);
    table.discard_formula_value(2, 1);
    EXPECT_EQ(table.get_cell_role(2, 1), cell_role_enum::formula);

    xq::runtime_message::get().add_msg("");
    // discard_formula_value returns nothing, so the refusal is seen only through the message.
    table.discard_formula_value(1, 1);
    EXPECT_EQ(std::string(xq::run_msg()), "This cell does not contain a formula.");
}

TEST_F(TableFormulas, DiscardingByRange)
{
    // Registering gives the table an id, which the range refs below name.
    table.Register(1, 7001);
    const int32_t id = table.get_id();
    for (int32_t row : {2, 3, 50}) {
        ASSERT_TRUE(table.set_formula(row, 2, "=1"));
        table.manually_set_formula_value(row, 2, cell_value_t(1.0));
    }

    // Corners of two tables, or of another table, are refused and change nothing.
    for (const auto& [first, last] : {std::pair{0, id}, std::pair{id + 1, id + 1}}) {
        xq::runtime_message::get().add_msg("");
        table.discard_formula_value(range_t(ref_t(first, 1, 1), ref_t(last, 10, 10)));
        EXPECT_EQ(std::string(xq::run_msg()), "Invalid range.");
        EXPECT_EQ(table.get_cell_role(2, 2), cell_role_enum::number);
    }

    // Rows 1..10 and columns 1..10 of this table hold the formulas at rows 2 and 3, not the one at
    // row 50.
    table.discard_formula_value(range_t(ref_t(id, 1, 1), ref_t(id, 10, 10)));
    EXPECT_EQ(table.get_cell_role(2, 2), cell_role_enum::formula);
    EXPECT_EQ(table.get_cell_role(3, 2), cell_role_enum::formula);
    EXPECT_EQ(table.get_cell_role(50, 2), cell_role_enum::number);

    // A formula that was overwritten is not found again.
    table.set_string(50, 3, "x", false);
    table.delete_range_value(range_t(3, 2, 3, 2));
    xq::runtime_message::get().add_msg("");
    table.discard_all_formula_value();
    EXPECT_EQ(table.get_cell_role(50, 2), cell_role_enum::formula);
    EXPECT_EQ(std::string(xq::run_msg()), "");
}

TEST_F(TableFormulas, LocalReferencesTakeTheTable)
{
    table.Register(1, 7002);
    const int32_t id = table.get_id();
    // Parsed at (1,1), the text gives a ref for A1 and a range for B2:C3. A ref naming table id+5
    // at row 4 is appended to see whether one already tied to another table keeps its id.
    std::vector<token_t> tokens = table.parse_formula_expr(xq::coord_t(1, 1), "A1+B2:C3");
    ASSERT_FALSE(tokens.empty());
    tokens.push_back(token_t(ref_t(id + 5, 4, 4)));
    // The ref from the text must get this table's id and mark 1, both ends of the range get the
    // id, and the appended ref keeps id+5.
    table.set_formula_local_ref_(tokens);
    int seen = 0;
    for (const token_t& token : tokens) {
        if (token.opcode == opcode_t::ref) {
            const ref_t& ref = std::get<ref_t>(token.value);
            if (ref.row == 4) {
                EXPECT_EQ(ref.table_id, id + 5);
            } else {
                EXPECT_EQ(ref.table_id, id);
                EXPECT_EQ(ref.mark, 1);
            }
            ++seen;
        } else if (token.opcode == opcode_t::range) {
            const range_t& range = std::get<range_t>(token.value);
            EXPECT_EQ(range.first.table_id, id);
            EXPECT_EQ(range.last.table_id, id);
            ++seen;
        }
    }
    EXPECT_EQ(seen, 3);
    // An unfinished call parses to an empty token list.
    EXPECT_TRUE(table.parse_formula_expr(xq::coord_t(1, 1), "SUM(1,").empty());
}

TEST_F(TableFormulas, ConvertedValueCopiesExactlyTheView)
{
    // The formula gives a real formula cell whose cached value the next calls set.
    ASSERT_TRUE(table.set_formula(1, 1, "=\"abc\""));
    xq::mta::formula::formula_cell& cell = *table.get_formula_cell__(1, 1);
    const std::string buffer = "abcdef";
    // The view covers only the first three bytes of "abcdef"; storing "abc" shows the copy stops
    // at the view's length.
    table.convert_formula_value_(cell, raw(1, 1, cell_value_type::formula, std::string_view(buffer).substr(0, 3)));
    EXPECT_EQ(std::get<std::string>(*cell.get_formula_value()), "abc");
    // Another kind, or no value, leaves the result.
    table.convert_formula_value_(cell, raw(1, 1, cell_value_type::text, std::string_view("zz")));
    table.convert_formula_value_(cell, raw(1, 1, cell_value_type::formula, std::nullopt));
    EXPECT_EQ(std::get<std::string>(*cell.get_formula_value()), "abc");
}

TEST_F(TableFormulas, ImportedRowStoresEveryAcceptedKind)
{
    // Text cells hold an index into the pool that is a static member of Table, so the text is
    // added there first.
    const int32_t text = Table::m_shared_strings.add(xq::mta::xml_space_enum::default_, "imported text");
    // The formula cell carries a cached text as well as its expression, so its role afterwards is
    // text.
    cell_raw_t formula = raw(4, 8, cell_value_type::formula, cell_value_t(std::string_view("cached")));
    formula.formula = "A4&\"x\"";
    imported_row_cells record = row_of(4, {
                                              raw(4, 1, cell_value_type::int32, cell_value_t(int32_t(11))),
                                              raw(4, 2, cell_value_type::int64, cell_value_t(int64_t(1) << 40)),
                                              raw(4, 3, cell_value_type::number, cell_value_t(2.5)),
                                              raw(4, 4, cell_value_type::text, cell_value_t(text)),
                                              raw(4, 6, cell_value_type::boolean, cell_value_t(true)),
                                              raw(4, 7, cell_value_type::datetime, cell_value_t(45000.0)),
                                              formula,
                                              raw(4, 9, cell_value_type::error,
                                                  cell_value_t(xq::mta::error_value_enum::div0)),
                                          });
    // A cell with a style only is not in the value index.
    record.cells.push_back(raw(4, 12, cell_value_type::none, std::nullopt));
    xq::mta::xf_t dated;
    dated.numFmtId = 14;
    // The new format is expected to get xf id 1, the id the style segments below use.
    ASSERT_EQ(table.get_style_manager()->add_cell_xf__(dated), 1u);
    // Segments read first column, last column, style: 10..12 gets style 0, then 12..13 gets 1 over
    // column 12. 15..14, out of order, is skipped, so the columns end at 13.
    record.style_segments = {{10, 12, 0}, {12, 13, 1}, {15, 14, 1}};
    table.set_imported_row_cells_(record);

    EXPECT_EQ(std::get<int32_t>(*table.get_cell(4, 1).value()), 11);
    EXPECT_EQ(std::get<int64_t>(*table.get_cell(4, 2).value()), int64_t(1) << 40);
    EXPECT_EQ(std::get<double>(*table.get_cell(4, 3).value()), 2.5);
    EXPECT_EQ(table.get_cell(4, 4).get_text(), "imported text");
    EXPECT_EQ(std::get<bool>(*table.get_cell(4, 6).value()), true);
    EXPECT_EQ(std::get<double>(*table.get_cell(4, 7).value()), 45000.0);
    EXPECT_EQ(table.get_cell(4, 8).get_formula_expr(), "A4&\"x\"");
    EXPECT_EQ(table.get_cell_role(4, 8), cell_role_enum::text);
    EXPECT_EQ(table.get_cell(4, 9).get_error(), xq::mta::error_value_enum::div0);

    // Only segments with a style id, and only in their order, reach the cells.
    EXPECT_EQ(table.get_cell_role(4, 12), cell_role_enum::empty);
    EXPECT_EQ(table.columns().get_column(10)->get_style_id(4), 0);
    EXPECT_EQ(table.columns().get_column(12)->get_style_id(4), 1);
    EXPECT_EQ(table.columns().get_column(13)->get_style_id(4), 1);
    EXPECT_EQ(table.columns().size(), 13u);
}

TEST_F(TableFormulas, BadImportedRowStoresNothingAndNamesTheFirstBadCell)
{
    using xq::mta::formula::formula_type_enum;
    // Builds a shared-formula cell for group si. A master also gets the expression and a ref over
    // four columns; a follower has neither.
    auto shared = [](int32_t row, int32_t col, int32_t si, bool master) {
        cell_raw_t cell = raw(row, col, cell_value_type::formula, std::nullopt);
        cell.prop.t = formula_type_enum::shared;
        cell.prop.si = si;
        if (master) {
            cell.formula = "A1*2";
            cell.prop.ref = range_t(row, col, row, col + 3);
        }
        return cell;
    };
    // Each record starts with this valid A2 cell, so the test can see that nothing is stored when
    // a later cell fails.
    const cell_raw_t good = raw(2, 1, cell_value_type::number, cell_value_t(1.0));
    // Kinds rich_text and none are unknown to the loader. A number holding text, a text holding a
    // bool, an int32 with no value and a formula holding a formula_cell pointer are mismatches.
    struct {
        imported_row_cells record;
        const char* message;
    } cases[] = {
        {row_of(2, {good, raw(2, 3, cell_value_type::rich_text, cell_value_t(int32_t(1)))}),
         "Loaded cell C2 has an unknown kind."},
        {row_of(2, {good, raw(2, 3, cell_value_type::none, std::nullopt)}), "Loaded cell C2 has an unknown kind."},
        {row_of(2, {good, raw(2, 4, cell_value_type::number, cell_value_t(std::string_view("x")))}),
         "Loaded cell D2 holds a value of another kind."},
        {row_of(2, {good, raw(2, 4, cell_value_type::text, cell_value_t(true))}),
         "Loaded cell D2 holds a value of another kind."},
        {row_of(2, {good, raw(2, 4, cell_value_type::int32, std::nullopt)}),
         "Loaded cell D2 holds a value of another kind."},
        {row_of(2, {good, raw(2, 5, cell_value_type::formula,
                              cell_value_t(static_cast<const xq::mta::formula::formula_cell*>(nullptr)))}),
         "Loaded cell E2 holds a value of another kind."},
        // The follower comes before its master: the master is not there yet when it is met.
        {row_of(2, {good, shared(2, 6, 7, false), shared(2, 7, 7, true)}),
         "Loaded cell F2 follows shared formula 7, which has no master."},
        {row_of(2, {good, shared(2, 6, 7, true), shared(2, 7, 8, false)}),
         "Loaded cell G2 follows shared formula 8, which has no master."},
        {row_of(2, {good}), "Loaded cell B2 has style 999, which the workbook does not hold."},
    };
    // The last case has only good cells; its segment from column 2 names style 999, so B2 is the
    // cell reported.
    cases[8].record.style_segments = {{1, 1, 0}, {2, 3, 999}};
    // Column count before any load, compared after each failure.
    const std::size_t columns = table.columns().size();
    for (const auto& c : cases) {
        try {
            table.set_imported_row_cells_(c.record);
            ADD_FAILURE() << c.message << ": stored";
        } catch (const xq::loading_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.message << ": " << e.what();
        }
        EXPECT_EQ(table.columns().size(), columns) << c.message;
        // A2 comes before the bad cell in every record, yet must stay empty: a record is checked
        // whole before any cell is stored.
        EXPECT_EQ(table.get_cell_role(2, 1), cell_role_enum::empty) << c.message;
        EXPECT_FALSE(table.has_formula(2, 6)) << c.message;
    }

    // A follower may lean on a master met earlier in its row or in a row before.
    table.set_imported_row_cells_(row_of(2, {shared(2, 6, 7, true), shared(2, 7, 7, false)}));
    table.set_imported_row_cells_(row_of(3, {shared(3, 6, 7, false)}));
    EXPECT_TRUE(table.has_formula(2, 7));
    EXPECT_TRUE(table.has_formula(3, 6));
}

TEST_F(TableFormulas, ImportedRowOutsideTheSheetStoresNothing)
{
    // Each record also holds this formula cell at (3,2), so a stored record would show as a
    // formula there.
    cell_raw_t formula = raw(3, 2, cell_value_type::formula, std::nullopt);
    formula.formula = "1+1";
    struct {
        imported_row_cells record;
        const char* why;
    } cases[] = {
        {row_of(0, {formula, raw(0, 3, cell_value_type::number, cell_value_t(1.0))}), "row 0"},
        {row_of(sheet_rows + 1, {formula, raw(sheet_rows + 1, 3, cell_value_type::number, cell_value_t(1.0))}),
         "row past the sheet"},
        {row_of(3, {formula, raw(3, sheet_cols + 1, cell_value_type::number, cell_value_t(1.0))}), "column"},
        {row_of(3, {formula}), "style segment"},
        {row_of(3, {formula}), "value index"},
    };
    // A segment ending at sheet_cols+2, and value index 7 in a one-cell record, are the
    // out-of-range parts of the last two cases.
    cases[3].record.style_segments = {{5, sheet_cols + 2, 1}};
    cases[4].record.value_index.push_back(7);
    for (const auto& c : cases) {
        EXPECT_THROW(table.set_imported_row_cells_(c.record), xq::loading_error) << c.why;
        EXPECT_FALSE(table.has_formula(3, 2)) << c.why;
        // The column count must stay at the one column the fresh table reports.
        EXPECT_EQ(table.columns().size(), 1u) << c.why;
    }
}
