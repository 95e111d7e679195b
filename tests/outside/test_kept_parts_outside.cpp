#include "outside/outside_tools.h"

#include <algorithm>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "common/zip_test_support.h"
#include "document/kept_id_packages.h"
#include "document/object_note_packages.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// The saved copy of a workbook of tests/document/data, or empty after a failure.
std::string saved_copy(const std::filesystem::path& original, const scratch_dir& dir)
{
    const std::string saved = (dir.path / original.filename()).string();
    xq_document* doc = load_document(original.string().c_str());
    if (!doc) {
        ADD_FAILURE() << original << ": " << api_test::last_message();
        return {};
    }
    EXPECT_EQ(doc_save(doc, saved.c_str()), 1) << original << ": " << api_test::last_message();
    doc_release(doc);
    return saved;
}

const std::filesystem::path document_data =
    std::filesystem::path(XQ_TEST_DATA_DIR).parent_path().parent_path() / "document" / "data";

} // namespace

// Real workbooks with charts, query tables, embedded objects, workbook settings and page
// settings, loaded and saved: openpyxl reads the same from the saved file as from the original.
TEST(OpenpyxlReads, RealWorkbooksKeepWhatTheModelDoesNotHold)
{
    XQ_NEED_OPENPYXL();
    const std::filesystem::path folder =
        std::filesystem::path(XQ_TEST_DATA_DIR).parent_path().parent_path() / "document" / "data" / "real-world";
    for (const char* stem : {"123233_charts", "dataValidationTableRange", "WithEmbeded", "58760", "commentTest",
                             "bug63189", "XSSFSheet.copyRows", "60825"}) {
        const std::string original = (folder / (std::string(stem) + ".xlsx")).string();
        scratch_dir dir;
        const std::string saved = (dir.path / "saved.xlsx").string();
        xq_document* doc = load_document(original.c_str());
        ASSERT_NE(doc, nullptr) << stem << ": " << api_test::last_message();
        EXPECT_EQ(doc_save(doc, saved.c_str()), 1) << stem << ": " << api_test::last_message();
        doc_release(doc);
        const auto checked = run_check("check_kept_parts.py", {"openpyxl", original, saved});
        EXPECT_EQ(checked.status, 0) << stem << ":\n" << checked.output;
    }
}

