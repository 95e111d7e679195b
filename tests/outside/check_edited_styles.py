"""Number formats and fills of a LibreOffice-written workbook after the style edits of
test_loaded_styles_edited.cpp (edited.xlsx); in the shown mode, also LibreOffice's own save of it
(resaved/edited.xlsx)."""
import os
import sys

import outside_checks

YELLOW = "FFFFFF00"
BLUE = "FF99CCFF"


def check_cells(check, path, source):
    import openpyxl

    sheet = openpyxl.load_workbook(path)["Ledger"]

    def look(ref):
        cell = sheet[ref]
        fill = cell.fill.fgColor.rgb if cell.fill.fill_type == "solid" else None
        return cell.number_format.replace("\\", ""), fill, bool(cell.font.b)

    for ref, want in (("A1", ("yyyy-mm-dd", YELLOW, True)), ("A2", ("$#,##0.00", BLUE, False)),
                      ("B2", ("$#,##0.00", BLUE, False)), ("A3", ("0.0%", YELLOW, True)),
                      ("A4", ("dd/mm/yyyy hh:mm", None, False)), ("B4", ("dd/mm/yyyy hh:mm", None, False)),
                      ("A5", ("dd/mm/yyyy hh:mm", None, False)),
                      ("B1", ("General", None, False))):
        check.equal(f"{source} {ref}", look(ref), want)


def check_openpyxl(check, path):
    check_cells(check, path, "saved")


def check_shown(check, folder):
    rows = outside_checks.read_shown(folder, "edited", "Ledger")
    for ref, want in (("A1", "2024-01-31"), ("A2", "$1,234.50"), ("B2", "$99.50"), ("A3", "12.5%"),
                      ("A4", "15/03/2023 12:30"), ("B4", "15/03/2023 12:00"), ("A5", "15/03/2023 12:00")):
        check.equal(ref, outside_checks.shown_cell(rows, ref), want)
    check_cells(check, os.path.join(folder, "resaved", "edited.xlsx"), "LibreOffice's save")


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
