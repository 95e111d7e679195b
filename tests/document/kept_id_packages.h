#pragma once

#include <string>
#include <vector>

#include "document/package_builder.h"
#include "support/picture_bytes.h"

// Hand-made packages whose kept markup (controls, a legacy drawing's pictures) names relationship
// ids the package does not keep, beside ids it keeps: the save numbers the kept ones afresh, so
// that an id written as read would name another part.
namespace kept_ids_test {

inline const std::string ns_r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline const std::string ns_mc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline const std::string ns_xdr = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
inline const std::string ns_x14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
inline const std::string activex_type = "application/vnd.ms-office.activeX+xml";

struct control_case {
    const char* name;
    // The sheet's relationship rId5, which the control Ghost names: none, or a target the loader skips.
    const char* ghost_target;
};

// Ghost (rId5, or rId2 where the case gives no target) beside Real (rId7) and Other (rId8) with
// their activeX parts; Real's controlPr names the picture rId9, Other's names rId4, which the
// sheet lacks. The save numbers Real's and Other's parts rId1 and rId2.
inline const control_case control_cases[] = {
    {"dangling", nullptr},
    {"content types", "/[Content_Types].xml"},
    {"own sheet", "sheet1.xml"},
    {"workbook", "../workbook.xml"},
};

inline std::string control_anchor()
{
    return "<anchor moveWithCells=\"1\"><from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row>"
           "<xdr:rowOff>0</xdr:rowOff></from><to><xdr:col>2</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>2</xdr:row>"
           "<xdr:rowOff>0</xdr:rowOff></to></anchor>";
}

inline document_test::package_builder controls_package(const control_case& c)
{
    using document_test::package_builder;
    package_builder p;
    const std::string ghost = c.ghost_target ? "rId5" : "rId2";
    // Ghost as Excel wraps a control: a choice with its properties and a plain fallback.
    p.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r + "\" xmlns:xdr=\"" + ns_xdr +
        "\" xmlns:x14=\"" + ns_x14 + "\" xmlns:mc=\"" + ns_mc + "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>"
        "</row></sheetData><controls><mc:AlternateContent><mc:Choice Requires=\"x14\"><control shapeId=\"1025\" "
        "r:id=\"" + ghost + "\" name=\"Ghost\"><controlPr autoLine=\"0\">" + control_anchor() +
        "</controlPr></control></mc:Choice><mc:Fallback><control shapeId=\"1025\" r:id=\"" + ghost +
        "\" name=\"Ghost\"/></mc:Fallback></mc:AlternateContent>"
        "<control shapeId=\"1026\" r:id=\"rId7\" name=\"Real\"><controlPr autoLine=\"0\" r:id=\"rId9\">" +
        control_anchor() + "</controlPr></control>"
        "<control shapeId=\"1027\" r:id=\"rId8\" name=\"Other\"><controlPr autoLine=\"0\" r:id=\"rId4\">" +
        control_anchor() + "</controlPr></control></controls></worksheet>";
    const std::string rels = "xl/worksheets/_rels/sheet1.xml.rels";
    for (const char* n : {"1", "2"})
        p.add_part(std::string("xl/activeX/activeX") + n + ".xml",
                   "<ax:ocx xmlns:ax=\"http://schemas.microsoft.com/office/2006/activeX\" ax:classid=\""
                   "{8BD21D40-EC42-11CE-9E0D-00AA006002F3}\" ax:persistence=\"persistPropertyBag\"/>",
                   activex_type, rels, {n == std::string("1") ? "rId7" : "rId8", "control",
                                        std::string("../activeX/activeX") + n + ".xml"});
    const std::vector<unsigned char> png = picture_test::png(16, 16);
    p.entries["xl/media/image1.png"] = std::string(png.begin(), png.end());
    p.default_type("png", "image/png");
    p.add_record(rels, {"rId9", "image", "../media/image1.png"});
    if (c.ghost_target)
        p.add_record(rels, {"rId5", "control", c.ghost_target});
    return p;
}

// A legacy drawing of three pictures: Kept and Second name images rId1 and rId3, Lost names rId2,
// which the drawing lacks and which the save gives to Second's image.
inline document_test::package_builder legacy_pictures_package()
{
    document_test::package_builder p;
    p.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r +
                                            "\"><sheetData/><legacyDrawing r:id=\"rId1\"/></worksheet>";
    p.default_type("vml", "application/vnd.openxmlformats-officedocument.vmlDrawing");
    p.default_type("png", "image/png");
    const auto shape = [](const char* name, int number, const char* relid) {
        return std::string("<v:shape id=\"") + name + "\" o:spid=\"_x0000_s" + std::to_string(1024 + number) +
               "\" type=\"#_x0000_t75\" style='position:absolute;margin-left:" + std::to_string(number * 60) +
               "pt;margin-top:10pt;width:50pt;height:50pt;z-index:" + std::to_string(number) +
               "'><v:imagedata o:relid=\"" + relid + "\" o:title=\"\"/><o:lock v:ext=\"edit\" rotation=\"t\"/>"
               "<x:ClientData ObjectType=\"Pict\"><x:SizeWithCells/><x:Anchor>" + std::to_string(number) +
               ", 0, 1, 0, " + std::to_string(number + 1) + ", 0, 3, 0</x:Anchor><x:CF>Pict</x:CF></x:ClientData>"
               "</v:shape>";
    };
    p.entries["xl/drawings/vmlDrawing1.vml"] =
        "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" "
        "data=\"1\"/></o:shapelayout><v:shapetype id=\"_x0000_t75\" coordsize=\"21600,21600\" o:spt=\"75\" "
        "filled=\"f\" stroked=\"f\" path=\"m@4@5l@4@11@9@11@9@5xe\"><v:path o:extrusionok=\"f\" "
        "gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>" +
        shape("Kept", 1, "rId1") + shape("Lost", 2, "rId2") + shape("Second", 3, "rId3") + "</xml>";
    p.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "vmlDrawing", "../drawings/vmlDrawing1.vml"});
    for (const char* n : {"1", "3"}) {
        const std::vector<unsigned char> png = picture_test::png(16, 16, static_cast<unsigned char>(*n));
        p.entries[std::string("xl/media/image") + n + ".png"] = std::string(png.begin(), png.end());
        p.add_record("xl/drawings/_rels/vmlDrawing1.vml.rels",
                     {std::string("rId") + n, "image", std::string("../media/image") + n + ".png"});
    }
    return p;
}

} // namespace kept_ids_test
