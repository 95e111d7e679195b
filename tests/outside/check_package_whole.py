"""The whole packages of test_package_whole_outside.cpp: sheets deleted beside pivot, slicer and
timeline caches, tables or their sliced columns deleted with their slicers (also shown from several
parts), kept markup with line breaks and characters XML does not allow, a sheet's part
named by a control, parts with percent-encoded names, each loaded and saved by ours.

    check_package_whole.py openpyxl <workbook>=<sheet>|<sheet>... ...

openpyxl opens each without an error or a warning and finds its sheets in that order; it warns
that it drops the extension lists it does not read (slicers, timelines), which says nothing of
the file."""
import sys

import outside_checks


def check_openpyxl(check, expected):
    for argument in expected:
        path, sheets = argument.rsplit("=", 1)
        book = outside_checks.load_quietly(check, path)
        if book is None:
            continue
        check.equal(f"{path} sheets", book.sheetnames, sheets.split("|"))


if __name__ == "__main__":
    checker = outside_checks.Checker()
    check_openpyxl(checker, sys.argv[2:])
    sys.exit(checker.finish())
