// Sheets each holding one value in a far-right column: memory and a row insert must follow the
// cells the sheets hold, not the index of their last column, and so must a merge, a column format
// or a column insert reaching that column, loaded or edited.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "api/include/xqcells/xqcells.h"
#include "bench/heap_in_use.h"
#include "common/include/ziputil/zip_archive.h"

namespace {

constexpr int last_col = 16384;

double megabytes_since(std::int64_t before)
{
    return double(xq_bench::heap_in_use() - before) / (1024.0 * 1024.0);
}

// N sheets with a number at XFC1; reports the heap they take and times a row insert on each.
void BM_FarColumnSheets(benchmark::State& state)
{
    const auto sheets = static_cast<int>(state.range(0));
    double megabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t before = xq_bench::heap_in_use();
        xq_document* doc = create_document();
        xq_workbook* wb = doc_get_workbook(doc);
        std::vector<xq_worksheet*> all;
        for (int s = 1; s <= sheets; ++s) {
            xq_worksheet* ws = wb_add_worksheet(wb, ("Sheet" + std::to_string(s)).c_str());
            ws_set_num(ws, 1, 16383, 1);
            all.push_back(ws);
        }
        megabytes = megabytes_since(before);
        state.ResumeTiming();
        for (xq_worksheet* ws : all)
            ws_insert_row(ws, 1, 1);
        state.PauseTiming();
        doc_release(doc);
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = megabytes;
    state.SetItemsProcessed(state.iterations() * sheets);
}
BENCHMARK(BM_FarColumnSheets)->Arg(25)->Arg(50)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);

void add_entry(xq::zip_archive& zip, const std::string& name, const std::string& bytes)
{
    zip.add_file_to_zip(name);
    zip.write_file_stream(name, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    zip.close_file_in_zip();
}

// N sheets each with a number at XFD1 under the merge A1:XFD1.
void write_merged_package(const std::string& path, int sheets)
{
    const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string sheet_type = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
    std::string types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
                        "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/xl/"
                        "workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
                        "sheet.main+xml\"/>";
    std::string book = "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns + "\"><sheets>";
    std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    xq::zip_archive zip;
    zip.create_zip_file(path);
    for (int s = 1; s <= sheets; ++s) {
        const std::string n = std::to_string(s);
        const std::string part = "worksheets/sheet" + n + ".xml";
        types += "<Override PartName=\"/xl/" + part + "\" ContentType=\"" + sheet_type + "\"/>";
        book += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel_ns + "/worksheet\" Target=\"" + part + "\"/>";
        add_entry(zip, "xl/" + part,
                  "<worksheet xmlns=\"" + main_ns + "\"><sheetData><row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>"
                  "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"A1:XFD1\"/></mergeCells></worksheet>");
    }
    add_entry(zip, "[Content_Types].xml", types + "</Types>");
    add_entry(zip, "_rels/.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
              "Id=\"rId1\" Type=\"" + rel_ns + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    add_entry(zip, "xl/workbook.xml", book + "</sheets></workbook>");
    add_entry(zip, "xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    zip.close_zip_file();
}

// Loads N sheets each with a number at XFD1 under the merge A1:XFD1, and saves them; reports the
// heap the loaded document takes.
void BM_FarColumnMergedSheetsLoad(benchmark::State& state)
{
    const auto sheets = static_cast<int>(state.range(0));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("xq_far_merged_" + std::to_string(::getpid()) + ".xlsx")).string();
    const std::string saved = path + ".saved.xlsx";
    write_merged_package(path, sheets);
    double megabytes = 0;
    for (auto _ : state) {
        const std::int64_t before = xq_bench::heap_in_use();
        xq_document* doc = load_document(path.c_str());
        megabytes = megabytes_since(before);
        if (!doc || !doc_save(doc, saved.c_str()))
            state.SkipWithError(run_msg());
        doc_release(doc);
    }
    std::filesystem::remove(path);
    std::filesystem::remove(saved);
    state.counters["heap_MB"] = megabytes;
    state.SetItemsProcessed(state.iterations() * sheets);
}
BENCHMARK(BM_FarColumnMergedSheetsLoad)->Arg(100)->Arg(400)->Iterations(3)->Unit(benchmark::kMillisecond);

// N sheets each with numbers at XFC1 and XFC2, then edited: a column inserted at A (they move to
// XFD1 and XFD2), a merge across row 5, a bold format on every column; reports the heap the
// document takes after the edits, and times them.
void BM_FarColumnMergedSheetsEdits(benchmark::State& state)
{
    const auto sheets = static_cast<int>(state.range(0));
    double megabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t before = xq_bench::heap_in_use();
        xq_document* doc = create_document();
        xq_workbook* wb = doc_get_workbook(doc);
        std::vector<xq_worksheet*> all;
        for (int s = 1; s <= sheets; ++s) {
            xq_worksheet* ws = wb_add_worksheet(wb, ("Sheet" + std::to_string(s)).c_str());
            ws_set_num(ws, 1, last_col - 1, 1);
            ws_set_num(ws, 2, last_col - 1, 2);
            all.push_back(ws);
        }
        state.ResumeTiming();
        for (xq_worksheet* ws : all) {
            ws_insert_col(ws, 1, 1);
            ws_merge(ws, 5, 1, 5, last_col);
            xq_style* style = ws_cell_style(ws, 1, 1);
            style_set_bold(style, 1);
            ws_set_col_style(ws, 1, last_col, style);
        }
        state.PauseTiming();
        megabytes = megabytes_since(before);
        doc_release(doc);
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = megabytes;
    state.SetItemsProcessed(state.iterations() * sheets);
}
BENCHMARK(BM_FarColumnMergedSheetsEdits)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
