#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/include/runtime_message.h"
#include "mta/formula/formula_token.h"
#include "mta/table/defined_names.h"
#include "mta/table/table/table.h"
#include "support/last_message.h"

using xq::range_t;
using xq::ref_t;
using xq::mta::defined_name_manager;
using xq::mta::defined_name_prop;
using xq::mta::Table;
using xq::mta::formula::opcode_t;
using xq::mta::formula::token_t;

namespace {

// A corner on a table; "$" parts absolute.
ref_t at(int32_t table, int32_t row, int32_t col, bool row_abs = true, bool col_abs = true)
{
    ref_t ref(table, row, col);
    ref.row_abs = row_abs;
    ref.col_abs = col_abs;
    return ref;
}

bool is_ref_error(const token_t& token)
{
    const auto* error = std::get_if<xq::mta::formula::formula_error>(&token.value);
    return token.opcode == opcode_t::error && error &&
           error->get_err_value() == xq::mta::error_value_enum::ref;
}

// Two registered sheets of one workbook sharing its names; each name holds one token.
struct Names : ::testing::Test {
    std::unique_ptr<Table> sheet = std::make_unique<Table>(xq::Rect<int64_t>{}, 1048576, 16384);
    std::unique_ptr<Table> other = std::make_unique<Table>(xq::Rect<int64_t>{}, 1048576, 16384);
    defined_name_manager* names = nullptr;

    void SetUp() override
    {
        sheet->Register(1, 40);
        other->Register(2, 40);
        names = sheet->get_defined_name_manager();
        ASSERT_EQ(names, other->get_defined_name_manager());
    }

    void define(const char* name, token_t token)
    {
        std::vector<token_t> tokens;
        tokens.push_back(std::move(token));
        ASSERT_NE(names->add({name, -1}, "expr", std::move(tokens)), nullptr);
    }
    const token_t& token(const char* name) const { return names->get_tokens({name, -1})->front(); }
    const ref_t& ref(const char* name) const { return std::get<ref_t>(token(name).value); }
    const range_t& range(const char* name) const { return std::get<range_t>(token(name).value); }
};

} // namespace

TEST(DefinedNames, ScopesAreSeparateAndTheFirstDefinitionStays)
{
    defined_name_manager names;
    defined_name_prop hidden;
    hidden.hidden = true;
    std::vector<token_t> first_tokens;
    first_tokens.emplace_back(1.0);
    EXPECT_TRUE(names.add({"Rate", -1}, hidden, "0.5", std::move(first_tokens)));
    EXPECT_NE(names.add({"Rate", 3}, "Sheet3!$A$1", {}), nullptr);
    EXPECT_EQ(names.size(), 2u);

    std::vector<token_t> other_tokens;
    other_tokens.emplace_back(2.0);
    other_tokens.emplace_back(3.0);
    EXPECT_FALSE(names.add({"Rate", -1}, defined_name_prop{}, "9", std::move(other_tokens)));
    EXPECT_EQ(names.add({"Rate", 3}, "Sheet3!$B$2", {}), nullptr);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.get_expr({"Rate", -1}), "0.5");
    EXPECT_EQ(names.get_expr({"Rate", 3}), "Sheet3!$A$1");
    ASSERT_EQ(names.get_tokens({"Rate", -1})->size(), 1u);
    EXPECT_EQ(std::get<double>(names.get_tokens({"Rate", -1})->front().value), 1.0);

    EXPECT_TRUE(names.name_exists("Rate"));
    // Other programs take names differing only in case for one name; the key itself is exact.
    EXPECT_TRUE(names.name_exists("RATE"));
    EXPECT_TRUE(names.taken({"rate", -1}));
    EXPECT_FALSE(names.taken({"rate", 5}));
    EXPECT_FALSE(names.has({"rate", -1}));

    std::string_view name = "kept", expr = "kept";
    int32_t local = 77;
    EXPECT_TRUE(names.get_name(2).empty());
    EXPECT_TRUE(names.get_expr(2).empty());
    EXPECT_EQ(names.get_local_id(2), -1);
    EXPECT_FALSE(names.get_defined_name(2, name, local, expr));
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(local, 77);
    EXPECT_EQ(expr, "kept");
}

