#include <gtest/gtest.h>

#include <string>

#include "mta/formula/formula_function.h"
#include "mta/formula/future_functions.h"

namespace {

using namespace xq::mta::formula;

// What the file holds and what is kept: the prefixes of newer functions and of the parameters
// of LET and LAMBDA come off when read and go back on when written.
TEST(FutureFunctions, PrefixesComeOffAndGoBack)
{
    const struct {
        const char* file;
        const char* kept;
    } cases[] = {
        {"_xlfn.LET(_xlpm.x,A1,_xlpm.x*2)", "LET(x,A1,x*2)"},
        {"_xlfn.LAMBDA(_xlpm.a,_xlpm.b,_xlpm.a+_xlpm.b)", "LAMBDA(a,b,a+b)"},
        {"_xlfn.MAP(A1:A3,_xlfn.LAMBDA(_xlpm.v,_xlpm.v*2))", "MAP(A1:A3,LAMBDA(v,v*2))"},
        // A name is a parameter from its place to the end of its call.
        {"_xlfn.LET(_xlpm.x,1,_xlpm.y,_xlpm.x+1,_xlpm.y)+x", "LET(x,1,y,x+1,y)+x"},
        {"_xlfn.LET(_xlpm.n,_xlfn.LET(_xlpm.m,2,_xlpm.m),_xlpm.n+m)", "LET(n,LET(m,2,m),n+m)"},
        // Strings, sheet names and calls of functions keep their names.
        {"_xlfn.LET(_xlpm.s,\"x\",_xlpm.s&'x'!A1&SUM(1))", "LET(s,\"x\",s&'x'!A1&SUM(1))"},
        {"_xlfn._xlws.SORT(_xlfn.VSTACK(A1:A2,B1:B2))", "SORT(VSTACK(A1:A2,B1:B2))"},
        {"_xlfn.TEXTSPLIT(A1,\",\")", "TEXTSPLIT(A1,\",\")"},
        {"_xlfn.NEWFN(A1)", "_xlfn.NEWFN(A1)"},
        {"LET_X(1)", "LET_X(1)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strip_future_prefixes(c.file), c.kept) << c.file;
        EXPECT_EQ(add_future_prefixes(c.kept), c.file) << c.kept;
    }
}

TEST(FutureFunctions, ArgumentCountsOfTheNewerFunctions)
{
    const struct {
        const char* name;
        int least;
        int most;
    } cases[] = {
        {"TEXTBEFORE", 2, 6}, {"TAKE", 2, 3},    {"CHOOSECOLS", 2, 255}, {"LAMBDA", 1, 255}, {"MAKEARRAY", 3, 3},
        {"ISOMITTED", 1, 1},  {"SINGLE", 1, 1}, {"XLOOKUP", 3, 6},      {"RANDARRAY", 0, 5}, {"LET", 3, 255},
    };
    for (const auto& c : cases) {
        const auto opcode = static_cast<int32_t>(formula_function::function_opcode(c.name));
        ASSERT_NE(opcode, 0) << c.name;
        EXPECT_FALSE(future_function_prefix(c.name).empty()) << c.name;
        if (c.least > 0) {
            EXPECT_FALSE(formula_function::takes_arguments(opcode, c.least - 1)) << c.name;
        }
        EXPECT_TRUE(formula_function::takes_arguments(opcode, c.least)) << c.name;
        EXPECT_TRUE(formula_function::takes_arguments(opcode, c.most)) << c.name;
        EXPECT_FALSE(formula_function::takes_arguments(opcode, c.most + 1)) << c.name;
    }
    // A function of the first version keeps its count, an unlisted newer one takes any.
    EXPECT_FALSE(formula_function::takes_arguments(formula_function::function_opcode("ABS"), 2));
    EXPECT_TRUE(formula_function::takes_arguments(unlisted_function, 30));
}

} // namespace
