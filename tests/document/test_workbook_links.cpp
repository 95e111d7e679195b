/*
 * Builds small spreadsheet packages from a workbook part, its relationships and external link or
 * pivot cache parts, then loads and saves them and reads the saved entries back as text with
 * regular expressions. Each check follows an externalReference or pivotCache id from the saved
 * workbook part through the workbook's relationships to the part it reaches, so the checks hold
 * whatever ids the save assigns. The link tests pin down order: formulas number links by their
 * place in the workbook's list, so entries naming no link part must keep their places. The same
 * kept places are also counted against the package's part limit.
 */
#include "document/document_support.h"

#include <regex>
#include <string>
#include <vector>

#include "document/package_builder.h"
#include "document/saved_round_trip.h"
#include "xqsheet/document/concrete_resolver/load_limits.h"
#include "xqsheet/core/components/include/workbook.h"

using document_test::managed_document;
using document_test::package_builder;
using document_test::saved_package;

namespace {

// Content types passed to add_part with the link parts and the pivot cache part.
const std::string link_type = "application/vnd.openxmlformats-officedocument.spreadsheetml.externalLink+xml";
const std::string cache_type =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheDefinition+xml";

// A minimal link part whose book lists one sheet; the tests tell links apart by that sheet, e.g.
// external_link("First") writes sheetName val="First".
std::string external_link(const std::string& sheet)
{
    return "<externalLink xmlns=\"" + document_test::ns_main + "\"><externalBook><sheetNames><sheetName val=\"" +
           sheet + "\"/></sheetNames></externalBook></externalLink>";
}

// The values of the attribute in every element of that name, in document order.
std::vector<std::string> attribute_values(const std::string& text, const std::string& element,
                                          const std::string& attribute)
{
    std::vector<std::string> found;
    // The \b stops "externalReference" from matching inside "<externalReferences>", because the
    // "s" that follows is a word character; "pivotCache" and "pivotCaches" are kept apart the same
    // way.
    const std::regex tag("<" + element + "\\b[^>]*>");
    // A tag without the attribute adds nothing, so the result can be shorter than the number of
    // elements.
    const std::regex value(attribute + "=\"([^\"]*)\"");
    for (std::sregex_iterator t(text.begin(), text.end(), tag), end; t != end; ++t) {
        std::smatch m;
        const std::string s = t->str();
        // Only the first occurrence of the attribute inside each tag is taken.
        if (std::regex_search(s, m, value))
            found.push_back(m[1]);
    }
    return found;
}

// The entry a relationship id of the workbook's relationships leads to.
std::string target_of(saved_package& saved, const std::string& id)
{
    const std::string rels = saved.text("xl/_rels/workbook.xml.rels");
    // Requires Id to come before Target within the Relationship element; the id goes into the
    // pattern unescaped.
    const std::regex record("<Relationship\\b[^>]*Id=\"" + id + "\"[^>]*Target=\"([^\"]*)\"");
    std::smatch m;
    // Targets are relative to xl/, so "externalLinks/externalLink1.xml" becomes
    // "xl/externalLinks/externalLink1.xml"; an id with no relationship gives "".
    return std::regex_search(rels, m, record) ? "xl/" + m[1].str() : "";
}

} // namespace

