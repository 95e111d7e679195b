#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "xml_test_support.h"

namespace {

using namespace xml_test;
using strings = std::vector<std::string>;

TEST(XmlParser, HandsEveryNodeAsItCompletes)
{
    EXPECT_EQ(parse_all("<v>12</v>"), strings({"v/=12"}));
    EXPECT_EQ(parse_all("<r><c/></r>"), strings({"r", "c/", "r/"}));
    EXPECT_EQ(parse_all("<?xml version=\"1.0\"?>\n<r a=\"1\" b='2'>\n  <c t=\"s\"><v>7</v></c>\n</r>\n"),
              strings({"r b=2 a=1", "c t=s", "v/=7", "c/ t=s", "r/ b=2 a=1"}));
    // Text is the element's value, blanks alone included; blanks before a child are none.
    EXPECT_EQ(parse_all("<r>  <a> </a><b>x y </b></r>"), strings({"r", "a/= ", "b/=x y ", "r/"}));
}

TEST(XmlParser, TreeLinksAndTypes)
{
    sxml_parser parser(0x301);
    parser.init();
    std::vector<const xml_node_t*> seen;
    SXML_NODE_HANDLER keep = [&](const xml_node_t* n) {
        seen.push_back(n);
        return leave;
    };
    xml_node_t* current = nullptr;
    feed(parser, "<r><a/><b>t</b></r>", 100, keep, current);
    ASSERT_EQ(seen.size(), 4u);
    const xml_node_t* r = seen[0];
    EXPECT_EQ(r->type, node_root);
    EXPECT_EQ(current, r);
    ASSERT_NE(r->first_child, nullptr);
    EXPECT_STREQ(r->first_child->name, "a");
    EXPECT_EQ(r->first_child->type, node_element);
    EXPECT_STREQ(r->first_child->next_sibling->name, "b");
    EXPECT_EQ(r->first_child->next_sibling->prev_sibling, r->first_child);
    EXPECT_EQ(r->first_child->next_sibling->parent, r);
    EXPECT_EQ(r->status, leave);
    parser.remove_nodes(parser.shift_nodes_out());
}

TEST(XmlParser, DataNodesWithoutFlag)
{
    sxml_parser parser(0);
    parser.init();
    const xml_node_t* data = nullptr;
    SXML_NODE_HANDLER h = [&](const xml_node_t* n) {
        if (n->first_child && n->first_child->type == node_data)
            data = n->first_child;
        return leave;
    };
    xml_node_t* current = nullptr;
    feed(parser, "<v>a&amp;b</v>", 100, h, current);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->value, "a&b");
    EXPECT_TRUE(data->closed);
    EXPECT_STREQ(current->value, "a&b");
}

TEST(XmlParser, OptionalNodes)
{
    const std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ELEMENT r ANY>]><?xml-stylesheet href=\"s\"?>"
                            "<r><!-- note --><![CDATA[<raw>]]></r>";
    EXPECT_EQ(parse_all(doc, 0x301), strings({"r", "r/"}));
    // declaration, comment, DOCTYPE and PI nodes on request; CDATA without no_data_nodes.
    EXPECT_EQ(parse_all(doc, 0xF0),
              strings({"#5/ version=1.0", "#6/=r [<!ELEMENT r ANY>]", "xml-stylesheet/=href=\"s\"", "r", "#4/= note ",
                       "#3/=<raw>", "r/"}));
    EXPECT_EQ(parse_all("<a><![CDATA[x]]></a>", 0x301), strings({"a", "a/"}));
}

TEST(XmlParser, BlankTextIsTheValue)
{
    // With or without xml:space, as every other reader keeps them.
    EXPECT_EQ(parse_all("<t xml:space=\"preserve\">   </t>"), strings({"t/ xml:space=preserve=   "}));
    EXPECT_EQ(parse_all("<t>   </t>"), strings({"t/=   "}));
    EXPECT_EQ(parse_all("<si xml:space=\"preserve\"><t> \n </t><u xml:space=\"default\"><t> </t></u></si>"),
              strings({"si xml:space=preserve", "t/= \n ", "u xml:space=default", "t/= ", "u/ xml:space=default",
                       "si/ xml:space=preserve"}));
    // Blanks before a child are not a value, even under preserve.
    EXPECT_EQ(parse_all("<t xml:space=\"preserve\"> <b/></t>"), strings({"t xml:space=preserve", "b/", "t/ xml:space=preserve"}));
    // Trimming drops them unless preserved.
    EXPECT_EQ(parse_all("<r><t>  </t><t xml:space=\"preserve\"> </t></r>", 0x701),
              strings({"r", "t/", "t/ xml:space=preserve= ", "r/"}));
}

