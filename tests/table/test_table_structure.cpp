/*
 * Checks a Table's state: the defaults of a new table, the checks on coordinates, cursor and name,
 * and column creation at and past the limits. It also covers ids and ownership of the document
 * access object, registration and the registry, locating a point in the grid, combining and
 * copying. Most tests use the fixture's full-sheet table. The fake document access records the
 * keys and group ids it is asked for and counts its destructions through the int it points at,
 * which shows when the table deletes it.
 */
#include <gtest/gtest.h>

#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "fake_doc_access.h"
#include "mta/table/cell/column.h"
#include "mta/table/defined_names.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/drawing/image/table_image.h"
#include "support/sheet_size.h"

using xq::mta::Table;
using table_test::fake_doc_access;

namespace {

struct TableStructure : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, sheet_rows, sheet_cols};
};

} // namespace

TEST_F(TableStructure, NewTableDefaults)
{
    EXPECT_EQ(table.get_id(), 0);
    EXPECT_FALSE(table.is_registered());
    EXPECT_TRUE(table.get_name().empty());
    // A new table puts its cursor on the first cell, starts its default sizes at the original
    // 190500 and 657225 EMU, has reference mode 1 without document access, and holds one column
    // and one row-attribute run.
    EXPECT_EQ(table.get_cursor(), xq::coord_t(1, 1));
    EXPECT_EQ(table.get_default_style_id(), 0);
    EXPECT_EQ(table.get_default_row_height(), 190500);
    EXPECT_EQ(table.get_default_col_width(), 657225);
    EXPECT_EQ(Table::original_height(), 190500);
    EXPECT_EQ(Table::original_width(), 657225);
    EXPECT_EQ(table.formula_ref_mode(), 1);
    EXPECT_EQ(table.columns().size(), 1u);
    EXPECT_EQ(table.row_attrs().size(), 1u);
    // An unregistered table works with managers of its own.
    EXPECT_NE(table.get_style_manager(), nullptr);
    EXPECT_NE(table.get_defined_name_manager(), nullptr);
    EXPECT_NE(table.get_image_manager(), nullptr);
}

TEST(TableCoordinates, ValidityFollowsTheCounts)
{
    Table small(xq::Rect<int64_t>{}, 10, 5);
    struct {
        int64_t row, col;
        bool valid;
    } const cases[] = {
        {0, 1, false}, {1, 1, true}, {10, 5, true}, {11, 1, false}, {1, 0, false}, {1, 6, false}, {-1, -1, false},
    };
    // Rows 1 to 10 and columns 1 to 5 are valid; zero, negative values and one past the count are
    // not.
    for (const auto& c : cases)
        EXPECT_EQ(small.valid_coord(c.row, c.col), c.valid) << c.row << "," << c.col;

    Table sheet(xq::Rect<int64_t>{}, sheet_rows, sheet_cols);
    EXPECT_TRUE(sheet.valid_row(sheet_rows));
    EXPECT_FALSE(sheet.valid_row(sheet_rows + 1));
    // The range from (10,5) to (1,1) lies inside the 10 by 5 table; one reaching row 11 does not.
    EXPECT_TRUE(small.valid_range(xq::range_t(10, 5, 1, 1)));
    EXPECT_FALSE(small.valid_range(xq::range_t(1, 1, 11, 1)));
}

TEST_F(TableStructure, CursorAndNameIgnoreBadInput)
{
    // Only the first call is in range; the later ones and the empty name leave the earlier values.
    table.set_cur_rc(5, 7);
    table.set_cur_rc(0, 3);
    table.set_cur_rc(2, sheet_cols + 1);
    EXPECT_EQ(table.get_cursor(), xq::coord_t(5, 7));

    table.set_name("Data");
    table.set_name("");
    EXPECT_EQ(table.get_name(), "Data");
}

TEST_F(TableStructure, ColumnOutsideTheLimitsThrowsAndReleasesTheMutex)
{
    // Columns past the sheet and column 0 throw xq::mta_error with this fatal text.
    try {
        table.create_column_if_not_exists(sheet_cols + 1);
        FAIL() << "no exception";
    } catch (const xq::mta_error& e) {
        EXPECT_STREQ(e.what(), "fatal error: column out of range.");
    }
    EXPECT_THROW(table.create_column_if_not_exists(0), xq::mta_error);
    // The lock was released: creating a column takes it again.
    xq::mta::Column& col = table.create_column_if_not_exists(4);
    // Creating column 4 brings the count to four, so columns 1 to 4 exist; asking for column 2
    // afterwards adds none.
    EXPECT_EQ(table.columns().size(), 4u);
    EXPECT_EQ(&col, table.columns().get_column(4));
    table.create_column_if_not_exists(2);
    EXPECT_EQ(table.columns().size(), 4u);
}

