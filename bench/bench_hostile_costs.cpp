// Costs a hostile package can drive, each as a doubling series: the time per item must stay
// flat as the count doubles. External hyperlinks, rows in descending order and merges and
// comments in shuffled order are loaded, a package of many parts carried as bytes and a workbook
// of many sheets are loaded and saved.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/package_entries.h"
#include "bench/shuffled_rows.h"
#include "common/include/ziputil/zip_archive.h"
#include "xqsheet/document/xml_document.h"

namespace {

namespace fs = std::filesystem;
using xq_bench::scratch;

const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string rels_ns = "http://schemas.openxmlformats.org/package/2006/relationships";

const fs::path& scratch_dir()
{
    static const scratch s("xq_bench_costs_");
    return s.dir;
}

void add_entry(xq::zip_archive& zip, const std::string& name, const std::string& bytes)
{
    zip.add_file_to_zip(name);
    zip.write_file_stream(name, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    zip.close_file_in_zip();
}

std::string relationship(const std::string& id, const std::string& type, const std::string& target, bool external)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"" +
           (external ? " TargetMode=\"External\"" : "") + "/>";
}

// One worksheet holding sheet_xml's content, its relationships file and, below the workbook,
// extra_parts parts of an unknown type carried as bytes, then single_records relationships to
// connections, a kind the workbook holds once: all but the first name entries that stay unread.
// Non-empty comments are the sheet's comments part, the relationship rIdN1 of sheet_rels.
void write_package(const fs::path& path, const std::string& sheet_body, const std::string& sheet_rels,
                   int extra_parts = 0, int single_records = 0, const std::string& comments = "")
{
    xq::zip_archive zip;
    zip.create_zip_file(path.string());
    add_entry(zip, "[Content_Types].xml",
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Default Extension=\"bin\" ContentType=\"application/x-bench\"/>"
              "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
              "spreadsheetml.sheet.main+xml\"/><Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType="
              "\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/><Override PartName="
              "\"/xl/connections/c1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
              "connections+xml\"/><Override PartName=\"/xl/comments1.xml\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.spreadsheetml.comments+xml\"/></Types>");
    add_entry(zip, "_rels/.rels",
              "<Relationships xmlns=\"" + rels_ns + "\">" +
                  relationship("rId1", rel_ns + "/officeDocument", "xl/workbook.xml", false) + "</Relationships>");
    add_entry(zip, "xl/workbook.xml",
              "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns +
                  "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    std::string workbook_rels =
        "<Relationships xmlns=\"" + rels_ns + "\">" + relationship("rId1", rel_ns + "/worksheet", "worksheets/sheet1.xml", false);
    for (int i = 1; i <= extra_parts; ++i)
        workbook_rels += relationship("rIdX" + std::to_string(i), "http://example.com/bench/item",
                                      "items/item" + std::to_string(i) + ".bin", false);
    for (int i = 1; i <= single_records; ++i)
        workbook_rels += relationship("rIdC" + std::to_string(i), rel_ns + "/connections",
                                      "connections/c" + std::to_string(i) + ".xml", false);
    add_entry(zip, "xl/_rels/workbook.xml.rels", workbook_rels + "</Relationships>");
    for (int i = 1; i <= extra_parts; ++i)
        add_entry(zip, "xl/items/item" + std::to_string(i) + ".bin", "item " + std::to_string(i));
    for (int i = 1; i <= single_records; ++i)
        add_entry(zip, "xl/connections/c" + std::to_string(i) + ".xml", "<connections xmlns=\"" + main_ns + "\"/>");
    add_entry(zip, "xl/worksheets/sheet1.xml",
              "<worksheet xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns + "\">" + sheet_body + "</worksheet>");
    if (!comments.empty())
        add_entry(zip, "xl/comments1.xml", comments);
    if (!sheet_rels.empty())
        add_entry(zip, "xl/worksheets/_rels/sheet1.xml.rels",
                  "<Relationships xmlns=\"" + rels_ns + "\">" + sheet_rels + "</Relationships>");
    zip.close_zip_file();
}

void load(benchmark::State& state, const fs::path& path)
{
    for (auto _ : state) {
        xq::xml_document_t document;
        document.set_file_format(xq::file_format_enum::grid_entity);
        document.load(path.c_str(), false);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// N cells each with an external hyperlink of its own relationship.
void BM_LoadExternalHyperlinks(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::string cells = "<sheetData>";
    std::string links = "<hyperlinks>";
    std::string rels;
    for (int i = 1; i <= count; ++i) {
        const std::string row = std::to_string(i);
        cells += "<row r=\"" + row + "\"><c r=\"A" + row + "\"><v>" + row + "</v></c></row>";
        links += "<hyperlink ref=\"A" + row + "\" r:id=\"rId" + row + "\"/>";
        rels += relationship("rId" + row, rel_ns + "/hyperlink", "https://example.com/" + row, true);
    }
    const fs::path path = scratch_dir() / "links.xlsx";
    write_package(path, cells + "</sheetData>" + links + "</hyperlinks>", rels);
    load(state, path);
}
BENCHMARK(BM_LoadExternalHyperlinks)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond);

// N rows of one cell, the last row first.
void BM_LoadDescendingRows(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::string cells = "<sheetData>";
    for (int i = count; i >= 1; --i) {
        const std::string row = std::to_string(i);
        cells += "<row r=\"" + row + "\"><c r=\"A" + row + "\"><v>" + row + "</v></c></row>";
    }
    const fs::path path = scratch_dir() / "descending.xlsx";
    write_package(path, cells + "</sheetData>", "");
    load(state, path);
}
BENCHMARK(BM_LoadDescendingRows)->RangeMultiplier(2)->Range(100000, 800000)->Unit(benchmark::kMillisecond);

// Loading a package that carries N parts of an unknown type below its workbook.
void BM_LoadManyParts(benchmark::State& state)
{
    const fs::path path = scratch_dir() / "parts-load.xlsx";
    write_package(path, "<sheetData/>", "", static_cast<int>(state.range(0)));
    load(state, path);
}
BENCHMARK(BM_LoadManyParts)->RangeMultiplier(2)->Range(6250, 50000)->Unit(benchmark::kMillisecond);

// Loading N parts of an unknown type followed by N relationships to a kind held once.
void BM_LoadRepeatedSingleKind(benchmark::State& state)
{
    const fs::path path = scratch_dir() / "single-kind.xlsx";
    const auto count = static_cast<int>(state.range(0));
    write_package(path, "<sheetData/>", "", count, count);
    load(state, path);
}
BENCHMARK(BM_LoadRepeatedSingleKind)->RangeMultiplier(2)->Range(3125, 25000)->Unit(benchmark::kMillisecond);

// Saving a loaded package that carries N parts of an unknown type below its workbook.
void BM_SaveManyParts(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const fs::path path = scratch_dir() / "parts.xlsx";
    write_package(path, "<sheetData/>", "", count);
    xq::xml_document_t document;
    document.set_file_format(xq::file_format_enum::grid_entity);
    document.load(path.c_str(), false);
    const fs::path saved = scratch_dir() / "parts-saved.xlsx";
    for (auto _ : state)
        document.save(saved.c_str(), xq::file_format_enum::standard_package);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SaveManyParts)->RangeMultiplier(2)->Range(6250, 50000)->Unit(benchmark::kMillisecond);

// N merges of A:B on one row each, the rows shuffled.
void BM_LoadShuffledMerges(benchmark::State& state)
{
    std::string merges = "<sheetData/><mergeCells>";
    for (const int row : xq_bench::shuffled_rows(static_cast<int>(state.range(0))))
        merges += "<mergeCell ref=\"A" + std::to_string(row) + ":B" + std::to_string(row) + "\"/>";
    const fs::path path = scratch_dir() / "merges.xlsx";
    write_package(path, merges + "</mergeCells>", "");
    load(state, path);
}
BENCHMARK(BM_LoadShuffledMerges)->RangeMultiplier(2)->Range(25000, 100000)->Unit(benchmark::kMillisecond);

// N comments on cells of column A, the rows shuffled.
void BM_LoadShuffledComments(benchmark::State& state)
{
    std::string comments = "<comments xmlns=\"" + main_ns + "\"><authors><author>a</author></authors><commentList>";
    for (const int row : xq_bench::shuffled_rows(static_cast<int>(state.range(0))))
        comments += "<comment ref=\"A" + std::to_string(row) + "\" authorId=\"0\"><text><t>c</t></text></comment>";
    const fs::path path = scratch_dir() / "comments.xlsx";
    write_package(path, "<sheetData/>", relationship("rIdN1", rel_ns + "/comments", "../comments1.xml", false), 0, 0,
                  comments + "</commentList></comments>");
    load(state, path);
}
BENCHMARK(BM_LoadShuffledComments)->RangeMultiplier(2)->Range(12500, 50000)->Unit(benchmark::kMillisecond);

// One embedded object inside N compatibility blocks nested in each other's choice, each choice
// requiring x14, bound with mc on the objects' element above them all; with the second argument
// 1, each block also binds a prefix of its own, so that the bindings in scope grow with the depth.
void BM_LoadNestedCompatibilityBlocks(benchmark::State& state)
{
    const auto depth = static_cast<std::size_t>(state.range(0));
    const bool own_bindings = state.range(1) != 0;
    std::string objects = "<sheetData/><oleObjects xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/"
                          "2006\" xmlns:x14=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/main\">";
    objects.reserve(depth * 100);
    for (std::size_t i = 0; i < depth; ++i)
        objects += "<mc:AlternateContent" + (own_bindings ? " xmlns:b" + std::to_string(i) + "=\"urn:b\"" : "") +
                   "><mc:Choice Requires=\"x14\">";
    objects += "<oleObject progId=\"Package\" shapeId=\"1025\"/>";
    for (std::size_t i = 0; i < depth; ++i)
        objects += "</mc:Choice></mc:AlternateContent>";
    const fs::path path = scratch_dir() / "nested-blocks.xlsx";
    write_package(path, objects + "</oleObjects>", "");
    load(state, path);
}
BENCHMARK(BM_LoadNestedCompatibilityBlocks)
    ->ArgsProduct({{2500, 5000, 10000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A workbook of N sheets named Sheet1 to SheetN, each holding one number and a print area of
// its own, as spreadsheet programs write them.
void write_sheets_package(const fs::path& path, int count)
{
    xq::zip_archive zip;
    zip.create_zip_file(path.string());
    const std::string sml = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    std::string types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                        "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + sml + "sheet.main+xml\"/>";
    std::string sheets = "<sheets>";
    std::string names = "<definedNames>";
    std::string rels = "<Relationships xmlns=\"" + rels_ns + "\">";
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"" + sml + "worksheet+xml\"/>";
        sheets += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        names += "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"" + std::to_string(i - 1) + "\">Sheet" + n +
                 "!$A$1:$B$2</definedName>";
        rels += relationship("rId" + n, rel_ns + "/worksheet", "worksheets/sheet" + n + ".xml", false);
    }
    add_entry(zip, "[Content_Types].xml", types + "</Types>");
    add_entry(zip, "_rels/.rels",
              "<Relationships xmlns=\"" + rels_ns + "\">" +
                  relationship("rId1", rel_ns + "/officeDocument", "xl/workbook.xml", false) + "</Relationships>");
    add_entry(zip, "xl/workbook.xml",
              "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns + "\">" + sheets + "</sheets>" + names +
                  "</definedNames></workbook>");
    add_entry(zip, "xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    for (int i = 1; i <= count; ++i)
        add_entry(zip, "xl/worksheets/sheet" + std::to_string(i) + ".xml",
                  "<worksheet xmlns=\"" + main_ns + "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>" +
                      std::to_string(i) + "</v></c></row></sheetData></worksheet>");
    zip.close_zip_file();
}

// Loading and saving a workbook of N sheets: every sheet part is matched to its entry of the
// sheet list, and numbered by its place in it.
void BM_LoadAndSaveSheets(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const fs::path path = scratch_dir() / "sheets.xlsx";
    const fs::path saved = scratch_dir() / "sheets-saved.xlsx";
    write_sheets_package(path, count);
    for (auto _ : state) {
        xq::xml_document_t document;
        document.set_file_format(xq::file_format_enum::grid_entity);
        document.load(path.c_str(), false);
        document.save(saved.c_str(), xq::file_format_enum::standard_package);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadAndSaveSheets)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
