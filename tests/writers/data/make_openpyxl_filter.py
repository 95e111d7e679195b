"""Writes openpyxl_filter.xlsx: an auto filter with a sort state and odd and even headers,
as openpyxl writes them. Run once with the system Python; the file is kept in the repository."""
import openpyxl

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Data"
rows = [["Name", "Score", "City"], ["a", 3, "x"], ["b", 1, "y"], ["c", 2, "x"], ["d", 5, "z"]]
for r, row in enumerate(rows, 1):
    for c, value in enumerate(row, 1):
        ws.cell(r, c, value)
ws.auto_filter.ref = "A1:C5"
ws.auto_filter.add_filter_column(2, ["x", "z"])
ws.auto_filter.add_sort_condition("B2:B5", descending=True)
ws.oddHeader.center.text = "Report"
ws.evenHeader.center.text = "Even"
wb.save("openpyxl_filter.xlsx")
