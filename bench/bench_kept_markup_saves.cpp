// Saving markup a loaded sheet keeps as read that names many relationships, each as a doubling
// series: the time per item must stay flat as the count doubles. ActiveX controls as Excel
// writes them, each naming a part of its own and one shared picture, a legacy drawing of
// pictures, each naming an image of its own, and embedded objects with their fallback copies,
// loaded and saved. Beside them, the heap and saved sheet of objects whose choices require one
// prefix bound to a long namespace.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "api/include/xqcells/xqcells.h"
#include "bench/heap_in_use.h"
#include "common/include/ziputil/zip_archive.h"

namespace {

namespace fs = std::filesystem;

const std::string rels_ns = "http://schemas.openxmlformats.org/package/2006/relationships";
const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string office = "application/vnd.openxmlformats-officedocument.";

fs::path scratch(const std::string& name)
{
    return fs::temp_directory_path() / ("xq_bench_kept_" + name + "_" + std::to_string(::getpid()) + ".xlsx");
}

void put(xq::zip_archive& zip, const std::string& name, const std::string& bytes)
{
    zip.add_file_to_zip(name);
    zip.write_file_stream(name, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    zip.close_file_in_zip();
}

std::string record(const std::string& id, const std::string& type, const std::string& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + rel + "/" + type + "\" Target=\"" + target + "\"/>";
}

// The smallest PNG the picture probe takes: its signature and a header of 16 x 16 pixels.
std::string small_png()
{
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0,    0,   0,   16,  0,    0,    0,    16,   0};
    return {reinterpret_cast<const char*>(bytes), sizeof bytes};
}

// A workbook of one sheet with the given body, its relationships, and the parts the callers add;
// overrides lists the content types of the parts past the workbook and the sheet.
void write_package(xq::zip_archive& zip, const std::string& overrides, const std::string& sheet_body,
                   const std::string& sheet_rels)
{
    put(zip, "[Content_Types].xml",
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
        "ContentType=\"application/xml\"/><Default Extension=\"png\" ContentType=\"image/png\"/><Default "
        "Extension=\"vml\" ContentType=\"" + office + "vmlDrawing\"/><Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"" + office + "spreadsheetml.sheet.main+xml\"/><Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"" + office + "spreadsheetml.worksheet+xml\"/>" + overrides + "</Types>");
    put(zip, "_rels/.rels",
        "<Relationships xmlns=\"" + rels_ns + "\">" + record("rId1", "officeDocument", "xl/workbook.xml") +
            "</Relationships>");
    put(zip, "xl/workbook.xml",
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rel +
            "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    put(zip, "xl/_rels/workbook.xml.rels",
        "<Relationships xmlns=\"" + rels_ns + "\">" + record("rId1", "worksheet", "worksheets/sheet1.xml") +
            "</Relationships>");
    put(zip, "xl/worksheets/sheet1.xml",
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rel +
            "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" xmlns:x14=\"http://schemas."
            "microsoft.com/office/spreadsheetml/2009/9/main\" xmlns:xdr=\"http://schemas.openxmlformats.org/"
            "drawingml/2006/spreadsheetDrawing\"><sheetData/>" + sheet_body + "</worksheet>");
    put(zip, "xl/worksheets/_rels/sheet1.xml.rels", "<Relationships xmlns=\"" + rels_ns + "\">" + sheet_rels +
                                                        "</Relationships>");
}

// ActiveX check box n, of shape 1024 + n, naming activeX part n and its properties the one
// picture all show.
std::string check_box(int i)
{
    const std::string n = std::to_string(i);
    return "<control shapeId=\"" + std::to_string(1024 + i) + "\" r:id=\"rId" + n + "\" name=\"CheckBox" + n +
           "\"><controlPr defaultSize=\"0\" autoLine=\"0\" r:id=\"rIdP\"><anchor moveWithCells=\"1\"><from><xdr:col>1"
           "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + n + "</xdr:row><xdr:rowOff>0</xdr:rowOff></from><to>"
           "<xdr:col>2</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + n + "</xdr:row><xdr:rowOff>190500</xdr:rowOff>"
           "</to></anchor></controlPr></control>";
}

// A package of the sheet's controls, naming activeX parts 1 to count and the picture.
void write_controls(const fs::path& path, const std::string& controls, int count)
{
    std::string overrides;
    std::string rels = record("rIdP", "image", "../media/image1.png");
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        overrides += "<Override PartName=\"/xl/activeX/activeX" + n + ".xml\" ContentType=\"application/vnd.ms-"
                     "office.activeX+xml\"/>";
        rels += record("rId" + n, "control", "../activeX/activeX" + n + ".xml");
    }
    xq::zip_archive zip;
    zip.create_zip_file(path.string());
    write_package(zip, overrides, controls, rels);
    for (int i = 1; i <= count; ++i)
        put(zip, "xl/activeX/activeX" + std::to_string(i) + ".xml",
            "<ax:ocx xmlns:ax=\"http://schemas.microsoft.com/office/2006/activeX\" ax:classid=\"{8BD21D40-EC42-11CE-"
            "9E0D-00AA006002F3}\" ax:persistence=\"persistPropertyBag\"/>");
    put(zip, "xl/media/image1.png", small_png());
    zip.close_zip_file();
}

