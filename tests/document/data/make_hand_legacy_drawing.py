"""Writes hand-legacy-drawing.xlsx as Excel lays such a workbook out: on Sheet1 a comment on B3
pinned open (x:Visible) with an anchor of its own, a text box and the placeholder of an ActiveX
check box in one VML drawing, the check box's controls element wrapped in mc:AlternateContent
with controlPr, its activeX part and binary and the picture shown in its place; on Sheet2 a bare
controls element naming a second check box.

    make_hand_legacy_drawing.py <output.xlsx>"""
import struct
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
MC = "http://schemas.openxmlformats.org/markup-compatibility/2006"
XDR = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"
X14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main"
X14AC = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac"
VML_NS = ('xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office" '
          'xmlns:x="urn:schemas-microsoft-com:office:excel"')


def rels(records):
    body = "".join(f'<Relationship Id="{i}" Type="{t}" Target="{target}"/>' for i, t, target in records)
    return f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="{PKG}">{body}</Relationships>'


def emf():
    """An EMF of a header record and an end record."""
    header = struct.pack("<II4i4i", 1, 108, 0, 0, 16, 16, 0, 0, 423, 423)
    header += struct.pack("<IIIIHHIIII", 0x464D4520, 0x10000, 128, 2, 1, 0, 0, 0, 0, 0)
    header += struct.pack("<4i", 1024, 768, 320, 240)
    header = header[:108].ljust(108, b"\0")
    return header + struct.pack("<5I", 14, 20, 0, 0x10, 20)


SHAPE_TYPES = (
    '<v:shapetype id="_x0000_t202" coordsize="21600,21600" o:spt="202" path="m,l,21600r21600,l21600,xe">'
    '<v:stroke joinstyle="miter"/><v:path gradientshapeok="t" o:connecttype="rect"/></v:shapetype>'
    '<v:shapetype id="_x0000_t201" coordsize="21600,21600" o:spt="201" path="m,l,21600r21600,l21600,xe">'
    '<v:stroke joinstyle="miter"/><v:path shadowok="f" o:extrusionok="f" strokeok="f" fillok="f" '
    'o:connecttype="rect"/><o:lock v:ext="edit" shapetype="t"/></v:shapetype>')

VML1 = (
    f'<xml {VML_NS}>\n <o:shapelayout v:ext="edit">\n  <o:idmap v:ext="edit" data="1"/>\n </o:shapelayout>'
    + SHAPE_TYPES +
    '<v:shape id="_x0000_s1025" type="#_x0000_t202" style=\'position:absolute;margin-left:100pt;margin-top:20pt;'
    'width:150pt;height:80pt;z-index:1;visibility:visible\' fillcolor="#ffffe1" o:insetmode="auto">'
    '<v:fill color2="#ffffe1"/><v:shadow on="t" color="black" obscured="t"/><v:path o:connecttype="none"/>'
    '<v:textbox style=\'mso-direction-alt:auto\'><div style=\'text-align:left\'></div></v:textbox>'
    '<x:ClientData ObjectType="Note"><x:MoveWithCells/><x:SizeWithCells/>'
    '<x:Anchor>\n    2, 15, 1, 10, 5, 20, 7, 4</x:Anchor><x:AutoFill>False</x:AutoFill>'
    '<x:Row>2</x:Row><x:Column>1</x:Column><x:Visible/></x:ClientData></v:shape>'
    '<v:shape id="CheckBox1" o:spid="_x0000_s1026" type="#_x0000_t201" style=\'position:absolute;'
    'margin-left:120pt;margin-top:45pt;width:90pt;height:18pt;z-index:2\' stroked="f">'
    '<v:imagedata o:relid="rId1" o:title=""/><x:ClientData ObjectType="Pict"><x:SizeWithCells/>'
    '<x:Anchor>2, 0, 3, 0, 3, 30, 4, 4</x:Anchor><x:CF>Pict</x:CF><x:AutoPict/></x:ClientData></v:shape>'
    '<v:shape id="_x0000_s1027" type="#_x0000_t202" style=\'position:absolute;margin-left:200pt;margin-top:10pt;'
    'width:100pt;height:40pt;z-index:3\' fillcolor="#ffffff" o:insetmode="auto">'
    '<v:textbox style=\'mso-direction-alt:auto\'><div style=\'text-align:left\'><font face="Calibri" '
    'size="220" color="#000000">Kept text box</font></div></v:textbox>'
    '<x:ClientData ObjectType="Text"><x:SizeWithCells/><x:Anchor>4, 0, 1, 0, 6, 0, 3, 0</x:Anchor>'
    '</x:ClientData></v:shape></xml>')

VML2 = (
    f'<xml {VML_NS}><o:shapelayout v:ext="edit"><o:idmap v:ext="edit" data="2"/></o:shapelayout>'
    + SHAPE_TYPES +
    '<v:shape id="CheckBox2" o:spid="_x0000_s2049" type="#_x0000_t201" style=\'position:absolute;'
    'margin-left:50pt;margin-top:15pt;width:90pt;height:18pt;z-index:1\' stroked="f">'
    '<x:ClientData ObjectType="Pict"><x:SizeWithCells/><x:Anchor>1, 0, 1, 0, 2, 30, 2, 4</x:Anchor>'
    '<x:CF>Pict</x:CF><x:AutoPict/></x:ClientData></v:shape></xml>')

ROOT = (f'<worksheet xmlns="{MAIN}" xmlns:r="{REL}" xmlns:xdr="{XDR}" xmlns:x14="{X14}" xmlns:mc="{MC}" '
        f'mc:Ignorable="x14ac" xmlns:x14ac="{X14AC}">')

