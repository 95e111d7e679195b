"""The copies of test_table_column_inserts_outside.cpp: tables of one to three columns, with and
without a header row and a totals row, after columns were inserted at or inside them, each saved by
ours.

    check_table_column_inserts.py openpyxl <folder> <list>
    check_table_column_inserts.py shown <folder> <list>

Each line of the list names a copy (<stem>.xlsx in the folder) with its table's range, 1 or 0 for a
header row, the column names and every cell of the sheet, tab-separated. openpyxl opens each copy
without a warning and finds those cells, no other, and the one table T with that range and those
columns, whose names differ ignoring letter case; LibreOffice shows the same cells (its CSV files
<stem>-Sheet1.csv in the folder)."""
import os
import sys

import outside_checks


def read_list(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            stem, ref, header, names, cells = line.rstrip("\n").split("\t")
            want = dict(cell.split("=", 1) for cell in cells.split(";"))
            yield stem, ref, header == "1", names.split(","), want


def text_of(value):
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def check_openpyxl(check, folder, expected):
    for stem, ref, header, names, want in expected:
        path = os.path.join(folder, f"{stem}.xlsx")
        book = outside_checks.load_quietly(check, path)
        if book is None:
            continue
        sheet = book.worksheets[0]
        got = {cell.coordinate: text_of(cell.value) for row in sheet.iter_rows() for cell in row
               if cell.value is not None}
        check.equal(f"{stem} cells", got, want)
        tables = list(sheet.tables.values())
        check.equal(f"{stem} tables", [t.name for t in tables], ["T"])
        if not tables:
            continue
        table = tables[0]
        check.equal(f"{stem} range", table.ref, ref)
        check.equal(f"{stem} header rows", table.headerRowCount != 0, header)
        columns = [c.name for c in table.tableColumns]
        check.equal(f"{stem} columns", columns, names)
        check.equal(f"{stem} names unique", len({n.lower() for n in columns}), len(columns))


def check_shown(check, folder, expected):
    for stem, _, _, _, want in expected:
        rows = outside_checks.read_shown(folder, stem, "Sheet1")
        got = {}
        for r, row in enumerate(rows, start=1):
            for c, text in enumerate(row, start=1):
                if text:
                    got[chr(ord("A") + c - 1) + str(r)] = text
        check.equal(f"{stem} shown", got, want)


if __name__ == "__main__":
    checker = outside_checks.Checker()
    cases = list(read_list(sys.argv[3]))
    if sys.argv[1] == "openpyxl":
        check_openpyxl(checker, sys.argv[2], cases)
    else:
        check_shown(checker, sys.argv[2], cases)
    sys.exit(checker.finish())