// N ActiveX check boxes, each in the compatibility wrapper Excel writes.
void write_controls_package(const fs::path& path, int count)
{
    std::string controls = "<controls>";
    for (int i = 1; i <= count; ++i)
        controls += "<mc:AlternateContent><mc:Choice Requires=\"x14\">" + check_box(i) + "</mc:Choice><mc:Fallback>"
                    "<control shapeId=\"" + std::to_string(1024 + i) + "\" r:id=\"rId" + std::to_string(i) +
                    "\" name=\"CheckBox" + std::to_string(i) + "\"/></mc:Fallback></mc:AlternateContent>";
    write_controls(path, controls + "</controls>", count);
}

// One ActiveX check box inside N compatibility blocks nested in each other's choice, each block
// with an attribute whose prefix, as the blocks' own, is bound on the sheet above them all.
void write_nested_controls_package(const fs::path& path, int depth)
{
    std::string controls = "<controls>";
    for (int i = 0; i < depth; ++i)
        controls += "<mc:AlternateContent x14:level=\"" + std::to_string(i) + "\"><mc:Choice Requires=\"x14\">";
    controls += check_box(1);
    for (int i = 0; i < depth; ++i)
        controls += "</mc:Choice></mc:AlternateContent>";
    write_controls(path, controls + "</controls>", 1);
}

// A legacy drawing of N pictures, each naming an image of its own.
void write_legacy_pictures_package(const fs::path& path, int count)
{
    std::string vml = "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:"
                      "office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><o:shapelayout v:ext=\"edit\">"
                      "<o:idmap v:ext=\"edit\" data=\"1\"/></o:shapelayout>";
    std::string rels;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        rels += record("rId" + n, "image", "../media/image" + n + ".png");
        vml += "<v:shape id=\"Picture" + n + "\" o:spid=\"_x0000_s" + std::to_string(1024 + i) + "\" type=\"#_x0000_t75\""
               " style='position:absolute;margin-left:0;margin-top:" + n + "pt;width:12pt;height:12pt;z-index:" + n +
               "'><v:imagedata o:relid=\"rId" + n + "\" o:title=\"\"/><o:lock v:ext=\"edit\" rotation=\"t\"/>"
               "<x:ClientData ObjectType=\"Pict\"><x:SizeWithCells/><x:Anchor>1, 0, " + n + ", 0, 2, 0, " + n +
               ", 16</x:Anchor><x:CF>Pict</x:CF></x:ClientData></v:shape>";
    }
    xq::zip_archive zip;
    zip.create_zip_file(path.string());
    write_package(zip, "", "<legacyDrawing r:id=\"rId1\"/>", record("rId1", "vmlDrawing", "../drawings/vmlDrawing1.vml"));
    put(zip, "xl/drawings/vmlDrawing1.vml", vml + "</xml>");
    put(zip, "xl/drawings/_rels/vmlDrawing1.vml.rels", "<Relationships xmlns=\"" + rels_ns + "\">" + rels + "</Relationships>");
    for (int i = 1; i <= count; ++i)
        put(zip, "xl/media/image" + std::to_string(i) + ".png", small_png());
    zip.close_zip_file();
}