SHEET1 = (
    ROOT + '<dimension ref="A1:B3"/><sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>'
    '<sheetFormatPr defaultRowHeight="15"/><sheetData>'
    '<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="3"><c r="B3"><v>30</v></c></row></sheetData>'
    '<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
    '<legacyDrawing r:id="rId1"/>'
    '<controls><mc:AlternateContent xmlns:mc="' + MC + '"><mc:Choice Requires="x14">'
    '<control shapeId="1026" r:id="rId3" name="CheckBox1"><controlPr defaultSize="0" autoLine="0" r:id="rId4">'
    '<anchor moveWithCells="1"><from><xdr:col>2</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>3</xdr:row>'
    '<xdr:rowOff>0</xdr:rowOff></from><to><xdr:col>3</xdr:col><xdr:colOff>381000</xdr:colOff><xdr:row>4'
    '</xdr:row><xdr:rowOff>50800</xdr:rowOff></to></anchor></controlPr></control></mc:Choice>'
    '<mc:Fallback><control shapeId="1026" r:id="rId3" name="CheckBox1"/></mc:Fallback></mc:AlternateContent>'
    '</controls></worksheet>')

SHEET2 = (
    ROOT + '<sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData>'
    '<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
    '<legacyDrawing r:id="rId1"/><controls><control shapeId="2049" r:id="rId2" name="CheckBox2"/></controls>'
    '</worksheet>')


def activex(number):
    return ('<?xml version="1.0" encoding="UTF-8" standalone="no"?>\n'
            '<ax:ocx ax:classid="{8BD21D40-EC42-11CE-9E0D-00AA006002F3}" ax:persistence="persistStreamInit" '
            'r:id="rId1" xmlns:ax="http://schemas.microsoft.com/office/2006/activeX" '
            f'xmlns:r="{REL}"/>')


def main(path):
    t = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    entries = {
        "[Content_Types].xml": (
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="bin" ContentType="application/vnd.ms-office.activeX"/>'
            '<Default Extension="emf" ContentType="image/x-emf"/>'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="vml" ContentType="application/vnd.openxmlformats-officedocument.vmlDrawing"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.'
            'spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.sharedStrings+xml"/>'
            '<Override PartName="/xl/comments1.xml" ContentType="application/vnd.openxmlformats-officedocument.'
            'spreadsheetml.comments+xml"/>'
            '<Override PartName="/xl/activeX/activeX1.xml" ContentType="application/vnd.ms-office.activeX+xml"/>'
            '<Override PartName="/xl/activeX/activeX2.xml" ContentType="application/vnd.ms-office.activeX+xml"/>'
            '</Types>'),
        "_rels/.rels": rels([("rId1", t + "officeDocument", "xl/workbook.xml")]),
        "xl/workbook.xml": (f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
                            '<sheet name="Sheet1" sheetId="1" r:id="rId1"/><sheet name="Sheet2" sheetId="2" '
                            'r:id="rId2"/></sheets></workbook>'),
        "xl/_rels/workbook.xml.rels": rels([("rId1", t + "worksheet", "worksheets/sheet1.xml"),
                                            ("rId2", t + "worksheet", "worksheets/sheet2.xml"),
                                            ("rId3", t + "sharedStrings", "sharedStrings.xml")]),
        "xl/sharedStrings.xml": f'<sst xmlns="{MAIN}" count="1" uniqueCount="1"><si><t>Item</t></si></sst>',
        "xl/worksheets/sheet1.xml": SHEET1,
        "xl/worksheets/_rels/sheet1.xml.rels": rels([("rId1", t + "vmlDrawing", "../drawings/vmlDrawing1.vml"),
                                                     ("rId2", t + "comments", "../comments1.xml"),
                                                     ("rId3", t + "control", "../activeX/activeX1.xml"),
                                                     ("rId4", t + "image", "../media/image1.emf")]),
        "xl/worksheets/sheet2.xml": SHEET2,
        "xl/worksheets/_rels/sheet2.xml.rels": rels([("rId1", t + "vmlDrawing", "../drawings/vmlDrawing2.vml"),
                                                     ("rId2", t + "control", "../activeX/activeX2.xml")]),
        "xl/comments1.xml": (f'<comments xmlns="{MAIN}"><authors><author>Ann</author></authors><commentList>'
                             '<comment ref="B3" authorId="0" shapeId="0"><text><r><t>Pinned note</t></r></text>'
                             '</comment></commentList></comments>'),
        "xl/drawings/vmlDrawing1.vml": VML1,
        "xl/drawings/_rels/vmlDrawing1.vml.rels": rels([("rId1", t + "image", "../media/image1.emf")]),
        "xl/drawings/vmlDrawing2.vml": VML2,
        "xl/media/image1.emf": emf(),
    }
    for n in (1, 2):
        entries[f"xl/activeX/activeX{n}.xml"] = activex(n)
        entries[f"xl/activeX/_rels/activeX{n}.xml.rels"] = rels(
            [("rId1", "http://schemas.microsoft.com/office/2006/relationships/activeXControlBinary",
              f"activeX{n}.bin")])
        entries[f"xl/activeX/activeX{n}.bin"] = bytes([n]) * 64
    write_package(path, entries)


def write_package(path, entries):
    """The entries in their order, deflated, each dated 1980-01-01 so that the file never changes."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries.items():
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data)


if __name__ == "__main__":
    main(sys.argv[1])
