"""Formulas, defined names, sheet and table names and link targets that the C interface
checked, as written by test_checked_names_outside.cpp (checked_names.xlsx): the refused cases
left nothing behind and the accepted ones read back as set."""
import sys

import outside_checks


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    check.equal("sheets", book.sheetnames, ["Data", "It's", "Tab\there"])
    data = book["Data"]
    check.equal("formulas", [data.cell(row, 2).value for row in range(1, 10)],
                ["=SUM(A1:A3)", "=_xlfn.XLOOKUP(2,A1:A3,A1:A3)", "=SUM('It''s'!$A:$A)", "=_xlfn.IFS(A1=1,7)",
                 "=_xlfn.LET(_xlpm.x,A1,_xlpm.x*2)", "=SUM(_xlfn.VSTACK(A1:A2,A3))",
                 "=SUM(_xlfn.MAP(A1:A3,_xlfn.LAMBDA(_xlpm.v,_xlpm.v+1)))", "=_xlfn.NEWFN(A1)", "=_xlfn.UNICHAR(65)"])
    check.equal("refused formula cell", data["C1"].value, None)
    check.equal("call on a call and whole row", [data["B11"].value, data["H2"].value],
                ["=_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.a,_xlfn.LAMBDA(_xlpm.b,_xlpm.a+_xlpm.b)),_xlpm.f(A1)(A2))",
                 "=COUNTA(Sales[#This Row])"])

    names = {d.name: d.attr_text for d in book.defined_names.definedName}
    check.equal("global names", names, {"MyRange": "Data!$A$1:$A$3", "Quoted": "'It''s'!$A$1",
                                        "Cols": "Data!$A:$A"})
    check.equal("print titles", data.print_title_rows, "$1:$1")

    check.equal("tables", list(data.tables.keys()), ["Sales"])
    table = data.tables.get("Sales")
    check.true("table", table is not None, "no table Sales")
    if table is not None:
        check.equal("table ref", table.ref, "E1:F4")
        check.equal("columns", [c.name for c in table.tableColumns], ["Item", "Amount\tdue"])
        check.equal("totals functions", [c.totalsRowFunction for c in table.tableColumns], [None, None])
    check.equal("totals label", data["E4"].value, "Sum")
    check.equal("other sheet's tables", list(book["It's"].tables.keys()), [])

    internal, external, named = data["G1"].hyperlink, data["G2"].hyperlink, data["G3"].hyperlink
    check.equal("internal link", (internal.location, internal.target), ("'It''s'!A1", None))
    check.equal("external link", (external.location, external.target), (None, "https://example.com/a%20b"))
    check.equal("named link", (named.location, named.target), ("MyRange", None))


def check_shown(check, folder):
    data = outside_checks.read_shown(folder, "checked_names", "Data")
    check.equal("cached results", [outside_checks.shown_cell(data, f"B{row}") for row in range(1, 10)],
                ["6", "2", "5", "7", "2", "6", "9", "4", "A"])
    # B11 and H2 are left out: LibreOffice 7.4 reads neither a call on a call nor a keyword alone
    # in its brackets ("Sales[#This Row]"), showing Err:508 and Err:507 whatever the cached result.
    check.equal("header and totals", [outside_checks.shown_cell(data, ref) for ref in ("E1", "F1", "E4")],
                ["Item", "Amount\tdue", "Sum"])
    quoted = outside_checks.read_shown(folder, "checked_names", "It's")
    check.equal("It's!A1", outside_checks.shown_cell(quoted, "A1"), "5")


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