// Saved files list names in this order: it must not depend on hashing.
TEST(DefinedNames, ListedInAddingOrderAcrossRemovals)
{
    defined_name_manager names;
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i)
        keys.push_back("N" + std::to_string((i * 7919) % 1000));
    for (std::size_t i = 0; i < keys.size(); ++i)
        names.add({keys[i], i % 3 == 0 ? 5 : -1}, keys[i], {});
    names.remove(5);
    names.remove(int32_t{99}); // no name of that sheet: nothing happens
    EXPECT_TRUE(names.remove({keys[1], -1}));
    EXPECT_FALSE(names.remove({keys[1], -1}));

    std::vector<std::string> expected;
    for (std::size_t i = 2; i < keys.size(); ++i)
        if (i % 3 != 0)
            expected.push_back(keys[i]);
    ASSERT_EQ(names.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string_view name, expr;
        int32_t local = 0;
        ASSERT_TRUE(names.get_defined_name(i, name, local, expr));
        EXPECT_EQ(name, expected[i]);
        EXPECT_EQ(expr, expected[i]);
        EXPECT_EQ(local, -1);
    }
}

// Tokens view the text they were parsed from; the caller's text may be gone after adding.
TEST(DefinedNames, TokenViewsOutliveTheCallersText)
{
    defined_name_manager names;
    auto text = std::make_unique<std::string>("\"label\"&Other");
    std::vector<token_t> tokens;
    tokens.emplace_back(std::string_view(*text).substr(1, 5));
    tokens.emplace_back(xq::mta::defined_name_key{std::string_view(*text).substr(8), -1});
    names.add({"Label", -1}, *text, std::move(tokens));
    text->assign(text->size(), 'x');
    text.reset();

    const auto& stored = *names.get_tokens({"Label", -1});
    EXPECT_EQ(std::get<std::string_view>(stored[0].value), "label");
    EXPECT_EQ(std::get<xq::mta::defined_name_key>(stored[1].value).name, "Other");
    EXPECT_EQ(std::get<std::string_view>(stored[0].value).data(), names.get_expr({"Label", -1}).data() + 1);
}

TEST_F(Names, InsertedRowsMoveAbsoluteRowsOfTheEditedSheetOnly)
{
    const int32_t id = sheet->get_id();
    define("Abs", token_t(at(id, 5, 1)));
    define("Rel", token_t(at(id, 5, 1, false, false)));
    define("Above", token_t(at(id, 4, 1)));
    define("Elsewhere", token_t(at(other->get_id(), 5, 1)));
    define("Below", token_t(range_t(at(id, 6, 2), at(id, 9, 3))));
    define("Across", token_t(range_t(at(id, 2, 2), at(id, 9, 3)))); // does not grow
    define("HalfAbs", token_t(range_t(at(id, 2, 2, false, true), at(id, 9, 3))));

    names->insert_row(*sheet, 1, 16384, 5, 3);
    EXPECT_EQ(ref("Abs"), at(id, 8, 1));
    EXPECT_EQ(ref("Rel"), at(id, 5, 1, false, false));
    EXPECT_EQ(ref("Above"), at(id, 4, 1));
    EXPECT_EQ(ref("Elsewhere"), at(other->get_id(), 5, 1));
    EXPECT_EQ(range("Below"), range_t(at(id, 9, 2), at(id, 12, 3)));
    EXPECT_EQ(range("Across"), range_t(at(id, 2, 2), at(id, 9, 3)));
    EXPECT_EQ(range("HalfAbs"), range_t(at(id, 2, 2, false, true), at(id, 12, 3)));
    EXPECT_EQ(names->get_expr({"Abs", -1}), "expr");

    // Only the columns of the edit move, given in either order.
    names->insert_row(*sheet, 3, 2, 1, 1);
    EXPECT_EQ(ref("Abs"), at(id, 8, 1));
    EXPECT_EQ(range("Below"), range_t(at(id, 10, 2), at(id, 13, 3)));
}

TEST_F(Names, InsertedColumnsMoveAbsoluteColumns)
{
    const int32_t id = sheet->get_id();
    define("Abs", token_t(at(id, 3, 3)));
    define("RowAbsOnly", token_t(at(id, 3, 3, true, false)));
    define("OutsideRows", token_t(at(id, 30, 3)));
    names->insert_col(*sheet, 1, 10, 2, 4);
    EXPECT_EQ(ref("Abs"), at(id, 3, 7));
    EXPECT_EQ(ref("RowAbsOnly"), at(id, 3, 3, true, false));
    EXPECT_EQ(ref("OutsideRows"), at(id, 30, 3));
}

