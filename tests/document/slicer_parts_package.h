/*
 * Builds a package from a fixture's entries in which sheet Data holds three tables, each filtered
 * by its own slicer cache, and sheet Other shows their slicers from three slicers parts and a
 * drawing. It works by editing the fixture's entry map in place, copying table1, slicerCache1 and
 * one drawing frame from the pivot fixture, then renaming each copy with replace_first, so every
 * text searched for must be in the fixture. New parts go through the part lambda, which gathers
 * their content type overrides; these are written into [Content_Types].xml only at the end.
 */
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "document/package_whole.h"

namespace document_test {

// table-slicer-other-sheet.xlsx (Table1 on A1:C3 of sheet Data, filtered on its column k by
// slicer cache Slicer_k) with Table2 on E1:G3 and Table3 on I1:K3 beside it, filtered the same by
// Slicer_k2 and Slicer_k3, and sheet Other showing the slicers from three slicers parts and its
// drawing: slicer1.xml shows k (Slicer_k), slicer2.xml k2 and k3 (Slicer_k2, Slicer_k3),
// slicer3.xml k3b and a slicer without a name (both Slicer_k3 too).
inline std::map<std::string, std::string> slicer_parts_package(const std::filesystem::path& data_dir)
{
    std::map<std::string, std::string> entries = package_entries(data_dir / "table-slicer-other-sheet.xlsx");
    const std::string slicer_rel = "http://schemas.microsoft.com/office/2007/relationships/slicer";
    std::string types;
    // Sets the entry and records an Override for it; the overrides wait in types until the end, so
    // parts must not be added through this after that point.
    const auto part = [&](const std::string& name, const std::string& type, const std::string& text) {
        entries[name] = text;
        types += "<Override PartName=\"/" + name + "\" ContentType=\"" + type + "\"/>";
    };

    // The three tables' cells: headers k, d, v, then rows x and y.
    const auto cell = [](char col, int row, const std::string& text, bool number) {
        // For row 2 in column E this gives E2 as the inline string x, F2 as 43831 and G2 as 1; row
        // 3 gives y, 43832 and 2.
        const std::string ref = std::string(1, col) + std::to_string(row);
        return number ? "<c r=\"" + ref + "\"><v>" + text + "</v></c>"
                      : "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    std::string sheet_data = "<sheetData>";
    for (int row = 1; row <= 3; ++row) {
        sheet_data += "<row r=\"" + std::to_string(row) + "\">";
        for (const char col : {'A', 'E', 'I'}) {
            const bool header = row == 1;
            sheet_data += cell(col, row, header ? "k" : row == 2 ? "x" : "y", false) +
                          cell(static_cast<char>(col + 1), row, header ? "d" : std::to_string(43829 + row), !header) +
                          cell(static_cast<char>(col + 2), row, header ? "v" : std::to_string(row - 1), !header);
        }
        sheet_data += "</row>";
    }
    std::string& data = entries["xl/worksheets/sheet1.xml"];
    // Replaces from the opening tag up to but not including </sheetData>, so the old closing tag
    // is kept; sheet_data carries no closing tag of its own.
    data.replace(data.find("<sheetData>"), data.find("</sheetData>") - data.find("<sheetData>"), sheet_data);
    replace_first(data, "<tableParts count=\"1\"><tablePart r:id=\"rId3\"/>",
                  "<tableParts count=\"3\"><tablePart r:id=\"rId3\"/><tablePart r:id=\"rId4\"/><tablePart r:id=\"rId5\"/>");

    std::string& workbook = entries["xl/workbook.xml"];
    // Table n gets relationship rId(2+n), giving rId4 and rId5 to match the tableParts line above,
    // and slicer cache relationship rId1n, giving rId12 and rId13.
    for (const auto& [n, range] : {std::pair{"2", "E1:G3"}, std::pair{"3", "I1:K3"}}) {
        const std::string id = n;
        std::string table = entries["xl/tables/table1.xml"];
        replace_first(table, "id=\"1\" name=\"Table1\" displayName=\"Table1\" ref=\"A1:C3\"",
                      "id=\"" + id + "\" name=\"Table" + id + "\" displayName=\"Table" + id + "\" ref=\"" + range + "\"");
        // The copied autoFilter still names A1:C3, so it is moved to the new table's range along
        // with ref.
        replace_first(table, "<autoFilter ref=\"A1:C3\"", "<autoFilter ref=\"" + std::string(range) + "\"");
        part("xl/tables/table" + id + ".xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml", table);
        insert_before(entries["xl/worksheets/_rels/sheet1.xml.rels"], "</Relationships>",
                      package_builder::relationship({"rId" + std::to_string(2 + std::stoi(id)), "table",
                                                     "../tables/table" + id + ".xml"}));
        std::string cache = entries["xl/slicerCaches/slicerCache1.xml"];
        replace_first(cache, "name=\"Slicer_k\"", "name=\"Slicer_k" + id + "\"");
        // Ties the copied cache to the new table, so that Slicer_k2 filters Table2 and Slicer_k3
        // filters Table3.
        replace_first(cache, "tableId=\"1\"", "tableId=\"" + id + "\"");
        part("xl/slicerCaches/slicerCache" + id + ".xml", "application/vnd.ms-excel.slicerCache+xml", cache);
        const std::string cache_rel = "rId1" + id;
        insert_before(entries["xl/_rels/workbook.xml.rels"], "</Relationships>",
                      package_builder::relationship({cache_rel, "http://schemas.microsoft.com/office/2007/relationships/"
                                                                "slicerCache",
                                                     "slicerCaches/slicerCache" + id + ".xml"}));
        // The workbook lists these table slicer caches inside an x15:slicerCaches element, so the
        // new entries go before its closing tag.
        insert_before(workbook, "</x15:slicerCaches>", "<x14:slicerCache r:id=\"" + cache_rel + "\"/>");
        insert_before(workbook, "</definedNames>", "<definedName name=\"Slicer_k" + id + "\">#N/A</definedName>");
    }

    const std::string& first = entries["xl/slicers/slicer1.xml"];
    // This is slicer1.xml up to its first slicer element, in effect the root opening with its
    // namespaces, reused so that the new slicers parts share that root.
    const std::string slicers_open = first.substr(0, first.find("<slicer "));
    const auto slicer = [](const std::string& name, const std::string& cache) {
        return "<slicer name=\"" + name + "\" cache=\"" + cache + "\" caption=\"k\" rowHeight=\"241300\"/>";
    };
    part("xl/slicers/slicer2.xml", "application/vnd.ms-excel.slicer+xml",
         slicers_open + slicer("k2", "Slicer_k2") + slicer("k3", "Slicer_k3") + "</slicers>");
    // The second slicer here has no name attribute, and neither does any drawing frame.
    part("xl/slicers/slicer3.xml", "application/vnd.ms-excel.slicer+xml", slicers_open + slicer("k3b", "Slicer_k3") +
             "<slicer cache=\"Slicer_k3\" caption=\"k\" rowHeight=\"241300\"/></slicers>");

    // The drawing's frames, each the one of pivot-slicer-other-sheet.xlsx showing slicer k.
    const std::string pivot_drawing = package_entries(data_dir / "pivot-slicer-other-sheet.xlsx")["xl/drawings/drawing1.xml"];
    const std::size_t anchor = pivot_drawing.find("<xdr:twoCellAnchor");
    // The 20 is the length of </xdr:twoCellAnchor>, so the cut ends just past the first frame;
    // drawing starts with what precedes that frame.
    const std::size_t anchor_end = pivot_drawing.find("</xdr:twoCellAnchor>") + 20;
    std::string drawing = pivot_drawing.substr(0, anchor);
    int frame = 1;
    for (const char* name : {"k", "k2", "k3", "k3b"}) {
        std::string shown = pivot_drawing.substr(anchor, anchor_end - anchor);
        replace_first(shown, "slicer\" name=\"k\"", "slicer\" name=\"" + std::string(name) + "\"");
        // The frame holds this id and name pair twice, and each replacement takes the next id, so
        // k gets ids 2 and 3, k2 4 and 5, k3 6 and 7, and k3b 8 and 9.
        for (int twice = 0; twice < 2; ++twice)
            replace_first(shown, "id=\"2\" name=\"f2\"", "id=\"" + std::to_string(++frame) + "\" name=\"" + name + "\"");
        drawing += shown;
    }
    part("xl/drawings/drawing1.xml", "application/vnd.openxmlformats-officedocument.drawing+xml", drawing + "</xdr:wsDr>");

    std::string& other = entries["xl/worksheets/sheet2.xml"];
    replace_first(other, "<x14:slicer r:id=\"rId7\"/>",
                  "<x14:slicer r:id=\"rId7\"/><x14:slicer r:id=\"rId8\"/><x14:slicer r:id=\"rId9\"/>");
    // The drawing reference must come before extLst; it uses rId6, which the relationships added
    // below resolve.
    replace_first(other, "<extLst>", "<drawing r:id=\"rId6\"/><extLst>");
    insert_before(entries["xl/worksheets/_rels/sheet2.xml.rels"], "</Relationships>",
                  package_builder::relationship({"rId8", slicer_rel, "../slicers/slicer2.xml"}) +
                      package_builder::relationship({"rId9", slicer_rel, "../slicers/slicer3.xml"}) +
                      package_builder::relationship({"rId6", "drawing", "../drawings/drawing1.xml"}));
    // All overrides gathered by part, including the drawing's, are written in one insert.
    insert_before(entries["[Content_Types].xml"], "</Types>", types);
    return entries;
}

} // namespace document_test
