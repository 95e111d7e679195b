/*
 * Checks that reading a table part registers a table definition on the sheet, and covers its
 * defaults, columns, style, refusals and bad attribute values. Each test builds a `tables` fixture
 * and feeds it XML made by table_xml. It then looks the result up by name through the sheet's
 * tabledef manager. A refused table leaves a message in last_message() and a component with an
 * empty name. A bad attribute value only raises an "ignored" warning, and the table is still
 * registered.
 */
#include <gtest/gtest.h>

#include <string>

#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "readers_support.h"
#include "sheet_parts.h"
#include "support/last_message.h"
#include "xqsheet/core/components/include/table_definition.h"

namespace {

using readers_test::feed_failure;
using readers_test::sheet_parts;
using xq::mta::totals_row_func_enum;

// Wraps the attributes and body in a table element in the main spreadsheet namespace; the
// attributes are pasted in verbatim, so they must already be valid XML attribute text.
std::string table_xml(const std::string& attributes, const std::string& body)
{
    return "<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" " + attributes + ">" + body +
           "</table>";
}

// Most tests give a two-column range; a range of any other width is refused, as the "Wide" case
// (G1:I3, three columns) shows.
const std::string two_columns = "<tableColumns count=\"2\"><tableColumn id=\"1\" name=\"Key\"/>"
                                "<tableColumn id=\"2\" name=\"Value\"/></tableColumns>";

struct tables {
    sheet_parts sheet;
    // Counts the parts added so that each one gets its own relationship id: rId1, then rId2, and
    // so on.
    int parts = 0;

    // Reads a table part; answers its component.
    xq::table_definition_t& read(const std::string& xml)
    {
        // The pre-increment makes the first part rId1.
        xq::xml_part_t* part = sheet.add("table", ("rId" + std::to_string(++parts)).c_str());
        feed_part(*part, xml);
        // The cast relies on a table part's component being a table_definition_t.
        return *static_cast<xq::table_definition_t*>(part->get_component());
    }
    // Answers nullptr when no table of that name was registered, so callers assert before
    // dereferencing.
    const xq::mta::tabledef_t* get(const char* name) { return sheet.table.get_tabledef_manager().get_tabledef(name); }
};

} // namespace

TEST(TableDefinitionReader, AbsentAttributesTakeTheirDefaults)
{
    tables t;
    const auto& component = t.read(table_xml("id=\"3\" name=\"Plain\" displayName=\"Plain\" ref=\"F1:G4\"", two_columns));
    EXPECT_EQ(component.get_tabledef_name(), "Plain");
    const xq::mta::tabledef_t* table = t.get("Plain");
    ASSERT_NE(table, nullptr);
    // ref F1:G4 becomes (first row, first column, last row, last column), 1-based: row 1, F = 6,
    // row 4, G = 7.
    EXPECT_EQ(table->get_range().to_string(), "(1,6,4,7)");
    EXPECT_EQ(table->get_header_count(), 1);
    EXPECT_EQ(table->get_total_count(), 0);
    // totalsRowShown reads as true when the attribute is absent.
    EXPECT_TRUE(table->get_attr().totalsRowShown);
    EXPECT_EQ(table->get_attr().id, 3);
    // Without tableStyleInfo the table has no style (LibreOffice writes none), not a new table's.
    EXPECT_EQ(table->get_style_name(), "");
    EXPECT_FALSE(table->get_style_info().showRowStripes);

    // A part without an id gets a new one rather than none, which would be written as -1.
    t.read(table_xml("name=\"NoId\" ref=\"A1:B2\"", two_columns));
    ASSERT_NE(t.get("NoId"), nullptr);
    // The first table in this fixture already holds id 3, and this one is expected to get 4.
    EXPECT_EQ(t.get("NoId")->get_attr().id, 4);
}

TEST(TableDefinitionReader, ACustomStyleOfTheFileIsKept)
{
    // A style the workbook's own styles define ("Table Style 3" in a real file) is no built-in
    // name, and a load then save must still name it.
    tables t;
    t.read(table_xml("id=\"3\" name=\"Query\" ref=\"F1:G4\"",
                     two_columns + "<tableStyleInfo name=\"Table Style 3\" showRowStripes=\"1\"/>"));
    ASSERT_NE(t.get("Query"), nullptr);
    EXPECT_EQ(t.get("Query")->get_style_name(), "Table Style 3");
}

