"""What the check scripts of the outside tests share.

A check script is run as

    check_<name>.py openpyxl <workbook>   reads the workbook with openpyxl
    check_<name>.py shown <folder>        reads LibreOffice's CSV files <stem>-<sheet>.csv

and exits 0 when everything equals what was written, else 1 after listing each difference.
A check that has LibreOffice edit and calculate workbooks drives it through its Python bridge
(python3-uno) with office()."""
import contextlib
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import time


class Checker:
    def __init__(self):
        self.failures = []

    def equal(self, where, got, want):
        # The type counts too: 1 is not True, and "1" is not 1.
        if got != want or type(got) is not type(want):
            self.failures.append(f"{where}: got {got!r} ({type(got).__name__}), want {want!r}")

    def true(self, where, condition, detail=""):
        if not condition:
            self.failures.append(f"{where}: {detail}")

    def finish(self):
        for line in self.failures:
            print(line)
        return 1 if self.failures else 0


UNREAD_EXTENSION = "extension is not supported and will be removed"


def load_quietly(check, path):
    """The workbook as openpyxl loads it, or None after noting that it cannot; any warning but
    that of the extension lists openpyxl does not read (slicers, timelines) is noted too."""
    import warnings

    import openpyxl

    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            book = openpyxl.load_workbook(path)
        except Exception as error:  # any failure to open is what the check looks for
            check.true(path, False, f"openpyxl cannot open it: {error!r}")
            return None
    warned = [str(w.message) for w in caught]
    check.equal(f"{path} warnings", [w for w in warned if not w.endswith(UNREAD_EXTENSION)], [])
    return book


def make_pictures(folder):
    """picture.png and picture.jpg in the folder, made with Pillow."""
    from PIL import Image

    Image.new("RGB", (40, 20), (200, 30, 30)).save(os.path.join(folder, "picture.png"))
    Image.new("RGB", (64, 32), (30, 30, 200)).save(os.path.join(folder, "picture.jpg"), quality=90)


def read_shown(folder, stem, sheet):
    """The rows of one sheet as LibreOffice showed them, each a list of cell texts."""
    with open(os.path.join(folder, f"{stem}-{sheet}.csv"), encoding="utf-8", newline="") as f:
        return list(csv.reader(f))


def shown_cell(rows, ref):
    """The text of an A1 reference in read_shown's rows; "" for a cell beyond them."""
    letters = "".join(ch for ch in ref if ch.isalpha())
    col = 0
    for ch in letters:
        col = col * 26 + ord(ch.upper()) - ord("A") + 1
    row = int(ref[len(letters):])
    if row > len(rows) or col > len(rows[row - 1]):
        return ""
    return rows[row - 1][col - 1]


@contextlib.contextmanager
def office():
    """A headless LibreOffice of a fresh profile (a shared one is locked by any other soffice
    running at the time), reached through its Python bridge: yields its desktop and ends it after."""
    import uno

    profile = tempfile.mkdtemp(prefix="xq_office_")
    pipe = f"xq_office_{os.getpid()}"
    options = ["--headless", "--invisible", "--norestore", "--nologo", f"-env:UserInstallation=file://{profile}"]
    # A fresh profile's first start restarts the office, which would drop a bridge made meanwhile.
    subprocess.run(["soffice", *options, "--terminate_after_init"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=120, check=False)
    process = subprocess.Popen(["soffice", *options, f"--accept=pipe,name={pipe};urp;"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    desktop = None
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(480):
            try:
                context = resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
                desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
                break
            except Exception:  # not listening yet
                if process.poll() is not None:
                    raise RuntimeError("soffice ended before it listened")
                time.sleep(0.25)
        if desktop is None:
            raise RuntimeError("soffice did not listen within two minutes")
        yield desktop
    finally:
        if desktop is not None:
            with contextlib.suppress(Exception):  # the bridge goes down as the office ends
                desktop.terminate()
        try:
            process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        shutil.rmtree(profile, ignore_errors=True)


def open_hidden(desktop, path=None):
    """The workbook at the path opened in the office without a window; a new one without a path."""
    import uno
    from com.sun.star.beans import PropertyValue

    hidden = PropertyValue()
    hidden.Name, hidden.Value = "Hidden", True
    url = uno.systemPathToFileUrl(os.path.abspath(path)) if path else "private:factory/scalc"
    return desktop.loadComponentFromURL(url, "_blank", 0, (hidden,))


def run(check_openpyxl, check_shown):
    """Calls the check the command line names with a fresh Checker; returns the exit status."""
    checker = Checker()
    mode, target = sys.argv[1], sys.argv[2]
    if mode == "openpyxl":
        check_openpyxl(checker, target)
    else:
        check_shown(checker, target)
    return checker.finish()
