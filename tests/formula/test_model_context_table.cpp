/*
 * Tests the formula model context of Tables registered with a document access. Each
 * registered_table builds a Table, attaches its own doc_with_tables and registers it under a sheet
 * key. After that, the context takes its separators from the document's reference mode and finds
 * other registered tables and their spans. It also names its table and group, reaches the
 * defined-name manager shared with the other tables, reads cell values, and passes structured
 * references to the document.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mta/formula/parser/formula_parser.h"
#include "mta/table/cell/column.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/defined_names.h"
#include "mta/table/formula_model/formula_model_context.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/table/table.h"
#include "tests/table/fake_doc_access.h"

using xq::mta::Table;
using xq::mta::formula::formula_model_context;
using xq::mta::formula::opcode_t;
using xq::mta::formula::token_t;

namespace {

// A document that answers a structured reference with the one cell it was asked from.
struct doc_with_tables : table_test::fake_doc_access {
    // Answers only Table1's data item, with a one-cell range at the asking row and column; the
    // table id in at and the two trailing names are ignored.
    xq::range_set_t get_table_ref_range(const xq::coord_t& at, std::string_view table_name,
                                        xq::mta::tabledef_item_enum item, std::string_view,
                                        std::string_view) const override
    {
        if (table_name != "Table1" || item != xq::mta::tabledef_item_enum::data)
            return {};
        return {xq::range_t(at.row, at.col, at.row, at.col)};
    }
};

struct registered_table {
    std::unique_ptr<Table> table;
    // Allocated with new and handed to the table as its document access.
    doc_with_tables* doc = new doc_with_tables;

    // Attaches the document before registering the table under sheet_key.
    registered_table(int32_t rows, int32_t cols, int32_t sheet_key)
        : table(std::make_unique<Table>(xq::Rect<int64_t>{}, rows, cols))
    {
        table->set_doc_model_access(doc);
        table->Register(sheet_key, 70);
    }
    formula_model_context& context() { return table->get_formula_model_()->context(); }
};

} // namespace

TEST(ModelContextTable, SeparatorsAndSpanFromTheRegisteredTable)
{
    registered_table first(1048576, 16384, 1);
    registered_table second(20, 5, 2);
    ASSERT_EQ(second.table->get_id(), 2);
    formula_model_context& context = first.context();

    // The mode now comes from the document, not from the table's own mode seen without one.
    EXPECT_EQ(context.get_reference_mode(), 3);
    EXPECT_TRUE(context.is_func_arg_sep(','));
    EXPECT_FALSE(context.is_func_arg_sep(';'));
    EXPECT_TRUE(context.is_matrix_row_sep(';'));
    EXPECT_FALSE(context.is_matrix_row_sep(','));
    // The new mode shows on the next query, so the context reads the document on each call instead
    // of keeping the mode.
    first.doc->ref_mode = 0;
    EXPECT_FALSE(context.is_func_arg_sep(','));
    EXPECT_FALSE(context.is_matrix_row_sep(';'));

    EXPECT_EQ(context.get_table_span(2), xq::range_t(xq::ref_t(2, 1, 1), xq::ref_t(2, 20, 5)));
    // An unknown id gives a default-constructed range.
    EXPECT_EQ(context.get_table_span(99), xq::range_t());
    EXPECT_TRUE(context.is_registered_table_id(2));
    EXPECT_FALSE(context.is_registered_table_id(0));
    EXPECT_FALSE(context.is_registered_table_id(99));
    EXPECT_EQ(context.get_table(2), second.table.get());
    EXPECT_EQ(context.get_table_id(), first.table->get_id());

    // Destroying a table removes it from the registry.
    second.table.reset();
    EXPECT_FALSE(context.is_registered_table_id(2));
}

TEST(ModelContextTable, NamesComeFromTheTable)
{
    registered_table sheet(100, 10, 1);
    sheet.table->set_name("Data");
    formula_model_context& context = sheet.context();
    EXPECT_EQ(context.get_table_name(), "Data");
    // The group name comes from the fake document.
    EXPECT_EQ(context.get_group_name(), "Sheet1");

    // Without a document there is no group to name; the answer is empty, not a crash.
    Table bare(xq::Rect<int64_t>{}, 10, 10);
    EXPECT_TRUE(bare.get_formula_model_()->context().get_group_name().empty());
}

TEST(ModelContextTable, DefinedNamesThroughTheWorkbooksManager)
{
    registered_table sheet(100, 10, 1);
    registered_table neighbour(100, 10, 2);
    formula_model_context& context = sheet.context();
    // Both tables reach one manager, so a name added through one context is found from the other.
    EXPECT_EQ(context.get_defined_name_manager(), neighbour.table->get_defined_name_manager());

    std::vector<token_t> tokens;
    tokens.emplace_back(xq::ref_t(2, 5, 1));
    context.get_defined_name_manager()->add({"Total", -1}, "Sheet2!A5", std::move(tokens));
    EXPECT_TRUE(neighbour.context().has_defined_name({"Total", -1}));
    // Scope must match: the name added at scope -1 is not found under scope 1.
    EXPECT_FALSE(context.has_defined_name({"Total", 1}));
    const auto* stored = context.get_tokens_for_defined_name({"Total", -1});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::get<xq::ref_t>(stored->front().value), xq::ref_t(2, 5, 1));
    EXPECT_EQ(context.get_tokens_for_defined_name({"Nope", -1}), nullptr);

    // The parser resolves names through the context.
    xq::mta::formula::formula_parser parser(context, {1, 1, 1}, "Total+1");
    ASSERT_TRUE(parser.parse());
    ASSERT_FALSE(parser.get_tokens().empty());
    EXPECT_EQ(parser.get_tokens().front().opcode, opcode_t::defined_name);

    // A copied table has no manager until it is registered.
    Table copy(*sheet.table);
    EXPECT_FALSE(copy.get_formula_model_()->context().has_defined_name({"Total", -1}));
    EXPECT_EQ(copy.get_formula_model_()->context().get_tokens_for_defined_name({"Total", -1}), nullptr);
}

TEST(ModelContextTable, CellValuesAndStructuredReferences)
{
    registered_table sheet(20, 5, 1);
    formula_model_context& context = sheet.context();
    // Column cell indexes are zero-based while context rows are one-based, so index 3 is read as
    // row 4 and index 0 as row 1; column numbers pass through unchanged.
    sheet.table->create_column_if_not_exists(2).cells().set(3, 2.5);
    sheet.table->create_column_if_not_exists(3).cells().set(0, true);

    EXPECT_EQ(context.get_cell_value(4, 2), xq::mta::cell_value_t(2.5));
    EXPECT_EQ(context.get_cell_value(1, 3), xq::mta::cell_value_t(true));
    // Empty cells, uncreated columns, rows past 20 and the zero coordinate all give no value.
    EXPECT_FALSE(context.get_cell_value(5, 2).has_value());
    EXPECT_FALSE(context.get_cell_value(1, 5).has_value()); // column never created
    EXPECT_FALSE(context.get_cell_value(21, 2).has_value());
    EXPECT_FALSE(context.get_cell_value(0, 0).has_value());

    // The coordinate reaches the document unchanged, which answers with a range at row 7, column
    // 2.
    const auto ranges = context.get_table_ref_range({1, 7, 2}, "Table1", xq::mta::tabledef_item_enum::data, "", "");
    EXPECT_EQ(ranges, xq::range_set_t{xq::range_t(7, 2, 7, 2)});
    EXPECT_TRUE(context.get_table_ref_range({1, 7, 2}, "Table9", xq::mta::tabledef_item_enum::data, "", "").empty());
}
