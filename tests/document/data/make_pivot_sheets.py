"""Writes pivot-sheets.xlsx: sheet Data, then Pivot1 (pivot table P1 over cache 1), Plain (a
number), Pivot2 (P2 over cache 2), Pivot3 (P3 over cache 2 too) and Pivot4 (P4 over cache 3),
each pivot sheet showing a slicer over field k. Slicer caches, each listed in the workbook's
extLst and named by a defined name: Slicer_k1 filters P1, Slicer_k2 filters P2 and P3 (its
slicer on Pivot2, a second one on Pivot3), Slicer_k4 filters P4. Data holds a formula naming
Pivot4.

    make_pivot_sheets.py <output.xlsx>"""
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
X14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main"
SML = "application/vnd.openxmlformats-officedocument.spreadsheetml."
MS_REL = "http://schemas.microsoft.com/office/2007/relationships/"
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


def rels(records):
    body = "".join(f'<Relationship Id="{i}" Type="{t}" Target="{target}"/>' for i, t, target in records)
    return f'{HEAD}<Relationships xmlns="{PKG}">{body}</Relationships>'


# (sheet name, pivot table, cache, slicer cache shown) by sheet id; None: no pivot table.
SHEETS = [
    ("Data", None, None, None),
    ("Pivot1", "P1", 1, 1),
    ("Plain", None, None, None),
    ("Pivot2", "P2", 2, 2),
    ("Pivot3", "P3", 2, 2),
    ("Pivot4", "P4", 3, 4),
]
# Slicer cache number: (pivot cache, pivot tables with the sheet id holding each).
SLICER_CACHES = {1: (1, [(2, "P1")]), 2: (2, [(4, "P2"), (5, "P3")]), 4: (3, [(6, "P4")])}


