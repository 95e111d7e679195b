#include "document/document_support.h"

#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <utf8.h>

#include "api/api_support.h"
#include "document/kept_id_packages.h"
#include "document/saved_round_trip.h"

using document_test::matches;
using document_test::round_trip;
using document_test::saved_package;
using document_test::target_of;
using zip_test::scratch_dir;

// Relationship ids named in markup the library keeps as read (the workbook's and a sheet's
// extension lists, a table's, controls, a legacy drawing's pictures): written as the ids the save
// gives the relationships, and an element whose id names nothing kept is left out.
namespace {

std::string data_file(const std::string& name)
{
    return std::string(XQ_TEST_DATA_DIR) + "/" + name;
}

std::string write_package(const scratch_dir& dir, const document_test::package_builder& package)
{
    const std::filesystem::path path = dir.path / "source.xlsx";
    package.write(path);
    return path.string();
}

// The text in UTF-16, little- or big-endian, after a byte-order mark when asked.
std::string utf16_of(const std::string& text, bool little, bool mark)
{
    std::u16string units;
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    std::string bytes = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

} // namespace

// A slicer's cache named in the workbook's extension list and the slicer in its sheet's, and a
// custom part named in the workbook's extension list, also after the sheet before it is deleted:
// each id names the part it named when loaded.
TEST(KeptRelationshipIds, ExtensionListsNameTheSavedRelationships)
{
    struct named {
        const char* part;
        const char* pattern;
        const char* target;
    };
    struct extension_case {
        const char* file;
        bool delete_first;
        std::vector<named> ids;
    };
    const extension_case cases[] = {
        {"slicer-relids.xlsx", false,
         {{"xl/workbook.xml", "<x14:slicerCache r:id=\"(\\w+)\"", "xl/slicerCaches/slicerCache1.xml"},
          {"xl/worksheets/sheet2.xml", "<x14:slicer r:id=\"(\\w+)\"", "xl/slicers/slicer1.xml"}}},
        {"wb-ext-relid.xlsx", false, {{"xl/workbook.xml", "<ex:data [^>]*r:id=\"(\\w+)\"", "xl/custom/data1.xml"}}},
        {"wb-ext-relid.xlsx", true, {{"xl/workbook.xml", "<ex:data [^>]*r:id=\"(\\w+)\"", "xl/custom/data1.xml"}}},
    };
    for (const extension_case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.delete_first ? ", First deleted" : ""));
        scratch_dir dir;
        saved_package saved = round_trip(dir, data_file(c.file), [&](xq_workbook* wb) {
            if (c.delete_first)
                wb_delete_sheet(wb, 0);
        });
        for (const named& id : c.ids) {
            const std::vector<std::string> found = matches(saved.text(id.part), id.pattern);
            ASSERT_EQ(found.size(), 1u) << saved.text(id.part);
            EXPECT_EQ(target_of(saved, id.part, found.front()), id.target) << saved.text(xq::relationships_entry_of(id.part));
        }
    }
}

// A table's extension list (its alt text and summary) is written back after its style.
TEST(KeptRelationshipIds, TableExtensionListIsKept)
{
    scratch_dir dir;
    saved_package saved = round_trip(dir, data_file("table-alt-text.xlsx"));
    const std::string table = saved.text(target_of(saved, "xl/worksheets/sheet1.xml", "rId1"));
    EXPECT_NE(table.find("<tableStyleInfo name=\"TableStyleMedium2\" showFirstColumn=\"0\" showLastColumn=\"0\" "
                         "showRowStripes=\"1\" showColumnStripes=\"0\"/><extLst><ext "
                         "uri=\"{504A1905-F514-4f6f-8877-14C23A59335A}\" xmlns:x14=\"http://schemas.microsoft.com/"
                         "office/spreadsheetml/2009/9/main\"><x14:table altText=\"Monthly income\" "
                         "altTextSummary=\"Income per month.\"/></ext></extLst></table>"),
              std::string::npos)
        << table;
}

