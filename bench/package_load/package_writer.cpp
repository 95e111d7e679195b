/*
 * Writes a minimal spreadsheet package of one sheet: the content-types and relationship parts are
 * assembled as strings, then each part is streamed into a new archive in 4 KB pieces. The sheet
 * comes from make_sheet_xml, and its shared-string indexes point into a table of text_count texts.
 * The styles part, its content-type override and its relationship are added together or all left
 * out, so the bare package references nothing it lacks.
 */
#include "bench/package_load/package_writer.h"

#include <algorithm>
#include <string_view>

#include "bench/sheet_xml.h"
#include "common/include/ziputil/zip_archive.h"

namespace xq_bench {

namespace {

constexpr std::size_t piece = 4096;
// make_sheet_xml draws indexes as seed % 5000, so 5,000 texts let every string cell resolve.
constexpr int text_count = 5000;
const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Ends in a slash so relationship() can append a type name; workbook.xml strips it to use the same
// text as the r namespace.
const std::string rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

void add_entry(xq::zip_archive& zip, const std::string& name, std::string_view bytes)
{
    zip.add_file_to_zip(name);
    // Same 4 KB slices as the XML writer hands its sink; an empty entry gets no write between add
    // and close.
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t n = std::min(piece, bytes.size() - at);
        zip.write_file_stream(name, bytes.data() + at, static_cast<std::uint32_t>(n));
    }
    zip.close_file_in_zip();
}

std::string relationship(const std::string& id, const std::string& type, const std::string& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + rel_ns + type + "\" Target=\"" + target + "\"/>";
}

std::string override_of(const std::string& part, const std::string& type)
{
    // type completes the content type, e.g. "worksheet" gives
    // application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml.
    return "<Override PartName=\"/" + part + "\" ContentType=\"application/vnd.openxmlformats-officedocument."
           "spreadsheetml." + type + "+xml\"/>";
}

std::string shared_strings()
{
    std::string xml = declaration + "<sst xmlns=\"" + main_ns + "\" count=\"" + std::to_string(text_count) +
                      "\" uniqueCount=\"" + std::to_string(text_count) + "\">";
    for (int i = 0; i < text_count; ++i)
        xml += "<si><t>text number " + std::to_string(i) + "</t></si>";
    return xml + "</sst>";
}

std::string styles()
{
    // cellXfs index 1 applies number format 164 ("0.00"); the sheet's numeric cells carry s="1"
    // and so use it.
    return declaration + "<styleSheet xmlns=\"" + main_ns + "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" "
           "formatCode=\"0.00\"/></numFmts><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
           "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
           "patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border><left/><right/><top/><bottom/>"
           "<diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\" xfId=\"0\"/><xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/></cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
           "builtinId=\"0\"/></cellStyles></styleSheet>";
}

} // namespace

void write_cells_package(const std::string& path, bool with_styles)
{
    std::string types = declaration + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                        "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
                        override_of("xl/workbook.xml", "sheet.main") +
                        override_of("xl/worksheets/sheet1.xml", "worksheet") +
                        override_of("xl/sharedStrings.xml", "sharedStrings");
    std::string workbook_rels = declaration + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                "relationships\">" + relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                relationship("rId2", "sharedStrings", "sharedStrings.xml");
    if (with_styles) {
        types += override_of("xl/styles.xml", "styles");
        workbook_rels += relationship("rId3", "styles", "styles.xml");
    }
    // The closing tags go on only after the optional styles pieces, which must sit inside them.
    types += "</Types>";
    workbook_rels += "</Relationships>";

    xq::zip_archive zip;
    zip.create_zip_file(path);
    add_entry(zip, "[Content_Types].xml", types);
    // Root relationships name xl/workbook.xml as the office document; the workbook's rId1 then
    // leads to the sheet.
    add_entry(zip, "_rels/.rels", declaration + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                                  "2006/relationships\">" + relationship("rId1", "officeDocument", "xl/workbook.xml") +
                                  "</Relationships>");
    add_entry(zip, "xl/workbook.xml", declaration + "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" +
                                      rel_ns.substr(0, rel_ns.size() - 1) + "\"><sheets><sheet name=\"Sheet1\" "
                                      "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    add_entry(zip, "xl/_rels/workbook.xml.rels", workbook_rels);
    // The sheet XML, about 40 MB at these sizes, is built whole in memory before it is written.
    add_entry(zip, "xl/worksheets/sheet1.xml", make_sheet_xml(100000, 10));
    add_entry(zip, "xl/sharedStrings.xml", shared_strings());
    if (with_styles)
        add_entry(zip, "xl/styles.xml", styles());
    zip.close_zip_file();
}

} // namespace xq_bench
