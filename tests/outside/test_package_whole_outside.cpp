#include "outside/outside_tools.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "common/zip_test_support.h"
#include "document/object_note_packages.h"
#include "document/package_whole.h"
#include "document/slicer_parts_package.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

namespace fs = std::filesystem;

struct whole_copy {
    fs::path path;
    std::vector<std::string> sheets;
};

// Loads the source, deletes the sheets named, then the tables named and then the sheet column
// given (each on the first sheet left; column 0: none), and saves it beside the source through the
// C interface; the sheets the copy keeps are those of the workbook then.
whole_copy saved_through_c(const fs::path& source, const std::vector<std::string>& deleted = {},
                           const std::vector<std::string>& tables = {}, int column = 0)
{
    whole_copy copy{fs::path(source).replace_extension(".saved.xlsx"), {}};
    xq_document* doc = load_document(source.string().c_str());
    EXPECT_NE(doc, nullptr) << api_test::last_message();
    if (!doc)
        return copy;
    xq_workbook* wb = doc_get_workbook(doc);
    for (const std::string& name : deleted)
        for (int index = 0; index < wb_sheet_count(wb); ++index)
            if (name == wb_sheet_name(wb, index))
                wb_delete_sheet(wb, index);
    for (const std::string& table : tables)
        EXPECT_EQ(ws_delete_tabledef(wb_get_sheet(wb, 0), table.c_str()), 1) << table;
    if (column > 0)
        EXPECT_EQ(ws_delete_col(wb_get_sheet(wb, 0), column, column), 1) << api_test::last_message();
    for (int index = 0; index < wb_sheet_count(wb); ++index)
        copy.sheets.push_back(wb_sheet_name(wb, index));
    EXPECT_EQ(doc_save(doc, copy.path.string().c_str()), 1) << api_test::last_message();
    doc_release(doc);
    return copy;
}

