"""Every feature of a workbook as openpyxl reads it, in terms two files can be compared in."""
import fnmatch
import xml.etree.ElementTree as ET

from conformance_tools import MAIN, sheet_part
from drawings_compared import REL, Package

# Differences openpyxl reports between a workbook and its save, each with its reason:
# (workbook, feature, reason). A feature is a key of describe() ("<sheet>!<what>", a pattern).
# A line no longer seen is reported, so that a mended difference leaves the list.
EXPECTED = [
    # openpyxl keeps "_x000d_" as text; ours reads it as the CR it stands for and writes the CR as
    # "_x000D_", which openpyxl keeps as text too.
    ("60289.xlsx", "TABLE!B2", "openpyxl keeps _xHHHH_ as text"),
    # openpyxl finds no chart in the original: its drawing's relationships part differs in
    # letter case from the name openpyxl looks for. The saved file holds all four.
    ("123233_charts.xlsx", "*!charts", "openpyxl misses the original's charts"),
    # Not a loss: the sheet's outline levels, written into sheetFormatPr where openpyxl left them out.
    ("openpyxl/every.xlsx", "Main!sheet format", "outline levels the sheet has"),
    # A stored infinity cannot be written as a number: it is saved as the #NUM! error.
    ("lxw-values.xlsx", "Values!B5", "infinity saved as #NUM!"),
    ("opx-values.xlsx", "Values!B5", "infinity saved as #NUM!"),
    # The original's legacy drawing leaves a <br> unclosed, which no XML reader takes; ours closes
    # it, so its shapes (buttons, no notes) can be read.
    ("BrNotClosed.xlsx", "Sheet1!note boxes", "unclosed <br> written closed"),
    # The comment on E6 has no note in either drawing: it gets the generated one.
    ("hand-two-legacy-drawings.xlsx", "Sheet1!note boxes", "a comment without a note gets one"),
]


def expected(book, key):
    return next((reason for name, pattern, reason in EXPECTED
                 if name == book and fnmatch.fnmatchcase(key, pattern)), None)


def color(value):
    return None if value is None else (value.type, value.rgb if value.type == "rgb" else value.value, value.tint)


def cell_style(cell):
    font, fill, border, align, protect = cell.font, cell.fill, cell.border, cell.alignment, cell.protection
    sides = tuple((name, side.style, color(side.color)) if side is not None else (name, None, None)
                  for name, side in ((n, getattr(border, n)) for n in ("left", "right", "top", "bottom", "diagonal")))
    return {
        "font": (font.name, font.sz, bool(font.b), bool(font.i), font.u, bool(font.strike), color(font.color)),
        "fill": tree(fill) if fill.tagname == "gradientFill"
        else (fill.fill_type, color(fill.fgColor), color(fill.bgColor)) if fill.fill_type else None,
        "border": (sides, bool(border.diagonalUp), bool(border.diagonalDown)),
        # Left out and written as the default are the same: general, bottom.
        "alignment": (align.horizontal or "general", align.vertical or "bottom", bool(align.wrap_text),
                      align.text_rotation or 0, align.indent or 0, bool(align.shrink_to_fit)),
        "protection": (protect.locked, protect.hidden),
        "number format": cell.number_format,
    }


def author(name):
    """LibreOffice writes an unnamed author as " ", which ours reads as no author; openpyxl
    reads a comment without an author's name as "None"."""
    return None if name is None or name.strip() in ("", "None") else name


def picture(image):
    anchor = image.anchor
    kind = type(anchor).__name__
    if kind == "TwoCellAnchor":
        where = tuple((m.col, m.row, m.colOff, m.rowOff) for m in (anchor._from, anchor.to))
        size = None
    elif kind == "OneCellAnchor":
        where = (anchor._from.col, anchor._from.row, anchor._from.colOff, anchor._from.rowOff)
        size = (anchor.ext.width, anchor.ext.height)
    else:
        where = (anchor.pos.x, anchor.pos.y)
        size = (anchor.ext.width, anchor.ext.height)
    return (image.format.lower(), kind, where, size)