// Ghost's control names a relationship the sheet does not keep (none at all, or one the loader
// skips): its whole wrapper is left out, with a warning, while Real keeps its part and picture and
// Other its part without the picture its controlPr named and the sheet lacks.
TEST(KeptRelationshipIds, ControlsNamingNoKeptRelationshipAreLeftOut)
{
    for (const kept_ids_test::control_case& c : kept_ids_test::control_cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        const std::string source = write_package(dir, kept_ids_test::controls_package(c));
        saved_package saved = round_trip(dir, source);
        const std::string sheet = "xl/worksheets/sheet1.xml";
        const std::string xml = saved.text(sheet);
        EXPECT_EQ(xml.find("Ghost"), std::string::npos) << xml;
        EXPECT_EQ(xml.find("AlternateContent"), std::string::npos) << xml;
        const std::vector<std::string> real = matches(xml, "<control shapeId=\"1026\" r:id=\"(\\w+)\" name=\"Real\">");
        const std::vector<std::string> other = matches(xml, "<control shapeId=\"1027\" r:id=\"(\\w+)\" name=\"Other\"");
        ASSERT_EQ(real.size(), 1u) << xml;
        ASSERT_EQ(other.size(), 1u) << xml;
        EXPECT_EQ(target_of(saved, sheet, real.front()), "xl/activeX/activeX1.xml");
        EXPECT_EQ(target_of(saved, sheet, other.front()), "xl/activeX/activeX2.xml");
        const std::vector<std::string> pictures = matches(xml, "<controlPr [^>]*r:id=\"(\\w+)\"");
        ASSERT_EQ(pictures.size(), 1u) << xml;
        EXPECT_EQ(target_of(saved, sheet, pictures.front()), "xl/media/image1.png");
        EXPECT_NE(xml.find("name=\"Other\"/></controls>"), std::string::npos) << "Other keeps no controlPr: " << xml;
    }
    scratch_dir dir;
    xq_document* doc = load_document(write_package(dir, kept_ids_test::controls_package({"dangling", nullptr})).c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc_save(doc, (dir.path / "saved.xlsx").string().c_str()), 1);
    doc_release(doc);
    EXPECT_EQ(api_test::last_message(),
              "The part xl/worksheets/sheet1.xml names the missing relationship rId4 in its element controlPr: the "
              "element is not saved.");
}

// A control inside 20,000 compatibility blocks nested in each other's choice, r and mc bound on
// the sheet far above: the blocks are kept whole and the control and its properties name their
// part and picture by the ids the save gives them.
TEST(KeptRelationshipIds, ControlsInDeeplyNestedBlocksNameTheSavedRelationships)
{
    constexpr int depth = 20000;
    document_test::package_builder p = kept_ids_test::controls_package({"dangling", nullptr});
    std::string& xml = p.entries["xl/worksheets/sheet1.xml"];
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += "<mc:AlternateContent><mc:Choice Requires=\"x14\">";
        close += "</mc:Choice></mc:AlternateContent>";
    }
    const std::size_t real = xml.find("<control shapeId=\"1026\"");
    xml.insert(xml.find("</control>", real) + std::string("</control>").size(), close);
    xml.insert(real, open);
    scratch_dir dir;
    saved_package saved = round_trip(dir, write_package(dir, p));
    const std::string sheet = "xl/worksheets/sheet1.xml";
    const std::string text = saved.text(sheet);
    EXPECT_NE(text.find(open + "<control shapeId=\"1026\""), std::string::npos);
    EXPECT_NE(text.find("</control>" + close + "<control shapeId=\"1027\""), std::string::npos);
    const std::string control = text.substr(text.find("<control shapeId=\"1026\""), 200);
    std::smatch ids;
    const std::regex named("^<control shapeId=\"1026\" r:id=\"(\\w+)\" name=\"Real\"><controlPr [^>]*r:id=\"(\\w+)\"");
    ASSERT_TRUE(std::regex_search(control, ids, named)) << control;
    EXPECT_EQ(target_of(saved, sheet, ids[1].str()), "xl/activeX/activeX1.xml");
    EXPECT_EQ(target_of(saved, sheet, ids[2].str()), "xl/media/image1.png");
}

// A legacy picture whose o:relid names no image of the drawing loses its picture rather than
// showing the image the save numbers under that id; the other pictures keep theirs.
TEST(KeptRelationshipIds, LegacyPictureNamingNoImageLosesIt)
{
    scratch_dir dir;
    saved_package saved = round_trip(dir, write_package(dir, kept_ids_test::legacy_pictures_package()));
    const std::string drawing = target_of(saved, "xl/worksheets/sheet1.xml", "rId1");
    const std::string vml = saved.text(drawing);
    const auto image_of = [&](const std::string& shape) {
        const std::vector<std::string> ids = matches(vml, "<v:shape id=\"" + shape + "\"[^>]*><v:imagedata o:relid=\"(\\w+)\"");
        return ids.empty() ? std::string() : target_of(saved, drawing, ids.front());
    };
    EXPECT_EQ(image_of("Kept"), "xl/media/image1.png") << vml;
    EXPECT_EQ(image_of("Second"), "xl/media/image3.png") << vml;
    EXPECT_NE(vml.find("<v:shape id=\"Lost\""), std::string::npos) << vml;
    EXPECT_EQ(image_of("Lost"), "") << vml;
    EXPECT_EQ(matches(vml, "(<v:imagedata)").size(), 2u) << vml;
}

