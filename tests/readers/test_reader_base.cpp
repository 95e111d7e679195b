/*
 * Tests the building blocks the element readers rely on: text-to-value conversions, tree-position
 * helpers, member dispatch by top-level element, and namespace-aware matching of element and
 * attribute names. The conversion tests call the free functions directly and compare exact
 * exception texts through message_of. The tree, dispatch and namespace tests run small documents
 * through parse. Its callback sees each element once when it opens and again when it closes, sees
 * a self-closing element only once, as closed, and must return a status such as erase.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/include/convert.h"
#include "readers_support.h"
#include "xqsheet/core/components/include/icon_set.h"
#include "xqsheet/core/components/include/object_records.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"
#include "xqsheet/xml/xl_xml/enum_names.h"

namespace {

using namespace readers_test;
using xq::shared_xml_assignment;

// Runs call and returns the what() text of any std::exception it throws, or "no failure" when it
// returns normally, so a test can pin the exact message.
template <class F>
std::string message_of(F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

TEST(ReaderConversions, Booleans)
{
    // Only 1 and true in any letter case read as true; padding, other words and other digits read
    // as false instead of throwing.
    for (const char* yes : {"1", "true", "TRUE", "True", "tRuE"})
        EXPECT_TRUE(xq::string_to_boolean(yes)) << yes;
    for (const char* no : {"0", "false", "yes", "t", " 1", "1 ", "true ", "", "2", "truee"})
        EXPECT_FALSE(xq::string_to_boolean(no)) << no;
}

TEST(ReaderConversions, UnsignedShortWithTrim)
{
    // With trimming on, surrounding spaces, a plus sign and leading zeros are all accepted.
    EXPECT_EQ(xq::to_number<unsigned short>(" +00042 ", true), 42);
    // Values outside 0..65535, an inner space and an empty string all throw with the input
    // appended to the message; a null pointer gets a separate message.
    for (const char* bad : {"-1", "65536", "1 2", ""})
        EXPECT_EQ(message_of([&] { xq::to_number<unsigned short>(bad, true); }),
                  std::string("failed to convert string to number: ") + bad);
    EXPECT_EQ(message_of([] { xq::to_number<unsigned short>(static_cast<const char*>(nullptr), true); }),
              "failed to convert string to number(empty string).");
}

TEST(ReaderConversions, EnumerationNames)
{
    EXPECT_EQ(get_enum_value_position(xq::icon_set_names, "3Arrows"), 0);
    // A name with leading underscores still matches, while the match is case-sensitive, as 3arrows
    // shows.
    EXPECT_EQ(get_enum_value_position(xq::icon_set_names, "___3Arrows"), 0);
    EXPECT_EQ(get_enum_value_position(xq::icon_set_names, "3TrafficLights1"), 6);
    EXPECT_EQ(get_enum_value_position(xq::icon_set_names, "5Rating"), 16);
    EXPECT_EQ(get_enum_value_position(xq::icon_set_names, "3arrows"), -1);
    EXPECT_EQ(get_enum_value_position(xq::mta::ENUM_NAMES_OF_pane_enum.data(), "bottomRight"), 3);
    EXPECT_EQ(get_enum_value_position(xq::pivot_axis_names, "axisPage"), 3);
    EXPECT_EQ(get_enum_value_position(xq::mta::ENUM_NAMES_OF_pane_enum.data(), ""), -1);
    // A trailing comma makes an empty last name, which an empty value matches.
    EXPECT_EQ(xq::enum_value_of("none, asDisplayed, atEnd,", ""), 3);
}

TEST(ReaderConversions, HashAlgorithmsInBothSpellings)
{
    // The hyphenated and plain forms share a position, as SHA-1 and SHA1 both give 5; lowercase, a
    // doubled or trailing hyphen and unknown names give -1.
    const std::vector<std::pair<const char*, int>> cases{
        {"MD2", 0},    {"MD5", 2},        {"RIPEMD-128", 3}, {"RIPEMD160", 4}, {"SHA-1", 5},     {"SHA1", 5},
        {"SHA-256", 6}, {"SHA384", 7},    {"SHA-512", 8},    {"SHA512", 8},    {"WHIRLPOOL", 9}, {"sha-512", -1},
        {"SHA-", -1},   {"SHA--512", -1}, {"", -1},          {"NONE", -1}};
    for (const auto& [name, position] : cases)
        EXPECT_EQ(xq::hash_algorithm_position(name), position) << name;
}

TEST(ReaderConversions, UniversalMeasures)
{
    struct good {
        const char* text;
        int unit;
        double value;
    };
    // The unit codes run pt 0, pc 1, pi 2, mm 3, cm 4, in 5; a leading space and an exponent are
    // read as part of the number, so -1.5e1cm is -15.
    for (const good& c : std::vector<good>{{"12.5pt", 0, 12.5}, {"297mm", 3, 297}, {" 8.5in", 5, 8.5},
                                           {"-1.5e1cm", 4, -15}, {"3pi", 2, 3}, {"2pc", 1, 2}}) {
        xq::universal_measure m;
        xq::str_to_universal_measure(c.text, m);
        EXPECT_EQ(m.unit, c.unit) << c.text;
        EXPECT_DOUBLE_EQ(m.value, c.value) << c.text;
    }
    xq::universal_measure m;
    // The number is read first and whatever follows it is matched as a unit name, so a missing
    // unit fails on the empty suffix and a space before mm makes " mm" the suffix.
    EXPECT_EQ(message_of([&] { xq::str_to_universal_measure("12.5", m); }), "invalid enumeration string value: \"\"");
    EXPECT_EQ(message_of([&] { xq::str_to_universal_measure("12.5 mm", m); }),
              "invalid enumeration string value: \" mm\"");
    // Without a leading number the failure comes from std::stod, and a value past the range of
    // double raises its std::out_of_range.
    EXPECT_EQ(message_of([&] { xq::str_to_universal_measure("abc", m); }), "stod");
    EXPECT_EQ(message_of([&] { xq::str_to_universal_measure("", m); }), "stod");
    EXPECT_THROW(xq::str_to_universal_measure("1e999mm", m), std::out_of_range);
}

// Records the depth-2 ancestor and the document element the tree helpers give for every node.
TEST(ReaderTree, LevelsAndAncestors)
{
    std::vector<std::string> seen;
    parse("<a><b><c><d/></c></b></a>", [&](const xml_node_t* n) {
        // parent_level(n, 2) is the ancestor at depth 2, or n itself at that depth, and null for
        // the document element; depth 1 is always the document element.
        const xml_node_t* two = shared_xml_assignment::parent_level(n, 2);
        seen.push_back(std::string(n->name) + (n->closed ? "/" : "") + " " +
                       std::to_string(shared_xml_assignment::node_level(n)) + " " + (two ? two->name : "null") + " " +
                       shared_xml_assignment::parent_level(n, 1)->name);
        // Depth 0 and any depth greater than the node's own give null.
        EXPECT_EQ(shared_xml_assignment::parent_level(n, 0), nullptr);
        EXPECT_EQ(shared_xml_assignment::parent_level(n, 5), nullptr);
        return erase;
    });
    // Every element appears when it opens and, marked with /, when it closes; d is self-closing
    // and appears only closed, at level 4.
    EXPECT_EQ(seen, (std::vector<std::string>{"a 1 null a", "b 2 b a", "c 3 b a", "d/ 4 b a", "c/ 3 b a", "b/ 2 b a",
                                              "a/ 1 null a"}));
    EXPECT_EQ(shared_xml_assignment::node_level(nullptr), 0);
    EXPECT_EQ(shared_xml_assignment::parent_level(nullptr, 1), nullptr);
}

// A reader built on the dispatch convention: which member took which node, with what status.
class probe_reader : public shared_xml_assignment {
public:
    using member_t = status_t (probe_reader::*)(const node_t*);

    status_t assign_node(const node_t* node)
    {
        // The table holds two cols entries; the first match is used, so assign_never is never
        // reached.
        static constexpr std::array<dispatch_entry<member_t>, 3> table{{
            {"cols", &probe_reader::assign_cols},
            {"sheetData", &probe_reader::assign_sheetData},
            {"cols", &probe_reader::assign_never},
        }};
        // The key is the node's depth-2 ancestor, the top-level element under worksheet, so every
        // node inside it goes to the member that element chose; the root has no such ancestor.
        const status_t status = dispatch_(*this, parent_level(node, 2), node, table);
        calls.push_back(std::string(node->name) + (node->closed ? "/" : "") + "=" + std::to_string(status));
        return status;
    }

    // Each member call and each status from assign_node, in the order they happen.
    std::vector<std::string> calls;

private:
    status_t assign_cols(const node_t* node)
    {
        calls.push_back("cols:" + std::string(node->name));
        return xq::xml::sxml::erase;
    }
    status_t assign_sheetData(const node_t* node)
    {
        calls.push_back("sheetData:" + std::string(node->name));
        // Opening sheetData returns stop to assign_node's caller, while the closing tag returns
        // erase.
        return node->closed ? xq::xml::sxml::erase : xq::xml::sxml::stop;
    }
    status_t assign_never(const node_t*)
    {
        calls.push_back("never");
        return xq::xml::sxml::erase;
    }
};

TEST(ReaderDispatch, TopLevelElementChoosesTheMemberForItsWholeSubtree)
{
    probe_reader reader;
    parse(sheet("<cols><col/></cols><x:sheetData xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                "<x:row/></x:sheetData><other><cols/></other>"),
          [&](const xml_node_t* n) {
              const status_t status = reader.assign_node(n);
              // stop is turned into erase here so parsing carries on through the rest of the
              // sheet.
              return status == stop ? erase : status;
          });
    // Status 1 is erase and 3 is stop as the members return them; 2 marks nodes no entry took,
    // such as the root, other, and the cols inside other, whose top-level element is other.
    // x:sheetData matches through its local name under the main namespace.
    EXPECT_EQ(reader.calls, (std::vector<std::string>{
                                "worksheet=2", "cols:cols", "cols=1", "cols:col", "col/=1", "cols:cols", "cols/=1",
                                "sheetData:x:sheetData", "x:sheetData=3", "sheetData:x:row", "x:row/=1",
                                "sheetData:x:sheetData", "x:sheetData/=1", "other=2", "cols/=2", "other/=2",
                                "worksheet/=2"}));
}

TEST(ReaderNamespaces, ElementsMatchByTheirBoundNamespace)
{
    struct expectation {
        std::string doc;
        const char* node;
        const char* local;
        std::string_view ns;
        bool matches;
    };
    const std::string main = main_ns;
    const std::string drawing = drawing_ns;
    // element_is must match the local name exactly, without its prefix, and the namespace that the
    // prefix or the default declaration resolves to.
    const std::vector<expectation> cases{
        {"<x:worksheet xmlns:x=\"" + main + "\"><x:c/></x:worksheet>", "x:c", "c", xq::ns::main,
         true},
        {"<worksheet xmlns=\"" + main + "\"><c/></worksheet>", "c", "c", xq::ns::main, true},
        {"<wsDr xmlns:xdr=\"" + drawing + "\"><xdr:from/></wsDr>", "xdr:from", "from",
         xq::ns::spreadsheet_drawing, true},
        {"<wsDr xmlns=\"" + drawing + "\"><from/></wsDr>", "from", "from", xq::ns::spreadsheet_drawing,
         true},
        {"<wsDr xmlns:d=\"" + drawing + "\"><anchor><d:from/></anchor></wsDr>", "d:from", "from",
         xq::ns::spreadsheet_drawing, true},
        // A prefix bound elsewhere, the right local name under the wrong vocabulary, another name.
        {"<worksheet xmlns:y=\"urn:other\"><y:c/></worksheet>", "y:c", "c", xq::ns::main, false},
        {"<x:worksheet xmlns:x=\"" + main + "\"><x:from/></x:worksheet>", "x:from", "from",
         xq::ns::spreadsheet_drawing, false},
        {"<x:worksheet xmlns:x=\"" + main + "\"><x:cc/></x:worksheet>", "x:cc", "c", xq::ns::main,
         false},
        {"<x:worksheet xmlns:x=\"" + main + "\"><x:c/></x:worksheet>", "x:c", "x:c", xq::ns::main,
         false},
        {"<worksheet xmlns=\"" + main + "\"><cc/></worksheet>", "cc", "c", xq::ns::main, false},
        {"<worksheet xmlns=\"" + main + "\"><c/></worksheet>", "c", "cc", xq::ns::main, false},
        {"<worksheet xmlns=\"" + main + "\"><c/></worksheet>", "c", "", xq::ns::main, false},
        // The nearest declaration of a prefix wins.
        {"<x:worksheet xmlns:x=\"" + main + "\"><x:f xmlns:x=\"urn:other\"><x:c/></x:f></x:worksheet>", "x:c", "c",
         xq::ns::main, false},
    };
    for (const expectation& c : cases) {
        int seen = 0;
        parse(c.doc, [&](const xml_node_t* n) {
            // Checking only the closing event tests each element once, and seen confirms the named
            // element was found at all.
            if (std::string(n->name) == c.node && n->closed) {
                ++seen;
                EXPECT_EQ(xq::element_is(n, c.local, c.ns), c.matches) << c.doc;
            }
            return erase;
        });
        EXPECT_EQ(seen, 1) << c.doc;
    }
}

TEST(ReaderNamespaces, RelationshipAttributesUnderAnyPrefix)
{
    const std::string rel = rel_ns;
    // The relationships namespace may be bound on the element or on an ancestor, under any prefix;
    // an unprefixed id, a prefix bound to another URI, or another local name give null.
    const std::vector<std::pair<std::string, const char*>> cases{
        {"<o xmlns:r=\"" + rel + "\" r:id=\"rId1\"/>", "rId1"},
        {"<w xmlns:rel=\"" + rel + "\"><o rel:id=\"rId2\"/></w>", "rId2"},
        {"<o xmlns:r=\"urn:other\" r:id=\"rId3\"/>", nullptr},
        {"<o id=\"rId4\"/>", nullptr},
        {"<o xmlns:r=\"" + rel + "\" r:idx=\"rId5\"/>", nullptr},
    };
    for (const auto& [doc, expected] : cases) {
        parse(doc, [&](const xml_node_t* n) {
            if (std::string(n->name) == "o") {
                const char* value = xq::get_ns_attr_value(n, "id", xq::ns::relationships);
                if (expected)
                    EXPECT_STREQ(value, expected) << doc;
                else
                    EXPECT_EQ(value, nullptr) << doc;
            }
            return erase;
        });
    }
}

} // namespace
