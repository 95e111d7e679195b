/*
 * Tests how the formula parser resolves the names it reads into tokens: functions, A1 addresses,
 * sheet-prefixed and external references, LET and LAMBDA parameters, structured table references,
 * bare table names and defined names. fake_context supplies the sheets, names and tables each test
 * fills in. single and tokens_of parse a text, at an optional origin, and return its one token or
 * all of its tokens. A name that resolves to nothing makes parse fail and leaves "Undefined name:"
 * with the full text in run_msg.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/include/runtime_message.h"
#include "parse_support.h"

namespace {

using namespace xq::mta::formula;
using namespace parse_support;
using xq::mta::tabledef_item_enum;

// A reference written with "$" on both parts.
xq::ref_t absolute_ref(int32_t table, int32_t row, int32_t col)
{
    xq::ref_t ref(table, row, col);
    ref.row_abs = ref.col_abs = 1;
    return ref;
}

TEST(NameResolution, FunctionsComeBeforeAddresses)
{
    fake_context context;
    // Function names match in any letter case and win over the address reading: LOG10 is also a
    // valid column-and-row address, yet it parses as a function.
    for (const char* name : {"SUM", "sum", "Sum"}) {
        const auto token = single(context, name);
        EXPECT_EQ(token.opcode, opcode_t::function);
        EXPECT_EQ(std::get<function_opcode_t>(token.value), 420) << name;
    }
    EXPECT_EQ(std::get<function_opcode_t>(single(context, "LOG10").value), 273);
    EXPECT_EQ(std::get<function_opcode_t>(single(context, "TRUE").value), 452);
}

TEST(NameResolution, AddressesTakeTheOriginsTable)
{
    fake_context context;
    // Relative parts are stored as offsets: B2 written in B2 becomes row 1, column 1 (the
    // formula's own cell) on the origin's table 3.
    const auto relative = single(context, "B2", {3, 2, 2});
    EXPECT_EQ(std::get<xq::ref_t>(relative.value), xq::ref_t(3, 1, 1));
    // Pinned parts are kept as written, whatever the origin.
    EXPECT_EQ(std::get<xq::ref_t>(single(context, "$B$2", {3, 5, 5}).value), absolute_ref(3, 2, 2));
}

TEST(NameResolution, SheetPrefixesSelectTheSheetsTable)
{
    fake_context context;
    // A1 seen from B2 lies one row and one column back: stored wrapped around the sheet.
    const auto plain = std::get<xq::ref_t>(single(context, "Sheet2!A1", {1, 2, 2}).value);
    // fake_context maps Sheet2 to table 7 and My Sheet to table 8; row 1 seen from row 2 is stored
    // as 1048576, and column 1 from column 2 as 16384.
    EXPECT_EQ(plain, xq::ref_t(7, 1048576, 16384));
    EXPECT_EQ(std::get<xq::ref_t>(single(context, "'My Sheet'!$C$4").value), absolute_ref(8, 4, 3));

    // Not an address after the sheet: a name local to that sheet.
    context.names.insert({"A1B", 7});
    // A1B is not an address, so after the prefix it is looked up as a name scoped to Sheet2's id
    // 7.
    const auto local = single(context, "Sheet2!A1B");
    ASSERT_EQ(local.opcode, opcode_t::defined_name);
    EXPECT_EQ(std::get<xq::mta::defined_name_key>(local.value).name, "A1B");
    EXPECT_EQ(std::get<xq::mta::defined_name_key>(local.value).local_sheet_id, 7);

    const std::pair<const char*, const char*> refused[] = {
        {"Sheet9!A1", "Undefined name: Sheet9!A1"},     // no such sheet
        {"Sheet2!Other", "Undefined name: Sheet2!Other"}, // no such name on it
        {"'It''s'!A1", "Undefined name: 'It''s'!A1"},   // doubled apostrophe
        {"'A!B'!A1", "Undefined name: 'A!B'!A1"},
    };
    // Each refusal fails parse and reports the whole text, prefix included.
    for (const auto& [text, message] : refused) {
        formula_parser parser(context, {1, 1, 1}, text);
        EXPECT_FALSE(parser.parse()) << text;
        EXPECT_STREQ(xq::run_msg(), message);
    }
}

TEST(NameResolution, ExternalReferencesCarryTheirWorkbook)
{
    fake_context context;
    const auto token = single(context, "'C:\\data\\[Book 1.xlsx]Prices'!$B$3");
    ASSERT_EQ(token.opcode, opcode_t::ref);
    // An external reference is bound to table 0 and keeps its texts: the path with the brackets
    // removed, the address as written, and the sheet.
    EXPECT_EQ(std::get<xq::ref_t>(token.value), absolute_ref(0, 3, 2));
    EXPECT_EQ(token.texts[0], "C:\\data\\Book 1.xlsx");
    EXPECT_EQ(token.texts[1], "$B$3");
    EXPECT_EQ(token.texts[2], "Prices");
}

// "[n]": the workbook's link n, counted from 1; bound to no table of this workbook. Whether the
// workbook holds that link is the setter's check.
TEST(NameResolution, LinkedWorkbooksByTheirNumber)
{
    fake_context context;
    const struct {
        const char* text;
        const char* sheet;
        const char* target;
    } cells[] = {
        {"[1]Sheet1!$B$3", "Sheet1", "$B$3"}, {"'[2]My Sheet'!$B$3", "My Sheet", "$B$3"}, {"[2]S!$B$3", "S", "$B$3"},
    };
    for (const auto& c : cells) {
        const auto token = single(context, c.text);
        ASSERT_EQ(token.opcode, opcode_t::ref) << c.text;
        EXPECT_EQ(std::get<xq::ref_t>(token.value), absolute_ref(0, 3, 2)) << c.text;
        // texts[0] keeps the link number with its brackets, [1] or [2] as written.
        EXPECT_EQ(token.texts[0], std::string(c.text).find("[2]") == std::string::npos ? "[1]" : "[2]") << c.text;
        EXPECT_EQ(token.texts[1], c.target);
        EXPECT_EQ(token.texts[2], c.sheet);
    }
    // A range in a linked workbook is one range token on table 0, with the same link text.
    const auto range = tokens_of(context, "[1]Sheet1!A1:B2");
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].opcode, opcode_t::range);
    EXPECT_EQ(std::get<xq::range_t>(range[0].value).first.table_id, 0);
    EXPECT_EQ(range[0].texts[0], "[1]");
    const auto name = single(context, "[2]!Rate");
    ASSERT_EQ(name.opcode, opcode_t::defined_name);
    EXPECT_EQ(std::get<xq::mta::defined_name_key>(name.value).name, "Rate");
    // A name with no sheet after the link is scoped by external_scope.
    EXPECT_EQ(std::get<xq::mta::defined_name_key>(name.value).local_sheet_id, xq::mta::external_scope);
}

// Parameters of LET and LAMBDA are names of the call, not of the workbook.
TEST(NameResolution, ParametersOfLetAndLambda)
{
    fake_context context;
    // The three tokens checked are the declared x and its two uses, each scoped by
    // parameter_scope; _xlpm.X loses its prefix but keeps its letter case.
    const auto tokens = tokens_of(context, "LET(x,1,_xlpm.X+x)");
    ASSERT_EQ(tokens.size(), 10u);
    for (const std::size_t at : {2u, 6u, 8u}) {
        ASSERT_EQ(tokens[at].opcode, opcode_t::defined_name) << at;
        const auto& key = std::get<xq::mta::defined_name_key>(tokens[at].value);
        EXPECT_EQ(key.local_sheet_id, xq::mta::parameter_scope);
        EXPECT_TRUE(key.name == "x" || key.name == "X") << key.name;
    }
    // Outside its call, or before it is declared, a parameter's name is the workbook's.
    for (const char* text : {"LET(x,1,x)+x", "LET(y,x,x,1,x)", "SUM(x,1,x)"}) {
        // In LET(y,x,x,1,x) the first x is the value given to y, read before x is declared.
        formula_parser parser(context, {1, 1, 1}, text);
        EXPECT_FALSE(parser.parse()) << text;
        EXPECT_STREQ(xq::run_msg(), "Undefined name: x") << text;
    }
}

// Expected table name, first and second column, and item for one structured-reference text.
struct table_case {
    std::string text;
    std::string table;
    std::string first;
    std::string second;
    tabledef_item_enum item;
};

TEST(NameResolution, StructuredReferences)
{
    // A column with no item defaults to this_row; an apostrophe makes the next "#" or bracket part
    // of the column name; the pair #Data and #TOTALS comes out as totals.
    const table_case cases[] = {
        {"Table1[Col]", "Table1", "Col", "", tabledef_item_enum::this_row},
        {"Table1[#All]", "Table1", "", "", tabledef_item_enum::all},
        {"Table1[#Data]", "Table1", "", "", tabledef_item_enum::data},
        {"Table1[[#Totals]]", "Table1", "", "", tabledef_item_enum::totals},
        {"Table1[[Col1]:[Col2]]", "Table1", "Col1", "Col2", tabledef_item_enum::this_row},
        {"Table1[[#Headers],[Col 1]]", "Table1", "Col 1", "", tabledef_item_enum::headers},
        {"Table1[[#This Row],[Col]]", "Table1", "Col", "", tabledef_item_enum::this_row},
        {"Table1[@[Col]]", "Table1", "Col", "", tabledef_item_enum::this_row},
        {"Table1[@Col]", "Table1", "Col", "", tabledef_item_enum::this_row},
        {"Table1[Co'#l]", "Table1", "Co#l", "", tabledef_item_enum::this_row},
        {"Table1[Co'[x']]", "Table1", "Co[x]", "", tabledef_item_enum::this_row},
        // Blanks inside a column's brackets belong to its name, as files name such columns.
        {"Table1[Col  ]", "Table1", "Col  ", "", tabledef_item_enum::this_row},
        {"Tabelle1[[#This Row],[Field 4 ]]", "Tabelle1", "Field 4 ", "", tabledef_item_enum::this_row},
        {"Tabelle1[@[ Gender ]]", "Tabelle1", " Gender ", "", tabledef_item_enum::this_row},
        {"Table1[[Col ]:[ Col2]]", "Table1", "Col ", " Col2", tabledef_item_enum::this_row},
        // Without a table name it names the table its cell stands in, found where it is set.
        {"[Q1]", "", "Q1", "", tabledef_item_enum::this_row},
        {"[@Q1]", "", "Q1", "", tabledef_item_enum::this_row},
        {"[[#This Row],[Q1 ]]", "", "Q1 ", "", tabledef_item_enum::this_row},
        {"[[#Totals],[Q1]:[Q2]]", "", "Q1", "Q2", tabledef_item_enum::totals},
        {"[#Headers]", "", "", "", tabledef_item_enum::headers},
        // The table's whole row at the formula's row.
        {"Table1[@]", "Table1", "", "", tabledef_item_enum::this_row},
        {"Table1[ @ ]", "Table1", "", "", tabledef_item_enum::this_row},
        {"[@]", "", "", "", tabledef_item_enum::this_row},
        {"Table1[#This Row]", "Table1", "", "", tabledef_item_enum::this_row},
        // Items in any letter case, as spreadsheet programs take them.
        {"Table1[#all]", "Table1", "", "", tabledef_item_enum::all},
        {"Table1[[#HEADERS],[Col]]", "Table1", "Col", "", tabledef_item_enum::headers},
        {"[[#this row],[Q1]]", "", "Q1", "", tabledef_item_enum::this_row},
        {"Table1[[#data],[#TOTALS]]", "Table1", "", "", tabledef_item_enum::totals},
    };
    for (const auto& c : cases) {
        fake_context context;
        const auto token = single(context, c.text);
        ASSERT_EQ(token.opcode, opcode_t::table_ref) << c.text;
        const auto& ref = std::get<xq::mta::tabledef_ref>(token.value);
        EXPECT_EQ(ref.table_name, c.table) << c.text;
        EXPECT_EQ(ref.first_column, c.first) << c.text;
        EXPECT_EQ(ref.second_column, c.second) << c.text;
        EXPECT_EQ(ref.item, c.item) << c.text;
    }
}

TEST(NameResolution, RefusedStructuredReferencesAreLookedUpAsNames)
{
    for (const char* text : {"Table1[#Al]", "Table1[[A],[B],[C]]", "Table1[[[A]]]", "Table1[Co'xl]",
                             "Table1[[A]x[B]]", "Table1[A]]", "Table1[A]B", "Table1[   ]x", "[Col]x",
                             "Table1[[#This Row],[#Data]]", "Table1[[#Data],[#Headers]]", "Table1[@[#All]]",
                             "Table1[[#Headers],[#Data],[#Totals]]", "Table1[[Col],[#Data]]"}) {
        // Each text gets a fresh context, so the name inserted below does not carry over.
        fake_context context;
        formula_parser parser(context, {1, 1, 1}, text);
        EXPECT_FALSE(parser.parse()) << text;
        EXPECT_EQ(xq::run_msg(), "Undefined name: " + std::string(text));

        // With the whole text registered as a workbook name, the same text resolves to that name,
        // so refused forms fall back to name lookup.
        context.names.insert({text, -1});
        const auto token = single(context, text);
        ASSERT_EQ(token.opcode, opcode_t::defined_name) << text;
        EXPECT_EQ(std::get<xq::mta::defined_name_key>(token.value).name, text);
    }
}

// A table's name alone stands for its data; a defined name of the same name comes first, and a
// function of that name is called with its bracket.
TEST(NameResolution, TableNamesAlone)
{
    fake_context context;
    context.tables = {"Sales", "Rate"};
    for (const char* text : {"Sales", "Rate"}) {
        const auto token = single(context, text);
        ASSERT_EQ(token.opcode, opcode_t::table_ref) << text;
        const auto& ref = std::get<xq::mta::tabledef_ref>(token.value);
        EXPECT_EQ(ref.table_name, text);
        EXPECT_EQ(ref.first_column, "");
        EXPECT_EQ(ref.second_column, "");
        EXPECT_EQ(ref.item, tabledef_item_enum::data);
    }
    // With a bracket, RATE is the function even though a table of that name exists.
    EXPECT_EQ(opcodes_of(tokens_of(context, "RATE(1,2,3)")).front(), static_cast<int>(opcode_t::function));
    context.names.insert({"Sales", -1});
    // Once a defined name Sales exists, it is taken before the table.
    EXPECT_EQ(single(context, "Sales").opcode, opcode_t::defined_name);
    // A table name must match in full; a longer name is undefined.
    formula_parser parser(context, {1, 1, 1}, "SalesX");
    EXPECT_FALSE(parser.parse());
    EXPECT_STREQ(xq::run_msg(), "Undefined name: SalesX");
}

TEST(NameResolution, DefinedNamesOfTheWorkbook)
{
    fake_context context;
    context.names.insert({"MyName", -1});
    const std::string text = "MyName*2";
    const auto tokens = tokens_of(context, text);
    // Three tokens, with their opcodes compared by number.
    ASSERT_EQ(opcodes_of(tokens), (std::vector<int>{708, 302, 700}));
    const auto& key = std::get<xq::mta::defined_name_key>(tokens[0].value);
    EXPECT_EQ(key.name, "MyName");
    EXPECT_EQ(key.local_sheet_id, -1);
    // The key views the formula text itself.
    EXPECT_EQ(key.name.data(), text.data());
}

} // namespace
