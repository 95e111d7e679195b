#pragma once

#include <string>
#include <vector>

#include "document/package_builder.h"
#include "support/picture_bytes.h"
#include "xqsheet/document/concrete_resolver/package_names.h"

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

// A sheet with a legacy drawing (rId1) and one ActiveX control (rId2) whose part names its binary
// rId1, and a record of that part leading to the target the case gives, which the loader skips.
struct activex_case {
    const char* name;
    // The target of the control part's record rId2, from xl/activeX/.
    const char* target;
    // Why the load skips it.
    const char* skipped;
};

inline const activex_case activex_cases[] = {
    {"content types", "/[Content_Types].xml", "is an entry of the package's own"},
    {"relationships part", "../worksheets/_rels/sheet1.xml.rels", "is an entry of the package's own"},
    {"workbook", "../workbook.xml", "is read as a part of another kind"},
    {"sheet", "../worksheets/sheet1.xml", "is a sheet of the workbook"},
    {"itself", "activeX1.xml", "is read as a part of another kind"},
    {"legacy drawing", "../drawings/vmlDrawing1.vml", "is read as a part of another kind"},
    {"missing", "activeX9.bin", "is not in the package"},
};

// What names the skipped record: nothing (it is rId2, beside the binary rId1), the control (it is
// rId1, in place of the binary) or a font of the control (rId2 again).
enum class skipped_named_by { nothing, control, font };

// The control's part has the type ActiveX parts have, or another XML type, as broken files give it.
inline document_test::package_builder activex_package(const activex_case& c, skipped_named_by naming,
                                                      const std::string& part_type = activex_type)
{
    document_test::package_builder p;
    p.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r + "\"><sheetData><row r=\"1\">"
        "<c r=\"A1\"><v>1</v></c></row></sheetData><legacyDrawing r:id=\"rId1\"/><controls><control shapeId=\"1025\" "
        "r:id=\"rId2\" name=\"CheckBox1\"/></controls></worksheet>";
    const std::string sheet_rels = "xl/worksheets/_rels/sheet1.xml.rels";
    p.default_type("vml", "application/vnd.openxmlformats-officedocument.vmlDrawing");
    p.default_type("bin", "application/vnd.ms-office.activeX");
    p.entries["xl/drawings/vmlDrawing1.vml"] =
        "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" "
        "data=\"1\"/></o:shapelayout><v:shapetype id=\"_x0000_t201\" coordsize=\"21600,21600\" o:spt=\"201\" "
        "path=\"m,l,21600r21600,l21600,xe\"><v:path shadowok=\"f\" o:extrusionok=\"f\" strokeok=\"f\" fillok=\"f\" "
        "o:connecttype=\"rect\"/></v:shapetype><v:shape id=\"CheckBox1\" o:spid=\"_x0000_s1025\" type=\"#_x0000_t201\" "
        "style='position:absolute;margin-left:48pt;margin-top:15pt;width:96pt;height:18pt;z-index:1' stroked=\"f\">"
        "<o:lock v:ext=\"edit\" rotation=\"t\"/><x:ClientData ObjectType=\"Pict\"><x:SizeWithCells/><x:Anchor>1, 0, "
        "1, 0, 2, 0, 2, 0</x:Anchor><x:CF>Pict</x:CF><x:AutoPict/></x:ClientData></v:shape></xml>";
    p.add_record(sheet_rels, {"rId1", "vmlDrawing", "../drawings/vmlDrawing1.vml"});
    const std::string font = naming == skipped_named_by::font
                                 ? "<ax:font ax:persistence=\"persistStreamInit\" r:id=\"rId2\"/>"
                                 : std::string();
    p.add_part("xl/activeX/activeX1.xml",
               "<ax:ocx xmlns:ax=\"http://schemas.microsoft.com/office/2006/activeX\" xmlns:r=\"" + ns_r +
                   "\" ax:classid=\"{8BD21D40-EC42-11CE-9E0D-00AA006002F3}\" ax:persistence=\"persistStreamInit\" "
                   "r:id=\"rId1\">" + font + "</ax:ocx>",
               part_type, sheet_rels, {"rId2", "control", "../activeX/activeX1.xml"});
    const std::string rels = "xl/activeX/_rels/activeX1.xml.rels";
    const std::string binary = "http://schemas.microsoft.com/office/2006/relationships/activeXControlBinary";
    if (naming == skipped_named_by::control) {
        p.add_record(rels, {"rId1", binary, c.target});
        return p;
    }
    p.entries["xl/activeX/activeX1.bin"] = std::string("\x01\x02\x03\x04", 4);
    p.add_record(rels, {"rId1", binary, "activeX1.bin"});
    p.add_record(rels, {"rId2", binary, c.target});
    return p;
}

