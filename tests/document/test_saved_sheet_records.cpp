/*
 * Builds small packages around one worksheet body, or takes sample files, then loads and saves
 * them through managed_document and searches the saved sheet, styles and relationship parts for
 * the records the input held. round_trip writes a package_builder to a scratch folder, saves it
 * once and keeps the saved sheet and styles text. Its static save is reused to check that a second
 * load and save writes the same sheet. The helpers near the end parse sheets with the sxml parser
 * and rewrite elements in expanded names, so that prefixes, binding places and attribute order may
 * differ while the content still compares equal.
 */
#include "document/document_support.h"

#include <algorithm>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/xml/sxml_parser.h"
#include "document/package_builder.h"

using document_test::managed_document;
using document_test::package_builder;
using document_test::saved_package;
using zip_test::scratch_dir;

// Sheet records that a load reads and a save must write back as the file had them: conditional
// formats, validations and their differential formats, sheet format attributes, column widths,
// row heights and the place inside an external link.
namespace {

// Content type given when add_part registers xl/styles.xml with the package.
const std::string ct_styles = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

std::string sheet_with(const std::string& body)
{
    // The root binds the main namespace as default and r to rel_doc without its last character,
    // which the substr drops.
    return "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
           document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) + "\">" + body + "</worksheet>";
}

// Three differential formats: a fill of colours only, a bold font, a number format with a
// solid fill.
const std::string dxfs =
    "<dxfs count=\"3\"><dxf><fill><patternFill><bgColor rgb=\"FFFFF591\"/></patternFill></fill></dxf>"
    "<dxf><font><b val=\"1\"/></font></dxf>"
    "<dxf><numFmt numFmtId=\"164\" formatCode=\"0.0\"/><fill><patternFill patternType=\"solid\">"
    "<bgColor rgb=\"FF00FF00\"/></patternFill></fill></dxf></dxfs>";

// A minimal style sheet ending with dxfs, so the dxfId values 0 to 2 that the rules use exist; the
// saved styles are then searched for dxfs unchanged.
const std::string styles_xml =
    "<styleSheet xmlns=\"" + document_test::ns_main + "\"><fonts count=\"1\"><font><sz val=\"11\"/>"
    "<name val=\"Calibri\"/></font></fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border><left/><right/>"
    "<top/><bottom/><diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
    "fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
    "fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>" + dxfs + "</styleSheet>";

// Written as our writer writes them, so that the saved sheet holds each block unchanged.
const std::string conditional_formats =
    "<conditionalFormatting sqref=\"A1:A3 C1\"><cfRule type=\"expression\" dxfId=\"0\" priority=\"2\">"
    "<formula>$A1&lt;&gt;&quot;&quot;</formula></cfRule><cfRule type=\"cellIs\" dxfId=\"2\" priority=\"1\" "
    "stopIfTrue=\"1\" operator=\"between\"><formula>1</formula><formula>10</formula></cfRule>"
    "</conditionalFormatting>"
    "<conditionalFormatting sqref=\"D1:D9\"><cfRule type=\"colorScale\" priority=\"3\"><colorScale>"
    "<cfvo type=\"min\"/><cfvo type=\"percentile\" val=\"50\"/><cfvo type=\"max\"/><color rgb=\"FFF8696B\"/>"
    "<color rgb=\"FFFFEB84\"/><color theme=\"4\"/></colorScale></cfRule>"
    "<cfRule type=\"dataBar\" priority=\"4\"><dataBar minLength=\"5\" showValue=\"0\"><cfvo type=\"num\" val=\"1\"/>"
    "<cfvo type=\"formula\" val=\"$A$1\"/><color rgb=\"FF638EC6\"/></dataBar></cfRule>"
    "<cfRule type=\"iconSet\" priority=\"5\"><iconSet iconSet=\"3Arrows\" reverse=\"1\"><cfvo type=\"percent\" "
    "val=\"0\"/><cfvo type=\"percent\" val=\"33\"/><cfvo type=\"percent\" val=\"67\" gte=\"0\"/></iconSet></cfRule>"
    "<cfRule type=\"containsText\" dxfId=\"1\" priority=\"6\" operator=\"containsText\" text=\"a&amp;b\">"
    "<formula>NOT(ISERROR(SEARCH(&quot;a&amp;b&quot;,D1)))</formula></cfRule>"
    "<cfRule type=\"top10\" priority=\"7\" bottom=\"1\" rank=\"3\"/>"
    "<cfRule type=\"timePeriod\" dxfId=\"1\" priority=\"8\" timePeriod=\"lastWeek\"><formula>TODAY()-D1&lt;7"
    "</formula></cfRule></conditionalFormatting>";

// A list with a quoted formula, a whole number with every message attribute over two ranges, and a
// decimal with two formulas; the saved sheet must hold the block as one unbroken substring.
const std::string validations =
    "<dataValidations count=\"3\"><dataValidation type=\"list\" allowBlank=\"1\" showInputMessage=\"1\" "
    "showErrorMessage=\"1\" sqref=\"B5\"><formula1>&quot;north,south&quot;</formula1></dataValidation>"
    "<dataValidation type=\"whole\" errorStyle=\"warning\" imeMode=\"off\" operator=\"greaterThan\" "
    "showDropDown=\"1\" errorTitle=\"Too small\" error=\"More than 10, please\" promptTitle=\"Count\" "
    "prompt=\"A whole number\" sqref=\"C1:C4 E2\"><formula1>10</formula1></dataValidation>"
    "<dataValidation type=\"decimal\" sqref=\"F1\"><formula1>0</formula1><formula2>1</formula2></dataValidation>"
    "</dataValidations>";

