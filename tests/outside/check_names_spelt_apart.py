"""Defined names that differ in case only (Straße and STRASSE of the workbook, Gruß and GRUSS of
sheet Data), as written by test_names_spelt_apart_outside.cpp: names_pairs.xlsx holds the pairs,
names_apart.xlsx the same book with the second name of each pair spelt apart, both after the
same row insert, column deletion, table rename and table deletion. openpyxl reads both names of
each pair; LibreOffice calculates the formulas of sheet Calc to the same values in both books,
the values the book spelt apart gives."""
import sys

import outside_checks

# Column A of Calc as LibreOffice shows it in both books (see the test for the formulas).
CALCULATED = ["1", "2", "3", "4", "61", "#REF!", "21"]


def check_openpyxl(check, path):
    book = outside_checks.load_quietly(check, path)
    if book is None:
        return
    names = {(d.name, d.localSheetId): d.attr_text for d in book.defined_names.definedName}
    check.equal("names", names, {("Straße", None): "Data!$I$2", ("STRASSE", None): "Data!$I$3",
                                 ("Gruß", 0): "Data!$I$4", ("GRUSS", 0): "Data!$I$5"})
    check.equal("formulas", [book["Calc"].cell(row, 1).value for row in range(1, 5)],
                ["=Straße", "=STRASSE", "=Data!Gruß", "=Data!GRUSS"])


def check_shown(check, folder):
    pairs = outside_checks.read_shown(folder, "names_pairs", "Calc")
    apart = outside_checks.read_shown(folder, "names_apart", "Calc")
    check.equal("calculated apart", [outside_checks.shown_cell(apart, f"A{row}") for row in range(1, 8)], CALCULATED)
    check.equal("calculated with the pairs", [outside_checks.shown_cell(pairs, f"A{row}") for row in range(1, 8)],
                CALCULATED)


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
