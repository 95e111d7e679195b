"""Workbooks other applications wrote, loaded and saved again by this library.

    check_reverse.py <dump_workbook> <workdir>

openpyxl writes a workbook with every feature it can write and a second one in the 1904 date
system; LibreOffice writes the same through its own xlsx export, and one workbook from a flat
ODS document so that its formulas carry cached results. Each must load in ours with the values,
merges, links, tables, names, pictures, date system and sheet states openpyxl reads from it,
and our save of it must read in openpyxl the same as the original for every feature.

Exits 0 when all agree, 1 after listing every difference, 77 when openpyxl, Pillow or
LibreOffice is missing."""
import datetime
import os
import shutil
import sys
import zipfile

from conformance_tools import SKIP, XLSX, Checker, compare_cells, convert, dump, have_openpyxl, make_pictures, \
    openpyxl_cells, ours_cells, soffice
from described import compare_described, describe

EMU = 9525
STATES = {"visible": 0, "hidden": 1, "veryHidden": 2}


def fill_values(sheet):
    sheet["A1"] = 1.5
    sheet["A2"] = -42
    sheet["A3"] = 123456789.125
    sheet["A4"] = "<a & b> \"quoted\" Grüße 日本 😀"
    sheet["A5"] = True
    sheet["A6"] = False
    sheet["A7"] = datetime.datetime(2023, 3, 15, 12, 30)
    sheet["A8"] = datetime.date(1999, 12, 31)
    sheet["A9"] = "#N/A"
    sheet["A10"] = "=SUM(A1:A3)"
    sheet["A11"] = '=CONCATENATE("a<","&b")'
    sheet["A12"] = "='Other Sheet'!A1*2"
    sheet["A13"] = "=A5>1"
    sheet["A14"] = "  padded  "


def fill_styles(sheet):
    from openpyxl.styles import Alignment, Border, Font, PatternFill, Protection, Side

    styled = [
        ("bold", {"font": Font(name="Arial", sz=12, b=True)}),
        ("italic red", {"font": Font(i=True, u="double", color="FFFF0000")}),
        ("solid", {"fill": PatternFill("solid", fgColor="FFFFFF00")}),
        ("pattern", {"fill": PatternFill("darkGrid", fgColor="FF0000FF", bgColor="FFFFFFFF")}),
        ("thin", {"border": Border(*(Side("thin", color="FF0000FF") for _ in range(4)))}),
        ("diagonal", {"border": Border(diagonal=Side("thin", color="FFFF0000"), diagonalUp=True,
                                       diagonalDown=True, bottom=Side("double", color="FF00FF00"))}),
        ("wrapped text", {"alignment": Alignment(wrap_text=True, vertical="top")}),
        ("centred", {"alignment": Alignment(horizontal="center", vertical="center")}),
        ("rotated", {"alignment": Alignment(text_rotation=45)}),
        ("indented", {"alignment": Alignment(horizontal="left", indent=2)}),
        ("unlocked", {"protection": Protection(locked=False, hidden=True)}),
        (1234.5678, {"number_format": "#,##0.000"}),
        (0.25, {"number_format": "0%"}),
        (datetime.datetime(2023, 3, 15), {"number_format": "yyyy-mm-dd hh:mm"}),
    ]
    for row, (value, style) in enumerate(styled, start=1):
        cell = sheet.cell(row, 2, value)
        for name, setting in style.items():
            setattr(cell, name, setting)


