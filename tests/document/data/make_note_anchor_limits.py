"""Writes note-anchor-limits.xlsx: three comments with their notes in a legacy drawing whose
x:Anchor numbers lie at the ends of 64 bits (A1: every number the least, B2: the greatest) and
past them (C3); each sheet cell holds 1.

    make_note_anchor_limits.py <output.xlsx>"""
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
OFFICE = "application/vnd.openxmlformats-officedocument"
DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
LEAST, GREATEST, PAST = "-9223372036854775808", "9223372036854775807", "99999999999999999999"
NOTES = [
    ("A1", 0, 0, ", ".join([LEAST] * 8)),
    ("B2", 1, 1, ", ".join([GREATEST] * 8)),
    ("C3", 2, 2, f"-{PAST}, {PAST}, 0, 0, 1, 1, 2, 2"),
]


def rels(records):
    body = "".join(f'<Relationship Id="{i}" Type="{REL}/{t}" Target="{target}"/>' for i, t, target in records)
    return f'{DECL}<Relationships xmlns="{PKG}">{body}</Relationships>'


def note(number, row, col, anchor):
    return (f'<v:shape id="_x0000_s{number}" type="#_x0000_t202" style=\'position:absolute;margin-left:100pt;'
            f'margin-top:10pt;width:150pt;height:80pt;z-index:1;visibility:hidden\' fillcolor="#ffffe1" '
            f'o:insetmode="auto"><v:fill color2="#ffffe1"/><v:textbox style=\'mso-direction-alt:auto\'>'
            f'<div style=\'text-align:left\'></div></v:textbox><x:ClientData ObjectType="Note"><x:MoveWithCells/>'
            f'<x:SizeWithCells/><x:Anchor>{anchor}</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>{row}</x:Row>'
            f'<x:Column>{col}</x:Column></x:ClientData></v:shape>')


def main(path):
    vml = ('<xml xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office" '
           'xmlns:x="urn:schemas-microsoft-com:office:excel"><o:shapelayout v:ext="edit"><o:idmap v:ext="edit" '
           'data="1"/></o:shapelayout><v:shapetype id="_x0000_t202" coordsize="21600,21600" o:spt="202" '
           'path="m,l,21600r21600,l21600,xe"><v:stroke joinstyle="miter"/><v:path gradientshapeok="t" '
           'o:connecttype="rect"/></v:shapetype>' +
           "".join(note(1025 + i, row, col, anchor) for i, (_, row, col, anchor) in enumerate(NOTES)) + "</xml>")
    comments = (f'{DECL}<comments xmlns="{MAIN}"><authors><author>A</author></authors><commentList>' +
                "".join(f'<comment ref="{ref}" authorId="0"><text><t>note {ref}</t></text></comment>'
                        for ref, _, _, _ in NOTES) + "</commentList></comments>")
    rows = "".join(f'<row r="{row + 1}"><c r="{ref}"><v>1</v></c></row>' for ref, row, _, _ in NOTES)
    parts = {
        "[Content_Types].xml": (
            f'{DECL}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            f'<Default Extension="xml" ContentType="application/xml"/><Default Extension="vml" '
            f'ContentType="{OFFICE}.vmlDrawing"/><Override PartName="/xl/workbook.xml" '
            f'ContentType="{OFFICE}.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" '
            f'ContentType="{OFFICE}.spreadsheetml.worksheet+xml"/><Override PartName="/xl/comments1.xml" '
            f'ContentType="{OFFICE}.spreadsheetml.comments+xml"/></Types>'),
        "_rels/.rels": rels([("rId1", "officeDocument", "xl/workbook.xml")]),
        "xl/workbook.xml": (f'{DECL}<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets><sheet name="Sheet1" '
                            'sheetId="1" r:id="rId1"/></sheets></workbook>'),
        "xl/_rels/workbook.xml.rels": rels([("rId1", "worksheet", "worksheets/sheet1.xml")]),
        "xl/worksheets/sheet1.xml": (f'{DECL}<worksheet xmlns="{MAIN}" xmlns:r="{REL}"><sheetData>{rows}'
                                     '</sheetData><legacyDrawing r:id="rId1"/></worksheet>'),
        "xl/worksheets/_rels/sheet1.xml.rels": rels([("rId1", "vmlDrawing", "../drawings/vmlDrawing1.vml"),
                                                     ("rId2", "comments", "../comments1.xml")]),
        "xl/comments1.xml": comments,
        "xl/drawings/vmlDrawing1.vml": vml,
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        for name, text in parts.items():
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            package.writestr(info, text)


if __name__ == "__main__":
    main(sys.argv[1])
