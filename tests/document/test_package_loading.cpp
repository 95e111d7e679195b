/*
 * Drives the package loader against fixture files and against packages assembled in the test with
 * package_builder. It checks both the part tree the loader builds and the exact error text it
 * gives when it refuses a package. built_load writes a builder's entries into a scratch folder and
 * loads them into a managed_document. limits_scope snapshots the process-wide load limits, so a
 * case can tighten them and have them put back when the case ends. Accepted packages are checked
 * by picking parts by kind with children_of and only_child, and refused ones by catching the error
 * text with error_of. Some tests also time loads or run them on two threads: refusals must come
 * fast, and parallel loads must agree.
 */
#include "document/document_support.h"
#include "document/package_builder.h"

#include <chrono>
#include <functional>
#include <cstring>
#include <thread>

#include "common/include/runtime_message.h"
#include "common/include/xml/parsing_error.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/cell.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/document/concrete_resolver/load_limits.h"
#include "xqsheet/parts/part.h"

using document_test::children_of;
using document_test::error_of;
using document_test::managed_document;
using document_test::package_builder;
using xq::file_format_enum;
using zip_test::scratch_dir;

namespace {

using namespace document_test::kinds;

std::string fixture(const char* name)
{
    // Joins the name onto the data folder macro.
    return std::string(XQ_TEST_DATA_DIR) + "/" + name;
}

// Records a non-fatal failure naming the kind whenever the count is not exactly one. It still
// returns the first match when there are several, so a caller's ASSERT_NE on null stops the test
// only when none was found.
xq::xml_part_t* only_child(const xq::part_container& container, int kind)
{
    const auto found = children_of(container, kind);
    EXPECT_EQ(found.size(), 1u) << "kind " << kind;
    return found.empty() ? nullptr : found.front();
}

std::string bytes_of(const xq::xml_part_t& part)
{
    // Copies by size and not up to a zero byte, so binary data such as the VBA part's embedded
    // zero is compared whole.
    return std::string(part.get_data().data(), part.get_data().size());
}

// Loads a package built by the test; returns the error text, empty on success.
struct built_load {
    // dir is declared before path, and members are initialised in declaration order, so path can
    // already use dir.path.
    scratch_dir dir;
    managed_document doc;
    std::string path = (dir.path / "book.xlsx").string();

    // Errors from the load are not caught here. They reach the caller, which catches them with
    // error_of.
    void load(const package_builder& package, bool with_content_types = true)
    {
        package.write(path, with_content_types);
        doc.load(path.c_str(), false);
    }
};

// Restores the process-wide limits when a test changed them.
struct limits_scope {
    // The limits are copied at construction, before any case changes them.
    xq::load_limits saved = xq::get_load_limits();
    // Because the limits are restored in the destructor, they are also restored when an ASSERT
    // returns early from the test body.
    ~limits_scope() { xq::set_load_limits(saved); }
};

// Checks the tree of a package holding workbook, styles, shared strings and one worksheet.
void expect_minimal_tree(const managed_document& doc)
{
    // root_container is called through a non-const reference, hence the const_cast of the
    // document.
    auto& root = const_cast<managed_document&>(doc).root_container();
    xq::xml_part_t* workbook = only_child(root, workbook_kind);
    ASSERT_NE(workbook, nullptr);
    // The workbook found by kind under the root must be the very part get_workbook_part returns.
    EXPECT_EQ(workbook, doc.get_workbook_part());
    EXPECT_STREQ(workbook->get_target(), "xl/workbook.xml");
    const auto& children = workbook->get_child_parts();
    ASSERT_NE(only_child(children, styles_kind), nullptr);
    ASSERT_NE(only_child(children, strings_kind), nullptr);
    xq::xml_part_t* sheet = only_child(children, worksheet_kind);
    ASSERT_NE(sheet, nullptr);
    EXPECT_STREQ(sheet->get_target(), "xl/worksheets/sheet1.xml");
    // The worksheet keeps the relationship id it was read under, not a renumbered one.
    EXPECT_STREQ(sheet->get_original_read_id(), "rId1");
    // Each worksheet part holds exactly one worktable child, which carries the sheet's cells.
    EXPECT_EQ(children_of(sheet->get_child_parts(), worktable_kind).size(), 1u);
}

void load_fixture(managed_document& doc, const char* name)
{
    doc.load(fixture(name).c_str(), false);
    // Loading alone is expected to leave the reported format as unknown.
    EXPECT_EQ(doc.get_file_format(), file_format_enum::unknown);
}

} // namespace

TEST(PackageLoad, MinimalFixturesLoad)
{
    // All three fixtures must give the same minimal tree, whatever else each one holds.
    for (const char* name : {"control-minimal.xlsx", "long-text-40000.xlsx", "zip-path-dotdot.xlsx"}) {
        // SCOPED_TRACE adds the fixture name to any failure inside the loop.
        SCOPED_TRACE(name);
        managed_document doc;
        load_fixture(doc, name);
        expect_minimal_tree(doc);
    }
}

TEST(PackageLoad, BuiltPackageLoads)
{
    built_load run;
    // A default-constructed builder gives the smallest package that loads.
    run.load(package_builder());
    EXPECT_EQ(run.doc.get_file_format(), file_format_enum::unknown);
    xq::xml_part_t* workbook = run.doc.get_workbook_part();
    ASSERT_NE(workbook, nullptr);
    xq::xml_part_t* sheet = only_child(workbook->get_child_parts(), worksheet_kind);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(children_of(sheet->get_child_parts(), worktable_kind).size(), 1u);
}