// Packages whose kept markup names relationships, loaded and saved: the slicer and the custom
// part named in extension lists (also after the sheet before them is deleted), a table's alt
// text, controls and legacy pictures beside ids that name no kept part, ActiveX parts naming
// records the loader skips (also typed application/xml), another XML part kept as bytes naming
// such records, shared strings named in the workbook's extension list once no cell
// uses a string, a slicer list naming a slicer by an empty id, embedded objects with their
// fallback copies (also requiring a prefix bound above their blocks), external records named in
// extension lists and by a control, an ActiveX part naming itself and chartsheets naming a
// worksheet's legacy drawing. openpyxl and LibreOffice open every
// copy.
TEST(OutsideReads, CopiesOfKeptRelationshipIdsOpen)
{
    XQ_NEED_LIBREOFFICE();
    const std::filesystem::path fixtures = std::filesystem::path(XQ_OUTSIDE_SCRIPTS) / ".." / "document" / "data";
    scratch_dir dir;
    struct source {
        std::string stem;
        std::filesystem::path path;
        std::vector<std::string> sheets;
        bool delete_first = false;
        bool clear_strings = false;
    };
    std::vector<source> sources = {
        {"slicer", fixtures / "slicer-relids.xlsx", {"First", "Data"}},
        {"extension", fixtures / "wb-ext-relid.xlsx", {"First", "Data"}},
        {"extension-deleted", fixtures / "wb-ext-relid.xlsx", {"Data"}, true},
        {"table", fixtures / "table-alt-text.xlsx", {"Sheet1"}},
    };
    for (const kept_ids_test::control_case& c : kept_ids_test::control_cases) {
        std::string stem = std::string("controls-") + c.name;
        std::replace(stem.begin(), stem.end(), ' ', '-');
        sources.push_back({stem, dir.path / (stem + "-source.xlsx"), {"Sheet1"}});
        kept_ids_test::controls_package(c).write(sources.back().path);
    }
    sources.push_back({"legacy-pictures", dir.path / "legacy-pictures-source.xlsx", {"Sheet1"}});
    kept_ids_test::legacy_pictures_package().write(sources.back().path);
    for (const kept_ids_test::activex_case& c : kept_ids_test::activex_cases) {
        for (const auto naming : {kept_ids_test::skipped_named_by::control, kept_ids_test::skipped_named_by::font}) {
            std::string stem = std::string("activex-") + c.name +
                               (naming == kept_ids_test::skipped_named_by::font ? "-font" : "");
            std::replace(stem.begin(), stem.end(), ' ', '-');
            sources.push_back({stem, dir.path / (stem + "-source.xlsx"), {"Sheet1"}});
            kept_ids_test::activex_package(c, naming).write(sources.back().path);
        }
    }
    sources.push_back({"activex-typed-xml", dir.path / "activex-typed-xml-source.xlsx", {"Sheet1"}});
    kept_ids_test::activex_package(kept_ids_test::activex_cases[0], kept_ids_test::skipped_named_by::font,
                                   "application/xml")
        .write(sources.back().path);
    sources.push_back({"kept-xml-part", dir.path / "kept-xml-part-source.xlsx", {"Sheet1"}});
    kept_ids_test::kept_xml_part_package("application/xml", true).write(sources.back().path);
    sources.push_back({"strings-cleared", dir.path / "strings-cleared-source.xlsx", {"Sheet1"}, false, true});
    kept_ids_test::strings_named_package().write(sources.back().path);
    sources.push_back({"empty-slicer-id", dir.path / "empty-slicer-id-source.xlsx", {"Sheet1"}});
    kept_ids_test::empty_slicer_id_package().write(sources.back().path);
    sources.push_back({"ole-fallbacks", dir.path / "ole-fallbacks-source.xlsx", {"Sheet1", "Sheet2"}});
    object_note_test::ole_objects_package(false).write(sources.back().path);
    for (const kept_ids_test::external_case& c : kept_ids_test::external_cases) {
        std::string stem = std::string("external-") + c.name;
        std::replace(stem.begin(), stem.end(), ' ', '-');
        sources.push_back({stem, dir.path / (stem + "-source.xlsx"), {"Sheet1"}});
        kept_ids_test::external_records_package(c).write(sources.back().path);
    }
    sources.push_back({"activex-naming-itself", dir.path / "activex-naming-itself-source.xlsx", {"Sheet1"}});
    kept_ids_test::self_named_activex_package(true, true, {"rId2", "rId3", "rId4"}).write(sources.back().path);
    for (const bool first : {false, true}) {
        const std::string stem = first ? "chartsheet-first" : "chartsheet-after";
        sources.push_back({stem, dir.path / (stem + "-source.xlsx"), {"Sheet1"}});
        kept_ids_test::chartsheet_drawing_package("legacyDrawing", false, first).write(sources.back().path);
    }
    // Objects whose blocks require a prefix bound above them, on <oleObjects>.
    document_test::package_builder bound = object_note_test::ole_objects_package(false);
    std::string& bound_sheet = bound.entries["xl/worksheets/sheet1.xml"];
    bound_sheet.replace(bound_sheet.find("<oleObjects>"), 12, "<oleObjects xmlns:pe=\"urn:example:" + std::string(4096, 'n') + "\">");
    for (std::size_t at = bound_sheet.find("Requires=\"x14\""); at != std::string::npos;
         at = bound_sheet.find("Requires=\"x14\"", at))
        bound_sheet.replace(at, 14, "Requires=\"pe\"");
    sources.push_back({"objects-bound-above", dir.path / "objects-bound-above-source.xlsx", {"Sheet1", "Sheet2"}});
    bound.write(sources.back().path);

    std::vector<std::filesystem::path> copies;
    std::vector<std::vector<std::string>> sheets;
    for (const source& s : sources) {
        const std::filesystem::path copy = dir.path / (s.stem + ".xlsx");
        xq_document* doc = load_document(s.path.c_str());
        ASSERT_NE(doc, nullptr) << s.stem << ": " << api_test::last_message();
        if (s.delete_first)
            wb_delete_sheet(doc_get_workbook(doc), 0);
        if (s.clear_strings)
            ws_clear_contents(wb_get_sheet(doc_get_workbook(doc), 0), 1, 1, 1, 1);
        EXPECT_EQ(doc_save(doc, copy.c_str()), 1) << s.stem << ": " << api_test::last_message();
        doc_release(doc);
        copies.push_back(copy);
        sheets.push_back(s.sheets);
    }
    std::vector<std::string> opened = {outside_test::python_with_openpyxl(), "-c",
                                       "import sys, openpyxl\nfor path in sys.argv[1:]:\n"
                                       "    assert openpyxl.load_workbook(path).sheetnames, path"};
    for (const std::filesystem::path& copy : copies)
        opened.push_back(copy.string());
    const auto read = outside_test::run_program(opened);
    EXPECT_EQ(read.status, 0) << read.output;
    const auto missing = outside_test::convert_to_csv(copies, sheets, dir.path);
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

// Strings with phonetic guides, cells showing them and the permissions of a sheet that is not
// protected, loaded and saved: openpyxl reads the same settings and LibreOffice the same texts.
TEST(OpenpyxlReads, PhoneticGuidesAndPermissionsOpenElsewhere)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    std::vector<std::filesystem::path> saved;
    for (const char* name : {"phonetic-guide.xlsx", "phonetic-readings.xlsx"}) {
        const std::filesystem::path original = document_data / name;
        saved.emplace_back(saved_copy(original, dir));
        const auto checked = run_check("check_kept_parts.py", {"openpyxl", original.string(), saved.back().string()});
        EXPECT_EQ(checked.status, 0) << name << ":\n" << checked.output;
    }
    scratch_dir out;
    const auto missing = outside_test::convert_to_csv(saved, {{"Sheet1"}, {"Readings"}}, out.path);
    ASSERT_TRUE(missing.empty()) << missing.back();
    EXPECT_EQ(zip_test::read_file(out.path / "phonetic-guide-Sheet1.csv"), "東京\n");
    EXPECT_EQ(zip_test::read_file(out.path / "phonetic-readings-Readings.csv"), "東京,東京,東京,大阪府,名前\n東京,7,京都,,\n");
}