// A sheet with one ActiveX control (rId1) whose part names its binary rId1 and, as the case
// asks, itself as a control (rId2) and an external page (rId4); fonts lists the ids its fonts name.
inline document_test::package_builder self_named_activex_package(bool itself, bool external,
                                                                 const std::vector<std::string>& fonts)
{
    document_test::package_builder p;
    p.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r + "\"><sheetData/><controls>"
        "<control shapeId=\"1025\" r:id=\"rId1\" name=\"CheckBox1\"/></controls></worksheet>";
    p.default_type("bin", "application/vnd.ms-office.activeX");
    std::string font_markup;
    for (const std::string& id : fonts)
        font_markup += "<ax:font ax:persistence=\"persistStreamInit\" r:id=\"" + id + "\"/>";
    p.add_part("xl/activeX/activeX1.xml",
               "<ax:ocx xmlns:ax=\"http://schemas.microsoft.com/office/2006/activeX\" xmlns:r=\"" + ns_r +
                   "\" ax:classid=\"{8BD21D40-EC42-11CE-9E0D-00AA006002F3}\" ax:persistence=\"persistStreamInit\" "
                   "r:id=\"rId1\">" + font_markup + "</ax:ocx>",
               activex_type, "xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "control", "../activeX/activeX1.xml"});
    const std::string rels = "xl/activeX/_rels/activeX1.xml.rels";
    p.entries["xl/activeX/activeX1.bin"] = std::string("\x01\x02\x03\x04", 4);
    p.add_record(rels, {"rId1", "http://schemas.microsoft.com/office/2006/relationships/activeXControlBinary",
                        "activeX1.bin"});
    if (itself)
        p.add_record(rels, {"rId2", "control", "activeX1.xml"});
    if (external)
        p.add_record(rels, {"rId4", "hyperlink", "https://example.com/control", true});
    return p;
}

// A worksheet whose legacy drawing (rId1) is a VML part, and a chartsheet after it, with an empty
// drawing (rId1) as every chartsheet has, whose element (legacyDrawing or legacyDrawingHF) names
// rId2: the worksheet's drawing, or a drawing of its own. first lists the chartsheet before the
// worksheet in the workbook's records.
inline document_test::package_builder chartsheet_drawing_package(const std::string& element, bool own, bool first)
{
    document_test::package_builder p;
    p.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r +
                                            "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"
                                            "<legacyDrawing r:id=\"rId1\"/></worksheet>";
    p.default_type("vml", "application/vnd.openxmlformats-officedocument.vmlDrawing");
    const std::string vml = "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:"
                            "office\"><o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"1\"/>"
                            "</o:shapelayout></xml>";
    p.entries["xl/drawings/vmlDrawing1.vml"] = vml;
    p.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "vmlDrawing", "../drawings/vmlDrawing1.vml"});
    const std::string chartsheet = "xl/chartsheets/sheet1.xml";
    p.entries[chartsheet] = "<chartsheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r +
                            "\"><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews><drawing r:id=\"rId1\"/><" +
                            element + " r:id=\"rId2\"/></chartsheet>";
    p.override_type(chartsheet, "application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml");
    p.add_part("xl/drawings/drawing1.xml", "<xdr:wsDr xmlns:xdr=\"" + ns_xdr + "\"/>",
               "application/vnd.openxmlformats-officedocument.drawing+xml", "xl/chartsheets/_rels/sheet1.xml.rels",
               {"rId1", "drawing", "../drawings/drawing1.xml"});
    if (own)
        p.entries["xl/drawings/vmlDrawing2.vml"] = vml;
    p.add_record("xl/chartsheets/_rels/sheet1.xml.rels",
                 {"rId2", "vmlDrawing", own ? "../drawings/vmlDrawing2.vml" : "../drawings/vmlDrawing1.vml"});
    const std::string sheets = first ? "<sheet name=\"Chart1\" sheetId=\"2\" r:id=\"rId2\"/><sheet name=\"Sheet1\" "
                                       "sheetId=\"1\" r:id=\"rId1\"/>"
                                     : "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Chart1\" "
                                       "sheetId=\"2\" r:id=\"rId2\"/>";
    p.entries["xl/workbook.xml"] = "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r + "\"><sheets>" +
                                   sheets + "</sheets></workbook>";
    const document_test::package_builder::record worksheet{"rId1", "worksheet", "worksheets/sheet1.xml"};
    const document_test::package_builder::record chart{"rId2", "chartsheet", "chartsheets/sheet1.xml"};
    p.entries["xl/_rels/workbook.xml.rels"] = document_test::package_builder::rels(
        first ? std::vector{chart, worksheet} : std::vector{worksheet, chart});
    p.add_record("xl/_rels/workbook.xml.rels", {"rId3", "sharedStrings", "sharedStrings.xml"});
    return p;
}