// Owns the scratch folder for the test's life, so later checks can load out.xlsx again through
// saved.dir.
struct round_trip {
    scratch_dir dir;
    std::string sheet;
    std::string styles;

    // Writes the package as in.xlsx, loads and saves it under saved_name, then reads the saved
    // sheet1 and the styles part; styles is "" when the save wrote none.
    explicit round_trip(const package_builder& package, const char* saved_name = "out.xlsx")
    {
        package.write(dir.path / "in.xlsx");
        save(dir.path / "in.xlsx", dir.path / saved_name);
        saved_package saved(dir.path / saved_name);
        sheet = saved.text("xl/worksheets/sheet1.xml");
        styles = saved.has("xl/styles.xml") ? saved.text("xl/styles.xml") : "";
    }

    // One load and save; the document lives only inside this call, so it is gone before the caller
    // opens the output.
    static void save(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        managed_document doc;
        doc.load(from.string().c_str(), false);
        doc.save(to.string().c_str(), xq::file_format_enum::standard_package);
    }
};

// The given body becomes sheet1 inside sheet_with; every other entry is what package_builder
// starts with.
package_builder with_sheet(const std::string& body)
{
    package_builder package;
    package.entries["xl/worksheets/sheet1.xml"] = sheet_with(body);
    return package;
}

} // namespace

TEST(SavedSheetRecords, ConditionalFormatsAndValidationsAreWrittenBackInSchemaPlace)
{
    // Merged cells, conditional formats, validations, hyperlinks and margins in the schema's
    // order, so the saved positions of each block can be compared.
    package_builder package = with_sheet(
        "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData><mergeCells count=\"1\">"
        "<mergeCell ref=\"G1:H1\"/></mergeCells>" + conditional_formats + validations +
        "<hyperlinks><hyperlink ref=\"A2\" location=\"Sheet1!A1\"/></hyperlinks>"
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>");
    package.add_part("xl/styles.xml", styles_xml, ct_styles, "xl/_rels/workbook.xml.rels",
                     {"rId4", "styles", "styles.xml"});
    const round_trip saved(package);

    // Each block must come back as one substring, which is why the inputs are spelled as the
    // writer spells them.
    const std::size_t formats_at = saved.sheet.find(conditional_formats);
    const std::size_t validations_at = saved.sheet.find(validations);
    ASSERT_NE(formats_at, std::string::npos) << saved.sheet;
    ASSERT_NE(validations_at, std::string::npos) << saved.sheet;
    // Order checks: mergeCells closes before the conditional formats, which precede the
    // validations, which precede the hyperlinks.
    EXPECT_LT(saved.sheet.find("</mergeCells>"), formats_at);
    EXPECT_LT(formats_at, validations_at);
    EXPECT_LT(validations_at, saved.sheet.find("<hyperlinks>"));

    // The differential formats keep what the file had: no empty number format, no pattern the
    // colours-only fill did not give.
    EXPECT_NE(saved.styles.find(dxfs), std::string::npos) << saved.styles;

    // A second load and save writes the same sheet.
    round_trip::save(saved.dir.path / "out.xlsx", saved.dir.path / "again.xlsx");
    // The first save's output is read from the round_trip's folder, loaded and saved once more,
    // and must match byte for byte.
    saved_package again(saved.dir.path / "again.xlsx");
    EXPECT_EQ(again.text("xl/worksheets/sheet1.xml"), saved.sheet);
}

TEST(SavedSheetRecords, SheetFormatAttributesAreKept)
{
    // Every attribute must survive with this spelling and in this order for the substring to
    // match.
    const std::string format = "<sheetFormatPr baseColWidth=\"10\" defaultRowHeight=\"15\" customHeight=\"1\" "
                               "zeroHeight=\"1\" thickTop=\"1\" thickBottom=\"1\" outlineLevelRow=\"2\" "
                               "outlineLevelCol=\"1\"/>";
    const round_trip saved(with_sheet(format + "<sheetData/>"));
    EXPECT_NE(saved.sheet.find(format), std::string::npos) << saved.sheet;
}

TEST(SavedSheetRecords, ColumnWidthsWithoutCustomWidthKeepTheirWidth)
{
    // Column 1 has a width without customWidth, the case named by the test; columns 2 to 3 and 4
    // cover customWidth and hidden.
    const round_trip saved(with_sheet(
        "<cols><col min=\"1\" max=\"1\" width=\"42.5\"/><col min=\"2\" max=\"3\" width=\"20\" customWidth=\"1\"/>"
        "<col min=\"4\" max=\"4\" width=\"3.25\" hidden=\"1\"/></cols><sheetData/>"));
    // Widths come back with six decimals: 42.5 is written 42.500000 and 20 as 20.000000.
    for (const char* kept : {"<col min=\"1\" max=\"1\" width=\"42.500000\"/>",
                             "<col min=\"2\" max=\"3\" width=\"20.000000\" customWidth=\"1\"/>",
                             "<col min=\"4\" max=\"4\" width=\"3.250000\" hidden=\"1\"/>"})
        EXPECT_NE(saved.sheet.find(kept), std::string::npos) << kept << " not in " << saved.sheet;
}

TEST(SavedSheetRecords, RowHeightsWithoutCustomHeightKeepTheirHeight)
{
    // Rows 1 and 3 give ht without customHeight, and row 1 has no cells at all, yet both must keep
    // their height.
    const round_trip saved(with_sheet("<sheetData><row r=\"1\" ht=\"5.25\"/><row r=\"2\" ht=\"30\" customHeight=\"1\"/>"
                                      "<row r=\"3\" ht=\"21\"><c r=\"A3\"><v>1</v></c></row></sheetData>"));
    // Saved rows write attributes alphabetically (customHeight, ht, r), not in the input's order,
    // so the expected strings follow that.
    for (const char* kept : {"<row ht=\"5.25\" r=\"1\">", "<row customHeight=\"1\" ht=\"30\" r=\"2\">",
                             "<row ht=\"21\" r=\"3\">"})
        EXPECT_NE(saved.sheet.find(kept), std::string::npos) << kept << " not in " << saved.sheet;
}

TEST(SavedSheetRecords, ExternalLinkKeepsItsLocation)
{
    // Two external hyperlinks through relationship ids; only the first also names a location
    // inside its target.
    package_builder package = with_sheet(
        "<sheetData/><hyperlinks><hyperlink ref=\"A1\" r:id=\"rId1\" location=\"Part 2\"/>"
        "<hyperlink ref=\"A2\" r:id=\"rId2\"/></hyperlinks>");
    package.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "hyperlink", "https://example.com/a.html", true});
    package.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId2", "hyperlink", "https://example.com/b.html", true});
    const round_trip saved(package);
    // A single-cell ref comes back as a range: A1 is written A1:A1.
    EXPECT_NE(saved.sheet.find("<hyperlink ref=\"A1:A1\" r:id=\"rId1\" location=\"Part 2\"/>"), std::string::npos)
        << saved.sheet;
    EXPECT_NE(saved.sheet.find("<hyperlink ref=\"A2:A2\" r:id=\"rId2\"/>"), std::string::npos) << saved.sheet;
}

