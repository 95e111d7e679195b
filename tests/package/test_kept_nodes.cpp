#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/include/xml/sxml_parser.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"

namespace sxml = xq::xml::sxml;

namespace {

// A parse of the text kept whole, as a part keeps its tree.
struct parsed {
    xq::xml::kept_nodes_t blocks;
    const sxml::xml_node_t* root = nullptr;

    parsed(std::string text, std::int32_t flags)
    {
        sxml::sxml_parser parser(flags);
        parser.init();
        std::size_t tail = 0;
        sxml::xml_node_t* current = nullptr;
        const sxml::SXML_NODE_HANDLER leave = [](const sxml::xml_node_t*) { return sxml::leave; };
        parser.parse("part.xml", text.data(), text.size(), tail, current, leave);
        parser.parse("part.xml", nullptr, 0, tail, current, leave);
        blocks.reset(parser.shift_nodes_out());
        root = xq::kept_document_element(current);
    }
};

std::string written(const sxml::xml_node_t& element)
{
    std::string text;
    xq::xml::xml_writer writer([&text](const char* bytes, std::uint32_t length) { text.append(bytes, length); });
    xq::write_kept_element(writer, element, {}, {}, "style");
    writer.submit();
    return text;
}

} // namespace

// A packed element unpacks to the tree it was: names, prefixes, texts, data between children,
// empty values and attributes in their order; its prefixes resolve through the scope it is
// unpacked under, and a pool takes one note after another without growing.
TEST(KeptNodes, PackedElementsUnpackToTheSameTree)
{
    const std::string shape =
        "<v:shape id=\"_x0000_s1025\" style='a:b;&#10;c' o:spid=\"\" type=\"#t\">first<v:fill color2=\"#ffffe1\"/>"
        "between<v:textbox><div style='text-align:left'><b>bold</b> &amp; <![CDATA[<raw>]]></div></v:textbox>"
        "<x:ClientData ObjectType=\"Note\"><x:Anchor>\n 1, 15, 0, 2, 3, 15, 4, 4</x:Anchor><x:Row>0</x:Row>"
        "<x:Empty></x:Empty></x:ClientData></v:shape>";
    const std::string text = "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:"
                             "office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\">" +
                             shape + "</xml>";
    for (const std::int32_t flags : {std::int32_t{sxml::validate_prefixes}, sxml::validate_prefixes | sxml::no_data_nodes}) {
        SCOPED_TRACE(flags);
        const parsed tree(text, flags);
        ASSERT_NE(tree.root, nullptr);
        const sxml::xml_node_t& original = *tree.root->first_child;
        const std::string packed = xq::pack_kept_tree(original);
        EXPECT_LT(packed.size(), shape.size());
        sxml::xml_pool_t pool;
        sxml::namespace_scope bindings;
        bindings.reach(tree.root);
        for (int round = 0; round < 3; ++round) {
            const sxml::xml_node_t* copy = xq::unpack_kept_tree(pool, packed, tree.root, bindings);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(written(*copy), written(original));
            EXPECT_EQ(copy->parent, tree.root);
            EXPECT_EQ(copy->next_sibling, nullptr);
            EXPECT_EQ(tree.root->first_child, &original) << "the scope is not changed";
            const sxml::xml_node_t* data = copy->first_child;
            while (data && !xq::element_is(data, "ClientData", "urn:schemas-microsoft-com:office:excel"))
                data = data->next_sibling;
            ASSERT_NE(data, nullptr) << "the prefix resolves through the scope";
            EXPECT_EQ(data->depth, 3);
            EXPECT_STREQ(xq::get_ns_attr_value(copy, "spid", "urn:schemas-microsoft-com:office:office"), "");
            pool.erase_node(copy);
            EXPECT_EQ(pool.first_block(), pool.current_block());
        }
    }
}

// Packing and unpacking walk without recursion: a tree as deep as a hostile file makes it.
TEST(KeptNodes, DeepTreesPackWithoutRecursion)
{
    const int depth = 200000;
    std::string text = "<top>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += "x";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    text += "</top>";
    const parsed tree(text, 0);
    ASSERT_NE(tree.root, nullptr);
    const std::string packed = xq::pack_kept_tree(*tree.root->first_child);
    sxml::xml_pool_t pool;
    sxml::namespace_scope bindings;
    bindings.reach(tree.root);
    const sxml::xml_node_t* copy = xq::unpack_kept_tree(pool, packed, tree.root, bindings);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(written(*copy), written(*tree.root->first_child));
}

// The names of a copied or unpacked tree stand in the namespaces they were read in, an inner
// declaration hiding an outer one below it only: a copy keeps them once its source is gone,
// above which no declaration leads to them, and whatever declarations it is given later; an
// unpacked tree takes them from the scope it is unpacked under.
TEST(KeptNodes, CopiesAndUnpackedTreesKeepTheirNamespaces)
{
    const auto check = [](const sxml::xml_node_t& x) {
        EXPECT_TRUE(xq::element_is(&x, "x", "A"));
        EXPECT_STREQ(xq::get_ns_attr_value(&x, "p", "A"), "1");
        const sxml::xml_node_t* y = x.first_child;
        ASSERT_NE(y, nullptr);
        EXPECT_TRUE(xq::element_is(y, "y", "B"));
        EXPECT_STREQ(xq::get_ns_attr_value(y, "q", "B"), "2");
        ASSERT_NE(y->next_sibling, nullptr);
        EXPECT_TRUE(xq::element_is(y->next_sibling, "z", "A"));
    };
    sxml::xml_pool_t pool;
    sxml::xml_node_t* copy = nullptr;
    std::string packed;
    {
        const parsed tree("<r xmlns:a=\"A\"><a:x a:p=\"1\"><a:y xmlns:a=\"B\" a:q=\"2\"/><a:z/></a:x></r>",
                          sxml::validate_prefixes);
        ASSERT_NE(tree.root, nullptr);
        copy = xq::copy_kept_tree(pool, *tree.root->first_child, nullptr);
        packed = xq::pack_kept_tree(*tree.root->first_child);
    }
    check(*copy);
    pool.allocate_attribute(copy, "xmlns:a", 7, "C", 1);
    check(*copy);
    const parsed scope("<s xmlns:a=\"A\"/>", sxml::validate_prefixes);
    sxml::xml_pool_t unpacked;
    sxml::namespace_scope bindings;
    bindings.reach(scope.root);
    check(*xq::unpack_kept_tree(unpacked, packed, scope.root, bindings));
}