def dimensions(sheet):
    """Sizes, hidden flags and outline of columns and rows; a row height equal to the sheet's
    default stands for none (LibreOffice writes every row's height)."""
    cols, rows = {}, {}
    default_height = sheet.sheet_format.defaultRowHeight
    for key, dim in sheet.column_dimensions.items():
        described = (round(dim.width, 3) if dim.width else None, bool(dim.hidden), dim.outline_level,
                     bool(dim.collapsed))
        if described != (None, False, 0, False):
            for index in range(dim.min or 0, (dim.max or 0) + 1):
                cols[index] = described
    for key, dim in sheet.row_dimensions.items():
        height = dim.ht if dim.customHeight and dim.ht != default_height else None
        described = (height, bool(dim.hidden), dim.outline_level, bool(dim.collapsed))
        if described != (None, False, 0, False):
            rows[key] = described
    return cols, rows


# Attributes that mean the same left out as given with these values.
SHEET_FORMAT_DEFAULTS = {"baseColWidth": "8", "customHeight": "0", "zeroHeight": "0", "thickTop": "0",
                         "thickBottom": "0", "outlineLevelRow": "0", "outlineLevelCol": "0"}
PAGE_SETUP_DEFAULTS = {"paperSize": "1", "scale": "100", "firstPageNumber": "1", "fitToWidth": "1",
                       "fitToHeight": "1", "pageOrder": "downThenOver", "orientation": "default",
                       "usePrinterDefaults": "1", "blackAndWhite": "0", "draft": "0", "cellComments": "none",
                       "useFirstPageNumber": "0", "errors": "displayed", "horizontalDpi": "600",
                       "verticalDpi": "600", "copies": "1"}
CALCULATION_DEFAULTS = {"calcMode": "auto", "fullCalcOnLoad": "0", "refMode": "A1", "iterate": "0",
                        "iterateCount": "100", "iterateDelta": "0.001", "fullPrecision": "1",
                        "calcCompleted": "1", "calcOnSave": "1", "concurrentCalc": "1",
                        "forceFullCalc": "0"}


def tree(element, defaults=None, child_defaults=None):
    """An openpyxl object as the XML it writes for it, every attribute and child included but
    those holding their default (child_defaults: the defaults of children by tag)."""
    if element is None:
        return None
    written = element.to_tree()
    for node in written.iter():
        tag = node.tag.rsplit("}", 1)[-1]
        for name, value in ((defaults or {}) if node is written else (child_defaults or {}).get(tag, {})).items():
            if node.get(name) == value:
                del node.attrib[name]
    return ET.tostring(written).decode()


def rule(formatting_rule):
    """A conditional-format rule with its differential format instead of its index into them,
    which a save may renumber."""
    dxf = tree(formatting_rule.dxf) if formatting_rule.dxf is not None else None
    element = formatting_rule.to_tree()
    element.attrib.pop("dxfId", None)
    return ET.tostring(element).decode(), dxf


def chart(drawn):
    anchor = drawn.anchor
    start = (anchor._from.col, anchor._from.row) if hasattr(anchor, "_from") else anchor
    return (type(drawn).__name__, str(start), len(drawn.series))


VML_EXCEL = "{urn:schemas-microsoft-com:office:excel}"


def note_boxes(path, title):
    """The note shapes of the sheet's legacy drawing, which openpyxl does not read: (row, column,
    anchor, shown always) of each, sorted; None without a drawing or for one that is no XML."""
    package = Package(path)
    book = ET.fromstring(package.read("xl/workbook.xml"))
    rid = next(s.get(REL + "id") for s in book.iter(MAIN + "sheet") if s.get("name") == title)
    sheet_name = package.relationships("xl/workbook.xml")[rid][2]
    drawing = sheet_part(path, title).find(MAIN + "legacyDrawing")
    if drawing is None:
        return None
    record = package.relationships(sheet_name).get(drawing.get(REL + "id"))
    try:
        vml = ET.fromstring(package.read(record[2])) if record else None
    except ET.ParseError:
        return None
    boxes = []
    for data in vml.iter(VML_EXCEL + "ClientData") if vml is not None else []:
        if data.get("ObjectType") != "Note":
            continue
        anchor = data.find(VML_EXCEL + "Anchor")
        boxes.append((data.findtext(VML_EXCEL + "Row"), data.findtext(VML_EXCEL + "Column"),
                      None if anchor is None else ", ".join(v.strip() for v in anchor.text.split(",")),
                      data.find(VML_EXCEL + "Visible") is not None))
    return sorted(boxes, key=str)


