"""Formats, widths, heights and hidden flags set through the C interface, as written by
test_styled_through_c.cpp (c_styles.xlsx)."""
import sys

import outside_checks


def rgb(color):
    return color.rgb if color is not None else None


def check_first_cell(check, first):
    """The font, fill and blue outline that the C writers give B2, with its number format."""
    font = first.font
    check.equal("B2 font", (font.name, font.sz, font.b, font.i, font.strike, font.u, rgb(font.color)),
                ("Arial", 14.0, True, True, True, "double", "FFFF0000"))
    check.equal("B2 fill", (first.fill.fill_type, first.fill.fgColor.rgb), ("solid", "FFFFFF00"))
    for name in ("left", "right", "top", "bottom"):
        line = getattr(first.border, name)
        check.equal(f"B2 {name}", (line.style, rgb(line.color)), ("thin", "FF0000FF"))
    align = first.alignment
    check.equal("B2 alignment", (align.horizontal, align.vertical, align.wrap_text, align.text_rotation),
                ("center", "top", True, 45))
    check.equal("B2 protection", (first.protection.locked, first.protection.hidden), (False, True))
    check.equal("B2 format", (first.value, first.number_format), (1234.5678, "#,##0.00"))


def check_openpyxl(check, path):
    import openpyxl

    sheet = openpyxl.load_workbook(path)["Styled"]
    first, second, third = sheet["B2"], sheet["C2"], sheet["D2"]
    check_first_cell(check, first)
    cross = first.border
    check.equal("B2 diagonal", (cross.diagonal.style, rgb(cross.diagonal.color), cross.diagonalUp,
                                cross.diagonalDown), ("dashed", "FF008000", True, True))

    font = second.font
    check.equal("C2 font", (font.sz, font.vertAlign, font.u, font.b), (9.0, "superscript", "single", False))
    check.equal("C2 fill", (second.fill.fill_type, second.fill.fgColor.rgb, second.fill.bgColor.rgb),
                ("lightGrid", "FF0000FF", "FFFFFFFF"))
    align = second.alignment
    # -45 degrees is kept as 135, text turned downwards.
    check.equal("C2 alignment", (align.horizontal, align.indent, align.text_rotation, align.shrink_to_fit),
                ("right", 2.0, 135, True))
    check.equal("C2 border", (second.border.bottom.style, second.border.top.style), ("double", None))
    check.equal("C2 format", (second.value, second.number_format), (0.25, "0.0%"))
    check.equal("C2 protection", (second.protection.locked, second.protection.hidden), (True, False))
    check.equal("D2 format", (third.value, third.number_format), (9876, "#,##0"))

    # Outer edges of the box medium, the lines between its cells hair.
    box = {ref: sheet[ref].border for ref in ("B5", "C5", "B6", "C6")}
    check.equal("B5", (box["B5"].left.style, box["B5"].top.style, box["B5"].right.style, box["B5"].bottom.style),
                ("medium", "medium", "hair", "hair"))
    check.equal("C6", (box["C6"].left.style, box["C6"].top.style, box["C6"].right.style, box["C6"].bottom.style),
                ("hair", "hair", "medium", "medium"))
    check.equal("B7 untouched", sheet["B7"].border.top.style, None)
    check.equal("row style", (sheet["A10"].value, sheet["A10"].font.b), ("bold row", True))
    check.equal("column style", (sheet["E12"].value, sheet["E12"].fill.fill_type, sheet["E12"].fill.fgColor.rgb),
                ("green column", "solid", "FF00FF00"))
    check.equal("plain cell", (sheet["A8"].font.b, sheet["A8"].fill.fill_type), (False, None))

    # 20 characters and the cell's padding; one inch is 12 characters of 8 pixels.
    check.equal("width of B", sheet.column_dimensions["B"].width, 20.625)
    check.equal("width of C", sheet.column_dimensions["C"].width, 12.0)
    check.equal("height of row 2", sheet.row_dimensions[2].height, 30.0)
    check.true("height of row 3", abs(sheet.row_dimensions[3].height - 10 * 72 / 25.4) < 0.01,
               sheet.row_dimensions[3].height)
    check.equal("hidden flags", (sheet.row_dimensions[8].hidden, sheet.row_dimensions[9].hidden,
                                 sheet.column_dimensions["F"].hidden, sheet.column_dimensions["E"].hidden),
                (True, False, True, False))


def check_shown(check, folder):
    rows = outside_checks.read_shown(folder, "c_styles", "Styled")
    cell = lambda ref: outside_checks.shown_cell(rows, ref)
    for ref, want in (("B2", "1,234.57"), ("C2", "25.0%"), ("D2", "9,876"), ("A10", "bold row"),
                      ("E12", "green column"), ("A8", "hidden row"), ("F1", "hidden column")):
        check.equal(ref, cell(ref), want)


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
