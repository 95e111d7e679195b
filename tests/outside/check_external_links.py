"""The copy of a workbook whose first external reference entry has no id, loaded and saved by
ours: A5 names [2], the link to other.xlsx, and B5 names [1], the entry kept empty.

    check_external_links.py openpyxl <saved copy>
    check_external_links.py libreoffice <LibreOffice's xlsx of the copy>

openpyxl opens the copy, keeps both formulas as written and lists other.xlsx second. LibreOffice, converting the copy to
xlsx, writes its own numbering: in its file A5 still names S!A1 of other.xlsx, and B5 does not."""
import posixpath
import re
import sys
import zipfile

import outside_checks

RELATIONSHIPS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def check_openpyxl(check, path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    check.equal("A5", sheet["A5"].value, "=[2]S!A1")
    check.equal("B5", sheet["B5"].value, "=[1]S!A1")
    # openpyxl keeps the links in the order formulas number them.
    links = [link.file_link.Target if link.file_link else "" for link in book._external_links]
    check.true("links", len(links) == 2 and links[1] == "other.xlsx" and links[0] != "other.xlsx", repr(links))


def targets(package, part):
    """The relationships of a part: id to target, as written."""
    folder, name = posixpath.split(part)
    rels = posixpath.join(folder, "_rels", name + ".rels")
    if rels not in package.namelist():
        return {}
    text = package.read(rels).decode()
    return {m.group(1): m.group(2) for m in re.finditer(r'<Relationship [^>]*?Id="([^"]*)"[^>]*?Target="([^"]*)"', text)}


def linked_file(package, number):
    """The file the link numbered so in formulas leads to; "" for none."""
    workbook = package.read("xl/workbook.xml").decode()
    ids = re.findall(r"<externalReference\b([^>]*)/>", workbook)
    if not 1 <= number <= len(ids):
        return ""
    found = re.search(r'r:id="([^"]*)"', ids[number - 1])
    link = targets(package, "xl/workbook.xml").get(found.group(1), "") if found else ""
    if not link:
        return ""
    return " ".join(targets(package, posixpath.normpath(posixpath.join("xl", link))).values())


def check_libreoffice(check, path):
    with zipfile.ZipFile(path) as package:
        sheet = package.read("xl/worksheets/sheet1.xml").decode()
        for cell, names_other in (("A5", True), ("B5", False)):
            # A reference LibreOffice cannot resolve keeps its text, lower-cased: it names nothing.
            formula = re.search(r'<c r="' + cell + r'"[^>]*>\s*<f[^>]*>\[(\d+)\]S!A1</f>', sheet)
            linked = linked_file(package, int(formula.group(1))) if formula else ""
            check.equal(f"{cell} names other.xlsx", linked.endswith("other.xlsx"), names_other)


if __name__ == "__main__":
    checker = outside_checks.Checker()
    mode, target = sys.argv[1], sys.argv[2]
    (check_openpyxl if mode == "openpyxl" else check_libreoffice)(checker, target)
    sys.exit(checker.finish())
