"""Formulas, names, print titles, a validation, a conditional format, comments, links, a
picture, page breaks, the sheet view, the filters of the sheet and of a table and the table's
column formulas after two rows were inserted above them and column E deleted through them, as
written by test_reference_edits_outside.cpp (edits-before.xlsx, edits-after.xlsx)."""
import re
import sys
import zipfile

import outside_checks

# Where each formula of Main moved and its text after.
MOVED = {
    "H1": ("G3", "=D3+E3"),
    "H2": ("G4", "=SUM(D3:D7)"),
    "H3": ("G5", "=SUM(D3:E7)"),
    "H4": ("G6", "=#REF!*2"),
    "H5": ("G7", "=Other!B1*2"),
    "H6": ("G8", "=SUM(Total)"),
    "H7": ("G9", "=$D$7*E$4"),
    "H8": ("G10", "=SUM(E:E)"),
    "B2": ("B4", "=Rate*4"),
    "B3": ("B5", "=SUM(Data_Range)"),
}
# Formulas whose inputs were all kept show the same value before and after.
KEPT_INPUTS = ("H1", "H2", "H5", "H6", "H7", "H8", "B2", "B3")


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    main, other = book["Main"], book["Other"]
    for before, (after, text) in MOVED.items():
        check.equal(f"{before} now {after}", main[after].value, text)
    check.equal("Other!B2", other["B2"].value, "=Main!E5+Main!D3")
    check.equal("moved values", [main.cell(row, col).value for row in (3, 7) for col in (4, 5)], [1, 100, 5, 500])

    names = {name: book.defined_names[name].attr_text for name in ("Total", "Rate", "Data_Range")}
    check.equal("names", names,
                {"Total": "Main!$E$3:$E$7", "Rate": "Main!$B$3", "Data_Range": "Main!$A$12:$A$16"})
    check.equal("print area", main.print_area, ["$A$3:$D$22"])

    validations = main.data_validations.dataValidation
    check.equal("validations", [(str(v.sqref), v.formula1, v.formula2) for v in validations],
                [("D3:D7", "0", "$E$7")])
    formats = [(str(f.sqref), [r.formula for r in f.rules]) for f in main.conditional_formatting]
    check.equal("conditional formats", formats, [("E3:E7", [["E3>250"]])])

    comments = [c.coordinate for row in main.iter_rows() for c in row if c.comment]
    check.equal("comments", comments, ["A3", "B4"])
    links = {c.coordinate: c.hyperlink.location for row in main.iter_rows() for c in row
             if c.hyperlink and c.hyperlink.location}
    check.equal("internal links", links, {"A7": "Other!A1", "D5": "Other!B1"})
    external = {c.coordinate: c.hyperlink.target for row in main.iter_rows() for c in row
                if c.hyperlink and c.hyperlink.target}
    check.equal("external links", sorted(external), ["A6", "A8", "A9"])
    check.equal("print titles", main.print_title_rows, "3:3")
    check.equal("row breaks", [b.id for b in main.row_breaks.brk], [5])
    check.equal("column breaks", [b.id for b in main.col_breaks.brk], [4])

    # Column E went with its criterion "at least -1": F's "at least -2" is now column 1.
    check.equal("sheet filter", filter_of(main.auto_filter), ("D3:E7", [(0, "0"), (1, "-2")], ["E4:E7"]))
    check.equal("table filter", filter_of(main.tables["Sales"].autoFilter),
                ("D22:E25", [(0, "0"), (1, "-2")], ["E23:E25"]))
    formulas = [(c.calculatedColumnFormula.attr_text, c.totalsRowFormula.attr_text)
                for c in main.tables["Sales"].tableColumns if c.calculatedColumnFormula]
    check.equal("table formulas", formulas, [("$D$7*2", "SUM($E$3:$E$7)")])

    view = main.sheet_view
    check.equal("view", (view.topLeftCell, view.pane.topLeftCell, view.selection[0].activeCell,
                         view.selection[0].sqref), ("E4", "A4", "E5", "E5:E7 D3"))

    try:
        import PIL  # noqa: F401 - openpyxl keeps pictures only with Pillow
        anchors = [(i.anchor._from.row, i.anchor._from.col, i.anchor.to.row, i.anchor.to.col) for i in main._images]
    except ImportError:
        anchors = picture_anchors(path)
    check.equal("picture", anchors, [(3, 4, 5, 6)])


def filter_of(auto_filter):
    """The filter's range, each column's id with its criterion's value, and the sort ranges."""
    columns = [(c.colId, c.customFilters.customFilter[0].val) for c in auto_filter.filterColumn]
    sort = [c.ref for c in auto_filter.sortState.sortCondition] if auto_filter.sortState else []
    return auto_filter.ref, columns, sort


def picture_anchors(path):
    """(from row, from column, to row, to column), counted from 0, of each two-cell anchor, as
    the drawing parts have them."""
    with zipfile.ZipFile(path) as package:
        drawings = [name for name in package.namelist() if re.fullmatch(r"xl/drawings/drawing\d+\.xml", name)]
        xml = "".join(package.read(name).decode() for name in drawings)
    anchors = []
    for anchor in re.findall(r"<xdr:twoCellAnchor.*?</xdr:twoCellAnchor>", xml, re.S):
        corners = [[int(n) for n in re.findall(r"<xdr:(?:row|col)>(\d+)</xdr:(?:row|col)>", corner)]
                   for corner in re.findall(r"<xdr:(?:from|to)>.*?</xdr:(?:from|to)>", anchor, re.S)]
        anchors.append((corners[0][1], corners[0][0], corners[1][1], corners[1][0]))
    return anchors


def check_shown(check, folder):
    before = outside_checks.read_shown(folder, "edits-before", "Main")
    after = outside_checks.read_shown(folder, "edits-after", "Main")
    for cell in KEPT_INPUTS:
        moved = MOVED[cell][0]
        check.equal(f"{cell} now {moved}", outside_checks.shown_cell(after, moved),
                    outside_checks.shown_cell(before, cell))
    check.equal("H1 before", outside_checks.shown_cell(before, "H1"), "101")
    check.equal("G6", outside_checks.shown_cell(after, "G6"), "#REF!")
    other_before = outside_checks.read_shown(folder, "edits-before", "Other")
    other_after = outside_checks.read_shown(folder, "edits-after", "Other")
    check.equal("Other!B2", outside_checks.shown_cell(other_after, "B2"), outside_checks.shown_cell(other_before, "B2"))
    check.equal("Other!B2 value", outside_checks.shown_cell(other_before, "B2"), "301")


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