TEST(XmlParser, MixedContentIsAccepted)
{
    // Text before the first child is the value; text between and after children is skipped.
    EXPECT_EQ(parse_all("<div>Line<br/>Text</div>"), strings({"div=Line", "br/", "div/=Line"}));
    EXPECT_EQ(parse_all("<fills><fill/>\n x <fill/>y &amp; z</fills>"), strings({"fills", "fill/", "fill/", "fills/"}));
    const std::string doc = "<r>a<b>c<d/>e</b>f<g>h</g>i</r>";
    const strings whole = parse_all(doc);
    EXPECT_EQ(whole, strings({"r=a", "b=c", "d/", "b/=c", "g/=h", "r/=a"}));
    for (std::size_t step : {1u, 2u, 5u})
        EXPECT_EQ(parse_all(doc, 0x301, step), whole) << step;
    // Outside the document element text stays an error, and so does an unclosed element.
    EXPECT_EQ(parse_error("<r/>text"), "XML parsing error(line:1 column:5): expected <: text");
    EXPECT_EQ(parse_error("<b>Multi<br>Line</b>"), "XML parsing error(line:1 column:18): end tag mismatch: /b>");
}

// The tree as markup: an element's value, then its children, data nodes as their text.
std::string markup_of(const xml_node_t* node)
{
    if (!node->name)
        return node->value ? node->value : "";
    std::string text = std::string("<") + node->name + ">" + (node->value ? node->value : "");
    for (const xml_node_t* child = node->first_child; child; child = child->next_sibling)
        text += markup_of(child);
    return text + "</" + node->name + ">";
}

TEST(XmlParser, HtmlLineBreaksAndTextBetweenChildrenOnRequest)
{
    constexpr std::int32_t lenient = 0x301 | keep_mixed_text | html_line_breaks;
    struct parse_case {
        const char* doc;
        const char* tree;
    };
    const parse_case cases[] = {
        // Unclosed in any case; an end tag right after is the element's own, a later one is not.
        {"<b>Multi<br>\r\n  Line<BR>Text<br></br>x<br/>y &amp; z </b>",
         "<b>Multi<br></br>Line<BR></BR>Text<br></br>x<br></br>y & z </b>"},
        {"<div><font>A</font>B<i/>\n <u>C</u></div>", "<div><font>A</font>B<i></i><u>C</u></div>"},
        // Only br: another name is an element as ever.
        {"<a><brr/><b r=\"1\">t</b></a>", "<a><brr></brr><b>t</b></a>"},
    };
    for (const parse_case& c : cases) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(c.doc) + " in steps of " + std::to_string(step));
            sxml_parser parser(lenient);
            parser.init();
            xml_node_t* current = nullptr;
            feed(parser, c.doc, step, [](const xml_node_t*) { return leave; }, current);
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(markup_of(current), c.tree);
            parser.remove_nodes(parser.shift_nodes_out());
        }
    }
    // What else is not well-formed stays refused.
    EXPECT_EQ(parse_error("<b><br>x</br></b>", lenient), "XML parsing error(line:1 column:10): end tag mismatch: /br></b>");
    EXPECT_EQ(parse_error("<b><p>x</b>", lenient), "XML parsing error(line:1 column:9): end tag mismatch: /b>");
    EXPECT_EQ(parse_error("<b>x<brr>y</b>", lenient), "XML parsing error(line:1 column:12): end tag mismatch: /b>");
    EXPECT_EQ(parse_error("<b>x</b>y", lenient), "XML parsing error(line:1 column:9): expected <: y");
    // Each option alone: the text between children is skipped, an unclosed br refused.
    EXPECT_EQ(parse_error("<b>Multi<br>Line</b>", 0x301 | keep_mixed_text),
              "XML parsing error(line:1 column:18): end tag mismatch: /b>");
    EXPECT_EQ(parse_all("<b>Multi<br>Line</b>", 0x301 | html_line_breaks, 1u << 20, leave),
              strings({"b=Multi", "br/", "b/=Multi"}));
}

