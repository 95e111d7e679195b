"""Values of every kind, formulas with cached results and three sheets, one hidden, as written
by test_written_workbooks.cpp (values.xlsx)."""
import datetime
import sys

import outside_checks

TEXTS = {
    "B1": "<a & b> \"quoted\" 'single'",
    "B2": "tab\there\nline two",
    "B3": "bell\x07 unit\x1f end",
    "B4": "Grüße — 日本 😀",
    "B5": "_x0041_ stays",
    "B6": "  padded  ",
    "B7": "=not a formula",
    "B8": "T1 T2",
}


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    check.equal("sheet names", book.sheetnames, ["Values", "Sums & Ré", "Secret"])
    for name, state in (("Values", "visible"), ("Sums & Ré", "visible"), ("Secret", "hidden")):
        check.equal(f"{name} state", book[name].sheet_state, state)
    formulas = book["Sums & Ré"]
    for ref, text in (("A4", "=SUM(A2:A3)"), ("B1", '=CONCATENATE("a<","&b")'), ("C1", "=A2>1"),
                      ("D1", "=1/0"), ("D2", "=NA()")):
        check.equal(f"Sums!{ref} formula", formulas[ref].value, text)

    values = openpyxl.load_workbook(path, data_only=True)
    sheet = values["Values"]
    expected = {"A1": 1.5, "A2": -42, "A3": 0.1, "A4": 123456789.125, "A5": 0.1 + 0.2, "A6": 1e-7,
                "A7": -1.7976931348623157e308, "C1": True, "C2": False,
                "D1": "#N/A", "D2": "#DIV/0!", "E1": datetime.datetime(2023, 3, 15)}
    expected.update(TEXTS)
    # openpyxl leaves the _xHHHH_ escapes of control characters undecoded.
    expected["B3"] = "bell_x0007_ unit_x001F_ end"
    for ref, want in expected.items():
        check.equal(f"Values!{ref}", sheet[ref].value, want)
    check.equal("Values!B7 data type", sheet["B7"].data_type, "s")
    check.equal("Values!D1 data type", sheet["D1"].data_type, "e")
    check.true("Values!E1 is a date", sheet["E1"].is_date, sheet["E1"].number_format)
    results = values["Sums & Ré"]
    for ref, want in (("A4", 3.5), ("B1", "a<&b"), ("C1", True), ("C2", False), ("D1", "#DIV/0!"),
                      ("D2", "#N/A")):
        check.equal(f"Sums!{ref} cached", results[ref].value, want)
    check.equal("Values!F1 formula", book["Values"]["F1"].value, "='Sums & Ré'!A4*2")
    check.equal("Values!F1 cached", sheet["F1"].value, 7)
    check.equal("Secret!A1", values["Secret"]["A1"].value, "hidden text")


def check_shown(check, folder):
    rows = outside_checks.read_shown(folder, "values", "Values")
    cell = lambda ref: outside_checks.shown_cell(rows, ref)
    for ref, want in (("A1", "1.5"), ("A2", "-42"), ("A3", "0.1"), ("A4", "123456789.125"), ("C1", "TRUE"),
                      ("C2", "FALSE"), ("D1", "#N/A"), ("D2", "#DIV/0!"), ("F1", "7")):
        check.equal(f"Values!{ref}", cell(ref), want)
    for ref, want in TEXTS.items():
        check.equal(f"Values!{ref}", cell(ref), want)
    # Format 14 is shown in the locale's short date form.
    check.true("Values!E1", "15" in cell("E1") and ("23" in cell("E1")), cell("E1"))
    rows = outside_checks.read_shown(folder, "values", "Sums & Ré")
    cell = lambda ref: outside_checks.shown_cell(rows, ref)
    for ref, want in (("A4", "3.5"), ("B1", "a<&b"), ("C1", "TRUE"), ("C2", "FALSE"), ("D1", "#DIV/0!"),
                      ("D2", "#N/A")):
        check.equal(f"Sums!{ref}", cell(ref), want)
    check.equal("Secret", outside_checks.read_shown(folder, "values", "Secret"), [["hidden text"]])


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
