/*
 * Loads real workbooks and checks what they hold and what their saves write. fixture and resaved
 * build paths and resaved copies. table_of, cells_of, names_of and workbook_content turn a loaded
 * workbook into comparable text: sheet lines, printed cells, merges and names. That lets a load of
 * the original be compared with a load of its saved copy. The tests cover the sheet list and
 * chartsheet, name scopes, merges and hyperlinks, rich strings, round trips, external documents,
 * filters and byte-identical saves. Temporary folders carry the process id and are removed at the
 * end of their tests.
 */
#include "document/document_support.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "common/include/a1.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/cell.h"
#include "mta/table/defined_names.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/core/components/include/xml_doc_access.h"
#include "xqsheet/document/external_document.h"

using document_test::managed_document;
using document_test::saved_package;

namespace {

namespace fs = std::filesystem;

// The stem gets the test data folder in front and .xlsx behind it.
std::string fixture(const std::string& stem)
{
    return std::string(XQ_TEST_DATA_DIR) + "/" + stem + ".xlsx";
}

// These are the twelve fixtures used by the round-trip test and by every_real_file.
const std::vector<std::string> real_files{
    "lo-roundtrip-opx-values", "lxw-rich-strings", "lxw-styles", "lxw-values", "opx-formulas", "opx-image",
    "opx-merged", "opx-names-links-comments", "opx-sheets", "opx-styles", "opx-table", "opx-values",
};

// The workbook at the path below the test data folder, loaded and saved as folder/saved.xlsx.
fs::path resaved(const std::string& relative, const fs::path& folder)
{
    // The folder is created first because the save writes into it; a given folder always receives
    // the same file name.
    fs::create_directories(folder);
    managed_document doc;
    doc.load((std::string(XQ_TEST_DATA_DIR) + "/" + relative).c_str(), false);
    const fs::path saved = folder / "saved.xlsx";
    doc.save(saved.string().c_str(), xq::file_format_enum::standard_package);
    return saved;
}

// Returns null when no sheet has that name; otherwise the worktable is looked up by the same name
// on that sheet.
const xq::worktable_t* table_of(const xq::workbook_t& workbook, const std::string& name)
{
    const xq::worksheet_t* sheet = workbook.get_worksheet(name);
    return sheet ? sheet->get_worktable(name) : nullptr;
}

// Every cell of a table that holds a value or a formula, printed: "B3 n 0.3", "B4 f SUM(A1) 2".
std::vector<std::string> cells_of(const xq::worktable_t& table)
{
    // The scan bounds are the same as in the cell comparison: last data row across all columns,
    // then last data column over those rows. Formula cells print the expression and the shown
    // text. Other cells print the number of their cell_value_type and their text.
    std::vector<std::string> found;
    const int last_row = table.last_data_row(1, table.last_col());
    const int last_col = last_row > 0 ? table.last_data_col(1, last_row) : 0;
    for (int row = 1; row <= last_row; ++row)
        for (int col = 1; col <= last_col; ++col) {
            const std::string where = xq::to_a1(row, col);
            if (const xq::mta::formula::formula_cell* formula = table.get_formula_cell__(row, col)) {
                found.push_back(where + " f " + std::string(formula->get_expr()) + " " +
                                std::string(table.get_cell(row, col).get_text()));
                continue;
            }
            const xq::mta::cell_t cell = table.get_cell(row, col);
            // Empty cells are left out, so an empty sheet gives an empty list.
            if (!cell.value())
                continue;
            found.push_back(where + " " + std::to_string(static_cast<int>(cell.value_type())) + " " +
                            std::string(cell.get_text()));
        }
    return found;
}

// The defined names of the workbook: name, scope sheet name ("" for the workbook), expression.
std::vector<std::tuple<std::string, std::string, std::string>> names_of(xq::workbook_t& workbook)
{
    // The names are read through whichever worktable get_any_worktable returns; a workbook without
    // one gives an empty list.
    std::vector<std::tuple<std::string, std::string, std::string>> found;
    const xq::worktable_t* any = workbook.get_any_worktable();
    const xq::mta::defined_name_manager* names = any ? any->get_defined_name_manager() : nullptr;
    for (std::uint64_t i = 0; names && i < names->size(); ++i) {
        std::string scope;
        const std::int32_t local = names->get_local_id(i);
        // A local id of -1 leaves the scope empty; otherwise the worktable with that id gives its
        // name, so a name local to Other reads as ("LocalName", "Other", expression).
        for (const xq::worktable_t* table : workbook.get_all_worktables())
            if (local != -1 && table->get_id() == local)
                scope = table->get_name();
        // The flags ride on the scope, so that the round trip compares them too.
        if (names->get_prop(i)->hidden)
            scope += " (hidden)";
        found.emplace_back(names->get_name(i), scope, names->get_expr(i));
    }
    return found;
}

// What a load must keep through a save: the sheets with their cells and merges, and the names.
struct workbook_content {
    // There is one sheet line per sheet in tab order; cells and merges run parallel to it and stay
    // empty for sheets that are not worksheets.
    std::vector<std::string> sheets;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<std::string>> merges;
    std::vector<std::tuple<std::string, std::string, std::string>> names;