TEST(SavedSheetRecords, PageSettingsKeepWhatTheFileGave)
{
    struct page_case {
        const char* loaded;
        const char* saved;
    };
    const page_case cases[] = {
        // Fitting off stays off; page breaks switched off stay off.
        {"<sheetPr><pageSetUpPr autoPageBreaks=\"0\" fitToPage=\"0\"/></sheetPr><sheetData/>",
         "<sheetPr><pageSetUpPr autoPageBreaks=\"0\"/></sheetPr>"},
        {"<sheetPr><pageSetUpPr fitToPage=\"false\"/></sheetPr><sheetData/>", "<sheetFormatPr"},
        {"<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr><sheetData/><pageSetup fitToHeight=\"0\"/>",
         "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>"},
        // No paper size is Letter, and stays unsaid; a page setup of defaults alone stays.
        {"<sheetData/><pageSetup orientation=\"portrait\" horizontalDpi=\"300\"/>",
         "<pageSetup pageOrder=\"downThenOver\" orientation=\"portrait\" horizontalDpi=\"300\"/>"},
        {"<sheetData/><pageSetup paperSize=\"9\"/>", "<pageSetup paperSize=\"9\" pageOrder=\"downThenOver\"/>"},
        // A printer's resolution is an unsigned 32-bit number (4294967292 in real files).
        {"<sheetData/><pageSetup horizontalDpi=\"4294967292\" verticalDpi=\"300\"/>",
         "horizontalDpi=\"4294967292\" verticalDpi=\"300\"/>"},
    };
    for (const page_case& c : cases) {
        const round_trip saved(with_sheet(c.loaded));
        EXPECT_NE(saved.sheet.find(c.saved), std::string::npos) << c.loaded << " saved as " << saved.sheet;
        // fitToPage must appear in the saved sheet exactly when the expected text names it, so the
        // cases without it also prove it is absent.
        const bool fits = std::string(c.saved).find("fitToPage") != std::string::npos;
        EXPECT_EQ(saved.sheet.find("fitToPage") != std::string::npos, fits) << saved.sheet;
    }
}

