#!/usr/bin/env python3
"""Runs the example and opens what it wrote in two other applications.

    check_small_workbook.py <example program> <scratch folder>

openpyxl reads the values, the formula and its cached result and the total's style; LibreOffice
converts each sheet to CSV as shown. Exits with 77 (skipped) when either application is missing."""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77


def main():
    program, scratch = sys.argv[1], sys.argv[2]
    try:
        import openpyxl
    except ImportError:
        print("skipped: python3-openpyxl is not installed")
        return SKIPPED
    soffice = shutil.which("soffice")
    if not soffice:
        print("skipped: LibreOffice (soffice) is not installed")
        return SKIPPED

    os.makedirs(scratch, exist_ok=True)
    workdir = tempfile.mkdtemp(dir=scratch)
    book = os.path.join(workdir, "small.xlsx")
    subprocess.run([program, book], check=True)

    formulas = openpyxl.load_workbook(book)
    values = openpyxl.load_workbook(book, data_only=True)
    assert formulas.sheetnames == ["Data", "Notes"], formulas.sheetnames
    assert formulas["Data"]["B4"].value == "=SUM(B2:B3)", formulas["Data"]["B4"].value
    data = values["Data"]
    expected = {
        "A1": "Item", "B1": "Amount", "C1": "Date", "D1": "Paid",
        "A2": "Pens", "B2": 12.5, "C2": datetime.datetime(2023, 3, 15), "D2": True,
        "A3": "Paper", "B3": 30, "A4": "Total", "B4": 42.5,
    }
    for ref, want in expected.items():
        got = data[ref].value
        assert got == want and type(got) is type(want), f"{ref}: {got!r} ({type(got).__name__}), want {want!r}"
    assert data["C2"].is_date, data["C2"].number_format
    total = data["B4"]
    assert total.font.b and total.number_format == "0.00", (total.font.b, total.number_format)
    assert total.fill.fill_type == "solid" and total.fill.fgColor.rgb == "FFFFFF00", total.fill
    assert not data["B3"].font.b and data["B3"].fill.fill_type is None, (data["B3"].font, data["B3"].fill)
    assert values["Notes"]["A1"].value == "Written by libxqcells"

    profile = tempfile.mkdtemp(dir=scratch)
    subprocess.run([soffice, "--headless", f"-env:UserInstallation=file://{profile}", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1",
                    "--outdir", workdir, book], check=True, timeout=300,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = {}
    for sheet in ("Data", "Notes"):
        # LibreOffice can exit 0 after a failed load: a missing file is a failure.
        with open(os.path.join(workdir, f"small-{sheet}.csv"), encoding="utf-8") as f:
            shown[sheet] = [line.split(",") for line in f.read().splitlines()]
    rows = shown["Data"]
    assert rows[0] == ["Item", "Amount", "Date", "Paid"], rows[0]
    assert rows[1][:2] == ["Pens", "12.5"] and rows[1][3] == "TRUE", rows[1]
    # Format 14 is shown in the locale's short date form.
    assert "2023" in rows[1][2] and "15" in rows[1][2], rows[1][2]
    # The total is shown in its own "0.00" format.
    assert rows[2][:2] == ["Paper", "30"] and rows[3][:2] == ["Total", "42.50"], rows
    assert shown["Notes"] == [["Written by libxqcells"]], shown["Notes"]
    print("openpyxl and LibreOffice read the example as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