    explicit workbook_content(xq::workbook_t& workbook) : names(names_of(workbook))
    {
        for (std::uint64_t i = 0; i < workbook.get_worksheet_count(); ++i) {
            const std::string name(workbook.get_sheet_name(i));
            // Each sheet line is name, type and state, so a hidden worksheet named Hidden prints
            // as "Hidden 1 1".
            sheets.push_back(name + " " + std::to_string(workbook.get_sheet_type(i)) + " " +
                             std::to_string(workbook.get_sheet_state(i)));
            // Only type 1 gets a table; the chartsheet, which is type 2 in the sheet test, gets
            // none.
            const xq::worktable_t* table = workbook.get_sheet_type(i) == 1 ? table_of(workbook, name) : nullptr;
            cells.push_back(table ? cells_of(*table) : std::vector<std::string>{});
            merges.emplace_back();
            for (const xq::range_t& range : table ? table->get_merge_cell_manager().get_merge_cells() : std::vector<xq::range_t>{})
                merges.back().push_back(xq::to_a1_range_string(range));
        }
    }
    // The defaulted equality compares all four members in order; the round-trip test compares them
    // one by one so that a failure names the part.
    bool operator==(const workbook_content&) const = default;
};

} // namespace

TEST(RealWorkbooks, SheetListOrderStatesActiveTabAndChartsheet)
{
    managed_document doc;
    doc.load(fixture("opx-sheets").c_str(), false);
    xq::workbook_t& workbook = *doc.get_workbook();
    // The 31-character name is the longest that spreadsheet sheet names allow; Chart is the
    // chartsheet at index 7.
    const std::vector<std::string> names{"Visible", "Hidden", "VeryHidden", "日本語シート", "Quote's sheet",
                                         "Empty", std::string(31, 'A'), "Chart"};
    // State 0 is visible, 1 is Hidden, and 2 is VeryHidden.
    const std::vector<std::int32_t> states{0, 1, 2, 0, 0, 0, 0, 0};
    ASSERT_EQ(workbook.get_worksheet_count(), names.size());
    for (std::uint64_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(workbook.get_sheet_name(i), names[i]);
        EXPECT_EQ(workbook.get_sheet_state(i), states[i]) << names[i];
    }
    // The active sheet is index 3, the Japanese sheet, and get_active_sheet must return the same
    // object as a lookup by index.
    EXPECT_EQ(workbook.get_active_sheet_id(), 3);
    EXPECT_EQ(workbook.get_active_sheet(), workbook.get_worksheet(std::uint64_t{3}));

    // The chartsheet has type 2 and no worksheet object, yet it keeps its part.
    EXPECT_EQ(workbook.get_sheet_type(7), 2);
    EXPECT_EQ(workbook.data().sheets[7].worksheet, nullptr);
    EXPECT_NE(workbook.data().sheets[7].part, nullptr);

    const xq::worktable_t* empty = table_of(workbook, "Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(cells_of(*empty).empty());
    const xq::worktable_t* japanese = table_of(workbook, "日本語シート");
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(japanese->get_cell(1, 1).get_text(), "日本語シート");
}

TEST(RealWorkbooks, NamesWithTheirScopes)
{
    managed_document doc;
    doc.load(fixture("opx-names-links-comments").c_str(), false);
    const auto names = names_of(*doc.get_workbook());
    // Matches on name and scope only; the expression is ignored.
    const auto has = [&](const std::string& name, const std::string& scope) {
        for (const auto& [n, s, e] : names)
            if (n == name && s == scope)
                return true;
        return false;
    };
    for (const char* name : {"Rate", "Data_Range", "Const"})
        EXPECT_TRUE(has(name, "")) << name;
    // A hidden workbook-scoped name has an empty scope followed by the hidden flag.
    EXPECT_TRUE(has("HiddenName", " (hidden)"));
    EXPECT_TRUE(has("LocalName", "Other"));
    // LocalName must appear only with its sheet scope, not also at workbook scope.
    EXPECT_FALSE(has("LocalName", ""));
    for (const auto& [n, s, e] : names) {
        if (n == "Rate") {
            EXPECT_EQ(e, "Main!$B$1");
        }
    }
}

TEST(RealWorkbooks, MergedRangesAndHyperlinks)
{
    managed_document merged;
    merged.load(fixture("opx-merged").c_str(), false);
    const xq::worktable_t* table = table_of(*merged.get_workbook(), "Merged");
    ASSERT_NE(table, nullptr);
    std::vector<std::string> ranges;
    for (const xq::range_t& range : table->get_merge_cell_manager().get_merge_cells())
        ranges.push_back(xq::to_a1_range_string(range));
    // The ranges are sorted, so the manager's own order is not part of the check.
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, (std::vector<std::string>{"A1:D1", "A3:A6", "B3:D4", "B8:E10"}));

    managed_document links;
    links.load(fixture("opx-names-links-comments").c_str(), false);
    xq::worktable_t* main = const_cast<xq::worktable_t*>(table_of(*links.get_workbook(), "Main"));
    ASSERT_NE(main, nullptr);
    const xq::mta::table_hyperlink_manager& manager = main->get_hyperlink_manager();
    struct expected_link {
        std::string cell, location;
        bool external;
    };
    const std::vector<expected_link> expected{
        {"A4", "https://example.com/path?q=1&x=y#frag", true},
        {"A5", "Other!A1", false},
        {"A6", "mailto:someone@example.com?subject=hi", true},
        {"A7", "../docs/other%20file.xlsx", true},
    };
    // The count is checked first, so an extra link fails even when every expected one is found.
    ASSERT_EQ(manager.size(), expected.size());
    for (const expected_link& e : expected) {
        bool found = false;
        for (std::uint64_t i = 0; i < manager.size(); ++i)
            if (xq::to_a1_range_string(manager.get_range(i)) == e.cell + ":" + e.cell) {
                found = true;
                EXPECT_EQ(manager.location(i), e.location) << e.cell;
                EXPECT_EQ(manager.is_external(i), e.external) << e.cell;
            }
        EXPECT_TRUE(found) << e.cell;
    }
}

