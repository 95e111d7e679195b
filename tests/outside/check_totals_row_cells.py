"""The copies of test_totals_row_cells_outside.cpp: tables among cells, values, formulas, merges
and other tables, whose totals row was shown (the cells under the table moved down a row) and
hidden again (the cells moved back), each described in expected.json as the library holds it; and
those of test_totals_row_edits_outside.cpp, whose table met a sheet edit around its totals row.
A copy names its sheet ("sheet", "Data" when it does not) and gives a number as a number.

    check_totals_row_cells.py openpyxl <expected.json>
    check_totals_row_cells.py shown <expected.json> <folder>

openpyxl opens each copy without a warning, and finds in rows 1 to 12 and columns A to F exactly
the cells described (a formula by its text), the merges, the tables' ranges and T's totals-row
count; LibreOffice shows each described cell's text, and each formula's value computed from the
moved cells."""
import json
import sys

import outside_checks


def check_openpyxl(check, copies):
    for copy in copies:
        book = outside_checks.load_quietly(check, copy["path"])
        if book is None:
            continue
        stem = copy["stem"]
        sheet = book[copy.get("sheet", "Data")]
        got = {}
        for row in sheet.iter_rows(min_row=1, max_row=12, max_col=6):
            for cell in row:
                if cell.value is not None:
                    got[cell.coordinate] = cell.value
        for col in "ABCDEF":
            if sheet[f"{col}1048576"].value is not None:
                got[f"{col}1048576"] = sheet[f"{col}1048576"].value
        check.equal(f"{stem} cells", got, {ref: text for ref, (text, _) in copy["cells"].items()})
        check.equal(f"{stem} merges", sorted(str(r) for r in sheet.merged_cells.ranges), sorted(copy["merges"]))
        check.equal(f"{stem} tables", {t.name: t.ref for t in sheet.tables.values()}, copy["tables"])
        if "T" in sheet.tables:
            check.equal(f"{stem} totals rows", sheet.tables["T"].totalsRowCount or 0, copy["totals"])


def check_shown(check, copies, folder):
    for copy in copies:
        rows = outside_checks.read_shown(folder, copy["stem"], copy.get("sheet", "Data"))
        for ref, (_, value) in copy["cells"].items():
            want = value[1:] if value.startswith("=") else value
            check.equal(f"{copy['stem']} {ref}", outside_checks.shown_cell(rows, ref), want)


if __name__ == "__main__":
    checker = outside_checks.Checker()
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    if sys.argv[1] == "openpyxl":
        check_openpyxl(checker, expected)
    else:
        check_shown(checker, expected, sys.argv[3])
    sys.exit(checker.finish())