// The copies the package tests check for wholeness: a pivot table's sheet deleted with its
// cache unused and still used, the same beside slicer and timeline caches and another sheet
// deleted there, the pivot table's sheet deleted beside a slicer or timeline cache naming the pivot
// cache, the same with the slicer and timeline shown on another sheet, a table with a
// slicer deleted alone or with its sheet, or the column its slicer filters deleted, two of three
// tables deleted whose slicers another sheet shows from several parts and its drawing, kept markup with line breaks and characters XML does not
// allow, a sheet's part named by a control and by a control's binary, parts with
// percent-encoded names, and embedded objects' compatibility blocks, also with fallbacks naming
// each other's shape.
std::vector<whole_copy> whole_copies(const scratch_dir& dir)
{
    const fs::path data = XQ_OUTSIDE_SCRIPTS "/../document/data";
    std::vector<whole_copy> copies;
    for (const bool second_table : {false, true}) {
        const fs::path source = dir.path / (second_table ? "pivot-still-used.xlsx" : "pivot-unused.xlsx");
        document_test::write_package(source, document_test::pivot_package(data, second_table));
        copies.push_back(saved_through_c(source, {"Pivot"}));
    }
    struct filter_deletion {
        const char* stem;
        bool second_table;
        const char* deleted;
    };
    for (const filter_deletion& d : {filter_deletion{"filters-unused", false, "Pivot"},
                                     filter_deletion{"filters-other-sheet", false, "First"},
                                     filter_deletion{"filters-still-used", true, "Pivot"},
                                     filter_deletion{"filters-unshown-table", true, "Pivot2"}}) {
        const fs::path source = dir.path / (std::string(d.stem) + ".xlsx");
        document_test::write_package(source, document_test::pivot_filter_package(data, d.second_table));
        copies.push_back(saved_through_c(source, {d.deleted}));
    }
    for (const bool timeline : {false, true})
        for (const bool second_table : {false, true}) {
            const fs::path source = dir.path / (std::string(timeline ? "timeline" : "slicer") + "-reading-cache" +
                                                (second_table ? "-still-used" : "") + ".xlsx");
            document_test::write_package(
                source, document_test::filter_naming_pivot_cache_package(data, timeline, second_table));
            copies.push_back(saved_through_c(source, {"Pivot"}));
        }
    for (const bool mixed : {false, true}) {
        const fs::path source = dir.path / (mixed ? "shown-filters-mixed.xlsx" : "shown-filters.xlsx");
        document_test::write_package(source, document_test::shown_filter_package(data, mixed));
        copies.push_back(saved_through_c(source, {"Pivot"}));
    }
    struct table_deletion {
        const char* file;
        std::vector<std::string> sheets;
        std::vector<std::string> tables;
        int column = 0;
    };
    for (const table_deletion& d : {table_deletion{"table-slicer.xlsx", {}, {"Table1"}},
                                    table_deletion{"table-slicer-other-sheet.xlsx", {"Data"}, {}},
                                    table_deletion{"table-slicer-column-ids.xlsx", {}, {"Table1"}},
                                    table_deletion{"table-slicer.xlsx", {}, {}, 1},
                                    table_deletion{"table-slicer-other-sheet.xlsx", {}, {}, 1},
                                    table_deletion{"table-slicer-column-ids.xlsx", {}, {}, 2}}) {
        const fs::path source = dir.path / ((d.column > 0 ? "column-" : "") + std::string(d.file));
        fs::copy_file(data / d.file, source);
        copies.push_back(saved_through_c(source, d.sheets, d.tables, d.column));
    }
    const fs::path slicer_parts = dir.path / "slicer-parts.xlsx";
    document_test::write_package(slicer_parts, document_test::slicer_parts_package(data));
    copies.push_back(saved_through_c(slicer_parts, {}, {"Table2", "Table3"}));
    const fs::path kept = dir.path / "kept-text.xlsx";
    document_test::write_package(kept, document_test::kept_text_package(data, true));
    copies.push_back(saved_through_c(kept));
    for (const bool through_binary : {false, true}) {
        const fs::path source = dir.path / (through_binary ? "claimed-by-binary.xlsx" : "claimed-by-control.xlsx");
        document_test::sheet_claimed_by_control(through_binary).write(source);
        copies.push_back(saved_through_c(source));
    }
    for (const bool picture : {true, false}) {
        const fs::path source = dir.path / (picture ? "percent-picture.xlsx" : "percent-part.xlsx");
        document_test::write_package(source, document_test::percent_named_package(data, picture));
        copies.push_back(saved_through_c(source));
    }
    // Embedded objects' blocks requiring a prefix bound to no namespace, and one of two choices.
    document_test::package_builder objects = object_note_test::ole_objects_package(false);
    std::string& xml = objects.entries["xl/worksheets/sheet1.xml"];
    xml.insert(xml.find(" xmlns:r="), " xmlns:pe=\"\"");
    xml.replace(xml.find("Requires=\"x14\""), 14, "Requires=\"pe x14\"");
    xml.insert(xml.find("<mc:Fallback>"),
               "<mc:Choice Requires=\"x14\"><oleObject progId=\"Package\" shapeId=\"1025\"/></mc:Choice>");
    const fs::path blocks = dir.path / "object-blocks.xlsx";
    objects.write(blocks);
    copies.push_back(saved_through_c(blocks));
    // Embedded objects' blocks whose fallbacks name each other's shape, both kept.
    const fs::path crossed = dir.path / "object-blocks-crossed.xlsx";
    object_note_test::crossed_fallbacks_package().write(crossed);
    copies.push_back(saved_through_c(crossed));
    return copies;
}

} // namespace

TEST(OpenpyxlReads, WholePackagesAfterSheetDeletionsAndHostileNames)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    std::vector<std::string> args{"openpyxl"};
    for (const whole_copy& copy : whole_copies(dir)) {
        std::string sheets;
        for (const std::string& sheet : copy.sheets)
            sheets += (sheets.empty() ? "" : "|") + sheet;
        args.push_back(copy.path.string() + "=" + sheets);
    }
    const auto checked = run_check("check_package_whole.py", args);
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, WholePackagesAfterSheetDeletionsAndHostileNames)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    std::vector<fs::path> paths;
    std::vector<std::vector<std::string>> sheets;
    for (const whole_copy& copy : whole_copies(dir)) {
        paths.push_back(copy.path);
        sheets.push_back(copy.sheets);
    }
    const fs::path shown = dir.path / "shown";
    fs::create_directories(shown);
    const auto missing = outside_test::convert_to_csv(paths, sheets, shown);
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}
