"""A real workbook loaded and saved by test_kept_parts_outside.cpp, against the original.

    check_kept_parts.py openpyxl <original> <saved>

openpyxl reads both; the workbook's settings, protection and views, and each sheet's charts,
tables (with their type), page settings and protection (its permissions too while it is off)
must be the same."""
import sys

import outside_checks


def number(value):
    """A number the schema lets a file leave out, standing for 0."""
    return value or 0


def workbook_settings(book):
    calc = book.calculation
    protection = book.security
    return {
        "calculation": None if calc is None else (calc.calcId, calc.calcMode or "auto", calc.fullCalcOnLoad,
                                                  calc.iterate, calc.iterateCount),
        "protection": None if protection is None else (protection.lockStructure, protection.lockWindows,
                                                       protection.workbookHashValue),
        "properties": (book.code_name, book.epoch),
        "views": [(number(v.xWindow), number(v.yWindow), number(v.windowWidth), number(v.windowHeight), v.tabRatio,
                   v.showSheetTabs) for v in book.views],
    }


PERMISSIONS = ("sheet", "objects", "scenarios", "formatCells", "formatColumns", "formatRows", "insertColumns",
               "insertRows", "insertHyperlinks", "deleteColumns", "deleteRows", "selectLockedCells",
               "selectUnlockedCells", "sort", "autoFilter", "pivotTables")


def sheet_settings(sheet):
    setup = sheet.page_setup
    fit = sheet.sheet_properties.pageSetUpPr
    return {
        "protection": tuple(getattr(sheet.protection, name) for name in PERMISSIONS),
        "charts": len(sheet._charts),
        "tables": sorted((t.name, t.tableType, t.ref) for t in sheet.tables.values()),
        "page setup": (setup.paperSize, setup.orientation, setup.fitToHeight, setup.fitToWidth, setup.scale),
        "fit to page": None if fit is None else (fit.fitToPage, fit.autoPageBreaks),
    }


def check_openpyxl(check, original, saved):
    import openpyxl

    before = openpyxl.load_workbook(original)
    after = openpyxl.load_workbook(saved)
    for key, want in workbook_settings(before).items():
        # Calculation settings and views that a file leaves out are the opening program's to choose.
        if key in ("calculation", "views") and not want:
            continue
        check.equal(key, workbook_settings(after)[key], want)
    check.equal("sheets", after.sheetnames, before.sheetnames)
    for name in before.sheetnames:
        if name not in after.sheetnames or not hasattr(before[name], "page_setup"):
            continue
        got = sheet_settings(after[name])
        for key, want in sheet_settings(before[name]).items():
            # openpyxl misses the charts of a drawing whose relationships part differs from its
            # name in letter case; the saved file names it exactly.
            if key == "charts":
                check.true(f"{name} charts", got[key] >= want, f"got {got[key]}, want {want}")
            else:
                check.equal(f"{name} {key}", got[key], want)


if __name__ == "__main__":
    checker = outside_checks.Checker()
    check_openpyxl(checker, sys.argv[2], sys.argv[3])
    sys.exit(checker.finish())
