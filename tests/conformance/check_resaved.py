"""Real workbooks loaded and saved by this library, compared with their originals through openpyxl.

    check_resaved.py <dump_workbook> <workdir> <workbook>...

Each workbook is loaded and saved by dump_workbook; openpyxl must read every feature of the
saved file as it reads the original's (see described.py), except for the differences listed in
described.EXPECTED; the drawing parts must hold the same XML but for the written choices of
drawings_compared.DRAWING_CHOICES. Exits 0 when all agree, 1 after listing every other
difference, 77 when Debian's python3 lacks openpyxl or Pillow."""
import os
import shutil
import sys

import conformance_tools as tools
from described import EXPECTED, compare_described, describe
from drawings_compared import compare_drawings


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
    books = {os.path.basename(w) for w in sys.argv[3:]}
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
        seen |= compare_described(check, book, original, saved, book)
        print(f"{book}: {len(original)} features compared")
        # openpyxl does not see what the drawings hold besides pictures: their XML is compared.
        drawn = compare_drawings(check, book, workbook, again)
        if drawn:
            print(f"{book}: {drawn} drawing elements compared")
    for name, _, reason in EXPECTED:
        if name in books and (name, reason) not in seen:
            print(f"{name}: expected difference no longer seen ({reason}): remove it from EXPECTED")
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
