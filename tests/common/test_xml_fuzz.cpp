#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/include/xml/xml_writer.h"
#include "xml_test_support.h"

namespace {

using namespace xml_test;

const std::string sample =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE w [<!ENTITY e \"x\">]>\n<w:ws xmlns:w=\"u\" xml:space=\"preserve\">"
    "<w:d a=\"1&amp;2\" b='&#x41;'><w:v>t&lt;&#65;</w:v><w:v/><!-- c --><![CDATA[z]]><?pi x?></w:d>"
    "<w:t>   </w:t></w:ws>\n";

// Parses under every option word family; only parsing_error may come out.
void parse_any(const std::string& doc, std::size_t step)
{
    for (std::int32_t flags : {0x301, 0x0, 0xFF, 0xF04, 0xC08}) {
        try {
            parse_all(doc, flags, step);
        } catch (const parsing_error&) {
        }
    }
}

TEST(XmlFuzz, EveryTruncationFailsCleanly)
{
    ASSERT_EQ(parse_error(sample), "");
    for (std::size_t cut = 0; cut < sample.size(); ++cut) {
        const std::string doc = sample.substr(0, cut);
        parse_any(doc, 3);
        // Cut anywhere inside the root element, the document is refused at its end.
        if (cut > sample.find("<w:ws") && cut < sample.rfind('>')) {
            EXPECT_NE(parse_error(doc), "") << cut;
        }
    }
}

TEST(XmlFuzz, CorruptedBytesFailCleanly)
{
    std::mt19937 rng(12345);
    const std::string specials = "<>/&#;='\"!?[]-x\0\n :";
    for (int round = 0; round < 3000; ++round) {
        std::string doc = sample;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < flips; ++i) {
            const std::size_t at = rng() % doc.size();
            doc[at] = rng() % 2 ? specials[rng() % specials.size()] : static_cast<char>(rng());
        }
        parse_any(doc, 1 + rng() % 64);
    }
}

TEST(XmlFuzz, DeepNestingNeedsNoStack)
{
    const int depth = 200000;
    std::string doc;
    for (int i = 0; i < depth; ++i)
        doc += "<a>";
    doc += "<b>x</b>";
    for (int i = 0; i < depth; ++i)
        doc += "</a>";

    // Released as the elements close...
    EXPECT_EQ(parse_all(doc, 0x301, 8192).size(), 2u * depth + 1);

    // ...or kept whole, written back and released block by block.
    sxml_parser parser(0x301);
    parser.init();
    xml_node_t* current = nullptr;
    feed(parser, doc, 8192, [](const xml_node_t*) { return leave; }, current);
    std::size_t written = 0;
    {
        xq::xml::xml_writer w([&](const char*, std::uint32_t n) { written += n; });
        w.write_tree(current);
        w.submit();
    }
    EXPECT_EQ(written, doc.size());
    parser.remove_nodes(parser.shift_nodes_out());

    // Unclosed to the end: refused, and the arena still released by the destructor.
    EXPECT_NE(parse_error(doc.substr(0, doc.size() / 2)).find("incomplete xml text: "), std::string::npos);
}

TEST(XmlFuzz, LongValuesInSmallSteps)
{
    const std::string big(1 << 20, 'v');
    const std::string doc = "<r a=\"" + big + "\"><t>" + big + "&amp;</t></r>";
    const auto seen = parse_all(doc, 0x301, 4096);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "r a=" + big);
    EXPECT_EQ(seen[1], "t/=" + big + "&");
    // An unterminated long value is refused at the end of input, not earlier and not by a crash.
    EXPECT_NE(parse_error("<r a=\"" + big).find("incomplete xml text: "), std::string::npos);
}

} // namespace
