/*
 * Checks three element readers of shared_xml_assignment: colours, run properties and icon sets.
 * read_element wraps the body in a worksheet and lets the root go by. It calls the given member on
 * every other node with one record and returns the parser's failure message, or "" on success.
 * Each test then inspects the record's fields, and outcome turns a read into its last warning so
 * dropped attributes can be checked by their message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/include/runtime_message.h"
#include "readers_support.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace {

using namespace readers_test;

// Reads the one element of the body with the given member; the worksheet around it is left.
template <class Record, class Member>
std::string read_element(const std::string& body, Member member, Record& record)
{
    // A fresh reader per call, so no state carries from one read to the next.
    xq::shared_xml_assignment reader;
    return failure(sheet(body), [&](const xml_node_t* n) {
        // The worksheet root is left to the parser, so only the body's elements reach the reader.
        if (n->type == node_root)
            return leave;
        // Calls the chosen reader member through the member pointer, with the caller's record.
        return (reader.*member)(n, record);
    });
}

TEST(ColorReader, FieldsAndTheirPrecedence)
{
    struct expectation {
        const char* element;
        bool is_auto;
        unsigned indexed;
        unsigned theme;
        std::uint64_t rgb;
        double tint;
        bool has_theme;
        bool has_rgb;
    };
    // Theme wins over rgb in either attribute order, and rgb is then not set. Hex rgb is read in
    // either letter case, indexed is read with spaces around it, and theme 0 still counts as a
    // theme. An element with no attributes leaves every field at its default.
    const std::vector<expectation> cases{
        {"<color rgb=\"FF00ff80\" theme=\"4\"/>", false, 0, 4, 0, 0, true, false},
        {"<color theme=\"4\" rgb=\"FF00FF80\"/>", false, 0, 4, 0, 0, true, false},
        {"<color indexed=\"64\"/>", false, 64, 0, 0, 0, false, false},
        {"<color rgb=\"ff102030\" indexed=\" 8 \" tint=\"-0.25\"/>", false, 8, 0, 0xFF102030, -0.25, false, true},
        {"<color theme=\"0\"/>", false, 0, 0, 0, 0, true, false},
        {"<color auto=\"1\"/>", true, 0, 0, 0, 0, false, false},
        {"<bgColor/>", false, 0, 0, 0, 0, false, false},
    };
    for (const expectation& c : cases) {
        // A colour record that held something before is reset by every element.
        xq::color_t color = xq::color_t::from_rgb(0x11223344);
        color.set_auto(true);
        color.set_tint(0.5);
        EXPECT_EQ(read_element(c.element, &xq::shared_xml_assignment::assign_element_color, color), "") << c.element;
        EXPECT_EQ(color.is_auto(), c.is_auto) << c.element;
        EXPECT_EQ(color.indexed(), c.indexed) << c.element;
        EXPECT_EQ(color.theme(), c.theme) << c.element;
        EXPECT_EQ(color.rgb(), c.rgb) << c.element;
        EXPECT_EQ(color.tint(), c.tint) << c.element;
        EXPECT_EQ(color.has_theme(), c.has_theme) << c.element;
        EXPECT_EQ(color.has_rgb(), c.has_rgb) << c.element;
    }
    // Numbers past the field and texts that are no number are dropped with a warning.
    xq::color_t color;
    // The negative indexed is dropped, while rgb on the same element is still read.
    EXPECT_EQ(read_element("<color indexed=\"-1\" rgb=\"FF00FF00\"/>", &xq::shared_xml_assignment::assign_element_color,
                           color),
              "");
    EXPECT_EQ(color.rgb(), 0xFF00FF00u);
    EXPECT_EQ(read_element("<color theme=\"65536\" rgb=\"FF00FF00\"/>", &xq::shared_xml_assignment::assign_element_color,
                           color),
              "");
    EXPECT_FALSE(color.has_theme());
    EXPECT_EQ(color.rgb(), 0xFF00FF00u);
    // A number too large for the field is reported as out of range. Text that is no number is
    // reported as not valid instead.
    EXPECT_EQ(xq::runtime_message::get().last_message(), "<color> theme=\"65536\" is out of range: the attribute is ignored.");
    // outcome yields only the last warning, here the one for theme. The case also checks that the
    // bad theme leaves has_theme false.
    EXPECT_EQ(outcome([&] {
                  return read_element("<color auto=\"2\" theme=\"x\"/>", &xq::shared_xml_assignment::assign_element_color,
                                      color);
              }),
              ignored("color", "theme", "x"));
    EXPECT_FALSE(color.has_theme());
}

TEST(RunPropertiesReader, EachElementSetsItsField)
{
    xq::mta::font_t font;
    font.b = true;
    // b val="0" clears the bold the font started with. Elements without val, such as i, shadow and
    // condense, set their flag, u without val gives a single underline, and sz is read past a
    // leading space.
    EXPECT_EQ(read_element("<i/><b val=\"0\"/><strike val=\"true\"/><outline val=\"no\"/><shadow/><condense/>"
                           "<extend val=\"1\"/><charset val=\"128\"/><family val=\"2\"/><sz val=\" 11.5\"/>"
                           "<rFont val=\"Calibri\"/><scheme val=\"minor\"/><u/><vertAlign val=\"superscript\"/>"
                           "<color theme=\"1\"/><rPr/>",
                           &xq::shared_xml_assignment::assignment_richtext_rPr, font),
              "");
    // The empty rPr read last does not clear the fields set before it.
    EXPECT_TRUE(font.i);
    EXPECT_FALSE(font.b);
    EXPECT_TRUE(font.strike);
    EXPECT_FALSE(font.outline);
    EXPECT_TRUE(font.shadow);
    EXPECT_TRUE(font.condense);
    EXPECT_TRUE(font.extend);
    EXPECT_EQ(font.charset, 128);
    EXPECT_EQ(font.family, xq::mta::font_family_enum::swiss);
    EXPECT_EQ(font.sz, 11.5);
    EXPECT_EQ(font.name, "Calibri");
    EXPECT_EQ(font.scheme, xq::mta::font_scheme_enum::minor);
    EXPECT_EQ(font.u, xq::mta::underline_enum::single);
    EXPECT_EQ(font.vertAlign, xq::mta::v_align_run_enum::superscript);
    EXPECT_EQ(font.color.theme(), 1);

    const std::vector<std::pair<const char*, xq::mta::underline_enum>> underlines{
        {"none", xq::mta::underline_enum::none},
        {"double", xq::mta::underline_enum::double_},
        {"doubleAccounting", xq::mta::underline_enum::double_accounting},
    };
    // The same font is reused, so each u value overwrites the one before.
    for (const auto& [val, expected] : underlines) {
        EXPECT_EQ(read_element(std::string("<u val=\"") + val + "\"/>",
                               &xq::shared_xml_assignment::assignment_richtext_rPr, font),
                  "");
        EXPECT_EQ(font.u, expected) << val;
    }
}

TEST(RunPropertiesReader, ValueElementsWithoutValueChangeNothing)
{
    xq::mta::font_t font;
    font.name = "Arial";
    font.scheme = xq::mta::font_scheme_enum::major;
    font.sz = 9;
    // A value element without a val attribute leaves its field as it was, including the three
    // preset fields.
    EXPECT_EQ(read_element("<rFont/><scheme/><sz/><family/><charset/><vertAlign/>",
                           &xq::shared_xml_assignment::assignment_richtext_rPr, font),
              "");
    // The lambda builds the expected font in place: the three preset fields, with defaults
    // everywhere else.
    EXPECT_EQ(font, [] {
        xq::mta::font_t expected;
        expected.name = "Arial";
        expected.scheme = xq::mta::font_scheme_enum::major;
        expected.sz = 9;
        return expected;
    }());
}

TEST(RunPropertiesReader, BadValuesAreDroppedWithAWarning)
{
    // Family 6 and -1 are numbers outside the accepted values and are reported as out of range.
    // The rest are text that does not convert; scheme is matched with case, so Minor fails.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"<family val=\"6\"/>", "<family> val=\"6\" is out of range: the attribute is ignored."},
        {"<family val=\"-1\"/>", "<family> val=\"-1\" is out of range: the attribute is ignored."},
        {"<u val=\"wavy\"/>", ignored("u", "val", "wavy")},
        {"<vertAlign val=\"middle\"/>", ignored("vertAlign", "val", "middle")},
        {"<scheme val=\"Minor\"/>", ignored("scheme", "val", "Minor")},
        {"<sz val=\"11pt\"/>", ignored("sz", "val", "11pt")},
        {"<b val=\"yes\"/>", ignored("b", "val", "yes")},
    };
    for (const auto& [element, message] : cases) {
        xq::mta::font_t font;
        EXPECT_EQ(outcome([&] { return read_element(element, &xq::shared_xml_assignment::assignment_richtext_rPr, font); }),
                  message)
            << element;
        // A dropped attribute leaves the font at its defaults.
        EXPECT_EQ(font, xq::mta::font_t{}) << element;
    }
}

TEST(IconSetReader, NamesAndFlags)
{
    xq::icon_set record;
    // A new record starts with iconSet 6, with showValue and percent set.
    EXPECT_EQ(record.iconSet, 6);
    EXPECT_TRUE(record.showValue);
    EXPECT_TRUE(record.percent);
    // The cfvo child is read without failure.
    EXPECT_EQ(read_element("<iconSet iconSet=\"5Rating\" reverse=\"1\" showValue=\"0\"><cfvo type=\"percent\"/>"
                           "</iconSet>",
                           &xq::shared_xml_assignment::assign_element_iconSet, record),
              "");
    EXPECT_EQ(record.iconSet, 16);
    EXPECT_TRUE(record.reverse);
    EXPECT_FALSE(record.showValue);
    EXPECT_TRUE(record.percent);
    EXPECT_EQ(read_element("<iconSet iconSet=\"3Arrows\"/>", &xq::shared_xml_assignment::assign_element_iconSet,
                           record),
              "");
    EXPECT_EQ(record.iconSet, 0);
    // An element that names only iconSet leaves reverse as the previous read set it.
    EXPECT_TRUE(record.reverse);
    EXPECT_EQ(outcome([&] {
                  // Names are matched with case, so 3arrows is not valid and is dropped.
                  return read_element("<iconSet iconSet=\"3arrows\"/>", &xq::shared_xml_assignment::assign_element_iconSet,
                                      record);
              }),
              ignored("iconSet", "iconSet", "3arrows"));
    EXPECT_EQ(record.iconSet, 0) << "the value before stays";
}

} // namespace
