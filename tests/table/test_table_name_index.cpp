#include <gtest/gtest.h>

#include <string>

#include "mta/formula/parser/formula_lexer.h"
#include "mta/table/table/table_name_index.h"

// The names a walk over the formulas resolves table names with, and its look for them in a
// formula's text: a text calling a table by its name alone must be found, whatever stands
// around the name.
namespace {

using xq::mta::table_name_index;

table_name_index sample_index()
{
    table_name_index names;
    for (const char* name : {"Sales", "Sales.Q1", "_Rate", "\\Costs", "Umsätze", "T"})
        names.add(name);
    return names;
}

// Whether a name token of the lexer is one the index calls a table by: what the look must find,
// and all it may find in these texts.
bool lexer_finds(const table_name_index& names, const std::string& text)
{
    xq::mta::formula::formula_lexer_t lexer(text);
    lexer.tokenize();
    for (const xq::mta::formula::lexer_token_t& token : lexer.lexer_tokens())
        if (token.get_lexer_opcode() == xq::mta::formula::lexer_opcode_t::name
            && names.calls(std::string_view(text).substr(token.start(), token.stop() + 1 - token.start())))
            return true;
    return false;
}

TEST(TableNameIndex, FindsEveryNameCalledAlone)
{
    const table_name_index names = sample_index();
    const struct {
        const char* text;
        bool named;
    } cases[] = {
        {"Sales", true},
        {"SUM(sales)", true},
        {"SALES*2", true},
        {"SUM(A1,Sales)", true},
        {"SUM(A1;Sales)", true},
        {"{1,2}+Sales", true},
        {"Sales\n+1", true},
        {"1\t+\r\nSales", true},
        {"A1:B2 Sales", true},
        {"-Sales%", true},
        {"Sales^2&\"x\"", true},
        {"Sales<>0", true},
        {"ROWS(Sales.Q1)", true},
        {"_rate*2", true},
        {"\\costs+1", true},
        {"SUM(UMSäTZE)", true},
        {"\"x\"&Sales", true},
        {"IF(A1,T,0)", true},
        // Names that only hold a table's name, texts and names of functions called.
        {"SalesX", false},
        {"XSales", false},
        {"Sales.Q2", false},
        {"SUM(Sales_1)", false},
        {"Ta+tt", false},
        {"Umsatz", false},
        {"A1*2+B1", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names.named_in(c.text), c.named) << c.text;
        EXPECT_EQ(lexer_finds(names, c.text), c.named) << c.text;
    }
    EXPECT_TRUE(names.calls("sales.q1"));
    EXPECT_FALSE(names.calls("Sales "));
    EXPECT_FALSE(table_name_index().named_in("Sales"));
}

} // namespace
