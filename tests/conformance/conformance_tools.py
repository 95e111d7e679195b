"""What the conformance scripts share: LibreOffice conversions, this library's reading of a
workbook (dump_workbook's JSON) and openpyxl's reading of the same cells in the same terms."""
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "outside"))
from outside_checks import Checker, make_pictures, read_shown, shown_cell  # noqa: E402,F401

SKIP = 77

# Each cell as shown, UTF-8, comma, double quotes, every sheet to <stem>-<sheet>.csv.
CSV_AS_SHOWN = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"
XLSX = "xlsx:Calc MS Excel 2007 XML"

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"

ERRORS = {"#NULL!": 1, "#DIV/0!": 2, "#VALUE!": 3, "#REF!": 4, "#NAME?": 5, "#NUM!": 6, "#N/A": 7,
          "#GETTING_DATA": 8, "#SPILL!": 9}


def have_openpyxl():
    try:
        import openpyxl  # noqa: F401
        import PIL  # noqa: F401
    except ImportError:
        return False
    return True


def soffice():
    return shutil.which("soffice")


def convert(workbooks, target, outdir):
    """Converts every workbook in one LibreOffice call with a fresh profile (a shared one is
    locked by any other soffice running). LibreOffice can exit 0 after a failed load, so the
    caller checks the files it expects."""
    with tempfile.TemporaryDirectory() as profile:
        done = subprocess.run([soffice(), "--headless", f"-env:UserInstallation=file://{profile}",
                               "--convert-to", target, "--outdir", str(outdir)] + [str(w) for w in workbooks],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
    return done.stdout


def part(path, name):
    """One XML part of a package, parsed."""
    with zipfile.ZipFile(path) as package:
        return ET.fromstring(package.read(name))


def sheet_part(path, title):
    """The worksheet part of a sheet, found through the workbook's relationships."""
    book = part(path, "xl/workbook.xml")
    rid = next(s.get(REL + "id") for s in book.iter(MAIN + "sheet") if s.get("name") == title)
    rels = part(path, "xl/_rels/workbook.xml.rels")
    target = next(r.get("Target") for r in rels if r.get("Id") == rid)
    return part(path, target.lstrip("/") if target.startswith("/") else "xl/" + target)


def dump(program, workbook, saved_again=None):
    """This library's reading of a workbook (see dump_workbook.c); saves it again when asked."""
    args = [program, str(workbook)] + ([str(saved_again)] if saved_again else [])
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed: {done.stderr.strip()}")
    return json.loads(done.stdout)


def ours_cells(book, sheet):
    """{ref: (kind, value, formula or None)} of one sheet of dump()'s result."""
    for entry in book["sheets"]:
        if entry["name"] == sheet:
            return {c[0]: (c[1], c[2], c[3] if len(c) > 3 else None) for c in entry["cells"]}
    raise KeyError(sheet)


def openpyxl_cells(path, sheet):
    """The same terms from openpyxl: formulas from a normal load, cached results from a
    data_only load; dates as serials of the workbook's date system."""
    import openpyxl
    from openpyxl.utils.datetime import to_excel

    formulas = openpyxl.load_workbook(path)[sheet]
    cached_book = openpyxl.load_workbook(path, data_only=True)
    cached = cached_book[sheet]
    epoch = cached_book.epoch
    cells = {}
    for row in formulas.iter_rows():
        for cell in row:
            formula = cell.value[1:] if cell.data_type == "f" and isinstance(cell.value, str) else None
            value = cached[cell.coordinate].value
            if value is None and formula is None:
                continue
            if isinstance(value, bool):
                kind = "b"
                value = int(value)
            elif isinstance(value, (int, float)):
                kind = "n"
                value = float(value)
            elif isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
                kind = "d"
                value = to_excel(value, epoch)
            elif isinstance(value, datetime.timedelta):
                kind = "d"
                value = value.total_seconds() / 86400
            elif isinstance(value, str) and cached[cell.coordinate].data_type == "e":
                kind = "e"
                value = ERRORS.get(value, value)
            elif value is None:
                kind = "f"
            else:
                kind = "s"
            cells[cell.coordinate] = (kind, value, formula)
    return cells


def compare_cells(check, where, ours, theirs):
    """Every cell on both sides with the same kind and value; numbers within 1e-9 relative."""
    for ref in sorted(set(ours) | set(theirs)):
        got, want = ours.get(ref), theirs.get(ref)
        if got is None or want is None:
            check.true(f"{where} {ref}", False, f"ours {got!r}, theirs {want!r}")
            continue
        same_number = (got[0] in "nd" and got[0] == want[0] and isinstance(got[1], float)
                       and abs(got[1] - float(want[1])) <= 1e-9 * max(1.0, abs(got[1])))
        if not same_number:
            check.equal(f"{where} {ref} value", (got[0], got[1]), (want[0], want[1]))
        if want[2] is not None:
            check.equal(f"{where} {ref} formula", got[2], want[2])


def as_ours_reads(cells):
    """openpyxl_cells() in the terms ours reads a loaded file: a formula's cached date-time is
    reported as a number (the date test of a cell's kind applies to stored numbers only)."""
    return {ref: ("n" if kind == "d" and formula is not None else kind, value, formula)
            for ref, (kind, value, formula) in cells.items()}
