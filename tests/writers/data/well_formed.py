"""Parses every XML part of the packages named on the command line with Python's own parser.

Exits 1 and names the part when one is not well-formed. An empty part is passed over: it
comes from a part whose writer writes nothing yet."""
import sys
import xml.etree.ElementTree as ET
import zipfile

failed = False
for path in sys.argv[1:]:
    with zipfile.ZipFile(path) as package:
        for name in package.namelist():
            if not (name.endswith(".xml") or name.endswith(".rels")):
                continue
            data = package.read(name)
            if not data:
                continue
            try:
                ET.fromstring(data)
            except ET.ParseError as error:
                print(f"{path}:{name}: {error}")
                failed = True
sys.exit(1 if failed else 0)
