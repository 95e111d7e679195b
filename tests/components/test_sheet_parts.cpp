/*
 * Tests the bookkeeping of workbook, worksheet and worktable parts. This covers the order in which
 * the workbook part reads and writes its subparts, and when the shared strings part gets a
 * relationship id. It also covers how loaded worksheet parts bind to sheet entries by r_id, how
 * worksheet file numbers follow tab order, and where a worksheet's children hang in each file
 * format. relationship_types reduces each relationship type to its last path segment. child_names
 * maps child parts to their part names. set_relationships fills a part's relationships in list
 * order with ids from rId1 upward.
 */
#include "components_support.h"

#include <memory>

#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/parts/internal/include/workbook_part.h"

using components_test::document;
using components_test::T;

namespace {

std::vector<std::string> relationship_types(const xq::xml_part_t& part)
{
    std::vector<std::string> types;
    for (const auto& r : part.rels_items())
        types.push_back(r.type.substr(r.type.rfind('/') + 1));
    return types;
}

std::vector<std::string> child_names(const xq::xml_part_t& part)
{
    std::vector<std::string> names;
    for (const auto& child : part.get_child_parts())
        names.emplace_back(xq::part_container::get_part_name(child->get_kind()));
    return names;
}

void set_relationships(xq::xml_part_t& part, const std::vector<std::string>& types)
{
    int id = 0;
    for (const auto& type : types)
        part.rels_items().push_back({true, T(type), "rId" + std::to_string(++id), type + ".xml"});
}

} // namespace

TEST(WorkbookPart, StylesAndSharedStringsAreReadFirst)
{
    document doc;
    set_relationships(*doc.part, {"worksheet", "worksheet", "sharedStrings", "styles", "theme"});
    // For reading, styles moves first and shared strings second, and the rest keep their order.
    // {worksheet, worksheet, sharedStrings, styles, theme} becomes {styles, sharedStrings,
    // worksheet, worksheet, theme}.
    doc.part->reorder_subparts(false);
    EXPECT_EQ(relationship_types(*doc.part),
              (std::vector<std::string>{"styles", "sharedStrings", "worksheet", "worksheet", "theme"}));

    document without_styles;
    set_relationships(*without_styles.part, {"worksheet", "theme", "sharedStrings", "worksheet"});
    without_styles.part->reorder_subparts(false);
    EXPECT_EQ(relationship_types(*without_styles.part),
              (std::vector<std::string>{"sharedStrings", "worksheet", "theme", "worksheet"}));
    // Entries move with their ids: the first worksheet, still rId1, now stands at index 1 behind
    // sharedStrings.
    EXPECT_EQ(without_styles.part->rels_items()[1].id, "rId1");
}

TEST(WorkbookPart, StylesAndSharedStringsAreWrittenLast)
{
    document doc;
    for (const char* type : {"theme", "sharedStrings", "worksheet", "styles"})
        doc.part->create_child_part(T(type), nullptr);
    // For writing, styles and shared strings move to the end in that order, and theme and
    // worksheet keep their order.
    doc.part->reorder_subparts(true);
    EXPECT_EQ(child_names(*doc.part),
              (std::vector<std::string>{"ThemePart", "WorksheetPart", "WorkbookStylesPart", "SharedStringTablePart"}));
}

TEST(WorkbookPart, SharedStringsAreSavedOnlyWhenWritten)
{
    document doc;
    doc.add_sheets({"A"});
    xq::shared_string_table_t* strings = doc.workbook.demand_shared_string_table__();
    xq::xml_part_t& strings_part = strings->part_();
    doc.part->set_unsaved_subpart();
    // Nothing has been exported yet, so the shared strings part gets no relationship id.
    EXPECT_EQ(strings_part.get_read_id(), nullptr);

    EXPECT_EQ(strings->ask_exported_id(7), 0);
    EXPECT_EQ(strings->ask_exported_id(3), 1);
    EXPECT_EQ(strings->ask_exported_id(7), 0);
    doc.part->set_unsaved_subpart();
    // Once export indexes are handed out, the shared strings part takes rId1 and the worksheet
    // moves to rId2.
    EXPECT_STREQ(strings_part.get_read_id(), "rId1");
    EXPECT_STREQ(doc.workbook.get_worksheet(std::uint64_t{0})->part_().get_read_id(), "rId2");
    strings->init_import_export_map();
    EXPECT_TRUE(strings->export_order().empty());
}

TEST(WorkbookPart, LoadedWorksheetsAreBoundToTheirEntries)
{
    document doc;
    for (const char* id : {"rId3", "rId5"}) {
        xq::Sheet entry;
        entry.r_id = id;
        // "rId3"[3] is '3', so the entries get sheet ids 3 and 5.
        entry.sheetId = id[3] - '0';
        entry.name = id;
        doc.workbook.data().sheets.push_back(entry);
    }
    // The part created under rId5 binds to the entry with that r_id, the second one, and takes its
    // sheet id. The first entry stays without a worksheet.
    xq::xml_part_t* sheet = doc.part->create_child_part(T("worksheet"), "rId5");
    EXPECT_EQ(sheet->get_sheet_id(), 5);
    EXPECT_EQ(doc.workbook.get_worksheet(std::uint64_t{1}), sheet->get_component());
    EXPECT_EQ(doc.workbook.get_worksheet(std::uint64_t{0}), nullptr);

    // A chartsheet keeps its place and its part, but is no active worksheet.
    xq::xml_part_t* chart = doc.part->create_child_part(T("chartsheet"), "rId3");
    // The chartsheet part is stored on the first entry, matched by rId3.
    EXPECT_EQ(doc.workbook.data().sheets[0].part, chart);
    EXPECT_EQ(doc.workbook.get_sheet_type(std::uint64_t{0}), 2);
    EXPECT_EQ(doc.workbook.get_active_sheet(), nullptr);
}

