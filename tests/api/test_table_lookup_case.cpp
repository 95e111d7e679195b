#include <gtest/gtest.h>

#include <string>

#include "api_support.h"
#include "saved_formulas.h"

// Tables looked up and deleted by name find it ignoring the case of its letters, as formulas and
// the rule that keeps table names unique do.
namespace {

using api_test::last_message;

struct lookup_case {
    const char* asked;
    const char* found; // the table's own name, or null
};

// Sheet Data: tables Sales (A1:B3) and Costs (D1:E3), a defined name Rates and a sheet Other
// holding table Far; each header cell holds h<col>.
struct lookup_book {
    api_test::document doc{create_document()};
    xq_worksheet* ws = wb_add_worksheet(doc.wb(), "Data");
    xq_worksheet* other = wb_add_worksheet(doc.wb(), "Other");
    bool made = ws_set_text(ws, 1, 1, "h1") && ws_set_text(ws, 1, 2, "h2") && ws_set_text(ws, 1, 4, "h4")
                && ws_set_text(ws, 1, 5, "h5") && ws_add_tabledef(ws, "Sales", 1, 1, 3, 2)
                && ws_add_tabledef(ws, "Costs", 1, 4, 3, 5) && ws_add_tabledef(other, "Far", 1, 1, 3, 1)
                && wb_set_defined_name(doc.wb(), "Rates", "Data!$G$1", nullptr);
};

constexpr lookup_case cases[] = {
    {"Sales", "Sales"}, {"sales", "Sales"}, {"SALES", "Sales"}, {"sAlEs", "Sales"},
    {"Costs", "Costs"}, {"costs", "Costs"}, {"COSTS", "Costs"},
    // Neither another sheet's table, a defined name, nor a near name is a table of this sheet.
    {"far", nullptr},   {"Rates", nullptr}, {"rates", nullptr}, {"Sale", nullptr},  {"Sales ", nullptr},
};

TEST(TableLookupCase, LookupsFindTheTableInAnyLetterCase)
{
    lookup_book book;
    ASSERT_TRUE(book.made) << last_message();
    xq_worksheet* ws = book.ws;
    for (const lookup_case& c : cases) {
        xq_tabledef* td = ws_get_tabledef_by_name(ws, c.asked);
        if (!c.found) {
            EXPECT_EQ(td, nullptr) << c.asked;
            EXPECT_EQ(last_message(), "No table named with the given name.") << c.asked;
            continue;
        }
        ASSERT_NE(td, nullptr) << c.asked;
        EXPECT_STREQ(td_name(td), c.found) << c.asked;
        EXPECT_EQ(td, ws_get_tabledef_by_name(ws, c.found)) << c.asked;
    }
    EXPECT_NE(ws_get_tabledef_by_name(book.other, "FAR"), nullptr);
}

// Each case deletes only the table it names, with its cells and its part, in a fresh document.
TEST(TableLookupCase, DeletionFindsTheTableInAnyLetterCase)
{
    for (const lookup_case& c : cases) {
        lookup_book sheet;
        ASSERT_TRUE(sheet.made) << last_message();
        EXPECT_EQ(ws_delete_tabledef(sheet.ws, c.asked), 1) << c.asked;
        const bool sales = std::string(c.found ? c.found : "") == "Sales";
        const bool costs = std::string(c.found ? c.found : "") == "Costs";
        EXPECT_EQ(ws_tabledef_count(sheet.ws), c.found ? 1 : 2) << c.asked;
        EXPECT_EQ(ws_get_tabledef_by_name(sheet.ws, "Sales") == nullptr, sales) << c.asked;
        EXPECT_EQ(ws_get_tabledef_by_name(sheet.ws, "Costs") == nullptr, costs) << c.asked;
        EXPECT_EQ(api_test::text_at(sheet.ws, 1, 1), sales ? "(none)" : "h1") << c.asked;
        EXPECT_EQ(api_test::text_at(sheet.ws, 1, 4), costs ? "(none)" : "h4") << c.asked;
        EXPECT_EQ(ws_tabledef_count(sheet.other), 1) << c.asked;

        const api_test::scratch_file file("table_lookup_case.xlsx");
        ASSERT_EQ(doc_save(sheet.doc.doc, file.path().c_str()), 1) << last_message();
        const std::string rels = api_test::entry_text(file.path(), "xl/worksheets/_rels/sheet1.xml.rels");
        std::size_t parts = 0;
        for (std::size_t at = rels.find("relationships/table\""); at != std::string::npos;
             at = rels.find("relationships/table\"", at + 1))
            ++parts;
        EXPECT_EQ(parts, c.found ? 1u : 2u) << c.asked;
    }
}

// A handle found by another case is the table's own: renaming through it, then looking the new
// name up in other cases, finds it again; the old name in any case finds nothing.
TEST(TableLookupCase, ARenamedTableIsFoundByItsNewNameInAnyCase)
{
    lookup_book book;
    ASSERT_TRUE(book.made) << last_message();
    xq_worksheet* ws = book.ws;
    ASSERT_EQ(ws_set_tabledef_name(ws, 0, "Revenue"), 1) << last_message();
    for (const char* asked : {"Revenue", "revenue", "REVENUE"}) {
        xq_tabledef* td = ws_get_tabledef_by_name(ws, asked);
        ASSERT_NE(td, nullptr) << asked;
        EXPECT_STREQ(td_name(td), "Revenue");
    }
    for (const char* asked : {"Sales", "sales"})
        EXPECT_EQ(ws_get_tabledef_by_name(ws, asked), nullptr) << asked;

    td_set_display_name(ws_get_tabledef_by_name(ws, "COSTS"), "Spend");
    ASSERT_NE(ws_get_tabledef_by_name(ws, "spend"), nullptr) << last_message();
    EXPECT_STREQ(td_name(ws_get_tabledef_by_name(ws, "SPEND")), "Spend");
    EXPECT_EQ(ws_get_tabledef_by_name(ws, "costs"), nullptr);
    EXPECT_EQ(ws_delete_tabledef(ws, "sPeNd"), 1);
    EXPECT_EQ(ws_tabledef_count(ws), 1);
}

} // namespace