TEST(TableDefinitionReader, ColumnsComeFromTheChildrenWithTheirAttributes)
{
    tables t;
    // The totals row is row 6, so the autoFilter ref A1:C5 and the sortState ref A2:C5 leave it
    // out.
    t.read(table_xml("name=\"Sales\" ref=\"A1:C6\" totalsRowCount=\"1\" totalsRowShown=\"1\"",
                     "<autoFilter ref=\"A1:C5\"><filterColumn colId=\"0\"><filters><filter val=\"x\"/></filters>"
                     "</filterColumn></autoFilter><sortState ref=\"A2:C5\"><sortCondition ref=\"B2:B5\"/></sortState>"
                     "<tableColumns count=\"7\"><tableColumn id=\"1\" name=\"Region\" totalsRowLabel=\"Total\"/>"
                     "<tableColumn id=\"2\" name=\"Q1\" totalsRowFunction=\"sum\"><totalsRowFormula array=\"1\">"
                     "SUM(x)</totalsRowFormula></tableColumn><tableColumn id=\"3\" name=\"Sum\" "
                     "totalsRowFunction=\"average\" dataDxfId=\"4\"><calculatedColumnFormula array=\"1\" "
                     "xml:space=\"preserve\">Sales[Q1]*2</calculatedColumnFormula></tableColumn></tableColumns>"
                     "<tableStyleInfo name=\"TableStyleLight1\" showRowStripes=\"0\" showFirstColumn=\"1\"/>"));
    const xq::mta::tabledef_t* table = t.get("Sales");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->get_column_num(), 3u);
    EXPECT_EQ(table->get_column_name(0), "Region");
    EXPECT_EQ(table->get_column(0).totalsRowLabel, "Total");
    // A column with no totalsRowFunction reads none, while its totalsRowLabel is still kept.
    EXPECT_EQ(table->get_totals_row_func(0), totals_row_func_enum::none);
    EXPECT_EQ(table->get_totals_row_func(1), totals_row_func_enum::sum);
    EXPECT_TRUE(table->get_column(1).totals_formula_array);
    EXPECT_EQ(table->get_column(1).totals_formula, "SUM(x)");
    const xq::mta::tabledef_column_t sum = table->get_column(2);
    EXPECT_EQ(sum.totalsRowFunction, totals_row_func_enum::average);
    EXPECT_EQ(sum.dataDxfId, 4);
    EXPECT_TRUE(sum.calculated_formula_array);
    // xml:space="preserve" on calculatedColumnFormula is recorded as a space value of 1.
    EXPECT_EQ(sum.calculated_formula_space, 1);
    EXPECT_EQ(sum.calculated_formula, "Sales[Q1]*2");
    EXPECT_EQ(table->get_total_count(), 1);
    EXPECT_TRUE(table->get_attr().totalsRowShown);
    EXPECT_EQ(table->get_style_name(), "TableStyleLight1");
    // An explicit showRowStripes="0" reads as false, and showFirstColumn="1" reads as true.
    EXPECT_FALSE(table->get_style_info().showRowStripes);
    EXPECT_TRUE(table->get_style_info().showFirstColumn);
    // The filter and sort of a table part stay with the table, so that a save writes them back.
    EXPECT_NE(table->get_auto_filter(), nullptr);
    EXPECT_NE(table->get_sort_state(), nullptr);
}

TEST(TableDefinitionReader, RefusedTablesLeaveTheirMessageAndTheLoadGoesOn)
{
    tables t;
    // This first table, Plain at A1:B3, is the one the refused rows below collide with.
    t.read(table_xml("name=\"Plain\" ref=\"A1:B3\"", two_columns));
    struct row {
        std::string xml;
        const char* message;
    };
    // In order, the rows hit a duplicate name, an overlap (B2:C4 shares B2:B3 with A1:B3), and
    // three range columns against two listed columns.
    const row rows[] = {
        {table_xml("name=\"Plain\" ref=\"D1:E3\"", two_columns), "Table name already exists."},
        {table_xml("name=\"Over\" ref=\"B2:C4\"", two_columns), "The range intersects with other ranges."},
        {table_xml("name=\"Wide\" ref=\"G1:I3\"", two_columns),
         "The table Wide lists 2 columns for a range of 3: it is dropped."},
    };
    for (const auto& r : rows) {
        const auto& component = t.read(r.xml);
        EXPECT_EQ(last_message(), r.message);
        // A refused table still yields a component, but its name is empty.
        EXPECT_EQ(component.get_tabledef_name(), "");
    }
    // After three refusals the manager holds only Plain.
    EXPECT_EQ(t.sheet.table.get_tabledef_manager().size(), 1u);

    // Tables filled by a query or mapped to XML are checked like any other and keep their type.
    t.read(table_xml("name=\"Query\" ref=\"D1:E3\" tableType=\"queryTable\" connectionId=\"2\"", two_columns));
    t.read(table_xml("name=\"Mapped\" ref=\"K1:L3\" tableType=\"xml\"", two_columns));
    ASSERT_NE(t.get("Query"), nullptr);
    ASSERT_NE(t.get("Mapped"), nullptr);
    EXPECT_EQ(t.get("Query")->get_type(), xq::mta::tabledef_type_enum::queryTable);
    EXPECT_EQ(t.get("Query")->get_attr().connectionId, 2);
    EXPECT_EQ(t.get("Mapped")->get_type(), xq::mta::tabledef_type_enum::xml);

    // A table element without children is only opened: nothing is made of it.
    t.read("<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" name=\"Empty\" ref=\"H1:H2\"/>");
    EXPECT_EQ(t.get("Empty"), nullptr);
}

// Each case uses a fresh fixture, so the name T never collides with an earlier case.
TEST(TableDefinitionReader, BadAttributeValuesAreDroppedAndTheTableKept)
{
    struct row {
        std::string xml;
        std::string message;
    };
    const row rows[] = {
        {table_xml("name=\"T\" ref=\"A1:B3\" tableType=\"sheet\"", two_columns),
         readers_test::ignored("table", "tableType", "sheet")},
        {table_xml("name=\"T\" ref=\"A1:B3\" headerRowCount=\"one\"", two_columns),
         readers_test::ignored("table", "headerRowCount", "one")},
        {table_xml("name=\"T\" ref=\"A1:B3\"",
                   "<tableColumns><tableColumn id=\"1\" name=\"a\" totalsRowFunction=\"Sum\"/>"
                   "<tableColumn id=\"2\" name=\"b\"/></tableColumns>"),
         readers_test::ignored("tableColumn", "totalsRowFunction", "Sum")},
    };
    for (const auto& r : rows) {
        tables t;
        xq::xml_part_t* part = t.sheet.add("table", "rId1");
        // outcome captures the warning that feed_failure's load raises. "Sum" is rejected because
        // the function names are matched case-sensitively.
        EXPECT_EQ(readers_test::outcome([&] { return feed_failure(*part, r.xml); }), r.message);
        // The table survives the dropped attribute.
        EXPECT_NE(t.get("T"), nullptr) << r.message;
    }
}