// Records that no interface call reaches, written back where the worksheet's schema puts them:
// sheet property flags, the calculation flag, scenarios, the sheet's sort state, consolidation,
// custom views, phonetic properties, custom properties with their part, cell watches, smart tags
// and web-publishing items.
TEST(SavedSheetRecords, RecordsKeptAsReadAreWrittenBackInSchemaOrder)
{
    scratch_dir dir;
    // A sample file, not a built package, supplies these records; the save goes straight into the
    // scratch folder.
    round_trip::save(std::string(XQ_TEST_DATA_DIR) + "/hand-sheet-records.xlsx", dir.path / "out.xlsx");
    saved_package saved(dir.path / "out.xlsx");
    const std::string sheet = saved.text("xl/worksheets/sheet1.xml");

    // In the worksheet's element order, each as the file had it.
    const char* const records[] = {
        "<sheetPr published=\"0\" enableFormatConditionsCalculation=\"0\"></sheetPr>",
        "</sheetData>",
        "<sheetCalcPr fullCalcOnLoad=\"1\"/>",
        "<scenarios current=\"0\" show=\"0\" sqref=\"B1:B2\"><scenario name=\"Best &amp; worst\" locked=\"1\" "
        "count=\"2\" user=\"Ann\" comment=\"First\"><inputCells r=\"B1\" val=\"10\"/><inputCells r=\"B2\" "
        "deleted=\"1\" val=\"x\" numFmtId=\"3\"/></scenario><scenario name=\"Plain\" hidden=\"1\"><inputCells "
        "r=\"B1\" undone=\"1\" val=\"20\"/></scenario></scenarios>",
        "<sortState ref=\"A1:A4\"><sortCondition descending=\"1\" ref=\"A1:A4\"/></sortState>",
        "<dataConsolidate function=\"average\" leftLabels=\"1\" link=\"1\"><dataRefs count=\"2\"><dataRef "
        "ref=\"A1:B5\" sheet=\"Data\"/><dataRef name=\"Totals\"/></dataRefs></dataConsolidate>",
        "<customSheetViews><customSheetView guid=\"{11111111-2222-3333-4444-555555555555}\" scale=\"85\" "
        "colorId=\"9\" showFormulas=\"1\" hiddenRows=\"1\" showGridLines=\"0\" zeroValues=\"0\" view=\"pageLayout\" "
        "topLeftCell=\"C3\"><selection activeCell=\"D4\" sqref=\"D4\"/><rowBreaks count=\"1\" manualBreakCount=\"1\">"
        "<brk id=\"5\" max=\"16383\" man=\"1\"/></rowBreaks><printOptions gridLines=\"1\"/><headerFooter><oddHeader>"
        "&amp;CTitle</oddHeader></headerFooter><autoFilter ref=\"A1:C9\"></autoFilter></customSheetView>"
        "<customSheetView guid=\"{66666666-7777-8888-9999-AAAAAAAAAAAA}\"></customSheetView></customSheetViews>",
        "<phoneticPr fontId=\"0\" type=\"Hiragana\" alignment=\"center\"/>",
        "<pageMargins ",
        "<customProperties><customPr name=\"Owner\" r:id=\"",
        "<cellWatches><cellWatch r=\"A1\"/><cellWatch r=\"B1\"/></cellWatches>",
        "<smartTags><cellSmartTags r=\"A1\"><cellSmartTag type=\"0\"><cellSmartTagPr key=\"k1\" val=\"v1\"/>"
        "<cellSmartTagPr key=\"k2\" val=\"v2\"/></cellSmartTag><cellSmartTag type=\"1\" deleted=\"1\"/>"
        "</cellSmartTags></smartTags>",
        "<webPublishItems count=\"1\"><webPublishItem id=\"2\" divId=\"div1\" sourceType=\"range\" "
        "sourceRef=\"A1:B2\" destinationFile=\"C:\\out.htm\" title=\"Page\"/></webPublishItems>",
    };
    // Each record must start after the one before; previous begins at 0, and the root's start tag
    // always precedes the first record.
    std::size_t previous = 0;
    for (const char* record : records) {
        const std::size_t at = sheet.find(record);
        ASSERT_NE(at, std::string::npos) << record << " not in " << sheet;
        // Strictly less, so two records found at the same place count as out of order.
        EXPECT_LT(previous, at) << record << " out of order in " << sheet;
        previous = at;
    }

    // The custom property names its part by the id this save gave it, and the part is there,
    // under whatever name the save gave it.
    const std::string property = "<customPr name=\"Owner\" r:id=\"";
    // The id is the text between the property's r:id=" and the next quote, whatever id this save
    // assigned.
    const std::size_t id_at = sheet.find(property) + property.size();
    const std::string id = sheet.substr(id_at, sheet.find('"', id_at) - id_at);
    const std::string rels = saved.text("xl/worksheets/_rels/sheet1.xml.rels");
    // The record is found by its Id and cut at its closing />, so the Type and Target checks stay
    // inside that one record.
    const std::size_t record_at = rels.find("Id=\"" + id + "\"");
    ASSERT_NE(record_at, std::string::npos) << id << " not in " << rels;
    const std::string record = rels.substr(record_at, rels.find("/>", record_at) - record_at);
    EXPECT_NE(record.find("/customProperty\""), std::string::npos) << record;
    // The target is relative to the worksheets folder: a target ../X is read from the package as
    // xl/X.
    const std::string target = "Target=\"../";
    const std::size_t target_at = record.find(target);
    ASSERT_NE(target_at, std::string::npos) << record;
    const std::size_t name_at = target_at + target.size();
    // The related part must hold the text the sample stored for the Owner property.
    EXPECT_EQ(saved.text("xl/" + record.substr(name_at, record.find('"', name_at) - name_at)), "Finance team");

    // A second load and save writes the same sheet.
    round_trip::save(dir.path / "out.xlsx", dir.path / "again.xlsx");
    // A save of the first save must produce the same sheet text.
    EXPECT_EQ(saved_package(dir.path / "again.xlsx").text("xl/worksheets/sheet1.xml"), sheet);
}

