"""Tables and comments as written by test_tables_comments_outside.cpp (tables-comments.xlsx):
the comments of opx-names-links-comments.xlsx on Main and Other, loaded and saved again, and
four new tables on the sheet Tables, Sales named after the headers typed before it and Rates
after number-formatted ones, a new comment on Tables!C8, and on the sheet Formats numbers shown
through format codes beside the text the library renders for them.

    check_tables_comments.py openpyxl <workbook>   tables and comments read by openpyxl
    check_tables_comments.py shown <folder>        LibreOffice's CSV files of every sheet
    check_tables_comments.py exported <workbook>   the comments of LibreOffice's own xlsx export, and
                                                   where it draws the new comment's note
    check_tables_comments.py legacy <workbook>     legacy-drawing.xlsx: hand-legacy-drawing.xlsx moved
                                                   down a row on Sheet1 and saved, read by openpyxl
    check_tables_comments.py notes <workbook> <cell>...
                                                   a hand-made notes file moved by inserted rows and
                                                   columns: openpyxl reads a comment at each cell
    check_tables_comments.py two <workbook>        two-legacy-drawings.xlsx: hand-two-legacy-drawings.xlsx
                                                   moved down a row and saved, read by openpyxl
    check_tables_comments.py comments <workbook> <sheet>!<cell>=<text>...
                                                   a legacy drawing named by two sheets or in two
                                                   roles, saved: openpyxl reads every comment

LibreOffice's CSV files of legacy-drawing.xlsx and two-legacy-drawings.xlsx are checked with the
shown ones."""
import posixpath
import re
import sys
import zipfile

import outside_checks

COMMENTS = {
    ("Main", "A1"): ("A plain note", "Author One"),
    ("Main", "B2"): ("Multi-line note\nsecond line 日本語 😀", "Réviseur"),
    ("Other", "A1"): ("note on Other!A1", "Author Two"),
    ("Tables", "C8"): ("A new note", "Author Three"),
}