TEST(XmlParser, LineEndsAreLineFeeds)
{
    // CR LF and a lone CR in text, blanks and attribute values; a referenced CR stays.
    EXPECT_EQ(parse_all("<r a=\"x\r\ny\rz\" b='\r'><t>1\r\n2\r3&#13;4</t><t>\r\n</t><u>&amp;\r\n</u></r>"),
              strings({"r b=\n a=x\ny\nz", "t/=1\n2\n3\r4", "t/=\n", "u/=&\n", "r/ b=\n a=x\ny\nz"}));
    // Cut between CR and LF by the chunks, the pair still counts once.
    EXPECT_EQ(parse_all("<t>a\r\nb</t>", 0x301, 1), strings({"t/=a\nb"}));
    EXPECT_EQ(parse_all("<t>a\r\nb</t>", 0x305), strings({"t/=a\nb"}));
    // Line numbers count a CR LF once.
    EXPECT_EQ(parse_error("<r>\r\n<a>\r\n</b></r>"), "XML parsing error(line:3 column:2): end tag mismatch: /b></r>");
}

TEST(XmlParser, InvalidUtf8BecomesReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(parse_all("<t a=\"\xFF\">x\xC3(y</t>"), strings({"t/ a=" + fffd + "=x" + fffd + "(y"}));
    // Overlong forms and surrogates are no characters either, one replacement for each maximal
    // ill-formed subsequence; valid sequences stay.
    EXPECT_EQ(parse_all("<t>\xC0\xAF|\xED\xA0\x80|\xE2\x82|&#xD800;|\xE6\x9D\xB1&amp;</t>"),
              strings({"t/=" + fffd + fffd + "|" + fffd + fffd + fffd + "|" + fffd + "|" + fffd + "|\xE6\x9D\xB1&"}));
    // Under no_utf8 the bytes are the caller's.
    EXPECT_EQ(parse_all("<t>\xFF</t>", 0x309), strings({"t/=\xFF"}));
}

TEST(XmlParser, DepthIsCountedAndAncestorsFoundQuickly)
{
    // 100,000 nested elements, each asking for its ancestor at depth 2: a walk up the parent
    // chain for each took minutes.
    constexpr int count = 100000;
    std::string doc;
    for (int i = 0; i < count; ++i)
        doc += "<e>";
    for (int i = 0; i < count; ++i)
        doc += "</e>";
    sxml_parser parser(0x301);
    parser.init();
    std::int64_t depths = 0;
    std::int64_t found = 0;
    const xml_node_t* root = nullptr;
    SXML_NODE_HANDLER handler = [&](const xml_node_t* n) {
        if (!n->parent)
            root = n;
        // Each node once: at its start, or when it is handed over closed at once.
        if (!n->closed || !n->first_child) {
            depths += n->depth;
            found += ancestor_at(n, 2) == (n->depth >= 2 ? root->first_child : nullptr);
            found += ancestor_at(n, n->depth) == n && ancestor_at(n, n->depth + 1) == nullptr;
            found += ancestor_at(n, 1) == root && (n->depth < 3 || ancestor_at(n, n->depth - 2) == n->parent->parent);
        }
        return leave;
    };
    xml_node_t* current = nullptr;
    const auto start = std::chrono::steady_clock::now();
    feed(parser, doc, 1 << 16, handler, current);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(depths, std::int64_t{count} * (count + 1) / 2);
    EXPECT_EQ(found, 3 * std::int64_t{count});
    EXPECT_EQ(ancestor_at(nullptr, 1), nullptr);
    EXPECT_EQ(ancestor_at(root, 0), nullptr);
    parser.remove_nodes(parser.shift_nodes_out());
}

