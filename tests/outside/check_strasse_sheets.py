"""A workbook LibreOffice writes with sheets Straße and STRASSE and defined names of the same
spellings (data/lo-strasse-sheets.xlsx), which libraries comparing names ignoring case may take
for one. test_strasse_sheets_outside.cpp has the library load it, apply one edit to one of the
sheets and save it as <edit>-<sheet>.xlsx; LibreOffice applies the same edit to the fixture, and
both must calculate to the same cells on every sheet.

    check_strasse_sheets.py make <path>               writes the fixture (done once; it is committed)
    check_strasse_sheets.py edited <fixture> <folder> compares every edit's file in the folder"""
import os
import sys

import outside_checks

PAIR = ("Straße", "STRASSE")
ROWS, COLUMNS = 14, 8
# The rows of Data holding 3-D references. LibreOffice turns one into #REF! when a line deletion
# takes its cells from one sheet of its span; the library keeps it, its cells being on every sheet
# of the span, so these rows are not compared after a line deletion.
SPAN_ROWS = (9, 10)

# Each edit by the name the library's files carry, with what LibreOffice does for it.
EDITS = {
    "none": lambda book, sheet: None,
    "row-inserted": lambda book, sheet: book.Sheets.getByName(sheet).Rows.insertByIndex(0, 1),
    "row-deleted": lambda book, sheet: book.Sheets.getByName(sheet).Rows.removeByIndex(1, 1),
    "column-inserted": lambda book, sheet: book.Sheets.getByName(sheet).Columns.insertByIndex(0, 1),
    "column-deleted": lambda book, sheet: book.Sheets.getByName(sheet).Columns.removeByIndex(0, 1),
    "renamed": lambda book, sheet: book.Sheets.getByName(sheet).setName("Road"),
    "deleted": lambda book, sheet: book.Sheets.removeByName(sheet),
}


def make(path):
    """Data, Straße and STRASSE: numbers in A1:B2 of the pair, formulas on Data and on each of the
    pair naming each of it (cells, ranges, whole columns and rows, a 3-D span), and the defined
    names Straße and STRASSE, each holding a cell of its sheet."""
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.table import CellAddress

    with outside_checks.office() as desktop:
        book = outside_checks.open_hidden(desktop)
        sheets = book.Sheets
        sheets.getByIndex(0).setName("Data")
        for at, name in enumerate(PAIR, start=1):
            sheets.insertNewByName(name, at)
            cells = sheets.getByName(name)
            for row in range(2):
                for col in range(2):
                    cells.getCellByPosition(col, row).setValue(at * 10 ** (row * 2 + col))
        first, second = (f"$'{name}'" for name in PAIR)
        formulas = [f"={second}.A1", f"={first}.A1", f"=SUM({first}.A1:B2)", f"=SUM({second}.A1:B2)",
                    f"=SUM({first}.A:A)", f"=SUM({second}.B:B)", f"=SUM({first}.2:2)", f"=SUM({second}.1:1)",
                    f"=SUM({first}.A1:{second}.A1)", f"=SUM($Data.B2:{first}.B2)", "=Straße*10+STRASSE"]
        data = sheets.getByName("Data")
        for row, formula in enumerate(formulas):
            data.getCellByPosition(0, row).setFormula(formula)
        sheets.getByName(PAIR[0]).getCellByPosition(3, 0).setFormula(f"={second}.A1*3+B2")
        sheets.getByName(PAIR[1]).getCellByPosition(3, 0).setFormula(f"={first}.B1*3+A2")
        names = book.NamedRanges
        names.addNewByName(PAIR[0], f"{first}.$A$1", CellAddress(0, 0, 0), 0)
        names.addNewByName(PAIR[1], f"{second}.$B$2", CellAddress(0, 0, 0), 0)
        book.calculateAll()
        excel = PropertyValue()
        excel.Name, excel.Value = "FilterName", "Calc MS Excel 2007 XML"
        book.storeToURL(uno.systemPathToFileUrl(os.path.abspath(path)), (excel,))
        book.close(True)
    return 0


def shown(book):
    """Each sheet's name with the texts its cells show, after a calculation."""
    book.calculateAll()
    sheets = book.Sheets
    return [(sheet.Name, [[sheet.getCellByPosition(col, row).String for col in range(COLUMNS)] for row in range(ROWS)])
            for sheet in (sheets.getByIndex(i) for i in range(sheets.Count))]


def edited(fixture, folder):
    check = outside_checks.Checker()
    with outside_checks.office() as desktop:
        for edit, apply in EDITS.items():
            for at, sheet in enumerate(PAIR, start=1):
                if edit == "none" and at == 2:
                    continue
                mine = os.path.join(folder, f"{edit}-{at}.xlsx")
                if not os.path.exists(mine):
                    check.true(mine, False, "not written")
                    continue
                book = outside_checks.open_hidden(desktop, fixture)
                apply(book, sheet)
                want = shown(book)
                book.close(True)
                book = outside_checks.open_hidden(desktop, mine)
                got = shown(book)
                book.close(True)
                check.equal(f"{edit} on {sheet}: sheets", [name for name, _ in got], [name for name, _ in want])
                for (name, cells), (_, wanted) in zip(got, want):
                    for row, (line, wanted_line) in enumerate(zip(cells, wanted), start=1):
                        if not (edit in ("row-deleted", "column-deleted") and name == "Data" and row in SPAN_ROWS):
                            check.equal(f"{edit} on {sheet}: {name} row {row}", line, wanted_line)
    return check.finish()


if __name__ == "__main__":
    if sys.argv[1] == "make":
        sys.exit(make(sys.argv[2]))
    sys.exit(edited(sys.argv[2], sys.argv[3]))