// N embedded objects in the compatibility wrapper Excel writes: a choice with the object's
// properties and anchor, and a plain fallback copy; each names a part of its own and shows the
// one picture they all share. The choice requires the prefix given, which binding (attributes of
// <oleObjects>) may declare.
void write_ole_objects_package(const fs::path& path, int count, const std::string& required = "x14",
                               const std::string& binding = "")
{
    std::string objects = "<oleObjects" + binding + ">";
    std::string rels = record("rIdP", "image", "../media/image1.png");
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        const std::string object = "<oleObject progId=\"Package\" shapeId=\"" + std::to_string(1024 + i) +
                                   "\" r:id=\"rId" + n + "\"";
        rels += record("rId" + n, "oleObject", "../embeddings/oleObject" + n + ".bin");
        objects += "<mc:AlternateContent><mc:Choice Requires=\"" + required + "\">" + object + "><objectPr defaultSize=\"0\" "
                   "autoPict=\"0\" r:id=\"rIdP\"><anchor moveWithCells=\"1\"><from><xdr:col>1</xdr:col><xdr:colOff>0"
                   "</xdr:colOff><xdr:row>" + n + "</xdr:row><xdr:rowOff>0</xdr:rowOff></from><to><xdr:col>2</xdr:col>"
                   "<xdr:colOff>0</xdr:colOff><xdr:row>" + n + "</xdr:row><xdr:rowOff>190500</xdr:rowOff></to>"
                   "</anchor></objectPr></oleObject></mc:Choice><mc:Fallback>" + object + "/></mc:Fallback>"
                   "</mc:AlternateContent>";
    }
    xq::zip_archive zip;
    zip.create_zip_file(path.string());
    write_package(zip, "<Default Extension=\"bin\" ContentType=\"" + office + "oleObject\"/>", objects + "</oleObjects>",
                  rels);
    for (int i = 1; i <= count; ++i)
        put(zip, "xl/embeddings/oleObject" + std::to_string(i) + ".bin", "object " + std::to_string(i));
    put(zip, "xl/media/image1.png", small_png());
    zip.close_zip_file();
}

// Loads the package once and saves it for each iteration.
void save_loaded(benchmark::State& state, const std::string& name, void (*write)(const fs::path&, int))
{
    const auto count = static_cast<int>(state.range(0));
    const fs::path source = scratch(name + "_in");
    write(source, count);
    xq_document* doc = load_document(source.c_str());
    fs::remove(source);
    if (!doc) {
        state.SkipWithError(run_msg());
        return;
    }
    const fs::path saved = scratch(name);
    for (auto _ : state)
        if (!doc_save(doc, saved.c_str()))
            state.SkipWithError(run_msg());
    fs::remove(saved);
    doc_release(doc);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SaveKeptControls(benchmark::State& state)
{
    save_loaded(state, "controls", write_controls_package);
}
BENCHMARK(BM_SaveKeptControls)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

// The nested blocks are kept as read: the save looks for relationship ids through all of them.
void BM_SaveNestedKeptControls(benchmark::State& state)
{
    save_loaded(state, "nested-controls", write_nested_controls_package);
}
BENCHMARK(BM_SaveNestedKeptControls)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SaveKeptLegacyPictures(benchmark::State& state)
{
    save_loaded(state, "legacy_pictures", write_legacy_pictures_package);
}
BENCHMARK(BM_SaveKeptLegacyPictures)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

// Loads and saves the package in each iteration: binding each object to its parts on loading.
void BM_LoadSaveOleObjects(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const fs::path source = scratch("ole_objects_in");
    write_ole_objects_package(source, count);
    const fs::path saved = scratch("ole_objects");
    for (auto _ : state) {
        xq_document* doc = load_document(source.c_str());
        if (!doc || !doc_save(doc, saved.c_str()))
            state.SkipWithError(run_msg());
        if (doc)
            doc_release(doc);
    }
    fs::remove(source);
    fs::remove(saved);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadSaveOleObjects)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

// N objects whose choices all require one prefix bound on <oleObjects> to a namespace of 1 MiB,
// loaded, saved and the copy loaded again: the heap after loading and the saved sheet must hold
// the namespace once, not once per object.
void BM_ObjectsRequiringALongNamespace(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const fs::path source = scratch("long_namespace_in");
    write_ole_objects_package(source, count, "pe", " xmlns:pe=\"urn:example:" + std::string(std::size_t{1} << 20, 'n') + "\"");
    const fs::path saved = scratch("long_namespace");
    double heap_megabytes = 0;
    double sheet_megabytes = 0;
    for (auto _ : state) {
        const std::int64_t before = xq_bench::heap_in_use();
        xq_document* doc = load_document(source.c_str());
        if (!doc) {
            state.SkipWithError(run_msg());
            break;
        }
        heap_megabytes = double(xq_bench::heap_in_use() - before) / (1024.0 * 1024.0);
        const bool written = doc_save(doc, saved.c_str()) != 0;
        doc_release(doc);
        xq_document* again = written ? load_document(saved.c_str()) : nullptr;
        if (!again) {
            state.SkipWithError(run_msg());
            break;
        }
        doc_release(again);
        xq::zip_archive zip;
        zip.open_zip_file(saved.string());
        for (const auto& entry : zip.entries())
            if (entry.name == "xl/worksheets/sheet1.xml")
                sheet_megabytes = double(entry.size) / (1024.0 * 1024.0);
    }
    fs::remove(source);
    fs::remove(saved);
    state.counters["heap_MB"] = heap_megabytes;
    state.counters["saved_sheet_MB"] = sheet_megabytes;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ObjectsRequiringALongNamespace)->Arg(50)->Arg(100)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
