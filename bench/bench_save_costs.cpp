// Costs of saving that must grow with what is saved, each as a doubling series: the time per
// item must stay flat as the count doubles, whatever order the cells' columns come in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <unistd.h>

#include "api/include/xqcells/xqcells.h"
#include "bench/heap_in_use.h"
#include "common/include/ziputil/zip_archive.h"

namespace {

namespace fs = std::filesystem;

const int last_col = 16384;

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

const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string office = "application/vnd.openxmlformats-officedocument.";

// A relationships part of records given as their id, their type's last word and their target.
std::string relationships(std::initializer_list<std::array<std::string, 3>> records)
{
    std::string text = decl + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const auto& [id, type, target] : records)
        text += "<Relationship Id=\"" + id + "\" Type=\"" + rel + "/" + type + "\" Target=\"" + target + "\"/>";
    return text + "</Relationships>";
}

// The workbook of Sheet1 whose body (after sheetData) and relationships are given; types are the
// content types the sheet's parts add.
void add_one_sheet_workbook(xq::zip_archive& zip, const std::string& types, const std::string& sheet_body,
                            const std::string& sheet_rels)
{
    add_entry(zip, "[Content_Types].xml",
              decl + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
                     "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                     "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/xl/"
                     "workbook.xml\" ContentType=\"" + office + "spreadsheetml.sheet.main+xml\"/><Override PartName="
                     "\"/xl/worksheets/sheet1.xml\" ContentType=\"" + office + "spreadsheetml.worksheet+xml\"/>" +
                     types + "</Types>");
    add_entry(zip, "_rels/.rels", relationships({{"rId1", "officeDocument", "xl/workbook.xml"}}));
    add_entry(zip, "xl/workbook.xml",
              decl + "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel + "\"><sheets><sheet name=\"Sheet1\" "
                     "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    add_entry(zip, "xl/_rels/workbook.xml.rels", relationships({{"rId1", "worksheet", "worksheets/sheet1.xml"}}));
    add_entry(zip, "xl/worksheets/sheet1.xml",
              decl + "<worksheet xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel + "\"><sheetData/>" + sheet_body +
                  "</worksheet>");
    add_entry(zip, "xl/worksheets/_rels/sheet1.xml.rels", sheet_rels);
}

// A package whose sheet's drawing holds N pictures, each in a two-cell anchor with the markup a
// spreadsheet application writes, all showing the one image part.
void write_pictures_package(const fs::path& path, int count)
{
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
    add_one_sheet_workbook(zip,
                           "<Default Extension=\"png\" ContentType=\"image/png\"/><Override PartName=\"/xl/drawings/"
                           "drawing1.xml\" ContentType=\"" + office + "drawing+xml\"/>",
                           "<drawing r:id=\"rId1\"/>", relationships({{"rId1", "drawing", "../drawings/drawing1.xml"}}));
    add_entry(zip, "xl/drawings/drawing1.xml", drawing);
    add_entry(zip, "xl/drawings/_rels/drawing1.xml.rels", relationships({{"rId1", "image", "../media/image1.png"}}));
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
    const std::int64_t before = xq_bench::heap_in_use();
    xq_document* doc = load_document(source.c_str());
    const std::int64_t loaded = xq_bench::heap_in_use() - before;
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

// A package whose sheet holds N comments in column B and, with drawing, their legacy drawing of N
// note shapes as a spreadsheet application writes them (indented, each with its box, anchor and
// look).
void write_notes_package(const fs::path& path, int count, bool drawing)
{
    std::string comments = decl + "<comments xmlns=\"" + main_ns + "\"><authors><author>A</author></authors>"
                                  "<commentList>";
    std::string vml = "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\"\n xmlns:o=\"urn:schemas-microsoft-com:office:"
                      "office\"\n xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n <o:shapelayout v:ext=\"edit\">\n"
                      "  <o:idmap v:ext=\"edit\" data=\"1\"/>\n </o:shapelayout><v:shapetype id=\"_x0000_t202\" "
                      "coordsize=\"21600,21600\" o:spt=\"202\"\n  path=\"m,l,21600r21600,l21600,xe\">\n  <v:stroke "
                      "joinstyle=\"miter\"/>\n  <v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/>\n "
                      "</v:shapetype>";
    for (int i = 0; i < count; ++i) {
        const std::string row = std::to_string(i);
        comments += "<comment ref=\"B" + std::to_string(i + 1) + "\" authorId=\"0\"><text><t>note " + row +
                    "</t></text></comment>";
        vml += "<v:shape id=\"_x0000_s" + std::to_string(1025 + i) + "\" type=\"#_x0000_t202\" style='position:"
               "absolute;\n  margin-left:59.25pt;margin-top:1.5pt;width:108pt;height:59.25pt;z-index:" +
               std::to_string(i + 1) + ";\n  visibility:hidden' fillcolor=\"#ffffe1\" o:insetmode=\"auto\">\n  "
               "<v:fill color2=\"#ffffe1\"/>\n  <v:shadow on=\"t\" color=\"black\" obscured=\"t\"/>\n  <v:path "
               "o:connecttype=\"none\"/>\n  <v:textbox style='mso-direction-alt:auto'>\n   <div style='text-align:"
               "left'></div>\n  </v:textbox>\n  <x:ClientData ObjectType=\"Note\">\n   <x:MoveWithCells/>\n   "
               "<x:SizeWithCells/>\n   <x:Anchor>\n    2, 15, " + row + ", 2, 4, 15, " + std::to_string(i + 4) +
               ", 4</x:Anchor>\n   <x:AutoFill>False</x:AutoFill>\n   <x:Row>" + row + "</x:Row>\n   <x:Column>1"
               "</x:Column>\n  </x:ClientData>\n </v:shape>";
    }
    comments += "</commentList></comments>";
    vml += "</xml>";

    xq::zip_archive zip;
    zip.create_zip_file(path.string());
    add_one_sheet_workbook(zip,
                           "<Default Extension=\"vml\" ContentType=\"" + office + "vmlDrawing\"/><Override PartName="
                           "\"/xl/comments1.xml\" ContentType=\"" + office + "spreadsheetml.comments+xml\"/>",
                           drawing ? "<legacyDrawing r:id=\"rId2\"/>" : "",
                           drawing ? relationships({{"rId1", "comments", "../comments1.xml"},
                                                    {"rId2", "vmlDrawing", "../drawings/vmlDrawing1.vml"}})
                                   : relationships({{"rId1", "comments", "../comments1.xml"}}));
    add_entry(zip, "xl/comments1.xml", comments);
    if (drawing)
        add_entry(zip, "xl/drawings/vmlDrawing1.vml", vml);
    zip.close_zip_file();
}

// Loading and saving N notes, with their legacy drawing (second argument 1) or without (0, each
// note a generated one); reports the heap the loaded document holds per note and the load's time.
void BM_LoadAndSaveNotes(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const bool drawing = state.range(1) != 0;
    const fs::path source = scratch("notes_in");
    write_notes_package(source, count, drawing);
    const std::int64_t before = xq_bench::heap_in_use();
    const auto start = std::chrono::steady_clock::now();
    xq_document* doc = load_document(source.c_str());
    const std::chrono::duration<double> load = std::chrono::steady_clock::now() - start;
    const std::int64_t loaded = xq_bench::heap_in_use() - before;
    state.counters["file_kib"] = static_cast<double>(fs::file_size(source)) / 1024;
    fs::remove(source);
    if (!doc) {
        state.SkipWithError("the notes did not load");
        return;
    }
    state.counters["heap_per_note"] = static_cast<double>(loaded) / count;
    state.counters["load_s"] = load.count();
    save_repeatedly(state, doc, "notes", count);
    doc_release(doc);
}
BENCHMARK(BM_LoadAndSaveNotes)
    ->ArgsProduct({{50000, 100000, 200000, 400000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
