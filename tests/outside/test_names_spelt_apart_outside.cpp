#include "outside/outside_tools.h"

#include <filesystem>
#include <string>
#include <utility>

#include "api/api_support.h"
#include "api/spelt_apart.h"
#include "common/zip_test_support.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// The second name of each pair as the book spelt apart holds it, and as the book of pairs does.
const spelt_apart::second_names second_names = {{"Qqwx", "STRASSE"}, {"Qqkx", "GRUSS"}};

// Sheet Data: table Sales over A1:B4 and table Costs over D1:E4 (Item, Amount: 10, 20, 30 each),
// 1 to 4 in J1:J4 named Straße and Qqwx (workbook) and Gruß and Qqkx (local to Data). Sheet
// Calc: formulas naming each name, then the tables beside the names.
void write_apart(const std::filesystem::path& path)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    xq_worksheet* calc = wb_add_worksheet(wb, "Calc");
    for (int col : {1, 4}) {
        EXPECT_TRUE(ws_set_text(data, 1, col, "Item"));
        EXPECT_TRUE(ws_set_text(data, 1, col + 1, "Amount"));
        for (int row = 2; row <= 4; ++row)
            EXPECT_TRUE(ws_set_num(data, row, col + 1, (row - 1) * 10));
    }
    EXPECT_TRUE(ws_add_tabledef(data, "Sales", 1, 1, 4, 2)) << api_test::last_message();
    EXPECT_TRUE(ws_add_tabledef(data, "Costs", 1, 4, 4, 5)) << api_test::last_message();
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(ws_set_num(data, row, 10, row));
    EXPECT_TRUE(wb_set_defined_name(wb, "Straße", "Data!$J$1", nullptr)) << api_test::last_message();
    EXPECT_TRUE(wb_set_defined_name(wb, "Qqwx", "Data!$J$2", nullptr)) << api_test::last_message();
    EXPECT_TRUE(wb_set_defined_name(wb, "Gruß", "Data!$J$3", "Data")) << api_test::last_message();
    EXPECT_TRUE(wb_set_defined_name(wb, "Qqkx", "Data!$J$4", "Data")) << api_test::last_message();
    int row = 1;
    for (const char* text : {"Straße", "Qqwx", "Data!Gruß", "Data!Qqkx", "SUM(Sales[Amount])+Straße",
                             "SUM(Costs[Amount])+Qqwx", "Data!Gruß*7"})
        EXPECT_TRUE(ws_set_formula(calc, row++, 1, text)) << text << ": " << api_test::last_message();
    EXPECT_TRUE(doc_save(doc, path.c_str())) << api_test::last_message();
    doc_release(doc);
}

// The book loaded, a row inserted above the numbers and the tables, column C deleted, Sales
// renamed Goods and Costs deleted, then saved over itself.
void edit(const std::filesystem::path& path)
{
    xq_document* doc = load_document(path.c_str());
    ASSERT_NE(doc, nullptr) << api_test::last_message();
    xq_worksheet* data = wb_get_sheet(doc_get_workbook(doc), 0);
    EXPECT_TRUE(ws_insert_row(data, 1, 1)) << api_test::last_message();
    EXPECT_TRUE(ws_delete_col(data, 3, 3)) << api_test::last_message();
    xq_tabledef* sales = ws_get_tabledef_by_name(data, "Sales");
    ASSERT_NE(sales, nullptr);
    td_set_display_name(sales, "Goods");
    EXPECT_TRUE(ws_delete_tabledef(data, "Costs")) << api_test::last_message();
    const std::filesystem::path saved = path.parent_path() / "saved.xlsx";
    EXPECT_TRUE(doc_save(doc, saved.c_str())) << api_test::last_message();
    doc_release(doc);
    std::filesystem::rename(saved, path);
}

// names_apart.xlsx and names_pairs.xlsx, both edited.
std::pair<std::filesystem::path, std::filesystem::path> write_books(const scratch_dir& dir)
{
    const auto apart = dir.path / "names_apart.xlsx";
    const auto pairs = dir.path / "names_pairs.xlsx";
    write_apart(apart);
    spelt_apart::write_pairs(apart, pairs, second_names);
    edit(apart);
    edit(pairs);
    return {apart, pairs};
}

} // namespace

TEST(OpenpyxlReads, NamesSpeltApartInCaseOnlyAfterEdits)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_names_spelt_apart.py", {"openpyxl", write_books(dir).second.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, NamesSpeltApartInCaseOnlyCalculatedAfterEdits)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const auto [apart, pairs] = write_books(dir);
    const auto missing = outside_test::convert_to_csv({apart, pairs}, {{"Calc"}, {"Calc"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_names_spelt_apart.py", {"shown", dir.path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
