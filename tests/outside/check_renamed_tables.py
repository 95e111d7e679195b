"""Renamed tables as written by test_tables_comments_outside.cpp (renamed-tables.xlsx): on Data
table Sales over A1:C5 (Item, Amount 10 to 30, Net twice the amount, a totals row), table Rates
over E1:F3, table Counts over J1:J3 (1, 2) and table AAAA1 over L1:L3 (3, 4), formulas calling them
in every form LibreOffice reads (a keyword typed in lower case saved as #All) on Data, on Other
and in the defined name Total, then Sales renamed Goods, Rates "Price list" (stored as
Price_list) and Counts ZZZZ99, a name past the sheet's cells. Each table's name follows its
display name.

    check_renamed_tables.py openpyxl <workbook>   the tables and formulas read by openpyxl
    check_renamed_tables.py shown <folder>        LibreOffice's CSV files of Data and Other"""
import sys

import outside_checks

FORMULAS = {
    ("Data", "C2"): "=Goods[[#This Row],[Amount]]*2",
    ("Data", "C3"): "=Goods[[#This Row],[Amount]]*2",
    ("Data", "B5"): "=SUBTOTAL(109,Goods[Amount])",
    ("Data", "H1"): "=SUM(Goods[Amount])",
    ("Data", "H2"): "=Goods[[#Totals],[Amount]]",
    ("Data", "H3"): "=SUM(Price_list)",
    ("Data", "H4"): "=COUNTA(Goods[[#Headers],[Item]:[Net]])",
    ("Data", "H5"): "=SUM(ZZZZ99)",
    ("Other", "A1"): "=SUM(Goods[Amount])+SUM(Price_list)",
    ("Other", "A2"): "=SUM(Goods[[#Data],[Net]])",
    ("Other", "A3"): "=Total",
    ("Other", "A4"): "=SUM(AAAA1)*SUM(ZZZZ99[Count])",
    ("Other", "A5"): "=ROWS(Goods[[#All]])",
}

# What LibreOffice computes for each formula: a name no table answers to would show an error.
SHOWN = {
    ("Data", "C2"): "20",
    ("Data", "C3"): "40",
    ("Data", "C4"): "60",
    ("Data", "B5"): "60",
    ("Data", "H1"): "60",
    ("Data", "H2"): "60",
    ("Data", "H3"): "5",
    ("Data", "H4"): "3",
    ("Data", "H5"): "3",
    ("Other", "A1"): "65",
    ("Other", "A2"): "120",
    ("Other", "A3"): "60",
    ("Other", "A4"): "21",
    ("Other", "A5"): "5",
}


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    tables = book["Data"].tables.values()
    names = sorted(table.displayName for table in tables)
    check.equal("display names", names, ["AAAA1", "Goods", "Price_list", "ZZZZ99"])
    check.equal("names", sorted(table.name for table in tables), names)
    for (sheet, ref), text in FORMULAS.items():
        check.equal(f"{sheet}!{ref}", book[sheet][ref].value, text)
    check.equal("Total", book.defined_names["Total"].attr_text, "SUM(Goods[Amount])")


def check_shown(check, folder):
    for (sheet, ref), text in SHOWN.items():
        rows = outside_checks.read_shown(folder, "renamed-tables", sheet)
        check.equal(f"{sheet}!{ref}", outside_checks.shown_cell(rows, ref), text)


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
