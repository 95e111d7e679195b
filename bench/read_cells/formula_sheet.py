"""Writes the formula workload: one sheet of <rows> rows, each a number in A and three formulas
after it (B = A*2, C = A+B, D = IF(A>rows/2, B, C)) with their cached results, each formula of
its own as LibreOffice Calc writes them (no shared formulas).

    formula_sheet.py <output.xlsx> [rows]      (100,000 rows by default)"""
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
ROW_ATTRS = ('customFormat="false" ht="12.8" hidden="false" customHeight="false" '
             'outlineLevel="0" collapsed="false"')


def sheet_xml(rows):
    half = rows // 2
    parts = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
             f'<worksheet xmlns="{MAIN}" xmlns:r="{REL}"><dimension ref="A1:D{rows}"/><sheetData>']
    for r in range(1, rows + 1):
        a, b = r, 2 * r
        c = a + b
        d = b if a > half else c
        parts.append(f'<row r="{r}" {ROW_ATTRS}>'
                     f'<c r="A{r}" s="0" t="n"><v>{a}</v></c>'
                     f'<c r="B{r}" s="0" t="n"><f aca="false">A{r}*2</f><v>{b}</v></c>'
                     f'<c r="C{r}" s="0" t="n"><f aca="false">A{r}+B{r}</f><v>{c}</v></c>'
                     f'<c r="D{r}" s="0" t="n"><f aca="false">IF(A{r}&gt;{half},B{r},C{r})</f><v>{d}</v></c>'
                     '</row>')
    parts.append("</sheetData></worksheet>")
    return "".join(parts)


def main():
    path = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-'
                   'officedocument.spreadsheetml.sheet.main+xml"/>'
                   '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-'
                   'officedocument.spreadsheetml.worksheet+xml"/></Types>')
        z.writestr("_rels/.rels", f'<Relationships xmlns="{PKG}"><Relationship Id="rId1" '
                   f'Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml", f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
                   '<sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{PKG}"><Relationship Id="rId1" '
                   f'Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
        z.writestr("xl/worksheets/sheet1.xml", sheet_xml(rows))


if __name__ == "__main__":
    main()
