/*
 * Loads workbook files from the test data folder and checks that pictures, table definitions and
 * cell comments end up on the worktables of their worksheets. It also checks that a picture added
 * to a blank document is saved as a PNG media entry. The loaded helper loads one file into a
 * managed_document. It then walks the workbook part's children, keeping the worktable component of
 * each worksheet in workbook order, and each test reads its features from those worktables. The
 * picture test compares the loaded bytes with the entry read straight from the archive, so the
 * loader is checked against the raw file and not against itself.
 */
#include "document/document_support.h"

#include <cstring>
#include <string>
#include <vector>

#include "mta/table/comment.h"
#include "support/picture_bytes.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "mta/table/utils/drawing/image/table_image.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/part.h"

using document_test::managed_document;

// Pictures, tables and comments of real files arrive on their worktables when the whole
// package is loaded.
namespace {

using namespace document_test::kinds;

// Holds the document for the whole test. The worktable pointers it hands out come from parts of
// doc, so a test keeps this object alive while it uses them.
struct loaded {
    managed_document doc;

    // The path is the data folder macro joined with the file name. The second argument, false, is
    // the same one every load in these tests passes.
    explicit loaded(const char* name) { doc.load((std::string(XQ_TEST_DATA_DIR) + "/" + name).c_str(), false); }

    // The worktables of the worksheets, in the order the workbook lists them.
    std::vector<xq::worktable_t*> worktables()
    {
        // Only worksheet children of the workbook are searched, so other workbook children add
        // nothing. A sheet without a worktable child adds nothing, and one with several adds each
        // of them.
        std::vector<xq::worktable_t*> found;
        for (const auto& sheet : doc.get_workbook_part()->get_child_parts())
            if (sheet->get_kind() == worksheet_kind)
                for (const auto& child : sheet->get_child_parts())
                    if (child->get_kind() == worktable_kind)
                        found.push_back(static_cast<xq::worktable_t*>(child->get_component()));
        // The kind check above is what the static_cast to worktable_t relies on.
        return found;
    }
};

} // namespace

TEST(LoadedSheetFeatures, PictureOfOpenpyxl)
{
    loaded file("opx-image.xlsx");
    const auto tables = file.worktables();
    // The fixture has one worksheet, so index 0 is its only worktable.
    ASSERT_EQ(tables.size(), 1u);
    const xq::worktable_t& table = *tables[0];
    const auto& images = *table.get_image_manager();
    // Images are counted per worktable id on the manager reached through the table, so the table's
    // own id selects its pictures.
    ASSERT_EQ(images.image_count(table.get_id()), 1u);
    // -1 is only a starting value. The lookup by index fills in the found image's id, and
    // get_anchor_cell then uses it.
    xq::image_id_t id = -1;
    const xq::mta::image::table_image_t* placed = images.get_table_image_by_index(table.get_id(), 0, &id);
    ASSERT_NE(placed, nullptr);
    // A one-cell anchor keeps a size of its own (cx, cy) next to its anchor cell, which the next
    // checks read.
    EXPECT_EQ(placed->anchor_type, xq::mta::image::image_anchor_type_enum::one_cell);
    EXPECT_EQ(images.get_anchor_cell(id), xq::coord_t(2, 2));
    EXPECT_EQ(placed->one_cell.cx, 32);
    EXPECT_EQ(placed->one_cell.cy, 32);

    // The archive is opened a second time to read the media entry's raw bytes, independent of the
    // loader.
    xq::zip_archive zip;
    zip.open_zip_file(std::string(XQ_TEST_DATA_DIR) + "/opx-image.xlsx");
    const std::vector<char> media = zip.read_entry("xl/media/image1.png");
    // The size is asserted before memcmp so that memcmp never reads past the shorter buffer.
    ASSERT_EQ(placed->image->get_data_size(), media.size());
    EXPECT_EQ(std::memcmp(placed->image->get_data(), media.data(), media.size()), 0);
}