TEST_F(TableStructure, TableIdWithAndWithoutDocumentAccess)
{
    int32_t id = 99;
    // Without a file name the call succeeds with id 0; with one but no document access it fails
    // and leaves the id alone.
    EXPECT_TRUE(table.get_table_id(id, "Name", "Sheet", ""));
    EXPECT_EQ(id, 0);
    id = 99;
    EXPECT_FALSE(table.get_table_id(id, "Name", "Sheet", "book.xlsx"));
    EXPECT_EQ(id, 99);

    // The table takes the raw pointer and deletes it later, as the ownership tests show.
    auto* access = new fake_doc_access;
    table.set_doc_model_access(access);
    EXPECT_TRUE(table.get_table_id(id, "Name", "Sheet", "book.xlsx"));
    // Through the access, each new external key gets the next negative id, -1 then -2; an empty
    // file name still gives 0.
    EXPECT_EQ(id, -1);
    ASSERT_EQ(access->ext_keys.size(), 1u);
    // The key goes to the document as (file, sheet, name).
    EXPECT_EQ(access->ext_keys[0], std::make_tuple(std::string("book.xlsx"), std::string("Sheet"), std::string("Name")));
    EXPECT_TRUE(table.get_table_id(id, "Other", "Sheet", "book.xlsx"));
    EXPECT_EQ(id, -2);
    EXPECT_TRUE(table.get_table_id(id, "Name", "Sheet", ""));
    EXPECT_EQ(id, 0);
}

TEST_F(TableStructure, DocumentAccessIsOwnedAndAnswersForTheTable)
{
    int destroyed = 0;
    auto* first = new fake_doc_access(&destroyed);
    first->ref_mode = 4;
    table.set_doc_model_access(first);
    EXPECT_EQ(table.get_doc_model_access(), first);
    EXPECT_EQ(table.formula_ref_mode(), 4);
    // After registering, the group name is asked of the access object with the table's id.
    table.Register(1, 1001);
    EXPECT_EQ(table.get_group_name(), "Sheet1");
    EXPECT_EQ(first->asked_groups, std::vector<int32_t>{table.get_id()});

    // Replacing the access deletes the old one; null deletes the current one and brings the
    // reference mode back to 1.
    table.set_doc_model_access(new fake_doc_access(&destroyed));
    EXPECT_EQ(destroyed, 1);
    table.set_doc_model_access(nullptr);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(table.formula_ref_mode(), 1);
}

TEST(TableLifetime, DestructionDeletesTheDocumentAccessAndLeavesTheRegistry)
{
    int destroyed = 0;
    int32_t id = 0;
    {
        Table table(xq::Rect<int64_t>{}, sheet_rows, sheet_cols);
        table.set_doc_model_access(new fake_doc_access(&destroyed));
        table.Register(1, 1002);
        id = table.get_id();
        // A registered table is found by its id until it is destroyed, and destruction also
        // deletes its access.
        EXPECT_EQ(Table::get_table(id), &table);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Table::get_table(id), nullptr);
}

TEST_F(TableStructure, LocateCellWalksTheDefaultSizes)
{
    const auto origin = table.locate_cell({0, 0});
    EXPECT_EQ(origin.row.index, 0);
    EXPECT_EQ(origin.col.index, 0);
    EXPECT_EQ(origin.row.remainder, 0);

    // 2.5 default rows down and 3 default columns plus 10 EMU across.
    const auto at = table.locate_cell({3 * 657225 + 10, 2 * 190500 + 95250});
    // Two row heights plus half a row land in row 3 with 95250 EMU left; three column widths plus
    // 10 land in column 4 with 10 left, while the origin gives index 0 for both.
    EXPECT_EQ(at.row.index, 3);
    EXPECT_EQ(at.row.remainder, 95250);
    EXPECT_EQ(at.col.index, 4);
    EXPECT_EQ(at.col.remainder, 10);
}

TEST_F(TableStructure, CombineGivesNothing)
{
    Table other(xq::Rect<int64_t>{100, 100, 50, 50}, 10, 10);
    table.set_rect({0, 0, 10, 10});
    // combine gives null both for two tables and for an empty list.
    EXPECT_EQ(Table::combine({&table, &other}), nullptr);
    EXPECT_EQ(Table::combine({}), nullptr);
}

TEST_F(TableStructure, CopyKeepsTheGridOnly)
{
    table.create_column_if_not_exists(3).cells().set(4, 2.5);
    table.columns().get_column(3)->set_style_id(5, 7);
    table.get_row_outline().set_level__(3, 5, 1);
    table.get_hyperlink_manager().add_link__(xq::range_t(1, 1, 1, 1), "B3", false, false);
    table.set_name("Source");
    table.set_cur_rc(4, 4);
    table.set_rect({1, 2, 3, 4});
    table.Register(1, 1003);

    // The copy takes the columns with their cells and styles, the row outline and the hyperlinks,
    // but not the id, registration, name, cursor, rect or managers.
    Table copy(table);
    EXPECT_EQ(copy.columns().size(), 3u);
    EXPECT_EQ(copy.columns().get_column(3)->cells().get<double>(4), 2.5);
    EXPECT_EQ(copy.columns().get_column(3)->get_style_id(5), 7);
    bool collapsed = false;
    EXPECT_EQ(copy.get_row_outline().get_level(4, collapsed), 1);
    EXPECT_EQ(copy.get_hyperlink_manager().size(), 1u);

    EXPECT_EQ(copy.get_id(), 0);
    EXPECT_FALSE(copy.is_registered());
    EXPECT_TRUE(copy.get_name().empty());
    EXPECT_EQ(copy.get_cursor(), xq::coord_t(1, 1));
    EXPECT_EQ(copy.get_rect(), (xq::Rect<int64_t>{}));
    EXPECT_EQ(copy.get_style_manager(), nullptr);
    EXPECT_EQ(copy.get_defined_name_manager(), nullptr);
    EXPECT_EQ(copy.get_image_manager(), nullptr);
    // The copied cells belong to the copy: writing one leaves the source alone.
    copy.create_column_if_not_exists(3).cells().set(4, 9.0);
    EXPECT_EQ(table.columns().get_column(3)->cells().get<double>(4), 2.5);
}
