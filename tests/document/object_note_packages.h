#pragma once

#include <string>
#include <utility>
#include <vector>

#include "document/kept_id_packages.h"
#include "document/package_builder.h"
#include "support/picture_bytes.h"

// Hand-made packages of parts named in more than one way: embedded objects written as
// compatibility blocks (a choice and its fallback copy), and legacy drawings named by two sheets
// or in both roles of one sheet.
namespace object_note_test {

using document_test::ns_main;
using document_test::package_builder;

using kept_ids_test::ns_mc;
using kept_ids_test::ns_r;
using kept_ids_test::ns_x14;
using kept_ids_test::ns_xdr;
inline const std::string vml_type = "application/vnd.openxmlformats-officedocument.vmlDrawing";
inline const std::string vml_start =
    "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" "
    "data=\"1\"/></o:shapelayout>";
inline const std::string picture_type =
    "<v:shapetype id=\"_x0000_t75\" coordsize=\"21600,21600\" o:spt=\"75\" filled=\"f\" stroked=\"f\" "
    "path=\"m@4@5l@4@11@9@11@9@5xe\"><v:path o:extrusionok=\"f\" gradientshapeok=\"t\" o:connecttype=\"rect\"/>"
    "</v:shapetype>";
inline const std::string note_type =
    "<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" path=\"m,l,21600r21600,l21600,xe\">"
    "<v:stroke joinstyle=\"miter\"/><v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>";

// Adds Sheet2 to the workbook, with the markup given.
inline void add_second_sheet(package_builder& p, const std::string& sheet)
{
    std::string& workbook = p.entries["xl/workbook.xml"];
    workbook.insert(workbook.find("</sheets>"), "<sheet name=\"Sheet2\" sheetId=\"2\" r:id=\"rId2\"/>");
    p.add_part("xl/worksheets/sheet2.xml", sheet, document_test::ct_sheet, "xl/_rels/workbook.xml.rels",
               {"rId2", "worksheet", "worksheets/sheet2.xml"});
}

// A legacy picture shape of the drawing, over columns B to D from row 2 + 4 * (number - 1025).
inline std::string picture_shape(int number, const std::string& relid)
{
    const std::string top = std::to_string(1 + 4 * (number - 1025));
    return "<v:shape id=\"_x0000_s" + std::to_string(number) + "\" type=\"#_x0000_t75\" style='position:absolute;"
           "margin-left:48pt;margin-top:15pt;width:96pt;height:45pt;z-index:1'><v:imagedata o:relid=\"" + relid +
           "\" o:title=\"\"/><x:ClientData ObjectType=\"Pict\"><x:SizeWithCells/><x:Anchor>1, 0, " + top + ", 0, 3, "
           "0, " + top + ", 3</x:Anchor><x:CF>Pict</x:CF><x:AutoPict/></x:ClientData></v:shape>";
}

// Sheet1 with two embedded objects as Excel writes them, each a compatibility block whose choice
// gives the object with its properties, picture and anchor, and whose fallback the object alone,
// and with the legacy drawing of their pictures; Sheet2 holds a number. The choice requires x14,
// bound on the worksheet element or on the block. The sheet's ids are read as rId7 to rId11, so
// that the save numbers them otherwise.
inline package_builder ole_objects_package(bool x14_on_block)
{
    package_builder p;
    const std::string block_start = x14_on_block
                                        ? "<mc:AlternateContent xmlns:mc=\"" + ns_mc + "\" xmlns:x14=\"" + ns_x14 + "\">"
                                        : "<mc:AlternateContent xmlns:mc=\"" + ns_mc + "\">";
    const auto object = [&block_start](int shape, const std::string& part, const std::string& picture) {
        const std::string row = std::to_string(1 + 4 * (shape - 1025));
        const std::string plain = "<oleObject progId=\"Package\" shapeId=\"" + std::to_string(shape) + "\" r:id=\"" +
                                  part + "\"";
        return block_start + "<mc:Choice Requires=\"x14\">" + plain + "><objectPr defaultSize=\"0\" autoPict=\"0\" "
               "r:id=\"" + picture + "\"><anchor moveWithCells=\"1\"><from><xdr:col>1</xdr:col><xdr:colOff>0"
               "</xdr:colOff><xdr:row>" + row + "</xdr:row><xdr:rowOff>0</xdr:rowOff></from><to><xdr:col>3</xdr:col>"
               "<xdr:colOff>0</xdr:colOff><xdr:row>" + row + "</xdr:row><xdr:rowOff>571500</xdr:rowOff></to></anchor>"
               "</objectPr></oleObject></mc:Choice><mc:Fallback>" + plain + "/></mc:Fallback></mc:AlternateContent>";
    };
    p.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + ns_main + "\" xmlns:r=\"" + ns_r + "\" xmlns:xdr=\"" + ns_xdr + "\"" +
        (x14_on_block ? "" : " xmlns:x14=\"" + ns_x14 + "\"") + "><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>"
        "</row></sheetData><legacyDrawing r:id=\"rId7\"/><oleObjects>" + object(1025, "rId8", "rId9") +
        object(1026, "rId10", "rId11") + "</oleObjects></worksheet>";
    add_second_sheet(p, "<worksheet xmlns=\"" + ns_main + "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c>"
                        "</row></sheetData></worksheet>");
    p.default_type("bin", "application/vnd.openxmlformats-officedocument.oleObject");
    p.default_type("png", "image/png");
    p.default_type("vml", vml_type);
    const std::string rels = "xl/worksheets/_rels/sheet1.xml.rels";
    p.add_record(rels, {"rId7", "vmlDrawing", "../drawings/vmlDrawing1.vml"});
    p.entries["xl/drawings/vmlDrawing1.vml"] =
        vml_start + picture_type + picture_shape(1025, "rId1") + picture_shape(1026, "rId2") + "</xml>";
    for (const std::string n : {"1", "2"}) {
        const std::vector<unsigned char> png = picture_test::png(16, 16, static_cast<unsigned char>(n[0]));
        p.entries["xl/media/image" + n + ".png"] = std::string(png.begin(), png.end());
        p.entries["xl/embeddings/oleObject" + n + ".bin"] = "embedded object " + n;
        p.add_record(rels, {n == "1" ? "rId8" : "rId10", "oleObject", "../embeddings/oleObject" + n + ".bin"});
        p.add_record(rels, {n == "1" ? "rId9" : "rId11", "image", "../media/image" + n + ".png"});
        p.add_record("xl/drawings/_rels/vmlDrawing1.vml.rels", {"rId" + n, "image", "../media/image" + n + ".png"});
    }
    return p;
}

// The package of ole_objects_package with each block's fallback naming the other block's shape,
// as broken files give them: block 1 is the object of shape 1025 and its fallback names 1026,
// block 2 the reverse; each fallback keeps naming its own block's embedded part.
inline package_builder crossed_fallbacks_package()
{
    package_builder p = ole_objects_package(false);
    std::string& xml = p.entries["xl/worksheets/sheet1.xml"];
    const std::string fallback = "<mc:Fallback><oleObject progId=\"Package\" shapeId=\"";
    for (std::size_t at = xml.find(fallback); at != std::string::npos; at = xml.find(fallback, at + 1)) {
        const std::size_t shape = at + fallback.size();
        xml.replace(shape, 4, xml.compare(shape, 4, "1025") == 0 ? "1026" : "1025");
    }
    return p;
}

// A note shape of a comment at the 0-based row and column, filled with its own colour.
inline std::string note_shape(int number, int row, int col, const std::string& fill)
{
    const std::string r = std::to_string(row);
    const std::string c = std::to_string(col);
    return "<v:shape id=\"_x0000_s" + std::to_string(number) + "\" type=\"#_x0000_t202\" style='position:absolute;"
           "margin-left:59.25pt;margin-top:1.5pt;width:108pt;height:59.25pt;z-index:" + std::to_string(number - 1024) +
           ";visibility:hidden' fillcolor=\"" + fill + "\" o:insetmode=\"auto\"><v:fill color2=\"" + fill + "\"/>"
           "<v:shadow color=\"black\" obscured=\"t\"/><v:path o:connecttype=\"none\"/><v:textbox "
           "style='mso-direction-alt:auto'><div style='text-align:left'></div></v:textbox><x:ClientData "
           "ObjectType=\"Note\"><x:MoveWithCells/><x:SizeWithCells/><x:Anchor>" + std::to_string(col + 1) + ", 15, " +
           r + ", 2, " + std::to_string(col + 3) + ", 15, " + std::to_string(row + 4) + ", 16</x:Anchor><x:AutoFill>"
           "False</x:AutoFill><x:Row>" + r + "</x:Row><x:Column>" + c + "</x:Column></x:ClientData></v:shape>";
}

// A comments part of one author holding a comment at each cell, its text "<sheet> <cell>".
inline void add_comments(package_builder& p, const std::string& sheet, int number,
                         const std::vector<std::string>& cells)
{
    std::string list;
    for (const std::string& cell : cells)
        list += "<comment ref=\"" + cell + "\" authorId=\"0\"><text><t>" + sheet + " " + cell + "</t></text></comment>";
    const std::string name = "comments" + std::to_string(number) + ".xml";
    p.add_part("xl/" + name,
               "<comments xmlns=\"" + ns_main + "\"><authors><author>Ann</author></authors><commentList>" + list +
                   "</commentList></comments>",
               "application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml",
               "xl/worksheets/_rels/sheet" + std::to_string(number) + ".xml.rels", {"rId2", "comments", "../" + name});
}

// Sheet1 (comments at A1 and B2) and Sheet2 (comments at C3 and D4) both naming one legacy
// drawing, which holds a note for A1, B2 and C3, each of its own colour, and none for D4.
inline package_builder shared_notes_package()
{
    package_builder p;
    const std::string sheet = "<worksheet xmlns=\"" + ns_main + "\" xmlns:r=\"" + ns_r + "\"><sheetData><row r=\"1\">"
                              "<c r=\"A1\"><v>1</v></c></row></sheetData><legacyDrawing r:id=\"rId1\"/></worksheet>";
    p.entries["xl/worksheets/sheet1.xml"] = sheet;
    add_second_sheet(p, sheet);
    p.default_type("vml", vml_type);
    p.entries["xl/drawings/vmlDrawing1.vml"] = vml_start + note_type + note_shape(1025, 0, 0, "#a1a1a1") +
                                               note_shape(1026, 1, 1, "#b2b2b2") + note_shape(1027, 2, 2, "#c3c3c3") +
                                               "</xml>";
    for (const int n : {1, 2}) {
        p.add_record("xl/worksheets/_rels/sheet" + std::to_string(n) + ".xml.rels",
                     {"rId1", "vmlDrawing", "../drawings/vmlDrawing1.vml"});
        add_comments(p, "Sheet" + std::to_string(n), n, n == 1 ? std::vector<std::string>{"A1", "B2"}
                                                               : std::vector<std::string>{"C3", "D4"});
    }
    return p;
}

// Sheet1 naming one legacy drawing as the drawing of its notes and of its header picture: the
// drawing holds the picture (shape LH, its image rId1) and a note for A1; comments stand at A1
// and B2.
inline package_builder both_roles_package()
{
    package_builder p;
    p.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + ns_main + "\" xmlns:r=\"" + ns_r + "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v>"
        "</c></row></sheetData><headerFooter><oddHeader>&amp;L&amp;G</oddHeader></headerFooter>"
        "<legacyDrawing r:id=\"rId1\"/><legacyDrawingHF r:id=\"rId1\"/></worksheet>";
    p.default_type("vml", vml_type);
    p.default_type("png", "image/png");
    p.entries["xl/drawings/vmlDrawing1.vml"] =
        vml_start + picture_type +
        "<v:shape id=\"LH\" o:spid=\"_x0000_s1025\" type=\"#_x0000_t75\" style='position:absolute;margin-left:0;"
        "margin-top:0;width:24pt;height:24pt;z-index:1'><v:imagedata o:relid=\"rId1\" o:title=\"logo\"/>"
        "<o:lock v:ext=\"edit\" rotation=\"t\"/></v:shape>" + note_type + note_shape(1026, 0, 0, "#a1a1a1") + "</xml>";
    p.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "vmlDrawing", "../drawings/vmlDrawing1.vml"});
    const std::vector<unsigned char> png = picture_test::png(16, 16);
    p.entries["xl/media/image1.png"] = std::string(png.begin(), png.end());
    p.add_record("xl/drawings/_rels/vmlDrawing1.vml.rels", {"rId1", "image", "../media/image1.png"});
    add_comments(p, "Sheet1", 1, {"A1", "B2"});
    return p;
}

} // namespace object_note_test