def main(path):
    files = {}
    types = [("/xl/workbook.xml", SML + "sheet.main+xml")]
    book_rels = []
    sheets = ""
    table_number = 0
    for index, (name, table, cache, slicer_cache) in enumerate(SHEETS):
        sheet_id = index + 1
        rel_id = f"rId{sheet_id}"
        sheets += f'<sheet name="{name}" sheetId="{sheet_id}" r:id="{rel_id}"/>'
        book_rels.append((rel_id, REL + "/worksheet", f"worksheets/sheet{sheet_id}.xml"))
        types.append((f"/xl/worksheets/sheet{sheet_id}.xml", SML + "worksheet+xml"))
        if name == "Data":
            data = ('<row r="1"><c r="A1" t="inlineStr"><is><t>k</t></is></c><c r="B1" t="inlineStr"><is><t>v</t>'
                    '</is></c><c r="C1"><f>Pivot4!A1+Plain!A1</f><v>0</v></c></row><row r="2"><c r="A2" '
                    't="inlineStr"><is><t>x</t></is></c><c r="B2"><v>1</v></c></row>')
        elif table is None:
            data = '<row r="1"><c r="A1"><v>7</v></c></row>'
        else:
            data = '<row r="3"><c r="D3" t="inlineStr"><is><t>Row Labels</t></is></c></row>'
        ext = ""
        if table is not None:
            table_number += 1
            ext = (f'<extLst><ext uri="{{A8765BA9-456A-4dab-B4F3-ACF838C121DE}}" xmlns:x14="{X14}"><x14:slicerList>'
                   '<x14:slicer r:id="rId2"/></x14:slicerList></ext></extLst>')
            files[f"xl/worksheets/_rels/sheet{sheet_id}.xml.rels"] = rels([
                ("rId1", REL + "/pivotTable", f"../pivotTables/pivotTable{table_number}.xml"),
                ("rId2", MS_REL + "slicer", f"../slicers/slicer{table_number}.xml")])
            files[f"xl/pivotTables/pivotTable{table_number}.xml"] = (
                f'{HEAD}<pivotTableDefinition xmlns="{MAIN}" name="{table}" cacheId="{cache}" dataCaption="Values">'
                '<location ref="D3:E5" firstHeaderRow="1" firstDataRow="1" firstDataCol="1"/><pivotFields count="2">'
                '<pivotField axis="axisRow" showAll="0"><items count="2"><item x="0"/><item t="default"/></items>'
                '</pivotField><pivotField dataField="1" showAll="0"/></pivotFields><rowFields count="1"><field x="0"/>'
                '</rowFields><dataFields count="1"><dataField name="Sum of v" fld="1"/></dataFields>'
                '</pivotTableDefinition>')
            files[f"xl/pivotTables/_rels/pivotTable{table_number}.xml.rels"] = rels([
                ("rId1", REL + "/pivotCacheDefinition", f"../pivotCache/pivotCacheDefinition{cache}.xml")])
            files[f"xl/slicers/slicer{table_number}.xml"] = (
                f'{HEAD}<slicers xmlns="{X14}"><slicer name="k{table_number}" cache="Slicer_k{slicer_cache}" '
                'caption="k" rowHeight="241300"/></slicers>')
            types.append((f"/xl/pivotTables/pivotTable{table_number}.xml", SML + "pivotTable+xml"))
            types.append((f"/xl/slicers/slicer{table_number}.xml", "application/vnd.ms-excel.slicer+xml"))
        files[f"xl/worksheets/sheet{sheet_id}.xml"] = (
            f'{HEAD}<worksheet xmlns="{MAIN}" xmlns:r="{REL}"><sheetData>{data}</sheetData>{ext}</worksheet>')

    caches = ""
    for cache in (1, 2, 3):
        rel_id = f"rId{10 + cache}"
        caches += f'<pivotCache cacheId="{cache}" r:id="{rel_id}"/>'
        book_rels.append((rel_id, REL + "/pivotCacheDefinition", f"pivotCache/pivotCacheDefinition{cache}.xml"))
        files[f"xl/pivotCache/pivotCacheDefinition{cache}.xml"] = (
            f'{HEAD}<pivotCacheDefinition xmlns="{MAIN}" xmlns:r="{REL}" r:id="rId1" recordCount="1"><cacheSource '
            'type="worksheet"><worksheetSource ref="A1:B2" sheet="Data"/></cacheSource><cacheFields count="2">'
            '<cacheField name="k" numFmtId="0"><sharedItems count="1"><s v="x"/></sharedItems></cacheField>'
            '<cacheField name="v" numFmtId="0"><sharedItems containsSemiMixedTypes="0" containsString="0" '
            'containsNumber="1" containsInteger="1" minValue="1" maxValue="1"/></cacheField></cacheFields><extLst>'
            f'<ext uri="{{725AE2AE-9491-48be-B2B4-4EB974FC3084}}" xmlns:x14="{X14}"><x14:pivotCacheDefinition '
            f'pivotCacheId="{cache}"/></ext></extLst></pivotCacheDefinition>')
        files[f"xl/pivotCache/_rels/pivotCacheDefinition{cache}.xml.rels"] = rels([
            ("rId1", REL + "/pivotCacheRecords", f"pivotCacheRecords{cache}.xml")])
        files[f"xl/pivotCache/pivotCacheRecords{cache}.xml"] = (
            f'{HEAD}<pivotCacheRecords xmlns="{MAIN}" count="1"><r><x v="0"/><n v="1"/></r></pivotCacheRecords>')
        types.append((f"/xl/pivotCache/pivotCacheDefinition{cache}.xml", SML + "pivotCacheDefinition+xml"))
        types.append((f"/xl/pivotCache/pivotCacheRecords{cache}.xml", SML + "pivotCacheRecords+xml"))

    names = ""
    slicer_caches = ""
    for number, (cache, tables) in SLICER_CACHES.items():
        rel_id = f"rId{20 + number}"
        names += f'<definedName name="Slicer_k{number}">#N/A</definedName>'
        slicer_caches += f'<x14:slicerCache r:id="{rel_id}"/>'
        book_rels.append((rel_id, MS_REL + "slicerCache", f"slicerCaches/slicerCache{number}.xml"))
        listed = "".join(f'<pivotTable tabId="{tab}" name="{table}"/>' for tab, table in tables)
        files[f"xl/slicerCaches/slicerCache{number}.xml"] = (
            f'{HEAD}<slicerCacheDefinition xmlns="{X14}" name="Slicer_k{number}" sourceName="k"><pivotTables>{listed}'
            f'</pivotTables><data><tabular pivotCacheId="{cache}"><items count="1"><i x="0" s="1"/></items></tabular>'
            '</data></slicerCacheDefinition>')
        types.append((f"/xl/slicerCaches/slicerCache{number}.xml", "application/vnd.ms-excel.slicerCache+xml"))
    names += '<definedName name="Total">Pivot3!$A$1</definedName>'

    files["xl/workbook.xml"] = (
        f'{HEAD}<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>{sheets}</sheets><definedNames>{names}'
        f'</definedNames><pivotCaches>{caches}</pivotCaches><extLst><ext uri="{{BBE1A952-AA13-448e-AADC-164F8A28A991}}" '
        f'xmlns:x14="{X14}"><x14:slicerCaches>{slicer_caches}</x14:slicerCaches></ext></extLst></workbook>')
    files["xl/_rels/workbook.xml.rels"] = rels(book_rels)
    files["_rels/.rels"] = rels([("rId1", REL + "/officeDocument", "xl/workbook.xml")])
    overrides = "".join(f'<Override PartName="{name}" ContentType="{kind}"/>' for name, kind in types)
    files["[Content_Types].xml"] = (
        f'{HEAD}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" '
        'ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" '
        f'ContentType="application/xml"/>{overrides}</Types>')

    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name in ["[Content_Types].xml", "_rels/.rels"] + sorted(n for n in files if n not in
                                                                     ("[Content_Types].xml", "_rels/.rels")):
            info = zipfile.ZipInfo(name, date_time=(2026, 12, 14, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, files[name])


if __name__ == "__main__":
    main(sys.argv[1])
