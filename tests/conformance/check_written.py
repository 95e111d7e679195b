"""What we write, as other applications read it.

    check_written.py <write_every_feature> <dump_workbook> <workdir>

Makes the pictures and the openpyxl-written input, runs write_every_feature, then checks that
openpyxl reads every feature back as set, that LibreOffice shows every sheet with the expected
texts, and that LibreOffice's own xlsx export loads in ours with the values openpyxl reads from
our original. Exits 0 when all agree, 1 after listing every difference, 77 when Debian's python3
lacks openpyxl or Pillow or soffice is missing."""
import datetime
import os
import shutil
import subprocess
import sys
from pathlib import Path

import conformance_tools as tools
from conformance_tools import MAIN, REL, make_pictures, part, sheet_part
from check_c_styles import check_first_cell

EMU = 9525
SHEETS = ["Values", "Styles", "Tables", "Pictures", "Links", "Print", "RTL", "Hidden"]
TEXTS = {
    "B1": "<a & b> \"quoted\" 'single'",
    "B2": "Grüße — 日本 😀",
    "B3": "tab\there\nline two",
    "B4": "_x0041_ stays",
    "B5": "=not a formula",
}
CARRIED_COMMENTS = {"A1": ("Header note & more", "Author One"), "B2": ("Zweite Notiz\nline two 😀", "Réviseur")}


def make_inputs(workdir):
    """The pictures and the openpyxl-written workbook that write_every_feature carries through."""
    import openpyxl
    from openpyxl.comments import Comment
    from openpyxl.worksheet.filters import SortCondition, SortState

    make_pictures(workdir)
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Data"
    for row in (("Name", "Score", "Group"), ("ann", 5, "x"), ("bob", 7, "y"), ("cy", 3, "z"), ("dee", 9, "x")):
        sheet.append(row)
    sheet.auto_filter.ref = "A1:C5"
    sheet.auto_filter.add_filter_column(2, ["x", "z"])
    sheet.auto_filter.sortState = SortState(ref="B2:B5", sortCondition=[SortCondition(ref="B2:B5", descending=True)])
    for ref, (text, author) in CARRIED_COMMENTS.items():
        sheet[ref].comment = Comment(text, author)
    path = os.path.join(workdir, "openpyxl-input.xlsx")
    book.save(path)
    return path


def check_values(check, book, cached):
    values = cached["Values"]
    for ref, want in (("A1", 1.5), ("A2", -42), ("A3", 0.1), ("A4", 123456789.125), ("A5", 1e-7), ("C1", True),
                      ("C2", False), ("E1", "#N/A"), ("E2", "#DIV/0!"), ("D1", datetime.datetime(2023, 3, 15)),
                      ("D2", datetime.datetime(2024, 2, 29, 13, 45, 30)), ("F1", -40.5), ("F2", "a<&b"),
                      ("F3", True), ("F4", "#DIV/0!"), ("G1", "Bold red")):
        check.equal(f"Values!{ref}", values[ref].value, want)
    for ref, want in TEXTS.items():
        check.equal(f"Values!{ref}", values[ref].value, want)
    check.equal("Values!B5 data type", values["B5"].data_type, "s")
    check.equal("Values error types", (values["E1"].data_type, values["F4"].data_type), ("e", "e"))
    check.true("Values!D1 is a date", values["D1"].is_date, values["D1"].number_format)
    check.true("Values!D2 is a date", values["D2"].is_date, values["D2"].number_format)
    formulas = book["Values"]
    for ref, want in (("F1", "=SUM(A1:A2)"), ("F2", '=CONCATENATE("a<","&b")'), ("F3", "=A1>1"), ("F4", "=1/0")):
        check.equal(f"Values!{ref} formula", formulas[ref].value, want)


