"""Real workbooks loaded and saved by this library, compared with their originals through openpyxl.

    check_resaved.py <dump_workbook> <workdir> <workbook>...

Each workbook is loaded and saved by dump_workbook; openpyxl must read every feature of the
saved file as it reads the original's (see described.py), except for the differences listed in
EXPECTED. Exits 0 when all agree, 1 after listing every other difference, 77 when Debian's
python3 lacks openpyxl or Pillow."""
import fnmatch
import os
import shutil
import sys

import conformance_tools as tools
from described import describe

# Differences known today, each with the mend that removes it: (workbook, feature, reason). A
# feature is a key of describe() ("<sheet>!<what>", a pattern). Empty a line once its mend is in.
EXPECTED = [
    # Workbook children written from scratch: calcPr, workbookPr, workbookProtection.
    *((book, feature, "workbook children") for book in (
        "lxw-rich-strings.xlsx", "lxw-styles.xlsx", "lxw-values.xlsx", "opx-formulas.xlsx", "opx-image.xlsx",
        "opx-merged.xlsx", "opx-names-links-comments.xlsx", "opx-sheets.xlsx", "opx-styles.xlsx",
        "opx-table.xlsx", "opx-values.xlsx", "123233_charts.xlsx", "47804.xlsx", "58760.xlsx", "60289.xlsx",
        "60825.xlsx", "BrNotClosed.xlsx", "WithEmbeded.xlsx", "XSSFSheet.copyRows.xlsx", "bug63189.xlsx",
        "commentTest.xlsx", "dataValidationTableRange.xlsx", "headerFooterTest.xlsx")
      for feature in ("calculation", "workbook protection")),
    # A pageSetup without paperSize gains paperSize="9" and the default pageOrder; in commentTest and
    # headerFooterTest a DPI above 2^31 is dropped too (not mended yet).
    *((book, "*!page setup*", "fitToPage/paperSize") for book in (
        "BrNotClosed.xlsx", "WithEmbeded.xlsx", "commentTest.xlsx", "headerFooterTest.xlsx",
        "dataValidationTableRange.xlsx")),
    ("60289.xlsx", "TABLE!B2", "_x escapes"),
    ("dataValidationTableRange.xlsx", "*!charts", "carried drawings"),
    ("dataValidationTableRange.xlsx", "*!tables", "query tables"),
    # Not mended yet: a row's ht without customHeight is read as no height (rows 1 to 7 here).
    ("dataValidationTableRange.xlsx", "County Ranking!rows", "row height without customHeight"),
    # Not mended yet: the margin 0.75000000000000011 is written as 0.75.
    ("headerFooterTest.xlsx", "Sheet1!margins", "margins written shorter than read"),
    # A stored infinity cannot be written as a number: it is saved as the #NUM! error.
    ("lxw-values.xlsx", "Values!B5", "infinity saved as #NUM!"),
    ("opx-values.xlsx", "Values!B5", "infinity saved as #NUM!"),
]


def expected(book, key):
    return next((reason for name, pattern, reason in EXPECTED
                 if name == book and fnmatch.fnmatchcase(key, pattern)), None)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    if not tools.have_openpyxl():
        print("skipped: needs openpyxl and Pillow in /usr/bin/python3")
        return tools.SKIP
    program, workdir = sys.argv[1], os.path.abspath(sys.argv[2])
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)
    check = tools.Checker()
    seen = set()
    for workbook in sys.argv[3:]:
        book = os.path.basename(workbook)
        again = os.path.join(workdir, book)
        try:
            tools.dump(program, workbook, again)
        except RuntimeError as error:
            check.true(f"{book} load and save", False, str(error))
            continue
        try:
            original = describe(workbook)
        except ValueError as error:
            print(f"{book}: skipped, openpyxl cannot read the original ({error})")
            continue
        saved = describe(again)
        for key in sorted(original.keys() | saved.keys()):
            was, now = original.get(key), saved.get(key)
            if was == now:
                continue
            reason = expected(book, key)
            if reason:
                seen.add((book, reason))
                print(f"{book} {key}: expected difference ({reason})")
                continue
            check.true(f"{book} {key}", False, f"was {was!r}, now {now!r}")
        print(f"{book}: {len(original)} features compared")
    for name, _, reason in EXPECTED:
        if (name, reason) not in seen:
            print(f"{name}: expected difference no longer seen ({reason}): remove it from EXPECTED")
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
