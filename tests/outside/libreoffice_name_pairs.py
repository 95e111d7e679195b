"""LibreOffice's verdict on pairs of names, read through its Python bridge:

    libreoffice_name_pairs.py <a1> <b1> <a2> <b2> ...

For each pair, a new spreadsheet gets a sheet and a defined name spelled as the first; LibreOffice
then adds a sheet and a name spelled as the second, or refuses them as taken. One line per pair:
"joined" (both refused), "apart" (both added) or "mixed" (one of each). Exits 2 when LibreOffice
cannot be started or reached."""
import sys

import outside_checks

try:
    import uno  # noqa: F401 (makes the office's types importable)
    from com.sun.star.table import CellAddress
except ImportError:
    print("the Python bridge of LibreOffice (python3-uno) is not installed")
    sys.exit(2)


def verdict(desktop, first, second):
    doc = outside_checks.open_hidden(desktop)
    try:
        added = []
        doc.Sheets.insertNewByName(first, 0)
        try:
            doc.Sheets.insertNewByName(second, 0)
            added.append(True)
        except Exception:  # refused as a name taken
            added.append(False)
        names = doc.NamedRanges
        names.addNewByName(first, "1", CellAddress(0, 0, 0), 0)
        try:
            names.addNewByName(second, "2", CellAddress(0, 0, 0), 0)
            added.append(True)
        except Exception:  # refused as a name taken
            added.append(False)
    finally:
        doc.close(True)
    return "apart" if all(added) else "joined" if not any(added) else "mixed"


def main(args):
    try:
        with outside_checks.office() as desktop:
            for first, second in zip(args[0::2], args[1::2]):
                print(verdict(desktop, first, second))
    except RuntimeError as error:  # LibreOffice did not start
        print(f"LibreOffice cannot be reached: {error!r}")
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
