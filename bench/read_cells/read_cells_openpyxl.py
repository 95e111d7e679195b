"""The W2 read workload with openpyxl in read_only mode: every cell of the first sheet, counting
the cells that hold a value and summing the numbers. Prints "<cells> <sum>".

    read_cells_openpyxl.py <input.xlsx>"""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1], read_only=True)
cells = 0
total = 0.0
for row in book.worksheets[0].iter_rows(values_only=True):
    for value in row:
        if value is None:
            continue
        cells += 1
        if isinstance(value, (int, float)) and not isinstance(value, bool):
            total += value
print(cells, repr(total))
