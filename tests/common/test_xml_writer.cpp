/*
 * Exercises xml_writer, which gathers output in a buffer and passes it to a sink callback taking a
 * pointer and a length. The tests cover escaping in attributes and in text, leaving out characters
 * XML does not allow, when the buffer is flushed, direct submits that bypass it, the error when
 * there is no sink, sink failures, writing a parsed node tree back, and the typed attribute
 * helpers. sink_log records the bytes and the length of each sink call, so a test can check both
 * the content and how the output was split.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/include/xml/xml_writer.h"
#include "xml_test_support.h"

namespace {

using xq::xml::xml_writer;

// The sink lambda captures this, so the log must stay at one address and outlive every writer that
// was given its sink.
struct sink_log {
    std::string bytes;
    std::vector<std::uint32_t> calls;
    xml_writer::sink_t sink()
    {
        return [this](const char* p, std::uint32_t n) {
            bytes.append(p, n);
            calls.push_back(n);
        };
    }
};

TEST(XmlWriter, Primitives)
{
    sink_log log;
    {
        xml_writer w(log.sink());
        // label, attr and self_close build a tag piece by piece: attr escapes all five markup
        // characters, value escapes the same set in text, and text copies its bytes unescaped.
        w.label("row");
        w.attr("r", "3");
        w.self_close();
        w.label("c");
        w.attr("v", "a<b&c\"d'e>");
        w.close();
        w.value("x'<&>\"\t\xC3\xA9");
        w.close("c");
        w.text("<&");
        w.submit();
        EXPECT_EQ(log.bytes, "<row r=\"3\"/><c v=\"a&lt;b&amp;c&quot;d&apos;e&gt;\">x&apos;&lt;&amp;&gt;&quot;\t\xC3\xA9</c><&");
        EXPECT_EQ(log.calls.size(), 1u);
        // A submit with nothing buffered makes no sink call, and neither does destroying the
        // writer afterwards.
        w.submit();
        EXPECT_EQ(log.calls.size(), 1u);
    }
    EXPECT_EQ(log.calls.size(), 1u);
}

// Element text keeps a tab and a line feed raw, an attribute makes them references; a carriage
// return is one in both. Characters XML does not allow are left out and counted; U+FFFD and
// other characters led by 0xEF stay.
TEST(XmlWriter, LineBreaksAndCharactersXmlDoesNotAllow)
{
    struct text_case {
        std::string text;
        std::string as_text;
        std::string as_attribute;
        std::uint64_t dropped;
    };
    const text_case cases[] = {
        {"a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d", 0},
        {std::string("a\x01" "b\x1F" "\0" "c", 6), "abc", "abc", 3},
        {"a\xEF\xBF\xBE" "b\xEF\xBF\xBF", "ab", "ab", 2},
        {"\xEF\xBF\xBD\xEF\xBC\xA1\xEF\xBF", "\xEF\xBF\xBD\xEF\xBC\xA1\xEF\xBF",
         "\xEF\xBF\xBD\xEF\xBC\xA1\xEF\xBF", 0},
    };
    for (const auto& c : cases) {
        sink_log log;
        xml_writer w(log.sink());
        w.value(c.text);
        w.submit();
        EXPECT_EQ(log.bytes, c.as_text);
        log.bytes.clear();
        w.attr_value(c.text);
        w.submit();
        EXPECT_EQ(log.bytes, c.as_attribute);
        // dropped_characters adds up over both the value and the attr_value call, hence twice the
        // count for each case.
        EXPECT_EQ(w.dropped_characters(), 2 * c.dropped);
    }
}

TEST(XmlWriter, FlushesInPiecesOfFourKilobytes)
{
    sink_log log;
    xml_writer w(log.sink());
    w.text(std::string(4000, 'a'));
    w.text(std::string(200, 'b'));
    // The 200 bytes would take the buffer past 4096, so the 4000 already held are sent first; a
    // 5000-byte piece written into an empty buffer is held until submit, giving three calls in
    // all.
    EXPECT_EQ(log.calls, std::vector<std::uint32_t>({4000}));
    w.submit();
    w.text(std::string(5000, 'c'));
    EXPECT_EQ(log.calls.size(), 2u);
    w.submit();
    EXPECT_EQ(log.calls, std::vector<std::uint32_t>({4000, 200, 5000}));

    // Direct bytes go first; the buffered ones follow at the next flush.
    w.text("buffered");
    w.submit("direct", 6);
    w.submit();
    EXPECT_EQ(log.bytes.substr(log.bytes.size() - 14), "directbuffered");

    w.text("dropped");
    w.empty_stream();
    w.submit();
    // empty_stream discards the buffered bytes, so this submit adds no call: 4000, 200, 5000,
    // direct and buffered make five.
    EXPECT_EQ(log.calls.size(), 5u);
}

TEST(XmlWriter, SubmitNeedsASink)
{
    xml_writer w;
    w.text("kept");
    // A buffered submit with no sink returns quietly; only the direct form below raises the error.
    w.submit();
    try {
        w.submit("x", 1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no xml stream writer.");
    }
}

TEST(XmlWriter, LongDirectInputIsPassedInPieces)
{
    // Reserve more than 4 GiB of address space without touching it: the sink only counts.
    const std::uint64_t length = (std::uint64_t{1} << 32) + 5;
    void* area = mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(area, MAP_FAILED);
    std::uint64_t total = 0;
    std::vector<std::uint32_t> pieces;
    xml_writer w([&](const char*, std::uint32_t n) {
        total += n;
        pieces.push_back(n);
    });
    // Each sink call carries a 32-bit length, so the input goes out in five calls: four carrying
    // 2^32 bytes between them and a last one of 5. The sink never reads the PROT_NONE mapping.
    w.submit(static_cast<const char*>(area), length);
    munmap(area, length);
    EXPECT_EQ(total, length);
    EXPECT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces.back(), 5u);
}

TEST(XmlWriter, SinkFailureKeepsTheBuffer)
{
    bool fail = true;
    std::string out;
    xml_writer w([&](const char* p, std::uint32_t n) {
        if (fail)
            throw std::runtime_error("Failed to write file: x");
        out.append(p, n);
    });
    w.text("abc");
    // The failed submit keeps the buffer, so the next submit delivers abc.
    EXPECT_THROW(w.submit(), std::runtime_error);
    fail = false;
    w.submit();
    EXPECT_EQ(out, "abc");
}

// Parses the document in small steps keeping every node, and writes the tree back.
std::string written_back(const std::string& doc, std::int32_t flags)
{
    xq::xml::sxml::sxml_parser parser(flags);
    parser.init();
    xq::xml::sxml::xml_node_t* current = nullptr;
    xml_test::feed(parser, doc, 5, [](const xq::xml::sxml::xml_node_t*) { return xq::xml::sxml::leave; }, current);
    // shift_nodes_out hands the kept nodes to the caller; they must stay alive while write_tree
    // walks current, and remove_nodes releases them only after writing.
    auto* chain = parser.shift_nodes_out();
    EXPECT_NE(current, nullptr);
    std::string out;
    {
        xml_writer w([&](const char* p, std::uint32_t n) { out.append(p, n); });
        w.write_tree(current);
        w.submit();
    }
    parser.remove_nodes(chain);
    return out;
}

TEST(XmlWriter, KeptTreeIsWrittenBackByteForByte)
{
    const std::string doc = "<Types xmlns=\"u\"><Default Extension=\"xml\"/><Override PartName=\"/a&amp;b\"/>"
                            "<x><y>1 &lt; 2 &amp; &quot;q&quot;</y><z/></x><e></e></Types>";
    // References come back escaped as in the source; the only change is the empty element e, which
    // is written in its short form.
    const std::string out = written_back(doc, 0x301);
    std::string expected = doc;
    expected.replace(expected.find("<e></e>"), 7, "<e/>");
    EXPECT_EQ(out, expected);
}

// Kept with its text and comment nodes and without element values, the tree is written
// back with the text in place and the comment left out.
TEST(XmlWriter, KeptTreeWithContentNodes)
{
    EXPECT_EQ(written_back("<r><a>1 &lt; 2</a><!--c--><b>x&gt;y</b><c/></r>", 0x22),
              "<r><a>1 &lt; 2</a><b>x&gt;y</b><c/></r>");
}

} // namespace

namespace {

// Index 0 is the empty string, which attr_enum treats as nothing to write.
constexpr std::string_view orientations[] = {"", "portrait", "landscape"};

} // namespace

TEST(XmlWriter, TypedAttributes)
{
    struct typed_case {
        const char* what;
        void (*write)(xml_writer&);
        const char* expected;
    };
    // attr_enum writes nothing for index 0, the empty name, for index 3, past the array, or for an
    // index equal to the given default; the _if helpers likewise skip the default value or an
    // empty string, and attr_g15 prints 15 significant digits, so 0.1 + 0.2 becomes 0.3.
    const typed_case cases[] = {
        {"integers", [](xml_writer& w) { w.attr_int("a", -42); w.attr_int("b", INT64_MIN); }, " a=\"-42\" b=\"-9223372036854775808\""},
        {"booleans", [](xml_writer& w) { w.attr_bool("a", true); w.attr_bool("b", false); }, " a=\"1\" b=\"0\""},
        {"fixed", [](xml_writer& w) { w.attr_fixed("w", 8.5); w.attr_fixed("z", 0.0000004); }, " w=\"8.500000\" z=\"0.000000\""},
        {"trimmed", [](xml_writer& w) { w.attr_trimmed("h", 15); w.attr_trimmed("i", 12.75); w.attr_trimmed("j", 0.0000001); }, " h=\"15\" i=\"12.75\" j=\"0\""},
        {"15 digits", [](xml_writer& w) { w.attr_g15("v", 1.5); w.attr_g15("x", 1e-7); w.attr_g15("y", 0.1 + 0.2); w.attr_g15("z", 1e15); }, " v=\"1.5\" x=\"1e-07\" y=\"0.3\" z=\"1e+15\""},
        {"left out when missing", [](xml_writer& w) { w.attr_int_if("a", 0); w.attr_int_if("b", -1, -1); w.attr_int_if("c", 3, -1); w.attr_if("d", ""); w.attr_if("e", "t"); w.attr_true("f", false); w.attr_true("g", true); }, " c=\"3\" e=\"t\" g=\"1\""},
        {"enumerations", [](xml_writer& w) { w.attr_enum("o", 0, orientations); w.attr_enum("p", 2, orientations); w.attr_enum("q", 3, orientations); w.attr_enum("r", 1, orientations, 1); }, " p=\"landscape\""},
    };
    for (const typed_case& c : cases) {
        SCOPED_TRACE(c.what);
        sink_log log;
        xml_writer w(log.sink());
        c.write(w);
        w.submit();
        EXPECT_EQ(log.bytes, c.expected);
    }
}