namespace {

// The part that the saved sheet's element names by its relationship id; empty when it names none.
std::string saved_target(saved_package& saved, const std::string& sheet, const std::string& element)
{
    // "<legacyDrawing r:id" cannot match "<legacyDrawingHF r:id", because a space must follow the
    // name, so each element is found separately.
    const std::string start = "<" + element + " r:id=\"";
    const std::size_t id_at = sheet.find(start);
    if (id_at == std::string::npos)
        return {};
    const std::size_t id_start = id_at + start.size();
    // The id runs up to the next quote after r:id=".
    const std::string id = sheet.substr(id_start, sheet.find('"', id_start) - id_start);
    const std::string rels = saved.text("xl/worksheets/_rels/sheet1.xml.rels");
    // Returns "" when no relationship record carries the id.
    const std::size_t record_at = rels.find("Id=\"" + id + "\"");
    if (record_at == std::string::npos)
        return {};
    const std::string record = rels.substr(record_at, rels.find("/>", record_at) - record_at);
    const std::string target = "Target=\"../";
    // Expects a target starting with ../ relative to the worksheets folder, and gives its package
    // path under xl/.
    const std::size_t name_at = record.find(target) + target.size();
    return "xl/" + record.substr(name_at, record.find('"', name_at) - name_at);
}

} // namespace

// The VML drawing of a header picture stays the sheet's header and footer drawing, written back
// with its picture; the comments' drawing, when the sheet has one too, stays the legacy drawing.
TEST(SavedSheetRecords, HeaderPictureDrawingStaysTheHeaderAndFooterOne)
{
    // Bytes stored as xl/media/image1.png; sizeof also counts the literal's closing zero byte,
    // which the string built from it leaves out.
    static const char png[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00"
                              "\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78"
                              "\x9c\x63\x60\x00\x00\x02\x00\x01\x54\xa2\x4f\x5d\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
                              "\x42\x60\x82";
    const std::string vml_start =
        "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">";
    // One shape whose imagedata names rId1, the relationship that vmlDrawing1.vml.rels gives to
    // the image.
    const std::string header_vml =
        vml_start + "<v:shape id=\"LH\" o:spid=\"_x0000_s1025\" type=\"#_x0000_t75\" style=\"position:absolute;"
                    "width:40pt;height:20pt;z-index:1\"><v:imagedata o:relid=\"rId1\" o:title=\"logo\"/></v:shape></xml>";
    // A shape with Note client data, added to the package only in the run with comments.
    const std::string note_vml =
        vml_start + "<v:shape id=\"_x0000_s2049\" type=\"#_x0000_t202\"><x:ClientData ObjectType=\"Note\">"
                    "<x:Row>1</x:Row><x:Column>1</x:Column></x:ClientData></v:shape></xml>";
    // One run has the header drawing alone; the other adds a comments drawing too, so a swap of
    // the two relationships would show.
    for (const bool with_comments : {false, true}) {
        SCOPED_TRACE(with_comments ? "with comments" : "alone");
        // legacyDrawing, when present, comes before legacyDrawingHF, as the schema orders them,
        // and each names its own VML part by id.
        package_builder package = with_sheet(
            std::string("<sheetData/><headerFooter><oddHeader>&amp;L&amp;G</oddHeader></headerFooter>") +
            (with_comments ? "<legacyDrawing r:id=\"rId3\"/>" : "") + "<legacyDrawingHF r:id=\"rId1\"/>");
        package.defaults += "<Default Extension=\"vml\" ContentType=\"application/vnd.openxmlformats-officedocument."
                            "vmlDrawing\"/><Default Extension=\"png\" ContentType=\"image/png\"/>";
        package.entries["xl/drawings/vmlDrawing1.vml"] = header_vml;
        package.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "vmlDrawing", "../drawings/vmlDrawing1.vml"});
        package.add_record("xl/drawings/_rels/vmlDrawing1.vml.rels", {"rId1", "image", "../media/image1.png"});
        package.entries["xl/media/image1.png"] = std::string(png, sizeof png - 1);
        // The comments part, its VML drawing and the relationship rId3 are added only here; rId2
        // relates the comments.
        if (with_comments) {
            package.add_part("xl/comments1.xml",
                             "<comments xmlns=\"" + document_test::ns_main + "\"><authors><author>A</author></authors>"
                             "<commentList><comment ref=\"B2\" authorId=\"0\"><text><t>note</t></text></comment>"
                             "</commentList></comments>",
                             "application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml",
                             "xl/worksheets/_rels/sheet1.xml.rels", {"rId2", "comments", "../comments1.xml"});
            package.entries["xl/drawings/vmlDrawing2.vml"] = note_vml;
            package.add_record("xl/worksheets/_rels/sheet1.xml.rels",
                               {"rId3", "vmlDrawing", "../drawings/vmlDrawing2.vml"});
        }
        // The package is written, loaded and saved, and out reopens the same output to follow
        // relationships.
        const round_trip saved(package);
        saved_package out(saved.dir.path / "out.xlsx");

        // The saved header drawing is found through legacyDrawingHF's id in the saved
        // relationships, as the save may rename parts.
        const std::string header = saved_target(out, saved.sheet, "legacyDrawingHF");
        ASSERT_FALSE(header.empty()) << saved.sheet;
        // The header drawing element must follow headerFooter in the saved sheet.
        EXPECT_LT(saved.sheet.find("</headerFooter>"), saved.sheet.find("<legacyDrawingHF "));
        // Written back as read, the style between apostrophes as VML writers spell it.
        EXPECT_EQ(out.text(header), std::regex_replace(header_vml, std::regex("style=\"([^\"]*)\""), "style='$1'"));
        // The picture's relationships sit in a _rels folder beside the saved drawing, named after
        // it with .rels added.
        const std::string folder = header.substr(0, header.rfind('/') + 1);
        const std::string picture_rels = out.text(folder + "_rels/" + header.substr(folder.size()) + ".rels");
        // The image relationship keeps rId1, the id that the shape's o:relid names.
        EXPECT_NE(picture_rels.find("Id=\"rId1\""), std::string::npos) << picture_rels;
        EXPECT_NE(picture_rels.find("/image\""), std::string::npos) << picture_rels;

        const std::string notes = saved_target(out, saved.sheet, "legacyDrawing");
        // legacyDrawing is written exactly when the sheet has comments.
        EXPECT_EQ(notes.empty(), !with_comments) << saved.sheet;
        if (with_comments) {
            // The two elements must name different drawings, and the comments' one must still hold
            // the Note shape.
            EXPECT_NE(notes, header);
            EXPECT_NE(out.text(notes).find("ObjectType=\"Note\""), std::string::npos);
            // In the saved sheet too, legacyDrawing precedes legacyDrawingHF.
            EXPECT_LT(saved.sheet.find("<legacyDrawing "), saved.sheet.find("<legacyDrawingHF "));
        }
    }
}

