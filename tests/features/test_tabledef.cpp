#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "common/include/general_error.h"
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

struct TableDef : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, 1048576, 16384};

    tabledef_t& add(const range_t& range, const char* name = "T")
    {
        tabledef_t* def = table.get_tabledef_manager().add_tabledef(tabledef_type_enum::worksheet, name, range);
        EXPECT_NE(def, nullptr) << last_message();
        return *def;
    }
    std::string text(int row, int col) const { return std::string(xq::mta::cell_t(table, row, col).get_text()); }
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
    const tabledef_t fresh(table);
    const xq::mta::tabledef_attr_t attr = fresh.get_attr();
    for (int32_t id : {attr.id, attr.connectionId, attr.dataDxfId, attr.tableBorderDxfId, attr.headerRowDxfId,
                       attr.headerRowBorderDxfId, attr.totalsRowDxfId, attr.totalsRowBorderDxfId})
        EXPECT_EQ(id, -1);
    EXPECT_EQ(attr.headerRowCount, 1);
    EXPECT_EQ(attr.totalsRowCount, 0);
    EXPECT_EQ(fresh.get_range(), range_t());
    EXPECT_EQ(fresh.get_column_num(), 0u);

    const tabledef_t& def = add(range_t(2, 2, 5, 4));
    const xq::mta::tabledef_style_info_t style = def.get_style_info();
    EXPECT_EQ(style.name, "TableStyleMedium2");
    EXPECT_TRUE(style.showRowStripes);
    EXPECT_FALSE(style.showColumnStripes || style.showFirstColumn || style.showLastColumn);
    EXPECT_EQ(def.get_data_cell_style(), "");
    EXPECT_EQ(def.get_header_range(), range_t(xq::ref_t(0, 2, 2), xq::ref_t(0, 2, 4)));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(def.get_column(i).id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(def.get_column_name(i), "Column" + std::to_string(i + 1));
        // The caller writes the names into the header cells.
        EXPECT_EQ(text(2, 2 + static_cast<int>(i)), "");
    }
    const tabledef_column_t beyond = def.get_column(99);
    EXPECT_EQ(beyond.id, -1);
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
    EXPECT_EQ(last_message(), "No such table style: Fancy");
    EXPECT_EQ(def.get_style_name(), "TableStyleMedium2");
    EXPECT_TRUE(def.row_strips());
    EXPECT_FALSE(def.get_style_info().showLastColumn);

    info.name = "TableStyleDark11";
    def.set_style_info(info);
    EXPECT_EQ(def.get_style_name(), "TableStyleDark11");
    EXPECT_FALSE(def.row_strips());
    EXPECT_TRUE(def.get_style_info().showLastColumn);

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
    def.set_total_count(2);
    def.set_header_count(5);
    EXPECT_EQ(def.get_total_count(), 0);
    EXPECT_EQ(def.get_header_count(), 1);
    def.set_header_count(0);
    EXPECT_EQ(def.get_header_count(), 0);

    xq::mta::tabledef_attr_t attr;
    attr.totalsRowCount = 3;
    def.set_attr(attr);
    EXPECT_EQ(def.get_total_count(), 3);
    EXPECT_EQ(def.get_range(), range_t(xq::ref_t(0, 2, 2), xq::ref_t(0, 5, 4)));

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
    EXPECT_FALSE(def.set_column_name(3, "X"));
    EXPECT_EQ(last_message(), "The column index is out of range.");

    EXPECT_TRUE(def.set_column_name(0, "A"));
    EXPECT_TRUE(def.set_column_name(0, "B"));
    EXPECT_TRUE(def.set_column_name(1, "A"));
    EXPECT_FALSE(def.set_column_name(2, "B"));
    EXPECT_EQ(text(2, 2), "B");
    EXPECT_EQ(text(2, 3), "A");
    EXPECT_EQ(text(2, 4), "");
}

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
        Table sheet(xq::Rect<int64_t>{}, 100, 100);
        tabledef_t* def = sheet.get_tabledef_manager().add_tabledef(tabledef_type_enum::worksheet, "T",
                                                                   range_t(2, 2, 5, 4));
        ASSERT_NE(def, nullptr);
        std::deque<tabledef_column_t> columns = named(c.names);
        def->set_columns(columns);
        def->insert_columns__(1, 1);
        EXPECT_EQ(def->get_column_name(1), c.next);
        EXPECT_EQ(xq::mta::cell_t(sheet, 2, 3).get_text(), c.next);
    }
}

