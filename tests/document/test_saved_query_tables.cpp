/*
 * Loads a package whose tables are filled by queries, saves it, and compares the two packages. For
 * each table part it compares the name and type, together with the bytes of the query-table part
 * that the table's relationships point to. It also compares the connections part and the
 * workbook's relationship to it. query_tables walks the entry names, picks the XML parts in a
 * tables folder, reads their attributes by pattern and follows each one's queryTable relationship.
 */
#include "document/document_support.h"

#include <set>
#include <string>
#include <vector>

using document_test::managed_document;
using document_test::matches;
using document_test::saved_package;
using zip_test::scratch_dir;

// Tables filled by a query keep their query-table parts, the connections they name and their
// type through a save, so that formulas naming them still find them.
namespace {

// Every table part of the package: its name with its query-table part's bytes ("" without one).
std::set<std::pair<std::string, std::string>> query_tables(saved_package& package)
{
    // A set, so the comparison ignores entry order and the part names the save chose; two tables
    // with the same label and query bytes count once.
    std::set<std::pair<std::string, std::string>> found;
    for (const std::string& entry : std::vector<std::string>(package.names)) {
        // rfind gives npos for a name without a slash, and npos + 1 wraps to 0, so the folder is
        // empty and the entry is skipped; for "xl/tables/table1.xml" slash is 10 and folder is
        // "xl/tables/".
        const std::size_t slash = entry.rfind('/') + 1;
        const std::string folder = entry.substr(0, slash);
        if (!folder.ends_with("/tables/") || !entry.ends_with(".xml"))
            continue;
        const std::string table = package.text(entry);
        const std::vector<std::string> names = matches(table, "<table [^>]*\\bname=\"([^\"]+)\"");
        const std::vector<std::string> types = matches(table, "<table [^>]*\\btableType=\"([^\"]+)\"");
        // Relationships of a part sit in a _rels folder beside it: "xl/tables/table1.xml" gives
        // "xl/tables/_rels/table1.xml.rels".
        const std::string rels_entry = folder + "_rels/" + entry.substr(slash) + ".rels";
        std::string query;
        if (package.has(rels_entry)) {
            const std::vector<std::string> targets =
                matches(package.text(rels_entry), "Type=\"[^\"]*/queryTable\" Target=\"([^\"]+)\"");
            // With no queryTable relationship, or with more than one, query stays "", so the
            // table's label is paired with empty bytes.
            if (targets.size() == 1)
                query = package.text(document_test::resolved(folder, targets[0]));
        }
        // The label is the name, or "?" when the pattern finds none, followed by a space and the
        // type when the table states one.
        found.emplace((names.empty() ? "?" : names[0]) + (types.empty() ? "" : " " + types[0]), query);
    }
    return found;
}

} // namespace

TEST(SavedQueryTables, QueryTablesKeepTheirPartsAndConnections)
{
    const std::string original = std::string(XQ_TEST_DATA_DIR) + "/real-world/dataValidationTableRange.xlsx";
    scratch_dir dir;
    {
        managed_document doc;
        doc.load(original.c_str(), false);
        doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
    }
    saved_package before(original);
    saved_package after(dir.path / "out.xlsx");
    const auto expected = query_tables(before);
    // Pins the sample to ten tables, so an empty result on both sides cannot pass.
    ASSERT_EQ(expected.size(), 10u);
    EXPECT_EQ(query_tables(after), expected) << testing::PrintToString(after.names);
    ASSERT_TRUE(after.has("xl/connections.xml"));
    // The connections part must come back byte for byte, and the workbook must still relate to it.
    EXPECT_EQ(after.text("xl/connections.xml"), before.text("xl/connections.xml"));
    EXPECT_NE(after.text("xl/_rels/workbook.xml.rels").find("/connections\" Target=\"connections.xml\""),
              std::string::npos);
}