namespace {

namespace sxml = xq::xml::sxml;

// A document parsed whole, every node kept for walking.
struct parsed_xml {
    sxml::sxml_parser parser{sxml::validate_prefixes | sxml::validate_closing_tags | sxml::no_data_nodes};
    std::string text;
    const sxml::xml_node_t* root = nullptr;

    // A second parse call with null data and zero length follows the text; afterwards the parents
    // of current are climbed to reach the root, which stays null when no node was made.
    explicit parsed_xml(std::string xml) : text(std::move(xml))
    {
        parser.init();
        std::size_t tail = 0;
        sxml::xml_node_t* current = nullptr;
        const sxml::SXML_NODE_HANDLER keep = [](const sxml::xml_node_t*) { return sxml::leave; };
        parser.parse("sheet.xml", text.data(), text.size(), tail, current, keep);
        parser.parse("sheet.xml", nullptr, 0, tail, current, keep);
        for (root = current; root && root->parent;)
            root = root->parent;
    }

    // The document element's last child element.
    const sxml::xml_node_t* last_child() const
    {
        // Children with no name are skipped, so only elements can be the last child.
        const sxml::xml_node_t* last = nullptr;
        for (const sxml::xml_node_t* child = root ? root->first_child : nullptr; child; child = child->next_sibling)
            if (child->name)
                last = child;
        return last;
    }
};

// The URI the prefix (empty: the default) is bound to where the node is; "?" when unbound.
std::string bound_uri(const sxml::xml_node_t* node, std::string_view prefix)
{
    // Walks from the node up to the root and returns the first matching declaration, so an inner
    // binding hides an outer one.
    const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (; node; node = node->parent)
        for (const sxml::node_attr_t* a = node->first_attribute; a; a = a->next)
            if (a->name == declaration)
                return a->value;
    // "?" shows an unbound prefix in the expanded text instead of failing.
    return "?";
}

// Whether the element carries an attribute twice, which no XML reader accepts.
bool written_twice(const sxml::xml_node_t& element)
{
    // Sorting makes equal names neighbours: a, b, a sorts to a, a, b, and adjacent_find finds the
    // pair.
    std::vector<std::string_view> names;
    for (const sxml::node_attr_t* a = element.first_attribute; a; a = a->next)
        names.emplace_back(a->name);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// The element with everything below it in expanded names ("{uri}local"), its attributes sorted
// and the bindings left out, so that two spellings of the same content compare equal; an unbound
// prefix shows as "{?}" and an attribute written twice as "twice".
std::string expanded(const sxml::xml_node_t& element)
{
    // A name without a prefix takes the default namespace for an element but no namespace for an
    // attribute; x:ext with x bound to U becomes {U}ext.
    const auto name_of = [&element](std::string_view name, bool is_element) {
        const std::size_t colon = name.find(':');
        if (colon == std::string_view::npos)
            return is_element ? "{" + bound_uri(&element, "") + "}" + std::string(name) : std::string(name);
        return "{" + bound_uri(&element, name.substr(0, colon)) + "}" + std::string(name.substr(colon + 1));
    };
    // Namespace declarations are left out, so where a binding is written does not change the text.
    std::vector<std::string> attributes;
    for (const sxml::node_attr_t* a = element.first_attribute; a; a = a->next) {
        const std::string_view name = a->name;
        if (name != "xmlns" && !name.starts_with("xmlns:"))
            attributes.push_back(name_of(name, false) + "=" + a->value);
    }
    // Sorted, so attributes written in any order give the same text.
    std::sort(attributes.begin(), attributes.end());
    std::string text = "<" + name_of(element.name, true);
    if (written_twice(element))
        text += " twice";
    for (const std::string& attribute : attributes)
        text += " " + attribute;
    text += ">";
    // The element's own text comes before its children; children with no name are skipped.
    if (element.value)
        text += element.value;
    for (const sxml::xml_node_t* child = element.first_child; child; child = child->next_sibling)
        if (child->name)
            text += expanded(*child);
    // Every element closes with </>, so differently nested content cannot give the same text.
    return text + "</>";
}

// The sheet's extension list in expanded names, with its children: its own attributes are left
// out, as the saved list carries the bindings of the root read. Empty without a list.
std::string expanded_extensions(const parsed_xml& sheet)
{
    // Only the root's last child is examined, so a list written anywhere else gives "" and no
    // longer equals the read one.
    const sxml::xml_node_t* list = sheet.last_child();
    // The check runs on the expanded name, so a prefixed x:extLst counts as well.
    if (!list || expanded(*list).find("}extLst") == std::string::npos)
        return {};
    // Only the children are expanded, so the list's own bindings may differ; an attribute written
    // twice on it still shows.
    std::string text = written_twice(*list) ? "<extLst twice>" : "<extLst>";
    for (const sxml::xml_node_t* child = list->first_child; child; child = child->next_sibling)
        if (child->name)
            text += expanded(*child);
    return text;
}

// Every conditional-format rule of the sheet in expanded names, one after the other.
std::string expanded_rules(const parsed_xml& sheet)
{
    std::string text;
    // Rules come from every conditionalFormatting child of the root, under any prefix and in
    // document order; a rule's own extLst is part of its expanded text.
    for (const sxml::xml_node_t* block = sheet.root ? sheet.root->first_child : nullptr; block;
         block = block->next_sibling)
        if (block->name && std::string_view(block->name).ends_with("conditionalFormatting"))
            for (const sxml::xml_node_t* rule = block->first_child; rule; rule = rule->next_sibling)
                text += expanded(*rule);
    return text;
}

} // namespace

// A worksheet's extension list (sparklines, the newer conditional formats and validations, any
// other extension) is written back as the sheet's last element with the content it was read
// with, every prefix inside bound as it was, though the root declared some of them; and so is a
// conditional-format rule's own list, as the rule's last child.
TEST(SavedSheetRecords, ExtensionListIsWrittenBackLastAsRead)
{
    const std::string source = std::string(XQ_TEST_DATA_DIR) + "/hand-sheet-extensions.xlsx";
    scratch_dir dir;
    round_trip::save(source, dir.path / "out.xlsx");
    saved_package original(source);
    saved_package saved(dir.path / "out.xlsx");
    // The sheet as stored in the sample and as saved, both parsed so that they are compared in
    // expanded names.
    const parsed_xml read(original.text("xl/worksheets/sheet1.xml"));
    const parsed_xml written(saved.text("xl/worksheets/sheet1.xml"));

    const std::string extensions = expanded_extensions(read);
    // Pins the sample to holding sparkline groups, so the comparison has content.
    ASSERT_NE(extensions.find("}sparklineGroups>"), std::string::npos) << extensions;
    EXPECT_EQ(expanded_extensions(written), extensions) << written.text;
    // The list must be the last element before the root closes.
    EXPECT_TRUE(written.text.ends_with("</extLst></worksheet>")) << written.text;
    // The list carries what the root we write does not say: xr, whose attribute a validation
    // carries, stays ignorable, and the prefixes the root bound stay bound.
    EXPECT_NE(written.text.find("<extLst mc:Ignorable=\"x14ac xr\" xmlns:xr=\"http://schemas.microsoft.com/office/"
                                "spreadsheetml/2014/revision\" xmlns:x14=\"http://schemas.microsoft.com/office/"
                                "spreadsheetml/2009/9/main\" xmlns:xm=\"http://schemas.microsoft.com/office/excel/"
                                "2006/main\"><ext "),
              std::string::npos)
        << written.text;

    // A data bar's own list holds the id of its extended copy in the sheet's list: it comes back
    // as the rule's last child, its prefix bound though the file bound it on the root, so the
    // two copies stay linked.
    const std::string rules = expanded_rules(read);
    // Pins the data bar's id in its own list; the saved rules must match, so the id still ties the
    // rule to its copy in the sheet's list.
    ASSERT_NE(rules.find("<{http://schemas.microsoft.com/office/spreadsheetml/2009/9/main}id>"
                         "{3A1B2C4D-0000-4000-8000-000000000001}</>"),
              std::string::npos)
        << rules;
    EXPECT_EQ(expanded_rules(written), rules) << written.text;
    // The raw text shows the id closing ext, extLst and the rule in turn, so the list is the
    // rule's last child.
    EXPECT_NE(written.text.find("</x14:id></ext></extLst></cfRule>"), std::string::npos) << written.text;

    // sheet2 had no list, and the save must not add one.
    EXPECT_EQ(saved.text("xl/worksheets/sheet2.xml").find("extLst"), std::string::npos);
    round_trip::save(dir.path / "out.xlsx", dir.path / "again.xlsx");
    // A save of the first save must write the same sheet text.
    EXPECT_EQ(saved_package(dir.path / "again.xlsx").text("xl/worksheets/sheet1.xml"), written.text);
}

// Whatever prefixes the file used, the saved lists (the sheet's and a rule's own) bind each as
// the file did and declare none twice, and a second load and save writes the same sheet.
TEST(SavedSheetRecords, ExtensionListPrefixesStayBoundAsRead)
{
    const std::string x14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
    const std::string xm = "http://schemas.microsoft.com/office/excel/2006/main";
    const std::string sparkline = "<x14:sparklineGroups><x14:sparklineGroup><x14:sparklines><x14:sparkline>"
                                  "<xm:f>Sheet1!A1:B1</xm:f><xm:sqref>C1</xm:sqref></x14:sparkline></x14:sparklines>"
                                  "</x14:sparklineGroup></x14:sparklineGroups>";
    // Declarations of both extension prefixes, placed on the root, on the list or on both,
    // depending on the case.
    const std::string both = " xmlns:x14=\"" + x14 + "\" xmlns:xm=\"" + xm + "\"";
    const std::string main = " xmlns=\"" + document_test::ns_main + "\"";
    const std::string id_ext = "<ext uri=\"{B025F937-C7B1-47D3-B67F-A62EFF666E3E}\" xmlns:x14=\"" + x14 +
                               "\"><x14:id>{00000000-0000-4000-8000-000000000009}</x14:id></ext>";
    const std::string bar = "<dataBar><cfvo type=\"min\"/><cfvo type=\"max\"/><color rgb=\"FF638EC6\"/></dataBar>";
    const struct {
        const char* what;
        std::string sheet;
    } cases[] = {
        {"the sheet's vocabulary under a prefix",
         "<x:worksheet xmlns:x=\"" + document_test::ns_main + "\"" + both + "><x:sheetData/><x:extLst>"
         "<x:ext uri=\"{05C60535-1F16-4fd2-B633-F4F36F0B64E0}\">" + sparkline + "</x:ext></x:extLst></x:worksheet>"},
        {"the list binding a prefix the root binds too",
         "<worksheet" + main + both + "><sheetData/><extLst" + both + "><ext uri=\"{05C60535-1F16-4fd2-B633-"
         "F4F36F0B64E0}\">" + sparkline + "</ext></extLst></worksheet>"},
        {"a prefix our root binds, bound elsewhere by the file's",
         "<worksheet" + main + " xmlns:r=\"urn:example:other\"><sheetData/><extLst><ext uri=\"urn:example:other\">"
         "<r:item r:id=\"7\">text</r:item></ext></extLst></worksheet>"},
        {"an empty list", "<worksheet" + main + "><sheetData/><extLst/></worksheet>"},
        {"a rule's list, the prefix bound on the ext as Excel writes it",
         "<worksheet" + main + "><sheetData/><conditionalFormatting sqref=\"A1:A9\"><cfRule type=\"dataBar\" "
         "priority=\"1\">" + bar + "<extLst>" + id_ext + "</extLst></cfRule></conditionalFormatting></worksheet>"},
        {"a rule's list, the sheet's vocabulary under a prefix, two extensions bound on the root and on the list",
         "<x:worksheet xmlns:x=\"" + document_test::ns_main + "\" xmlns:x14=\"" + x14 + "\"><x:sheetData/>"
         "<x:conditionalFormatting sqref=\"A1\"><x:cfRule type=\"iconSet\" priority=\"2\"><x:iconSet>"
         "<x:cfvo type=\"percent\" val=\"0\"/><x:cfvo type=\"percent\" val=\"50\"/><x:cfvo type=\"percent\" "
         "val=\"90\"/></x:iconSet><x:extLst xmlns:ex=\"urn:example:notes\"><x:ext uri=\"{B025F937-C7B1-47D3-B67F-"
         "A62EFF666E3E}\"><x14:id>{00000000-0000-4000-8000-00000000000A}</x14:id></x:ext><x:ext uri=\"urn:example"
         "\"><ex:note ex:kind=\"a\">A &amp; B</ex:note></x:ext></x:extLst></x:cfRule></x:conditionalFormatting>"
         "</x:worksheet>"},
        {"a rule with nothing but its list",
         "<worksheet" + main + "><sheetData/><conditionalFormatting sqref=\"B1\"><cfRule type=\"dataBar\" "
         "priority=\"1\"><extLst>" + id_ext + "</extLst></cfRule></conditionalFormatting></worksheet>"},
        {"a rule's empty list",
         "<worksheet" + main + "><sheetData/><conditionalFormatting sqref=\"B1\"><cfRule type=\"top10\" "
         "priority=\"1\" rank=\"3\"><extLst/></cfRule></conditionalFormatting></worksheet>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        package_builder package;
        package.entries["xl/worksheets/sheet1.xml"] = c.sheet;
        // The package holds this sheet1 entry over what package_builder starts with.
        const round_trip saved(package);
        const parsed_xml read(c.sheet);
        const parsed_xml written(saved.sheet);
        // The list and the rules are compared together; each case has at least one of them, so the
        // text is never empty.
        const std::string extensions = expanded_extensions(read) + expanded_rules(read);
        ASSERT_FALSE(extensions.empty());
        // The saved sheet must give the same expanded list and rules, whatever spelling the writer
        // chose for the bindings.
        EXPECT_EQ(expanded_extensions(written) + expanded_rules(written), extensions) << saved.sheet;
        round_trip::save(saved.dir.path / "out.xlsx", saved.dir.path / "again.xlsx");
        // The second save must write the same sheet as the first.
        EXPECT_EQ(saved_package(saved.dir.path / "again.xlsx").text("xl/worksheets/sheet1.xml"), saved.sheet);
    }
}
