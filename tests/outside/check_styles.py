"""Formats of every group, column widths, row heights and hidden rows and columns, as written by
test_written_workbooks.cpp (styles.xlsx)."""
import datetime
import sys

import outside_checks


def rgb(color):
    return color.rgb if color is not None else None


def check_openpyxl(check, path):
    import openpyxl

    sheet = openpyxl.load_workbook(path)["Styled"]
    a = lambda row: sheet.cell(row, 1)
    check.equal("bold", (a(1).font.b, a(1).font.i), (True, False))
    check.equal("italic", (a(2).font.b, a(2).font.i), (False, True))
    check.equal("double underline", a(3).font.u, "double")
    check.equal("plain underline", a(1).font.u, None)
    check.equal("font colour", rgb(a(4).font.color), "FFFF0000")
    check.equal("font name and size", (a(1).font.name, a(1).font.sz), ("Calibri", 11.0))
    check.equal("solid fill", (a(5).fill.fill_type, a(5).fill.fgColor.rgb), ("solid", "FFFFFF00"))
    check.equal("pattern fill", (a(6).fill.fill_type, a(6).fill.fgColor.rgb, a(6).fill.bgColor.rgb),
                ("darkGrid", "FF0000FF", "FFFFFFFF"))
    check.equal("no fill", a(1).fill.fill_type, None)
    thin = a(7).border
    for name in ("left", "right", "top", "bottom"):
        line = getattr(thin, name)
        check.equal(f"thin {name}", (line.style, rgb(line.color)), ("thin", "FF0000FF"))
    twice = a(8).border
    check.equal("double bottom", (twice.bottom.style, rgb(twice.bottom.color)), ("double", "FF00FF00"))
    check.equal("double top", twice.top.style, None)
    cross = a(9).border
    check.equal("diagonal", (cross.diagonal.style, rgb(cross.diagonal.color), cross.diagonalUp, cross.diagonalDown),
                ("thin", "FFFF0000", True, True))
    check.equal("wrap", a(10).alignment.wrap_text, True)
    check.equal("no wrap", bool(a(1).alignment.wrap_text), False)
    check.equal("centred", (a(11).alignment.horizontal, a(11).alignment.vertical), ("center", "center"))
    check.equal("rotated", a(12).alignment.text_rotation, 45)
    check.equal("indented", (a(13).alignment.horizontal, a(13).alignment.indent), ("left", 2.0))
    check.equal("unlocked", a(14).protection.locked, False)
    check.equal("locked", a(1).protection.locked, True)
    b = lambda row: sheet.cell(row, 2)
    check.equal("B1", (b(1).value, b(1).number_format), (1.5, "0.00"))
    check.equal("B2", (b(2).value, b(2).number_format), (1234.5678, "#,##0.000"))
    check.equal("B3", (b(3).value, b(3).number_format),
                (datetime.datetime(2023, 3, 15, 12, 0), "yyyy-mm-dd hh:mm:ss"))
    check.equal("general", a(1).number_format, "General")
    # 20 characters and the cell's padding, in eighths of a character.
    check.equal("width of C", sheet.column_dimensions["C"].width, 20.625)
    check.equal("C not hidden", sheet.column_dimensions["C"].hidden, False)
    check.equal("D hidden", sheet.column_dimensions["D"].hidden, True)
    check.equal("height of row 20", sheet.row_dimensions[20].height, 30.0)
    check.equal("row 20 not hidden", sheet.row_dimensions[20].hidden, False)
    check.equal("row 21 hidden", sheet.row_dimensions[21].hidden, True)
    check.equal("texts", [a(row).value for row in (1, 3, 10, 14)], ["bold", "double", "wrapped text that is long",
                                                                    "unlocked"])


def check_shown(check, folder):
    rows = outside_checks.read_shown(folder, "styles", "Styled")
    cell = lambda ref: outside_checks.shown_cell(rows, ref)
    for ref, want in (("B1", "1.50"), ("B2", "1,234.568"), ("B3", "2023-03-15 12:00:00"), ("A1", "bold"),
                      ("A14", "unlocked"), ("C20", "tall row"), ("C21", "hidden row"), ("D1", "hidden column")):
        check.equal(ref, cell(ref), want)


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