// An ActiveX control's part is kept as read, but not an id in it that names a record the loader
// skipped, whatever the record's target and whatever XML type the part is given: each skip
// warns, the control loses the id its element holds and a font naming one goes, so that the
// copy names only what it has.
TEST(KeptRelationshipIds, ControlPartsLoseIdsOfSkippedRecords)
{
    using kept_ids_test::skipped_named_by;
    const std::string sheet = "xl/worksheets/sheet1.xml";
    for (const kept_ids_test::activex_case& c : kept_ids_test::activex_cases)
    for (const std::string& type : {kept_ids_test::activex_type, std::string("application/xml")}) {
        SCOPED_TRACE(std::string(c.name) + ", " + type);
        {
            scratch_dir dir;
            xq_document* doc = load_document(write_package(dir, kept_ids_test::activex_package(c, skipped_named_by::nothing, type)).c_str());
            ASSERT_NE(doc, nullptr) << api_test::last_message();
            EXPECT_EQ(api_test::last_message(), "The part " + std::string(c.target) +
                                                    " named in xl/activeX/_rels/activeX1.xml.rels " + c.skipped +
                                                    ": the reference is skipped.");
            doc_release(doc);
        }
        for (const skipped_named_by naming : {skipped_named_by::control, skipped_named_by::font}) {
            const bool font = naming == skipped_named_by::font;
            SCOPED_TRACE(font ? "named by a font" : "named by the control");
            scratch_dir dir;
            const std::string source = write_package(dir, kept_ids_test::activex_package(c, naming, type));
            xq_document* doc = load_document(source.c_str());
            ASSERT_NE(doc, nullptr) << api_test::last_message();
            EXPECT_EQ(api_test::last_message(),
                      font ? "The part xl/activeX/activeX1.xml names the missing relationship rId2 in its element "
                             "ax:font: the element is not saved."
                           : "The part xl/activeX/activeX1.xml names the missing relationship rId1 in its element "
                             "ax:ocx: the id is not saved.");
            doc_release(doc);
            saved_package saved = round_trip(dir, source);
            const std::string xml = saved.text(sheet);
            const std::vector<std::string> control = matches(xml, "<control shapeId=\"1025\" r:id=\"(\\w+)\"");
            ASSERT_EQ(control.size(), 1u) << xml;
            const std::string part = target_of(saved, sheet, control.front());
            const std::string ocx = saved.text(part);
            EXPECT_NE(ocx.find("ax:classid=\"{8BD21D40-EC42-11CE-9E0D-00AA006002F3}\" ax:persistence=\"persistStreamInit\""),
                      std::string::npos) << ocx;
            EXPECT_EQ(ocx.find("ax:font"), std::string::npos) << ocx;
            const std::vector<std::string> binary = matches(ocx, "<ax:ocx [^>]*r:id=\"(\\w+)\"");
            EXPECT_EQ(binary.size(), font ? 1u : 0u) << ocx;
            if (font && !binary.empty())
                EXPECT_EQ(saved.text(target_of(saved, part, binary.front())), std::string("\x01\x02\x03\x04", 4));
            const std::vector<std::string> drawing = matches(xml, "<legacyDrawing r:id=\"(\\w+)\"");
            ASSERT_EQ(drawing.size(), 1u) << xml;
            EXPECT_NE(saved.text(target_of(saved, sheet, drawing.front())).find("CheckBox1"), std::string::npos);
        }
    }
}

