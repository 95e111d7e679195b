"""Sheets renamed and deleted under 3-D spans (Sheet1:Sheet3 in every form, its ends typed the
other way round too, one over a single sheet, two held by defined names), a sheet named like a
cell and local names, a table column, checked and merged lines deleted, rows inserted above a
formula with a line break and under a span of one sheet, and edits refused because they cut an
array, as written by test_reference_edits_outside.cpp (sheet-edits-before.xlsx,
sheet-edits-after.xlsx)."""
import sys

import outside_checks

# Main's formulas after the edits, their values before and after; None where LibreOffice 7.4
# reads no 3-D reference: one with each end quoted on its own (its own form, which it writes but
# shows as #NAME? when it reads it back) or over whole rows or columns (counted as empty).
MAIN = [
    ("=SUM(First:Three!A1)", "111", "11"),
    ("=SUM(#REF!)+1", "1101", "#REF!"),
    ("=SUM(Three!A1)", "1110", "10"),
    ("='Tax Rates'!Rate*2", "10", "10"),
    ("=#REF!*2+1", "7", "#REF!"),
    ("=SUM(#REF!)", "9", "#REF!"),
    ("=SUM(Sales[Q2])", "90", "90"),
    ("=SUM(Data!H3:I5)", "45", "45"),
    ("=SUM('Tax Rates'!A1)", "1005", "5"),
    ("=SUM(Sheet2:Sheet9!A1)", "6", "5"),
    ("=SUM(Sheet2:Sheet9!A1:A1)*2", None, "10"),
    ("=COUNT(Sheet2:Sheet9!5:5)", None, None),
    ("=SUM(Single!A2)", "7", "7"),
    # Typed Sheet3:Sheet1, the sheets between its ends, kept in the workbook's order.
    ("=SUM(Sheet2:Sheet9!B5)", "60", "50"),
    ("='Q1'!A1*2", "8", "8"),
    # Through the names: Span3D is Sheet1:Sheet3!$A$1, then Sheet2:Sheet9!$A$1; SpanSum
    # SUM(Two:Four!$A$1), then SUM(First:Three!$A$1).
    ("=SUM(Span3D)", "6", "5"),
    ("=SpanSum*2", "222", "22"),
]
# The array's products of G, read before the edits from H2:I4, after them from H3:I5.
PRODUCTS = [["4", "8"], ["5", "10"], ["6", "12"]]


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    check.equal("sheets", book.sheetnames,
                ["Data", "Main", "First", "Three", "Tax Rates", "Table", "Checks", "Merged", "Breaks", "Sheet2",
                 "Sheet9", "Single", "Q1"])
    main = book["Main"]
    check.equal("Main", [main.cell(row, 1).value for row in range(1, len(MAIN) + 1)], [f for f, _, _ in MAIN])
    check.equal("local names", local_names(book), {("Tax Rates", "Rate"): "'Tax Rates'!$A$1"})
    check.equal("names of spans", {name: book.defined_names[name].attr_text for name in ("Span3D", "SpanSum")},
                {"Span3D": "Sheet2:Sheet9!$A$1", "SpanSum": "SUM(First:Three!$A$1)"})

    check.equal("array", array_formula(book["Data"], "H3"), ("H3:I5", "=G3:G5*{1,2}"))
    check.equal("array cut", array_formula(book["Data"], "H2"), None)

    table = book["Table"]
    sales = table.tables["Sales"]
    check.equal("table", (sales.ref, [c.name for c in sales.tableColumns]), ("A1:B4", ["Q2", "Q3"]))
    calculated = sales.tableColumns[-1].calculatedColumnFormula
    check.equal("column formula", calculated.attr_text if calculated else None, "#REF!*2")
    check.equal("column cells", [table.cell(row, 2).value for row in range(2, 5)], ["=#REF!*2"] * 3)

    # LibreOffice neither moves these formulas nor shows their results in its CSV files: the
    # saved texts and ranges are checked.
    checks = book["Checks"]
    check.equal("validation", [(str(v.sqref), v.formula1) for v in checks.data_validations.dataValidation],
                [("A2:A9", "ISNUMBER(A2)")])
    formats = [(str(f.sqref), [r.formula for r in f.rules]) for f in checks.conditional_formatting]
    check.equal("conditional format", formats, [("B2:B9", [["B2>A2+$D$11"]])])

    merged = book["Merged"]
    check.equal("merges", [str(r) for r in merged.merged_cells.ranges], ["A3:C3"])
    check.equal("merged texts", [c.value for row in merged.iter_rows() for c in row if c.value], ["kept"])

    breaks = book["Breaks"]
    check.equal("line break", (breaks["C1"].value, breaks["C3"].value), (None, "=A5\n+A6"))


def local_names(book):
    """{(sheet, name): expression} of the names local to a sheet; openpyxl 3.1 keeps them on
    their sheets, 3.0 in the workbook's list with the sheet's position."""
    if hasattr(book.worksheets[0], "defined_names"):
        return {(ws.title, name): d.attr_text for ws in book.worksheets for name, d in ws.defined_names.items()}
    return {(book.sheetnames[d.localSheetId], d.name): d.attr_text
            for d in book.defined_names.definedName if d.localSheetId is not None}


def array_formula(sheet, ref):
    """(range, text) of the array formula at ref, None when there is none; openpyxl 3.1 reads
    it as an ArrayFormula, 3.0 keeps the range in formula_attributes."""
    value = sheet[ref].value
    if hasattr(value, "ref"):
        return value.ref, value.text
    attributes = getattr(sheet, "formula_attributes", {}).get(ref, {})
    return (attributes["ref"], value) if attributes.get("t") == "array" else None


def check_shown(check, folder):
    def read(stem, sheet):
        return outside_checks.read_shown(folder, f"sheet-edits-{stem}", sheet)

    def cells(rows, refs):
        return [outside_checks.shown_cell(rows, ref) for ref in refs]

    for stem, index in (("before", 1), ("after", 2)):
        shown = read(stem, "Main")
        read_there = [(f"A{row}", values[index]) for row, values in enumerate(MAIN, 1) if values[index] is not None]
        check.equal(f"Main {stem}", cells(shown, [ref for ref, _ in read_there]), [value for _, value in read_there])
    for stem, first in (("before", 2), ("after", 3)):
        shown = read(stem, "Data")
        check.equal(f"array {stem}", [cells(shown, [f"H{first + i}", f"I{first + i}"]) for i in range(3)], PRODUCTS)
    check.equal("column formula before", cells(read("before", "Table"), ["C2", "C3", "C4"]), ["4", "6", "8"])
    check.equal("column formula after", cells(read("after", "Table"), ["B2", "B3", "B4"]), ["#REF!"] * 3)
    check.equal("merge", cells(read("after", "Merged"), ["A3"]), ["kept"])
    check.equal("line break before", cells(read("before", "Breaks"), ["C1"]), ["7"])
    check.equal("line break after", cells(read("after", "Breaks"), ["C1", "C3"]), ["", "7"])


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
