// Deleting every table of a sheet one by one, as a new user would: sheet Data holds N small
// tables, each filtered by a slicer whose cache the workbook lists and names Slicer_aN, and sheet
// Show shows all the slicers: from one slicers part, from one part per slicer, or from one part
// per slicer and a frame each in its drawing, as Excel writes them. A deletion must cost what it
// removes, not a walk over every slicer cache, table, slicers part or frame left: x4 tables,
// about x4 time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/package_entries.h"
#include "common/include/ziputil/zip_archive.h"
#include "xqcells/xqcells.h"

namespace {

namespace fs = std::filesystem;
using namespace xq_bench;

// Fifty tables to a band. Each table takes three columns, its two and a gap, and each band takes
// three rows: header, data and a blank row. Table i therefore starts at row (i-1)/50*3+1 and
// column (i-1)%50*3+1, so table 2 starts at D1 and table 51 at A4.
constexpr int tables_per_band = 50;

// Namespace of the x15 prefix, declared on each slicer cache definition and on the workbook
// extension that lists the caches.
const std::string x15_ns = "http://schemas.microsoft.com/office/spreadsheetml/2010/11/main";

// One cell whose text is stored inline, so the package needs no shared strings part. The text goes
// in unescaped, so it must not hold XML special characters.
std::string inline_text(const std::string& cell, const std::string& text)
{
    return "<c r=\"" + cell + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Column number from 1 to letters, in bijective base 26. Each pass prepends the letter for
// (col-1)%26, then drops it with (col-1)/26. For 28: 27%26=1 gives 'B', 27/26=1 gives 'A', then 0
// stops, giving "AB". For 26: 'Z', then 25/26=0, giving "Z". Zero or less gives an empty string.
std::string column_letters(int col)
{
    std::string letters;
    for (; col > 0; col = (col - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (col - 1) % 26));
    return letters;
}

// How sheet Show holds its slicers: in one slicers part or in one part per slicer, and whether its
// drawing shows each in a frame.
struct slicer_shape {
    // True writes slicer n to a part slicern of its own; false gathers every slicer into part
    // slicer1.
    bool part_per_slicer;
    // True gives sheet Show a drawing, linked as rIdD, with one frame per slicer.
    bool drawn;
};

// The drawing's frame showing slicer an, with the shape applications without slicers show.
std::string slicer_anchor(const std::string& n)
{
    // n serves as the frame's anchor row at both ends and as its shape id. The name an matches the
    // slicer's name in the slicers part, which links the frame to that slicer.
    return "<xdr:twoCellAnchor editAs=\"oneCell\"><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + n +
           "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + n +
           "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to><mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/"
           "markup-compatibility/2006\"><mc:Choice xmlns:a14=\"http://schemas.microsoft.com/office/drawing/2010/main\" "
           "Requires=\"a14\"><xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"" + n + "\" name=\"a" + n +
           "\"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/>"
           "</xdr:xfrm><a:graphic><a:graphicData uri=\"http://schemas.microsoft.com/office/drawing/2010/slicer\"><sle:slicer "
           "xmlns:sle=\"http://schemas.microsoft.com/office/drawing/2010/slicer\" name=\"a" + n + "\"/></a:graphicData>"
           "</a:graphic></xdr:graphicFrame></mc:Choice><mc:Fallback><xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr "
           "id=\"" + n + "\" name=\"a" + n + "\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr/></xdr:sp></mc:Fallback>"
           "</mc:AlternateContent><xdr:clientData/></xdr:twoCellAnchor>";
}

// Table Tn over two columns a and b (ids 1 and 2) and one row of data, fifty to a band of three
// rows; slicer cache Slicer_an filters its column a, and sheet Show shows slicer an of it, in
// slicers part slicer1 or in a part slicern of its own, all listed by the sheet's slicer list, and
// in the frame of it that the sheet's drawing holds when the shape has one.
void write_slicer_package(const fs::path& path, int count, slicer_shape shape)
{
    xq::zip_archive zip;
    zip.create_zip_file(path.string());
    // Content types start with the defaults and the overrides for the workbook and both sheets.
    // The loop appends one override per table and per slicer cache, and one per slicers part.
    std::string types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                        "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
                        override_type("xl/workbook.xml", sml + "sheet.main+xml") +
                        override_type("xl/worksheets/sheet1.xml", sml + "worksheet+xml") +
                        override_type("xl/worksheets/sheet2.xml", sml + "worksheet+xml");
    // Each of these strings is built up across the loop and closed after it: the defined names,
    // the workbook's cache list, the shared slicers part, Show's slicer list, the three
    // relationship parts, Data's table parts and the drawing.
    std::string names = "<definedNames>";
    std::string slicer_caches;
    const std::string slicers_open = "<slicers xmlns=\"" + x14_ns + "\">";
    std::string slicers = slicers_open;
    std::string slicer_list;
    std::string show_rels = "<Relationships xmlns=\"" + rels_ns + "\">";
    // The two sheets take rId1 and rId2 in the workbook's relationships, so the slicer caches
    // number from rId3.
    std::string rels = "<Relationships xmlns=\"" + rels_ns + "\">" +
                       relationship("rId1", rel_ns + "/worksheet", "worksheets/sheet1.xml") +
                       relationship("rId2", rel_ns + "/worksheet", "worksheets/sheet2.xml");
    std::string data_rels = "<Relationships xmlns=\"" + rels_ns + "\">";
    std::string table_parts;
    std::string drawing = "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
                          "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">";
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        const int row = (i - 1) / tables_per_band * 3 + 1;
        const int col = (i - 1) % tables_per_band * 3 + 1;
        const std::string first = column_letters(col);
        const std::string second = column_letters(col + 1);
        // Offset by the two sheet relationships: cache 1 is rId3 and cache 1000 is rId1002.
        const std::string cache_rel = "rId" + std::to_string(i + 2);
        types += override_type("xl/tables/table" + n + ".xml", sml + "table+xml") +
                 override_type("xl/slicerCaches/slicerCache" + n + ".xml", "application/vnd.ms-excel.slicerCache+xml");
        // Slicer_an is the defined name, the cache attribute of slicer an and the name in the
        // cache definition. The one string ties those three together.
        names += "<definedName name=\"Slicer_a" + n + "\">#N/A</definedName>";
        slicer_caches += "<x14:slicerCache r:id=\"" + cache_rel + "\"/>";
        const std::string slicer = "<slicer name=\"a" + n + "\" cache=\"Slicer_a" + n + "\" caption=\"a\" rowHeight=\"241300\"/>";
        // With a shared part, only i == 1 adds the override, the list entry and the relationship,
        // so part slicer1 is declared once. With a part per slicer, each i adds its own. Show's
        // ids rIdn never clash with rIdD.
        if (shape.part_per_slicer || i == 1) {
            types += override_type("xl/slicers/slicer" + n + ".xml", "application/vnd.ms-excel.slicer+xml");
            slicer_list += "<x14:slicer r:id=\"rId" + n + "\"/>";
            show_rels += relationship("rId" + n, slicer_rel + "slicer", "../slicers/slicer" + n + ".xml");
        }
        if (shape.drawn)
            drawing += slicer_anchor(n);
        // Slicers in a shared part only accumulate here; that part is written once, after the
        // loop.
        if (shape.part_per_slicer)
            add_entry(zip, "xl/slicers/slicer" + n + ".xml", slicers_open + slicer + "</slicers>");
        else
            slicers += slicer;
        rels += relationship(cache_rel, slicer_rel + "slicerCache", "slicerCaches/slicerCache" + n + ".xml");
        // Data's relationship rIdn and its tablePart rIdn must agree, so both use the table's own
        // number.
        data_rels += relationship("rId" + n, rel_ns + "/table", "../tables/table" + n + ".xml");
        table_parts += "<tablePart r:id=\"rId" + n + "\"/>";
        const std::string row_text = std::to_string(row);
        const std::string data_row = std::to_string(row + 1);
        // Table n has id n, which the cache's tableSlicerCache tableId points at, and the cache
        // filters its column 1, a. Its range covers the header row and the data row: table 1
        // covers A1:B2, table 51 covers A4:B5.
        add_entry(zip, "xl/tables/table" + n + ".xml",
                  "<table xmlns=\"" + main_ns + "\" id=\"" + n + "\" name=\"T" + n + "\" displayName=\"T" + n +
                      "\" ref=\"" + first + row_text + ":" + second + data_row + "\"><autoFilter ref=\"" + first +
                      row_text + ":" + second + data_row + "\"/><tableColumns count=\"2\"><tableColumn id=\"1\" "
                      "name=\"a\"/><tableColumn id=\"2\" name=\"b\"/></tableColumns></table>");
        add_entry(zip, "xl/slicerCaches/slicerCache" + n + ".xml",
                  "<slicerCacheDefinition xmlns=\"" + x14_ns + "\" xmlns:x=\"" + main_ns + "\" xmlns:x15=\"" + x15_ns +
                      "\" name=\"Slicer_a" + n + "\" sourceName=\"a\"><extLst><x:ext uri=\""
                      "{2F2917AC-EB37-4324-AD4E-5DD8C200BD13}\"><x15:tableSlicerCache tableId=\"" + n +
                      "\" column=\"1\"/></x:ext></extLst></slicerCacheDefinition>");
    }
    // Each band's header row, then its row of data.
    std::string sheet_data = "<sheetData>";
    // Rows must come in ascending order, each with its cells in column order, so the cells are
    // built band by band and not inside the table loop. For each band the header row is written
    // first, with a and b for every table, then the data row, with i under column a. min trims a
    // partial last band: with 75 tables, the second band runs from 51 to 75.
    for (int band = 0; band * tables_per_band < count; ++band) {
        const int first = band * tables_per_band + 1;
        const int last = std::min(count, first + tables_per_band - 1);
        for (int line = 0; line < 2; ++line) {
            sheet_data += "<row r=\"" + std::to_string(band * 3 + 1 + line) + "\">";
            for (int i = first; i <= last; ++i) {
                const int col = (i - 1) % tables_per_band * 3 + 1;
                const std::string r = std::to_string(band * 3 + 1 + line);
                sheet_data += line == 0 ? inline_text(column_letters(col) + r, "a") + inline_text(column_letters(col + 1) + r, "b")
                                        : "<c r=\"" + column_letters(col) + r + "\"><v>" + std::to_string(i) + "</v></c>";
            }
            sheet_data += "</row>";
        }
    }
    // Data holds every table; the tableParts count must equal count.
    add_entry(zip, "xl/worksheets/sheet1.xml",
              "<worksheet xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns + "\">" + sheet_data + "</sheetData><tableParts count=\"" +
                  std::to_string(count) + "\">" + table_parts + "</tableParts></worksheet>");
    add_entry(zip, "xl/worksheets/_rels/sheet1.xml.rels", data_rels + "</Relationships>");
    // Show has no cells. When drawn, its drawing reference comes before extLst, which carries the
    // slicer list.
    add_entry(zip, "xl/worksheets/sheet2.xml",
              "<worksheet xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns + "\"><sheetData/>" +
                  (shape.drawn ? "<drawing r:id=\"rIdD\"/>" : "") + "<extLst><ext uri=\""
              "{3A4CF648-6AED-40f4-86FF-DC5316D8AED3}\" xmlns:x14=\"" + x14_ns + "\"><x14:slicerList>" + slicer_list +
                  "</x14:slicerList></ext></extLst></worksheet>");
    // The drawing, its relationship and its content type exist only for the drawn shape.
    if (shape.drawn) {
        show_rels += relationship("rIdD", rel_ns + "/drawing", "../drawings/drawing1.xml");
        types += override_type("xl/drawings/drawing1.xml", "application/vnd.openxmlformats-officedocument.drawing+xml");
        add_entry(zip, "xl/drawings/drawing1.xml", drawing + "</xdr:wsDr>");
    }
    add_entry(zip, "xl/worksheets/_rels/sheet2.xml.rels", show_rels + "</Relationships>");
    // The shared part, written once with every slicer gathered in the loop.
    if (!shape.part_per_slicer)
        add_entry(zip, "xl/slicers/slicer1.xml", slicers + "</slicers>");
    // The content types are written last because every earlier step could still add an override.
    add_entry(zip, "[Content_Types].xml", types + "</Types>");
    add_entry(zip, "_rels/.rels",
              "<Relationships xmlns=\"" + rels_ns + "\">" +
                  relationship("rId1", rel_ns + "/officeDocument", "xl/workbook.xml") + "</Relationships>");
    // The workbook closes the defined names and the cache list built in the loop.
    add_entry(zip, "xl/workbook.xml",
              "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns + "\"><sheets><sheet name=\"Data\" sheetId=\"1\" "
              "r:id=\"rId1\"/><sheet name=\"Show\" sheetId=\"2\" r:id=\"rId2\"/></sheets>" + names +
                  "</definedNames><extLst><ext uri=\"{46BE6895-7355-4a93-B00E-2C351335B9C9}\" xmlns:x15=\"" + x15_ns +
                  "\"><x15:slicerCaches xmlns:x14=\"" + x14_ns + "\">" + slicer_caches +
                  "</x15:slicerCaches></ext></extLst></workbook>");
    add_entry(zip, "xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    zip.close_zip_file();
}

// Only the deletions are timed: the load and the release are not.
void delete_every_sliced_table(benchmark::State& state, slicer_shape shape)
{
    const auto count = static_cast<int>(state.range(0));
    // The package is written once into the scratch directory; every iteration loads that same
    // file.
    const scratch dir("xq_bench_slicer_");
    const fs::path path = dir.dir / "slicers.xlsx";
    write_slicer_package(path, count, shape);
    for (auto _ : state) {
        state.PauseTiming();
        // The load happens in each iteration because the deletions use up the tables.
        xq_document* doc = load_document(path.c_str());
        xq_worksheet* data = doc ? wb_get_sheet(doc_get_workbook(doc), 0) : nullptr;
        // Skips the run unless the loader kept every table, so a package read only in part cannot
        // pass as a fast run.
        if (!data || ws_tabledef_count(data) != count) {
            state.SkipWithError("the package did not load");
            doc_release(doc);
            return;
        }
        state.ResumeTiming();
        // Deletes T1 to Tn in the order they were written.
        for (int i = 1; i <= count; ++i)
            ws_delete_tabledef(data, ("T" + std::to_string(i)).c_str());
        state.PauseTiming();
        // Outside the timing, checks that every deletion took effect.
        if (ws_tabledef_count(data) != 0)
            state.SkipWithError("a table was not deleted");
        doc_release(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DeleteEverySlicedTable(benchmark::State& state)
{
    // All slicers in one part, with no drawing.
    delete_every_sliced_table(state, {false, false});
}
// One iteration per count: the 1000 and 4000 rows give the x4 comparison.
BENCHMARK(BM_DeleteEverySlicedTable)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DeleteEveryTableWithSlicersPartPerCache(benchmark::State& state)
{
    // A part per slicer, with no drawing.
    delete_every_sliced_table(state, {true, false});
}
BENCHMARK(BM_DeleteEveryTableWithSlicersPartPerCache)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DeleteEveryTableWithSlicersPartAndFramePerCache(benchmark::State& state)
{
    // A part per slicer, plus a frame for each in Show's drawing.
    delete_every_sliced_table(state, {true, true});
}
BENCHMARK(BM_DeleteEveryTableWithSlicersPartAndFramePerCache)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