def describe(path):
    """Every feature of a workbook as openpyxl reads it: {what: value}."""
    import openpyxl

    book = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    found = {"sheets": [(s.title, s.sheet_state) for s in book.worksheets], "epoch": str(book.epoch),
             "names": sorted((n.name, n.attr_text, n.localSheetId, bool(n.hidden))
                             for n in book.defined_names.definedName),
             "workbook protection": tree(book.security), "calculation": tree(book.calculation, CALCULATION_DEFAULTS)}
    for sheet in book.worksheets:
        at = sheet.title + "!"
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None and not cell.has_style:
                    continue
                found[at + cell.coordinate] = (cell.value, cell.data_type, cached[sheet.title][cell.coordinate].value)
                for what, value in cell_style(cell).items():
                    found[f"{at}{cell.coordinate} {what}"] = value
                if cell.hyperlink is not None:
                    link = cell.hyperlink
                    found[f"{at}{cell.coordinate} link"] = (link.ref, link.target, link.location, link.tooltip,
                                                          link.display)
                if cell.comment is not None:
                    found[f"{at}{cell.coordinate} comment"] = (cell.comment.text, author(cell.comment.author))
        cols, rows = dimensions(sheet)
        found[at + "columns"] = cols
        found[at + "rows"] = rows
        found[at + "default row height"] = sheet.sheet_format.defaultRowHeight
        found[at + "sheet format"] = tree(sheet.sheet_format, SHEET_FORMAT_DEFAULTS)
        found[at + "data validations"] = sorted(tree(v) for v in sheet.data_validations.dataValidation)
        found[at + "conditional formats"] = sorted(
            (str(block.sqref), [rule(r) for r in block.rules]) for block in sheet.conditional_formatting)
        found[at + "charts"] = sorted(chart(c) for c in sheet._charts)
        found[at + "print titles"] = (sheet.print_title_rows, sheet.print_title_cols, sheet.print_area)
        props = sheet.sheet_properties
        found[at + "outline summary"] = (props.outlinePr.summaryBelow, props.outlinePr.summaryRight) \
            if props.outlinePr is not None else None
        found[at + "merges"] = sorted(str(r) for r in sheet.merged_cells.ranges)
        found[at + "tables"] = sorted(
            (t.name, t.displayName, t.ref, 1 if t.headerRowCount is None else t.headerRowCount, t.totalsRowCount or 0,
             t.autoFilter.ref if t.autoFilter else None,
             [(c.colId, bool(c.hiddenButton)) for c in t.autoFilter.filterColumn] if t.autoFilter else None,
             [(c.name, c.totalsRowFunction, c.totalsRowLabel) for c in t.tableColumns],
             (t.tableStyleInfo.name, bool(t.tableStyleInfo.showFirstColumn), bool(t.tableStyleInfo.showLastColumn),
              bool(t.tableStyleInfo.showRowStripes), bool(t.tableStyleInfo.showColumnStripes))
             if t.tableStyleInfo else None)
            for t in sheet.tables.values())
        found[at + "pictures"] = sorted(picture(i) for i in sheet._images)
        protection = sheet.protection
        found[at + "protection"] = (protection.sheet, protection.password, protection.formatCells,
                                    protection.formatColumns, protection.insertRows, protection.deleteRows,
                                    protection.selectLockedCells, protection.autoFilter, protection.sort)
        margins = sheet.page_margins
        found[at + "margins"] = (margins.left, margins.right, margins.top, margins.bottom, margins.header,
                                 margins.footer)
        setup = sheet.page_setup
        # Attributes left out stand for their defaults: fit to one page each way, no flags.
        found[at + "page setup attributes"] = tree(setup, PAGE_SETUP_DEFAULTS)
        found[at + "page setup"] = (setup.orientation, setup.paperSize, setup.scale, setup.fitToWidth or 1,
                                    setup.fitToHeight or 1, bool(props.pageSetUpPr and props.pageSetUpPr.fitToPage))
        options = sheet.print_options
        found[at + "print options"] = (bool(options.gridLines), bool(options.headings),
                                       bool(options.horizontalCentered), bool(options.verticalCentered))
        found[at + "breaks"] = ([(b.id, b.man) for b in sheet.row_breaks.brk],
                                [(b.id, b.man) for b in sheet.col_breaks.brk])
        found[at + "header footer"] = tuple(
            (part.left.text, part.center.text, part.right.text)
            for part in (sheet.oddHeader, sheet.oddFooter, sheet.evenHeader, sheet.evenFooter))
        flags = sheet.HeaderFooter
        found[at + "header footer flags"] = (bool(flags.differentOddEven), bool(flags.differentFirst),
                                             flags.scaleWithDoc is not False, flags.alignWithMargins is not False)
        view = sheet.sheet_view
        pane = view.pane
        found[at + "view"] = (view.zoomScale or 100, view.showGridLines is not False, bool(view.rightToLeft),
                              sheet.freeze_panes,
                              (pane.xSplit, pane.ySplit, pane.topLeftCell, pane.activePane, pane.state)
                              if pane else None)
        auto = sheet.auto_filter
        found[at + "auto filter"] = (
            auto.ref, [(c.colId, c.filters.filter if c.filters else None) for c in auto.filterColumn],
            (auto.sortState.ref, [(str(c.ref), c.descending) for c in auto.sortState.sortCondition])
            if auto.sortState else None)
        # openpyxl 3.0 does not model a sort state beside the auto filter (where Excel writes it).
        root = sheet_part(path, sheet.title)
        found[at + "sheet sort state"] = [s.get("ref") for s in root.findall(MAIN + "sortState")]
        found[at + "note boxes"] = note_boxes(path, sheet.title)
        describe_views_and_table_attributes(sheet, at, found)
    # A written choice: a workbook without views is saved with one bare view, so that the
    # active sheet has a view to name it.
    found["workbook views"] = [tree(v, WORKBOOK_VIEW_DEFAULTS) for v in book.views] or ["<workbookView />"]
    return found


