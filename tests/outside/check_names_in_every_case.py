"""Formulas naming Latin, Greek and Cyrillic names, tables, columns and sheets in another case
of their letters, as written by test_names_in_every_case_outside.cpp (names_in_every_case.xlsx):
LibreOffice calculates each formula of column A to the value the library gives beside it in
column B; column C holds the formula's text."""
import sys

import outside_checks


def check_openpyxl(check, path):
    check.true(path, False, "only LibreOffice's calculation is checked")


def check_shown(check, folder):
    data = outside_checks.read_shown(folder, "names_in_every_case", "Data")
    rows = [row for row in range(1, len(data) + 1) if outside_checks.shown_cell(data, f"C{row}")]
    check.true("formulas", len(rows) == 12, f"{len(rows)} rows")
    for row in rows:
        check.equal(outside_checks.shown_cell(data, f"C{row}"), outside_checks.shown_cell(data, f"A{row}"),
                    outside_checks.shown_cell(data, f"B{row}"))


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
