"""Writes hand-two-legacy-drawings.xlsx: one sheet with comments on C4, D5 and E6 and two legacy
drawings that are not its header and footer drawing. The first, which legacyDrawing names, holds
the note of C4 (shown always); the second, reached only through the sheet's relationships, holds
a note of its own for D5 (green), a text box and a second note for C4. E6 has no note. Both
drawings give shape ids from 1025 on.

    make_hand_two_legacy_drawings.py <output.xlsx>"""
import sys

from make_hand_legacy_drawing import MAIN, REL, VML_NS, rels, write_package

NOTE_TYPE = ('<v:shapetype id="_x0000_t202" coordsize="21600,21600" o:spt="202" path="m,l,21600r21600,l21600,xe">'
             '<v:stroke joinstyle="miter"/><v:path gradientshapeok="t" o:connecttype="rect"/></v:shapetype>')


def note(number, row, col, anchor, fill, shown):
    visibility = "visible" if shown else "hidden"
    return (f'<v:shape id="_x0000_s{number}" type="#_x0000_t202" style=\'position:absolute;margin-left:100pt;'
            f'margin-top:20pt;width:96pt;height:60pt;z-index:1;visibility:{visibility}\' fillcolor="{fill}" '
            'o:insetmode="auto"><v:fill color2="' + fill + '"/><v:shadow on="t" color="black" obscured="t"/>'
            '<v:path o:connecttype="none"/><v:textbox style=\'mso-direction-alt:auto\'><div style=\'text-align:left\'>'
            '</div></v:textbox><x:ClientData ObjectType="Note"><x:MoveWithCells/><x:SizeWithCells/>'
            f'<x:Anchor>{anchor}</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>{row}</x:Row>'
            f'<x:Column>{col}</x:Column>' + ('<x:Visible/>' if shown else '') + '</x:ClientData></v:shape>')


VML1 = (f'<xml {VML_NS}><o:shapelayout v:ext="edit"><o:idmap v:ext="edit" data="1"/></o:shapelayout>' + NOTE_TYPE
        + note(1025, 3, 2, "3, 15, 2, 10, 5, 15, 6, 4", "#ffffe1", True) + '</xml>')

VML2 = (f'<xml {VML_NS}><o:shapelayout v:ext="edit"><o:idmap v:ext="edit" data="1"/></o:shapelayout>' + NOTE_TYPE
        + note(1026, 4, 3, "4, 15, 3, 10, 6, 15, 7, 4", "#ccffcc", False)
        + '<v:shape id="_x0000_s1027" type="#_x0000_t202" style=\'position:absolute;margin-left:300pt;'
        'margin-top:10pt;width:100pt;height:40pt;z-index:2\' fillcolor="#ffffff" o:insetmode="auto">'
        '<v:textbox style=\'mso-direction-alt:auto\'><div style=\'text-align:left\'><font face="Calibri" '
        'size="220" color="#000000">Second drawing text box</font></div></v:textbox>'
        '<x:ClientData ObjectType="Text"><x:SizeWithCells/><x:Anchor>7, 0, 1, 0, 9, 0, 3, 0</x:Anchor>'
        '</x:ClientData></v:shape>'
        + note(1028, 3, 2, "3, 15, 2, 10, 5, 15, 6, 4", "#ff0000", True) + '</xml>')

SHEET1 = (f'<worksheet xmlns="{MAIN}" xmlns:r="{REL}"><dimension ref="C4:E6"/><sheetData>'
          '<row r="4"><c r="C4"><v>4</v></c></row><row r="5"><c r="D5"><v>5</v></c></row>'
          '<row r="6"><c r="E6"><v>6</v></c></row></sheetData>'
          '<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
          '<legacyDrawing r:id="rId1"/></worksheet>')

COMMENTS = (f'<comments xmlns="{MAIN}"><authors><author>Ann</author></authors><commentList>'
            + "".join(f'<comment ref="{ref}" authorId="0" shapeId="0"><text><r><t>note {ref}</t></r></text></comment>'
                      for ref in ("C4", "D5", "E6"))
            + '</commentList></comments>')


def main(path):
    t = REL + "/"
    entries = {
        "[Content_Types].xml": (
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="vml" ContentType="application/vnd.openxmlformats-officedocument.vmlDrawing"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.'
            'spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/comments1.xml" ContentType="application/vnd.openxmlformats-officedocument.'
            'spreadsheetml.comments+xml"/>'
            '</Types>'),
        "_rels/.rels": rels([("rId1", t + "officeDocument", "xl/workbook.xml")]),
        "xl/workbook.xml": (f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
                            '<sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>'),
        "xl/_rels/workbook.xml.rels": rels([("rId1", t + "worksheet", "worksheets/sheet1.xml")]),
        "xl/worksheets/sheet1.xml": SHEET1,
        "xl/worksheets/_rels/sheet1.xml.rels": rels([("rId1", t + "vmlDrawing", "../drawings/vmlDrawing1.vml"),
                                                     ("rId2", t + "vmlDrawing", "../drawings/vmlDrawing2.vml"),
                                                     ("rId3", t + "comments", "../comments1.xml")]),
        "xl/comments1.xml": COMMENTS,
        "xl/drawings/vmlDrawing1.vml": VML1,
        "xl/drawings/vmlDrawing2.vml": VML2,
    }
    write_package(path, entries)


if __name__ == "__main__":
    main(sys.argv[1])
