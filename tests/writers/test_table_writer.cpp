/*
 * Checks the table part writer by adding tables to a book, saving it and reading back
 * xl/tables/tableN.xml with the table id masked. Tests set attributes, columns, filters and
 * formulas through the tabledef API. They then check attribute values and order, the order of
 * child elements, escaping, and which optional attributes are dropped. The last test checks that a
 * table whose part is not saved leaves no reference in the sheet, its relationships or the content
 * types.
 */
#include "writers/writers_support.h"

#include <regex>

#include "mta/table/style/style_manager.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

using writers_test::book;
using writers_test::range_of;
using writers_test::saved_package;
using zip_test::scratch_dir;

namespace {

// Everything in the table start tag up to its own attributes. Tests slice the text right after it.
const std::string table_open = R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
                               R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
                               R"( mc:Ignorable="xr xr3")"
                               R"( xmlns:xr="http://schemas.microsoft.com/office/spreadsheetml/2014/revision")"
                               R"( xmlns:xr3="http://schemas.microsoft.com/office/spreadsheetml/2016/revision3")";

// The table part saved for the n-th table, with the process-wide table id replaced by "N".
std::string table_part(book& doc, int number = 1)
{
    scratch_dir dir;
    saved_package saved(doc.save_to(dir));
    const std::string xml = saved.text("xl/tables/table" + std::to_string(number) + ".xml");
    // Only an id attribute directly followed by ref is rewritten, so tableColumn ids stay as
    // written.
    return std::regex_replace(xml, std::regex(R"( id="\d+" ref=)"), " id=\"N\" ref=");
}

} // namespace

TEST(TableWriter, NewTableHasTheDefaultAttributesColumnsAndStyle)
{
    book doc;
    ASSERT_NE(doc.table().add_tabledef("Table1", range_of("A1:C4"), nullptr), nullptr);
    // A new table defaults to one header row and columns named ColumnN from 1. It gets
    // TableStyleMedium2 with row stripes only.
    EXPECT_EQ(table_part(doc), table_open + R"( name="Table1" displayName="Table1" headerRowCount="1" id="N" ref="A1:C4">)"
                                            R"(<tableColumns count="3"><tableColumn name="Column1" id="1"/>)"
                                            R"(<tableColumn name="Column2" id="2"/><tableColumn name="Column3" id="3"/>)"
                                            R"(</tableColumns><tableStyleInfo name="TableStyleMedium2" showFirstColumn="0")"
                                            R"( showLastColumn="0" showRowStripes="1" showColumnStripes="0"/></table>)");
}

TEST(TableWriter, ExtrasComeInElementOrderWithEscapedTexts)
{
    book doc;
    xq::worktable_t& sheet = doc.table();
    // Adding one dxf makes id 0 a valid format, so dataDxfId 0 can be written below.
    sheet.get_style_manager()->add_dxf__(xq::mta::dxf_t{});
    xq::mta::tabledef_t* table = sheet.add_tabledef("Table_1", range_of("A1:B3"), "TableStyleLight9");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->set_column_name(0, R"(a&b<c>"d"'e')"));
    table->set_totals_row_func(1, xq::mta::totals_row_func_enum::sum);
    table->set_comments("<note>");
    xq::mta::tabledef_attr_t attr = table->get_attr();
    attr.dataDxfId = 0;
    attr.headerRowDxfId = -1;
    // dxf id 7 names no existing format and -1 names none, so neither attribute is written. The
    // assertion message says the same.
    attr.totalsRowDxfId = 7;
    attr.headerRowCount = 0;
    table->set_attr(attr);
    // Filter and sort state are handed over as unique_ptr, so the table holds them after these
    // calls.
    auto filter = std::make_unique<xq::mta::auto_filter_t>();
    filter->ref = range_of("A1:B3");
    table->set_auto_filter(std::move(filter));
    auto state = std::make_unique<xq::mta::sort_state_t>();
    state->ref = range_of("A2:B3");
    state->conditions.emplace_back().ref = range_of("A2:A3");
    table->set_sort_state(std::move(state));

    const std::string xml = table_part(doc);
    // Takes the attributes of the table start tag: from the end of the fixed namespaces to the
    // first '>'.
    const std::size_t open_end = xml.find('>', table_open.size());
    const std::string attributes = xml.substr(table_open.size(), open_end - table_open.size());
    EXPECT_EQ(attributes, R"( name="Table_1" comment="&lt;note&gt;" dataDxfId="0" displayName="Table_1")"
                          R"( headerRowCount="0" id="N" ref="A1:B3")")
        << "dxf 7 names no format of the style sheet, -1 none";
    std::size_t previous = open_end;
    // Child elements must follow the start tag in this order.
    for (const char* element : {"<autoFilter ", "<sortState ", "<tableColumns ", "<tableStyleInfo "}) {
        const std::size_t at = xml.find(element);
        ASSERT_NE(at, std::string::npos) << element << " missing in " << xml;
        EXPECT_GT(at, previous) << element << " out of order in " << xml;
        previous = at;
    }
    // All five XML special characters in a column name are escaped, the apostrophe as &apos;. A
    // totals function is written before the name.
    EXPECT_NE(xml.find(R"(<tableColumn name="a&amp;b&lt;c&gt;&quot;d&quot;&apos;e&apos;" id="1"/>)"
                       R"(<tableColumn totalsRowFunction="sum" name="Column2" id="2"/>)"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find(R"(<tableStyleInfo name="TableStyleLight9" )"), std::string::npos) << xml;
}