TEST(RealWorkbooks, RichAndPlainStrings)
{
    managed_document doc;
    doc.load(fixture("lxw-rich-strings").c_str(), false);
    const xq::worktable_t* table = table_of(*doc.get_workbook(), "Rich");
    ASSERT_NE(table, nullptr);
    // The value types differ while the shown texts are equal.
    EXPECT_EQ(table->get_cell(1, 1).value_type(), xq::mta::cell_value_type::rich_text);
    EXPECT_EQ(table->get_cell(5, 1).value_type(), xq::mta::cell_value_type::text);
    EXPECT_EQ(table->get_cell(1, 1).get_text(), table->get_cell(5, 1).get_text());
    EXPECT_EQ(table->get_cell(3, 1).get_text(), "  leadtrail  ");
}

TEST(RealWorkbooks, EveryRealFileComesBackFromASave)
{
    // The process id keeps concurrent runs from sharing a folder.
    const fs::path folder = fs::temp_directory_path() / ("xq-real-roundtrip-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const std::string& stem : real_files) {
        SCOPED_TRACE(stem);
        managed_document first;
        first.load(fixture(stem).c_str(), false);
        const workbook_content before(*first.get_workbook());
        EXPECT_FALSE(before.sheets.empty());
        const fs::path once = folder / (stem + "-1.xlsx");
        const fs::path twice = folder / (stem + "-2.xlsx");
        // Two saves of one document must give the same entry names and the same entry texts.
        first.save(once.string().c_str(), xq::file_format_enum::standard_package);
        first.save(twice.string().c_str(), xq::file_format_enum::standard_package);

        saved_package a(once);
        saved_package b(twice);
        ASSERT_EQ(a.names, b.names);
        for (const std::string& name : a.names)
            EXPECT_EQ(a.text(name), b.text(name)) << name;

        // Parts the library carries without modelling them come back as they were.
        saved_package original(fixture(stem));
        for (const std::string& name : original.names)
            if (name.starts_with("docProps/") || name.starts_with("xl/theme/")) {
                ASSERT_TRUE(a.has(name)) << name;
                EXPECT_EQ(a.text(name), original.text(name)) << name;
            }

        // The first copy is loaded again and must give the same sheets, cells, names and merges as
        // the original.
        managed_document second;
        second.load(once.string().c_str(), false);
        const workbook_content after(*second.get_workbook());
        EXPECT_EQ(after.sheets, before.sheets);
        EXPECT_EQ(after.cells, before.cells);
        EXPECT_EQ(after.names, before.names);
        EXPECT_EQ(after.merges, before.merges);
    }
    fs::remove_all(folder);
}

