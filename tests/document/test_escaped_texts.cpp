#include "document/document_support.h"
#include "document/package_builder.h"

#include <string>
#include <vector>

using document_test::managed_document;
using document_test::package_builder;
using document_test::saved_package;
using zip_test::scratch_dir;

namespace {

const std::string ns_r = document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1);

// Every kind of text a part holds, each spelled with an _xHHHH_ escape ("_x0041_" is "A"), a
// blank at its end, or a CR.
package_builder escaped_texts_package()
{
    package_builder package;
    const std::string main = document_test::ns_main;
    package.entries["xl/workbook.xml"] =
        "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + ns_r +
        "\"><sheets><sheet name=\"Q_x0041_\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
        "<definedNames><definedName name=\"N_x0041_\">\"D_x0041_\"</definedName></definedNames></workbook>";
    package.entries["xl/sharedStrings.xml"] =
        "<sst xmlns=\"" + main + "\"><si><t>S_x0041_</t></si><si><t>a_x000D_b</t></si></sst>";
    package.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + main + "\" xmlns:r=\"" + ns_r +
        "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><f>\"F_x0041_\"&amp;\" \"</f><v>FA </v></c>"
        "<c r=\"B1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c><c r=\"D1\" s=\"1\"><v>5</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>C_x0041_</t></is></c></row>"
        "<row r=\"4\"><c r=\"A4\"><v>1</v></c></row></sheetData>"
        "<hyperlinks><hyperlink ref=\"A1\" location=\"Q_x0041_!B1\"/><hyperlink ref=\"B1\" r:id=\"rId2\"/></hyperlinks>"
        "<headerFooter><oddHeader>&amp;LH_x0041_&#13;x</oddHeader></headerFooter>"
        "<tableParts count=\"1\"><tablePart r:id=\"rId3\"/></tableParts></worksheet>";
    const std::string sheet_rels = "xl/worksheets/_rels/sheet1.xml.rels";
    package.add_record(sheet_rels, {"rId2", "hyperlink", "http://example.invalid/a_x0041_b", true});
    package.add_part("xl/tables/table1.xml",
                     "<table xmlns=\"" + main +
                         "\" id=\"1\" name=\"T1\" displayName=\"T1\" ref=\"A3:A4\"><autoFilter ref=\"A3:A4\"/>"
                         "<tableColumns count=\"1\"><tableColumn id=\"1\" name=\"C_x0041_\"/></tableColumns></table>",
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml", sheet_rels,
                     {"rId3", "table", "../tables/table1.xml"});
    package.add_part("xl/styles.xml",
                     "<styleSheet xmlns=\"" + main +
                         "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"&quot;X_x0041_&quot;0\"/>"
                         "</numFmts><fonts count=\"1\"><font/></fonts><fills count=\"1\"><fill/></fills>"
                         "<borders count=\"1\"><border/></borders><cellStyleXfs count=\"1\"><xf/></cellStyleXfs>"
                         "<cellXfs count=\"2\"><xf/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs>"
                         "</styleSheet>",
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml",
                     "xl/_rels/workbook.xml.rels", {"rId4", "styles", "styles.xml"});
    return package;
}

// Every entry of the package, one after the other.
std::string all_text(const std::string& path)
{
    saved_package saved(path);
    std::string text;
    for (const std::string& name : saved.names)
        text += saved.text(name);
    return text;
}

} // namespace

// Each text is read decoded and written encoded once: a load and a save give the text back as
// it was and add no _x005F_ to it, whichever part holds it. Link targets are URIs, written as
// they are; a blank at a text's end survives through xml:space, and a CR reads back as a CR.
TEST(EscapedTexts, EveryTextComesBackAsItWasLoaded)
{
    scratch_dir dir;
    const std::string path = (dir.path / "book.xlsx").string();
    escaped_texts_package().write(path);
    std::string previous = path;
    for (const char* name : {"first.xlsx", "second.xlsx"}) {
        managed_document doc;
        doc.load(previous.c_str(), false);
        const std::string saved = (dir.path / name).string();
        doc.save(saved.c_str(), xq::file_format_enum::standard_package);
        previous = saved;

        const std::string text = all_text(saved);
        EXPECT_EQ(text.find("_x005F_"), std::string::npos) << name;
        const std::vector<std::string> expected{
            "name=\"QA\"",                          // sheet name
            "name=\"NA\"",                          // defined name
            ">&quot;DA&quot;<",                     // defined name's text
            "<t>SA</t>",                            // shared string
            "a_x000D_b",                            // a CR in a shared string
            "location=\"QA!B1\"",                   // link location
            "Target=\"http://example.invalid/a_x0041_b\"", // link target: a URI, not escaped
            "&amp;LHA&#13;x",                      // header, its CR kept
            "name=\"CA\"",                          // table column
            "&quot;XA&quot;0",                      // number format code
            ">&quot;FA&quot;&amp;",                 // formula
            "<v xml:space=\"preserve\">FA </v>",    // cached text with a blank at its end
        };
        for (const std::string& piece : expected)
            EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << name;
    }
}
