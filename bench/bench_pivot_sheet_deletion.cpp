// Deleting every pivot sheet of a workbook one by one from the back, as a new user would: one
// sheet of data, then N sheets each holding a pivot table over a cache of its own and a slicer
// over it, whose slicer cache the workbook lists and names Slicer_kN; or N sheets each holding a
// pivot table over the one cache of the workbook (one source, many pivot tables). A deletion must
// cost what it removes, not every pivot table, cache or slicer cache left: x4 sheets, about x4
// time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/package_entries.h"
#include "common/include/ziputil/zip_archive.h"
#include "xqcells/xqcells.h"

namespace {

namespace fs = std::filesystem;
using namespace xq_bench;

// Cache n of two fields k and v, with its records.
void add_cache(xq::zip_archive& zip, const std::string& n)
{
    // Cache definition n reads A1:B2 of Data. Its r:id rId1 resolves through the .rels entry
    // written next to records part n. The x14 extension gives it pivotCacheId n, the same id that
    // slicer cache n's tabular element names.
    add_entry(zip, "xl/pivotCache/pivotCacheDefinition" + n + ".xml",
              "<pivotCacheDefinition xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns + "\" r:id=\"rId1\" "
              "recordCount=\"1\"><cacheSource type=\"worksheet\"><worksheetSource ref=\"A1:B2\" sheet=\"Data\"/>"
              "</cacheSource><cacheFields count=\"2\"><cacheField name=\"k\" numFmtId=\"0\"><sharedItems count=\"1\">"
              "<s v=\"x\"/></sharedItems></cacheField><cacheField name=\"v\" numFmtId=\"0\"><sharedItems "
              "containsSemiMixedTypes=\"0\" containsString=\"0\" containsNumber=\"1\" containsInteger=\"1\" "
              "minValue=\"1\" maxValue=\"1\"/></cacheField></cacheFields><extLst><ext uri=\""
              "{725AE2AE-9491-48be-B2B4-4EB974FC3084}\" xmlns:x14=\"" + x14_ns + "\"><x14:pivotCacheDefinition "
              "pivotCacheId=\"" + n + "\"/></ext></extLst></pivotCacheDefinition>");
    // Only one relationship, rId1, is written here, and it must match the r:id on the definition's
    // root element.
    add_entry(zip, "xl/pivotCache/_rels/pivotCacheDefinition" + n + ".xml.rels",
              "<Relationships xmlns=\"" + rels_ns + "\">" +
                  relationship("rId1", rel_ns + "/pivotCacheRecords", "pivotCacheRecords" + n + ".xml") +
                  "</Relationships>");
    // The single record's x v=0 indexes field k's one shared item "x", and its n v=1 is the value
    // of field v, matching A2:B2 of Data.
    add_entry(zip, "xl/pivotCache/pivotCacheRecords" + n + ".xml",
              "<pivotCacheRecords xmlns=\"" + main_ns + "\" count=\"1\"><r><x v=\"0\"/><n v=\"1\"/></r>"
              "</pivotCacheRecords>");
}

// Slicer kn over field k of Pn on the sheet of that id, and its cache Slicer_kn.
void add_slicer(xq::zip_archive& zip, const std::string& n, const std::string& sheet_id)
{
    // Slicer kn names cache Slicer_kn by string, so this name must equal the name written into the
    // slicer cache definition below.
    add_entry(zip, "xl/slicers/slicer" + n + ".xml",
              "<slicers xmlns=\"" + x14_ns + "\"><slicer name=\"k" + n + "\" cache=\"Slicer_k" + n +
                  "\" caption=\"k\" rowHeight=\"241300\"/></slicers>");
    // The cache finds its pivot table by tabId, the sheetId of Pivotn, and by name Pn. It finds
    // its pivot cache by pivotCacheId n. For n = 3 these are tabId 4, P3 and pivotCacheId 3.
    add_entry(zip, "xl/slicerCaches/slicerCache" + n + ".xml",
              "<slicerCacheDefinition xmlns=\"" + x14_ns + "\" name=\"Slicer_k" + n + "\" sourceName=\"k\">"
              "<pivotTables><pivotTable tabId=\"" + sheet_id + "\" name=\"P" + n + "\"/></pivotTables><data>"
              "<tabular pivotCacheId=\"" + n + "\"><items count=\"1\"><i x=\"0\" s=\"1\"/></items></tabular>"
              "</data></slicerCacheDefinition>");
}

// Sheet 1 is Data; sheet n + 1 is Pivotn with pivot table Pn over cache n (records included)
// and a slicer over field k of it, whose cache Slicer_kn the workbook lists. Shared: every Pn is
// over cache 1, the workbook's only cache, and no sheet has a slicer.
void write_pivot_package(const fs::path& path, int count, bool shared)
{
    xq::zip_archive zip;
    zip.create_zip_file(path.string());
    // Content types start with the workbook and Data. Every part the loop adds appends its own
    // override here, and the whole text is written only after the loop.
    std::string types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                        "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
                        override_type("xl/workbook.xml", sml + "sheet.main+xml") +
                        override_type("xl/worksheets/sheet1.xml", sml + "worksheet+xml");
    // Data always takes sheetId 1 and workbook relationship rId1, so pivot sheets start at sheetId
    // 2.
    std::string sheets = "<sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/>";
    std::string names = "<definedNames>";
    std::string caches = "<pivotCaches>";
    std::string slicer_caches = "<x14:slicerCaches>";
    std::string rels = "<Relationships xmlns=\"" + rels_ns + "\">" +
                       relationship("rId1", rel_ns + "/worksheet", "worksheets/sheet1.xml");
    add_entry(zip, "xl/worksheets/sheet1.xml",
              "<worksheet xmlns=\"" + main_ns + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>k</t>"
              "</is></c><c r=\"B1\" t=\"inlineStr\"><is><t>v</t></is></c></row><row r=\"2\"><c r=\"A2\" "
              "t=\"inlineStr\"><is><t>x</t></is></c><c r=\"B2\"><v>1</v></c></row></sheetData></worksheet>");
    // Each pass adds sheet Pivoti and its pivot table. In the per-sheet mode it also adds cache i,
    // slicer i and slicer cache i.
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // In shared mode every pivot table names cache 1, the only cache created.
        const std::string cache = shared ? "1" : n;
        const std::string sheet_id = std::to_string(i + 1);
        // The three workbook relationship ids per sheet are 3i-1, 3i and 3i+1. For i = 1 they are
        // rId2, rId3 and rId4; for i = 2 they are rId5, rId6 and rId7. So they never collide with
        // each other or with Data's rId1. In shared mode the cache id is used only when i = 1 and
        // the slicer cache id never, leaving gaps.
        const std::string sheet_rel = "rId" + std::to_string(3 * i - 1);
        const std::string cache_rel = "rId" + std::to_string(3 * i);
        const std::string slicer_cache_rel = "rId" + std::to_string(3 * i + 1);
        types += override_type("xl/worksheets/sheet" + sheet_id + ".xml", sml + "worksheet+xml") +
                 override_type("xl/pivotTables/pivotTable" + n + ".xml", sml + "pivotTable+xml");
        sheets += "<sheet name=\"Pivot" + n + "\" sheetId=\"" + sheet_id + "\" r:id=\"" + sheet_rel + "\"/>";
        rels += relationship(sheet_rel, rel_ns + "/worksheet", "worksheets/sheet" + sheet_id + ".xml");
        // A cache is written for every sheet in the per-sheet mode, but only on the first pass in
        // shared mode, where n is "1".
        if (!shared || i == 1) {
            types += override_type("xl/pivotCache/pivotCacheDefinition" + n + ".xml", sml + "pivotCacheDefinition+xml") +
                     override_type("xl/pivotCache/pivotCacheRecords" + n + ".xml", sml + "pivotCacheRecords+xml");
            caches += "<pivotCache cacheId=\"" + n + "\" r:id=\"" + cache_rel + "\"/>";
            rels += relationship(cache_rel, rel_ns + "/pivotCacheDefinition", "pivotCache/pivotCacheDefinition" + n + ".xml");
            add_cache(zip, n);
        }
        // Each sheet's own relationships restart at rId1 for its pivot table. rId2, added only
        // with a slicer, is the id slicer_list refers to.
        std::string sheet_rels = relationship("rId1", rel_ns + "/pivotTable", "../pivotTables/pivotTable" + n + ".xml");
        std::string slicer_list;
        if (!shared) {
            types += override_type("xl/slicers/slicer" + n + ".xml", "application/vnd.ms-excel.slicer+xml") +
                     override_type("xl/slicerCaches/slicerCache" + n + ".xml", "application/vnd.ms-excel.slicerCache+xml");
            // The workbook lists each slicer cache as a defined name Slicer_kn with value #N/A.
            names += "<definedName name=\"Slicer_k" + n + "\">#N/A</definedName>";
            slicer_caches += "<x14:slicerCache r:id=\"" + slicer_cache_rel + "\"/>";
            rels += relationship(slicer_cache_rel, slicer_rel + "slicerCache", "slicerCaches/slicerCache" + n + ".xml");
            sheet_rels += relationship("rId2", slicer_rel + "slicer", "../slicers/slicer" + n + ".xml");
            slicer_list = "<extLst><ext uri=\"{A8765BA9-456A-4dab-B4F3-ACF838C121DE}\" xmlns:x14=\"" + x14_ns +
                          "\"><x14:slicerList><x14:slicer r:id=\"rId2\"/></x14:slicerList></ext></extLst>";
            add_slicer(zip, n, sheet_id);
        }
        // D3 holds the header cell at the top-left of the pivot table's location D3:E5.
        // slicer_list stays empty in shared mode, so those sheets carry no extLst.
        add_entry(zip, "xl/worksheets/sheet" + sheet_id + ".xml",
                  "<worksheet xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns + "\"><sheetData><row r=\"3\"><c r=\"D3\" "
                  "t=\"inlineStr\"><is><t>Row Labels</t></is></c></row></sheetData>" + slicer_list + "</worksheet>");
        add_entry(zip, "xl/worksheets/_rels/sheet" + sheet_id + ".xml.rels",
                  "<Relationships xmlns=\"" + rels_ns + "\">" + sheet_rels + "</Relationships>");
        // The pivot table's cacheId is cache, so in shared mode every table names cacheId 1.
        add_entry(zip, "xl/pivotTables/pivotTable" + n + ".xml",
                  "<pivotTableDefinition xmlns=\"" + main_ns + "\" name=\"P" + n + "\" cacheId=\"" + cache +
                      "\" dataCaption=\"Values\"><location ref=\"D3:E5\" firstHeaderRow=\"1\" firstDataRow=\"1\" "
                      "firstDataCol=\"1\"/><pivotFields count=\"2\"><pivotField axis=\"axisRow\" showAll=\"0\"><items "
                      "count=\"2\"><item x=\"0\"/><item t=\"default\"/></items></pivotField><pivotField dataField=\"1\" "
                      "showAll=\"0\"/></pivotFields><rowFields count=\"1\"><field x=\"0\"/></rowFields><dataFields "
                      "count=\"1\"><dataField name=\"Sum of v\" fld=\"1\"/></dataFields></pivotTableDefinition>");
        // The pivot table reaches its cache definition by relative path. In shared mode all of
        // them target pivotCacheDefinition1.xml.
        add_entry(zip, "xl/pivotTables/_rels/pivotTable" + n + ".xml.rels",
                  "<Relationships xmlns=\"" + rels_ns + "\">" +
                      relationship("rId1", rel_ns + "/pivotCacheDefinition",
                                   "../pivotCache/pivotCacheDefinition" + cache + ".xml") + "</Relationships>");
    }
    // The slicer cache list goes into a workbook extLst only when slicers exist. In shared mode,
    // definedNames is left out as well, because it would be empty.
    const std::string slicer_ext = shared ? "" : "<extLst><ext uri=\"{BBE1A952-AA13-448e-AADC-164F8A28A991}\" "
                                                 "xmlns:x14=\"" + x14_ns + "\">" + slicer_caches +
                                                 "</x14:slicerCaches></ext></extLst>";
    add_entry(zip, "[Content_Types].xml", types + "</Types>");
    add_entry(zip, "_rels/.rels",
              "<Relationships xmlns=\"" + rels_ns + "\">" +
                  relationship("rId1", rel_ns + "/officeDocument", "xl/workbook.xml") + "</Relationships>");
    // Workbook children follow the order sheets, definedNames, pivotCaches, then extLst.
    add_entry(zip, "xl/workbook.xml",
              "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns + "\">" + sheets + "</sheets>" +
                  (shared ? "" : names + "</definedNames>") + caches + "</pivotCaches>" + slicer_ext + "</workbook>");
    add_entry(zip, "xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    zip.close_zip_file();
}

// Only the deletions are timed: the load and the release are not.
void delete_every_pivot_sheet(benchmark::State& state, bool shared)
{
    // count is the number of pivot sheets, so a loaded workbook must hold count + 1 sheets.
    const auto count = static_cast<int>(state.range(0));
    const scratch dir("xq_bench_pivot_");
    const fs::path path = dir.dir / "pivots.xlsx";
    // The package is written once, before the timed loop. Each iteration loads a fresh document
    // from it, so no run sees another's deletions.
    write_pivot_package(path, count, shared);
    for (auto _ : state) {
        // Timing pauses before the load and the check so that only the deletion loop is measured.
        state.PauseTiming();
        xq_document* doc = load_document(path.c_str());
        xq_workbook* wb = doc_get_workbook(doc);
        // A wrong sheet count means the package was not read as written. The run is skipped rather
        // than timing deletions on another workbook.
        if (!wb || wb_sheet_count(wb) != count + 1) {
            state.SkipWithError("the package did not load");
            doc_release(doc);
            return;
        }
        state.ResumeTiming();
        // Indices start at 0 with Data, so sheet last is always the current final sheet. For count
        // = 250, the first call removes index 250 (Pivot250) and the last removes index 1
        // (Pivot1). No remaining sheet ever shifts position.
        for (int last = count; last >= 1; --last)
            wb_delete_sheet(wb, last);
        state.PauseTiming();
        // Only Data must remain. The document is released even on error, so the next iteration
        // starts from the same state.
        if (wb_sheet_count(wb) != 1)
            state.SkipWithError("a sheet was not deleted");
        doc_release(doc);
        state.ResumeTiming();
    }
    // Items are deletions, count per iteration. A flat time per item across the arguments means
    // each deletion costs about the same whatever remains.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DeleteEveryPivotSheet(benchmark::State& state)
{
    delete_every_pivot_sheet(state, false);
}
// Arguments 250, 1000 and 4000 each quadruple the sheets, and each size runs once because one run
// already deletes every sheet.
BENCHMARK(BM_DeleteEveryPivotSheet)->Arg(250)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DeleteEveryPivotSheetSharingACache(benchmark::State& state)
{
    delete_every_pivot_sheet(state, true);
}
// The shared-cache case runs at 2000 and 8000 sheets, again a quadrupling, with one iteration per
// size.
BENCHMARK(BM_DeleteEveryPivotSheetSharingACache)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