// An external record (rId9) named in the extension list of the workbook or of a sheet, the sheet
// also holding an external hyperlink (rId1) and a control linked to an external target (rId8) as
// the case asks.
struct external_case {
    const char* name;
    std::string part;
    bool with_link;
    bool with_control;
};

inline const external_case external_cases[] = {
    {"workbook", "xl/workbook.xml", false, false},
    {"sheet beside a hyperlink", "xl/worksheets/sheet1.xml", true, false},
    {"sheet naming nothing else", "xl/worksheets/sheet1.xml", false, false},
    {"sheet and its control", "xl/worksheets/sheet1.xml", true, true},
};

inline const document_test::package_builder::record external_record{"rId9", "https://example.com/rels/data",
                                                                    "https://example.com/data", true};

inline document_test::package_builder external_records_package(const external_case& c)
{
    const std::string ext = "<extLst><ext uri=\"{00000000-0000-0000-0000-000000000001}\" xmlns:ex=\"urn:example:data\">"
                            "<ex:link r:id=\"rId9\"/></ext></extLst>";
    document_test::package_builder package;
    const std::string rels = xq::relationships_entry_of(c.part);
    if (c.part == "xl/worksheets/sheet1.xml") {
        const std::string link = c.with_link ? "<hyperlinks><hyperlink ref=\"A1\" r:id=\"rId1\"/></hyperlinks>" : "";
        const std::string control =
            c.with_control ? "<controls><control shapeId=\"1025\" r:id=\"rId8\" name=\"Ext\"/></controls>" : "";
        package.entries[c.part] = "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r +
                                  "\"><sheetData/>" + link + control + ext + "</worksheet>";
        if (c.with_link)
            package.add_record(rels, {"rId1", "hyperlink", "https://example.com/link", true});
        if (c.with_control)
            package.add_record(rels, {"rId8", "control", "https://example.com/control", true});
    } else {
        std::string& workbook = package.entries[c.part];
        workbook.insert(workbook.rfind("</workbook>"), ext);
    }
    package.add_record(rels, external_record);
    return package;
}

