# Writes expected/<stem>/N-<name>.cells.csv for every worksheet of each workbook given, as
# openpyxl 3.0.9 reads it (formulas from load_workbook, values with data_only=True):
#
#   /usr/bin/python3 write_expected.py expected *.xlsx
import csv, datetime, os, re, sys
import openpyxl
from openpyxl.utils.datetime import to_excel

def fmt_num(v):
    if isinstance(v, bool):
        return 'TRUE' if v else 'FALSE'
    if isinstance(v, int):
        return str(v)
    if v == int(v) and abs(v) < 1e16:
        return str(int(v))
    return repr(v)

def dump(path, out_dir):
    wf = openpyxl.load_workbook(path)
    wv = openpyxl.load_workbook(path, data_only=True)
    epoch = wv.epoch
    os.makedirs(out_dir, exist_ok=True)
    for pos, name in enumerate(wf.sheetnames, 1):
        sf, sv = wf[name], wv[name]
        if not hasattr(sf, 'iter_rows') or sf.__class__.__name__ != 'Worksheet':
            continue
        safe = re.sub(r'[^A-Za-z0-9._-]', '', name) or 'sheet'
        rows = [['cell', 'type', 'value', 'serial', 'number_format', 'formula']]
        for row in sf.iter_rows():
            for c in row:
                f = c.value if c.data_type == 'f' else None
                v = sv[c.coordinate].value
                if v is None and f is None:
                    continue
                formula = f if isinstance(f, str) else ''
                t = value = serial = ''
                if v is not None:
                    if isinstance(v, bool):
                        t, value = 'b', fmt_num(v)
                    elif isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
                        t, value = 'd', v.isoformat()
                        serial = repr(float(to_excel(v, epoch)))
                    elif isinstance(v, (int, float)):
                        t, value = 'n', fmt_num(v)
                    elif sv[c.coordinate].data_type == 'e':
                        t, value = 'e', v
                    else:
                        t, value = 's', v
                rows.append([c.coordinate, t, value, serial, c.number_format, formula])
        with open(os.path.join(out_dir, f'{pos}-{safe}.cells.csv'), 'w', newline='', encoding='utf-8') as fh:
            csv.writer(fh, lineterminator='\n').writerows(rows)

for path in sys.argv[2:]:
    stem = os.path.splitext(os.path.basename(path))[0]
    dump(path, os.path.join(sys.argv[1], stem))
