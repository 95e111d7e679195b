"""The DrawingML drawings of a workbook's sheets as XML two files can be compared in: openpyxl
sees a picture's anchor and format but not its name, alt text, outline, effects, cropping or
click hyperlink, nor any shape, so the drawing parts are compared element by element."""
import hashlib
import posixpath
import xml.etree.ElementTree as ET
import zipfile

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
PACKAGE_REL = "{http://schemas.openxmlformats.org/package/2006/relationships}"

# What a save writes otherwise than the original without losing anything, each with its reason;
# the comparison reads both files past these differences.
DRAWING_CHOICES = [
    ("namespace declarations", "xdr and a are declared on the root, every other one where the file had it; "
     "a declaration is no attribute to ElementTree, so where it stands is never compared"),
    ("relationship ids", "a save numbers a part's relationships anew: an id is compared by what it names, "
     "a link by its type and target, a part by its type and bytes"),
    ("blanks between elements", "drawing elements hold elements or text, never both: blanks between elements "
     "mean nothing and are not kept"),
]


class Package:
    """The entries of a package, found by name whatever their letter case (some writers name a
    relationships part otherwise than the part it belongs to)."""

    def __init__(self, path):
        self.zip = zipfile.ZipFile(path)
        self.names = {name.lower(): name for name in self.zip.namelist()}

    def read(self, name):
        found = self.names.get(name.lower())
        return None if found is None else self.zip.read(found)

    def relationships(self, name):
        folder, base = posixpath.split(name)
        data = self.read(posixpath.join(folder, "_rels", base + ".rels"))
        records = {}
        for record in ET.fromstring(data) if data else []:
            target = record.get("Target")
            if record.get("TargetMode") != "External" and not target.startswith("#"):
                target = target.lstrip("/") if target.startswith("/") else posixpath.normpath(
                    posixpath.join(folder, target))
            records[record.get("Id")] = (record.get("Type").rsplit("/", 1)[-1], record.get("TargetMode"), target)
        return records


def named(package, records, rid):
    """What a relationship id names: its type and an external or in-workbook target as written,
    or the bytes of the part it leads to (parts are renamed by a save)."""
    if rid not in records:
        return f"dangling {rid}"
    kind, mode, target = records[rid]
    if mode == "External" or target.startswith("#"):
        return f"{kind} {target}"
    data = package.read(target)
    return f"{kind} {hashlib.md5(data).hexdigest() if data is not None else 'missing part'}"


def canonical(package, records, element):
    for node in element.iter():
        for name, value in node.attrib.items():
            if name.startswith(REL):
                node.set(name, named(package, records, value))
        if len(node) and node.text and not node.text.strip():
            node.text = None
        if node.tail and not node.tail.strip():
            node.tail = None
    return ET.tostring(element).decode()


def describe_drawings(path):
    """{"<sheet>!drawing <n>": the n-th anchor's XML, "<sheet>!drawing root": its attributes}."""
    package = Package(path)
    found = {}
    book = ET.fromstring(package.read("xl/workbook.xml"))
    book_records = package.relationships("xl/workbook.xml")
    for sheet in book.iter(MAIN + "sheet"):
        record = book_records.get(sheet.get(REL + "id"))
        data = package.read(record[2]) if record else None
        if data is None:
            continue
        sheet_records = package.relationships(record[2])
        for reference in ET.fromstring(data).iter(MAIN + "drawing"):
            drawing = sheet_records.get(reference.get(REL + "id"))
            content = package.read(drawing[2]) if drawing else None
            if content is None:
                continue
            at = sheet.get("name") + "!drawing "
            records = package.relationships(drawing[2])
            root = ET.fromstring(content)
            found[at + "root"] = sorted(root.attrib.items())
            for index, anchor in enumerate(root):
                found[at + str(index)] = canonical(package, records, anchor)
    return found


def compare_drawings(check, where, original, saved):
    """Every difference between the drawings of a workbook and of its save fails."""
    was_all, now_all = describe_drawings(original), describe_drawings(saved)
    for key in sorted(was_all.keys() | now_all.keys()):
        was, now = was_all.get(key), now_all.get(key)
        if was == now:
            continue
        if now is None:
            check.true(f"{where} {key}", False, f"lost: was {was!r}")
        elif was is None:
            check.true(f"{where} {key}", False, f"added: {now!r}")
        else:
            check.true(f"{where} {key}", False, f"was {was!r}, now {now!r}")
    return len(was_all)