# Attributes openpyxl writes out that a file may leave out: both spellings mean the same.
SHEET_VIEW_DEFAULTS = {"windowProtection": "0", "showFormulas": "0", "showGridLines": "1", "showRowColHeaders": "1",
                       "showZeros": "1", "rightToLeft": "0", "tabSelected": "0", "showRuler": "1",
                       "showOutlineSymbols": "1", "defaultGridColor": "1", "showWhiteSpace": "1", "view": "normal",
                       "colorId": "64", "zoomScale": "100"}
SELECTION_DEFAULTS = {"selection": {"pane": "topLeft", "activeCellId": "0"}}
WORKBOOK_VIEW_DEFAULTS = {"visibility": "visible", "minimized": "0", "showHorizontalScroll": "1",
                          "showVerticalScroll": "1", "showSheetTabs": "1", "tabRatio": "600", "firstSheet": "0",
                          "activeTab": "0", "autoFilterDateGrouping": "1"}
PRINT_OPTIONS_DEFAULTS = {"gridLinesSet": "1", "gridLines": "0", "headings": "0", "horizontalCentered": "0",
                          "verticalCentered": "0"}


def describe_views_and_table_attributes(sheet, at, found):
    """The sheet views with their selections, the print options and the table attributes the
    other descriptions leave out, as openpyxl writes them."""
    found[at + "sheet views"] = [tree(v, SHEET_VIEW_DEFAULTS, SELECTION_DEFAULTS) for v in sheet.views.sheetView]
    found[at + "print options attributes"] = tree(sheet.print_options, PRINT_OPTIONS_DEFAULTS)
    found[at + "table attributes"] = sorted(
        (t.name, t.totalsRowShown is not False, t.dataCellStyle, t.headerRowCellStyle, t.totalsRowCellStyle,
         t.tableStyleInfo.name if t.tableStyleInfo else None)
        for t in sheet.tables.values())


def expected(book, key):
    return next((reason for name, pattern, reason in EXPECTED
                 if name == book and fnmatch.fnmatchcase(key, pattern)), None)


def compare_described(check, where, original, again, book):
    """Every difference that EXPECTED does not list for the workbook fails; returns the
    (workbook, reason) pairs of the expected ones seen."""
    seen = set()
    for key in sorted(original.keys() | again.keys()):
        was, now = original.get(key), again.get(key)
        if key in original and key in again and was == now:
            continue
        reason = expected(book, key)
        if reason:
            seen.add((book, reason))
            print(f"{where} {key}: expected difference ({reason})")
        elif key not in again:
            check.true(f"{where} {key}", False, f"lost: was {was!r}")
        elif key not in original:
            check.true(f"{where} {key}", False, f"added: {now!r}")
        else:
            check.true(f"{where} {key}", False, f"was {was!r}, now {now!r}")
    return seen
