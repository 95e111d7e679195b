/*
 * Tests the root that create_blank_document builds: a single workbook part whose children are a
 * styles part and a shared string part, with a workbook that points back at the document. The
 * tests also check that a repeat call reuses every part, that workbook and document read and write
 * one shared file format, and that get_worksheet_name finds a sheet through a table id.
 */
#include "document/document_support.h"

#include <set>

#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/workbook_style.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/internal/include/workbook_styles_part.h"
#include "xqsheet/parts/part.h"

using document_test::managed_document;
using xq::file_format_enum;

TEST(DocumentRoot, BlankDocumentHoldsWorkbookStylesAndStringsOnly)
{
    managed_document doc;
    ASSERT_TRUE(doc.create_blank_document());
    xq::xml_part_t* workbook_part = doc.get_workbook_part();
    ASSERT_NE(workbook_part, nullptr);
    EXPECT_EQ(workbook_part->get_kind(), xq::workbook_part_t::kind);
    // The root container holds the workbook part and nothing else.
    EXPECT_EQ(doc.root_container().size(), 1u);

    std::set<int> kinds;
    for (const auto& child : workbook_part->get_child_parts())
        kinds.insert(child->get_kind());
    // The child kinds are exactly styles and shared strings; the size check after the second call
    // rules out duplicates.
    EXPECT_EQ(kinds, (std::set<int>{xq::workbook_styles_part_t::kind, xq::shared_string_table_part_t::kind}));

    xq::workbook_t* workbook = doc.get_workbook();
    EXPECT_EQ(workbook->get_document(), &doc);
    EXPECT_EQ(workbook_part->get_document(), &doc);
    EXPECT_EQ(workbook->get_worksheet_count(), 0u);
    xq::workbook_style_t* styles = workbook->get_workbook_styles();
    xq::shared_string_table_t* strings = workbook->get_shared_string_table();
    ASSERT_NE(styles, nullptr);
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(doc.get_file_format(), file_format_enum::grid_entity);

    // A second call finds every kind already in place.
    ASSERT_TRUE(doc.create_blank_document());
    EXPECT_EQ(doc.get_workbook_part(), workbook_part);
    EXPECT_EQ(doc.root_container().size(), 1u);
    EXPECT_EQ(workbook_part->get_child_parts().size(), 2u);
    EXPECT_EQ(workbook->get_workbook_styles(), styles);
    EXPECT_EQ(workbook->get_shared_string_table(), strings);
    EXPECT_EQ(doc.get_ref_mode(), 3);
}

TEST(DocumentRoot, WorkbookSharesTheDocumentsFormat)
{
    managed_document doc;
    ASSERT_TRUE(doc.create_blank_document());
    xq::workbook_t* workbook = doc.get_workbook();
    EXPECT_EQ(workbook->get_file_format(), file_format_enum::grid_entity);
    // A change made on either side shows on the other, in both directions.
    workbook->set_file_format(file_format_enum::standard_package);
    EXPECT_EQ(doc.get_file_format(), file_format_enum::standard_package);
    doc.set_file_format(file_format_enum::unknown);
    EXPECT_EQ(workbook->get_file_format(), file_format_enum::unknown);
}

TEST(DocumentRoot, WorksheetNameByTableId)
{
    managed_document doc;
    ASSERT_TRUE(doc.create_blank_document());
    xq::workbook_t* workbook = doc.get_workbook();
    // UINT64_MAX is passed as the position argument for both sheets.
    xq::worksheet_t* first = workbook->add_worksheet("First", UINT64_MAX);
    xq::worksheet_t* second = workbook->add_worksheet("Second", UINT64_MAX);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const xq::worktable_t* one = first->add_worktable({0, 0, 0, 0});
    const xq::worktable_t* two = second->add_worktable({0, 0, 0, 0});
    // Tables carry their sheet's name once the sheet names them.
    first->set_table_name__("First");
    second->set_table_name__("Second");
    ASSERT_NE(one->get_id(), two->get_id());
    EXPECT_EQ(doc.get_worksheet_name(two->get_id()), "Second");
    EXPECT_EQ(doc.get_worksheet_name(one->get_id()), "First");
    // An id no table has gives an empty name rather than an error.
    EXPECT_EQ(doc.get_worksheet_name(-12345), "");
}
