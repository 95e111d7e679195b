#include "document/document_support.h"
#include "document/package_builder.h"
#include "document/package_whole.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "mta/table/defined_names.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

using document_test::managed_document;
using document_test::saved_package;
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

// The package with those of its sheets in that tab order, read in that order, after the
// workbook's relationship given first (none when empty); the other sheets are left out.
std::map<std::string, std::string> reordered(std::map<std::string, std::string> entries,
                                             const std::vector<std::string>& order, const std::string& first_id)
{
    std::string& workbook = entries["xl/workbook.xml"];
    const std::size_t start = workbook.find("<sheets>") + 8;
    const std::size_t end = workbook.find("</sheets>");
    const std::string listed = workbook.substr(start, end - start);
    std::map<std::string, std::string> sheets;
    std::map<std::string, std::string> sheet_ids;
    const std::regex sheet("<sheet name=\"([^\"]*)\"[^>]* r:id=\"([^\"]*)\"/>");
    for (std::sregex_iterator it(listed.begin(), listed.end(), sheet), last; it != last; ++it) {
        sheets[(*it)[1].str()] = it->str();
        sheet_ids[(*it)[2].str()] = (*it)[1].str();
    }
    std::string tabs;
    for (const std::string& name : order)
        tabs += sheets.at(name);
    workbook.replace(start, end - start, tabs);

    std::string& rels = entries["xl/_rels/workbook.xml.rels"];
    std::map<std::string, std::string> sheet_records;
    std::string first;
    std::string others;
    const std::regex record("<Relationship Id=\"([^\"]*)\"[^>]*/>");
    for (std::sregex_iterator it(rels.begin(), rels.end(), record), last; it != last; ++it) {
        const std::string id = (*it)[1].str();
        if (sheet_ids.contains(id))
            sheet_records[sheet_ids[id]] = it->str();
        else
            (id == first_id ? first : others) += it->str();
    }
    std::string records = first;
    for (const std::string& name : order)
        records += sheet_records.at(name);
    rels = document_test::package_builder::rels({});
    rels.insert(rels.rfind("</Relationships>"), records + others);
    return entries;
}

// Saves the document and checks the copy: holding the pivot cache with its records and the slicer
// and timeline caches exactly while a pivot sheet is left, and whole when asked.
void expect_saved(managed_document& doc, const fs::path& path, const std::vector<std::string>& left, bool whole)
{
    doc.save(path.string().c_str(), xq::file_format_enum::standard_package);
    if (whole)
        for (const std::string& fault : document_test::package_faults(path))
            ADD_FAILURE() << fault;
    const bool pivots = std::ranges::any_of(left, [](const std::string& name) { return name.starts_with("Pivot"); });
    const saved_package saved(path);
    for (const char* part : {"xl/pivotCache/pivotCacheDefinition", "xl/pivotCache/pivotCacheRecords",
                             "xl/slicerCaches/slicerCache", "xl/timelineCaches/timelineCache"})
        EXPECT_EQ(std::ranges::any_of(saved.names, [&](const std::string& name) { return name.starts_with(part); }), pivots)
            << part << " with " << testing::PrintToString(left) << " left";
}

// The package of filter_naming_pivot_cache_package (sheets First, Data and Pivot; or Data, Pivot
// and Pivot2, whose pivot tables share the cache and both filters), with its sheets in every tab
// order and read in that order, the filter cache read before them or after: each sheet deleted
// first, then the others in tab order but the last. What a deletion frees, nothing left points
// into (the sanitizer build tells), and the copies saved after the first and the last deletion
// hold the caches while a pivot table is left; in the package's own order, the first copy is
// whole.
void delete_every_sheet_beside_a_filter_naming_the_pivot_cache(bool timeline, bool second_table)
{
    const scratch_dir dir;
    const fs::path source = dir.path / "source.xlsx";
    const fs::path saved = dir.path / "saved.xlsx";
    const std::map<std::string, std::string> entries =
        document_test::filter_naming_pivot_cache_package(data_dir, timeline, second_table);
    for (const bool filter_first : {false, true}) {
        const std::vector<std::string> own_order = second_table ? std::vector<std::string>{"Data", "Pivot", "Pivot2"}
                                                                : std::vector<std::string>{"First", "Data", "Pivot"};
        std::vector<std::string> order = own_order;
        std::ranges::sort(order);
        do {
            document_test::write_package(source, reordered(entries, order, !filter_first ? "" : timeline ? "rId10" : "rId9"));
            for (const std::string& first : order) {
                SCOPED_TRACE(testing::PrintToString(order) + " deleting " + first +
                             (filter_first ? ", the filter cache read first" : ""));
                std::vector<std::string> left = order;
                left.erase(std::ranges::find(left, first));
                managed_document doc;
                doc.load(source.string().c_str(), false);
                ASSERT_TRUE(doc.get_workbook()->delete_sheet(std::string_view(first)));
                expect_saved(doc, saved, left, order == own_order);
                while (left.size() > 1) {
                    ASSERT_TRUE(doc.get_workbook()->delete_sheet(std::string_view(left.front())));
                    left.erase(left.begin());
                }
                expect_saved(doc, saved, left, false);
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

} // namespace

TEST(PivotSheetDeletion, EverySheetDeletedBesideASlicerCacheNamingThePivotCache)
{
    delete_every_sheet_beside_a_filter_naming_the_pivot_cache(false, false);
}

TEST(PivotSheetDeletion, EverySheetDeletedBesideASlicerCacheNamingTheCacheOfTwoPivotTables)
{
    delete_every_sheet_beside_a_filter_naming_the_pivot_cache(false, true);
}

TEST(PivotSheetDeletion, EverySheetDeletedBesideATimelineCacheNamingThePivotCache)
{
    delete_every_sheet_beside_a_filter_naming_the_pivot_cache(true, false);
}

TEST(PivotSheetDeletion, EverySheetDeletedBesideATimelineCacheNamingTheCacheOfTwoPivotTables)
{
    delete_every_sheet_beside_a_filter_naming_the_pivot_cache(true, true);
}
