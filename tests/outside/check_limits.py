"""Texts at their limits, merges, fit to pages, collapsed outline groups, a far picture and hidden
sheets, as written by test_limits_outside.cpp (limits.xlsx): every refused setting left the value
set before it."""
import sys

import outside_checks

FORMULA = "11" + "+1" * 4095


def absolute_anchors(path):
    """openpyxl drops a picture Pillow cannot open: Python's own parser reads the anchors."""
    import xml.etree.ElementTree as ET
    import zipfile

    xdr = "{http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing}"
    with zipfile.ZipFile(path) as package:
        root = ET.fromstring(package.read("xl/drawings/drawing1.xml"))
    anchors = []
    for anchor in root.iter(xdr + "absoluteAnchor"):
        pos, ext = anchor.find(xdr + "pos"), anchor.find(xdr + "ext")
        anchors.append((int(pos.get("x")), int(pos.get("y")), int(ext.get("cx")), int(ext.get("cy"))))
    return anchors


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    check.equal("sheets", book.sheetnames, ["Limits", "Hidden", "Spare"])
    check.equal("states", [book[name].sheet_state for name in book.sheetnames], ["visible", "hidden", "veryHidden"])
    check.equal("active", book.active.title, "Limits")
    sheet = book["Limits"]

    check.equal("A1", sheet["A1"].value, "a" * 32767)
    check.equal("A2", sheet["A2"].value, "=1+1")
    check.equal("A3", sheet["A3"].value, "=" + FORMULA)
    link = sheet["A4"].hyperlink
    check.true("A4 link", link is not None, "no hyperlink")
    if link is not None:
        check.equal("A4 target", link.target, "https://example.com/" + "a" * 2059)
    check.equal("header", sheet.oddHeader.center.text, "a" * 253)
    check.equal("footer", sheet.oddFooter.center.text, "a" * 253)

    styled = sheet["A5"]
    check.equal("number format", styled.number_format, '0"' + "a" * 252 + '"')
    check.equal("font name", styled.font.name, "a" * 31)
    check.equal("font size", styled.font.sz, 409.0)
    check.equal("indent", styled.alignment.indent, 250.0)

    rows = sheet.row_dimensions
    check.equal("row levels", [rows[r].outline_level for r in range(9, 14)], [0, 7, 7, 7, 0])
    check.equal("rows hidden", [bool(rows[r].hidden) for r in range(9, 14)], [False, True, True, True, False])
    check.equal("summary row collapsed", [bool(rows[r].collapsed) for r in range(9, 14)],
                [False, False, False, False, True])
    columns = sheet.column_dimensions
    check.equal("column C", (columns["C"].outline_level, bool(columns["C"].hidden)), (1, True))
    check.equal("summary column collapsed", bool(columns["E"].collapsed), True)
    check.equal("deepest levels", (sheet.sheet_format.outlineLevelRow, sheet.sheet_format.outlineLevelCol), (7, 1))

    check.equal("merged", sorted(str(r) for r in sheet.merged_cells.ranges), ["A20:B21", "D20:F22"])

    check.equal("fitToPage", sheet.sheet_properties.pageSetUpPr.fitToPage, True)
    check.equal("fitToHeight", sheet.page_setup.fitToHeight, 0)
    check.true("fitToWidth", sheet.page_setup.fitToWidth in (None, 1), repr(sheet.page_setup.fitToWidth))

    check.equal("far picture", absolute_anchors(path), [(300000 * 9525, 250000 * 9525, 240000 * 9525, 10 * 9525)])

def check_shown(check, folder):
    shown = outside_checks.read_shown(folder, "limits", "Limits")
    check.equal("A1", outside_checks.shown_cell(shown, "A1"), "a" * 32767)
    check.equal("A3", outside_checks.shown_cell(shown, "A3"), "4106")
    check.equal("A5", outside_checks.shown_cell(shown, "A5"), "7" + "a" * 252)
    check.equal("A13", outside_checks.shown_cell(shown, "A13"), "13")


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