// Any XML part kept as bytes follows the same rule, whatever its XML type: an element naming a
// record the loader skipped, or a missing entry, goes with a warning; the document element's id
// of a kept part, an external target's id and the text between the elements stay. A part naming
// only what it keeps is saved byte for byte as read.
TEST(KeptRelationshipIds, KeptXmlPartsLoseIdsOfSkippedRecords)
{
    const std::string part = "xl/custom/data1.xml";
    for (const std::string type : {"application/xml", "text/xml", "application/vnd.example.data+xml"})
    for (const bool broken : {true, false}) {
        SCOPED_TRACE(type + (broken ? ", broken" : ", whole"));
        scratch_dir dir;
        const document_test::package_builder package = kept_ids_test::kept_xml_part_package(type, broken);
        const std::string source = write_package(dir, package);
        saved_package saved = round_trip(dir, source, [&](xq_workbook*) {
            if (broken)
                EXPECT_EQ(api_test::last_message(), "The part " + part + " names the missing relationship rId3 in "
                                                    "its element ex:item: the element is not saved.");
        });
        const std::string xml = saved.text(part);
        if (!broken) {
            EXPECT_EQ(xml, package.entries.at(part));
            continue;
        }
        EXPECT_EQ(xml.find("ex:item"), std::string::npos) << xml;
        EXPECT_NE(xml.find("text <ex:link r:id=\"rId4\"/>after</ex:data>"), std::string::npos) << xml;
        const std::vector<std::string> item = matches(xml, "<ex:data [^>]*r:id=\"(\\w+)\"");
        ASSERT_EQ(item.size(), 1u) << xml;
        EXPECT_EQ(target_of(saved, part, item.front()), "xl/custom/item1.xml");
        const std::string rels = saved.text(xq::relationships_entry_of(part));
        EXPECT_NE(rels.find("Id=\"rId4\" Type=\"" + document_test::rel_doc + "hyperlink\" "
                            "Target=\"https://example.com/data\" TargetMode=\"External\""),
                  std::string::npos) << rels;
    }
}

// The shared strings named in the workbook's extension list are saved, also when the save has
// no string to write, so that the id keeps its part; an empty id in a slicer list names nothing
// and its slicer goes with a warning, while the slicer beside it stays.
TEST(KeptRelationshipIds, IdsOfUnusedStringsAndEmptyIdsNameNothingMissing)
{
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "every string cleared" : "strings kept");
        scratch_dir dir;
        saved_package saved = round_trip(dir, write_package(dir, kept_ids_test::strings_named_package()), [&](xq_workbook* wb) {
            if (cleared)
                ws_clear_contents(wb_get_sheet(wb, 0), 1, 1, 1, 1);
        });
        const std::string workbook = saved.text("xl/workbook.xml");
        const std::vector<std::string> named = matches(workbook, "<ex:data [^>]*r:id=\"(\\w+)\"");
        ASSERT_EQ(named.size(), 1u) << workbook;
        const std::string strings = target_of(saved, "xl/workbook.xml", named.front());
        EXPECT_EQ(strings, "xl/sharedStrings.xml");
        EXPECT_EQ(saved.text(strings).find("text") == std::string::npos, cleared) << saved.text(strings);
    }

    scratch_dir dir;
    const std::string source = write_package(dir, kept_ids_test::empty_slicer_id_package());
    xq_document* doc = load_document(source.c_str());
    ASSERT_NE(doc, nullptr) << api_test::last_message();
    EXPECT_EQ(doc_save(doc, (dir.path / "first.xlsx").string().c_str()), 1);
    doc_release(doc);
    EXPECT_EQ(api_test::last_message(), "The part xl/worksheets/sheet1.xml names an empty relationship id in its "
                                        "element x14:slicer: the element is not saved.");
    saved_package saved = round_trip(dir, source);
    const std::string xml = saved.text("xl/worksheets/sheet1.xml");
    const std::vector<std::string> slicers = matches(xml, "<x14:slicer r:id=\"(\\w*)\"");
    ASSERT_EQ(slicers.size(), 1u) << xml;
    EXPECT_EQ(target_of(saved, "xl/worksheets/sheet1.xml", slicers.front()), "xl/slicers/slicer1.xml");
}

