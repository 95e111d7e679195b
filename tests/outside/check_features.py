"""Merged cells, hyperlinks, protection, outlines, print settings and an auto filter with its
sort state, as written by test_feature_outside.cpp (features.xlsx)."""
import sys

import outside_checks


def protected_ranges(path):
    """openpyxl 3.0 does not model protected ranges: Python's own parser reads them."""
    import xml.etree.ElementTree as ET
    import zipfile

    main = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    with zipfile.ZipFile(path) as package:
        root = ET.fromstring(package.read("xl/worksheets/sheet1.xml"))
    return [(r.get("name"), r.get("sqref")) for r in root.iter(main + "protectedRange")]


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    sheet = book["Features"]
    check.equal("merged", [str(r) for r in sheet.merged_cells.ranges], ["B2:C3"])

    external, internal = sheet["D1"].hyperlink, sheet["D2"].hyperlink
    check.true("D1 link", external is not None, "no hyperlink")
    check.true("D2 link", internal is not None, "no hyperlink")
    if external is not None:
        check.equal("D1 target", external.target, "https://example.com/a?b=1&c=2")
        check.equal("D1 tooltip", external.tooltip, "Example & more")
    if internal is not None:
        check.equal("D2 location", internal.location, "Filtered!A1")
        check.equal("D2 target", internal.target, None)

    check.equal("protected", sheet.protection.sheet, True)
    check.equal("password hash", sheet.protection.password, "83AF")
    check.equal("formatCells locked", sheet.protection.formatCells, True)
    check.equal("protected ranges", protected_ranges(path), [("Range 1", "E1:F4")])

    check.equal("outline levels", [sheet.row_dimensions[r].outline_level for r in range(1, 6)], [0, 1, 1, 1, 0])
    check.equal("summaryBelow", sheet.sheet_properties.outlinePr.summaryBelow, False)

    margins = sheet.page_margins
    check.equal("margins", (margins.left, margins.right, margins.top, margins.bottom, margins.header,
                            margins.footer), (0.5, 0.07, 1.25, 0.075, 0.03, 0.03))
    setup = sheet.page_setup
    check.equal("orientation", setup.orientation, "landscape")
    check.equal("paper", setup.paperSize, 8)
    check.equal("scale", setup.scale, 80)
    check.equal("fitToHeight", setup.fitToHeight, 2)
    check.equal("fitToPage", sheet.sheet_properties.pageSetUpPr.fitToPage, True)
    check.equal("gridLines", sheet.print_options.gridLines, True)
    check.equal("row breaks", [(b.id, b.man) for b in sheet.row_breaks.brk], [(4, True)])
    check.equal("column breaks", [(b.id, b.man) for b in sheet.col_breaks.brk], [(2, True)])
    check.equal("header", sheet.oddHeader.center.text, "Report & more")

    filtered = book["Filtered"]
    check.equal("filter ref", filtered.auto_filter.ref, "A1:C5")
    columns = filtered.auto_filter.filterColumn
    check.equal("filter columns", [(c.colId, c.filters.filter) for c in columns], [(2, ["x", "z"])])
    state = filtered.auto_filter.sortState
    check.true("sort state", state is not None, "none read")
    if state is not None:
        check.equal("sort ref", state.ref, "B2:B5")
        check.equal("sort conditions", [(str(c.ref), c.descending) for c in state.sortCondition],
                    [("B2:B5", True)])


def check_shown(check, folder):
    features = outside_checks.read_shown(folder, "features", "Features")
    check.equal("Features!A6", outside_checks.shown_cell(features, "A6"), "6")
    filtered = outside_checks.read_shown(folder, "features", "Filtered")
    check.equal("Filtered!B1", outside_checks.shown_cell(filtered, "B1"), "5")


if __name__ == "__main__":
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
