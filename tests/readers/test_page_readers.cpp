/*
 * Checks how the shared reader turns the page-layout elements of a worksheet into records: page
 * margins, page setup, print options, header and footer texts, page breaks and the header/footer
 * drawing. Each test wraps a body in sheet(), lets parse hand every node to one assignment_ method
 * of a single reader, and then inspects the record that method filled. A rejected attribute value
 * is checked through outcome(failure(...)), whose result is compared with the text ignored builds
 * from the element, attribute and value. Numbers too large for their field instead leave a
 * warning, read back from runtime_message.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/include/runtime_message.h"
#include "readers_support.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

using readers_test::ignored;
using readers_test::outcome;
using readers_test::failure;
using readers_test::parse;
using readers_test::sheet;
using readers_test::xml_node_t;

namespace {

// One reader serves every test; its assignment_ methods are called on a const object, and each
// test passes in its own record to fill.
const xq::shared_xml_assignment reader;

xq::page_margins margins_of(std::string_view body)
{
    // Every field starts at 9, so a field still at 9 afterwards was never written by the reader; a
    // body without pageMargins comes back all 9s.
    xq::page_margins margins{9, 9, 9, 9, 9, 9};
    parse(sheet(body), [&](const xml_node_t* node) { return reader.assignment_pageMargins(node, margins); });
    return margins;
}

} // namespace

TEST(PageReaders, MarginsAreResetBeforeEachElement)
{
    // Only left is given, yet the other five fields hold 0.07, 0.075, 0.075, 0.03 and 0.03 instead
    // of 9: each pageMargins element resets the record to these defaults before its attributes are
    // applied.
    EXPECT_EQ(margins_of("<pageMargins left=\"1\"/>"), (xq::page_margins{1, 0.07, 0.075, 0.075, 0.03, 0.03}));
    // The second element's reset wipes right=2 and footer=0.5 from the first, so the result equals
    // reading the second element alone.
    EXPECT_EQ(margins_of("<pageMargins right=\"2\" footer=\" 0.5 \"/><pageMargins left=\"3\"/>"),
              (xq::page_margins{3, 0.07, 0.075, 0.075, 0.03, 0.03}));
    // The same vocabulary under another prefix is the same element.
    EXPECT_EQ(margins_of("<x:pageMargins xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" top=\"2\"/>")
                  .top,
              2);
    EXPECT_EQ(margins_of("<pageSetup/>"), (xq::page_margins{9, 9, 9, 9, 9, 9}));

    xq::page_margins margins;
    // 1in is not a plain number, so left is reported as ignored while top="2" on the same element
    // is still taken.
    EXPECT_EQ(outcome([&] {
                  return failure(sheet("<pageMargins left=\"1in\" top=\"2\"/>"),
                                 [&](const xml_node_t* node) { return reader.assignment_pageMargins(node, margins); });
              }),
              ignored("pageMargins", "left", "1in"));
    // The rejected attribute leaves left at the reset default, which equals that of a
    // default-constructed page_margins.
    EXPECT_EQ(margins.left, xq::page_margins{}.left);
    EXPECT_EQ(margins.top, 2);
}

namespace {

// A page setup read without attributes: marked as loaded, on Letter paper.
xq::page_setup loaded_empty()
{
    xq::page_setup setup;
    setup.loaded = true;
    setup.paperSize = 1;
    return setup;
}

} // namespace

TEST(PageReaders, PageSetupTakesOnlyTheGivenAttributes)
{
    xq::page_setup setup;
    // setup persists across these reads, so each later read shows which fields a pageSetup element
    // overwrites and which it carries over.
    const auto read = [&](std::string_view body) {
        parse(sheet(body), [&](const xml_node_t* node) { return reader.assignment_pageSetup(node, setup); });
    };
    read("<pageSetup/>");
    EXPECT_EQ(setup, loaded_empty()) << "a paper size left out is Letter";

    read("<pageSetup paperHeight=\"297mm\" paperWidth=\"210mm\" orientation=\"landscape\" scale=\"5\" copies=\"0\" "
         "cellComments=\"\" errors=\"dash\" pageOrder=\"overThenDown\" usePrinterDefaults=\"0\" r:id=\"rId2\"/>");
    // A measure holds a value and a unit code; the conversion tests give 3 for mm and 5 for in.
    EXPECT_EQ(setup.paperHeight, (xq::universal_measure{297, 3}));
    EXPECT_EQ(setup.paperWidth, (xq::universal_measure{210, 3}));
    EXPECT_EQ(setup.orientation, 1);
    EXPECT_EQ(setup.scale, 5) << "a loaded value is not range-checked";
    EXPECT_EQ(setup.copies, 0);
    // cellComments, errors and pageOrder become positions in their own name lists; an empty
    // cellComments is accepted and gives 3.
    EXPECT_EQ(setup.cellComments, 3);
    EXPECT_EQ(setup.errors, 1);
    EXPECT_EQ(setup.pageOrder, 1);
    EXPECT_FALSE(setup.usePrinterDefaults);
    EXPECT_EQ(setup.r_id, "rId2");
    EXPECT_EQ(setup.paperSize, 1);

    // The relationship id is found by its namespace, whatever the prefix.
    read("<pageSetup xmlns:o=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" o:id=\"rId5\"/>");
    EXPECT_EQ(setup.r_id, "rId5");

    // Unlike pageMargins, pageSetup does not reset first: only paperWidth changes, and the height
    // and orientation from the earlier read remain.
    read("<pageSetup paperWidth=\"8.5in\"/>");
    EXPECT_EQ(setup.paperWidth, (xq::universal_measure{8.5, 5}));
    EXPECT_EQ(setup.paperHeight, (xq::universal_measure{297, 3}));
    EXPECT_EQ(setup.orientation, 1);
}

TEST(PageReaders, PageSetupEnumerationsAndFailures)
{
    // The three orientation names give 0, 1 and 2 in that order; a fresh setup per case keeps the
    // results apart.
    for (auto [text, value] : {std::pair{"default", 0}, {"landscape", 1}, {"portrait", 2}}) {
        xq::page_setup setup;
        parse(sheet(std::string("<pageSetup orientation=\"") + text + "\"/>"),
                   [&](const xml_node_t* node) { return reader.assignment_pageSetup(node, setup); });
        EXPECT_EQ(setup.orientation, value) << text;
    }
    // Each body holds one bad value: names are matched case-sensitively, a paper size needs a
    // unit, and integer fields reject exponent notation and non-digits.
    const std::pair<const char*, std::string> dropped[] = {
        {"<pageSetup orientation=\"Landscape\"/>", ignored("pageSetup", "orientation", "Landscape")},
        {"<pageSetup paperWidth=\"8.5\"/>", ignored("pageSetup", "paperWidth", "8.5")},
        {"<pageSetup paperHeight=\"tall\"/>", ignored("pageSetup", "paperHeight", "tall")},
        {"<pageSetup scale=\"1e3\"/>", ignored("pageSetup", "scale", "1e3")},
        {"<pageSetup scale=\"x\"/>", ignored("pageSetup", "scale", "x")},
        {"<pageSetup useFirstPageNumber=\"yes\"/>", ignored("pageSetup", "useFirstPageNumber", "yes")},
    };
    for (const auto& [body, message] : dropped) {
        xq::page_setup setup;
        EXPECT_EQ(outcome([&] {
                      return failure(sheet(body),
                                     [&](const xml_node_t* node) { return reader.assignment_pageSetup(node, setup); });
                  }),
                  message)
            << body;
        // After a rejection the record equals the attribute-less result, so the failure sets no
        // field and keeps the loaded flag and paper size 1.
        EXPECT_EQ(setup, loaded_empty()) << body;
    }
}

TEST(PageReaders, PrintOptionsKeepWhatIsNotGiven)
{
    // headings is set beforehand to show that an attribute absent from printOptions leaves its
    // field as it was.
    xq::print_options options;
    options.headings = true;
    parse(sheet("<printOptions gridLines=\"true\" verticalCentered=\"1\"/>"),
               [&](const xml_node_t* node) { return reader.assignment_printOptions(node, options); });
    EXPECT_TRUE(options.gridLines);
    // gridLinesSet records that gridLines appeared, apart from its value; both "true" and "1" read
    // as true.
    EXPECT_TRUE(options.gridLinesSet);
    EXPECT_TRUE(options.headings);
    EXPECT_TRUE(options.verticalCentered);
    EXPECT_FALSE(options.horizontalCentered);
}

TEST(PageReaders, HeaderFooterKeepsItsTextsPastItsClosingTag)
{
    xq::header_footer record;
    // These presets show that opening headerFooter clears every text, since the empty evenHeader
    // child alone would change nothing, as the second half proves.
    record.evenHeader = "dropped";
    record.firstFooter = "dropped";
    parse(sheet("<headerFooter differentFirst=\"1\" alignWithMargins=\"0\"><oddHeader>&amp;CPage &amp;P</oddHeader>"
               "<oddFooter>Foot</oddFooter><evenHeader/></headerFooter>"),
               [&](const xml_node_t* node) { return reader.assignment_headerFooter(node, record); });
    // The &amp; entities arrive decoded, so the stored text holds single & field codes.
    EXPECT_EQ(record.oddHeader, "&CPage &P");
    EXPECT_EQ(record.oddFooter, "Foot");
    EXPECT_EQ(record.evenHeader, "");
    EXPECT_EQ(record.firstFooter, "");
    EXPECT_TRUE(record.differentFirst);
    EXPECT_FALSE(record.alignWithMargins);
    // Neither attribute is given, so these are the values of a reset record.
    EXPECT_TRUE(record.scaleWithDoc);
    EXPECT_FALSE(record.differentOddEven);

    // An empty text element changes nothing; a bare headerFooter is the reset state.
    record.evenHeader = "kept";
    // A text element read on its own updates the record directly, and an empty one leaves the old
    // text.
    parse(sheet("<evenHeader/>"), [&](const xml_node_t* node) { return reader.assignment_headerFooter(node, record); });
    EXPECT_EQ(record.evenHeader, "kept");
    parse(sheet("<headerFooter/>"), [&](const xml_node_t* node) { return reader.assignment_headerFooter(node, record); });
    EXPECT_EQ(record, xq::header_footer{});
}

TEST(PageReaders, BreaksAreKeyedByTheirId)
{
    std::map<std::int32_t, xq::page_break> breaks;
    parse(sheet("<rowBreaks count=\"3\" manualBreakCount=\"3\"><brk id=\"5\" max=\"10\" man=\"1\"/>"
               "<brk id=\"5\" max=\"16383\" pt=\"1\"/><brk min=\"2\"/></rowBreaks>"),
               [&](const xml_node_t* node) { return reader.assignment_pageBreak(node, breaks); });
    ASSERT_EQ(breaks.size(), 2u);
    // The second brk with id 5 replaces the first whole, so man is back to false and max is 16383;
    // the brk without an id is stored under 0. The count attributes play no part.
    const xq::page_break& second = breaks.at(5);
    EXPECT_FALSE(second.man);
    EXPECT_TRUE(second.pt);
    EXPECT_EQ(second.max, 16383);
    EXPECT_EQ(breaks.at(0).min, 2);
}

TEST(PageReaders, DrawingHFReadsTheRelationshipNumber)
{
    // The record starts empty and is allocated by the first drawingHF read.
    std::unique_ptr<xq::drawing_HF> record;
    const auto read = [&](std::string_view body) {
        parse(sheet(body), [&](const xml_node_t* node) { return reader.assignment_drawingHF(node, record); });
    };
    read("<drawingHF r:id=\"rId3\" lho=\"1025\" cfe=\"7\"/>");
    ASSERT_NE(record, nullptr);
    // Only the number after rId is stored, so rId3 becomes 3 and rId12 becomes 12.
    EXPECT_EQ(record->r_id, 3);
    EXPECT_EQ(record->lho, 1025);
    EXPECT_EQ(record->cfe, 7);

    read("<drawingHF r:id=\"rId12\" rho=\"4\"/>");
    EXPECT_EQ(record->r_id, 12);
    EXPECT_EQ(record->rho, 4);
    EXPECT_EQ(record->lho, 0) << "a second element replaces the whole record";

    // An id of another form is kept as 0 rather than failing the sheet.
    for (const char* id : {"image", "", "rId99999999999"}) {
        // chf is read in every case, so a bad id drops only the id.
        read(std::string("<drawingHF r:id=\"") + id + "\" chf=\"2\"/>");
        EXPECT_EQ(record->r_id, 0) << id;
        EXPECT_EQ(record->chf, 2);
    }
}

TEST(PageReaders, NumbersPastTheFieldAreDroppedWithAWarning)
{
    // A whole number the field cannot hold leaves it as it was, with a warning naming the
    // attribute. A resolution is unsigned: printer drivers write 4294967292 for -4, which stays.
    xq::page_setup setup;
    // An empty entry first makes last_message below reflect a warning from this parse, not from an
    // earlier test.
    xq::runtime_message::get().add_msg("");
    parse(sheet("<pageSetup verticalDpi=\"4294967292\" horizontalDpi=\"4294967296\" copies=\"99999999999\" "
                "firstPageNumber=\"2147483647\" fitToWidth=\"-2147483649\" scale=\"-3\"/>"),
          [&](const xml_node_t* node) { return reader.assignment_pageSetup(node, setup); });
    // 4294967296 is one past the largest 32-bit unsigned value, so horizontalDpi keeps its
    // default, while 4294967292 fits and is stored.
    EXPECT_EQ(setup.horizontalDpi, xq::page_setup{}.horizontalDpi);
    EXPECT_EQ(setup.verticalDpi, 4294967292u);
    // copies and fitToWidth overflow in opposite directions and keep their default 1; 2147483647
    // fits and is stored, and a negative scale is taken as is.
    EXPECT_EQ(setup.copies, 1);
    EXPECT_EQ(setup.firstPageNumber, 2147483647);
    EXPECT_EQ(setup.fitToWidth, 1);
    EXPECT_EQ(setup.scale, -3);
    // Three numbers are rejected, yet the last message names horizontalDpi even though it is not
    // last in the element.
    EXPECT_EQ(xq::runtime_message::get().last_message(),
              "<pageSetup> horizontalDpi=\"4294967296\" is out of range: the attribute is ignored.");

    std::map<std::int32_t, xq::page_break> breaks;
    parse(sheet("<rowBreaks><brk id=\"3\" max=\"4294967295\" man=\"1\"/></rowBreaks>"),
          [&](const xml_node_t* node) { return reader.assignment_pageBreak(node, breaks); });
    ASSERT_EQ(breaks.size(), 1u);
    // A max past the field's range falls back to the page_break default, but the break is still
    // stored and man is still read.
    EXPECT_EQ(breaks[3].max, xq::page_break{}.max);
    EXPECT_TRUE(breaks[3].man);
    EXPECT_EQ(xq::runtime_message::get().last_message(),
              "<brk> max=\"4294967295\" is out of range: the attribute is ignored.");
}
