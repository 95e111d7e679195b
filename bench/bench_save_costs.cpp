// Costs of saving that must grow with what is saved, each as a doubling series: the time per
// item must stay flat as the count doubles, whatever order the cells' columns come in.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "api/include/xqcells/xqcells.h"
#include "common/include/ziputil/zip_archive.h"

namespace {

namespace fs = std::filesystem;

const int last_col = 16384;

std::int64_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

fs::path scratch(const std::string& name)
{
    return fs::temp_directory_path() / ("xq_bench_" + name + "_" + std::to_string(::getpid()) + ".xlsx");
}

// A document of one sheet, released at the end of the scope.
struct sheet_document {
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
    ~sheet_document() { doc_release(doc); }
};

void save_repeatedly(benchmark::State& state, xq_document* doc, const std::string& name, std::int64_t items)
{
    const fs::path path = scratch(name);
    for (auto _ : state)
        doc_save(doc, path.c_str());
    state.counters["file_kib"] = static_cast<double>(fs::file_size(path)) / 1024;
    fs::remove(path);
    state.SetItemsProcessed(state.iterations() * items);
}

// Rows 1..N of one cell each, in a column that jumps about: row i holds its cell in column
// (i * 7919) mod 16384 + 1, so that every column's rows lie among every other column's.
void BM_SaveJumpingColumnRows(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    sheet_document sheet;
    for (int row = 1; row <= rows; ++row)
        ws_set_num(sheet.ws, row, static_cast<int>((std::int64_t{row} * 7919) % last_col) + 1, row);
    save_repeatedly(state, sheet.doc, "jumping", rows);
}
BENCHMARK(BM_SaveJumpingColumnRows)->RangeMultiplier(2)->Range(131072, 1048576)->Unit(benchmark::kMillisecond);

// N cells in bands of 64, one every other row, a column each: with the second argument 1 the
// bands descend as the column rises (column 1 holds the lowest band), with 0 they rise. 524,288
// cells fill the sheet to its last row.
void BM_SaveColumnBands(benchmark::State& state)
{
    const auto cells = static_cast<int>(state.range(0));
    const bool descending = state.range(1) != 0;
    const int band = 64;
    const int columns = cells / band;
    sheet_document sheet;
    for (int col = 1; col <= columns; ++col) {
        const int place = descending ? columns - col : col - 1;
        for (int at = 0; at < band; ++at)
            ws_set_num(sheet.ws, place * band * 2 + at * 2 + 1, col, at);
    }
    save_repeatedly(state, sheet.doc, "bands", cells);
}
BENCHMARK(BM_SaveColumnBands)
    ->ArgsProduct({{65536, 131072, 262144, 524288}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

void add_entry(xq::zip_archive& zip, const std::string& name, std::string_view bytes)
{
    const std::size_t piece = 65536;
    zip.add_file_to_zip(name);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t n = std::min(piece, bytes.size() - at);
        zip.write_file_stream(name, bytes.data() + at, static_cast<std::uint32_t>(n));
    }
    zip.close_file_in_zip();
}

// The smallest PNG the picture probe takes: its signature and a header of 16 x 16 pixels.
std::string small_png()
{
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0,    0,   0,   16,  0,    0,    0,    16,   0};
    return {reinterpret_cast<const char*>(bytes), sizeof bytes};
}

// A package whose sheet's drawing holds N pictures, each in a two-cell anchor with the markup a
// spreadsheet application writes, all showing the one image part.
void write_pictures_package(const fs::path& path, int count)
{
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const std::string rels_ns = "http://schemas.openxmlformats.org/package/2006/relationships";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string office = "application/vnd.openxmlformats-officedocument.";
    std::string drawing = decl + "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/"
                                 "spreadsheetDrawing\" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/"
                                 "main\">";
    for (int i = 0; i < count; ++i) {
        const std::string row = std::to_string(i * 2);
        const std::string next = std::to_string(i * 2 + 1);
        const std::string id = std::to_string(i + 2);
        drawing += "<xdr:twoCellAnchor editAs=\"oneCell\"><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff>"
                   "<xdr:row>" + row + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>2</xdr:col>"
                   "<xdr:colOff>0</xdr:colOff><xdr:row>" + next + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>"
                   "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"" + id + "\" name=\"Picture " + id + "\" descr=\"logo\"/>"
                   "<xdr:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill>"
                   "<a:blip xmlns:r=\"" + rel + "\" r:embed=\"rId1\"/><a:stretch><a:fillRect/></a:stretch>"
                   "</xdr:blipFill><xdr:spPr><a:xfrm><a:off x=\"609600\" y=\"0\"/><a:ext cx=\"609600\" cy=\"190500\"/>"
                   "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic><xdr:clientData/>"
                   "</xdr:twoCellAnchor>";
    }
    drawing += "</xdr:wsDr>";

    xq::zip_archive zip;
    zip.create_zip_file(path.string());
    add_entry(zip, "[Content_Types].xml",
              decl + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
                     "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                     "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Default Extension=\"png\" "
                     "ContentType=\"image/png\"/><Override PartName=\"/xl/workbook.xml\" ContentType=\"" + office +
                     "spreadsheetml.sheet.main+xml\"/><Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" +
                     office + "spreadsheetml.worksheet+xml\"/><Override PartName=\"/xl/drawings/drawing1.xml\" "
                     "ContentType=\"" + office + "drawing+xml\"/></Types>");
    add_entry(zip, "_rels/.rels",
              decl + "<Relationships xmlns=\"" + rels_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                  "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    add_entry(zip, "xl/workbook.xml",
              decl + "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel + "\"><sheets><sheet name=\"Sheet1\" "
                     "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    add_entry(zip, "xl/_rels/workbook.xml.rels",
              decl + "<Relationships xmlns=\"" + rels_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                  "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    add_entry(zip, "xl/worksheets/sheet1.xml",
              decl + "<worksheet xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel + "\"><sheetData/><drawing "
                     "r:id=\"rId1\"/></worksheet>");
    add_entry(zip, "xl/worksheets/_rels/sheet1.xml.rels",
              decl + "<Relationships xmlns=\"" + rels_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                  "/drawing\" Target=\"../drawings/drawing1.xml\"/></Relationships>");
    add_entry(zip, "xl/drawings/drawing1.xml", drawing);
    add_entry(zip, "xl/drawings/_rels/drawing1.xml.rels",
              decl + "<Relationships xmlns=\"" + rels_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                  "/image\" Target=\"../media/image1.png\"/></Relationships>");
    add_entry(zip, "xl/media/image1.png", small_png());
    zip.close_zip_file();
}

// Saving a loaded drawing of N pictures that share one image; reports the heap the loaded
// document holds per picture.
void BM_SaveLoadedPictures(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const fs::path source = scratch("pictures_in");
    write_pictures_package(source, count);
    const std::int64_t before = heap_in_use();
    xq_document* doc = load_document(source.c_str());
    const std::int64_t loaded = heap_in_use() - before;
    fs::remove(source);
    if (!doc || ws_image_num(wb_get_sheet(doc_get_workbook(doc), 0)) != count) {
        state.SkipWithError("the pictures did not load");
        doc_release(doc);
        return;
    }
    state.counters["heap_per_picture"] = static_cast<double>(loaded) / count;
    save_repeatedly(state, doc, "pictures", count);
    doc_release(doc);
}
BENCHMARK(BM_SaveLoadedPictures)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

} // namespace
