"""Formulas, names, a validation, a conditional format, a comment, a link and a picture after
two rows were inserted above them and column B deleted through them, as written by
test_reference_edits_outside.cpp (edits-before.xlsx, edits-after.xlsx)."""
import sys

import outside_checks

# Where each formula of Data column E moved (to column D, two rows down) and its text after.
MOVED = {
    "E1": ("D3", "=A3+B3"),
    "E2": ("D4", "=SUM(A3:A7)"),
    "E3": ("D5", "=SUM(A3:B7)"),
    "E4": ("D6", "=#REF!*2"),
    "E5": ("D7", "=Other!A1*2"),
    "E6": ("D8", "=SUM(Total)"),
    "E7": ("D9", "=$A$7*B$4"),
    "E8": ("D10", "=SUM(B:B)"),
}
# Formulas whose inputs were all kept show the same value before and after.
KEPT_INPUTS = ("E1", "E2", "E5", "E6", "E7", "E8")


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    data, other = book["Data"], book["Other"]
    for before, (after, text) in MOVED.items():
        check.equal(f"{before} now {after}", data[after].value, text)
    check.equal("Other!A2", other["A2"].value, "=Data!B5+Data!A3")
    check.equal("moved values", [data.cell(row, col).value for row in (3, 7) for col in (1, 2)], [1, 100, 5, 500])

    check.equal("Total", book.defined_names["Total"].attr_text, "Data!$B$3:$B$7")
    check.equal("print area", data.print_area, "'Data'!$A$3:$D$10")

    validations = data.data_validations.dataValidation
    check.equal("validations", [(str(v.sqref), v.formula1, v.formula2) for v in validations],
                [("A3:A7", "0", "$B$7")])
    formats = [(str(f.sqref), [r.formula for r in f.rules]) for f in data.conditional_formatting]
    check.equal("conditional formats", formats, [("B3:B7", [["B3>250"]])])

    comments = [(c.coordinate, c.comment.text) for row in data.iter_rows() for c in row if c.comment]
    check.equal("comments", comments, [("B4", "on C2")])
    link = data["A5"].hyperlink
    check.true("A5 link", link is not None, "no hyperlink")
    if link is not None:
        check.equal("A5 location", link.location, "Other!A1")
    try:
        import PIL  # noqa: F401 - openpyxl keeps pictures only with Pillow
    except ImportError:
        return
    anchors = [(i.anchor._from.row, i.anchor._from.col, i.anchor.to.row, i.anchor.to.col) for i in data._images]
    check.equal("picture", anchors, [(3, 1, 5, 3)])


def check_shown(check, folder):
    before = outside_checks.read_shown(folder, "edits-before", "Data")
    after = outside_checks.read_shown(folder, "edits-after", "Data")
    for cell in KEPT_INPUTS:
        moved = MOVED[cell][0]
        check.equal(f"{cell} now {moved}", outside_checks.shown_cell(after, moved),
                    outside_checks.shown_cell(before, cell))
    check.true("E1 shown", outside_checks.shown_cell(before, "E1") == "101", outside_checks.shown_cell(before, "E1"))
    check.equal("D6", outside_checks.shown_cell(after, "D6"), "#REF!")
    other_before = outside_checks.read_shown(folder, "edits-before", "Other")
    other_after = outside_checks.read_shown(folder, "edits-after", "Other")
    check.equal("Other!A2", outside_checks.shown_cell(other_after, "A2"), outside_checks.shown_cell(other_before, "A2"))


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