def fill_layout(sheet):
    from openpyxl.worksheet.hyperlink import Hyperlink
    from openpyxl.worksheet.pagebreak import Break

    sheet.column_dimensions["C"].width = 20
    sheet.column_dimensions["D"].hidden = True
    sheet.row_dimensions[20].height = 30
    sheet.row_dimensions[21].hidden = True
    sheet["C20"] = "tall row"
    sheet["C21"] = "hidden row"
    for row in range(30, 34):
        sheet.cell(row, 1, row)
    sheet.row_dimensions.group(31, 33, outline_level=1)
    sheet.column_dimensions.group("F", "G", outline_level=1)
    sheet.sheet_properties.outlinePr.summaryBelow = False
    sheet.sheet_properties.outlinePr.summaryRight = False
    sheet.merge_cells("H1:I2")
    sheet["H1"] = "merged"
    sheet["J1"] = "external"
    sheet["J1"].hyperlink = "https://example.com/a?b=1&c=2"
    sheet["J1"].hyperlink.tooltip = "Example & more"
    sheet["J2"] = "internal"
    sheet["J2"].hyperlink = Hyperlink(ref="J2", location="'Other Sheet'!A1", display="internal")

    sheet.protection.sheet = True
    sheet.protection.password = "secret"
    sheet.protection.formatCells = False
    margins = sheet.page_margins
    margins.left, margins.right, margins.top, margins.bottom, margins.header, margins.footer = \
        0.5, 0.7, 1.25, 0.75, 0.3, 0.35
    sheet.page_setup.orientation = "landscape"
    sheet.page_setup.paperSize = 9
    sheet.page_setup.scale = 80
    sheet.page_setup.fitToWidth = 1
    sheet.page_setup.fitToHeight = 2
    sheet.sheet_properties.pageSetUpPr.fitToPage = True
    sheet.print_options.gridLines = True
    sheet.row_breaks.append(Break(id=10))
    sheet.col_breaks.append(Break(id=3))
    sheet.oddHeader.center.text = "Report & more"
    sheet.oddFooter.right.text = "Page &P of &N"
    sheet.freeze_panes = "B2"
    sheet.sheet_view.zoomScale = 120


def fill_pictures(sheet, folder):
    from openpyxl.drawing.image import Image
    from openpyxl.drawing.spreadsheet_drawing import AbsoluteAnchor, AnchorMarker, OneCellAnchor, TwoCellAnchor
    from openpyxl.drawing.xdr import XDRPoint2D, XDRPositiveSize2D

    two = Image(os.path.join(folder, "picture.png"))
    two.anchor = TwoCellAnchor(_from=AnchorMarker(col=11, row=1), to=AnchorMarker(col=13, row=4))
    one = Image(os.path.join(folder, "picture.jpg"))
    one.anchor = OneCellAnchor(_from=AnchorMarker(col=11, row=6, colOff=2 * EMU, rowOff=3 * EMU),
                               ext=XDRPositiveSize2D(32 * EMU, 16 * EMU))
    absolute = Image(os.path.join(folder, "picture.png"))
    absolute.anchor = AbsoluteAnchor(pos=XDRPoint2D(10 * EMU, 20 * EMU), ext=XDRPositiveSize2D(100 * EMU, 50 * EMU))
    for image in (two, one, absolute):
        sheet.add_image(image)


def fill_tables(sheet):
    from openpyxl.worksheet.filters import AutoFilter
    from openpyxl.worksheet.table import Table, TableColumn, TableStyleInfo

    for row in (("Key", "Value"), ("a", 1), ("b", 2)):
        sheet.append(row)
    plain = Table(displayName="Plain", ref="A1:B3")
    plain.tableStyleInfo = TableStyleInfo(name="TableStyleMedium2", showRowStripes=True)
    sheet.add_table(plain)
    for row, values in enumerate((("Item", "Count", "Price"), ("x", 10, 1.5), ("y", 20, 2.5), ("z", 30, 3.5)),
                                 start=1):
        for col, value in enumerate(values, start=4):
            sheet.cell(row, col, value)
    sheet["D5"] = "Total"
    sheet["E5"] = "=SUBTOTAL(109,Totals[Count])"
    totals = Table(displayName="Totals", ref="D1:F5", totalsRowCount=1)
    totals.tableColumns = [TableColumn(id=1, name="Item", totalsRowLabel="Total"),
                           TableColumn(id=2, name="Count", totalsRowFunction="sum"),
                           TableColumn(id=3, name="Price")]
    totals.tableStyleInfo = TableStyleInfo(name="TableStyleLight9", showRowStripes=False, showFirstColumn=True)
    totals.autoFilter = AutoFilter(ref="D1:F4")
    sheet.add_table(totals)


