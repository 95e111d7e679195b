/*
 * Tests the worksheet table definition that a Table's table-definition manager holds: its
 * defaults, style and count setters, column naming, whole-list replacement, the totals row and the
 * low-level shift helpers. The fixture builds a full-size sheet and adds tables through the
 * manager, and last_message reads the runtime message that a refused call leaves behind.
 * names_by_trying models the naming of columns after header texts by brute force. named_table
 * drives name_columns_after on a real table, and the two are compared over fixed cases and over
 * every row of up to five headers drawn from a small set of texts.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/name_rules.h"
#include "common/include/runtime_message.h"
#include "mta/table/cell/cell.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "support/last_message.h"

using xq::range_t;
using xq::mta::Table;
using xq::mta::tabledef_column_t;
using xq::mta::tabledef_t;
using xq::mta::tabledef_type_enum;

namespace {

// Each test gets a fresh sheet, so tables added in one test never meet those of another.
struct TableDef : ::testing::Test {
    // 1048576 rows by 16384 columns, so row 1048576 is the sheet's last row, which the
    // bottom-of-sheet test relies on.
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};

    // Adds a worksheet table over range through the manager; the name defaults to "T", and on
    // failure the expectation prints the runtime message.
    tabledef_t& add(const range_t& range, const char* name = "T")
    {
        tabledef_t* def = table.get_tabledef_manager().add_tabledef(tabledef_type_enum::worksheet, name, range);
        EXPECT_NE(def, nullptr) << last_message();
        return *def;
    }
    // Reads a cell's text by wrapping the sheet position in a cell_t, so an empty cell reads as
    // "".
    std::string text(int row, int col) const { return std::string(xq::mta::cell_t(table, row, col).get_text()); }
    // Builds column records with only the name set and every other field left at its default,
    // which includes an id of 0, as the set_columns test shows.
    static std::deque<tabledef_column_t> named(std::initializer_list<const char*> names)
    {
        std::deque<tabledef_column_t> columns;
        for (const char* name : names)
            columns.emplace_back().name = name;
        return columns;
    }
};

} // namespace

TEST_F(TableDef, ANewTableHasTheDefaultStyleAndAttributes)
{
    // A definition built straight from the sheet and never added shows the bare attribute
    // defaults: every id field -1, one header row, no totals row, an empty range and no columns.
    const tabledef_t fresh(table);
    const xq::mta::tabledef_attr_t attr = fresh.get_attr();
    for (int32_t id : {attr.id, attr.connectionId, attr.dataDxfId, attr.tableBorderDxfId, attr.headerRowDxfId,
                       attr.headerRowBorderDxfId, attr.totalsRowDxfId, attr.totalsRowBorderDxfId})
        EXPECT_EQ(id, -1);
    EXPECT_EQ(attr.headerRowCount, 1);
    EXPECT_EQ(attr.totalsRowCount, 0);
    EXPECT_EQ(fresh.get_range(), range_t());
    EXPECT_EQ(fresh.get_column_num(), 0u);

    // range_t(2, 2, 5, 4) spans rows 2 to 5 and columns 2 to 4. That is a header in row 2, three
    // data rows and three columns.
    const tabledef_t& def = add(range_t(2, 2, 5, 4));
    const xq::mta::tabledef_style_info_t style = def.get_style_info();
    EXPECT_EQ(style.name, "TableStyleMedium2");
    EXPECT_TRUE(style.showRowStripes);
    EXPECT_FALSE(style.showColumnStripes || style.showFirstColumn || style.showLastColumn);
    EXPECT_EQ(def.get_data_cell_style(), "");
    EXPECT_EQ(def.get_header_range(), range_t(xq::ref_t(0, 2, 2), xq::ref_t(0, 2, 4)));
    // Adding the table numbers its three columns with ids 1 to 3 and names them Column1 to
    // Column3.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(def.get_column(i).id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(def.get_column_name(i), "Column" + std::to_string(i + 1));
        // The caller writes the names into the header cells.
        EXPECT_EQ(text(2, 2 + static_cast<int>(i)), "");
    }
    // An index past the last column yields a default record with id 0 and no totals function, and
    // an empty name.
    const tabledef_column_t beyond = def.get_column(99);
    EXPECT_EQ(beyond.id, 0u);
    EXPECT_EQ(beyond.totalsRowFunction, xq::mta::totals_row_func_enum::none);
    EXPECT_TRUE(def.get_column_name(3).empty());
}

TEST_F(TableDef, TableStyleNamesMustBePresetOnesCellStyleNamesAreKept)
{
    tabledef_t& def = add(range_t(2, 2, 5, 4));
    xq::mta::tabledef_style_info_t info;
    info.name = "Fancy";
    info.showRowStripes = false;
    info.showLastColumn = true;
    def.set_style_info(info);
    // An unknown style name is refused as a whole: the name stays TableStyleMedium2 and none of
    // the flags in info are taken, so row stripes stay on and the last column stays plain.
    EXPECT_EQ(last_message(), "No such table style: Fancy");
    EXPECT_EQ(def.get_style_name(), "TableStyleMedium2");
    EXPECT_TRUE(def.row_strips());
    EXPECT_FALSE(def.get_style_info().showLastColumn);

    // A preset name makes the whole info apply, flags included.
    info.name = "TableStyleDark11";
    def.set_style_info(info);
    EXPECT_EQ(def.get_style_name(), "TableStyleDark11");
    EXPECT_FALSE(def.row_strips());
    EXPECT_TRUE(def.get_style_info().showLastColumn);

    // The lower-case spelling of a preset is not taken, so the name stays TableStyleDark11.
    def.set_style_name("tablestylelight1");
    def.set_data_cell_style("Fancy");
    def.set_header_row_cell_style("TableStyleLight1");
    EXPECT_EQ(def.get_style_name(), "TableStyleDark11");
    // The cell style names name the workbook's cell styles, which a file may call anything.
    EXPECT_EQ(def.get_data_cell_style(), "Fancy");
    EXPECT_EQ(def.get_header_row_cell_style(), "TableStyleLight1");
}

TEST_F(TableDef, CountSettersIgnoreValuesAboveOneButTheBlockTakesAnything)
{
    tabledef_t& def = add(range_t(2, 2, 5, 4));
    // Above one the count setters change nothing: totals stay 0 and header stays 1, while 0 is
    // accepted for the header.
    def.set_total_count(2);
    def.set_header_count(5);
    EXPECT_EQ(def.get_total_count(), 0);
    EXPECT_EQ(def.get_header_count(), 1);
    def.set_header_count(0);
    EXPECT_EQ(def.get_header_count(), 0);

    // set_attr takes a totals row count of 3 as given and leaves the block at rows 2 to 5.
    xq::mta::tabledef_attr_t attr;
    attr.totalsRowCount = 3;
    def.set_attr(attr);
    EXPECT_EQ(def.get_total_count(), 3);
    EXPECT_EQ(def.get_range(), range_t(xq::ref_t(0, 2, 2), xq::ref_t(0, 5, 4)));

    // An empty display name is ignored, so the name stays "T"; empty comments are stored.
    def.set_display_name("");
    def.set_comments("");
    EXPECT_EQ(def.get_display_name(), "T");
    EXPECT_TRUE(def.get_comments().empty());
}

TEST_F(TableDef, ColumnNamesAreUniqueAndMirroredInTheHeader)
{
    tabledef_t& def = add(range_t(2, 2, 5, 4));
    // Another column's name in any case; a column keeps its own.
    EXPECT_FALSE(def.set_column_name(1, "column1"));
    EXPECT_EQ(last_message(), "The column name already exists in the table.");
    EXPECT_TRUE(def.set_column_name(0, "Column1"));
    // The table has three columns, so index 3 is past the last one.
    EXPECT_FALSE(def.set_column_name(3, "X"));
    EXPECT_EQ(last_message(), "The column index is out of range.");

    // Renaming column 0 from A to B frees A, so column 1 may take it, but B is now held by column
    // 0.
    EXPECT_TRUE(def.set_column_name(0, "A"));
    EXPECT_TRUE(def.set_column_name(0, "B"));
    EXPECT_TRUE(def.set_column_name(1, "A"));
    EXPECT_FALSE(def.set_column_name(2, "B"));
    // Header cells follow each rename; column 2 was never renamed, and adding the table wrote
    // nothing, so its cell stays empty.
    EXPECT_EQ(text(2, 2), "B");
    EXPECT_EQ(text(2, 3), "A");
    EXPECT_EQ(text(2, 4), "");
}

// A new column is named "column" plus one more than the largest number read after a "column"
// prefix in any letter case. The cases show that a leading blank or plus sign is read, trailing
// text after the digits is ignored, and a number too large is skipped. For example, "COLUMN 12"
// gives 12, so the next name is column13.
TEST_F(TableDef, AutomaticNamesCountPastTheLargestColumnNumber)
{
    const struct {
        std::initializer_list<const char*> names;
        const char* next;
    } cases[] = {
        {{"Column1", "Column2", "column7x"}, "column8"},
        {{"Col", "Columns", "Column"}, "column1"},
        {{"COLUMN 12", "column-40", "columnx9"}, "column13"},
        {{"column99999999999", "Column+3", "x"}, "column4"},
    };
    for (const auto& c : cases) {
        // A small fresh sheet per case keeps each set of names apart.
        Table sheet(xq::Rect<int64_t>{}, 100, 100);
        tabledef_t* def = sheet.get_tabledef_manager().add_tabledef(tabledef_type_enum::worksheet, "T",
                                                                   range_t(2, 2, 5, 4));
        ASSERT_NE(def, nullptr);
        std::deque<tabledef_column_t> columns = named(c.names);
        def->set_columns(columns);
        // Inserting one column at position 1 makes the table name it from the other columns'
        // names.
        def->insert_columns__(1, 1);
        EXPECT_EQ(def->get_column_name(1), c.next);
    }
}

namespace {

// Names as a new table gave them by trying each suffix in turn against every column: a header
// met before (ignoring letter case) takes the first number from 2 that is free, and a name made
// up never takes the text of a header still to come.
std::vector<std::string> names_by_trying(const std::vector<std::string>& headers)
{
    std::vector<std::string> names;
    // A name is taken if any earlier column's final name matches it ignoring case. A made-up name
    // is also taken if any later column's header text matches it.
    const auto taken = [&](const std::string& name, std::size_t at, bool made_up) {
        for (std::size_t i = 0; i < headers.size(); ++i)
            if ((i < at && xq::equal_ignoring_case(names[i], name)) ||
                (made_up && i > at && xq::equal_ignoring_case(headers[i], name)))
                return true;
        return false;
    };
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const bool typed = !headers[i].empty();
        const std::string base = typed ? headers[i] : "Column" + std::to_string(i + 1);
        std::string name = base;
        // Once a suffix is added the name counts as made up. With headers a, a, a2, a, column 1
        // finds "a" taken by column 0 and "a2" taken by column 2's header, so it ends as "a3".
        for (int suffix = 2; taken(name, i, !typed || suffix > 2); ++suffix)
            name = base + std::to_string(suffix);
        names.push_back(name);
    }
    return names;
}

// A table over as many columns as there are headers, named after them again at each call.
struct named_table {
    // A 100 by 100 sheet, with the table over rows 1 to 2 and columns 1 to width.
    Table sheet{xq::Rect<int64_t>{}, 100, 100};
    tabledef_t* def;

    explicit named_table(std::size_t width)
        : def(sheet.get_tabledef_manager().add_tabledef(tabledef_type_enum::worksheet, "T",
                                                        range_t(1, 1, 2, static_cast<int>(width))))
    {
    }
    // Renames every column after headers and reads the names back in column order.
    std::vector<std::string> names_after(const std::vector<std::string>& headers)
    {
        def->name_columns_after(headers);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < headers.size(); ++i)
            names.emplace_back(def->get_column_name(i));
        return names;
    }
};

} // namespace

TEST(TableColumnNames, RepeatedHeadersTakeTheFirstFreeSuffix)
{
    using names = std::vector<std::string>;
    const struct {
        names headers;
        names expected;
    } cases[] = {
        {{"a", "a", "a", "a"}, {"a", "a2", "a3", "a4"}},
        {{"Amount", "amount", "AMOUNT"}, {"Amount", "amount2", "AMOUNT3"}},
        {{"a", "a", "a2", "a"}, {"a", "a3", "a2", "a4"}},
        {{"a2", "a", "a", "a"}, {"a2", "a", "a3", "a4"}},
        {{"a", "a", "A2", "a2"}, {"a", "a3", "A2", "a22"}},
        {{"a", "a1", "a", "a1", "a"}, {"a", "a1", "a2", "a12", "a3"}},
        {{"", "Column1", "Column3", ""}, {"Column12", "Column1", "Column3", "Column4"}},
        {{"Column2", "", ""}, {"Column2", "Column22", "Column3"}},
        {{"", "column12", "Column1", ""}, {"Column13", "column12", "Column1", "Column4"}},
        {{"x", "", "x", "Column2"}, {"x", "Column22", "x2", "Column2"}},
        {{"x", "x", "x3", "x", "x3"}, {"x", "x2", "x3", "x4", "x32"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names_by_trying(c.headers), c.expected);
        // Each fixed case must match both the model and the real table.
        EXPECT_EQ(named_table(c.headers.size()).names_after(c.headers), c.expected);
    }
    // Every row of up to five headers drawn from texts that collide with each other's suffixed
    // and made-up names.
    const char* texts[] = {"", "a", "A", "a2", "A3", "a22", "Column1", "column3", "Column32"};
    // Nine texts give up to 9^5 = 59049 rows at width five.
    const std::size_t n = std::size(texts);
    for (std::size_t width = 1; width <= 5; ++width) {
        // One table per width serves every row, so each renaming starts from the names that the
        // previous row left.
        named_table table(width);
        std::size_t count = 1;
        for (std::size_t k = 0; k < width; ++k)
            count *= n;
        for (std::size_t pick = 0; pick < count; ++pick) {
            names headers;
            // The digits of pick in base n, least significant first, choose each header. With n =
            // 9 and pick = 10, the headers are "a" then "a".
            for (std::size_t k = 0, rest = pick; k < width; ++k, rest /= n)
                headers.emplace_back(texts[rest % n]);
            const names expected = names_by_trying(headers);
            ASSERT_EQ(table.names_after(headers), expected) << ::testing::PrintToString(headers);
        }
    }
}

TEST_F(TableDef, SetColumnsNeedsOneRecordPerSheetColumn)
{
    tabledef_t& def = add(range_t(2, 2, 5, 4));
    std::deque<tabledef_column_t> short_list = named({"X", "Y"});
    // Two records against three columns must throw mta_error, leaving the names and the caller's
    // list as they were.
    try {
        def.set_columns(short_list);
        FAIL() << "no exception";
    }
    catch (const xq::mta_error& e) {
        EXPECT_STREQ(e.what(), "The number of columns added does not match the number of columns in table.");
    }
    EXPECT_EQ(def.get_column_name(0), "Column1");
    EXPECT_EQ(short_list.size(), 2u);

    // Taken as given, ids included; the caller receives the previous list.
    std::deque<tabledef_column_t> list = named({"X", "Y", "Z"});
    def.set_columns(list);
    EXPECT_EQ(def.get_column_name(2), "Z");
    // The records are stored as given, so the id stays the default 0 that named left.
    EXPECT_EQ(def.get_column(2).id, 0u);
    // The list now holds the table's previous columns, so its front is Column1.
    EXPECT_EQ(list.front().name, "Column1");
    // Column 1 is now named Y, while column 0 may take Column1 again because no column holds it
    // any more.
    EXPECT_FALSE(def.set_column_name(0, "Y"));
    EXPECT_TRUE(def.set_column_name(0, "Column1"));
}

TEST_F(TableDef, TheTotalsRowIsWrittenShownOnceAndGivenBackWhenHidden)
{
    tabledef_t& def = add(range_t(2, 2, 5, 4));
    // Row 5 is the last data row. Rows 6 and 7 lie under the table, and column 5 lies beside it,
    // outside columns 2 to 4.
    table.set_string(5, 2, "data", false);
    table.set_string(6, 3, "under", false);
    table.set_string(7, 2, "below", false);
    table.set_string(6, 5, "beside", false);

    // The cells under the table move down to make room; the one beside it stays.
    def.set_display_totals_row(true);
    // Showing the totals row adds row 6 to the block and writes the label into the table's first
    // column.
    EXPECT_EQ(def.get_range().last.row, 6);
    EXPECT_TRUE(def.display_totals_row());
    EXPECT_EQ(text(6, 2), "Total");
    EXPECT_EQ(def.get_totals_row_label(), "Total");
    EXPECT_EQ(text(6, 3), "");
    EXPECT_EQ(text(7, 3), "under");
    EXPECT_EQ(text(8, 2), "below");
    EXPECT_EQ(text(6, 5), "beside");

    // Showing it again adds no second row.
    def.set_display_totals_row(true);
    EXPECT_EQ(def.get_range().last.row, 6);

    // Hiding it removes row 6, sets the totals count back to 0, and moves the cells that were
    // pushed down back up.
    def.set_display_totals_row(false);
    EXPECT_EQ(def.get_range().last.row, 5);
    EXPECT_EQ(def.get_total_count(), 0);
    EXPECT_EQ(text(6, 2), "");
    EXPECT_EQ(text(6, 3), "under");
    EXPECT_EQ(text(5, 2), "data");
    EXPECT_EQ(text(7, 2), "below");
    EXPECT_EQ(text(6, 5), "beside");

    // A label set while the row is hidden is the one written when it is shown again.
    def.set_totals_row_label("Sum");
    def.set_display_totals_row(true);
    EXPECT_EQ(text(6, 2), "Sum");
}

TEST_F(TableDef, TheTotalsRowOfATableAtTheBottomOfTheSheetIsRefused)
{
    // The block ends on the sheet's last row, so there is no row left for totals.
    tabledef_t& def = add(range_t(1048574, 1, 1048576, 2));
    def.set_display_totals_row(true);
    EXPECT_EQ(last_message(), "The row at the bottom of the table is already the largest row number.");
    EXPECT_FALSE(def.display_totals_row());
    EXPECT_EQ(def.get_range().last.row, 1048576);
    EXPECT_TRUE(def.get_totals_row_label().empty());
}

TEST_F(TableDef, ShiftHelpersKeepColumnIdsAndNameNewColumns)
{
    // Columns 3 to 5 hold ids 1 to 3, and sum goes on the column at index 1, id 2.
    tabledef_t& def = add(range_t(2, 3, 5, 5));
    def.set_totals_row_func(1, xq::mta::totals_row_func_enum::sum);
    def.set_totals_row_func(9, xq::mta::totals_row_func_enum::max);

    // Two columns at index 1 take the names column4 and column5, after the largest number 3, and
    // the next ids 4 and 5.
    def.insert_columns__(1, 2);
    EXPECT_EQ(def.get_range().last.col, 7);
    ASSERT_EQ(def.get_column_num(), 5u);
    EXPECT_EQ(def.get_column_name(1), "column4");
    EXPECT_EQ(def.get_column_name(2), "column5");
    // The cells have not moved yet: the table names the new header cells once they have.
    EXPECT_EQ(text(2, 4), "");
    def.write_column_names(1, 2);
    EXPECT_EQ(text(2, 4), "column4");
    EXPECT_EQ(text(2, 5), "column5");
    // The sum moved with its column from index 1 to index 3.
    EXPECT_EQ(def.get_totals_row_func(3), xq::mta::totals_row_func_enum::sum);
    EXPECT_EQ(def.get_column(1).id, 4);
    EXPECT_EQ(def.get_column(4).id, 3);

    // As the results show, this call removes positions 1 and 2, column4 and column5, so the block
    // ends at column 5 and Column2 with id 2 comes to index 1.
    def.delete_columns__(2, 1);
    EXPECT_EQ(def.get_range().last.col, 5);
    EXPECT_EQ(def.get_column_name(1), "Column2");
    EXPECT_EQ(def.get_column(1).id, 2);
    // Deleting column4 frees its name.
    EXPECT_TRUE(def.set_column_name(2, "column4"));

    // This call removes position 0, Column1, leaving two columns.
    def.delete_columns__(0, 0);
    EXPECT_EQ(def.get_column_num(), 2u);
    EXPECT_EQ(def.get_column_name(0), "Column2");

    // Taken together, these row helpers leave the block's last row at 5, where it started.
    def.insert_rows__(0, 3);
    def.delete_rows__(4, 3);
    def.delete_rows__(0, 0);
    EXPECT_EQ(def.get_range().last.row, 5);
}
