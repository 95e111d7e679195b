/*
 * Writes one workbook through the model classes rather than the C interface. Its first sheet gets
 * values, a merge, two links, an editable range, protection, an outline and print settings. Its
 * second sheet gets numbers and an auto filter read from an openpyxl-written worksheet. One test
 * has check_features.py read the saved file with openpyxl. The other converts both sheets to CSV
 * with LibreOffice for the same script.
 */
#include "outside/outside_tools.h"

#include <string>

#include "readers/readers_support.h"
#include "writers/writers_support.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

using outside_test::run_check;
using writers_test::range_of;
using zip_test::scratch_dir;

namespace {

// The worksheet XML of the openpyxl-written file the writer tests keep.
std::string openpyxl_filter_sheet()
{
    // Reads the worksheet XML straight from the zip package and joins the bytes into one string
    // for the XML parser.
    xq::zip_archive zip;
    zip.open_zip_file(XQ_OUTSIDE_SCRIPTS "/../writers/data/openpyxl_filter.xlsx");
    const std::vector<char> bytes = zip.read_entry("xl/worksheets/sheet1.xml");
    return std::string(bytes.begin(), bytes.end());
}

// Sheet features and print settings through the model, and on a second sheet the auto filter
// of an openpyxl-written file read by the shared filter reader; check_features.py holds what
// other applications must read back.
std::filesystem::path write_features(const scratch_dir& dir)
{
    writers_test::book doc({"Features", "Filtered"});
    xq::worktable_t& table = doc.table();
    xq::worksheet_t& sheet = doc.sheet();
    // Column A, rows 1 to 6, holds 1 to 6.
    for (int row = 1; row <= 6; ++row)
        EXPECT_TRUE(table.set_value(row, 1, row, false));
    EXPECT_TRUE(table.get_merge_cell_manager().merge(range_of("B2:C3"), false));
    auto& links = table.get_hyperlink_manager();
    // The address and the tooltip below both contain &, so the written XML must escape them.
    EXPECT_TRUE(links.add_link__(range_of("D1"), "https://example.com/a?b=1&c=2", false, true));
    // Index 0 is the first link added, the one on D1.
    links.set_tooltip(0, "Example & more");
    EXPECT_TRUE(links.add_link__(range_of("D2"), "Filtered!A1", false, false));
    EXPECT_TRUE(table.set_editable_range(range_of("E1:F4")));
    EXPECT_TRUE(table.protect(xq::protect_all_but_selection, "password"));
    table.set_row_outline_level_(2, 4, 1);
    table.get_outline_flags().summaryBelow = false;
    sheet.set_left_margin(0.5);
    sheet.set_top_margin(1.25);
    sheet.set_print_orientation(1);
    EXPECT_TRUE(sheet.set_paper(8));
    sheet.set_print_scale(80);
    sheet.set_h_pages_fit(2);
    sheet.set_print_gridlines(true);
    EXPECT_TRUE(sheet.set_row_break(5, true));
    EXPECT_TRUE(sheet.set_col_break(3, true));
    sheet.set_page_header("&CReport & more");

    xq::worktable_t& filtered = doc.table(1);
    // Column B, rows 1 to 5, holds 5, 4, 3, 2 and 1, computed as 6 - row.
    for (int row = 1; row <= 5; ++row)
        EXPECT_TRUE(filtered.set_value(row, 2, 6 - row, false));
    const std::string source = openpyxl_filter_sheet();
    xq::shared_xml_assignment reader;
    // Each parsed node is handed to the shared reader, which fills the second sheet's autoFilter;
    // a non-null pointer afterwards shows the element was found.
    readers_test::parse(source, [&](const readers_test::xml_node_t* node) {
        return reader.assignment_autoFilter(node, filtered.data().autoFilter);
    });
    EXPECT_NE(filtered.data().autoFilter, nullptr);
    return doc.save_to(dir, "features.xlsx");
}

} // namespace

TEST(OpenpyxlReads, SheetFeaturesAndPrintSettingsAsWritten)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_features.py", {"openpyxl", write_features(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, SheetsWithFeaturesAsWritten)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    // Expects features-Features.csv and features-Filtered.csv in the scratch directory before the
    // script reads them in shown mode.
    const auto missing = outside_test::convert_to_csv({write_features(dir)}, {{"Features", "Filtered"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_features.py", {"shown", dir.path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
