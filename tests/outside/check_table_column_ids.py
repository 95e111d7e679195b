"""The copies of test_table_column_ids_outside.cpp: a query table and a table with a slicer after
column edits, each loaded, edited and saved by ours.

    check_table_column_ids.py openpyxl <workbook>=<name>:<id>,<name>:<id>... ...
    check_table_column_ids.py shown <folder> <stem>=<name>,<name>... ...

openpyxl opens each without an error or a warning but for the extension lists it does not read,
finds its one table with those columns and ids, and the header cells show the column names;
LibreOffice shows the column names as the first row of the first sheet."""
import csv
import os
import sys

import outside_checks


def check_openpyxl(check, expected):
    for argument in expected:
        path, columns = argument.rsplit("=", 1)
        want = [tuple(c.rsplit(":", 1)) for c in columns.split(",")]
        book = outside_checks.load_quietly(check, path)
        if book is None:
            continue
        sheet = book.worksheets[0]
        tables = list(sheet.tables.values())
        check.equal(f"{path} tables", len(tables), 1)
        if not tables:
            continue
        table = tables[0]
        got = [(c.name, str(c.id)) for c in table.tableColumns]
        check.equal(f"{path} columns", got, want)
        header = next(sheet[table.ref].__iter__())
        check.equal(f"{path} header cells", [cell.value for cell in header], [name for name, _ in want])


def check_shown(check, folder, expected):
    for argument in expected:
        stem, names = argument.rsplit("=", 1)
        path = os.path.join(folder, f"{stem}-Data.csv")
        with open(path, newline="", encoding="utf-8") as f:
            first = next(csv.reader(f))
        check.equal(f"{stem} first row", [cell for cell in first if cell], names.split(","))


if __name__ == "__main__":
    checker = outside_checks.Checker()
    if sys.argv[1] == "openpyxl":
        check_openpyxl(checker, sys.argv[2:])
    else:
        check_shown(checker, sys.argv[2], sys.argv[3:])
    sys.exit(checker.finish())