def fill_filter(sheet):
    for row in (("Name", "Score", "Tag"), ("p", 5, "x"), ("q", 3, "y"), ("r", 9, "z"), ("s", 1, "x")):
        sheet.append(row)
    sheet.auto_filter.ref = "A1:C5"
    sheet.auto_filter.add_filter_column(2, ["x", "z"])
    sheet.auto_filter.add_sort_condition("B2:B5", descending=True)


def write_openpyxl_every(path, folder):
    import openpyxl
    from openpyxl.comments import Comment
    from openpyxl.workbook.defined_name import DefinedName

    book = openpyxl.Workbook()
    main = book.active
    main.title = "Main"
    fill_values(main)
    fill_styles(main)
    fill_layout(main)
    fill_pictures(main, folder)
    main["A1"].comment = Comment("A plain note", "Author One")
    main["B2"].comment = Comment("Two lines\nsecond 日本語", "Réviseur")

    other = book.create_sheet("Other Sheet")
    other["A1"] = 3.5
    other["B1"] = 0.07
    other.sheet_view.showGridLines = False
    other.sheet_view.rightToLeft = True
    fill_tables(book.create_sheet("Tables"))
    fill_filter(book.create_sheet("Filtered"))
    hidden = book.create_sheet("Hidden")
    hidden["A1"] = "hidden text"
    hidden.sheet_state = "hidden"

    book.defined_names.append(DefinedName("Total", attr_text="Main!$A$1:$A$3"))
    book.defined_names.append(DefinedName("LocalRate", attr_text="'Other Sheet'!$B$1", localSheetId=1))
    book.save(path)


def write_openpyxl_1904(path):
    import openpyxl
    from openpyxl.utils.datetime import CALENDAR_MAC_1904

    book = openpyxl.Workbook()
    book.epoch = CALENDAR_MAC_1904
    sheet = book.active
    sheet.title = "Dates"
    sheet["A1"] = datetime.datetime(2024, 2, 29, 6, 0)
    sheet["A2"] = datetime.date(1904, 1, 2)
    sheet["A3"] = 1.25
    sheet["A4"] = "=A3*2"
    book.save(path)


FODS = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:body><office:spreadsheet>
  <table:table table:name="Calc">
   <table:table-row>
    <table:table-cell office:value-type="float" office:value="2.5"/>
    <table:table-cell office:value-type="string"><text:p>text &amp; more</text:p></table:table-cell>
    <table:table-cell office:value-type="boolean" office:boolean-value="true"/>
   </table:table-row>
   <table:table-row>
    <table:table-cell office:value-type="float" office:value="4"/>
    <table:table-cell table:formula="of:=CONCATENATE([.B1];&quot;!&quot;)"/>
    <table:table-cell table:formula="of:=[.A1]&gt;[.A2]"/>
   </table:table-row>
   <table:table-row>
    <table:table-cell table:formula="of:=SUM([.A1:.A2])"/>
    <table:table-cell table:formula="of:=1/0"/>
    <table:table-cell table:formula="of:=[$Second.A1]*2"/>
   </table:table-row>
  </table:table>
  <table:table table:name="Second">
   <table:table-row>
    <table:table-cell office:value-type="float" office:value="21"/>
    <table:table-cell office:value-type="date" office:date-value="2023-03-15T06:00:00"/>
   </table:table-row>
  </table:table>
 </office:spreadsheet></office:body>