// An external record named in the workbook's or a sheet's extension list, or by a sheet's control,
// stays, as an external record, under the id its element is saved with: beside a sheet's external
// hyperlink, as a sheet's only relationship, and beside a control naming another. Nothing warns.
TEST(KeptRelationshipIds, ExtensionListsKeepExternalRecords)
{
    const document_test::package_builder::record& external = kept_ids_test::external_record;
    for (const kept_ids_test::external_case& c : kept_ids_test::external_cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        const std::string rels = xq::relationships_entry_of(c.part);
        const document_test::package_builder package = kept_ids_test::external_records_package(c);
        const std::string source = write_package(dir, package);
        saved_package saved = round_trip(dir, source);
        EXPECT_EQ(api_test::last_message().find("missing"), std::string::npos) << api_test::last_message();
        const std::string xml = saved.text(c.part);
        const std::vector<std::string> ids = matches(xml, "<ex:link r:id=\"(\\w+)\"/>");
        ASSERT_EQ(ids.size(), 1u) << xml;
        const std::string saved_rels = saved.text(rels);
        EXPECT_EQ(matches(saved_rels, "<Relationship Id=\"" + ids.front() + "\" Type=\"" + external.type +
                                          "\" Target=\"" + external.target + "\" TargetMode=\"External\"/>()")
                      .size(),
                  1u)
            << saved_rels;
        if (c.with_link) {
            const std::vector<std::string> link = matches(xml, "<hyperlink ref=\"[A1:]+\" r:id=\"(\\w+)\"");
            ASSERT_EQ(link.size(), 1u) << xml;
            EXPECT_NE(link.front(), ids.front());
            EXPECT_NE(saved_rels.find("Target=\"https://example.com/link\" TargetMode=\"External\""), std::string::npos)
                << saved_rels;
        }
        if (c.with_control) {
            const std::vector<std::string> control = matches(xml, "<control shapeId=\"1025\" r:id=\"(\\w+)\" name=\"Ext\"/>");
            ASSERT_EQ(control.size(), 1u) << xml;
            EXPECT_NE(control.front(), ids.front());
            EXPECT_EQ(matches(saved_rels, "<Relationship Id=\"" + control.front() + "\" [^>]*Target=\"https://example.com/"
                                          "control\" TargetMode=\"External\"/>()").size(),
                      1u) << saved_rels;
        }
    }
}

// An ActiveX control's part that names itself as a control is saved once, under its own name,
// also when a font naming nothing is left out of it; an external record it names stays with the
// font naming it, and nothing warns of it.
TEST(KeptRelationshipIds, AControlPartNamingItselfIsSavedOnce)
{
    struct self_case {
        const char* name;
        bool itself;
        bool external;
        std::vector<std::string> fonts;
        // The missing id the load warns of; empty: no warning.
        std::string missing;
        std::size_t fonts_kept;
    };
    const self_case cases[] = {
        {"naming itself", true, false, {"rId2"}, "", 1},
        {"naming itself, a font naming nothing", true, false, {"rId2", "rId3"}, "rId3", 1},
        {"an external record", false, true, {"rId4"}, "", 1},
        {"naming itself and an external record, a font naming nothing", true, true, {"rId3", "rId4"}, "rId3", 1},
    };
    const std::string sheet = "xl/worksheets/sheet1.xml";
    for (const self_case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        const std::string source = write_package(dir, kept_ids_test::self_named_activex_package(c.itself, c.external, c.fonts));
        xq::runtime_message::get().add_msg("before the load");
        xq_document* doc = load_document(source.c_str());
        ASSERT_NE(doc, nullptr) << api_test::last_message();
        if (c.missing.empty())
            EXPECT_EQ(api_test::last_message(), "before the load");
        else
            EXPECT_EQ(api_test::last_message(), "The part xl/activeX/activeX1.xml names the missing relationship " +
                                                    c.missing + " in its element ax:font: the element is not saved.");
        doc_release(doc);
        saved_package saved = round_trip(dir, source);
        std::vector<std::string> holders;
        for (const std::string& name : saved.names)
            if (saved.text(name).find("<ax:ocx") != std::string::npos)
                holders.push_back(name);
        const std::vector<std::string> control = matches(saved.text(sheet), "<control shapeId=\"1025\" r:id=\"(\\w+)\"");
        ASSERT_EQ(control.size(), 1u);
        const std::string part = target_of(saved, sheet, control.front());
        EXPECT_EQ(holders, std::vector<std::string>{part});
        const std::string ocx = saved.text(part);
        const std::vector<std::string> binary = matches(ocx, "<ax:ocx [^>]*r:id=\"(\\w+)\"");
        ASSERT_EQ(binary.size(), 1u) << ocx;
        EXPECT_EQ(saved.text(target_of(saved, part, binary.front())), std::string("\x01\x02\x03\x04", 4));
        const std::vector<std::string> fonts = matches(ocx, "<ax:font [^>]*r:id=\"(\\w+)\"");
        ASSERT_EQ(fonts.size(), c.fonts_kept) << ocx;
        const std::string rels = saved.text(xq::relationships_entry_of(part));
        for (const std::string& font : fonts)
            if (font == "rId4")
                EXPECT_EQ(matches(rels, "<Relationship Id=\"" + font + "\" [^>]*Target=\"https://example.com/control\" "
                                        "TargetMode=\"External\"/>()").size(), 1u) << rels;
            else
                EXPECT_EQ(target_of(saved, part, font), part) << rels;
    }
}