TEST_F(Names, DeletedColumnsGiveRefErrorsAndMoveWhatFollows)
{
    const int32_t id = sheet->get_id();
    define("Gone", token_t(at(id, 3, 3)));
    define("After", token_t(at(id, 3, 5)));
    define("Before", token_t(at(id, 3, 1)));
    define("Elsewhere", token_t(at(other->get_id(), 3, 3)));
    define("Around", token_t(range_t(at(id, 2, 2), at(id, 4, 4))));
    define("Inside", token_t(range_t(at(id, 2, 3), at(id, 4, 3))));
    define("InsideRel", token_t(range_t(at(id, 2, 3, true, false), at(id, 4, 3, true, false))));
    define("Right", token_t(range_t(at(id, 2, 6), at(id, 4, 8))));
    define("CutFirstAbs", token_t(range_t(at(id, 2, 3), at(id, 4, 6, true, false))));

    names->delete_col(*sheet, 1, 1048576, 3, 2);
    EXPECT_TRUE(is_ref_error(token("Gone")));
    EXPECT_EQ(ref("After"), at(id, 3, 3));
    EXPECT_EQ(ref("Before"), at(id, 3, 1));
    EXPECT_EQ(ref("Elsewhere"), at(other->get_id(), 3, 3));
    EXPECT_EQ(range("Around"), range_t(at(id, 2, 2), at(id, 4, 4)));
    EXPECT_TRUE(is_ref_error(token("Inside")));
    EXPECT_EQ(range("InsideRel"), range_t(at(id, 2, 3, true, false), at(id, 4, 3, true, false)));
    EXPECT_EQ(range("Right"), range_t(at(id, 2, 4), at(id, 4, 6)));
    EXPECT_TRUE(is_ref_error(token("CutFirstAbs")));
    EXPECT_EQ(names->get_expr({"Gone", -1}), "expr");
}

TEST_F(Names, DeletedRowsWithinAColumnSpan)
{
    const int32_t id = sheet->get_id();
    define("Gone", token_t(at(id, 6, 2)));
    define("OtherColumn", token_t(at(id, 6, 9)));
    define("After", token_t(at(id, 20, 2)));
    define("Below", token_t(range_t(at(id, 10, 1), at(id, 12, 3))));
    names->delete_row(*sheet, 1, 3, 7, 5);
    EXPECT_TRUE(is_ref_error(token("Gone")));
    EXPECT_EQ(ref("OtherColumn"), at(id, 6, 9));
    EXPECT_EQ(ref("After"), at(id, 17, 2));
    EXPECT_EQ(range("Below"), range_t(at(id, 7, 1), at(id, 9, 3)));
}

TEST_F(Names, RefusedEditsChangeNoToken)
{
    const int32_t id = sheet->get_id();
    define("Abs", token_t(at(id, 5, 5)));
    struct refused {
        void (*edit)(defined_name_manager&, const Table&);
        const char* message;
    };
    for (const refused& r : {
             refused{[](defined_name_manager& n, const Table& t) { n.insert_row(t, 1, 16384, 5, 0); },
                     "Insert at least one row."},
             refused{[](defined_name_manager& n, const Table& t) { n.insert_row(t, 1, 16385, 5, 1); },
                     "Start column or end column out of range."},
             refused{[](defined_name_manager& n, const Table& t) { n.insert_col(t, 1, 10, 0, 1); },
                     "Insert column out of range."},
             refused{[](defined_name_manager& n, const Table& t) { n.delete_row(t, 1, 5, 0, 5); },
                     "Delete row out of range."},
             refused{[](defined_name_manager& n, const Table& t) { n.delete_col(t, 0, 5, 5, 5); },
                     "Start row or end row out of range."},
         }) {
        r.edit(*names, *sheet);
        EXPECT_EQ(last_message(), r.message);
        EXPECT_EQ(ref("Abs"), at(id, 5, 5)) << r.message;
    }
}

// Names read from a file carry no tokens: edits leave them as they are.
TEST_F(Names, NamesWithoutTokensAreUntouched)
{
    EXPECT_TRUE(names->add({"Loaded", sheet->get_id()}, defined_name_prop{}, "Sheet1!$C$3", {}));
    names->delete_col(*sheet, 1, 1048576, 3, 3);
    names->insert_row(*sheet, 1, 16384, 1, 2);
    EXPECT_TRUE(names->get_tokens({"Loaded", sheet->get_id()})->empty());
    EXPECT_EQ(names->get_expr({"Loaded", sheet->get_id()}), "Sheet1!$C$3");
}
