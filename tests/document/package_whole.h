#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "document/document_support.h"
#include "document/package_builder.h"
#include "document/package_integrity.h"

namespace document_test {

// The entries of a package by name, as read; a test edits them and writes them again.
inline std::map<std::string, std::string> package_entries(const std::filesystem::path& path)
{
    saved_package package(path);
    std::map<std::string, std::string> entries;
    for (const std::string& name : package.names)
        entries[name] = package.text(name);
    return entries;
}

inline void write_package(const std::filesystem::path& path, const std::map<std::string, std::string>& entries)
{
    zip_test::write_zip(path, zip_test::entry_list(entries.begin(), entries.end()));
}

// A fault made in a fixture for the package check: in the entry, from replaced by to (an entry
// named with nothing to replace is added, holding <x/>; no entry: the fixture as it is), and a
// part of the line the check reports for it (empty: the check reports nothing).
struct package_fault_case {
    const char* fixture;
    const char* entry;
    const char* from;
    const char* to;
    const char* fault;
};

// Fails the test where package_faults misses a case's fault or reports one for a whole package.
inline void expect_package_faults(const std::filesystem::path& data_dir, std::span<const package_fault_case> cases)
{
    zip_test::scratch_dir dir;
    for (const package_fault_case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.entry + " " + c.to);
        std::map<std::string, std::string> entries = package_entries(data_dir / c.fixture);
        if (*c.entry) {
            std::string& text = entries[c.entry];
            if (!*c.from)
                text = "<x/>";
            ASSERT_NE(text.find(c.from), std::string::npos) << text;
            text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        }
        const std::filesystem::path path = dir.path / "faulty.xlsx";
        write_package(path, entries);
        const std::vector<std::string> faults = package_faults(path);
        if (!*c.fault)
            EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
        else
            EXPECT_TRUE(std::ranges::any_of(
                faults, [&](const std::string& fault) { return fault.find(c.fault) != std::string::npos; }))
                << testing::PrintToString(faults);
    }
}

// Inserts added in text before the last place that holds end.
inline void insert_before(std::string& text, const std::string& end, const std::string& added)
{
    text.insert(text.rfind(end), added);
}

// Adds a sheet Pivot2 of that sheet id holding the markup given, as the workbook's relationship
// rel_id to xl/worksheets/sheet<id>.xml, with a pivot table P2 over P1's cache.
inline void add_second_pivot_sheet(std::map<std::string, std::string>& entries, int sheet_id,
                                   const std::string& rel_id, const std::string& sheet)
{
    const std::string id = std::to_string(sheet_id);
    insert_before(entries["xl/workbook.xml"], "</sheets>",
                  "<sheet name=\"Pivot2\" sheetId=\"" + id + "\" r:id=\"" + rel_id + "\"/>");
    insert_before(entries["xl/_rels/workbook.xml.rels"], "</Relationships>",
                  "<Relationship Id=\"" + rel_id + "\" Type=\"" + rel_doc + "worksheet\" Target=\"worksheets/sheet" +
                      id + ".xml\"/>");
    entries["xl/worksheets/sheet" + id + ".xml"] = sheet;
    entries["xl/worksheets/_rels/sheet" + id + ".xml.rels"] =
        package_builder::rels({{"rId1", "pivotTable", "../pivotTables/pivotTable2.xml"}});
    std::string table = entries["xl/pivotTables/pivotTable1.xml"];
    table.replace(table.find("name=\"P1\""), 9, "name=\"P2\"");
    entries["xl/pivotTables/pivotTable2.xml"] = table;
    entries["xl/pivotTables/_rels/pivotTable2.xml.rels"] = entries["xl/pivotTables/_rels/pivotTable1.xml.rels"];
    insert_before(entries["[Content_Types].xml"], "</Types>",
                  "<Override PartName=\"/xl/worksheets/sheet" + id + ".xml\" ContentType=\"" + ct_sheet +
                      "\"/><Override PartName=\"/xl/pivotTables/pivotTable2.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.spreadsheetml.pivotTable+xml\"/>");
}

// delete-pivot-sheet.xlsx (sheets Data and Pivot, a pivot table on Pivot over the workbook's
// one cache), with a second pivot table over the same cache on a third sheet Pivot2 when asked.
inline std::map<std::string, std::string> pivot_package(const std::filesystem::path& data_dir, bool second_table)
{
    std::map<std::string, std::string> entries = package_entries(data_dir / "delete-pivot-sheet.xlsx");
    if (second_table)
        add_second_pivot_sheet(entries, 3, "rId4", entries["xl/worksheets/sheet2.xml"]);
    return entries;
}

