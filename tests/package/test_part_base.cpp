/*
 * Tests the behaviour every package part shares, on trees built through package_tree. It covers
 * how each part's target comes from its class constants, read ids and content types, and per-kind
 * serial numbers counted by walking the whole workbook tree. It also covers the error for parts
 * whose top is not a workbook, raw byte buffers shared between parts, raw output through a bound
 * writer, and the kind-checked as<> cast. Each test builds its own tree, so no state crosses
 * tests. Output needs a writer bound with set_xml_writer before output() and released afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <thread>
#include <vector>

#include "package_support.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/xml/xl_xml/writers/part_writers.h"
#include "xqsheet/xml/xl_xml/writers/worksheet_part_xml.h"

using package_test::error_of;
using package_test::package_tree;
using package_test::T;

namespace {

// The exact text thrown whenever a part cannot reach a top-level workbook; it is compared whole,
// so any change to the library's wording fails these tests.
const char* const orphan_message =
    "Serious error: This part is not a child part of the workbook. Except for the workbook, all part should be sub "
    "part of the workbook, and the workbook must be the top-level parent component.";

TEST(PartBase, TargetsFromTheClassConstants)
{
    package_tree tree;
    xq::xml_part_t* worktable = tree.add_worktable();
    xq::xml_part_t* drawing = tree.add(worktable, "drawing");
    // Each pair is a part and the target it must report. Parts under a worksheet-level part give
    // paths relative to their parent's folder, such as "../tables/table.xml", while the workbook
    // gives "xl/workbook.xml". The worksheet is reached as the worktable's parent.
    const std::pair<xq::xml_part_t*, const char*> cases[] = {
        {tree.workbook, "xl/workbook.xml"},
        {worktable->get_parent(), "worksheets/sheet.xml"},
        {tree.add(worktable, "table"), "../tables/table.xml"},
        {tree.add(drawing, "image"), "../media/image"},
        {tree.add(worktable, "vmlDrawing"), "../drawings/vmlDrawing"},
        {tree.add(worktable, "comments"), "../comments.xml"},
        {tree.add(tree.workbook, "customXml"), "../customXML/item"},
    };
    for (const auto& [part, target] : cases)
        EXPECT_STREQ(part->get_target(), target);
    // A drawing's namespace constant is the empty string, not null, so EXPECT_STREQ can compare
    // it.
    EXPECT_STREQ(drawing->namespace_constant(), "");
}

TEST(PartBase, IdsContentTypeAndExtension)
{
    package_tree tree;
    xq::xml_part_t* sheet = tree.add(tree.workbook, "worksheet");
    // A fresh part has a null read id but an empty original read id. Setting the original id to
    // null below turns it back into "" rather than storing null.
    EXPECT_EQ(sheet->get_read_id(), nullptr);
    EXPECT_STREQ(sheet->get_original_read_id(), "");
    sheet->set_read_id("rId3");
    EXPECT_STREQ(sheet->get_read_id(), "rId3");
    sheet->set_original_read_id("rId8");
    EXPECT_STREQ(sheet->get_original_read_id(), "rId8");
    sheet->set_original_read_id(nullptr);
    EXPECT_STREQ(sheet->get_original_read_id(), "");

    // An empty content type is accepted and stays empty; nothing is filled in from the class
    // constant.
    sheet->set_content_type("");
    EXPECT_TRUE(sheet->get_content_type().empty());

    xq::xml_part_t* image = tree.add(tree.add(sheet, "worktable"), "image");
    // An image starts with the class extension ".bin" until set_file_extension replaces it. The
    // new value comes back exactly as given, with no dot added.
    EXPECT_STREQ(image->target_file_extension_constant(), ".bin");
    image->set_file_extension("png");
    EXPECT_STREQ(image->target_file_extension_constant(), "png");
}

// A serial number is a child's index among all parts of its kind in the walk of the whole tree,
// not just within its parent. c is the only table of the second worktable yet gets 2, because the
// first worktable's a and b hold 0 and 1. The flag is true only for kinds that may occur more than
// once; styles gives 0 and false.
TEST(PartBase, SerialNumbersCountTheKindAcrossTheWalk)
{
    package_tree tree;
    xq::xml_part_t* first = tree.add_worktable();
    xq::xml_part_t* second = tree.add_worktable();
    xq::xml_part_t* a = tree.add(first, "table");
    xq::xml_part_t* b = tree.add(first, "table");
    xq::xml_part_t* c = tree.add(second, "table");
    xq::xml_part_t* styles = tree.add(tree.workbook, "styles");

    EXPECT_EQ(first->get_child_sn(*a), std::make_pair(0u, true));
    EXPECT_EQ(first->get_child_sn(*b), std::make_pair(1u, true));
    EXPECT_EQ(second->get_child_sn(*c), std::make_pair(2u, true));
    EXPECT_EQ(tree.workbook->get_child_sn(*styles).first, 0u);
    EXPECT_FALSE(tree.workbook->get_child_sn(*styles).second);
}

// Both walks start together once their trees are built, so that they overlap; under
// ThreadSanitizer a counter the walks shared would be reported on every run.
TEST(PartBase, SerialNumbersOnTwoThreadsAtOnce)
{
    // The count is 2, so each thread blocks in arrive_and_wait until the other has built its tree,
    // and the walks then run together.
    std::latch built(2);
    auto expected_walk = [&built](bool alone) {
        package_tree tree;
        std::vector<xq::xml_part_t*> tables;
        for (int sheet = 0; sheet < 4; ++sheet) {
            xq::xml_part_t* worktable = tree.add_worktable();
            // Sheet k gets k+1 tables, so 1+2+3+4 = 10 tables in walk order. The last one,
            // single[9], must be numbered 9.
            for (int i = 0; i <= sheet; ++i)
                tables.push_back(tree.add(worktable, "table"));
        }
        // The reference run on the main thread skips the latch; a single arrival would block
        // forever on a count of 2.
        if (!alone)
            built.arrive_and_wait();
        std::vector<std::uint32_t> numbers;
        // 500 rounds lengthen the time the two threads overlap.
        for (int round = 0; round < 500; ++round)
            for (xq::xml_part_t* table : tables)
                numbers.push_back(table->get_parent()->get_child_sn(*table).first);
        return numbers;
    };
    const std::vector<std::uint32_t> single = expected_walk(true);
    std::vector<std::uint32_t> results[2];
    std::thread one([&] { results[0] = expected_walk(false); });
    std::thread two([&] { results[1] = expected_walk(false); });
    one.join();
    two.join();
    // Each thread must match the lone run, so the count over one tree does not depend on a walk
    // over another tree at the same time.
    EXPECT_EQ(results[0], single);
    EXPECT_EQ(results[1], single);
    EXPECT_EQ(single[9], 9u);
}

TEST(PartBase, PartsOutsideAWorkbookTree)
{
    // A worksheet built with a null parent has no workbook above it, so asking for one throws.
    xq::worksheet_part_t orphan(nullptr);
    EXPECT_EQ(error_of([&] { orphan.get_workbook_part(); }), orphan_message);

    // A workbook that is itself below another part is not the top.
    package_tree tree;
    // Hanging the workbook below another part makes it no longer the top. get_child_sn, which
    // walks up first, then throws even for the workbook's own child.
    tree.workbook->set_parent(&orphan);
    xq::xml_part_t* sheet = tree.add(tree.workbook, "worksheet");
    EXPECT_EQ(error_of([&] { tree.workbook->get_child_sn(*sheet); }), orphan_message);
    // Detaching the workbook again makes it the top, and the sheet finds it.
    tree.workbook->set_parent(nullptr);
    EXPECT_EQ(&sheet->get_workbook_part(), tree.workbook);
}

TEST(PartBase, RawBytesHaveOneOwner)
{
    package_tree tree;
    xq::xml_part_t* drawing = tree.add(tree.add_worktable(), "drawing");
    xq::xml_part_t* first = tree.add(drawing, "image");
    xq::xml_part_t* second = tree.add(drawing, "image");
    // alloc_data_buffer returns a writable buffer of the requested size. share_data makes the
    // second image hold that same buffer.
    std::memcpy(first->alloc_data_buffer(5), "bytes", 5);
    second->share_data(first->get_data());
    EXPECT_TRUE(second->get_data().same_buffer(first->get_data()));

    // Erasing the first holder leaves the bytes alive through the second.
    drawing->erase_subpart(first);
    ASSERT_EQ(second->get_data().size(), 5u);
    EXPECT_EQ(std::string(second->get_data().data(), 5), "bytes");

    // A new buffer replaces the old one, which its last holder releases.
    std::memcpy(second->alloc_data_buffer(2), "ok", 2);
    // The old shared buffer goes once its last holder takes a new one; the new buffer holds only
    // the 2 new bytes.
    EXPECT_EQ(std::string(second->get_data().data(), 2), "ok");
}

TEST(PartBase, OversizedRawBytesFailWithoutChange)
{
    package_tree tree;
    xq::xml_part_t* custom = tree.add(tree.workbook, "customXml");
    std::memcpy(custom->alloc_data_buffer(3), "abc", 3);
    // Sizes past part_bytes::max_size are refused with xqsheet_error, from one over the limit up
    // to UINT64_MAX.
    EXPECT_THROW(custom->alloc_data_buffer(UINT64_MAX), xq::xqsheet_error);
    EXPECT_THROW(custom->alloc_data_buffer(xq::part_bytes::max_size + 1), xq::xqsheet_error);
    // After both refusals the earlier 3 bytes are still there, so a failed allocation keeps the
    // previous buffer.
    EXPECT_EQ(std::string(custom->get_data().data(), custom->get_data().size()), "abc");
}

TEST(PartBase, OutputWritesRawBytesUnchanged)
{
    package_tree tree;
    xq::xml_part_t* theme = tree.add(tree.workbook, "theme");
    // The length is given explicitly because the text holds an embedded NUL and a 0xff byte: 9
    // bytes in all, which must reach the writer unchanged.
    const std::string bytes("<a>\0\xff</a>", 9);
    std::memcpy(theme->alloc_data_buffer(bytes.size()), bytes.data(), bytes.size());
    EXPECT_THROW(theme->output(), xq::xqsheet_error); // no stream bound

    std::string written;
    theme->set_xml_writer([&](const char* p, std::uint32_t n) { written.append(p, n); });
    theme->output();
    theme->release_xml_writer();
    EXPECT_EQ(written, bytes);
    EXPECT_FALSE(theme->empty_xml_writer_stream());
}

TEST(PartBase, WritersExistForStandardPackagesOnly)
{
    package_tree tree;
    xq::xml_part_t* sheet = tree.add(tree.workbook, "worksheet");
    // In the grid_entity format no handler is created. In standard_package the worksheet gets a
    // worksheet_part_xml bound to this very part.
    xq::create_output_resolver(*sheet, xq::file_format_enum::grid_entity);
    EXPECT_EQ(sheet->get_output_handler(), nullptr);
    xq::create_output_resolver(*sheet, xq::file_format_enum::standard_package);
    auto* writer = dynamic_cast<xq::worksheet_part_xml*>(sheet->get_output_handler());
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(&writer->part(), sheet);

    // A worksheet without its worktable has no cells to write and says so.
    std::string written;
    sheet->set_xml_writer([&](const char* p, std::uint32_t n) { written.append(p, n); });
    // Output throws because the sheet has no worktable child, and nothing reaches the writer
    // first.
    EXPECT_THROW(sheet->output(), xq::xqsheet_error);
    sheet->release_xml_writer();
    EXPECT_TRUE(written.empty());
    // release_output_handler drops the handler, so a later output would have none.
    sheet->release_output_handler();
    EXPECT_EQ(sheet->get_output_handler(), nullptr);

    xq::xml_part_t* theme = tree.add(tree.workbook, "theme");
    xq::create_output_resolver(*theme, xq::file_format_enum::standard_package);
    // A theme gets no writer even in a standard package; its raw bytes are written by output() as
    // in the test above.
    EXPECT_EQ(theme->get_output_handler(), nullptr);
}

TEST(PartBase, AsGivesThePartOfItsKindAndRefusesAnother)
{
    package_tree tree;
    const xq::xml_part_t& workbook = *tree.workbook;
    // as<> returns the part as the requested class when its kind matches. Otherwise it throws a
    // message naming the target and both kinds, 1 for the workbook and 44 for a worksheet.
    EXPECT_EQ(&workbook.as<xq::workbook_part_t>(), tree.workbook);
    EXPECT_EQ(error_of([&] { (void)workbook.as<xq::worksheet_part_t>(); }),
              "The part xl/workbook.xml is of kind 1, not of kind 44.");
}

} // namespace
