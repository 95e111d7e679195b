"""Counts the non-empty fields of a CSV file a converter wrote and sums those that read as
numbers. Prints "<cells> <sum>".

    csv_cells.py <file.csv>"""
import csv
import sys

cells = 0
total = 0.0
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    for record in csv.reader(f):
        for field in record:
            if field == "":
                continue
            cells += 1
            try:
                total += float(field)
            except ValueError:
                pass
print(cells, repr(total))