// A chartsheet naming the legacy drawing of a worksheet read before it loses the element naming
// it, with a warning; read first, it keeps naming the drawing it shares with the worksheet. The
// worksheet keeps its drawing, and a chartsheet's drawing of its own stays with it.
TEST(KeptRelationshipIds, AChartsheetNamingAWorksheetsLegacyDrawingLosesTheId)
{
    const std::string chartsheet = "xl/chartsheets/sheet1.xml";
    const std::string sheet = "xl/worksheets/sheet1.xml";
    for (const std::string element : {"legacyDrawing", "legacyDrawingHF"})
    for (const bool own : {false, true})
    for (const bool first : {false, true}) {
        SCOPED_TRACE(element + (own ? ", its own drawing" : ", the worksheet's drawing") +
                     (first ? ", listed first" : ""));
        scratch_dir dir;
        const std::string source = write_package(dir, kept_ids_test::chartsheet_drawing_package(element, own, first));
        const bool kept = own || first;
        xq::runtime_message::get().add_msg("before the load");
        saved_package saved = round_trip(dir, source, [&](xq_workbook*) {
            if (kept)
                EXPECT_EQ(api_test::last_message(), "before the load");
            else
                EXPECT_EQ(api_test::last_message(), "The part " + chartsheet + " names the missing relationship rId2 "
                                                    "in its element " + element + ": the element is not saved.");
        });
        const std::vector<std::string> drawing = matches(saved.text(sheet), "<legacyDrawing r:id=\"(\\w+)\"");
        ASSERT_EQ(drawing.size(), 1u);
        EXPECT_NE(saved.text(target_of(saved, sheet, drawing.front())).find("o:shapelayout"), std::string::npos);
        const std::string xml = saved.text(chartsheet);
        const std::vector<std::string> named = matches(xml, "<" + element + " r:id=\"(\\w+)\"");
        ASSERT_EQ(named.size(), kept ? 1u : 0u) << xml;
        if (!kept)
            continue;
        const std::string chart_drawing = target_of(saved, chartsheet, named.front());
        EXPECT_EQ(chart_drawing == target_of(saved, sheet, drawing.front()), !own);
        EXPECT_NE(saved.text(chart_drawing).find("o:shapelayout"), std::string::npos);
    }
}

// A sheet naming its control's part a second time as another kind (its legacy drawing) loads:
// the second reference is skipped with a warning, with the element naming it, and the control
// keeps its part.
TEST(KeptRelationshipIds, APartOneSheetNamesAsTwoKindsIsReadAsTheFirst)
{
    const std::string sheet = "xl/worksheets/sheet1.xml";
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named by legacyDrawing" : "named by no element");
        scratch_dir dir;
        document_test::package_builder package = kept_ids_test::self_named_activex_package(false, false, {});
        package.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId2", "vmlDrawing", "../activeX/activeX1.xml"});
        if (named) {
            std::string& xml = package.entries[sheet];
            xml.insert(xml.find("<controls>"), "<legacyDrawing r:id=\"rId2\"/>");
        }
        const std::string source = write_package(dir, package);
        saved_package saved = round_trip(dir, source, [&](xq_workbook*) {
            EXPECT_EQ(api_test::last_message(), "The part ../activeX/activeX1.xml named in "
                                                "xl/worksheets/_rels/sheet1.xml.rels is read as a part of another "
                                                "kind: the reference is skipped.");
        });
        const std::string xml = saved.text(sheet);
        EXPECT_EQ(xml.find("legacyDrawing"), std::string::npos) << xml;
        const std::vector<std::string> control = matches(xml, "<control shapeId=\"1025\" r:id=\"(\\w+)\"");
        ASSERT_EQ(control.size(), 1u) << xml;
        EXPECT_NE(saved.text(target_of(saved, sheet, control.front())).find("<ax:ocx"), std::string::npos);
    }
}