// The workbook names rId9 (First) before rId4 (Second), while the parts are added in the other
// order, so a save that followed part order would swap the two.
TEST(WorkbookLinks, ExternalLinksAndPivotCachesAreSavedUnderTheirPartsNewIds)
{
    package_builder package;
    package.entries["xl/workbook.xml"] =
        "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
        document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
        "\"><workbookPr date1904=\"1\"/><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
        "<externalReferences><externalReference r:id=\"rId9\"/><externalReference r:id=\"rId4\"/>"
        "</externalReferences><calcPr calcMode=\"manual\" refMode=\"R1C1\"/>"
        "<pivotCaches><pivotCache cacheId=\"5\" r:id=\"rId7\"/></pivotCaches></workbook>";
    const std::string rels = "xl/_rels/workbook.xml.rels";
    // Listed in the other order than the workbook names them: formulas count by the workbook's.
    package.add_part("xl/externalLinks/externalLink1.xml", external_link("Second"), link_type, rels,
                     {"rId4", "externalLink", "externalLinks/externalLink1.xml"});
    package.add_part("xl/externalLinks/externalLink2.xml", external_link("First"), link_type, rels,
                     {"rId9", "externalLink", "externalLinks/externalLink2.xml"});
    package.add_part("xl/pivotCache/pivotCacheDefinition1.xml",
                     "<pivotCacheDefinition xmlns=\"" + document_test::ns_main + "\"/>", cache_type, rels,
                     {"rId7", "pivotCacheDefinition", "pivotCache/pivotCacheDefinition1.xml"});

    zip_test::scratch_dir dir;
    const auto source = dir.path / "links.xlsx";
    const auto target = dir.path / "saved.xlsx";
    package.write(source);
    managed_document doc;
    doc.load(source.string().c_str(), false);
    // The date1904 flag from workbookPr is already visible on the loaded workbook, before any
    // save.
    EXPECT_TRUE(doc.get_workbook()->is_date1904());
    doc.save(target.string().c_str(), xq::file_format_enum::standard_package);

    saved_package saved(target);
    const std::string workbook = saved.text("xl/workbook.xml");
    // The ids are read back from the saved workbook in its order; they need not be rId9 and rId4
    // any more.
    const std::vector<std::string> links = attribute_values(workbook, "externalReference", "r:id");
    ASSERT_EQ(links.size(), 2u);
    // The first reference must still lead to the link listing "First", and the second to "Second",
    // whatever their new ids.
    EXPECT_NE(saved.text(target_of(saved, links[0])).find("\"First\""), std::string::npos);
    EXPECT_NE(saved.text(target_of(saved, links[1])).find("\"Second\""), std::string::npos);

    const std::vector<std::string> caches = attribute_values(workbook, "pivotCache", "r:id");
    ASSERT_EQ(caches.size(), 1u);
    // The cache's new relationship must still lead to a pivot cache definition part.
    EXPECT_NE(target_of(saved, caches[0]).find("pivotCacheDefinition"), std::string::npos);
    // The cacheId, 5, is kept as given rather than renumbered from 1.
    EXPECT_EQ(attribute_values(workbook, "pivotCache", "cacheId"), std::vector<std::string>{"5"});

    // The settings the file gave come back.
    EXPECT_NE(workbook.find("<workbookPr date1904=\"1\"/>"), std::string::npos);
    // calcPr settings from the source must be written back unchanged.
    EXPECT_EQ(attribute_values(workbook, "calcPr", "calcMode"), std::vector<std::string>{"manual"});
    EXPECT_EQ(attribute_values(workbook, "calcPr", "refMode"), std::vector<std::string>{"R1C1"});
}

namespace {

// The workbook's external references in the saved copy, in order: for each, the sheet its link
// part lists, "" for a link naming no workbook (its book "about:blank"), "?" for an entry that
// names no link part.
std::vector<std::string> saved_places(saved_package& saved)
{
    const std::string workbook = saved.text("xl/workbook.xml");
    std::vector<std::string> places;
    // Only self-closing externalReference elements are matched, and they are read in document
    // order.
    const std::regex reference("<externalReference\\b[^>]*/>");
    for (std::sregex_iterator it(workbook.begin(), workbook.end(), reference), end; it != end; ++it) {
        const std::vector<std::string> id = attribute_values(it->str(), "externalReference", "r:id");
        // An entry without an r:id gets an empty part path, which saved.has then rejects as "?".
        const std::string part = id.empty() ? "" : document_test::target_of(saved, "xl/workbook.xml", id.front());
        if (!saved.has(part)) {
            places.push_back("?");
            continue;
        }
        const std::string link = saved.text(part);
        const std::vector<std::string> sheets = attribute_values(link, "sheetName", "val");
        const std::vector<std::string> book = attribute_values(link, "externalBook", "r:id");
        // The link part's own relationships entry, where an externalBook id leads to the book's
        // path.
        const std::string rels = xq::relationships_entry_of(part);
        const std::string path = saved.has(rels) ? saved.text(rels) : "";
        // A link counts as naming no workbook only when it lists no sheet and has one book id
        // whose relationship is an external externalLinkPath to about:blank; find needs the
        // attributes in exactly the order Id, Type, Target, TargetMode.
        const bool empty = sheets.empty() && book.size() == 1u &&
                           path.find("Id=\"" + book.front() + "\" Type=\"" + document_test::rel_doc +
                                     "externalLinkPath\" Target=\"about:blank\" TargetMode=\"External\"") != std::string::npos;
        // A link with a book but no sheet name also reads as "?".
        places.push_back(empty ? "" : sheets.empty() ? "?" : sheets.front());
    }
    return places;
}

} // namespace