TEST(PackageLoad, HostileFixturesAreRefused)
{
    struct hostile_case {
        const char* name;
        // The first two cases are refused at recognition with the generic message naming the path.
        // The others pass recognition and fail a later check with their own text.
        std::string message; // empty: "Unrecognized file type: " + the path
    };
    const hostile_case cases[] = {
        {"not-a-zip.xlsx", ""},
        {"zip-truncated.xlsx", ""},
        {"zip-bad-crc.xlsx", "error ocured while reading file in zip."},
        {"zipbomb-single-100mib.xlsx", "The entry xl/worksheets/sheet1.xml expands too much (possible zip bomb)."},
        {"xml-billion-laughs.xlsx", "DTD is not allowed in xl/sharedStrings.xml."},
        {"xml-xxe-file.xlsx", "DTD is not allowed in xl/sharedStrings.xml."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = fixture(c.name);
        managed_document doc;
        // Each load is timed so that a refusal reached only after doing the expensive work still
        // fails the case.
        const auto start = std::chrono::steady_clock::now();
        // error_of returns the text of the caught general_error, and whole strings are compared so
        // the wording is pinned.
        EXPECT_EQ(error_of<xq::general_error>([&] { doc.load(path.c_str(), false); }),
            c.message.empty() ? "Unrecognized file type: " + path : c.message);
        // One second per refusal: inflating the bomb or expanding the entities before refusing
        // would exceed it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

TEST(PackageLoad, RefusedPackages)
{
    using edit_t = std::function<void(package_builder&, xq::load_limits&)>;
    struct refusal_case {
        const char* label;
        edit_t edit;
        std::string message;
        bool prefix = false; // the message goes on with the parser's text
    };
    // Shared by the cases that rewrite the sheet or the workbook's records, which capture them by
    // reference.
    const std::string sheet = "xl/worksheets/sheet1.xml";
    const std::string workbook_rels = "xl/_rels/workbook.xml.rels";
    const std::string head = "<worksheet xmlns=\"" + document_test::ns_main + "\">";
    const refusal_case cases[] = {
        {"no root relationships", [](auto& p, auto&) { p.entries.erase("_rels/.rels"); }, "Missing main relationship file."},
        {"no root record", [](auto& p, auto&) { p.entries["_rels/.rels"] = package_builder::rels({}); },
         "Missing main relationship file."},
        {"no main part",
         [](auto& p, auto&) {
             // The root records name only a core-properties part, so the package has a record list
             // but no main document.
             p.entries["_rels/.rels"] = package_builder::rels(
                 {{"rId1", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                   "docProps/core.xml"}});
         },
         "Missing main part in file."},
        {"no type",
         [&](auto& p, auto&) {
             // The workbook's record points at a name with no extension, and no Override covers
             // it, so no content type can be found. The sheet bytes are copied under that name so
             // the type is the only thing missing.
             p.entries[workbook_rels] = package_builder::rels({{"rId1", "worksheet", "worksheets/sheet1"}});
             p.entries["xl/worksheets/sheet1"] = p.entries[sheet];
         },
         "Cannot find the content type of xl/worksheets/sheet1"},
        {"macro-enabled workbook",
         [](auto& p, auto&) {
             // An Override giving the workbook the macro-enabled main type must refuse the load,
             // with that type quoted in the message.
             p.overrides = "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.ms-excel.sheet."
                           "macroEnabled.main+xml\"/>" + p.overrides;
         },
         "The content type of xl/workbook.xml does not match: application/vnd.ms-excel.sheet.macroEnabled.main+xml"},
        {"template",
         [](auto& p, auto&) {
             // The template main type is refused the same way, with the type quoted.
             p.overrides = "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-"
                           "officedocument.spreadsheetml.template.main+xml\"/>" + p.overrides;
         },
         "The content type of xl/workbook.xml does not match: "
         "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml"},
        {"Strict package",
         [](auto& p, auto&) {
             // A main record in the Strict relationship namespace is not taken as the main part,
             // so the load reports the main part as missing.
             p.entries["_rels/.rels"] = package_builder::rels(
                 {{"rId1", "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument", "xl/workbook.xml"}});
         },
         "Missing main part in file."},
        {"outside the package",
         [&](auto& p, auto&) { p.add_record(workbook_rels, {"rId9", "theme", "../../../../etc/passwd"}); },
         "The relationship target is outside the package: ../../../../etc/passwd"},
        {"extra element",
         [&](auto& p, auto&) { p.entries[workbook_rels].insert(p.entries[workbook_rels].rfind("</"), "<Extra/>"); },
         "Invalid relationships file xl/_rels/workbook.xml.rels: XML parsing error", true},
        {"main record without target",
         [](auto& p, auto&) {
             // A main record without a Target attribute is reported like a missing root record
             // list.
             p.entries["_rels/.rels"] = "<Relationships xmlns=\"" + document_test::ns_rels +
                                        "\"><Relationship Id=\"rId1\" Type=\"" + document_test::rel_doc +
                                        "officeDocument\"/></Relationships>";
         },
         "Missing main relationship file."},
        {"Override without type", [](auto& p, auto&) { p.overrides += "<Override PartName=\"/x.xml\"/>"; },
         "XML parsing error", true},
        {"duplicate entry", [&](auto& p, auto&) { p.extra.emplace_back(sheet, "<worksheet/>"); },
         "Duplicate entry in the package: " + sheet},
        {"doctype",
         [&](auto& p, auto&) { p.entries[sheet] = "<!DOCTYPE worksheet [<!ENTITY a \"b\">]>" + head + "</worksheet>"; },
         "DTD is not allowed in xl/worksheets/sheet1.xml."},
        {"cut inside a tag", [&](auto& p, auto&) { p.entries[sheet] = head + "<sheetData/"; },
         "XML parsing error in xl/worksheets/sheet1.xml (line:1 column:0): incomplete xml text: "},
        // The part is named, with a short excerpt from the failing point.
        {"end tag mismatch", [&](auto& p, auto&) { p.entries[sheet] = head + "\n<sheetData></rows>" + std::string(300, 'x'); },
         "XML parsing error in xl/worksheets/sheet1.xml (line:2 column:13): end tag mismatch: /rows>" +
             std::string(34, 'x')},
        {"worksheet listed twice",
         [&](auto& p, auto&) { p.add_record(workbook_rels, {"rId7", "worksheet", "worksheets/sheet1.xml"}); },
         "The part xl/worksheets/sheet1.xml is referenced more than once."},
        {"too many parts", [](auto&, auto& l) { l.max_parts = 2; }, "Too many parts in the package."},
        {"nested too deeply", [](auto&, auto& l) { l.max_depth = 1; }, "The parts of the package are nested too deeply."},
        {"construct too long",
         [&](auto& p, auto& l) {
             // Lowered to 16384 while the attribute is 40000 characters long. AcceptedForms loads
             // the same attribute under the default limits.
             l.max_construct = 16384;
             p.entries[sheet] = head + "<sheetData a=\"" + std::string(40000, 'x') + "\"/></worksheet>";
         },
         "XML text too long in xl/worksheets/sheet1.xml"},
        {"inflates too much",
         [&](auto& p, auto& l) {
             // With bomb_floor at 1000, the sheet of 100000 spaces, which compresses to very
             // little, is refused as a single entry.
             l.bomb_floor = 1000;
             p.entries[sheet] = head + std::string(100000, ' ') + "</worksheet>";
         },
         "The entry xl/worksheets/sheet1.xml expands too much (possible zip bomb)."},
        {"the load inflates too much",
         [&](auto& p, auto& l) {
             // Each entry passes its own ratio; the whole load may inflate 64 KiB.
             l.bomb_floor = 65536;
             // A per-entry ratio of 100000 lets the sheet through on its own. Only the
             // package-wide total_ratio of 2 can then refuse the load.
             l.bomb_ratio = 100000;
             l.total_ratio = 2;
             p.entries[sheet] = head + std::string(100000, ' ') + "</worksheet>";
         },
         "The package expands too much (possible zip bomb)."},
        {"raw part too large",
         [&](auto& p, auto& l) {
             // max_raw_size of 10 is below the theme's length of over 20 bytes. The message is the
             // same one an entry gets when it inflates too much.
             l.max_raw_size = 10;
             // The theme is the part added for this case, and it is the one named in the message.
             p.add_record(workbook_rels, {"rId8", "theme", "theme/theme1.xml"});
             p.entries["xl/theme/theme1.xml"] = "<a:theme xmlns:a=\"urn:a\"/>";
             p.override_type("xl/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
         },
         "The entry xl/theme/theme1.xml expands too much (possible zip bomb)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // One scope per case, created before set_load_limits, so each case's limits are undone
        // before the next case starts.
        limits_scope scope;
        package_builder package;
        // The case starts from the saved limits, so only the fields its edit sets differ from the
        // defaults.
        xq::load_limits limits = scope.saved;
        c.edit(package, limits);
        // The limits must be set before the load, since the loader reads them from process-wide
        // state.
        xq::set_load_limits(limits);
        built_load run;
        const std::string message = error_of<xq::general_error>([&] { run.load(package); });
        // For prefix cases, the parser's own detail follows the checked text, so only the start is
        // compared.
        if (c.prefix)
            EXPECT_TRUE(message.starts_with(c.message)) << message;
        else
            EXPECT_EQ(message, c.message);
    }
    // Recognised by an entry in a folder, which is not the package's content types.
    built_load run;
    // Written with with_content_types false, so the only entry of that name sits in the docs
    // folder.
    package_builder package;
    package.extra.emplace_back("docs/[Content_Types].xml", "<Types/>");
    // This refusal is caught as loading_error and carries its own message.
    EXPECT_EQ(error_of<xq::loading_error>([&] { run.load(package, false); }), "no content types in data file.");
}

TEST(PackageLoad, EntriesSharingCompressedDataAreRefused)
{
    // A second sheet whose directory record points at the first sheet's data: each passes its
    // own limits, and a thousand of them would inflate the one block a thousand times.
    package_builder package;
    package.override_type("xl/worksheets/sheet2.xml", document_test::ct_sheet);
    package.add_record("xl/_rels/workbook.xml.rels", {"rId2", "worksheet", "worksheets/sheet2.xml"});
    package.entries["xl/workbook.xml"] =
        "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" + document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
        "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Sheet2\" sheetId=\"2\" "
        "r:id=\"rId2\"/></sheets></workbook>";
    package.entries["xl/worksheets/sheet2.xml"] = package.entries["xl/worksheets/sheet1.xml"];
    // The package is first loaded untouched, to show that both sheets are valid and that the later
    // refusal comes only from the sharing.
    built_load run;
    package.write(run.path);
    run.doc.load(run.path.c_str(), false);
    // Both worksheets must load before the archive is rewritten.
    ASSERT_EQ(run.doc.get_workbook()->get_worksheet_count(), 2u);

    // The same file is rewritten so that sheet2's directory record points at sheet1's compressed
    // data, which is then refused.
    zip_test::share_entry_data(run.path, "xl/worksheets/sheet1.xml", {"xl/worksheets/sheet2.xml"});
    managed_document shared;
    EXPECT_EQ(error_of<xq::loading_error>([&] { shared.load(run.path.c_str(), false); }),
              "The entries xl/worksheets/sheet1.xml and xl/worksheets/sheet2.xml share compressed data (possible "
              "zip bomb).");
}

TEST(PackageLoad, RowsOutOfOrderLoadAsWritten)
{
    // Rows after a higher one are handed over at the end of the cells, the texts they hold kept
    // with them; a row given twice keeps its later cells, and the merge after the cells finds
    // them in place.
    package_builder package;
    package.entries["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + document_test::ns_main + "\"><sheetData>"
        "<row r=\"9\"><c r=\"A9\"><v>9</v></c></row>"
        "<row r=\"5\"><c r=\"A5\"><v>5</v></c><c r=\"B5\" t=\"str\"><f>\"A\"&amp;\"B\"</f><v>_x0041_B</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>three</t></is></c></row>"
        "<row r=\"9\"><c r=\"A9\"><v>99</v></c></row>"
        "<row r=\"3\"><c r=\"B3\"><v>33</v></c></row>"
        "<row r=\"1\"><c r=\"A1\"><f>A5*2</f><v>10</v></c><c r=\"C1\"><v>7</v></c></row>"
        "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"C1:D1\"/></mergeCells></worksheet>";
    // Rows come as 9, 5, 3, 9, 3, 1, so most rows arrive after a higher one.
    built_load run;
    run.load(package);
    xq::xml_part_t* sheet = only_child(run.doc.get_workbook_part()->get_child_parts(), worksheet_kind);
    ASSERT_NE(sheet, nullptr);
    xq::xml_part_t* table_part = only_child(sheet->get_child_parts(), worktable_kind);
    ASSERT_NE(table_part, nullptr);
    // The worktable part's component holds the cells, as in the other tests.
    const auto* table = static_cast<const xq::worktable_t*>(table_part->get_component());

    // Row 9 is given twice. Its later value, 99, replaces the first one, 9.
    EXPECT_EQ(table->get_cell(9, 1).value(), xq::mta::cell_value_t{99});
    EXPECT_EQ(table->get_cell(5, 1).value(), xq::mta::cell_value_t{5});
    // B5 is a string formula cell, read through the formula-cell accessor.
    const xq::mta::formula::formula_cell* joined = table->get_formula_cell__(5, 2);
    ASSERT_NE(joined, nullptr);
    // The value read for the formula is expected to be AB, the text the formula joins.
    EXPECT_EQ(std::get<std::string>(joined->get_formula_value().value()), "AB");
    // Row 3 given twice keeps A3 from its first pass as well. Only a cell that is given again is
    // replaced.
    EXPECT_EQ(table->get_cell(3, 1).get_text(), "three");
    EXPECT_EQ(table->get_cell(3, 2).value(), xq::mta::cell_value_t{33});
    // Row 1 comes last and refers to A5, which was read earlier in the stream.
    EXPECT_EQ(table->get_cell(1, 1).get_formula_expr(), "A5*2");
    // C1 is the first cell of the merge C1:D1, and it keeps the value given in the row after the
    // merge is applied.
    EXPECT_EQ(table->get_cell(1, 3).value(), xq::mta::cell_value_t{7});
}

TEST(PackageLoad, AcceptedForms)
{
    package_builder package;
    // Prefixed to two parts that also get trailing blank lines or a CRLF after their root element.
    // The loader must accept all of these.
    const std::string bom = "\xEF\xBB\xBF";
    package.entries["xl/workbook.xml"] = bom + package.entries["xl/workbook.xml"] + "\n  \n";
    package.entries["_rels/.rels"] = bom + package.entries["_rels/.rels"] + "\r\n";
    // Records well past one read of 8,192 bytes are all kept, and so is a construct longer than that.
    for (int i = 1; i <= 300; ++i)
        package.add_record("xl/worksheets/_rels/sheet1.xml.rels",
                           {"rId" + std::to_string(i), "hyperlink", "https://example.com/" + std::to_string(i), true});
    package.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + document_test::ns_main + "\"><sheetData a=\"" +
                                                  std::string(40000, 'x') + "\"/></worksheet>";
    package.add_record("xl/_rels/workbook.xml.rels", {"rId5", "calcChain", "calcChain.xml"});
    package.entries["xl/calcChain.xml"] = "<calcChain xmlns=\"" + document_test::ns_main + "\"/>";
    package.override_type("xl/calcChain.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml");
    // The calcChain part is listed, typed and present in the package.
    built_load run;
    run.load(package);

    xq::xml_part_t* workbook = run.doc.get_workbook_part();
    ASSERT_NE(workbook, nullptr);
    // Although valid, the calcChain part gets no child part in the tree.
    EXPECT_TRUE(children_of(workbook->get_child_parts(), calc_chain_kind).empty());
    xq::xml_part_t* sheet = only_child(workbook->get_child_parts(), worksheet_kind);
    ASSERT_NE(sheet, nullptr);
    // All 300 records are kept in order, so the last one is index 299.
    ASSERT_EQ(sheet->rels_items().size(), 300u);
    // The fourth field of each record was true, which reads back as external (internal false).
    EXPECT_FALSE(sheet->rels_items()[299].internal);
    EXPECT_EQ(sheet->rels_items()[299].target, "https://example.com/300");
    xq::xml_part_t* worktable = only_child(sheet->get_child_parts(), worktable_kind);
    ASSERT_NE(worktable, nullptr);
    // The hyperlink records stay on the sheet part as records, and none of them becomes a child
    // part of the worktable.
    EXPECT_EQ(worktable->get_child_parts().size(), 0u);
}

TEST(PackageLoad, FormatComesFromTheLastOverride)
{
    const std::string grid = "<Override PartName=\"/x/grid.xml\" ContentType=\"application/vnd.openxmlformats-"
                             "officedocument.spreadsheetml.grid-entity+xml\"/>";
    const std::string other = "<Override PartName=\"/x/other.xml\" ContentType=\"application/xml\"/>";
    struct format_case {
        const char* label;
        std::string overrides;
        // The sheet's type comes from its Default in every case, so the worktable is the only
        // difference.
        bool worktable; // a standard package reads the sheet's cells through a worktable
    };
    // With the grid Override last, no worktable is made. With another Override after it, the
    // worktable returns, so the position of the Override decides, not its presence.
    const format_case cases[] = {
        {"no Override", "", true},
        {"grid-entity last", grid, false},
        {"grid-entity before another", grid + other, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh builder for each case, so Overrides from one case never reach the next.
        package_builder package;
        // Every part takes its type from its extension.
        package.defaults = "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                           "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/vnd."
                           "openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
        package.default_type("wsx", document_test::ct_sheet);
        package.default_type("sst", "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
        package.overrides = c.overrides;
        package.entries["xl/worksheets/sheet1.wsx"] = package.entries["xl/worksheets/sheet1.xml"];
        package.entries.erase("xl/worksheets/sheet1.xml");
        package.entries["xl/sharedStrings.sst"] = package.entries["xl/sharedStrings.xml"];
        package.entries.erase("xl/sharedStrings.xml");
        package.entries["xl/_rels/workbook.xml.rels"] = package_builder::rels(
            {{"rId1", "worksheet", "worksheets/sheet1.wsx"}, {"rId3", "sharedStrings", "sharedStrings.sst"}});
        // The sheet and shared strings were renamed to .wsx and .sst, and the records point at the
        // new names. Their types can only come from those Defaults.
        built_load run;
        run.load(package);
        xq::xml_part_t* sheet = only_child(run.doc.get_workbook_part()->get_child_parts(), worksheet_kind);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(children_of(sheet->get_child_parts(), worktable_kind).size(), c.worktable ? 1u : 0u);
        // The sheet's content type is the worksheet type from its wsx Default, though the xml
        // Default maps to the main type.
        EXPECT_EQ(sheet->get_content_type(), document_test::ct_sheet);
    }
}

TEST(PackageLoad, EntriesAreReadOnce)
{
    package_builder package;
    // Any bytes do here. The image is carried, not decoded.
    const std::string png = "\x89PNG fake picture";
    package.entries["xl/media/image1.png"] = png;
    package.default_type("png", "image/png");
    package.entries["xl/worksheets/sheet2.xml"] = package.entries["xl/worksheets/sheet1.xml"];
    package.override_type("xl/worksheets/sheet2.xml", document_test::ct_sheet);
    package.add_record("xl/_rels/workbook.xml.rels", {"rId4", "worksheet", "worksheets/sheet2.xml"});
    package.entries["xl/workbook.xml"].insert(package.entries["xl/workbook.xml"].find("</sheets>"),
                                              "<sheet name=\"Sheet2\" sheetId=\"2\" r:id=\"rId4\"/>");
    // Each sheet gets its own drawing, and both drawings point at the same image1.png.
    for (const char* n : {"1", "2"}) {
        const std::string drawing = std::string("xl/drawings/drawing") + n + ".xml";
        package.entries[drawing] = "<xdr:wsDr xmlns:xdr=\"urn:xdr\"/>";
        package.override_type(drawing, "application/vnd.openxmlformats-officedocument.drawing+xml");
        package.add_record(std::string("xl/worksheets/_rels/sheet") + n + ".xml.rels",
                           {"rId1", "drawing", std::string("../drawings/drawing") + n + ".xml"});
        package.add_record(std::string("xl/drawings/_rels/drawing") + n + ".xml.rels",
                           {"rId1", "image", "../media/image1.png"});
    }
    // A link back up the tree is dropped, and so is a cycle.
    package.add_record("xl/drawings/_rels/drawing2.xml.rels", {"rId2", "worksheet", "../worksheets/sheet1.xml"});
    package.add_record("xl/drawings/_rels/drawing2.xml.rels", {"rId3", "officeDocument", "/xl/workbook.xml"});
    // Drawing 2 also links back to sheet1 and to the workbook, which must not be followed.
    built_load run;
    run.load(package);

    std::vector<xq::xml_part_t*> images;
    for (xq::xml_part_t* sheet : children_of(run.doc.get_workbook_part()->get_child_parts(), worksheet_kind)) {
        xq::xml_part_t* worktable = only_child(sheet->get_child_parts(), worktable_kind);
        ASSERT_NE(worktable, nullptr);
        // Each worktable holds its drawing as a child part.
        xq::xml_part_t* drawing = only_child(worktable->get_child_parts(), drawing_kind);
        ASSERT_NE(drawing, nullptr);
        // The back links of drawing 2 add no children, so the image is its only child.
        EXPECT_EQ(drawing->get_child_parts().size(), 1u);
        images.push_back(only_child(drawing->get_child_parts(), image_kind));
    }
    ASSERT_EQ(images.size(), 2u);
    ASSERT_TRUE(images[0] && images[1]);
    // Both image parts share one buffer, so the entry was read once and not once per drawing.
    EXPECT_TRUE(images[0]->get_data().same_buffer(images[1]->get_data()));
    // The shared buffer still holds the picture's bytes unchanged.
    EXPECT_EQ(bytes_of(*images[1]), png);
    for (const auto* image : images) {
        // Target, type and extension are the same on both parts, as each was reached through a
        // different drawing.
        EXPECT_STREQ(image->get_target(), "xl/media/image1.png");
        EXPECT_EQ(image->get_content_type(), "image/png");
        EXPECT_EQ(image->file_extension(), "png");
    }
}

TEST(PackageLoad, UnknownVocabularyIsCarriedAsBytes)
{
    package_builder package;
    // Each part below has a type the loader has no kind for, except the drawing and the image,
    // which go through the usual path.
    const std::string threaded = "<ThreadedComments xmlns=\"urn:threaded\"/>";
    const std::string threaded_type = "http://schemas.microsoft.com/office/2017/10/relationships/threadedComment";
    package.entries["xl/threadedComments/threadedComment1.xml"] = threaded;
    package.override_type("xl/threadedComments/threadedComment1.xml", "application/vnd.ms-excel.threadedcomments+xml");
    package.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId1", threaded_type, "../threadedComments/threadedComment1.xml"});
    package.entries["xl/drawings/drawing1.xml"] = "<xdr:wsDr xmlns:xdr=\"urn:xdr\"/>";
    package.override_type("xl/drawings/drawing1.xml", "application/vnd.openxmlformats-officedocument.drawing+xml");
    package.add_record("xl/worksheets/_rels/sheet1.xml.rels", {"rId2", "drawing", "../drawings/drawing1.xml"});
    package.entries["xl/media/image1.jpg"] = "JFIF";
    package.default_type("jpg", "image/jpg");
    package.add_record("xl/drawings/_rels/drawing1.xml.rels", {"rId1", "image", "../media/image1.jpg"});
    package.entries["xl/vbaProject.bin"] = std::string("VBA\0bytes", 9);
    package.override_type("xl/vbaProject.bin", "application/vnd.ms-office.vbaProject");
    package.add_record("xl/_rels/workbook.xml.rels",
                       {"rId6", "http://schemas.microsoft.com/office/2006/relationships/vbaProject", "vbaProject.bin"});
    package.entries["custom/data.dat"] = "opaque";
    package.default_type("dat", "application/x-custom");
    package.add_record("_rels/.rels", {"rId2", "http://example.com/relationships/custom", "custom/data.dat"});
    built_load run;
    run.load(package);

    // Parts of an unknown type are matched with kind 0. The custom record on the package root
    // makes one such child of the root.
    xq::xml_part_t* custom = only_child(run.doc.root_container(), 0);
    ASSERT_NE(custom, nullptr);
    // The relationship type and content type are kept as read, so the part can be written back
    // under them.
    EXPECT_STREQ(custom->relationship_type_constant(), "http://example.com/relationships/custom");
    EXPECT_EQ(custom->get_content_type(), "application/x-custom");
    // The extension comes from the entry name, custom/data.dat.
    EXPECT_EQ(custom->file_extension(), "dat");
    EXPECT_EQ(bytes_of(*custom), "opaque");

    xq::xml_part_t* workbook = run.doc.get_workbook_part();
    // The VBA project is recognised by its relationship type and kept as its bytes.
    xq::xml_part_t* vba = only_child(workbook->get_child_parts(), vba_kind);
    ASSERT_NE(vba, nullptr);
    EXPECT_EQ(vba->file_extension(), "bin");
    // The length 9 keeps the embedded zero byte on both sides of the comparison.
    EXPECT_EQ(bytes_of(*vba), std::string("VBA\0bytes", 9));

    xq::xml_part_t* sheet = only_child(workbook->get_child_parts(), worksheet_kind);
    ASSERT_NE(sheet, nullptr);
    xq::xml_part_t* worktable = only_child(sheet->get_child_parts(), worktable_kind);
    ASSERT_NE(worktable, nullptr);
    // The sheet's unknown child stands with its worktable's children, which the saved sheet lists.
    xq::xml_part_t* comments = only_child(worktable->get_child_parts(), 0);
    // The threaded comments were listed on the sheet, yet they are found under the worktable.
    ASSERT_NE(comments, nullptr);
    EXPECT_STREQ(comments->relationship_type_constant(), threaded_type.c_str());
    EXPECT_EQ(comments->get_content_type(), "application/vnd.ms-excel.threadedcomments+xml");
    // The relationship id is kept as read.
    EXPECT_STREQ(comments->get_original_read_id(), "rId1");
    EXPECT_EQ(bytes_of(*comments), threaded);
    // The target ../threadedComments/threadedComment1.xml splits into this path and the name
    // below, without the extension.
    EXPECT_STREQ(comments->target_path_constant(), "../threadedComments");
    EXPECT_STREQ(comments->target_constant(), "threadedComment1");

    xq::xml_part_t* drawing = only_child(worktable->get_child_parts(), drawing_kind);
    ASSERT_NE(drawing, nullptr);
    xq::xml_part_t* image = only_child(drawing->get_child_parts(), image_kind);
    ASSERT_NE(image, nullptr);
    // The jpg image takes its type from the jpg Default.
    EXPECT_EQ(image->get_content_type(), "image/jpg");
    EXPECT_EQ(image->file_extension(), "jpg");
    EXPECT_EQ(bytes_of(*image), "JFIF");
}

TEST(PackageLoad, PackageVocabulariesUnderAnyPrefix)
{
    // One writer binds the relationships and content-types vocabularies to "ns0".
    const auto record = [](const std::string& id, const std::string& type, const std::string& target) {
        // The Relationship element carries the ns0 prefix, and its type is rel_doc followed by the
        // short name.
        return "<ns0:Relationship Id=\"" + id + "\" Type=\"" + document_test::rel_doc + type + "\" Target=\"" + target +
               "\"/>";
    };
    // The root element binds ns0 to the relationships namespace, with no default namespace.
    const std::string open = "<ns0:Relationships xmlns:ns0=\"" + document_test::ns_rels + "\">";
    package_builder package;
    package.entries["_rels/.rels"] = open + record("rId1", "officeDocument", "xl/workbook.xml") + "</ns0:Relationships>";
    package.entries["xl/_rels/workbook.xml.rels"] = open + record("rId1", "worksheet", "worksheets/sheet1.xml") +
                                                    record("rId3", "sharedStrings", "sharedStrings.xml") +
                                                    "</ns0:Relationships>";
    // The builder's own Default and Override elements are reused and given the prefix below.
    std::string types = package.defaults + package.overrides;
    // Turns "<Default Extension=" into "<ns0:Default Extension=". The search resumes one past the
    // '<', which skips the prefix just inserted, so each element is prefixed once.
    for (const std::string name : {"Default ", "Override "})
        for (std::size_t at = 0; (at = types.find("<" + name, at)) != std::string::npos; ++at)
            types.insert(at + 1, "ns0:");
    package.extra.emplace_back("[Content_Types].xml", "<ns0:Types xmlns:ns0=\"http://schemas.openxmlformats.org/package/"
                                                      "2006/content-types\">" + types + "</ns0:Types>");
    built_load run;
    // false, because the content types were added above as an extra entry under their prefix.
    run.load(package, false);
    xq::xml_part_t* workbook = run.doc.get_workbook_part();
    ASSERT_NE(workbook, nullptr);
    // Shared strings are found as well, so both record lists were read through the prefix.
    ASSERT_NE(only_child(workbook->get_child_parts(), strings_kind), nullptr);
    xq::xml_part_t* sheet = only_child(workbook->get_child_parts(), worksheet_kind);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(children_of(sheet->get_child_parts(), worktable_kind).size(), 1u);

    // A prefix bound to another vocabulary is no relationship.
    package_builder other;
    // x is bound to another namespace, so x:Relationship is not a relationship element.
    other.entries["xl/_rels/workbook.xml.rels"] = "<Relationships xmlns=\"" + document_test::ns_rels +
                                                  "\" xmlns:x=\"urn:other\"><x:Relationship Id=\"rId1\" Type=\"" +
                                                  document_test::rel_doc + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                                  "</Relationships>";
    built_load refused;
    // The workbook's record list is refused as a parsing error, which names the file.
    EXPECT_TRUE(error_of<xq::general_error>([&] { refused.load(other); })
                    .starts_with("Invalid relationships file xl/_rels/workbook.xml.rels: XML parsing error"));
}

// HTML left in a text box: "<br>" never closed, as writers leave it, is read as an empty
// element, and the text between elements stays; a drawing not well-formed otherwise is carried as
// bytes, whatever else it holds.
TEST(PackageLoad, ALegacyDrawingNotWellFormedButForLineBreaksIsRead)
{
    struct drawing_case {
        const char* text_box;
        const char* written; // empty: carried as bytes
    };
    // In the first case, the unclosed <br> and <BR> become self-closing and the CRLF after <br> is
    // gone. In the second, <br></br> collapses to <br/> and the entity stays escaped. An unclosed
    // <p>, a br with content, or a prefixed br each leave the drawing as bytes.
    const drawing_case cases[] = {
        {"<div><b>Multi<br>\r\nLine<BR>Text</b></div>", "<div><b>Multi<br/>Line<BR/>Text</b></div>"},
        {"<div>a<br></br>b<br/>c &amp; d</div>", "<div>a<br/>b<br/>c &amp; d</div>"},
        {"<div><b>Multi<p>Line</b></div>", ""},
        {"<div>a<br>b</br><br></div>", ""},
        {"<div>a<x:br>b</div>", ""},
    };
    for (const drawing_case& c : cases) {
        SCOPED_TRACE(c.text_box);
        // The text box sits inside a v:shape of a legacy drawing document.
        const std::string vml = std::string("<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:x=\"") +
                                "urn:schemas-microsoft-com:office:excel\"><v:shape><v:textbox>" + c.text_box +
                                "</v:textbox></v:shape></xml>";
        // The drawing is linked from the sheet through a legacyDrawing element that uses the
        // record's id.
        package_builder package;
        package.add_part("xl/drawings/vmlDrawing1.vml", vml, "application/vnd.openxmlformats-officedocument.vmlDrawing",
                         "xl/worksheets/_rels/sheet1.xml.rels", {"rId1", "vmlDrawing", "../drawings/vmlDrawing1.vml"});
        package.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
                                                      document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
                                                      "\"><sheetData/><legacyDrawing r:id=\"rId1\"/></worksheet>";
        // An empty message is added first, so that the last message cannot come from an earlier
        // case or test.
        xq::runtime_message::get().add_msg(std::string());
        built_load run;
        run.load(package);
        // The cases with an empty written form are the ones kept as bytes.
        const bool as_bytes = std::string_view(c.written).empty();
        // A message naming the part is expected exactly when the drawing is kept as bytes, and it
        // is absent when the drawing is read.
        EXPECT_EQ(xq::runtime_message::get().last_message().starts_with(
                      "xl/drawings/vmlDrawing1.vml is not well-formed XML and is kept as it is: XML parsing error"),
                  as_bytes)
            << xq::runtime_message::get().last_message();
        xq::xml_part_t* sheet = only_child(run.doc.get_workbook_part()->get_child_parts(), worksheet_kind);
        ASSERT_NE(sheet, nullptr);
        xq::xml_part_t* worktable = only_child(sheet->get_child_parts(), worktable_kind);
        ASSERT_NE(worktable, nullptr);
        xq::xml_part_t* drawing = only_child(worktable->get_child_parts(), vml_kind);
        ASSERT_NE(drawing, nullptr);
        // Only a drawing kept as bytes holds them. A read drawing has empty data and a kept root
        // instead.
        EXPECT_EQ(bytes_of(*drawing), as_bytes ? vml : std::string());
        EXPECT_EQ(drawing->kept_root() == nullptr, as_bytes);

        // Saving shows whether the drawing is written back from its bytes or from the tree that
        // was read.
        const std::filesystem::path saved = run.dir.path / "saved.xlsx";
        run.doc.save(saved.string().c_str(), file_format_enum::standard_package);
        document_test::saved_package written(saved);
        // The vml entry is found by its ending, not by the name it had in the loaded package.
        const auto vml_entry = std::find_if(written.names.begin(), written.names.end(),
                                            [](const std::string& name) { return name.ends_with(".vml"); });
        ASSERT_NE(vml_entry, written.names.end()) << ::testing::PrintToString(written.names);
        // A drawing kept as bytes is written back byte for byte. A read one is written in the
        // normalised form given by its case.
        if (as_bytes)
            EXPECT_EQ(written.text(*vml_entry), vml);
        else
            EXPECT_NE(written.text(*vml_entry).find(std::string("<v:textbox>") + c.written + "</v:textbox>"),
                      std::string::npos)
                << written.text(*vml_entry);
        // The saved sheet still refers to its legacy drawing.
        EXPECT_NE(written.text("xl/worksheets/sheet1.xml").find("<legacyDrawing r:id="), std::string::npos);
    }

    // Any other part that is not well-formed still refuses the workbook.
    package_builder package;
    package.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + document_test::ns_main + "\"><b>x<br></b>";
    // The sheet part has the same unclosed br, but only the legacy drawing is read leniently.
    built_load refused;
    EXPECT_TRUE(error_of<xq::general_error>([&] { refused.load(package); }).starts_with("XML parsing error"));
}

TEST(PackageLoad, DeeplyNestedExtensionsLoadInLinearTime)
{
    // Every node of a sheet part once walked up its parents to learn its depth: 100,000 nested
    // elements of an extension took minutes. Timed against as many elements side by side, in the
    // sheet's list and in a conditional-format rule's own list, whose prefix is bound on the root
    // and declared again on the kept copy.
    constexpr int count = 100000;
    // Each place has its own root binding, the elements before and after the extension, and the
    // label used in the trace.
    const struct {
        const char* where;
        std::string root_binding;
        std::string before;
        std::string after;
    } places[] = {
        {"the sheet's list", "", "<extLst><ext uri=\"{0}\" xmlns:x=\"urn:x\">", "</ext></extLst>"},
        {"a rule's list", " xmlns:x=\"urn:x\"",
         "<conditionalFormatting sqref=\"A1\"><cfRule type=\"dataBar\" priority=\"1\"><extLst><ext uri=\"{1}\">",
         "</ext></extLst></cfRule></conditionalFormatting>"},
    };
    // deep nests the elements inside one another, and flat puts as many of them side by side, so
    // both hold the same count.
    std::string deep;
    std::string flat;
    for (int i = 0; i < count; ++i) {
        deep += "<x:a>";
        flat += "<x:a/>";
    }
    for (int i = 0; i < count; ++i)
        deep += "</x:a>";
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        // Builds and loads a sheet with the extension in this place and returns only the load's
        // time.
        const auto timed_load = [&place](const std::string& extension) {
            package_builder package;
            package.entries["xl/worksheets/sheet1.xml"] =
                "<worksheet xmlns=\"" + document_test::ns_main + "\"" + place.root_binding + "><sheetData><row r=\"1\">"
                "<c r=\"A1\"><v>7</v></c></row></sheetData>" + place.before + extension + place.after + "</worksheet>";
            built_load run;
            const auto start = std::chrono::steady_clock::now();
            run.load(package);
            const auto took = std::chrono::steady_clock::now() - start;
            // A load that failed would time nothing useful, so the workbook part must be there.
            EXPECT_NE(run.doc.get_workbook_part(), nullptr);
            return took;
        };
        // The flat form sets the baseline on the same machine.
        const auto flat_time = timed_load(flat);
        // The nested load may take up to eight times the flat one plus one second, which a walk up
        // to the root for each node would exceed.
        EXPECT_LT(timed_load(deep), 8 * flat_time + std::chrono::seconds(1));
    }
}

TEST(PackageLoad, ChartsheetDrawingIsKeptWhole)
{
    package_builder package;
    // The chartsheet's drawing record uses an absolute target.
    const std::string chartsheet = "<chartsheet xmlns=\"urn:c\"><drawing r:id=\"rId7\" xmlns:r=\"urn:r\"/></chartsheet>";
    const std::string drawing = "<xdr:wsDr xmlns:xdr=\"urn:xdr\"><c:chart r:id=\"rId3\"/></xdr:wsDr>";
    const std::string chart = "<c:chartSpace xmlns:c=\"urn:c\"/>";
    package.entries["xl/chartsheets/sheet1.xml"] = chartsheet;
    package.entries["xl/drawings/drawing1.xml"] = drawing;
    package.entries["xl/charts/chart1.xml"] = chart;
    package.override_type("xl/chartsheets/sheet1.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml");
    package.override_type("xl/drawings/drawing1.xml", "application/vnd.openxmlformats-officedocument.drawing+xml");
    package.override_type("xl/charts/chart1.xml", "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
    package.add_record("xl/_rels/workbook.xml.rels", {"rId4", "chartsheet", "chartsheets/sheet1.xml"});
    package.add_record("xl/chartsheets/_rels/sheet1.xml.rels", {"rId7", "drawing", "/xl/drawings/drawing1.xml"});
    package.add_record("xl/drawings/_rels/drawing1.xml.rels", {"rId3", "chart", "../charts/chart1.xml"});
    package.add_record("xl/drawings/_rels/drawing1.xml.rels", {"rId4", "hyperlink", "https://example.com/", true});
    // A kind the tables do not allow below the part carried as bytes is kept as it is.
    package.entries["xl/media/pic.png"] = "PNG";
    package.default_type("png", "image/png");
    package.add_record("xl/chartsheets/_rels/sheet1.xml.rels", {"rId8", "image", "../media/pic.png"});
    built_load run;
    run.load(package);

    // The chartsheet is kept as its bytes.
    xq::xml_part_t* sheet = only_child(run.doc.get_workbook_part()->get_child_parts(), chartsheet_kind);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(bytes_of(*sheet), chartsheet);
    // A drawing is read only below a worktable; here it is kept as its bytes.
    xq::xml_part_t* held_drawing = only_child(sheet->get_child_parts(), drawing_kind);
    ASSERT_NE(held_drawing, nullptr);
    // The drawing keeps the id rId7 that the chartsheet's bytes name.
    EXPECT_STREQ(held_drawing->get_original_read_id(), "rId7");
    EXPECT_EQ(bytes_of(*held_drawing), drawing);
    // The absolute /xl/drawings/drawing1.xml is stored relative to the chartsheet's folder, as
    // ../drawings.
    EXPECT_STREQ(held_drawing->target_path_constant(), "../drawings");
    // Its records stay as read, the external one too, for the bytes that name them.
    ASSERT_EQ(held_drawing->rels_items().size(), 2u);
    // The second record, the hyperlink added with true, stays external.
    EXPECT_FALSE(held_drawing->rels_items()[1].internal);
    xq::xml_part_t* held_chart = only_child(held_drawing->get_child_parts(), chart_kind);
    ASSERT_NE(held_chart, nullptr);
    // The chart below the held drawing keeps its read id and its type, for the drawing's bytes
    // that name rId3.
    EXPECT_STREQ(held_chart->get_original_read_id(), "rId3");
    EXPECT_EQ(bytes_of(*held_chart), chart);
    EXPECT_EQ(held_chart->get_content_type(), "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");

    // The image below the chartsheet is matched with kind 0 and kept with its type and bytes.
    xq::xml_part_t* picture = only_child(sheet->get_child_parts(), 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->get_original_read_id(), "rId8");
    EXPECT_EQ(picture->get_content_type(), "image/png");
    EXPECT_EQ(bytes_of(*picture), "PNG");
}

TEST(PackageLoad, ThreadsLoadTheirOwnDocuments)
{
    scratch_dir dir;
    const std::string path = (dir.path / "book.xlsx").string();
    // One package is written once, and both threads read the same file.
    package_builder().write(path);
    // Each round loads the good package and then a refused fixture, so the two threads' loads and
    // refusals interleave.
    auto load_many = [&](std::vector<std::size_t>& sizes) {
        for (int i = 0; i < 20; ++i) {
            managed_document doc;
            doc.load(path.c_str(), false);
            sizes.push_back(doc.get_workbook_part()->get_child_parts().size());
            managed_document refused;
            // The fixture refused in HostileFixtures is caught here as loading_error.
            EXPECT_THROW(refused.load(fixture("xml-xxe-file.xlsx").c_str(), false), xq::loading_error);
        }
    };
    std::vector<std::size_t> a, b;
    std::thread first(load_many, std::ref(a));
    std::thread second(load_many, std::ref(b));
    first.join();
    second.join();
    // Both threads must see the same child count in every round, and all 20 rounds must have run.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 20u);
}

TEST(PackageLoad, RepeatedRecordsDoNotFanOut)
{
    // Each level lists the next one 20 times: followed each time, five levels would make 20^5 parts.
    constexpr int levels = 5;
    constexpr int repeats = 20;
    const std::string type = "http://example.com/relationships/level";
    package_builder package;
    package.default_type("bin", "application/octet-stream");
    // Level 1 is listed 20 times by the workbook, and each later level is listed 20 times by the
    // one before.
    for (int level = 1; level <= levels; ++level) {
        const std::string name = "level" + std::to_string(level) + ".bin";
        package.entries["custom/" + name] = "level " + std::to_string(level);
        const std::string rels = level == 1 ? "xl/_rels/workbook.xml.rels"
                                            : "custom/_rels/level" + std::to_string(level - 1) + ".bin.rels";
        // Level 1 is reached from xl, so its target climbs to custom. The deeper levels sit in the
        // same folder as the file that lists them.
        const std::string target = level == 1 ? "../custom/" + name : name;
        for (int i = 0; i < repeats; ++i)
            package.add_record(rels, {"rIdL" + std::to_string(i), type, target});
    }
    built_load run;
    run.load(package);

    std::size_t count = 0;
    // Counts every part in the tree, depth first.
    std::function<void(const xq::part_container&)> walk = [&](const xq::part_container& parts) {
        for (const auto& part : parts) {
            ++count;
            walk(part->get_child_parts());
        }
    };
    walk(run.doc.root_container());
    // The bound 5 times 20 plus 10, that is 110, leaves at most one part per record plus the
    // standard parts, far below 20^5.
    EXPECT_LT(count, std::size_t{levels * repeats + 10});
    const auto first = children_of(run.doc.get_workbook_part()->get_child_parts(), 0);
    // Each of the 20 records on the workbook becomes its own child part.
    ASSERT_EQ(first.size(), std::size_t{repeats});
    // The 20 first-level parts share one buffer, so the entry was read once.
    EXPECT_TRUE(first[0]->get_data().same_buffer(first[repeats - 1]->get_data()));
    EXPECT_EQ(bytes_of(*first[repeats - 1]), "level 1");
}