TEST(XmlParser, ErrorsCarryLineAndColumn)
{
    struct error_case {
        std::string doc;
        std::int32_t flags;
        std::string message;
    };
    const std::vector<error_case> cases = {
        {"<r/>\n\ntext", 0x301, "XML parsing error(line:3 column:1): expected <: text"},
        // The excerpt is short, and cut before a character rather than inside it.
        {"<r/>" + std::string(39, 'x') + "\xC3\xA9 and more", 0x301,
         "XML parsing error(line:1 column:5): expected <: " + std::string(39, 'x')},
        {"<a>t</b>", 0x301, "XML parsing error(line:1 column:6): end tag mismatch: /b>"},
        {"<a><b></a>", 0x301, "XML parsing error(line:1 column:8): end tag mismatch: /a>"},
        {"</a>", 0x301, "XML parsing error(line:1 column:2): end tag mismatch: /a>"},
        {"<x:a/>", 0x301, "XML parsing error(line:1 column:5): invalid namespace prefix in element: />"},
        {"<a x:b=\"1\"/>", 0x301, "XML parsing error(line:1 column:11): invalid namespace prefix in attribute: x:b"},
        {"<a b/>", 0x301, "XML parsing error(line:1 column:5): expected =: />"},
        {"<a b=1/>", 0x301, "XML parsing error(line:1 column:6): expected ' or \": 1/>"},
        {"<a/b>", 0x301, "XML parsing error(line:1 column:4): expected >: b>"},
        {"<a \"b\">", 0x301, "XML parsing error(line:1 column:7): expected =: >"},
        {"<a b=\"1\"c>", 0x301, "XML parsing error(line:1 column:10): expected =: >"},
        {"<a b=\"1\"<", 0x301, "XML parsing error(line:1 column:9): expected > or />: <"},
        {"< a/>", 0x301, "XML parsing error(line:1 column:2): expected element name:  a/>"},
        {"<a>></a>", 0x301, "XML parsing error(line:1 column:4): unexpected end of data: {}></a>"},
        {"<?xml version=\"1.0\" x?>", 0x10, "XML parsing error(line:1 column:22): expected =: ?>"},
        {"<?xml version=\"1.0\" ><a/>", 0x10, "XML parsing error(line:1 column:21): expected \"?>\": {}><a/>"},
        {"<? x?><a/>", 0x80, "XML parsing error(line:1 column:3): expected PI target:  x?><a/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_error(c.doc, c.flags), c.message) << c.doc;
}

TEST(XmlParser, NamespacePrefixes)
{
    EXPECT_EQ(parse_all("<x:a xmlns:x=\"u\"/>"), strings({"x:a/ xmlns:x=u"}));
    EXPECT_EQ(parse_all("<xml:a/>"), strings({"xml:a/"}));
    // A declaration counts for the rest of the document, whichever element carried it.
    EXPECT_EQ(parse_all("<r><d xmlns:x=\"u\"/><x:a x:b=\"1\"/></r>").size(), 4u);
    EXPECT_EQ(parse_all("<x:a/>", 0), strings({"x:a/"}));
}

TEST(XmlParser, ManyNamespaceDeclarationsTakeLinearTime)
{
    // Half declared on the root, half one per element; every prefix is looked up once more
    // when used. A search through all declared prefixes took many seconds here.
    constexpr int count = 40000;
    std::string doc = "<r";
    for (int i = 0; i < count; ++i)
        doc += " xmlns:p" + std::to_string(i) + "=\"u\"";
    doc += ">";
    for (int i = 0; i < count; ++i)
        doc += "<q" + std::to_string(i) + ":e xmlns:q" + std::to_string(i) + "=\"u\" p" + std::to_string(i) + ":a=\"1\"/>";
    doc += "<p0:last q0:a=\"1\"/></r>";

    // The same number of elements and declarations with only two prefixes in scope: the time a
    // linear parse takes on this machine under its present load.
    std::string flat = "<r xmlns:p=\"u\">";
    for (int i = 0; i < count; ++i)
        flat += "<q:e xmlns:q=\"u\" p:a=\"1\"/>";
    flat += "<p:last q:a=\"1\"/></r>";
    const auto timed = [](const std::string& text) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(parse_all(text, 0x301, 100000).size(), count + 3u);
        return std::chrono::steady_clock::now() - start;
    };
    const auto flat_time = timed(flat);
    EXPECT_LT(timed(doc), 8 * flat_time + std::chrono::milliseconds(500));
    EXPECT_NE(parse_error(doc.substr(0, doc.size() - 4) + "<z:a/></r>").find("invalid namespace prefix in element"),
              std::string::npos);
}

TEST(XmlParser, DeclarationsOfAnElementCutByAChunkCountOnce)
{
    // Each step re-reads the cut element; its declarations must neither vanish nor pile up.
    const std::string doc = "<r><d xmlns:x=\"u\" xmlns:y=\"v\"/><x:a y:b=\"1\"/></r>";
    for (std::size_t step = 1; step < doc.size(); ++step)
        EXPECT_EQ(parse_all(doc, 0x301, step).size(), 4u) << step;
    EXPECT_NE(parse_error("<r><d xmlns:x=\"u\"/><y:a/></r>"), "");
}

// Each prefixed name, of an element or an attribute, carries the namespace bound to its prefix
// where it stands: an element's own declarations count for it, an inner one hides an outer one
// until its element closes, and a prefix bound nowhere gives an empty namespace. The same for
// every cut of the document, an element cut by a chunk being read again.
TEST(XmlParser, PrefixesResolvedWhereTheyAreRead)
{
    const std::string doc = "<r xmlns:a=\"A\" k=\"1\"><a:x a:p=\"1\"><a:y xmlns:a=\"B\" a:q=\"2\"><a:t/></a:y><a:z/>"
                            "</a:x><b:w xmlns:b=\"C\" b:s=\"3\"/><b:v a:u=\"4\"/><xml:t xml:space=\"preserve\"/></r>";
    const strings expected{"r", "a:x=A a:p=A", "a:y=B a:q=B", "a:t=B", "a:z=A", "b:w=C b:s=C", "b:v= a:u=A", "xml:t="};
    for (std::size_t step = 1; step <= doc.size(); ++step) {
        sxml_parser parser(0x301);
        parser.init();
        strings seen;
        const SXML_NODE_HANDLER handler = [&seen](const xml_node_t* n) {
            if (n->status == leave) {
                std::string s = n->name;
                if (n->uri)
                    s += std::string("=") + n->uri;
                for (const node_attr_t* a = n->first_attribute; a; a = a->next)
                    if (a->uri)
                        s += std::string(" ") + a->name + "=" + a->uri;
                seen.push_back(s);
            }
            return erase;
        };
        xml_node_t* current = nullptr;
        feed(parser, doc, step, handler, current);
        EXPECT_EQ(seen, expected) << step;
    }
}

TEST(XmlParser, ClosingTagValidation)
{
    EXPECT_EQ(parse_all("<a>t</b>", 0x101), strings({"a/=t"}));
    EXPECT_EQ(parse_all("<a><c/></b>", 0x101), strings({"a", "c/", "a/"}));
}

TEST(XmlParser, HandlerAnswers)
{
    auto expect_error = [](status_t answer, const char* doc, const std::string& message) {
        try {
            parse_all(doc, 0x301, 100, answer);
            FAIL() << doc;
        } catch (const parsing_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    };
    expect_error(error, "<row r=\"1\"/>", "An error occurred while assigning node: row");

    sxml_parser parser(0x301);
    auto throwing = [&](auto thrown, const std::string& message) {
        parser.init();
        xml_node_t* current = nullptr;
        SXML_NODE_HANDLER h = [&](const xml_node_t*) -> status_t { throw thrown; };
        std::size_t tail = 0;
        const std::string doc = "<c r=\"A1\"/>";
        try {
            parser.parse("sheet1.xml", doc.data(), doc.size(), tail, current, h);
            FAIL();
        } catch (const parsing_error& e) {
            EXPECT_EQ(e.what(), "XML parsing error(line:1 column:12): " + message);
        }
    };
    throwing(std::runtime_error("boom"), "boom ---at: sheet1.xml line 1, column 12 <c r=\"A1\">: ");
    throwing(42, "sheet1.xml line 1, column 12 <c r=\"A1\">: unknown error.");

    // Stop leaves the rest of the chunk in the tail; the caller may go on from there.
    parser.init();
    recorder rec;
    rec.answer = stop;
    xml_node_t* current = nullptr;
    std::size_t tail = 0;
    const std::string doc = "<r><a/><b/></r>";
    EXPECT_FALSE(parser.parse("p", doc.data(), doc.size(), tail, current, rec.handler()));
    EXPECT_EQ(rec.seen, strings({"r"}));
    EXPECT_EQ(tail, doc.size() - 3);
}

TEST(XmlParser, IncompleteOnlyAtTheRealEnd)
{
    sxml_parser parser(0x301);
    parser.init();
    recorder rec;
    xml_node_t* current = nullptr;
    std::size_t tail = 0;
    // What is complete is handed; the rest stays in the tail.
    std::string chunk = "<row r=\"1\"><c><v>1";
    EXPECT_TRUE(parser.parse("p", chunk.data(), chunk.size(), tail, current, rec.handler()));
    EXPECT_EQ(tail, 4u);
    EXPECT_EQ(rec.seen, strings({"row r=1", "c"}));
    // A chunk without any complete construct asks for more instead of failing.
    chunk = "<v>1</";
    EXPECT_TRUE(parser.parse("p", chunk.data(), chunk.size(), tail, current, rec.handler()));
    EXPECT_EQ(tail, chunk.size());
    chunk = "<v>1</v></c>";
    EXPECT_TRUE(parser.parse("p", chunk.data(), chunk.size(), tail, current, rec.handler()));
    EXPECT_EQ(tail, 0u);
    EXPECT_EQ(rec.seen, strings({"row r=1", "c", "v/=1", "c/"}));
    // The end of input with the row still open.
    try {
        parser.parse("p", nullptr, 0, tail, current, rec.handler());
        FAIL();
    } catch (const parsing_error& e) {
        EXPECT_NE(std::string(e.what()).find("incomplete xml text: "), std::string::npos);
    }

    for (const char* doc : {"<a><b/>", "<a", "<a>text", "<!-- x", "<a b=\"1"})
        EXPECT_NE(parse_error(doc).find("incomplete xml text: "), std::string::npos) << doc;
    // Trailing white space after the root is no error.
    EXPECT_EQ(parse_error("<a/>\n  \n"), "");
}

TEST(XmlParser, SameNodesForEveryChunkSize)
{
    const std::string long_text(40000, 'x');
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<worksheet xmlns=\"u\" xmlns:r=\"v\">";
    doc += "<sheetData>";
    for (int i = 0; i < 300; ++i)
        doc += "<row r=\"" + std::to_string(i) + "\"><c r=\"A1\" t=\"s\"><v>" + std::to_string(i * 7) + "</v></c></row>\n";
    doc += "<c f=\"a/>b\" g='>'><v>1/>2 &lt;x/&gt;</v></c>";
    doc += "<c><is><t>" + long_text + "</t></is></c>";
    doc += "<c r:id=\"" + long_text + "\"/><!-- a/> -->";
    doc += "</sheetData></worksheet>";

    const strings whole = parse_all(doc, 0x301, doc.size());
    ASSERT_EQ(whole.size(), 2u + 300 * 5 + 3 + 5 + 1 + 2);
    EXPECT_EQ(whole[2 + 300 * 5 + 1], "v/=1/>2 <x/>");
    EXPECT_EQ(whole[2 + 300 * 5], "c g=> f=a/>b");
    for (std::size_t step : {1u, 7u, 4096u, 8192u})
        EXPECT_EQ(parse_all(doc, 0x301, step), whole) << step;

    // The buffered driver grows its buffer for the long values.
    sxml_parser parser(0x301);
    parser.init();
    recorder rec;
    xml_node_t* current = nullptr;
    std::size_t pos = 0;
    parser.parse_stream(
        "p",
        [&](char* buf, std::size_t room) {
            std::size_t n = std::min<std::size_t>({room, 2048, doc.size() - pos});
            std::copy_n(doc.data() + pos, n, buf);
            pos += n;
            return n;
        },
        current, rec.handler(), 64);
    EXPECT_EQ(rec.seen, whole);
}

TEST(XmlParserThreads, LineCountersBelongToEachParser)
{
    auto line_of_error = [](int line) {
        std::string doc = "<r>" + std::string(line - 1, '\n') + "<a>t</b></r>";
        try {
            parse_all(doc, 0x301, 16);
        } catch (const parsing_error& e) {
            return e.line();
        }
        return std::uint64_t{0};
    };
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                wrong[t] += line_of_error(10 + t * 50) != static_cast<std::uint64_t>(10 + t * 50);
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(XmlParser, NoEntityBeyondTheStandardOnes)
{
    // Declared entities are never expanded, external ones never fetched.
    const std::string doc = "<!DOCTYPE r [<!ENTITY e \"boom\"><!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                            "<r a=\"&e;\">&x;&e;&nbsp;</r>";
    EXPECT_EQ(parse_all(doc), strings({"r/ a=&e;=&x;&e;&nbsp;"}));
}

} // namespace