// pivot-slicer-timeline.xlsx (sheets First, Data, Pivot; a pivot table P1 on Pivot, sheet id 3,
// filtered by a slicer and a timeline on Pivot whose caches the workbook lists and names Slicer_k
// and NativeTimeline_d), with a second pivot table P2 over the same cache on a fourth sheet
// Pivot2, sheet id 4, which both caches filter too, when asked.
inline std::map<std::string, std::string> pivot_filter_package(const std::filesystem::path& data_dir, bool second_table)
{
    std::map<std::string, std::string> entries = package_entries(data_dir / "pivot-slicer-timeline.xlsx");
    if (!second_table)
        return entries;
    const std::string& pivot_sheet = entries["xl/worksheets/sheet3.xml"];
    add_second_pivot_sheet(entries, 4, "rId5", pivot_sheet.substr(0, pivot_sheet.find("<extLst>")) + "</worksheet>");
    for (const char* cache : {"xl/slicerCaches/slicerCache1.xml", "xl/timelineCaches/timelineCache1.xml"})
        insert_before(entries[cache], "</pivotTables>", "<pivotTable tabId=\"4\" name=\"P2\"/>");
    return entries;
}

// pivot_filter_package with a relationships part of its slicer cache, or of its timeline cache,
// naming the pivot cache definition its pivot tables read: the cache holds a copy of it.
inline std::map<std::string, std::string> filter_naming_pivot_cache_package(const std::filesystem::path& data_dir,
                                                                            bool timeline, bool second_table)
{
    std::map<std::string, std::string> entries = pivot_filter_package(data_dir, second_table);
    entries[timeline ? "xl/timelineCaches/_rels/timelineCache1.xml.rels" : "xl/slicerCaches/_rels/slicerCache1.xml.rels"] =
        package_builder::rels({{"rId1", "pivotCacheDefinition", "../pivotCache/pivotCacheDefinition1.xml"}});
    return entries;
}

// Replaces the first from in the entry by to.
inline void replace_first(std::string& text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
}

// pivot-slicer-other-sheet.xlsx (sheets First, Data, Pivot; a pivot table P1 on Pivot, sheet id
// 3, filtered by slicer k of cache Slicer_k and timeline d of cache NativeTimeline_d, both shown
// on First, in its slicers and timelines parts and its drawing), mixed when asked: a fourth sheet
// Pivot2 (sheet id 4) holds P2, which a second slicer k2 (cache Slicer_k2) on First filters, and
// the timeline, renamed k as the first slicer is, filters P2 instead of P1.
inline std::map<std::string, std::string> shown_filter_package(const std::filesystem::path& data_dir, bool mixed)
{
    std::map<std::string, std::string> entries = package_entries(data_dir / "pivot-slicer-other-sheet.xlsx");
    if (!mixed)
        return entries;
    add_second_pivot_sheet(entries, 4, "rId5", entries["xl/worksheets/sheet3.xml"]);
    std::string cache = entries["xl/slicerCaches/slicerCache1.xml"];
    replace_first(cache, "name=\"Slicer_k\"", "name=\"Slicer_k2\"");
    replace_first(cache, "tabId=\"3\" name=\"P1\"", "tabId=\"4\" name=\"P2\"");
    entries["xl/slicerCaches/slicerCache2.xml"] = cache;
    insert_before(entries["[Content_Types].xml"], "</Types>",
                  "<Override PartName=\"/xl/slicerCaches/slicerCache2.xml\" "
                  "ContentType=\"application/vnd.ms-excel.slicerCache+xml\"/>");
    insert_before(entries["xl/_rels/workbook.xml.rels"], "</Relationships>",
                  package_builder::relationship({"rId11", "http://schemas.microsoft.com/office/2007/relationships/"
                                                          "slicerCache", "slicerCaches/slicerCache2.xml"}));
    std::string& workbook = entries["xl/workbook.xml"];
    insert_before(workbook, "</x14:slicerCaches>", "<x14:slicerCache r:id=\"rId11\"/>");
    insert_before(workbook, "</definedNames>", "<definedName name=\"Slicer_k2\">#N/A</definedName>");
    replace_first(entries["xl/timelineCaches/timelineCache1.xml"], "tabId=\"3\" name=\"P1\"",
                  "tabId=\"4\" name=\"P2\"");
    replace_first(entries["xl/timelines/timeline1.xml"], "name=\"d\"", "name=\"k\"");
    insert_before(entries["xl/slicers/slicer1.xml"], "</slicers>",
                  "<slicer name=\"k2\" cache=\"Slicer_k2\" caption=\"k2\" rowHeight=\"241300\"/>");
    std::string& drawing = entries["xl/drawings/drawing1.xml"];
    replace_first(drawing, "timeslicer\" name=\"d\"", "timeslicer\" name=\"k\"");
    const std::size_t first_end = drawing.find("</xdr:twoCellAnchor>") + 20;
    std::string third = drawing.substr(drawing.find("<xdr:twoCellAnchor"), first_end - drawing.find("<xdr:twoCellAnchor"));
    replace_first(third, "slicer\" name=\"k\"", "slicer\" name=\"k2\"");
    insert_before(drawing, "</xdr:wsDr>", third);
    return entries;
}