// A part kept as bytes in UTF-16 follows the rule of one in UTF-8: an ActiveX part naming the
// content types part as its binary loses the id, one whose font names it loses the font, and a
// part of another XML type loses the element naming it; each with the warning a part in UTF-8
// gives. The markup written anew is in UTF-8 and keeps every character; a part naming only what
// it keeps stays as read.
TEST(KeptRelationshipIds, PartsInUtf16LoseIdsOfSkippedRecords)
{
    using kept_ids_test::skipped_named_by;
    struct encoding_case {
        const char* name;
        bool little;
        bool mark;
    };
    const encoding_case encodings[] = {
        {"UTF-16 LE with a byte-order mark", true, true},
        {"UTF-16 BE with a byte-order mark", false, true},
        {"UTF-16 LE without a mark", true, false},
    };
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    const std::string sheet = "xl/worksheets/sheet1.xml";
    const std::string control = "xl/activeX/activeX1.xml";
    for (const encoding_case& e : encodings) {
        for (const skipped_named_by naming : {skipped_named_by::control, skipped_named_by::font}) {
            const bool font = naming == skipped_named_by::font;
            SCOPED_TRACE(std::string(e.name) + (font ? ", named by a font" : ", named by the control"));
            scratch_dir dir;
            document_test::package_builder package =
                kept_ids_test::activex_package(kept_ids_test::activex_cases[0], naming);
            std::string& part = package.entries[control];
            part = utf16_of(declaration + part, e.little, e.mark);
            const std::string source = write_package(dir, package);
            saved_package saved = round_trip(dir, source, [&](xq_workbook*) {
                EXPECT_EQ(api_test::last_message(),
                          font ? "The part " + control + " names the missing relationship rId2 in its element "
                                 "ax:font: the element is not saved."
                               : "The part " + control + " names the missing relationship rId1 in its element "
                                 "ax:ocx: the id is not saved.");
            });
            const std::vector<std::string> named = matches(saved.text(sheet), "<control shapeId=\"1025\" r:id=\"(\\w+)\"");
            ASSERT_EQ(named.size(), 1u);
            const std::string saved_part = target_of(saved, sheet, named.front());
            const std::string ocx = saved.text(saved_part);
            EXPECT_TRUE(ocx.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"")) << ocx;
            EXPECT_NE(ocx.find("ax:classid=\"{8BD21D40-EC42-11CE-9E0D-00AA006002F3}\""), std::string::npos) << ocx;
            EXPECT_EQ(ocx.find("ax:font"), std::string::npos) << ocx;
            const std::vector<std::string> binary = matches(ocx, "<ax:ocx [^>]*r:id=\"(\\w+)\"");
            ASSERT_EQ(binary.size(), font ? 1u : 0u) << ocx;
            if (font)
                EXPECT_EQ(saved.text(target_of(saved, saved_part, binary.front())), std::string("\x01\x02\x03\x04", 4));
        }
        for (const bool broken : {true, false}) {
            SCOPED_TRACE(std::string(e.name) + (broken ? ", a custom part naming a skipped record" : ", a whole custom part"));
            scratch_dir dir;
            document_test::package_builder package = kept_ids_test::kept_xml_part_package("application/xml", broken);
            const std::string custom = "xl/custom/data1.xml";
            std::string& part = package.entries[custom];
            part.insert(part.find("text "), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ");
            part = utf16_of(declaration + part, e.little, e.mark);
            const std::string read = part;
            const std::string source = write_package(dir, package);
            xq::runtime_message::get().add_msg("before the load");
            saved_package saved = round_trip(dir, source, [&](xq_workbook*) {
                EXPECT_EQ(api_test::last_message(), broken ? "The part " + custom + " names the missing relationship "
                                                             "rId3 in its element ex:item: the element is not saved."
                                                           : "before the load");
            });
            const std::string xml = saved.text(custom);
            if (!broken) {
                EXPECT_EQ(xml, read);
                continue;
            }
            EXPECT_EQ(xml.find("ex:item"), std::string::npos) << xml;
            EXPECT_NE(xml.find("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 text <ex:link r:id=\"rId4\"/>after</ex:data>"),
                      std::string::npos) << xml;
            const std::vector<std::string> item = matches(xml, "<ex:data [^>]*r:id=\"(\\w+)\"");
            ASSERT_EQ(item.size(), 1u) << xml;
            EXPECT_EQ(target_of(saved, custom, item.front()), "xl/custom/item1.xml");
        }
    }
}
