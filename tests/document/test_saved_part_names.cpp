#include "document/document_support.h"
#include "document/package_builder.h"
#include "document/package_integrity.h"
#include "support/last_message.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/parts/part.h"

using document_test::managed_document;
using document_test::matches;
using document_test::saved_package;

namespace {

namespace fs = std::filesystem;

// The entries of a package that stand for parts: neither relationships files nor content types.
std::set<std::string> part_entries(const fs::path& path)
{
    std::set<std::string> names;
    for (const std::string& name : saved_package(path).names)
        if (!name.ends_with(".rels") && name != "[Content_Types].xml")
            names.insert(name);
    return names;
}

// Every part below the container with a read id: loaded parts must have been saved under the
// name they were read from; the names of parts made new are gathered.
void check_saved_names(const xq::part_container& parts, std::set<std::string>& made_new)
{
    for (const auto& part : parts) {
        if (part->get_read_id()) {
            if (part->loaded_name().empty())
                made_new.insert(part->get_target());
            else
                EXPECT_EQ(part->get_target(), part->loaded_name());
        }
        check_saved_names(part->get_child_parts(), made_new);
    }
}

std::string data(const std::string& name)
{
    return std::string(XQ_TEST_DATA_DIR) + "/" + name;
}

// Every workbook the repository's tests hold (the shared real and hostile files among them),
// sorted so that a failure names the same file on every run; a copy in another folder is
// checked once.
std::vector<fs::path> every_test_workbook()
{
    std::vector<fs::path> files;
    const fs::path tests = fs::path(XQ_TEST_DATA_DIR).parent_path().parent_path();
    for (const auto& entry : fs::recursive_directory_iterator(tests))
        if (entry.is_regular_file() && entry.path().extension() == ".xlsx")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::set<std::string> seen;
    std::erase_if(files, [&](const fs::path& file) { return !seen.insert(zip_test::read_file(file)).second; });
    return files;
}

// A loaded workbook is saved with the part names it was read with, as a whole package (see
// package_faults), and what was saved loads and saves again to the same bytes. Files the
// library refuses to load are passed over.
TEST(SavedPartNames, EveryWorkbookOfTheTestsKeepsItsPartNamesAndSavesTheSameBytesAgain)
{
    const zip_test::scratch_dir dir;
    const fs::path once = dir.path / "once.xlsx";
    const fs::path again = dir.path / "again.xlsx";
    std::size_t loaded = 0;
    for (const fs::path& file : every_test_workbook()) {
        SCOPED_TRACE(file.string());
        std::set<std::string> made_new;
        {
            managed_document doc;
            try {
                doc.load(file.string().c_str(), false);
            } catch (const std::exception&) {
                continue;
            }
            ++loaded;
            doc.save(once.string().c_str(), xq::file_format_enum::standard_package);
            check_saved_names(doc.root_container(), made_new);
        }
        // A name the source did not hold is one of a part made new, never a loaded part renamed.
        const std::set<std::string> source = part_entries(file);
        for (const std::string& name : part_entries(once))
            EXPECT_TRUE(source.contains(name) || made_new.contains(name)) << name;
        EXPECT_EQ(document_test::package_faults(once), std::vector<std::string>());

        managed_document reloaded;
        reloaded.load(once.string().c_str(), false);
        reloaded.save(again.string().c_str(), xq::file_format_enum::standard_package);
        EXPECT_TRUE(zip_test::read_file(once) == zip_test::read_file(again)) << "the second load and save differs";
    }
    EXPECT_GE(loaded, 35u);
}

// The target of the record of that type in a relationships file, resolved from the folder.
std::string target_of(saved_package& saved, const std::string& rels, const std::string& folder,
                      const std::string& type)
{
    const std::vector<std::string> found =
        matches(saved.text(rels), "Type=\"[^\"]*/" + type + "\" Target=\"([^\"]*)\"");
    return found.size() == 1 ? document_test::resolved(folder, found[0]) : "";
}

// LibreOffice's two pivot tables over two caches: each cache keeps its folder below xl/ and its
// number, beside its records and reached from its own pivot table.
TEST(SavedPartNames, PivotCachesKeepTheirFolderAndNumbersBesideTheirRecords)
{
    const zip_test::scratch_dir dir;
    const fs::path file = dir.path / "saved.xlsx";
    {
        managed_document doc;
        doc.load(data("lo-two-pivot-caches.xlsx").c_str(), false);
        doc.save(file.string().c_str(), xq::file_format_enum::standard_package);
    }
    saved_package saved(file);
    for (const std::string n : {"1", "2"}) {
        SCOPED_TRACE(n);
        const std::string definition = "xl/pivotCache/pivotCacheDefinition" + n + ".xml";
        ASSERT_TRUE(saved.has(definition));
        EXPECT_EQ(target_of(saved, "xl/pivotCache/_rels/pivotCacheDefinition" + n + ".xml.rels", "xl/pivotCache/",
                            "pivotCacheRecords"),
                  "xl/pivotCache/pivotCacheRecords" + n + ".xml");
        EXPECT_TRUE(saved.has("xl/pivotCache/pivotCacheRecords" + n + ".xml"));
        EXPECT_EQ(target_of(saved, "xl/pivotTables/_rels/pivotTable" + n + ".xml.rels", "xl/pivotTables/",
                            "pivotCacheDefinition"),
                  definition);
    }
    for (const std::string& name : saved.names)
        EXPECT_TRUE(name.starts_with("xl/") || name.starts_with("docProps/") || name.starts_with("_rels/") ||
                    name == "[Content_Types].xml")
            << name;
}

// A sheet made new takes the next free name: never one a loaded part holds, in any letter case.
TEST(SavedPartNames, APartMadeNewLeavesTheLoadedNamesToTheirParts)
{
    for (const std::string loaded : {"xl/worksheets/sheet2.xml", "xl/worksheets/Sheet2.xml"}) {
        SCOPED_TRACE(loaded);
        document_test::package_builder package;
        package.entries.erase("xl/worksheets/sheet1.xml");
        package.entries[loaded] = "<worksheet xmlns=\"" + document_test::ns_main + "\"><sheetData/></worksheet>";
        package.overrides.clear();
        package.override_type("xl/workbook.xml",
                              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
        package.override_type("xl/sharedStrings.xml",
                              "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
        package.override_type(loaded, document_test::ct_sheet);
        package.entries["xl/_rels/workbook.xml.rels"] = package.rels(
            {{"rId1", "worksheet", loaded.substr(3)}, {"rId3", "sharedStrings", "sharedStrings.xml"}});
        const zip_test::scratch_dir dir;
        const fs::path source = dir.path / "source.xlsx";
        const fs::path file = dir.path / "saved.xlsx";
        package.write(source);
        {
            managed_document doc;
            doc.load(source.string().c_str(), false);
            // Second on the tabs, where the generated name would be sheet2.xml.
            xq::worksheet_t* added = doc.get_workbook()->add_worksheet("Added", 1);
            ASSERT_NE(added, nullptr);
            ASSERT_NE(added->add_worktable({0, 0, 0, 0}), nullptr);
            doc.save(file.string().c_str(), xq::file_format_enum::standard_package);
        }
        saved_package saved(file);
        EXPECT_TRUE(saved.has(loaded));
        EXPECT_TRUE(saved.has("xl/worksheets/sheet3.xml"));
        EXPECT_EQ(matches(saved.text("xl/_rels/workbook.xml.rels"), "Target=\"(worksheets/[^\"]*)\""),
                  (std::vector<std::string>{loaded.substr(3), "worksheets/sheet3.xml"}));
    }
}

// Relationships to the entries that describe the package make no parts: the save writes those
// entries once, and what it saved loads again to the same bytes.
TEST(SavedPartNames, RelationshipsToTheEntriesThatDescribeThePackageAreSkipped)
{
    for (const std::string target : {"../[Content_Types].xml", "_rels/workbook.xml.rels"}) {
        SCOPED_TRACE(target);
        document_test::package_builder package;
        package.add_record("xl/_rels/workbook.xml.rels", {"rId10", "http://example.com/kept", target});
        const zip_test::scratch_dir dir;
        const fs::path source = dir.path / "source.xlsx";
        const fs::path once = dir.path / "once.xlsx";
        const fs::path again = dir.path / "again.xlsx";
        package.write(source);
        {
            managed_document doc;
            doc.load(source.string().c_str(), false);
            EXPECT_EQ(last_message(), "The part " + target +
                                          " named in xl/_rels/workbook.xml.rels is an entry of the package's own: "
                                          "the reference is skipped.");
            doc.save(once.string().c_str(), xq::file_format_enum::standard_package);
        }
        const std::vector<std::string> names = saved_package(once).names;
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        managed_document reloaded;
        reloaded.load(once.string().c_str(), false);
        reloaded.save(again.string().c_str(), xq::file_format_enum::standard_package);
        EXPECT_TRUE(zip_test::read_file(once) == zip_test::read_file(again));
    }
}

// A part made new below the workbook of a kind whose folder is relative to a deeper parent stays
// inside xl/; custom XML, whose folder is meant from the workbook, stays at the top.
TEST(SavedPartNames, APartMadeNewBelowTheWorkbookGetsItsConventionalFolder)
{
    struct folder_case {
        const char* type;
        const char* name;
    };
    const folder_case cases[] = {
        {"pivotCacheDefinition", "xl/pivotCache/pivotCacheDefinition1.xml"},
        {"customXml", "customXML/item1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const zip_test::scratch_dir dir;
        const fs::path file = dir.path / "saved.xlsx";
        managed_document doc;
        ASSERT_TRUE(doc.create_blank_document());
        ASSERT_NE(doc.get_workbook()->add_worksheet("Sheet1", UINT64_MAX)->add_worktable({0, 0, 0, 0}), nullptr);
        ASSERT_NE(doc.get_workbook_part()->create_child_part(document_test::rel_doc + c.type, nullptr), nullptr);
        doc.save(file.string().c_str(), xq::file_format_enum::standard_package);
        EXPECT_TRUE(saved_package(file).has(c.name));
    }
}

} // namespace

// Sheets whose relationships and files run the other way round from their tabs, each holding
// its tab number in A1 and a print area of its own: every sheet keeps its file, its entry, its
// cell and its name, whatever the number of sheets (they are bound and numbered by lookups).
TEST(SavedPartNames, ManySheetsKeepTheirFilesEntriesAndLocalNames)
{
    const int count = 300;
    // The builder's sheet1.xml is the last tab's file; its shared strings go unreferenced.
    document_test::package_builder package;
    std::string sheets;
    std::string names;
    std::vector<document_test::package_builder::record> records;
    for (int tab = 1; tab <= count; ++tab) {
        const std::string n = std::to_string(tab);
        const std::string file = "worksheets/sheet" + std::to_string(count + 1 - tab) + ".xml";
        sheets += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        names += "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"" + std::to_string(tab - 1) + "\">Sheet" + n +
                 "!$A$1:$B$2</definedName>";
        records.insert(records.begin(), {"rId" + n, "worksheet", file});
        package.entries["xl/" + file] = "<worksheet xmlns=\"" + document_test::ns_main +
                                        "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>" + n +
                                        "</v></c></row></sheetData></worksheet>";
        if (tab != count)
            package.override_type("xl/" + file, document_test::ct_sheet);
    }
    package.entries["xl/workbook.xml"] = "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
                                         document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
                                         "\"><sheets>" + sheets + "</sheets><definedNames>" + names +
                                         "</definedNames></workbook>";
    package.entries["xl/_rels/workbook.xml.rels"] = package.rels(records);
    const zip_test::scratch_dir dir;
    const fs::path source = dir.path / "source.xlsx";
    const fs::path file = dir.path / "saved.xlsx";
    package.write(source);
    {
        managed_document doc;
        doc.load(source.string().c_str(), false);
        const xq::workbook_t& workbook = *doc.get_workbook();
        ASSERT_EQ(workbook.get_worksheet_count(), static_cast<std::uint64_t>(count));
        for (int tab = 1; tab <= count; ++tab) {
            const xq::worksheet_t* sheet = workbook.get_worksheet(static_cast<std::uint64_t>(tab - 1));
            ASSERT_NE(sheet, nullptr) << tab;
            EXPECT_EQ(sheet->part_().loaded_name(), "xl/worksheets/sheet" + std::to_string(count + 1 - tab) + ".xml");
            EXPECT_EQ(workbook.get_worksheet_index(sheet), tab - 1);
        }
        doc.save(file.string().c_str(), xq::file_format_enum::standard_package);
    }
    saved_package saved(file);
    const std::string workbook = saved.text("xl/workbook.xml");
    const std::string rels = saved.text("xl/_rels/workbook.xml.rels");
    std::map<std::string, std::string> targets;
    const std::regex record("Id=\"([^\"]*)\" Type=\"[^\"]*\" Target=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(rels.begin(), rels.end(), record); it != std::sregex_iterator(); ++it)
        targets[(*it)[1].str()] = (*it)[2].str();
    const std::regex entry("<sheet r:id=\"([^\"]*)\" sheetId=\"[0-9]+\" name=\"([^\"]*)\"");
    int tab = 0;
    for (auto it = std::sregex_iterator(workbook.begin(), workbook.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::string n = std::to_string(++tab);
        SCOPED_TRACE(n);
        EXPECT_EQ((*it)[2].str(), "Sheet" + n);
        const std::string sheet_file = "worksheets/sheet" + std::to_string(count + 1 - tab) + ".xml";
        EXPECT_EQ(targets[(*it)[1].str()], sheet_file);
        EXPECT_NE(saved.text("xl/" + sheet_file).find("<v>" + n + "</v>"), std::string::npos);
        EXPECT_NE(workbook.find("localSheetId=\"" + std::to_string(tab - 1) + "\">Sheet" + n + "!$A$1:$B$2<"),
                  std::string::npos);
    }
    EXPECT_EQ(tab, count);
}