// An external reference entry that names no link part (no id, an empty one, one naming no
// relationship or a sheet) keeps its place with a link naming no workbook, with a warning: the
// links after it keep the numbers formulas give them, the count formulas are checked against
// takes it in, and the copy, loaded and saved again, writes the same. Links no entry names come
// after the entries.
TEST(WorkbookLinks, EntriesNamingNoLinkKeepTheirPlaces)
{
    // For each case: the XML of the reference entries, the places expected in the saved copy, and
    // the warning expected after loading (empty means the warning is not checked).
    const struct {
        const char* name;
        std::string references;
        std::vector<std::string> places;
        std::string warning;
    } cases[] = {
        {"every entry names a link", "<externalReference r:id=\"rId9\"/><externalReference r:id=\"rId4\"/>",
         {"First", "Second"}, ""},
        {"no id first", "<externalReference/><externalReference r:id=\"rId4\"/>", {"", "Second", "First"},
         "The workbook's external reference 1 has no relationship id: a link naming no workbook takes its "
         "place, so that the links after it keep their numbers."},
        {"an empty id", "<externalReference r:id=\"\"/><externalReference r:id=\"rId9\"/>", {"", "First", "Second"},
         "The workbook's external reference 1 has no relationship id: a link naming no workbook takes its "
         "place, so that the links after it keep their numbers."},
        {"an id naming no relationship", "<externalReference r:id=\"rId4\"/><externalReference r:id=\"rId8\"/>"
         "<externalReference r:id=\"rId9\"/>", {"Second", "", "First"},
         "The workbook's external reference 2 names rId8, which leads to no link part: a link naming no "
         "workbook takes its place, so that the links after it keep their numbers."},
        {"an id naming a sheet", "<externalReference r:id=\"rId1\"/><externalReference r:id=\"rId4\"/>",
         {"", "Second", "First"},
         "The workbook's external reference 1 names rId1, which leads to no link part: a link naming no "
         "workbook takes its place, so that the links after it keep their numbers."},
        {"no id last", "<externalReference r:id=\"rId4\"/><externalReference r:id=\"rId9\"/><externalReference/>",
         {"Second", "First", ""},
         "The workbook's external reference 3 has no relationship id: a link naming no workbook takes its "
         "place, so that the links after it keep their numbers."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        package_builder package;
        package.entries["xl/workbook.xml"] =
            "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
            document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
            "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets><externalReferences>" +
            c.references + "</externalReferences></workbook>";
        const std::string rels = "xl/_rels/workbook.xml.rels";
        package.add_part("xl/externalLinks/externalLink1.xml", external_link("Second"), link_type, rels,
                         {"rId4", "externalLink", "externalLinks/externalLink1.xml"});
        package.add_part("xl/externalLinks/externalLink2.xml", external_link("First"), link_type, rels,
                         {"rId9", "externalLink", "externalLinks/externalLink2.xml"});
        zip_test::scratch_dir dir;
        const auto source = dir.path / "links.xlsx";
        package.write(source);
        // With n places, "[n]S!A1" names the last link and must be accepted, while "[n+1]" must be
        // refused; for "no id first", [3] is accepted and [4] is refused, so the kept place and
        // the appended unnamed link both count.
        const std::string count = std::to_string(c.places.size());
        const std::string beyond = std::to_string(c.places.size() + 1);
        saved_package saved = document_test::round_trip(dir, source.string(), [&](xq_workbook* wb) {
            if (!c.warning.empty())
                EXPECT_EQ(api_test::last_message(), c.warning);
            xq_worksheet* ws = wb_get_sheet(wb, 0);
            // ws_set_formula returns 1 when it accepts a formula and 0 when it refuses one.
            EXPECT_EQ(ws_set_formula(ws, 1, 1, ("[" + count + "]S!A1").c_str()), 1) << api_test::last_message();
            EXPECT_EQ(ws_set_formula(ws, 2, 1, ("[" + beyond + "]S!A1").c_str()), 0);
        });
        EXPECT_EQ(saved_places(saved), c.places);
    }
}

// The package of a file with an entry without id before the link to other.xlsx: A5 names
// [2], that link, and B5 names [1], which now names no workbook, in the copy as in the file.
TEST(WorkbookLinks, LinkAfterAnEntryWithoutIdKeepsItsNumber)
{
    zip_test::scratch_dir dir;
    saved_package saved =
        document_test::round_trip(dir, std::string(XQ_TEST_DATA_DIR) + "/link-entry-without-id.xlsx");
    // The entry without id reads "" and the link to other.xlsx stays second, reading its sheet
    // "S".
    EXPECT_EQ(saved_places(saved), (std::vector<std::string>{"", "S"}));
    const std::vector<std::string> ids = attribute_values(saved.text("xl/workbook.xml"), "externalReference", "r:id");
    ASSERT_EQ(ids.size(), 2u);
    const std::string link = document_test::target_of(saved, "xl/workbook.xml", ids[1]);
    const std::string link_rels = saved.text(xq::relationships_entry_of(link));
    // The second link's book keeps its external target.
    EXPECT_NE(link_rels.find("Target=\"other.xlsx\" TargetMode=\"External\""), std::string::npos) << link_rels;
    const std::string sheet = saved.text("xl/worksheets/sheet1.xml");
    // Both formulas keep their link numbers and cached values, so [2] still reaches other.xlsx and
    // [1] the place naming no workbook.
    EXPECT_NE(sheet.find("<f>[2]S!A1</f><v>7</v>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<f>[1]S!A1</f><v>8</v>"), std::string::npos) << sheet;
}

// Each place kept is a part of its own: entries naming no link count against the parts a package
// may have, so that a long list of them in a small file is refused, not made into parts.
TEST(WorkbookLinks, EmptyPlacesCountAgainstThePartLimit)
{
    // The limits are process-wide, so the old ones are kept and restored at the end.
    const xq::load_limits saved_limits = xq::get_load_limits();
    xq::load_limits limits = saved_limits;
    limits.max_parts = 50;
    xq::set_load_limits(limits);
    // 40 empty entries stay within a 50-part limit and 60 go past it, which shows each kept place
    // is counted as a part.
    for (const int entries : {40, 60}) {
        SCOPED_TRACE(entries);
        std::string references;
        for (int i = 0; i < entries; ++i)
            references += "<externalReference/>";
        package_builder package;
        package.entries["xl/workbook.xml"] =
            "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
            document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
            "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets><externalReferences>" +
            references + "</externalReferences></workbook>";
        zip_test::scratch_dir dir;
        const auto source = dir.path / "links.xlsx";
        package.write(source);
        xq_document* doc = load_document(source.string().c_str());
        EXPECT_EQ(doc != nullptr, entries < 50) << api_test::last_message();
        if (doc)
            doc_release(doc);
        else
            EXPECT_EQ(api_test::last_message(), "Too many parts in the package.");
    }
    // The loop uses only non-fatal checks, so this restore is always reached.
    xq::set_load_limits(saved_limits);
}
