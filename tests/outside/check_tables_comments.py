"""Tables and comments as written by test_tables_comments_outside.cpp (tables-comments.xlsx):
the comments of opx-names-links-comments.xlsx on Main and Other, loaded and saved again, and
four new tables on the sheet Tables, Sales named after the headers typed before it and Rates
after number-formatted ones, and on the sheet Formats numbers shown through format codes beside
the text the library renders for them.

    check_tables_comments.py openpyxl <workbook>   tables and comments read by openpyxl
    check_tables_comments.py shown <folder>        LibreOffice's CSV files of every sheet
    check_tables_comments.py exported <workbook>   the comments of LibreOffice's own xlsx export
    check_tables_comments.py legacy <workbook>     legacy-drawing.xlsx: hand-legacy-drawing.xlsx moved
                                                   down a row on Sheet1 and saved, read by openpyxl
    check_tables_comments.py notes <workbook> <cell>...
                                                   a hand-made notes file moved by inserted rows and
                                                   columns: openpyxl reads a comment at each cell

LibreOffice's CSV files of legacy-drawing.xlsx are checked with the shown ones."""
import sys

import outside_checks

COMMENTS = {
    ("Main", "A1"): ("A plain note", "Author One"),
    ("Main", "B2"): ("Multi-line note\nsecond line 日本語 😀", "Réviseur"),
    ("Other", "A1"): ("note on Other!A1", "Author Two"),
}

TABLES = {
    "Plain": ("A1:B3", "TableStyleMedium2", None, ["Key", "Value"]),
    "Totals": ("D1:F5", "TableStyleLight9", 1, ["Item & more", "Count", "Price"]),
    "Sales": ("H1:J5", "TableStyleMedium2", 1, ["Name", "Amount", "Amount "]),
    "Rates": ("L1:O3", "TableStyleMedium2", None, ["25%", "1,234.50", "15 Mar 2023", "1E+20"]),
}


def check_comments(check, book, authors=True):
    for (sheet, ref), (text, author) in COMMENTS.items():
        comment = book[sheet][ref].comment
        check.true(f"{sheet}!{ref} comment", comment is not None, "no comment")
        if comment is not None:
            check.equal(f"{sheet}!{ref} text", comment.text, text)
            if authors:
                check.equal(f"{sheet}!{ref} author", comment.author, author)


def check_openpyxl(check, path):
    import openpyxl
    from openpyxl.utils.cell import range_boundaries

    book = openpyxl.load_workbook(path)
    check_comments(check, book)
    tables = book["Tables"].tables
    check.equal("table names", sorted(tables.keys()), sorted(TABLES))
    for name, (ref, style, totals, columns) in TABLES.items():
        if name not in tables:
            continue
        table = tables[name]
        check.equal(f"{name} ref", table.ref, ref)
        check.equal(f"{name} style", table.tableStyleInfo.name, style)
        check.equal(f"{name} totalsRowCount", table.totalsRowCount, totals)
        check.equal(f"{name} columns", [c.name for c in table.tableColumns], columns)
        # A table whose column names differ from its header cells is one spreadsheet programs repair.
        first_col, first_row, last_col, _ = range_boundaries(table.ref)
        header = [book["Tables"].cell(first_row, col).value for col in range(first_col, last_col + 1)]
        check.equal(f"{name} header cells", header, columns)
    totals = tables["Totals"].tableColumns if "Totals" in tables else []
    check.equal("Totals functions", [c.totalsRowFunction for c in totals], [None, "sum", None])


# LibreOffice 7.4 reads no structured reference without a table's name (#NAME?, and Err:507 for a
# column name ending in a blank), as in libxlsxwriter's own files: Sales' totals are not checked.
def check_shown(check, folder):
    main = outside_checks.read_shown(folder, "tables-comments", "Main")
    check.equal("Main!B1", outside_checks.shown_cell(main, "B1"), "0.25")
    rows = outside_checks.read_shown(folder, "tables-comments", "Tables")
    for ref, text in {"A1": "Key", "B1": "Value", "A2": "a", "B3": "2", "D1": "Item & more", "E1": "Count",
                      "F1": "Price", "E4": "30", "D5": "Total", "H1": "Name", "I1": "Amount", "J1": "Amount ",
                      "H5": "Total"}.items():
        check.equal(f"Tables!{ref}", outside_checks.shown_cell(rows, ref), text)
    for ref, text in {"L1": "25%", "M1": "1,234.50", "N1": "15 Mar 2023", "O1": "1E+20", "L5": "154"}.items():
        check.equal(f"Tables!{ref}", outside_checks.shown_cell(rows, ref), text)
    for number, row in enumerate(outside_checks.read_shown(folder, "tables-comments", "Formats"), 1):
        check.equal(f"Formats row {number}, code {row[0]!r}", row[1], row[2])
    check.true("Other sheet", outside_checks.read_shown(folder, "tables-comments", "Other") is not None)
    legacy = outside_checks.read_shown(folder, "legacy-drawing", "Sheet1")
    for ref, text in {"A2": "Item", "B4": "30"}.items():
        check.equal(f"legacy Sheet1!{ref}", outside_checks.shown_cell(legacy, ref), text)
    check.equal("legacy Sheet2!A1", outside_checks.shown_cell(
        outside_checks.read_shown(folder, "legacy-drawing", "Sheet2"), "A1"), "7")


def check_legacy(check, path):
    """The copy opens; its note, text box and check boxes are checked in the XML by the C++ tests."""
    import openpyxl

    book = openpyxl.load_workbook(path)
    check.equal("sheets", book.sheetnames, ["Sheet1", "Sheet2"])
    sheet = book["Sheet1"]
    check.equal("Sheet1!A2", sheet["A2"].value, "Item")
    check.equal("Sheet1!B4", sheet["B4"].value, 30)
    comment = sheet["B4"].comment
    check.true("Sheet1!B4 comment", comment is not None, "no comment")
    if comment is not None:
        check.equal("Sheet1!B4 comment", (comment.text, comment.author), ("Pinned note", "Ann"))
    check.equal("Sheet2!A1", book["Sheet2"]["A1"].value, 7)


def check_notes(check, path, cells):
    import openpyxl

    sheet = openpyxl.load_workbook(path).active
    for cell in cells:
        check.true(f"{cell} comment", sheet[cell].comment is not None, "no comment")


def check_exported(check, path):
    import openpyxl

    # LibreOffice 7.4 exports every comment's author as " ", whoever wrote it.
    check_comments(check, openpyxl.load_workbook(path), authors=False)


if __name__ == "__main__":
    if sys.argv[1] == "notes":
        checker = outside_checks.Checker()
        check_notes(checker, sys.argv[2], sys.argv[3:])
        sys.exit(checker.finish())
    if sys.argv[1] in ("exported", "legacy"):
        checker = outside_checks.Checker()
        (check_exported if sys.argv[1] == "exported" else check_legacy)(checker, sys.argv[2])
        sys.exit(checker.finish())
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
