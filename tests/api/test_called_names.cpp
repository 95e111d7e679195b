#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "api_support.h"

// What a formula may name and call: a LET or LAMBDA name never reads as a cell, only a name that
// may hold a LAMBDA is called, and a LAMBDA may be called where it is written.
namespace {

using api_test::formula_at;
using api_test::last_message;

// Sheet S with the names Num (a number), Prices (a range), AddOne (a LAMBDA), Pick (a call
// that gives one) and Mk (a LAMBDA that gives one).
class CalledNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(ws, nullptr) << last_message();
        for (const auto& [name, expression] : {std::pair{"Num", "42"}, {"Prices", "S!$B$1:$B$5"},
                                               {"AddOne", "LAMBDA(x,x+1)"}, {"Pick", "IF(S!$A$1,AddOne,AddOne)"},
                                               {"Mk", "LAMBDA(a,LAMBDA(b,a+b))"}})
            ASSERT_EQ(wb_set_defined_name(wb, name, expression, nullptr), 1) << name << ": " << last_message();
    }
    void TearDown() override { doc_release(doc); }

    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "S");
};

TEST_F(CalledNames, NamesThatReadAsCellsOrHoldNoLambdaAreRefused)
{
    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"LET(a1,1,a1+1)", "A LET name cannot be a cell reference such as A1 or R1C1: a1"},
        {"LET(B2,1,B2)", "A LET name cannot be a cell reference such as A1 or R1C1: B2"},
        {"LET(x,1,XFD1048576,2,x)", "A LET name cannot be a cell reference such as A1 or R1C1: XFD1048576"},
        {"LET(x,1,R2C3,2,x)", "A LET name cannot be a cell reference such as A1 or R1C1: R2C3"},
        {"_xlfn.LET(_xlpm.b2,1,_xlpm.b2)", "A LET name cannot be a cell reference such as A1 or R1C1: b2"},
        {"LAMBDA(a1,a1+1)(2)", "A LAMBDA parameter cannot be a cell reference such as A1 or R1C1: a1"},
        {"MAP(A1:A3,LAMBDA(x,rc1,x))", "A LAMBDA parameter cannot be a cell reference such as A1 or R1C1: rc1"},
        // Anything but a name in a parameter's place: a value, an error, a reference, an expression.
        {"LET(1,1,2)", "A LET name must be a name such as x or rate: 1"},
        {"LET(\"a\",1,2)", "A LET name must be a name such as x or rate: \"a\""},
        {"LET(#N/A,1,2)", "A LET name must be a name such as x or rate: #N/A"},
        {"LET(#REF!,1,#REF!+1)", "A LET name must be a name such as x or rate: #REF!"},
        {"LAMBDA(#REF!,#REF!*2)(1)", "A LAMBDA parameter must be a name such as x or rate: #REF!"},
        {"LET(x,1,TRUE(),2,x)", "A LET name must be a name such as x or rate: TRUE()"},
        {"LET(x,1, -y ,2,x)", "A LET name must be a name such as x or rate: -y"},
        {"LET( (x) ,1,x)", "A LET name must be a name such as x or rate: (x)"},
        {"LET(,1,2)", "A LET name must be a name such as x or rate: (nothing)"},
        {"LAMBDA(x,S!y,x)", "A LAMBDA parameter must be a name such as x or rate: S!y"},
        {"SUM(LET({1},1,2))", "A LET name must be a name such as x or rate: {1}"},
        {"_xlfn.LAMBDA(_xlpm.x,_xlpm.x+1,1)", "A LAMBDA parameter must be a name such as x or rate: x+1"},
        {"Num(1)", "A defined name that holds no LAMBDA cannot be called: Num"},
        {"SUM(Prices(2),1)", "A defined name that holds no LAMBDA cannot be called: Prices"},
        {"SUM(1)(2)", "Error in parsing formula: SUM(1)(2)"},
        {"Num(1)(2)", "A defined name that holds no LAMBDA cannot be called: Num"},
        {"Mk(1)(2)3", "Error in parsing formula: Mk(1)(2)3"},
        {"Mk(1)(2", "Incomplete parentheses."},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(ws_set_formula(ws, 1, 1, c.text), 0) << c.text;
        EXPECT_EQ(last_message(), c.message) << c.text;
        EXPECT_EQ(wb_set_defined_name(wb, "Refused", c.text, nullptr), 0) << c.text;
    }
    EXPECT_EQ(formula_at(ws, 1, 1), "(none)");
    // The cell of the same name, a name a cell does not read as, and one holding or giving a LAMBDA.
    for (const char* text : {"LET(x,A1,x+B2)", "LET(a1x,1,a1x+1)", "LET(r,1,c,2,r+c)", "AddOne(Num)", "Pick(2)",
                             "MAKEARRAY(2,2,LAMBDA(r,c,r*c))", "LET( x ,1,x)", "LAMBDA(x,Prices,x+Prices)(1,2)",
                             "LET(Num,LET(y,1,y),Num)", "LAMBDA(1)()"})
        EXPECT_EQ(ws_set_formula(ws, 2, 1, text), 1) << text << ": " << last_message();
}

