"""Pictures as written by test_pictures_outside.cpp (pictures.xlsx): PNG and JPEG pictures
anchored in each of the three ways on one sheet, and a background with a picture on another.

    check_pictures.py make <folder>       writes picture.png and picture.jpg with Pillow
    check_pictures.py openpyxl <workbook> reads each sheet's pictures and anchors
    check_pictures.py export <workbook>   reads LibreOffice's own xlsx export of the workbook"""
import sys
import zipfile

import outside_checks

EMU = 9525


def make(folder):
    outside_checks.make_pictures(folder)
    return 0


def describe(image):
    """The picture's format and its anchor as (kind, cells or position, size)."""
    anchor = image.anchor
    kind = type(anchor).__name__
    if kind == "TwoCellAnchor":
        where = (anchor._from.col, anchor._from.row, anchor.to.col, anchor.to.row)
        size = None
    elif kind == "OneCellAnchor":
        where = (anchor._from.col, anchor._from.row, anchor._from.colOff, anchor._from.rowOff)
        size = (anchor.ext.width // EMU, anchor.ext.height // EMU)
    else:
        where = (anchor.pos.x // EMU, anchor.pos.y // EMU)
        size = (anchor.ext.width // EMU, anchor.ext.height // EMU)
    return (image.format.lower(), kind, where, size)


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    check.equal("Pictures", sorted(describe(i) for i in book["Pictures"]._images), sorted([
        ("png", "TwoCellAnchor", (1, 1, 3, 4), None),
        ("jpeg", "OneCellAnchor", (4, 5, 2 * EMU, 3 * EMU), (32, 16)),
        ("png", "AbsoluteAnchor", (10, 20), (100, 50)),
    ]))
    check.equal("Backdrop", [describe(i) for i in book["Backdrop"]._images],
                [("png", "OneCellAnchor", (0, 0, 0, 0), (40, 20))])


def check_export(check, path):
    """LibreOffice keeps the anchored pictures as media of its own export."""
    with zipfile.ZipFile(path) as package:
        media = [n for n in package.namelist() if n.startswith("xl/media/")]
    check.true("media", len(media) >= 2, f"media entries {media}")
    import openpyxl

    # LibreOffice anchors pictures its own way: only the pictures themselves are compared.
    book = openpyxl.load_workbook(path)
    check.equal("Pictures formats", sorted(i.format.lower() for i in book["Pictures"]._images),
                ["jpeg", "png", "png"])
    check.equal("Backdrop formats", [i.format.lower() for i in book["Backdrop"]._images], ["png"])


def check_shown(check, folder):
    for sheet, cell, text in (("Pictures", "A1", "pictures"), ("Backdrop", "A1", "backdrop")):
        rows = outside_checks.read_shown(folder, "pictures", sheet)
        check.equal(f"{sheet}!{cell}", outside_checks.shown_cell(rows, cell), text)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        sys.exit(make(sys.argv[2]))
    if sys.argv[1] == "export":
        checker = outside_checks.Checker()
        check_export(checker, sys.argv[2])
        sys.exit(checker.finish())
    sys.exit(outside_checks.run(check_openpyxl, check_shown))