def check_rich_text(check, path):
    """openpyxl 3.0 reads a rich text as its plain text: the runs come from the shared strings."""
    strings = part(path, "xl/sharedStrings.xml")
    rich = [si for si in strings if si.find(MAIN + "r") is not None]
    check.equal("rich texts", len(rich), 1)
    if rich:
        runs = [(r.findtext(MAIN + "t"), r.find(MAIN + "rPr")) for r in rich[0].findall(MAIN + "r")]
        check.equal("rich runs", [t for t, _ in runs], ["Bold ", "red"])
        props = [{c.tag[len(MAIN):]: c.get("val") or c.get("rgb") for c in p} if p is not None else {}
                 for _, p in runs]
        check.true("first run bold", len(props) == 2 and "b" in props[0] and "i" not in props[0], props)
        check.true("second run italic red", len(props) == 2 and "i" in props[1] and props[1].get("color") == "FFFF0000",
                   props)


def check_styles(check, sheet):
    first, second, third = sheet["B2"], sheet["C2"], sheet["D2"]
    check_first_cell(check, first)
    check.equal("B2 diagonal", (first.border.diagonal.style, first.border.diagonalUp, first.border.diagonalDown),
                ("dashed", True, False))
    font = second.font
    check.equal("C2 font", (font.sz, font.vertAlign, font.b), (9.0, "superscript", False))
    check.equal("C2 fill", (second.fill.fill_type, second.fill.fgColor.rgb, second.fill.bgColor.rgb),
                ("lightGrid", "FF0000FF", "FFFFFFFF"))
    align = second.alignment
    check.equal("C2 alignment", (align.horizontal, align.indent, align.shrink_to_fit), ("right", 2.0, True))
    check.equal("C2 border", (second.border.bottom.style, second.border.top.style), ("double", None))
    check.equal("C2 format", (second.value, second.number_format), (0.25, "0.0%"))
    check.equal("D2 format", (third.value, third.number_format), (9876, "#,##0"))

    # 20 characters and the cell's padding.
    check.equal("width of B", sheet.column_dimensions["B"].width, 20.625)
    check.equal("height of row 2", sheet.row_dimensions[2].height, 30.0)
    check.equal("hidden flags", (sheet.row_dimensions[8].hidden, sheet.column_dimensions["F"].hidden), (True, True))
    check.equal("row outline", [sheet.row_dimensions[r].outline_level for r in range(3, 8)], [0, 1, 1, 1, 0])
    # openpyxl folds adjacent columns of the same look into one entry: H keeps the group H:I.
    grouped = sheet.column_dimensions["H"]
    check.equal("column outline", (grouped.outline_level, grouped.min, grouped.max), (1, 8, 9))
    outline = sheet.sheet_properties.outlinePr
    check.equal("summary flags", (outline.summaryBelow, outline.summaryRight), (False, False))
    check.equal("merged", [str(r) for r in sheet.merged_cells.ranges], ["B10:C11"])


def check_tables(check, sheet):
    tables = sheet.tables
    check.equal("table names", sorted(tables.keys()), ["Plain", "Totals"])
    want = {"Plain": ("A1:B3", None, ["Key", "Value"]), "Totals": ("D1:F5", 1, ["Item & more", "Count", "Price"])}
    for name, (ref, totals, columns) in want.items():
        if name in tables:
            check.equal(f"{name} ref", tables[name].ref, ref)
            check.equal(f"{name} totalsRowCount", tables[name].totalsRowCount, totals)
            check.equal(f"{name} columns", [c.name for c in tables[name].tableColumns], columns)
    if "Totals" in tables:
        check.equal("Totals style", tables["Totals"].tableStyleInfo.name, "TableStyleLight9")
        check.equal("Totals functions", [(c.totalsRowLabel, c.totalsRowFunction) for c in tables["Totals"].tableColumns],
                    [("Total", None), (None, "sum"), (None, None)])