TEST(WorkbookPart, WorksheetFilesFollowTabPositions)
{
    document doc;
    doc.add_sheets({"A", "B", "C"});
    const xq::xml_part_t& a = doc.workbook.get_worksheet(std::uint64_t{0})->part_();
    const xq::xml_part_t& b = doc.workbook.get_worksheet(std::uint64_t{1})->part_();
    // B, the second tab, is numbered 1. Moving A from position 0 to 2 renumbers B to 0 and A to 2.
    EXPECT_EQ(doc.part->get_child_sn(b), (xq::xml_part_t::serial_number_t{1, true}));
    doc.workbook.move_position(std::uint64_t{0}, std::uint64_t{2});
    EXPECT_EQ(doc.names(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(doc.part->get_child_sn(b), (xq::xml_part_t::serial_number_t{0, true}));
    EXPECT_EQ(doc.part->get_child_sn(a), (xq::xml_part_t::serial_number_t{2, true}));
}

TEST(WorkbookPart, AnyWorktableOfAWorkbookWithoutOne)
{
    document doc;
    doc.add_sheets({"A"});
    const auto& part = static_cast<const xq::workbook_part_t&>(*doc.part);
    // With no worktable anywhere, the workbook part throws, while the workbook returns null.
    EXPECT_THROW(part.get_any_worktable(), xq::xqsheet_error);
    EXPECT_EQ(doc.workbook.get_any_worktable(), nullptr);
}

TEST(WorktablePart, SheetPositionNumbersOnlyDrawingAndComments)
{
    document doc;
    doc.add_sheets({"A", "B", "C"});
    for (std::uint64_t i = 0; i < 3; ++i)
        doc.workbook.get_worksheet(i)->add_worktable({});
    xq::xml_part_t& third = doc.workbook.get_worksheet(std::uint64_t{2})->get_active_worktable()->part_();

    xq::xml_part_t* drawing = third.create_child_part(T("drawing"), nullptr);
    // Asking for a second drawing on the same worktable returns the first one.
    EXPECT_EQ(third.create_child_part(T("drawing"), nullptr), drawing);
    // Drawing and comments take the sheet's position, 2 for the third sheet, as their number.
    EXPECT_EQ(third.get_child_sn(*drawing), (xq::xml_part_t::serial_number_t{2, true}));
    xq::xml_part_t* comments = third.create_child_part(T("comments"), nullptr);
    EXPECT_EQ(third.get_child_sn(*comments), (xq::xml_part_t::serial_number_t{2, true}));

    // Kinds a sheet may hold several of never share a file name.
    for (const char* type : {"pivotTable", "vmlDrawing", "image"}) {
        xq::xml_part_t* one = third.create_child_part(T(type), nullptr);
        xq::xml_part_t* two = third.create_child_part(T(type), nullptr);
        EXPECT_NE(third.get_child_sn(*one).first, third.get_child_sn(*two).first) << type;
    }
}

TEST(WorksheetPart, StandardPackageRoutesChildrenToTheWorktable)
{
    document doc;
    doc.workbook.set_file_format(xq::file_format_enum::standard_package);
    doc.add_sheets({"A"});
    xq::worksheet_t* sheet = doc.workbook.get_worksheet(std::uint64_t{0});
    xq::xml_part_t& sheet_part = sheet->part_();

    // A sheet whose XML was never read gets its worktable before the first child.
    xq::xml_part_t* drawing = sheet_part.create_child_part(T("drawing"), "rId2");
    ASSERT_NE(sheet->get_active_worktable(), nullptr);
    xq::xml_part_t& table_part = sheet->get_active_worktable()->part_();
    EXPECT_EQ(drawing->get_parent(), &table_part);

    xq::xml_part_t* printer = sheet_part.create_child_part(T("printerSettings"), "rId1");
    EXPECT_EQ(printer->get_parent(), &table_part);
    // The printer-settings part is also recorded in the worksheet's setup data.
    EXPECT_EQ(sheet->data().setup.printer_settings, printer);

    ASSERT_TRUE(sheet->get_active_worktable()->set_hyperlink_(xq::range_t(1, 1, 1, 1), "https://example.com/", true));
    EXPECT_EQ(sheet_part.get_rels_size(xq::file_format_enum::standard_package), 3u);
    EXPECT_EQ(sheet_part.get_rels_size(xq::file_format_enum::grid_entity), 1u);
    // Read ids are renumbered in creation order: the drawing, read as rId2, becomes rId1, and the
    // printer settings, read as rId1, becomes rId2.
    sheet_part.generate_child_read_id();
    EXPECT_STREQ(drawing->get_read_id(), "rId1");
    EXPECT_STREQ(printer->get_read_id(), "rId2");
    // The worktable part is the worksheet part's first child, numbered 0.
    EXPECT_EQ(sheet_part.get_child_sn(table_part), (xq::xml_part_t::serial_number_t{0, true}));
}

TEST(WorksheetPart, OtherFormatsKeepChildrenWithTheWorksheet)
{
    document doc;
    doc.add_sheets({"A"});
    xq::worksheet_t* sheet = doc.workbook.get_worksheet(std::uint64_t{0});
    xq::xml_part_t* printer = sheet->part_().create_child_part(T("printerSettings"), nullptr);
    // In the default format the child stays on the worksheet part, and no worktable is created for
    // it.
    EXPECT_EQ(printer->get_parent(), &sheet->part_());
    EXPECT_EQ(sheet->data().setup.printer_settings, printer);
    EXPECT_EQ(sheet->get_active_worktable(), nullptr);
}
