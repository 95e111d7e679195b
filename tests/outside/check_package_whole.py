"""The whole packages of test_package_whole_outside.cpp: sheets deleted beside pivot, slicer and
timeline caches, tables deleted with their slicers, kept markup with line breaks and characters XML does not allow, a sheet's part
named by a control, parts with percent-encoded names, each loaded and saved by ours.

    check_package_whole.py openpyxl <workbook>=<sheet>|<sheet>... ...

openpyxl opens each without an error or a warning and finds its sheets in that order; it warns
that it drops the extension lists it does not read (slicers, timelines), which says nothing of
the file."""
import sys
import warnings

import outside_checks

UNREAD_EXTENSION = "extension is not supported and will be removed"


def check_openpyxl(check, expected):
    import openpyxl

    for argument in expected:
        path, sheets = argument.rsplit("=", 1)
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            try:
                book = openpyxl.load_workbook(path)
            except Exception as error:  # any failure to open is what the check looks for
                check.true(path, False, f"openpyxl cannot open it: {error!r}")
                continue
        warned = [str(w.message) for w in caught]
        check.equal(f"{path} warnings", [w for w in warned if not w.endswith(UNREAD_EXTENSION)], [])
        check.equal(f"{path} sheets", book.sheetnames, sheets.split("|"))


if __name__ == "__main__":
    checker = outside_checks.Checker()
    check_openpyxl(checker, sys.argv[2:])
    sys.exit(checker.finish())
