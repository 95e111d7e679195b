/*
 * Checks create_output_resolver. In the grid_entity format it gives a part no output handler. In
 * standard_package it gives each writable kind the writer class of its own kind, compared by
 * dynamic type. Printer settings have a writer here although they get no reader. The workbook and
 * worktable are checked apart because package_tree makes them itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "package_support.h"
#include "xqsheet/parts/output_handler.h"
#include "xqsheet/xml/xl_xml/writers/drawings_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/part_writers.h"
#include "xqsheet/xml/xl_xml/writers/pivot_table_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/shared_string_table_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/spreadsheet_printer_settings_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/table_definition_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/vml_drawing_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/workbook_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/workbook_styles_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/worksheet_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/worktable_comments_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"

using package_test::package_tree;

namespace {

// writer is the exact dynamic class expected; a derived class would not match.
struct writer_case {
    bool under_worktable; // else under the workbook part
    std::string_view path;
    std::type_index writer;
};

// Each part kind with a writer gets the writer of its own kind, and only in a standard package.
TEST(PartWriters, EachKindGetsItsOwnWriter)
{
    const std::vector<writer_case> cases = {
        {false, "sharedStrings", typeid(xq::shared_string_table_part_xml)},
        {false, "styles", typeid(xq::workbook_styles_part_xml)},
        {false, "worksheet", typeid(xq::worksheet_part_xml)},
        {true, "drawing", typeid(xq::drawings_part_xml)},
        {true, "vmlDrawing", typeid(xq::vml_drawing_part_xml)},
        {true, "comments", typeid(xq::worktable_comments_part_xml)},
        {true, "pivotTable", typeid(xq::pivot_table_part_xml)},
        {true, "table", typeid(xq::table_definition_part_xml)},
        {true, "printerSettings", typeid(xq::spreadsheet_printer_settings_part_xml)},
    };
    for (const writer_case& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        // A fresh tree per case, so single kinds never return a part from an earlier case.
        package_tree tree;
        xq::xml_part_t* part = tree.add(c.under_worktable ? tree.add_worktable() : tree.workbook, c.path);
        ASSERT_NE(part, nullptr);
        // The grid_entity call runs first, showing that that format sets no handler; the standard
        // call then sets one on the same part.
        xq::create_output_resolver(*part, xq::file_format_enum::grid_entity);
        EXPECT_EQ(part->get_output_handler(), nullptr);
        xq::create_output_resolver(*part, xq::file_format_enum::standard_package);
        const xq::output_handler* writer = part->get_output_handler();
        ASSERT_NE(writer, nullptr);
        // typeid on the dereferenced handler gives its dynamic class, since output_handler is used
        // polymorphically here.
        EXPECT_EQ(std::type_index(typeid(*writer)), c.writer);
    }

    // The workbook and worktable come from package_tree rather than tree.add, so they are checked
    // after the table.
    package_tree tree;
    xq::create_output_resolver(*tree.workbook, xq::file_format_enum::standard_package);
    const xq::output_handler* writer = tree.workbook->get_output_handler();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(std::type_index(typeid(*writer)), typeid(xq::workbook_part_xml));
    xq::xml_part_t* worktable = tree.add_worktable();
    xq::create_output_resolver(*worktable, xq::file_format_enum::standard_package);
    writer = worktable->get_output_handler();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(std::type_index(typeid(*writer)), typeid(xq::worktable_part_xml));
}

} // namespace