// kept-attr-line-breaks.xlsx (a picture's alt text and a kept legacy text box's style holding
// tabs and line breaks), with text XML does not allow in the text box when asked: a control
// character and U+FFFE, each by a character reference, in its text and in an attribute.
inline std::map<std::string, std::string> kept_text_package(const std::filesystem::path& data_dir, bool forbidden)
{
    std::map<std::string, std::string> entries = package_entries(data_dir / "kept-attr-line-breaks.xlsx");
    if (forbidden) {
        std::string& vml = entries["xl/drawings/vmlDrawing1.vml"];
        vml.replace(vml.find("<v:textbox/>"), 12, "<v:textbox><div>a&#1;b&#xFFFE;c</div></v:textbox>");
        vml.insert(vml.find(" o:insetmode=\"auto\"><v:textbox>"), " alt=\"d&#x1F;e\"");
    }
    return entries;
}

// Two sheets, Sheet2 holding 42 in A1, and Sheet1 linking to Sheet2's part: through a control
// relationship, or through the binary of a control of its own.
inline package_builder sheet_claimed_by_control(bool through_binary)
{
    package_builder package;
    std::string& workbook = package.entries["xl/workbook.xml"];
    workbook.insert(workbook.find("</sheets>"), "<sheet name=\"Sheet2\" sheetId=\"2\" r:id=\"rId2\"/>");
    package.add_part("xl/worksheets/sheet2.xml",
                     "<worksheet xmlns=\"" + ns_main + "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>42</v></c></row>"
                     "</sheetData></worksheet>",
                     ct_sheet, "xl/_rels/workbook.xml.rels", {"rId2", "worksheet", "worksheets/sheet2.xml"});
    const std::string sheet_rels = "xl/worksheets/_rels/sheet1.xml.rels";
    if (!through_binary) {
        package.add_record(sheet_rels, {"rId1", "control", "sheet2.xml"});
        return package;
    }
    package.add_part("xl/activeX/activeX1.xml",
                     "<ax:ocx xmlns:ax=\"http://schemas.microsoft.com/office/2006/activeX\" "
                     "ax:classid=\"{8BD21D40-EC42-11CE-9E0D-00AA006002F3}\" ax:persistence=\"persistStreamInit\"/>",
                     "application/vnd.ms-office.activeX+xml", sheet_rels,
                     {"rId1", "control", "../activeX/activeX1.xml"});
    package.add_record("xl/activeX/_rels/activeX1.xml.rels",
                       {"rId1", "http://schemas.microsoft.com/office/2006/relationships/activeXControlBinary",
                        "../worksheets/sheet2.xml"});
    return package;
}

// Parts under names a reader decoding them would take for others: the picture of
// opx-image.xlsx as xl/drawings/..%2fmedia%2fimage1.png, or a part of a type of no kind as
// xl/%2e%2e/image3.png.
inline std::map<std::string, std::string> percent_named_package(const std::filesystem::path& data_dir, bool picture)
{
    std::map<std::string, std::string> entries = package_entries(data_dir / "opx-image.xlsx");
    if (picture) {
        entries["xl/drawings/..%2fmedia%2fimage1.png"] = entries["xl/media/image1.png"];
        entries.erase("xl/media/image1.png");
        std::string& rels = entries["xl/drawings/_rels/drawing1.xml.rels"];
        rels.replace(rels.find("/xl/media/image1.png"), 20, "..%2fmedia%2fimage1.png");
        return entries;
    }
    entries["xl/%2e%2e/image3.png"] = entries["xl/media/image1.png"];
    std::string& rels = entries["xl/_rels/workbook.xml.rels"];
    rels.insert(rels.rfind("</Relationships>"),
                package_builder::relationship({"rId90", "http://example.com/kept", "%2e%2e/image3.png"}));
    return entries;
}

} // namespace document_test
