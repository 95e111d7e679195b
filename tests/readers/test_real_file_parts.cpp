/*
 * Feeds entries of sample workbooks, pulled out by entry_of, into parts attached to a fresh
 * sheet_parts, then checks what reached sheet.table through its image, table-definition and
 * comment managers. Each part is added by type and relationship id and filled with feed_part. The
 * picture test also builds the drawing's image child itself and hands it back with
 * handle_readin_subpart, since the picture bytes come from a separate media entry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mta/table/comment.h"
#include "mta/table/utils/drawing/image/table_image.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "readers_support.h"
#include "sheet_parts.h"
#include "xqsheet/parts/internal/include/image_part.h"

// The drawing, table and comments parts of files that other programs wrote, each read into a
// worktable the way a load hands them over.
namespace {

using readers_test::entry_of;
using readers_test::sheet_parts;
using xq::mta::totals_row_func_enum;

} // namespace

TEST(RealFileParts, OpenpyxlPictureIsPlacedAtB2)
{
    sheet_parts sheet;
    xq::xml_part_t* drawing = sheet.add("drawing", "rId1");
    feed_part(*drawing, entry_of("opx-image.xlsx", "xl/drawings/drawing1.xml"));
    const std::string media = entry_of("opx-image.xlsx", "xl/media/image1.png");
    // The child is registered under the image relationship type and rId1, and gets the bytes of
    // image1.png before the drawing takes it in.
    auto* image = static_cast<xq::image_part_t*>(
        drawing->create_child_part("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image", "rId1"));
    image->set_image_data(media.data(), static_cast<std::uint32_t>(media.size()));
    drawing->handle_readin_subpart(*image);

    const auto& images = *sheet.table.get_image_manager();
    ASSERT_EQ(images.image_count(sheet.table.get_id()), 1u);
    // The -1 is overwritten through the pointer argument with the id of the placed image.
    xq::image_id_t id = -1;
    const xq::mta::image::table_image_t* placed = images.get_table_image_by_index(sheet.table.get_id(), 0, &id);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->anchor_type, xq::mta::image::image_anchor_type_enum::one_cell);
    // Row 2 and column 2 are the cell B2 in the test's name, and the one-cell extent has cx and cy
    // both 32.
    EXPECT_EQ(images.get_anchor_cell(id), xq::coord_t(2, 2));
    EXPECT_EQ(placed->one_cell.cx, 32);
    EXPECT_EQ(placed->one_cell.cy, 32);
    // The image part knows the id given to its picture, and the stored bytes match the media entry
    // byte for byte.
    EXPECT_TRUE(image->has_image_id(id));
    ASSERT_EQ(placed->image->get_data_size(), media.size());
    EXPECT_EQ(std::memcmp(placed->image->get_data(), media.data(), media.size()), 0);
}

TEST(RealFileParts, OpenpyxlTables)
{
    sheet_parts sheet;
    feed_part(*sheet.add("table", "rId1"), entry_of("opx-table.xlsx", "xl/tables/table1.xml"));
    feed_part(*sheet.add("table", "rId2"), entry_of("opx-table.xlsx", "xl/tables/table2.xml"));
    const auto& manager = sheet.table.get_tabledef_manager();

    // Tables from both parts are looked up by name; Sales has a header row, a totals row and four
    // columns with their totals functions.
    const xq::mta::tabledef_t* sales = manager.get_tabledef("Sales");
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->get_range().to_string(), "(1,1,6,4)");
    EXPECT_EQ(sales->get_header_count(), 1);
    EXPECT_EQ(sales->get_total_count(), 1);
    EXPECT_EQ(sales->get_style_name(), "TableStyleMedium9");
    ASSERT_EQ(sales->get_column_num(), 4u);
    const char* names[] = {"Region", "Q1", "Q2", "Total"};
    const totals_row_func_enum functions[] = {totals_row_func_enum::none, totals_row_func_enum::sum,
                                              totals_row_func_enum::average, totals_row_func_enum::sum};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sales->get_column_name(i), names[i]);
        EXPECT_EQ(sales->get_totals_row_func(i), functions[i]);
    }
    // The first column has no totals function yet carries the label Total.
    EXPECT_EQ(sales->get_column(0).totalsRowLabel, "Total");

    const xq::mta::tabledef_t* plain = manager.get_tabledef("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->get_range().to_string(), "(1,6,4,7)");
    ASSERT_EQ(plain->get_column_num(), 2u);
    EXPECT_EQ(plain->get_column_name(0), "Key");
    EXPECT_EQ(plain->get_column_name(1), "Value");
    EXPECT_EQ(plain->get_style_name(), "TableStyleLight1");
    EXPECT_FALSE(plain->get_style_info().showRowStripes);
}

TEST(RealFileParts, OpenpyxlComments)
{
    struct note {
        const char* entry;
        std::int32_t row;
        std::int32_t col;
        const char* text;
        const char* author;
    };
    const note notes[] = {
        {"xl/comments/comment1.xml", 1, 1, "A plain note", "Author One"},
        {"xl/comments/comment1.xml", 2, 2, "Multi-line note\nsecond line 日本語 😀", "Réviseur"},
        {"xl/comments/comment2.xml", 1, 1, "note on Other!A1", "Author Two"},
    };
    // A fresh sheet per note reads each comments part on its own; comment1 is read twice, for two
    // notes, one of them with a line break and non-ASCII text.
    for (const auto& n : notes) {
        sheet_parts sheet;
        feed_part(*sheet.add("comments", "rId1"), entry_of("opx-names-links-comments.xlsx", n.entry));
        EXPECT_EQ(sheet.table.get_comments().get_text(n.row, n.col), n.text);
        EXPECT_EQ(sheet.table.get_comments().get_author(n.row, n.col), n.author);
    }
}