// A part of a type the library does not read, below the workbook (rId5), kept as bytes: its
// document element names its item (rId1), an item element names a record the loader skips
// (rId2, the content types part), another a missing entry (rId3), and a link element names an
// external target (rId4); text stands between its elements. broken false names rId1 alone.
inline document_test::package_builder kept_xml_part_package(const std::string& type, bool broken)
{
    document_test::package_builder p;
    const std::string custom = "http://example.com/relationships/custom";
    p.add_part("xl/custom/data1.xml",
               "<ex:data xmlns:ex=\"urn:example:data\" xmlns:r=\"" + ns_r + "\" r:id=\"rId1\">" +
                   (broken ? "<ex:item r:id=\"rId2\"/><ex:item r:id=\"rId3\"/>" : "") +
                   "text <ex:link r:id=\"rId4\"/>after</ex:data>",
               type, "xl/_rels/workbook.xml.rels", {"rId5", custom, "custom/data1.xml"});
    const std::string rels = "xl/custom/_rels/data1.xml.rels";
    p.add_part("xl/custom/item1.xml", "<ex:item xmlns:ex=\"urn:example:data\"/>", type, rels,
               {"rId1", custom, "item1.xml"});
    if (broken) {
        p.add_record(rels, {"rId2", custom, "/[Content_Types].xml"});
        p.add_record(rels, {"rId3", custom, "item9.xml"});
    }
    p.add_record(rels, {"rId4", "hyperlink", "https://example.com/data", true});
    return p;
}

// The workbook's extension list names the shared strings (rId3), which only A1 uses.
inline document_test::package_builder strings_named_package()
{
    document_test::package_builder p;
    p.entries["xl/workbook.xml"] =
        "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r + "\"><sheets><sheet name=\"Sheet1\" "
        "sheetId=\"1\" r:id=\"rId1\"/></sheets><extLst><ext uri=\"urn:example:custom\"><ex:data "
        "xmlns:ex=\"urn:example:custom\" r:id=\"rId3\"/></ext></extLst></workbook>";
    p.entries["xl/sharedStrings.xml"] =
        "<sst xmlns=\"" + document_test::ns_main + "\" count=\"1\" uniqueCount=\"1\"><si><t>text</t></si></sst>";
    p.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + document_test::ns_main +
                                            "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                                            "</sheetData></worksheet>";
    return p;
}

// A sheet's slicer list naming a slicer by an empty id before the one it has (rId7), whose cache
// the workbook holds.
inline document_test::package_builder empty_slicer_id_package()
{
    document_test::package_builder p;
    p.add_part("xl/slicerCaches/slicerCache1.xml",
               "<slicerCacheDefinition xmlns=\"" + ns_x14 + "\" name=\"Slicer_k\" sourceName=\"k\"/>",
               "application/vnd.ms-excel.slicerCache+xml", "xl/_rels/workbook.xml.rels",
               {"rId9", "http://schemas.microsoft.com/office/2007/relationships/slicerCache",
                "slicerCaches/slicerCache1.xml"});
    p.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + ns_r + "\"><sheetData/><extLst><ext "
        "uri=\"{A8765BA9-456A-4dab-B4F3-ACF838C121DE}\" xmlns:x14=\"" + ns_x14 + "\"><x14:slicerList><x14:slicer "
        "r:id=\"\"/><x14:slicer r:id=\"rId7\"/></x14:slicerList></ext></extLst></worksheet>";
    p.add_part("xl/slicers/slicer1.xml",
               "<slicers xmlns=\"" + ns_x14 + "\"><slicer name=\"k\" cache=\"Slicer_k\" caption=\"k\" "
               "rowHeight=\"241300\"/></slicers>",
               "application/vnd.ms-excel.slicer+xml", "xl/worksheets/_rels/sheet1.xml.rels",
               {"rId7", "http://schemas.microsoft.com/office/2007/relationships/slicer", "../slicers/slicer1.xml"});
    return p;
}

} // namespace kept_ids_test