TEST(LoadedSheetFeatures, TablesOfOpenpyxl)
{
    loaded file("opx-table.xlsx");
    const auto tables = file.worktables();
    ASSERT_EQ(tables.size(), 1u);
    const auto& manager = tables[0]->get_tabledef_manager();
    // Both table definitions sit on the one worktable and are looked up by name.
    ASSERT_EQ(manager.size(), 2u);
    const xq::mta::tabledef_t* sales = manager.get_tabledef("Sales");
    ASSERT_NE(sales, nullptr);
    // The range is compared in the text form that to_string prints.
    EXPECT_EQ(sales->get_range().to_string(), "(1,1,6,4)");
    EXPECT_EQ(sales->get_header_count(), 1);
    EXPECT_EQ(sales->get_total_count(), 1);
    EXPECT_EQ(sales->get_style_name(), "TableStyleMedium9");
    // The loop below indexes four entries, so the column count is asserted first to keep
    // get_column_name and get_totals_row_func in range.
    ASSERT_EQ(sales->get_column_num(), 4u);
    using func = xq::mta::totals_row_func_enum;
    const char* names[] = {"Region", "Q1", "Q2", "Total"};
    // Entry i of names and functions belongs to column i. The first column has no totals function.
    const func functions[] = {func::none, func::sum, func::average, func::sum};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sales->get_column_name(i), names[i]);
        EXPECT_EQ(sales->get_totals_row_func(i), functions[i]);
    }
    // The first column, having no function, carries a label in the totals row instead.
    EXPECT_EQ(sales->get_column(0).totalsRowLabel, "Total");

    const xq::mta::tabledef_t* plain = manager.get_tabledef("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->get_range().to_string(), "(1,6,4,7)");
    ASSERT_EQ(plain->get_column_num(), 2u);
    EXPECT_EQ(plain->get_column_name(0), "Key");
    EXPECT_EQ(plain->get_column_name(1), "Value");
    EXPECT_EQ(plain->get_style_name(), "TableStyleLight1");
    // Besides its name, the style's row-stripe flag is read, and it is off for this table.
    EXPECT_FALSE(plain->get_style_info().showRowStripes);
}

TEST(LoadedSheetFeatures, CommentsOfOpenpyxl)
{
    loaded file("opx-names-links-comments.xlsx");
    const auto tables = file.worktables();
    // The two worksheets give two worktables, and each keeps its own comments.
    ASSERT_EQ(tables.size(), 2u);
    const auto& main = tables[0]->get_comments();
    // Comments are looked up by row and column. The fixture's text for the second sheet shows that
    // (1, 1) is A1.
    EXPECT_EQ(main.get_text(1, 1), "A plain note");
    EXPECT_EQ(main.get_author(1, 1), "Author One");
    // A line break, non-Latin text and a character outside the basic plane must all come back
    // unchanged, as must the accented author below.
    EXPECT_EQ(main.get_text(2, 2), "Multi-line note\nsecond line 日本語 😀");
    EXPECT_EQ(main.get_author(2, 2), "Réviseur");
    const auto& other = tables[1]->get_comments();
    EXPECT_EQ(other.get_text(1, 1), "note on Other!A1");
    EXPECT_EQ(other.get_author(1, 1), "Author Two");
}

TEST(SavedPictures, PictureAddedToANewDocumentIsAPngMediaFile)
{
    zip_test::scratch_dir dir;
    managed_document doc;
    ASSERT_TRUE(doc.create_blank_document());
    // A blank document has a workbook to which a worksheet and a worktable are added by hand, so
    // nothing is loaded from a file.
    xq::worktable_t* table = doc.get_workbook()->add_worksheet("A", UINT64_MAX)->add_worktable({0, 0, 0, 0});
    // A 4 by 4 PNG built in memory serves as the picture bytes.
    const std::vector<unsigned char> picture = picture_test::png(4, 4);
    // A return value above zero is taken as the picture having been added.
    ASSERT_GT(table->add_mem_image_with_one_cell(picture.data(), static_cast<std::uint32_t>(picture.size()), 2, 2, 0,
                                                 0, 1.0, 0, 0, nullptr),
              0);
    const auto path = dir.path / "picture.xlsx";
    doc.save(path.string().c_str(), xq::file_format_enum::standard_package);

    // The saved package is opened again to look at its entries directly.
    document_test::saved_package saved(path);
    ASSERT_TRUE(saved.has("xl/media/image1.png"));
    // The media entry must hold exactly the bytes that were added.
    EXPECT_EQ(saved.text("xl/media/image1.png"), std::string(picture.begin(), picture.end()));
    // The png extension must have a Default content type in the saved package.
    EXPECT_NE(saved.text("[Content_Types].xml").find(R"(<Default Extension="png" ContentType="image/png"/>)"),
              std::string::npos);
}
