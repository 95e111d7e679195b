"""The parts we save, checked against the ECMA-376 transitional schemas with xmllint.

    check_schemas.py <write_every_feature> <dump_workbook> <workdir> <workbook>...

The workbook write_every_feature makes (every feature this library writes) must validate in
every part of the kinds below. Each other workbook is loaded and saved by dump_workbook, and a
saved part must validate wherever the original's part of the same name (or, for a part saved
under a new name, every original part of its kind) did. Exits 0 when all validate, 1 after
listing every failure, 77 when xmllint is missing."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path

import conformance_tools as tools

SCHEMAS = Path(__file__).resolve().parent / "schemas" / "ecma376"
SML = "application/vnd.openxmlformats-officedocument.spreadsheetml."
# Content type -> schema of the parts checked.
CHECKED = {
    SML + "sheet.main+xml": "sml.xsd",
    SML + "worksheet+xml": "sml.xsd",
    SML + "styles+xml": "sml.xsd",
    SML + "sharedStrings+xml": "sml.xsd",
    SML + "table+xml": "sml.xsd",
    SML + "comments+xml": "sml.xsd",
    "application/vnd.openxmlformats-officedocument.drawing+xml": "dml-spreadsheetDrawing.xsd",
}
MC = "http://schemas.openxmlformats.org/markup-compatibility/2006"
CT = "{http://schemas.openxmlformats.org/package/2006/content-types}"


def checked_parts(package):
    """{part name: schema} of the parts of a package whose kind is checked."""
    types = ET.fromstring(package.read("[Content_Types].xml"))
    defaults = {d.get("Extension").lower(): d.get("ContentType") for d in types.iter(CT + "Default")}
    overrides = {o.get("PartName").lstrip("/"): o.get("ContentType") for o in types.iter(CT + "Override")}
    found = {}
    for name in package.namelist():
        kind = overrides.get(name, defaults.get(name.rsplit(".", 1)[-1].lower()))
        if kind in CHECKED:
            found[name] = CHECKED[kind]
    return found


XML_SPACE = re.compile(rb' xml:space="[a-z]*"')


def as_plain_consumer(data):
    """The part as a consumer that knows only the schemas reads it: mc:Ignorable and the
    attributes and elements of the namespaces it lists dropped. xml:space goes too: every XML
    document may carry it, but these schemas do not import the XML namespace's schema."""
    data = XML_SPACE.sub(b"", data)
    if b"Ignorable" not in data:
        return data
    prefixes = dict(re.findall(rb'xmlns:([\w.-]+)="([^"]*)"', data))
    root = ET.fromstring(data)
    ignorable = {prefixes.get(p.encode(), b"").decode() for p in root.get(f"{{{MC}}}Ignorable", "").split()}

    def namespace(tag):
        return tag[1:].split("}", 1)[0] if tag.startswith("{") else ""

    for element in root.iter():
        for name in [n for n in element.attrib if namespace(n) in ignorable or namespace(n) == MC]:
            del element.attrib[name]
        for child in [c for c in element if namespace(c.tag) in ignorable]:
            element.remove(child)
    return ET.tostring(root)


def validate(parts, folder):
    """{(workbook, part): None or xmllint's complaint} for [(workbook, part name, schema, bytes)],
    one xmllint run per schema."""
    results = {}
    for schema in sorted({p[2] for p in parts}):
        files = {}
        for index, (book, name, kind, data) in enumerate(parts):
            if kind == schema:
                path = os.path.join(folder, f"{index}.xml")
                with open(path, "wb") as f:
                    f.write(as_plain_consumer(data))
                files[path] = (book, name)
        done = subprocess.run(["xmllint", "--noout", "--nonet", "--schema", str(SCHEMAS / schema)] + list(files),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
        complaints = {}
        for line in done.stdout.splitlines():
            path = line.split(":", 1)[0]
            if path in files and not line.endswith(" validates"):
                complaints.setdefault(path, []).append(line[len(path) + 1:].strip())
        for path, where in files.items():
            results[where] = "; ".join(complaints[path][:3]) if path in complaints else None
    return results


def saved_parts(path, label):
    with zipfile.ZipFile(path) as package:
        return [(label, name, schema, package.read(name)) for name, schema in checked_parts(package).items()]


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    if not shutil.which("xmllint"):
        print("skipped: xmllint missing")
        return tools.SKIP
    writer, dump_program, workdir = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)
    check = tools.Checker()
    originals, saved = [], []
    if tools.have_openpyxl():
        from check_written import make_inputs
        source = make_inputs(workdir)
        done = subprocess.run([writer, workdir, os.path.join(workdir, "picture.png"),
                               os.path.join(workdir, "picture.jpg"), source],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        check.equal("write_every_feature", done.returncode, 0)
        for name in ("every_feature.xlsx", "carried.xlsx"):
            if os.path.exists(os.path.join(workdir, name)):
                saved += saved_parts(os.path.join(workdir, name), name)
    else:
        print("openpyxl or Pillow missing: the workbook with every feature is not checked")
    for workbook in sys.argv[4:]:
        label = os.path.basename(workbook)
        again = os.path.join(workdir, "again-" + label)
        try:
            tools.dump(dump_program, workbook, again)
        except RuntimeError as error:
            check.true(f"{label} load and save", False, str(error))
            continue
        originals += saved_parts(workbook, label)
        saved += saved_parts(again, label)
    with tempfile.TemporaryDirectory() as folder:
        before = validate(originals, folder)
        after = validate(saved, folder)
    valid_kinds = {}
    for (book, name), complaint in before.items():
        schema = next(p[2] for p in originals if p[:2] == (book, name))
        valid_kinds[(book, schema)] = valid_kinds.get((book, schema), True) and complaint is None
    checked = 0
    for (book, name), complaint in after.items():
        schema = next(p[2] for p in saved if p[:2] == (book, name))
        required = before[(book, name)] is None if (book, name) in before else valid_kinds.get((book, schema), True)
        if required:
            checked += 1
            check.true(f"{book} {name}", complaint is None, complaint)
    print(f"{checked} saved parts checked against the schemas, {len(after) - checked} left out "
          f"where the original's was not valid")
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
