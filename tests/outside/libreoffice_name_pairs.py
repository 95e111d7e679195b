"""LibreOffice's verdict on pairs of names, read through its Python bridge:

    libreoffice_name_pairs.py <a1> <b1> <a2> <b2> ...

For each pair, a new spreadsheet gets a sheet and a defined name spelled as the first; LibreOffice
then adds a sheet and a name spelled as the second, or refuses them as taken. One line per pair:
"joined" (both refused), "apart" (both added) or "mixed" (one of each). Exits 2 when LibreOffice
cannot be started or reached."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.table import CellAddress
except ImportError:
    print("the Python bridge of LibreOffice (python3-uno) is not installed")
    sys.exit(2)


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + 240
    while True:
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except Exception:  # not listening yet
            if time.monotonic() > deadline:
                raise
            time.sleep(0.3)


def verdict(desktop, first, second):
    hidden = PropertyValue()
    hidden.Name = "Hidden"
    hidden.Value = True
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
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
    profile = tempfile.mkdtemp()
    pipe = f"xqcells_names_{os.getpid()}"
    office = subprocess.Popen(["soffice", "--headless", "--invisible", "--nologo", "--norestore",
                               f"-env:UserInstallation=file://{profile}", f"--accept=pipe,name={pipe};urp;"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        try:
            context = connect(pipe)
        except Exception as error:  # LibreOffice did not start
            print(f"LibreOffice cannot be reached: {error!r}")
            return 2
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        for first, second in zip(args[0::2], args[1::2]):
            print(verdict(desktop, first, second))
        try:
            desktop.terminate()
        except Exception:  # the bridge closes as LibreOffice quits
            pass
        office.wait(timeout=60)
        return 0
    finally:
        if office.poll() is None:
            office.kill()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
