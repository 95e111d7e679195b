#include "document/document_support.h"
#include "document/package_builder.h"
#include "document/package_whole.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mta/table/defined_names.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

using document_test::managed_document;
using zip_test::scratch_dir;

namespace {

namespace fs = std::filesystem;

const fs::path data_dir = XQ_TEST_DATA_DIR;

// pivot-sheets.xlsx (make_pivot_sheets.py): Data, Pivot1, Plain, Pivot2, Pivot3, Pivot4; P2 and P3
// share a pivot cache and a slicer cache, the others have their own; Data's formula names Pivot4
// and Plain, the name Total names Pivot3. The expected packages were saved by the library before
// deletions looked their caches up instead of walking the workbook, and each order of the same
// deletions saves them again: a cache, slicer cache and defined name go with their last pivot
// table, a shared one stays and forgets the tables that went.
TEST(PivotSheetDeletion, EveryOrderSavesThePackageDeletionsAlwaysSaved)
{
    struct deletion_case {
        const char* expected;
        std::vector<std::vector<std::string>> orders;
    };
    const deletion_case cases[] = {
        {"pivot-sheets-without-p1-p3-p4.xlsx", {{"Pivot1", "Pivot3", "Pivot4"}, {"Pivot4", "Pivot3", "Pivot1"}}},
        {"pivot-sheets-without-p2-plain.xlsx", {{"Pivot2", "Plain"}, {"Plain", "Pivot2"}}},
        {"pivot-sheets-without-pivots.xlsx",
         {{"Pivot1", "Pivot2", "Pivot3", "Pivot4"}, {"Pivot4", "Pivot3", "Pivot2", "Pivot1"}, {"Pivot3", "Pivot1", "Pivot4", "Pivot2"}}},
    };
    for (const auto& c : cases) {
        const std::map<std::string, std::string> expected = document_test::package_entries(data_dir / c.expected);
        for (const auto& order : c.orders) {
            SCOPED_TRACE(testing::PrintToString(order));
            const scratch_dir dir;
            const fs::path saved = dir.path / "saved.xlsx";
            {
                managed_document doc;
                doc.load((data_dir / "pivot-sheets.xlsx").string().c_str(), false);
                for (const std::string& name : order)
                    EXPECT_TRUE(doc.get_workbook()->delete_sheet(std::string_view(name))) << name;
                doc.save(saved.string().c_str(), xq::file_format_enum::standard_package);
            }
            const std::map<std::string, std::string> entries = document_test::package_entries(saved);
            for (const auto& [name, text] : expected) {
                const auto found = entries.find(name);
                EXPECT_TRUE(found != entries.end() && found->second == text)
                    << name << (found == entries.end() ? " is missing" : " differs:\n" + found->second);
            }
            for (const auto& [name, text] : entries)
                EXPECT_TRUE(expected.contains(name)) << name << " is left";
        }
    }
}

// Sheet1, then a sheet for each kind of text naming it: Formula (A1 =Sheet1!A1*2), Link (a link
// to Sheet1!A1), Valid (a list validation over Sheet1!$A$1:$A$2) and Rule (a conditional format
// Sheet1!$A$1>0); the names Ref (Sheet1!$A$1) and Slicer_x (#N/A).
document_test::package_builder naming_package()
{
    using document_test::ns_main;
    document_test::package_builder package;
    std::string& workbook = package.entries["xl/workbook.xml"];
    workbook.insert(workbook.find("</workbook>"), "<definedNames><definedName name=\"Ref\">Sheet1!$A$1</definedName>"
                                                  "<definedName name=\"Slicer_x\">#N/A</definedName></definedNames>");
    const std::string cell = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>";
    package.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + ns_main + "\">" + cell + "</worksheet>";
    const std::pair<const char*, std::string> sheets[] = {
        {"Formula", "<sheetData><row r=\"1\"><c r=\"A1\"><f>Sheet1!A1*2</f><v>2</v></c></row></sheetData>"},
        {"Link", cell + "<hyperlinks><hyperlink ref=\"A2\" location=\"Sheet1!A1\"/></hyperlinks>"},
        {"Valid", cell + "<dataValidations count=\"1\"><dataValidation type=\"list\" sqref=\"A3\"><formula1>"
                         "Sheet1!$A$1:$A$2</formula1></dataValidation></dataValidations>"},
        {"Rule", cell + "<conditionalFormatting sqref=\"A4\"><cfRule type=\"expression\" priority=\"1\"><formula>"
                        "Sheet1!$A$1&gt;0</formula></cfRule></conditionalFormatting>"},
    };
    int number = 1;
    for (const auto& [name, body] : sheets) {
        const std::string n = std::to_string(++number);
        const std::string id = "rId1" + n;
        workbook.insert(workbook.find("</sheets>"),
                        "<sheet name=\"" + std::string(name) + "\" sheetId=\"" + n + "\" r:id=\"" + id + "\"/>");
        package.add_part("xl/worksheets/sheet" + n + ".xml", "<worksheet xmlns=\"" + ns_main + "\">" + body + "</worksheet>",
                         document_test::ct_sheet, "xl/_rels/workbook.xml.rels", {id, "worksheet", "worksheets/sheet" + n + ".xml"});
    }
    return package;
}

// A deletion or a rename of a sheet visits only the sheets that may name others; every text of a
// loaded sheet naming it still follows, whichever kind the sheet holds alone: formulas, links,
// validations, conditional formats; and the defined names. A name standing for an error
// constant stays as it is.
TEST(PivotSheetDeletion, EveryTextNamingTheSheetFollowsItsRenameOrDeletion)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "renamed");
        const scratch_dir dir;
        const fs::path source = dir.path / "source.xlsx";
        naming_package().write(source);
        managed_document doc;
        doc.load(source.string().c_str(), false);
        xq::workbook_t& workbook = *doc.get_workbook();
        if (deleted)
            ASSERT_TRUE(workbook.delete_sheet(std::string_view("Sheet1")));
        else
            ASSERT_TRUE(workbook.rename_worksheet(0, "New name"));
        const auto sheet = [&](const char* name) -> const xq::worktable_t& {
            return *workbook.get_worksheet(std::string_view(name))->get_active_worktable();
        };
        const xq::mta::defined_name_manager& names = *sheet("Formula").get_defined_name_manager();
        const std::vector<std::string> texts = {
            std::string(sheet("Formula").get_formula_expr(1, 1, nullptr)),
            std::string(sheet("Link").get_hyperlink_manager().location(0)),
            sheet("Valid").data().validations->validations.at(0).formula1,
            sheet("Rule").data().conditional_formats.at(0).rules.at(0).formulas.at(0),
            std::string(names.get_expr(xq::mta::defined_name_key{"Ref", -1})),
        };
        for (const std::string& text : texts) {
            EXPECT_EQ(text.find("Sheet1"), std::string::npos) << text;
            EXPECT_NE(text.find(deleted ? "#REF!" : "New name"), std::string::npos) << text;
        }
        EXPECT_EQ(names.get_expr(xq::mta::defined_name_key{"Slicer_x", -1}), "#N/A");
    }
}

} // namespace
