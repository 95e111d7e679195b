"""The escaped table's workbook (tests/support/escaped_table.h) as written by
test_tables_comments_outside.cpp: table Tb over A1:D5 on Data with the columns "Item #",
"Qty [kg]", "Rock 'n' roll" and "Amount" and formulas naming each in every form LibreOffice reads
(escaped-table.xlsx), then loaded, a row inserted above the table and the columns Qty [kg] and
Amount renamed Kilos and Net [EUR] (escaped-table-edited.xlsx).

    check_escaped_table.py openpyxl <workbook>   escaped-table-edited.xlsx read by openpyxl
    check_escaped_table.py shown <folder>        LibreOffice's CSV files of both"""
import sys

import outside_checks

# What the formulas show before the edit, by cell; after it each is a row lower.
SHOWN = {"D2": "20", "D3": "40", "D4": "60", "A5": "3", "B5": "60", "C5": "600", "D5": "120",
         "F1": "16", "F2": "121", "F3": "66", "F4": "1", "F5": "120", "F6": "600"}

# The formulas of the edited workbook as files hold them: this-row references in the file's form,
# the names escaped.
EDITED = {
    "D3": "=Tb[[#This Row],[Kilos]]*2",
    "A6": "=SUBTOTAL(103,Tb[Item '#])",
    "B6": "=SUBTOTAL(109,Tb[Kilos])",
    "C6": "=SUBTOTAL(109,Tb[Rock ''n'' roll])",
    "D6": "=SUBTOTAL(109,Tb[Net '[EUR']])",
    "F2": "=SUM(Tb[Item '#])+B3",
    "F3": "=Tb[[#This Row],[Rock ''n'' roll]]+Tb[[#This Row],[Net '[EUR']]]+Tb[[#This Row],[Item '#]]",
    "F4": "=SUM(Tb[[Item '#]:[Kilos]])",
    "F5": "=COUNTA(Tb[[#Headers],[Rock ''n'' roll]])",
    "F6": "=Tb[[#Totals],[Net '[EUR']]]",
    "F7": "=SUM(Tb[[#Data],[Rock ''n'' roll]])",
}


def shifted(ref):
    letters = "".join(ch for ch in ref if ch.isalpha())
    return letters + str(int(ref[len(letters):]) + 1)


def check_openpyxl(check, path):
    import openpyxl

    sheet = openpyxl.load_workbook(path)["Data"]
    for ref, text in EDITED.items():
        check.equal(ref, sheet[ref].value, text)
    table = sheet.tables["Tb"]
    check.equal("Tb ref", table.ref, "A2:D6")
    check.equal("Tb columns", [c.name for c in table.tableColumns], ["Item #", "Kilos", "Rock 'n' roll", "Net [EUR]"])
    check.equal("header cells", [sheet.cell(2, col).value for col in range(1, 5)],
                ["Item #", "Kilos", "Rock 'n' roll", "Net [EUR]"])


def check_shown(check, folder):
    before = outside_checks.read_shown(folder, "escaped-table", "Data")
    after = outside_checks.read_shown(folder, "escaped-table-edited", "Data")
    for ref, text in SHOWN.items():
        check.equal(f"{ref} as set", outside_checks.shown_cell(before, ref), text)
        check.equal(f"{ref} after the edit", outside_checks.shown_cell(after, shifted(ref)), text)


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