TEST_F(TableDef, SetColumnsNeedsOneRecordPerSheetColumn)
{
    tabledef_t& def = add(range_t(2, 2, 5, 4));
    std::deque<tabledef_column_t> short_list = named({"X", "Y"});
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
    EXPECT_EQ(def.get_column(2).id, -1);
    EXPECT_EQ(list.front().name, "Column1");
    EXPECT_FALSE(def.set_column_name(0, "Y"));
    EXPECT_TRUE(def.set_column_name(0, "Column1"));
}

TEST_F(TableDef, TheTotalsRowIsWrittenShownOnceAndClearedWhenHidden)
{
    tabledef_t& def = add(range_t(2, 2, 5, 4));
    table.set_string(5, 2, "data", false);
    table.set_string(6, 3, "beside", false);
    table.set_string(7, 2, "below", false);

    def.set_display_totals_row(true);
    EXPECT_EQ(def.get_range().last.row, 6);
    EXPECT_TRUE(def.display_totals_row());
    EXPECT_EQ(text(6, 2), "Total");
    EXPECT_EQ(def.get_totals_row_label(), "Total");
    EXPECT_EQ(text(6, 3), "beside");

    def.set_display_totals_row(true);
    EXPECT_EQ(def.get_range().last.row, 6);

    def.set_display_totals_row(false);
    EXPECT_EQ(def.get_range().last.row, 5);
    EXPECT_EQ(def.get_total_count(), 0);
    EXPECT_EQ(text(6, 2), "");
    EXPECT_EQ(text(6, 3), "");
    EXPECT_EQ(text(5, 2), "data");
    EXPECT_EQ(text(7, 2), "below");

    def.set_totals_row_label("Sum");
    def.set_display_totals_row(true);
    EXPECT_EQ(text(6, 2), "Sum");
}

TEST_F(TableDef, TheTotalsRowOfATableAtTheBottomOfTheSheetIsRefused)
{
    tabledef_t& def = add(range_t(1048574, 1, 1048576, 2));
    def.set_display_totals_row(true);
    EXPECT_EQ(last_message(), "The row at the bottom of the table is already the largest row number.");
    EXPECT_FALSE(def.display_totals_row());
    EXPECT_EQ(def.get_range().last.row, 1048576);
    EXPECT_TRUE(def.get_totals_row_label().empty());
}

TEST_F(TableDef, ShiftHelpersRenumberAndRenameColumns)
{
    tabledef_t& def = add(range_t(2, 3, 5, 5));
    def.set_totals_row_func(1, xq::mta::totals_row_func_enum::sum);
    def.set_totals_row_func(9, xq::mta::totals_row_func_enum::max);

    def.insert_columns__(1, 2);
    EXPECT_EQ(def.get_range().last.col, 7);
    ASSERT_EQ(def.get_column_num(), 5u);
    EXPECT_EQ(def.get_column_name(1), "column4");
    EXPECT_EQ(def.get_column_name(2), "column5");
    EXPECT_EQ(text(2, 4), "column4");
    EXPECT_EQ(text(2, 5), "column5");
    EXPECT_EQ(def.get_totals_row_func(3), xq::mta::totals_row_func_enum::sum);
    EXPECT_EQ(def.get_column(4).id, 5);

    def.delete_columns__(2, 1);
    EXPECT_EQ(def.get_range().last.col, 5);
    EXPECT_EQ(def.get_column_name(1), "Column2");
    EXPECT_EQ(def.get_column(1).id, 2);
    EXPECT_TRUE(def.set_column_name(2, "column4"));

    def.delete_columns__(0, 0);
    EXPECT_EQ(def.get_column_num(), 2u);
    EXPECT_EQ(def.get_column_name(0), "Column2");

    def.insert_rows__(0, 3);
    def.delete_rows__(4, 3);
    def.delete_rows__(0, 0);
    EXPECT_EQ(def.get_range().last.row, 5);
}
