#include "document/column_id_packages.h"
#include "document/document_support.h"
#include "document/package_whole.h"
#include "document/table_column_edits.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using document_test::column_edit_cases;
using document_test::matches;
using document_test::number_attr;
using document_test::package_entries;
using document_test::package_faults;
using zip_test::scratch_dir;

// A query table's fields and a slicer over a table name the table's columns by id: column edits
// keep every column's id, so that they still name their own columns.
namespace {

namespace fs = std::filesystem;

const fs::path data_dir = XQ_TEST_DATA_DIR;

// The table's columns as name:id, with /field for one bound to a query field.
std::string columns_of(const std::string& table)
{
    std::string out;
    for (const std::string& column : matches(table, "<tableColumn ([^>]*)>")) {
        const std::vector<std::string> name = matches(column, "\\bname=\"([^\"]*)\"");
        out += (out.empty() ? "" : " ") + (name.empty() ? "?" : name[0]) + ":" + std::to_string(number_attr(column, "id"));
        if (const long field = number_attr(column, "queryTableFieldId"); field >= 0)
            out += "/" + std::to_string(field);
    }
    return out;
}

// The query's fields in order as id>column, ~ marking a field of no data; then | and the names
// of the fields listed as deleted.
std::string fields_of(const std::string& query)
{
    std::string out;
    for (const std::string& field : matches(query, "<queryTableField ([^>]*)>"))
        out += (out.empty() ? "" : " ") + std::to_string(number_attr(field, "id")) + ">" +
               std::to_string(number_attr(field, "tableColumnId")) +
               (field.find("dataBound=\"0\"") != std::string::npos ? "~" : "");
    out += " |";
    for (const std::string& name : matches(query, "<deletedField name=\"([^\"]*)\""))
        out += " " + name;
    const std::vector<std::string> counts = matches(query, "<queryTableFields count=\"(\\d+)\"");
    const std::size_t fields = matches(query, "<queryTableField ([^>]*)>").size();
    EXPECT_TRUE(counts.size() == 1 && counts[0] == std::to_string(fields)) << query;
    return out;
}

// The saved copy of the fixture after the case's edits, checked whole.
std::map<std::string, std::string> edited_copy(const scratch_dir& dir, const char* fixture,
                                               const document_test::column_edit_case& c)
{
    const fs::path out = dir.path / (std::string(c.what) + ".xlsx");
    document_test::edit_columns(data_dir / fixture, c.edits, out);
    for (const std::string& fault : package_faults(out))
        ADD_FAILURE() << fault;
    return package_entries(out);
}

} // namespace

TEST(TableColumnIds, QueryFieldsFollowTheirColumnsThroughColumnEdits)
{
    // Per case of column_edit_cases(): the table's columns, and the query's fields with those
    // listed as deleted.
    const std::map<std::string, std::pair<std::string, std::string>> expected{
        {"none", {"k:3/1 d:5/2 v:9/3", "1>3 2>5 3>9 |"}},
        {"insert before the table", {"k:3/1 d:5/2 v:9/3", "1>3 2>5 3>9 |"}},
        {"insert inside, before d", {"k:3/1 column1:10/4 d:5/2 v:9/3", "1>3 4>10~ 2>5 3>9 |"}},
        {"insert before the last column", {"k:3/1 d:5/2 column1:10/4 v:9/3", "1>3 2>5 4>10~ 3>9 |"}},
        {"delete the first column", {"d:5/2 v:9/3", "2>5 3>9 | k"}},
        {"delete d", {"k:3/1 v:9/3", "1>3 3>9 | d"}},
        {"insert, delete the last, insert", {"k:3/1 column2:11/5 column1:10/4 d:5/2", "1>3 5>11~ 4>10~ 2>5 | v"}},
        {"insert, save and load, delete d", {"k:3/1 column1:10/4 v:9/3", "1>3 4>10~ 3>9 | d"}},
        {"insert and delete the new column", {"k:3/1 d:5/2 v:9/3", "1>3 2>5 3>9 |"}},
    };
    const std::map<std::string, std::string> source = package_entries(data_dir / "query-table-column-ids.xlsx");
    scratch_dir dir;
    for (const auto& c : column_edit_cases()) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> saved = edited_copy(dir, "query-table-column-ids.xlsx", c);
        EXPECT_EQ(columns_of(saved["xl/tables/table1.xml"]), expected.at(c.what).first);
        EXPECT_EQ(fields_of(saved["xl/queryTables/queryTable1.xml"]), expected.at(c.what).second);
        // Only an edit of the table's columns rewrites the query; the rest of it stays as read.
        if (c.edits.size() < 2 && columns_of(saved["xl/tables/table1.xml"]) == "k:3/1 d:5/2 v:9/3")
            EXPECT_EQ(saved["xl/queryTables/queryTable1.xml"], source.at("xl/queryTables/queryTable1.xml"));
        else
            EXPECT_NE(saved["xl/queryTables/queryTable1.xml"].find(
                          "name=\"Query\" connectionId=\"1\" autoFormatId=\"16\" applyNumberFormats=\"0\""),
                      std::string::npos);
    }
}