</office:document>
"""


def compare_loaded(check, where, ours, path):
    """What ours read against what openpyxl reads from the same file."""
    import openpyxl

    book = openpyxl.load_workbook(path)
    check.equal(f"{where} date1904", ours["date1904"], int(book.epoch.year == 1904))
    check.equal(f"{where} sheets", [(s["name"], s["state"]) for s in ours["sheets"]],
                [(s.title, STATES[s.sheet_state]) for s in book.worksheets])
    # openpyxl 3.0 does not show the auto filter's hidden name that it and LibreOffice write.
    names = [tuple(n) for n in ours["names"] if n[0] != "_xlnm._FilterDatabase"]
    check.equal(f"{where} names", sorted(names), sorted(
        (n.name, n.attr_text, None if n.localSheetId is None else book.sheetnames[n.localSheetId])
        for n in book.defined_names.definedName))
    for entry in ours["sheets"]:
        name = entry["name"]
        if name not in book.sheetnames:
            continue
        sheet = book[name]
        at = f"{where} {name}"
        compare_cells(check, at, ours_cells(ours, name), openpyxl_cells(path, name))
        check.equal(f"{at} merges", sorted(entry["merges"]), sorted(str(r) for r in sheet.merged_cells.ranges))
        links = []
        for row in sheet.iter_rows():
            for cell in row:
                if cell.hyperlink is not None:
                    link = cell.hyperlink
                    links.append([cell.coordinate, link.target or link.location])
        check.equal(f"{at} links", sorted(entry["links"]), sorted(links))
        check.equal(f"{at} tables", sorted(entry["tables"]),
                    sorted([t.displayName, t.ref] for t in sheet.tables.values()))
        check.equal(f"{at} pictures", entry["images"], len(sheet._images))


def part_names(path):
    """The entries of a package that stand for parts."""
    with zipfile.ZipFile(path) as package:
        return {n for n in package.namelist() if not n.endswith(".rels") and n != "[Content_Types].xml"}


def check_workbook(check, program, path, again, where):
    try:
        ours = dump(program, path, again)
    except RuntimeError as error:
        check.true(f"{where} load and save", False, str(error))
        return
    compare_loaded(check, where, ours, path)
    # Loaded parts are saved under the names they were read with (parts made new, such as a
    # shared-strings part, may come beside them); the calculation chain is never carried.
    missing = part_names(path) - {"xl/calcChain.xml"} - part_names(again)
    check.equal(f"{where} part names missing", sorted(missing), [])
    original = describe(path)
    compare_described(check, f"{where} saved again:", original, describe(again), where)
    print(f"{where}: {len(ours['sheets'])} sheets, {len(original)} features compared")


def main():
    if not have_openpyxl() or not soffice():
        print("openpyxl, Pillow or LibreOffice missing: skipped")
        return SKIP
    program, workdir = sys.argv[1], os.path.abspath(sys.argv[2])
    opx, lo, again = (os.path.join(workdir, d) for d in ("openpyxl", "libreoffice", "again"))
    # A file left by an earlier run must not stand in for one LibreOffice failed to write.
    for folder in (opx, lo, again):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    make_pictures(workdir)
    write_openpyxl_every(os.path.join(opx, "every.xlsx"), workdir)
    write_openpyxl_1904(os.path.join(opx, "dates1904.xlsx"))
    with open(os.path.join(workdir, "calc.fods"), "w", encoding="utf-8") as f:
        f.write(FODS)
    written = [os.path.join(opx, n) for n in ("every.xlsx", "dates1904.xlsx")]
    sources = written + [os.path.join(workdir, "calc.fods")]
    output = convert(sources, XLSX, lo)
    check = Checker()
    for source in sources:
        path = os.path.join(lo, os.path.splitext(os.path.basename(source))[0] + ".xlsx")
        if not os.path.exists(path):
            check.true(f"LibreOffice {source}", False, f"no xlsx written: {output}")
            continue
        written.append(path)
    for path in written:
        writer = os.path.basename(os.path.dirname(path))
        check_workbook(check, program, path, os.path.join(again, f"{writer}-{os.path.basename(path)}"),
                       f"{writer}/{os.path.basename(path)}")
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