TEST(TableWriter, ColumnAttributesKeepTheirOrderAndKeptFormulasAreWritten)
{
    book doc;
    xq::worktable_t& sheet = doc.table();
    // The dxf lets the column's dxf id 0 refer to a format, so both dxf attributes appear.
    sheet.get_style_manager()->add_dxf__(xq::mta::dxf_t{});
    xq::mta::tabledef_t* table = sheet.add_tabledef("Table1", range_of("A1:A3"), nullptr);
    ASSERT_NE(table, nullptr);
    std::deque<xq::mta::tabledef_column_t> columns(1);
    xq::mta::tabledef_column_t& c = columns[0];
    c.id = 1;
    c.name = "Q";
    c.uniqueName = "u";
    c.totalsRowLabel = "Total";
    c.totalsRowFunction = xq::mta::totals_row_func_enum::custom;
    c.totalsRowCellStyle = "ts";
    // queryTableFieldId 0 is still written.
    c.queryTableFieldId = 0;
    c.headerRowDxfId = 0;
    c.headerRowCellStyle = "hs";
    c.dataDxfId = 0;
    c.dataCellStyle = "ds";
    c.calculated_formula = "[@Q]*2";
    c.totals_formula = "SUM(Table1[Q])";
    table->set_columns(columns);
    // Column attributes keep a fixed order ending with name and id. The two formulas become child
    // elements, calculated first.
    EXPECT_NE(table_part(doc).find(R"(<tableColumn uniqueName="u" totalsRowLabel="Total" totalsRowFunction="custom")"
                                   R"( totalsRowCellStyle="ts" queryTableFieldId="0" headerRowDxfId="0")"
                                   R"( headerRowCellStyle="hs" dataDxfId="0" dataCellStyle="ds" name="Q" id="1">)"
                                   R"(<calculatedColumnFormula>[@Q]*2</calculatedColumnFormula>)"
                                   R"(<totalsRowFormula>SUM(Table1[Q])</totalsRowFormula></tableColumn>)"),
              std::string::npos)
        << table_part(doc);
}

TEST(TableWriter, PartOfAGoneTableIsNeitherSavedNorReferenced)
{
    // A loaded part whose table the worktable refused keeps a name no table has.
    scratch_dir dir;
    book doc;
    xq::worktable_t& sheet = doc.table();
    // Both tables are added, then the second is renamed through the manager.
    ASSERT_NE(sheet.add_tabledef("Kept", range_of("D1:E2"), nullptr), nullptr);
    ASSERT_NE(sheet.add_tabledef("Gone", range_of("A1:B2"), nullptr), nullptr);
    sheet.get_tabledef_manager().rename_tabledef("Gone", "Renamed");
    saved_package saved(doc.save_to(dir));
    // Only the first table gets a part, and the sheet lists just one tablePart, under rId1.
    EXPECT_TRUE(saved.has("xl/tables/table1.xml"));
    EXPECT_FALSE(saved.has("xl/tables/table2.xml"));
    const std::string xml = saved.text("xl/worksheets/sheet1.xml");
    EXPECT_NE(xml.find(R"(<tableParts count="1"><tablePart r:id="rId1"/></tableParts>)"), std::string::npos) << xml;
    const std::string rels = saved.text("xl/worksheets/_rels/sheet1.xml.rels");
    // Neither the relationships nor the content types mention the missing part.
    EXPECT_EQ(rels.find("table2"), std::string::npos) << rels;
    EXPECT_EQ(saved.text("[Content_Types].xml").find("table2"), std::string::npos);
}