TEST(TableColumnIds, ATableSlicerKeepsFilteringItsColumnThroughColumnEdits)
{
    scratch_dir dir;
    for (const auto& c : column_edit_cases()) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> saved = edited_copy(dir, "table-slicer-column-ids.xlsx", c);
        // Deleting the sliced column d takes the slicer, its cache and the name standing for it.
        if (std::string(c.what).find("delete d") != std::string::npos) {
            EXPECT_FALSE(saved.contains("xl/slicerCaches/slicerCache1.xml"));
            EXPECT_FALSE(saved.contains("xl/slicers/slicer1.xml"));
            EXPECT_EQ(saved["xl/workbook.xml"].find("Slicer_k"), std::string::npos) << saved["xl/workbook.xml"];
            continue;
        }
        const std::vector<std::string> sliced =
            matches(saved["xl/slicerCaches/slicerCache1.xml"], "<x15:tableSlicerCache tableId=\"1\" column=\"(\\d+)\"");
        ASSERT_EQ(sliced.size(), 1u);
        const std::string columns = " " + columns_of(saved["xl/tables/table1.xml"]) + " ";
        EXPECT_NE(columns.find(" d:" + sliced[0] + " "), std::string::npos) << columns;
    }
}

// The package check flags what names a column by an id the table lacks, or a table that is not
// there, and takes the fixtures as they are.
TEST(TableColumnIds, ThePackageCheckFlagsColumnIdsTheTableLacks)
{
    const document_test::package_fault_case cases[] = {
        {"query-table-column-ids.xlsx", "", "", "", ""},
        {"table-slicer-column-ids.xlsx", "", "", "", ""},
        {"query-table-column-ids.xlsx", "xl/queryTables/queryTable1.xml", "name=\"v\" tableColumnId=\"9\"",
         "name=\"v\" tableColumnId=\"7\"", "field 3 names the column id 7, which xl/tables/table1.xml lacks"},
        {"query-table-column-ids.xlsx", "xl/queryTables/queryTable1.xml", "id=\"2\" name=\"d\" tableColumnId=\"5\"",
         "id=\"2\" name=\"d\" tableColumnId=\"9\"", "column 5 names the field 2, which names the column 9"},
        {"query-table-column-ids.xlsx", "xl/tables/table1.xml", "queryTableFieldId=\"3\"", "queryTableFieldId=\"8\"",
         "column 9 names the field 8, which names no column"},
        {"table-slicer-column-ids.xlsx", "xl/slicerCaches/slicerCache1.xml", "column=\"5\"", "column=\"4\"",
         "slices the column id 4, which table 1 lacks"},
        {"table-slicer-column-ids.xlsx", "xl/slicerCaches/slicerCache1.xml", "tableId=\"1\"", "tableId=\"2\"",
         "slices the table id 2, which no table has"},
    };
    document_test::expect_package_faults(data_dir, cases);
}