def describe(image):
    anchor = image.anchor
    kind = type(anchor).__name__
    if kind == "TwoCellAnchor":
        return (image.format.lower(), kind, (anchor._from.col, anchor._from.row, anchor._from.colOff,
                                             anchor._from.rowOff, anchor.to.col, anchor.to.row, anchor.to.colOff,
                                             anchor.to.rowOff))
    if kind == "OneCellAnchor":
        return (image.format.lower(), kind, (anchor._from.col, anchor._from.row, anchor._from.colOff,
                                             anchor._from.rowOff, anchor.ext.width // EMU, anchor.ext.height // EMU))
    return (image.format.lower(), kind, (anchor.pos.x // EMU, anchor.pos.y // EMU, anchor.ext.width // EMU,
                                         anchor.ext.height // EMU))


def check_pictures(check, sheet, path):
    check.equal("pictures", sorted(describe(i) for i in sheet._images), sorted([
        # The interface takes the two-cell offsets and does not use them: the picture spans
        # B2:D5 exactly, up to the top-left corner of E6.
        ("png", "TwoCellAnchor", (1, 1, 0, 0, 4, 5, 0, 0)),
        ("jpeg", "OneCellAnchor", (4, 5, 2 * EMU, 3 * EMU, 32, 16)),
        ("png", "AbsoluteAnchor", (10, 20, 100, 50)),
    ]))
    # openpyxl 3.0 does not model the background: its picture element and relationship.
    background = sheet_part(path, "Pictures").find(MAIN + "picture")
    check.true("background", background is not None and background.get(REL + "id"), "no picture element")


def check_links(check, book):
    sheet = book["Links"]
    external, internal = sheet["D1"].hyperlink, sheet["D2"].hyperlink
    check.true("D1 link", external is not None, "no hyperlink")
    check.true("D2 link", internal is not None, "no hyperlink")
    if external is not None:
        # The C interface adds links without a tooltip.
        check.equal("D1 link", (external.target, external.tooltip), ("https://example.com/a?b=1&c=2", None))
    if internal is not None:
        check.equal("D2 link", (internal.location, internal.target), ("Values!A1", None))
    names = {n.name: (n.attr_text, n.localSheetId) for n in book.defined_names.definedName}
    check.equal("global name", names.get("Total"), ("Values!$A$1:$A$2", None))
    check.equal("local name", names.get("Local"), ("Links!$D$1", SHEETS.index("Links")))


def check_print(check, sheet, path):
    check.equal("protected", (sheet.protection.sheet, sheet.protection.password, sheet.protection.formatCells),
                (True, "83AF", True))
    root = sheet_part(path, "Print")
    check.equal("editable ranges", [r.get("sqref") for r in root.iter(MAIN + "protectedRange")], ["E1:F4"])
    margins = sheet.page_margins
    check.equal("margins", (margins.left, margins.right, margins.top, margins.bottom, margins.header, margins.footer),
                (0.5, 0.25, 1.25, 0.75, 0.3, 0.2))
    setup = sheet.page_setup
    # A fit to one page wide is the default and is not written.
    check.equal("page setup", (setup.orientation, setup.paperSize, setup.scale, setup.fitToWidth, setup.fitToHeight),
                ("landscape", 8, 80, None, 2))
    check.equal("fitToPage", sheet.sheet_properties.pageSetUpPr.fitToPage, True)
    check.equal("print gridlines", sheet.print_options.gridLines, True)
    # A break set at row 4 (column B) starts the new page there: the break follows row 3 (column A).
    check.equal("row breaks", [(b.id, b.man) for b in sheet.row_breaks.brk], [(3, True)])
    check.equal("column breaks", [(b.id, b.man) for b in sheet.col_breaks.brk], [(1, True)])
    check.equal("header", sheet.oddHeader.center.text, "Report & more")
    check.equal("footer", sheet.oddFooter.right.text, "Page &P")
    view = sheet.sheet_view
    check.equal("pane", (view.pane.topLeftCell if view.pane else None), "B3")
    check.equal("view", (view.zoomScale, view.showGridLines), (150, False))


def check_every_feature(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    check.equal("sheet names", book.sheetnames, SHEETS)
    check.equal("sheet states", [book[s].sheet_state for s in SHEETS], ["visible"] * 7 + ["hidden"])
    check.equal("epoch", book.epoch, openpyxl.utils.datetime.WINDOWS_EPOCH)
    check_values(check, book, cached)
    check_rich_text(check, path)
    check_styles(check, book["Styles"])
    check_tables(check, book["Tables"])
    check_pictures(check, book["Pictures"], path)
    check_links(check, book)
    check_print(check, book["Print"], path)
    check.equal("right to left", (book["RTL"].sheet_view.rightToLeft, book["Values"].sheet_view.rightToLeft),
                (True, None))
    check.equal("Hidden!A1", cached["Hidden"]["A1"].value, "hidden text")


def check_date1904(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path, data_only=True)
    check.equal("1904 epoch", book.epoch, openpyxl.utils.datetime.MAC_EPOCH)
    sheet = book["Dates"]
    for ref, want in (("A1", datetime.datetime(2020, 1, 1)), ("A2", datetime.datetime(1904, 1, 2, 6)),
                      ("A3", 42), ("A4", datetime.datetime(2020, 1, 2))):
        check.equal(f"Dates!{ref}", sheet[ref].value, want)
    check.equal("Dates!A4 formula", openpyxl.load_workbook(path)["Dates"]["A4"].value, "=A1+1")


def check_carried(check, path, comments=True, authors=True):
    import openpyxl

    sheet = openpyxl.load_workbook(path)["Data"]
    check.equal("carried B3", sheet["B3"].value, 99)
    check.equal("carried B4", sheet["B4"].value, 3)
    check.equal("filter ref", sheet.auto_filter.ref, "A1:C5")
    check.equal("filter columns", [(c.colId, c.filters.filter) for c in sheet.auto_filter.filterColumn],
                [(2, ["x", "z"])])
    state = sheet.auto_filter.sortState
    check.true("sort state", state is not None, "none read")
    if state is not None:
        check.equal("sort conditions", (state.ref, [(str(c.ref), c.descending) for c in state.sortCondition]),
                    ("B2:B5", [("B2:B5", True)]))
    if comments:
        for ref, (text, author) in CARRIED_COMMENTS.items():
            comment = sheet[ref].comment
            check.equal(f"{ref} comment", (comment.text, comment.author if authors else author) if comment else None,
                        (text, author))


def check_shown(check, folder):
    def cells(stem, sheet):
        rows = tools.read_shown(folder, stem, sheet)
        return lambda ref: tools.shown_cell(rows, ref)

    cell = cells("every_feature", "Values")
    for ref, want in (("A1", "1.5"), ("A2", "-42"), ("A3", "0.1"), ("A4", "123456789.125"), ("C1", "TRUE"),
                      ("C2", "FALSE"), ("E1", "#N/A"), ("E2", "#DIV/0!"), ("F1", "-40.5"), ("F2", "a<&b"),
                      ("F3", "TRUE"), ("F4", "#DIV/0!"), ("G1", "Bold red")):
        check.equal(f"shown Values!{ref}", cell(ref), want)
    for ref, want in TEXTS.items():
        check.equal(f"shown Values!{ref}", cell(ref), want)
    # The date formats are shown in the locale's short forms.
    check.true("shown Values!D1", "15" in cell("D1") and "23" in cell("D1"), cell("D1"))
    # A date-time gets the date format 14 as a date does: the time is kept but not shown.
    check.true("shown Values!D2", "29" in cell("D2") and "24" in cell("D2"), cell("D2"))
    cell = cells("every_feature", "Styles")
    for ref, want in (("B2", "1,234.57"), ("C2", "25.0%"), ("D2", "9,876"), ("A8", "hidden row"),
                      ("F1", "hidden column"), ("B10", "merged")):
        check.equal(f"shown Styles!{ref}", cell(ref), want)
    cell = cells("every_feature", "Tables")
    for ref, want in (("A1", "Key"), ("B3", "2"), ("D1", "Item & more"), ("E4", "30"), ("F4", "4.5"),
                      ("D5", "Total")):
        check.equal(f"shown Tables!{ref}", cell(ref), want)
    # The totals function is kept in the table; its cell holds no formula until one is set.
    check.equal("shown Tables!E5", cell("E5"), "")
    check.equal("shown Pictures!A1", cells("every_feature", "Pictures")("A1"), "pictures")
    cell = cells("every_feature", "Links")
    check.equal("shown Links", (cell("D1"), cell("D2")), ("external", "internal"))
    check.equal("shown Print!B6", cells("every_feature", "Print")("B6"), "36")
    check.equal("shown RTL!A1", cells("every_feature", "RTL")("A1"), "right to left")
    check.equal("shown Hidden!A1", cells("every_feature", "Hidden")("A1"), "hidden text")
    cell = cells("date1904", "Dates")
    check.true("shown Dates!A1", "20" in cell("A1") and "1" in cell("A1"), cell("A1"))
    check.true("shown Dates!A2", "04" in cell("A2") and "2" in cell("A2"), cell("A2"))
    check.equal("shown Dates!A3", cell("A3"), "42")
    cell = cells("carried", "Data")
    check.equal("shown Data", (cell("A1"), cell("B3"), cell("C5")), ("Name", "99", "x"))


def check_exported(check, dump_program, original, exported, sheets):
    """LibreOffice's own export of our file, as we read it, against openpyxl's reading of ours."""
    book = tools.dump(dump_program, exported)
    check.equal(f"{exported.name} sheets", [s["name"] for s in book["sheets"]], sheets)
    for sheet in sheets:
        if sheet in [s["name"] for s in book["sheets"]]:
            tools.compare_cells(check, f"export {sheet}", tools.ours_cells(book, sheet),
                                tools.as_ours_reads(tools.openpyxl_cells(original, sheet)))
    return book


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    if not tools.have_openpyxl() or not tools.soffice():
        print("skipped: needs openpyxl and Pillow in /usr/bin/python3 and soffice")
        return tools.SKIP
    writer, dump_program = sys.argv[1], sys.argv[2]
    workdir = os.path.abspath(sys.argv[3])
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)
    out = Path(workdir)
    source = make_inputs(workdir)
    done = subprocess.run([writer, workdir, str(out / "picture.png"), str(out / "picture.jpg"), source],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
    if done.returncode != 0:
        print(f"write_every_feature failed ({done.returncode}): {done.stdout}")
        return 1
    check = tools.Checker()
    every, dates, carried = out / "every_feature.xlsx", out / "date1904.xlsx", out / "carried.xlsx"
    check_every_feature(check, every)
    check_date1904(check, dates)
    check_carried(check, carried)

    shown = out / "shown"
    exported = out / "exported"
    shown.mkdir()
    exported.mkdir()
    tools.convert([every, dates, carried], tools.CSV_AS_SHOWN, shown)
    missing = [f"{stem}-{s}.csv" for stem, sheets in (("every_feature", SHEETS), ("date1904", ["Dates"]),
                                                      ("carried", ["Data"]))
               for s in sheets if not (shown / f"{stem}-{s}.csv").exists()]
    check.equal("LibreOffice CSV files missing", missing, [])
    if not missing:
        check_shown(check, shown)

    tools.convert([every, dates], tools.XLSX, exported)
    for name in ("every_feature.xlsx", "date1904.xlsx"):
        check.true(f"LibreOffice export {name}", (exported / name).exists(), "not written")
    if (exported / "every_feature.xlsx").exists():
        check_exported(check, dump_program, every, exported / "every_feature.xlsx", SHEETS)
    if (exported / "date1904.xlsx").exists():
        book = check_exported(check, dump_program, dates, exported / "date1904.xlsx", ["Dates"])
        check.equal("export date1904 flag", book["date1904"], 1)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
