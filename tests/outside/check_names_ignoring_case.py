"""Formulas and names using defined names in another case of their letters, as written by
test_names_ignoring_case_outside.cpp (names_ignoring_case.xlsx) after a row and a column were
inserted: the texts are saved as typed, the names as defined, and LibreOffice finds each name."""
import sys

import outside_checks


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    data = book["Data"]
    check.equal("formulas", [data.cell(row, 4).value for row in range(2, 7)],
                ["=num*2", "=NUM+Num", "=twice+1", "=LOC*10", "=Data!loc+nUm"])
    # openpyxl 3.0 lists the local names with the global ones, with the sheet's index.
    names = {(d.name, d.localSheetId): d.attr_text for d in book.defined_names.definedName}
    check.equal("names", names, {("Num", None): "Data!$B$2", ("Twice", None): "NUM*2", ("Loc", 0): "Data!$C$2"})


def check_shown(check, folder):
    data = outside_checks.read_shown(folder, "names_ignoring_case", "Data")
    check.equal("calculated", [outside_checks.shown_cell(data, f"D{row}") for row in range(2, 7)],
                ["42", "42", "43", "20", "23"])


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