TEST(RealWorkbooks, AChartsheetKeepsItsEntryThroughASave)
{
    const fs::path file = fs::temp_directory_path() / ("xq-chartsheet-" + std::to_string(::getpid()) + ".xlsx");
    {
        managed_document doc;
        doc.load(fixture("opx-sheets").c_str(), false);
        doc.save(file.string().c_str(), xq::file_format_enum::standard_package);
    }
    saved_package saved(file);
    const std::string workbook = saved.text("xl/workbook.xml");
    const std::string rels = saved.text("xl/_rels/workbook.xml.rels");
    // The id is taken from the r:id found by searching backward from the name, so the entry must
    // place r:id ahead of name.
    const auto chart_entry = workbook.find("name=\"Chart\"");
    ASSERT_NE(chart_entry, std::string::npos);
    // The entry names the chartsheet part by its new id.
    const auto id_start = workbook.rfind("r:id=\"", chart_entry) + 6;
    const std::string id = workbook.substr(id_start, workbook.find('"', id_start) - id_start);
    const auto record = rels.find("Id=\"" + id + "\"");
    ASSERT_NE(record, std::string::npos) << id;
    // The tag runs from the Id to the element's close, and its type must end in /chartsheet.
    const std::string tag = rels.substr(record, rels.find("/>", record) - record);
    EXPECT_NE(tag.find("/chartsheet\""), std::string::npos) << tag;
    fs::remove(file);
}