// A workbook whose query table ends in two columns of the user's (calculated, bound to fields
// of no data), as a spreadsheet program wrote it: the query keeps counting those columns beside
// its data.
TEST(TableColumnIds, AWrittenQueryTableKeepsItsFieldsAndUnboundColumnsThroughColumnEdits)
{
    using e = document_test::column_edit;
    struct real_case {
        const char* what;
        std::vector<e> edits;
        std::string fields;
        std::string right;
    };
    // Table_ExternalData_1 over B8:E46: County, Value (the query's data), Rank, Selected.
    const real_case cases[] = {
        {"none", {}, "16>16 17>17 18>18~ 19>19~ |", "2"},
        {"insert before Rank", {{e::insert, 4}}, "16>16 17>17 20>20~ 18>18~ 19>19~ |", "3"},
        {"insert before Value", {{e::insert, 3}}, "16>16 20>20~ 17>17 18>18~ 19>19~ |", "2"},
        {"delete Rank", {{e::erase, 4}}, "16>16 17>17 19>19~ |", "1"},
        {"delete Value", {{e::erase, 3}}, "16>16 18>18~ 19>19~ | Value", "2"},
        {"delete both of the user's", {{e::erase, 5}, {e::erase, 4}}, "16>16 17>17 |", "0"},
    };
    const std::string query = "xl/queryTables/queryTable1.xml";
    scratch_dir dir;
    for (const real_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> saved =
            edited_copy(dir, "real-world/dataValidationTableRange.xlsx", {c.what, c.edits});
        EXPECT_EQ(fields_of(saved[query]), c.fields);
        EXPECT_EQ(matches(saved[query], "unboundColumnsRight=\"(\\d+)\"").at(0), c.right);
    }
}

// A query part without fields, one whose field ids reach the top of their range, and one whose
// bytes are no XML: a column inserted into the table gets no field, and the query is kept as it
// was.
TEST(TableColumnIds, QueriesThatCannotTakeAFieldAreKeptAsTheyWere)
{
    struct hostile_case {
        const char* what;
        std::string query;
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><queryTable "
                             "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" name=\"Query\" "
                             "connectionId=\"1\">";
    const hostile_case cases[] = {
        {"no XML", "<queryTable><queryTableRefresh>"},
        {"no fields", head + "</queryTable>"},
        {"top field id",
         head + "<queryTableRefresh nextId=\"4\"><queryTableFields count=\"3\"><queryTableField id=\"1\" "
                "tableColumnId=\"3\"/><queryTableField id=\"4294967295\" tableColumnId=\"5\"/><queryTableField id=\"3\" "
                "tableColumnId=\"9\"/></queryTableFields></queryTableRefresh></queryTable>",
        },
    };
    scratch_dir dir;
    for (const hostile_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> entries = package_entries(data_dir / "query-table-column-ids.xlsx");
        entries["xl/queryTables/queryTable1.xml"] = c.query;
        const fs::path source = dir.path / "source.xlsx";
        const fs::path out = dir.path / "out.xlsx";
        document_test::write_package(source, entries);
        document_test::edit_columns(source, {{document_test::column_edit::insert, 2}}, out);
        std::map<std::string, std::string> saved = package_entries(out);
        EXPECT_EQ(columns_of(saved["xl/tables/table1.xml"]), "k:3/1 column1:10 d:5/2 v:9/3");
        EXPECT_EQ(saved["xl/queryTables/queryTable1.xml"], c.query);
    }
}

// Column ids run up to 4,294,967,295 in the file format: each is kept through a load, edits and a
// save, a missing or unreadable one is given the next unused id with a warning, and the query's
// fields keep naming the same columns.
TEST(TableColumnIds, EveryIdTheFormatAllowsIsKeptAndAMissingOneGiven)
{
    scratch_dir dir;
    const std::vector<document_test::column_id_case>& cases = document_test::column_id_cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const document_test::column_id_case& c = cases[i];
        SCOPED_TRACE(c.what);
        xq::runtime_message::get().add_msg("before the load");
        xq_document* loaded = load_document(document_test::column_id_source(data_dir, dir.path, c, i).string().c_str());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(xq::runtime_message::get().last_message(), c.warning.empty() ? "before the load" : c.warning);
        doc_release(loaded);
        const fs::path out = document_test::column_id_copy(data_dir, dir.path, c, i);
        for (const std::string& fault : package_faults(out))
            ADD_FAILURE() << fault;
        std::map<std::string, std::string> saved = package_entries(out);
        EXPECT_EQ(columns_of(saved["xl/tables/table1.xml"]), c.columns);
        EXPECT_EQ(fields_of(saved["xl/queryTables/queryTable1.xml"]), c.fields + " |");
        EXPECT_EQ(saved["xl/tables/table1.xml"].find("id=\"-"), std::string::npos);
    }
}
