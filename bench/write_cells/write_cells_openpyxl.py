"""The W1 write workload with openpyxl in write_only mode, for comparison.

    write_cells_openpyxl.py <output.xlsx>"""
import sys

import openpyxl

book = openpyxl.Workbook(write_only=True)
sheet = book.create_sheet("Sheet1")
for r in range(100000):
    sheet.append([r * 0.5 + c if c % 2 else float(r * 7 + c) for c in range(5)] +
                 ["item-%04d-%d" % ((r * 31 + c) % 1000, c) for c in range(5, 10)])
book.save(sys.argv[1])