TEST(RealWorkbooks, AnExternalDocumentHoldsTheRowsItsKeyCovers)
{
    // Starts from a blank home document, whose external key and reference make load_all_ext_ref
    // load the fixture.
    xq::xml_document_t home;
    ASSERT_TRUE(home.create_blank_document());
    xq::xml_doc_access access(home);
    const std::string path = fixture("opx-values");
    const std::int32_t key = access.add_ext_key(path, "Values", "Values");
    access.add_ext_ref(key, xq::range_t(1, 2, 3, 2));
    ASSERT_TRUE(access.load_all_ext_ref());
    ASSERT_EQ(access.external_documents().size(), 1u);
    const xq::workbook_t* workbook = access.external_documents()[0]->get_workbook();
    ASSERT_NE(workbook, nullptr);
    const xq::worktable_t* table = table_of(*workbook, "Values");
    ASSERT_NE(table, nullptr);
    std::vector<int> rows;
    // The row is read from the printed address after its one-letter column, so "B3 0 x" gives 3.
    for (const std::string& cell : cells_of(*table))
        rows.push_back(std::stoi(cell.substr(1, cell.find(' ') - 1)));
    // Labels in A, values in B: the key's rows whole, nothing below.
    EXPECT_EQ(rows, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    // B1 must hold the number 42.
    double value = 0;
    EXPECT_TRUE(table->get_cell(1, 2).get_num_value(&value));
    EXPECT_EQ(value, 42);
}

TEST(RealWorkbooks, AutoFilterSortStateAndProtectedRangesComeBackFromASave)
{
    // openpyxl's filter of two values with a sort state, plus a SHA-512 protected range over a
    // blank-separated list of ranges.
    const fs::path folder = fs::temp_directory_path() / ("xq-filter-roundtrip-" + std::to_string(::getpid()));
    // The first sheet's part is read from the resaved copy.
    const std::string sheet =
        saved_package(resaved("filter_and_protected_ranges.xlsx", folder)).text("xl/worksheets/sheet1.xml");
    // The attribute text and order must match exactly.
    EXPECT_NE(sheet.find(R"(<protectedRanges><protectedRange algorithmName="SHA-512" hashValue="eA==")"
                         R"( saltValue="c2E=" spinCount="100000" sqref="A1:B2 D1:D3" name="R1"/></protectedRanges>)"),
              std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find(R"(<autoFilter ref="A1:C5"><filterColumn colId="2"><filters><filter val="x"/>)"
                         R"(<filter val="z"/></filters></filterColumn><sortState ref="B2:B5">)"
                         R"(<sortCondition descending="1" ref="B2:B5"/></sortState></autoFilter>)"),
              std::string::npos)
        << sheet;
    fs::remove_all(folder);
}

TEST(RealWorkbooks, EveryFilterColumnOfATableComesBackFromASave)
{
    // Excel's query tables hide the button of each of their filter columns.
    const fs::path folder = fs::temp_directory_path() / ("xq-filter-columns-" + std::to_string(::getpid()));
    saved_package package(resaved("real-world/dataValidationTableRange.xlsx", folder));
    std::string filters;
    // Every table part is searched for that autoFilter; the last part that holds it wins, and
    // filters stays empty if none does.
    for (const std::string& name : package.names)
        if (name.starts_with("xl/tables/") && name.ends_with(".xml")) {
            const std::string table = package.text(name);
            const std::size_t from = table.find("<autoFilter ref=\"B8:E46\">");
            if (from != std::string::npos)
                filters = table.substr(from, table.find("</autoFilter>", from) - from);
        }
    // Columns 0 to 3 each expect a hidden button and an empty body.
    std::string expected = R"(<autoFilter ref="B8:E46">)";
    for (const char* id : {"0", "1", "2", "3"})
        expected += std::string(R"(<filterColumn hiddenButton="true" colId=")") + id + R"("></filterColumn>)";
    EXPECT_EQ(filters, expected);
    fs::remove_all(folder);
}

namespace {

// The real workbooks of both folders, sorted so a failure names the same file on every run.
std::vector<fs::path> every_real_file()
{
    // The fixtures come first in their listed order, then the real-world files sorted by path,
    // since directory iteration order is unspecified.
    std::vector<fs::path> files;
    for (const std::string& stem : real_files)
        files.push_back(fixture(stem));
    std::vector<fs::path> others;
    for (const auto& entry : fs::directory_iterator(fs::path(XQ_TEST_DATA_DIR) / "real-world"))
        if (entry.path().extension() == ".xlsx")
            others.push_back(entry.path());
    std::sort(others.begin(), others.end());
    files.insert(files.end(), others.begin(), others.end());
    return files;
}

// A save depends on the document only: two saves of one loaded workbook are the same bytes, and
// loading what was saved and saving it again writes those bytes once more (no timestamp is
// written that the load did not bring).
TEST(RealWorkbooks, EverySaveOfALoadedWorkbookWritesTheSameBytes)
{
    // Each file is saved twice from one load; the first copy is then reloaded and saved again.
    // Entries are compared before bytes, so that a failure names the entry.
    const zip_test::scratch_dir dir;
    for (const fs::path& file : every_real_file()) {
        SCOPED_TRACE(file.filename().string());
        const fs::path one = dir.path / "one.xlsx";
        const fs::path two = dir.path / "two.xlsx";
        const fs::path again = dir.path / "again.xlsx";
        {
            managed_document doc;
            doc.load(file.string().c_str(), false);
            doc.save(one.string().c_str(), xq::file_format_enum::standard_package);
            doc.save(two.string().c_str(), xq::file_format_enum::standard_package);
        }
        // The raw bytes of the whole archive are compared, not just the entry texts.
        EXPECT_TRUE(zip_test::read_file(one) == zip_test::read_file(two)) << "two saves differ";
        managed_document reloaded;
        reloaded.load(one.string().c_str(), false);
        reloaded.save(again.string().c_str(), xq::file_format_enum::standard_package);
        saved_package first(one);
        saved_package second(again);
        ASSERT_EQ(first.names, second.names);
        for (const std::string& name : first.names)
            EXPECT_EQ(first.text(name), second.text(name)) << name;
        EXPECT_TRUE(zip_test::read_file(one) == zip_test::read_file(again)) << "the second load-save differs";
    }
}

} // namespace
