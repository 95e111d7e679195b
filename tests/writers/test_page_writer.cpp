/*
 * Checks which print settings reach the worksheet XML and how they are formatted. The table-driven
 * test makes one change to a new sheet, and print_settings_after strips the leading empty
 * sheetData. An empty expected string therefore means the change wrote nothing. The cases cover
 * printOptions, pageMargins, pageSetup, headerFooter and row and column breaks, including values
 * that are not finite or outside the named set. A second test sets page breaks through the sheet
 * and checks how their ids are written.
 */
#include "writers/writers_support.h"

#include <functional>
#include <limits>
#include <regex>

using writers_test::book;
using writers_test::sheet_body_of;

namespace {

// The sheet body of a new document after the change, without the empty sheetData.
std::string print_settings_after(const std::function<void(xq::worksheet_t&)>& change)
{
    book doc;
    change(doc.sheet());
    const std::string body = sheet_body_of(doc);
    const std::string data = "<sheetData></sheetData>";
    // If the body does not start with the empty sheetData, the whole body is returned so that the
    // failed comparison shows it.
    return body.starts_with(data) ? body.substr(data.size()) : body;
}

// Used to check that values which are not finite are left out instead of being written.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

// Covers the first three settings groups. Setting one margin writes all six, the others at their
// defaults (0.07, 0.075, 0.03). Margins are written with enough digits to round-trip:
// 0.75000000000000011 becomes "0.7500000000000001". A NaN top margin falls back to its default
// while footer 1.25 is kept. usePrinterDefaults is written as "false", whereas printOptions uses
// "0".
TEST(PageWriter, SettingsWrittenOnlyWhenChanged)
{
    const struct {
        const char* what;
        std::function<void(xq::worksheet_t&)> change;
        std::string expected;
    } cases[] = {
        {"new sheet", [](xq::worksheet_t&) {}, ""},
        {"gridLinesSet cleared", [](xq::worksheet_t& s) { s.data().print.gridLinesSet = false; }, R"(<printOptions gridLinesSet="0"/>)"},
        {"print options",
         [](xq::worksheet_t& s) {
             s.set_print_gridlines(true);
             s.set_print_headings(true);
             s.set_h_centered_printing(true);
             s.set_v_centered_printing(true);
         },
         R"(<printOptions gridLines="1" headings="1" horizontalCentered="1" verticalCentered="1"/>)"},
        {"left margin", [](xq::worksheet_t& s) { s.set_left_margin(0.5); },
         R"(<pageMargins left="0.5" right="0.07" top="0.075" bottom="0.075" header="0.03" footer="0.03"/>)"},
        {"margin with 17 digits", [](xq::worksheet_t& s) { s.set_left_margin(0.75000000000000011); },
         R"(<pageMargins left="0.7500000000000001" right="0.07" top="0.075" bottom="0.075" header="0.03" footer="0.03"/>)"},
        {"margin not a number",
         [](xq::worksheet_t& s) {
             s.data().margins.top = not_a_number;
             s.data().margins.footer = 1.25;
         },
         R"(<pageMargins left="0.07" right="0.07" top="0.075" bottom="0.075" header="0.03" footer="1.25"/>)"},
        {"landscape", [](xq::worksheet_t& s) { s.set_print_orientation(1); },
         R"(<pageSetup paperSize="9" pageOrder="downThenOver" orientation="landscape"/>)"},
        {"printer defaults off", [](xq::worksheet_t& s) { s.set_use_printer_defaults(false); },
         R"(<pageSetup paperSize="9" pageOrder="downThenOver" usePrinterDefaults="false"/>)"},
        {"scale 100", [](xq::worksheet_t& s) { s.set_print_scale(100); },
         R"(<pageSetup paperSize="9" pageOrder="downThenOver" scale="100"/>)"},
        {"every page setting",
         [](xq::worksheet_t& s) {
             // The expected string pairs each value with its written name: page order 1 is
             // overThenDown, comments 2 atEnd, errors 1 dash and orientation 2 portrait. The h
             // count becomes fitToHeight and the v count fitToWidth.
             ASSERT_TRUE(s.set_paper(8));
             s.set_page_order(1);
             s.set_black_white_printing(true);
             s.set_draft_printing(true);
             s.data().setup.useFirstPageNumber = true;
             s.set_print_comments(2);
             s.set_print_errors(1);
             s.set_print_orientation(2);
             s.set_print_copies(3);
             s.set_first_page_number(4);
             s.set_h_pages_fit(5);
             s.set_v_pages_fit(6);
             s.set_h_print_dpi(300);
             s.set_print_scale(80);
             s.set_v_print_dpi(600);
         },
         R"(<pageSetup paperSize="8" pageOrder="overThenDown" blackAndWhite="true" draft="true")"
         R"( useFirstPageNumber="true" cellComments="atEnd" errors="dash" orientation="portrait" copies="3")"
         R"( firstPageNumber="4" fitToHeight="5" fitToWidth="6" horizontalDpi="300" scale="80" verticalDpi="600"/>)"},
        {"paper in millimetres and inches",
         [](xq::worksheet_t& s) {
             // Setting a paper size writes paperSize="0". The width is then replaced directly, so
             // the height keeps the unit given here and the width is written in inches.
             s.set_paper_size(297, 210, 3);
             s.data().setup.paperWidth = {8.5, 5};
         },
         R"(<pageSetup paperSize="0" pageOrder="downThenOver" paperHeight="297mm" paperWidth="8.5in"/>)"},
        {"paper not a number", [](xq::worksheet_t& s) { s.set_paper_size(not_a_number, infinity, 3); },
         R"(<pageSetup paperSize="0" pageOrder="downThenOver"/>)"},
        {"values without a name",
         [](xq::worksheet_t& s) {
             // Values with no written name are dropped, and the unknown unit leaves out both paper
             // dimensions, but paperSize is still "0".
             s.set_print_orientation(7);
             s.set_print_errors(-1);
             s.set_paper_size(10, 20, 6);
         },
         R"(<pageSetup paperSize="0" pageOrder="downThenOver"/>)"},
        {"kept relationship id alone", [](xq::worksheet_t& s) { s.data().setup.r_id = "rId9"; },
         R"(<pageSetup paperSize="9" pageOrder="downThenOver"/>)"},
        {"odd header", [](xq::worksheet_t& s) { s.set_page_header("A & B"); },
         R"(<headerFooter><oddHeader>A &amp; B</oddHeader></headerFooter>)"},
        {"odd footer", [](xq::worksheet_t& s) { s.set_page_footer("&P"); },
         R"(<headerFooter><oddFooter>&amp;P</oddFooter></headerFooter>)"},
        {"even and first pages",
         [](xq::worksheet_t& s) {
             s.data().header_and_footer.evenHeader = "E";
             s.data().header_and_footer.firstFooter = "F";
         },
         R"(<headerFooter differentOddEven="1" differentFirst="1"><evenHeader>E</evenHeader>)"
         R"(<firstFooter>F</firstFooter></headerFooter>)"},
        {"header flags",
         [](xq::worksheet_t& s) {
             s.data().header_and_footer.scaleWithDoc = false;
             s.data().header_and_footer.alignWithMargins = false;
         },
         R"(<headerFooter scaleWithDoc="0" alignWithMargins="0"></headerFooter>)"},
        {"loaded breaks",
         [](xq::worksheet_t& s) {
             // The breaks are written in key order, so id 4 comes before 20. count covers both
             // breaks while manualBreakCount counts only man="1". Zero min and max are left out.
             s.data().row_breaks[20] = {false, true, 0, 0};
             s.data().row_breaks[4] = {true, false, 16383, 2};
             s.data().col_breaks[1] = {true, false, 1048575, 0};
         },
         R"(<rowBreaks count="2" manualBreakCount="1"><brk id="4" min="2" max="16383" man="1"/><brk id="20" pt="1"/>)"
         R"(</rowBreaks><colBreaks count="1" manualBreakCount="1"><brk id="1" max="1048575" man="1"/></colBreaks>)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(print_settings_after(c.change), c.expected) << c.what;
}

TEST(PageWriter, BreaksSetThroughTheSheet)
{
    book doc;
    // The ids are written one lower than the numbers passed (10 becomes 9, 3 becomes 2). min is
    // optional and max may be any positive number, so the regex accepts any default range.
    ASSERT_TRUE(doc.sheet().set_row_break(10, true));
    ASSERT_TRUE(doc.sheet().set_col_break(3, true));
    const std::string body = sheet_body_of(doc);
    EXPECT_TRUE(std::regex_search(body, std::regex(R"re(<rowBreaks count="1" manualBreakCount="1">)re"
                                                   R"re(<brk id="9"( min="\d+")? max="[1-9]\d*" man="1"/></rowBreaks>)re"
                                                   R"re(<colBreaks count="1" manualBreakCount="1">)re"
                                                   R"re(<brk id="2"( min="\d+")? max="[1-9]\d*" man="1"/></colBreaks>)re")))
        << body;
}
