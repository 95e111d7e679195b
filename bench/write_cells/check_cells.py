"""Reads a W1 output with openpyxl in read_only mode: 1,000,000 cells, the workload's numeric
sum and its texts. Exits 1 with the difference on a mismatch.

    check_cells.py <file.xlsx>"""
import sys

import openpyxl

want_sum = sum(r * 0.5 + c if c % 2 else r * 7 + c for r in range(100000) for c in range(5))
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
cells = 0
total = 0.0
for r, row in enumerate(book.worksheets[0].iter_rows(values_only=True)):
    for c, value in enumerate(row):
        if value is None:
            continue
        cells += 1
        if isinstance(value, (int, float)):
            total += value
        elif value != "item-%04d-%d" % ((r * 31 + c) % 1000, c):
            sys.exit(f"{sys.argv[1]}: row {r + 1} column {c + 1} holds {value!r}")
if cells != 1000000 or total != want_sum:
    sys.exit(f"{sys.argv[1]}: {cells} cells summing to {total}, want 1000000 and {want_sum}")