// A loaded name is kept as text: what it holds is read when it is called.
TEST_F(CalledNames, LoadedNamesHoldingNoLambdaAreRefusedWhenCalled)
{
    xq_document* loaded = api_test::save_and_load(doc, "called_names").loaded;
    ASSERT_NE(loaded, nullptr);
    xq_worksheet* s = wb_get_sheet(doc_get_workbook(loaded), 0);
    EXPECT_EQ(ws_set_formula(s, 1, 1, "Num(1)+1"), 0);
    EXPECT_EQ(last_message(), "A defined name that holds no LAMBDA cannot be called: Num");
    EXPECT_EQ(ws_set_formula(s, 1, 1, "Prices(1)"), 0);
    EXPECT_EQ(ws_set_formula(s, 1, 1, "AddOne(1)+Pick(2)"), 1) << last_message();
    doc_release(loaded);
}

// A LAMBDA called where it is written, and what the call of a name that may hold one gives (a
// defined name, "Mk(1)(2)", or a name of LET or LAMBDA, "f(1)(2)") called in turn, is set, follows
// edits through its references, and is saved with the file format's prefixes, in cells and in
// defined names, and read back.
TEST_F(CalledNames, LambdasAndWhatNameCallsGiveAreCalled)
{
    const struct {
        const char* given;
        const char* edited; // after a row inserted above row 1
        const char* written;
    } cases[] = {
        {"LAMBDA(x,x+1)(2)", "LAMBDA(x,x+1)(2)", "_xlfn.LAMBDA(_xlpm.x,_xlpm.x+1)(2)"},
        {"LAMBDA(x,y,x*y)(A1,B1)", "LAMBDA(x,y,x*y)(A2,B2)", "_xlfn.LAMBDA(_xlpm.x,_xlpm.y,_xlpm.x*_xlpm.y)(A2,B2)"},
        {"LAMBDA(x,x+$C$1)(SUM(A1:A3,5))*2", "LAMBDA(x,x+$C$2)(SUM(A2:A4,5))*2",
         "_xlfn.LAMBDA(_xlpm.x,_xlpm.x+$C$2)(SUM(A2:A4,5))*2"},
        {"LAMBDA(x,LAMBDA(y,x+y))(1)(B1)", "LAMBDA(x,LAMBDA(y,x+y))(1)(B2)",
         "_xlfn.LAMBDA(_xlpm.x,_xlfn.LAMBDA(_xlpm.y,_xlpm.x+_xlpm.y))(1)(B2)"},
        {"_xlfn.LAMBDA(_xlpm.n,n*2)(3)", "LAMBDA(n,n*2)(3)", "_xlfn.LAMBDA(_xlpm.n,_xlpm.n*2)(3)"},
        {"IF(A1,LAMBDA(x,x)(B1),0)", "IF(A2,LAMBDA(x,x)(B2),0)", "IF(A2,_xlfn.LAMBDA(_xlpm.x,_xlpm.x)(B2),0)"},
        {"Mk(1)(2)", "Mk(1)(2)", "Mk(1)(2)"},
        {"Mk(A1)(B1)*2", "Mk(A2)(B2)*2", "Mk(A2)(B2)*2"},
        {"SUM(Mk(1)(C1),3)", "SUM(Mk(1)(C2),3)", "SUM(Mk(1)(C2),3)"},
        {"LET(f,LAMBDA(a,LAMBDA(b,a+b)),f(1)(2))", "LET(f,LAMBDA(a,LAMBDA(b,a+b)),f(1)(2))",
         "_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.a,_xlfn.LAMBDA(_xlpm.b,_xlpm.a+_xlpm.b)),_xlpm.f(1)(2))"},
        {"LET(g,LAMBDA(a,LAMBDA(b,c,a*b+c)),g(2)(A1,B1))", "LET(g,LAMBDA(a,LAMBDA(b,c,a*b+c)),g(2)(A2,B2))",
         "_xlfn.LET(_xlpm.g,_xlfn.LAMBDA(_xlpm.a,_xlfn.LAMBDA(_xlpm.b,_xlpm.c,_xlpm.a*_xlpm.b+_xlpm.c)),_xlpm.g(2)(A2,B2))"},
        {"LET(f,LAMBDA(a,LAMBDA(b,LAMBDA(c,a+b+c))),f(A1)(B1)(C1))",
         "LET(f,LAMBDA(a,LAMBDA(b,LAMBDA(c,a+b+c))),f(A2)(B2)(C2))",
         "_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.a,_xlfn.LAMBDA(_xlpm.b,_xlfn.LAMBDA(_xlpm.c,_xlpm.a+_xlpm.b+_xlpm.c))),"
         "_xlpm.f(A2)(B2)(C2))"},
        {"_xlfn.LET(_xlpm.f,Mk,_xlpm.f(1)(D1))", "LET(f,Mk,f(1)(D2))", "_xlfn.LET(_xlpm.f,Mk,_xlpm.f(1)(D2))"},
    };
    int row = 5;
    for (const auto& c : cases)
        ASSERT_EQ(ws_set_formula(ws, row++, 4, c.given), 1) << c.given << ": " << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "Three", "Mk(1)(2)", nullptr), 1) << last_message();
    ASSERT_EQ(wb_set_defined_name(wb, "AddBoth", "LET(f,Mk,f(1)(2))", nullptr), 1) << last_message();
    ASSERT_EQ(ws_insert_row(ws, 1, 1), 1) << last_message();
    row = 6;
    for (const auto& c : cases)
        EXPECT_EQ(formula_at(ws, row++, 4), c.edited) << c.given;
    EXPECT_EQ(ws_set_formula(ws, 1, 1, "LAMBDA(x,x+1)(2"), 0);
    EXPECT_EQ(last_message(), "Incomplete parentheses.");

    const api_test::saved_document saved = api_test::save_and_load(doc, "lambda_called");
    ASSERT_NE(saved.loaded, nullptr);
    for (const char* name : {"<definedName name=\"Mk\">_xlfn.LAMBDA(_xlpm.a,_xlfn.LAMBDA(_xlpm.b,_xlpm.a+_xlpm.b))<",
                             "<definedName name=\"Three\">Mk(1)(2)<",
                             "<definedName name=\"AddBoth\">_xlfn.LET(_xlpm.f,Mk,_xlpm.f(1)(2))<"})
        EXPECT_NE(saved.book.find(name), std::string::npos) << name;
    xq_worksheet* s = wb_get_sheet(doc_get_workbook(saved.loaded), 0);
    row = 6;
    for (const auto& c : cases) {
        EXPECT_NE(saved.sheet.find(std::string("<f>") + c.written + "</f>"), std::string::npos) << c.written;
        EXPECT_EQ(formula_at(s, row, 4), c.edited) << c.given;
        EXPECT_EQ(ws_set_formula(s, row++, 4, c.edited), 1) << c.edited << ": " << last_message();
    }
    doc_release(saved.loaded);
}

} // namespace