TABLES = {
    "Plain": ("A1:B3", "TableStyleMedium2", None, ["Key", "Value"]),
    "Totals": ("D1:F5", "TableStyleLight9", 1, ["Item & more", "Count", "Price"]),
    "Sales": ("H1:J5", "TableStyleMedium2", 1, ["Name", "Amount", "Amount "]),
    "Rates": ("L1:P3", "TableStyleMedium2", None, ["25%", "1,234.50", "15 Mar 2023", "1E+20", "Column5"]),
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
    for ref, text in {"L1": "25%", "M1": "1,234.50", "N1": "15 Mar 2023", "O1": "1E+20", "P1": "Column5",
                      "L5": "154"}.items():
        check.equal(f"Tables!{ref}", outside_checks.shown_cell(rows, ref), text)
    for number, row in enumerate(outside_checks.read_shown(folder, "tables-comments", "Formats"), 1):
        check.equal(f"Formats row {number}, code {row[0]!r}", row[1], row[2])
    check.true("Other sheet", outside_checks.read_shown(folder, "tables-comments", "Other") is not None)
    legacy = outside_checks.read_shown(folder, "legacy-drawing", "Sheet1")
    for ref, text in {"A2": "Item", "B4": "30"}.items():
        check.equal(f"legacy Sheet1!{ref}", outside_checks.shown_cell(legacy, ref), text)
    check.equal("legacy Sheet2!A1", outside_checks.shown_cell(
        outside_checks.read_shown(folder, "legacy-drawing", "Sheet2"), "A1"), "7")
    two = outside_checks.read_shown(folder, "two-legacy-drawings", "Sheet1")
    for ref, text in {"C5": "4", "D6": "5", "E7": "6"}.items():
        check.equal(f"two drawings Sheet1!{ref}", outside_checks.shown_cell(two, ref), text)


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


def check_sheet_comments(check, path, expected):
    """Each Sheet!cell=text is a comment openpyxl reads with that text; the package's ids resolve."""
    import openpyxl

    book = openpyxl.load_workbook(path)
    for item in expected:
        place, text = item.split("=", 1)
        sheet, ref = place.split("!")
        comment = book[sheet][ref].comment
        check.true(f"{place} comment", comment is not None, "no comment")
        if comment is not None:
            check.equal(f"{place} comment", comment.text, text)
    with zipfile.ZipFile(path) as archive:
        check_ids_resolve(check, archive)


def relationships(archive, part):
    """The records of a part's relationships file: id to (type, resolved target, external)."""
    folder, name = posixpath.split(part)
    rels = posixpath.join(folder, "_rels", name + ".rels")
    if rels not in archive.namelist():
        return {}
    records = {}
    for record in re.findall(r"<Relationship [^>]*>", archive.read(rels).decode()):
        fields = dict(re.findall(r'(\w+)="([^"]*)"', record))
        target = fields["Target"]
        resolved = target[1:] if target.startswith("/") else posixpath.normpath(posixpath.join(folder, target))
        records[fields["Id"]] = (fields["Type"], resolved, fields.get("TargetMode") == "External")
    return records


def check_ids_resolve(check, archive):
    """Every relationship leads to an entry, and every r:id of an XML part names one of its part."""
    for part in archive.namelist():
        if "_rels/" in part:
            continue
        records = relationships(archive, part)
        for rid, (_, target, external) in records.items():
            check.true(f"{part} {rid}", external or target in archive.namelist(), f"no entry {target}")
        if part.endswith((".xml", ".vml")):
            for rid in re.findall(r'\br:id="([^"]*)"', archive.read(part).decode("utf-8", "replace")):
                check.true(f"{part} r:id {rid}", rid in records, "names no relationship")


def sheet_part(archive, sheet):
    workbook = archive.read("xl/workbook.xml").decode()
    rid = re.search(r'<sheet [^>]*name="' + sheet + r'"[^>]*r:id="(\w+)"', workbook).group(1)
    return relationships(archive, "xl/workbook.xml")[rid][1]


def note_anchor(archive, sheet, row, col):
    """The x:Anchor of the note of a 0-based cell in the sheet's legacy drawing, as numbers."""
    part = sheet_part(archive, sheet)
    rid = re.search(r'<legacyDrawing r:id="(\w+)"', archive.read(part).decode()).group(1)
    vml = archive.read(relationships(archive, part)[rid][1]).decode()
    for shape in re.findall(r"<v:shape .*?</v:shape>", vml, re.S):
        if re.search(rf"<x:Row>{row}</x:Row>\s*<x:Column>{col}</x:Column>", shape):
            anchor = re.search(r"<x:Anchor>([^<]*)</x:Anchor>", shape)
            return [int(v) for v in anchor.group(1).split(",")] if anchor else None
    return None


def check_exported(check, path):
    import openpyxl

    # LibreOffice 7.4 exports every comment's author as " ", whoever wrote it.
    check_comments(check, openpyxl.load_workbook(path), authors=False)
    # The box of the new note on C8 (row 7, column 2 from 0) starts in the next column, by its row;
    # without an anchor LibreOffice drew it 14.1 in across, past column U.
    with zipfile.ZipFile(path) as archive:
        anchor = note_anchor(archive, "Tables", 7, 2)
    check.true("Tables!C8 note anchor", anchor is not None and anchor[0] == 3 and 6 <= anchor[2] <= 7, anchor)


def check_two(check, path):
    """Every comment of the sheet whose notes stand in two drawings opens, moved down a row."""
    import openpyxl

    sheet = openpyxl.load_workbook(path)["Sheet1"]
    for ref, value in {"C5": 4, "D6": 5, "E7": 6}.items():
        check.equal(f"Sheet1!{ref}", sheet[ref].value, value)
        comment = sheet[ref].comment
        check.true(f"Sheet1!{ref} comment", comment is not None, "no comment")
        if comment is not None:
            check.equal(f"Sheet1!{ref} comment", comment.text, f"note {ref[0]}{int(ref[1:]) - 1}")
    with zipfile.ZipFile(path) as archive:
        check_ids_resolve(check, archive)


if __name__ == "__main__":
    if sys.argv[1] in ("notes", "comments"):
        checker = outside_checks.Checker()
        {"notes": check_notes, "comments": check_sheet_comments}[sys.argv[1]](checker, sys.argv[2], sys.argv[3:])
        sys.exit(checker.finish())
    if sys.argv[1] in ("exported", "legacy", "two"):
        checker = outside_checks.Checker()
        {"exported": check_exported, "legacy": check_legacy, "two": check_two}[sys.argv[1]](checker, sys.argv[2])
        sys.exit(checker.finish())
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
