/*
 * Checks how a part container reads a package's relationships file and how a part manages its
 * children. read_relationships streams the text through the parser into
 * assign_node_for_relationships, and relationships wraps records in the Relationships root. The
 * first four tests then inspect rels_items and has_main_part. The last two build a package_tree
 * and check that child read ids are renumbered and that children are removed by type, by sheet id
 * and by pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/include/runtime_message.h"
#include "common/include/xml/sxml_parser.h"
#include "package_support.h"

using package_test::package_tree;
using package_test::T;

namespace {

// Reads a relationships file into the container the way the loader binds it.
void read_relationships(xq::part_container& container, const std::string& text)
{
    xq::xml::sxml::sxml_parser parser(0x301);
    parser.init();
    xq::xml::sxml::xml_node_t* current = nullptr;
    std::size_t tail = 0;
    // Every parsed node goes to the container, which keeps the relationship records. A bad element
    // comes out of this read as parsing_error, as the second test expects.
    auto handler = [&](const xq::xml::sxml::xml_node_t* node) { return container.assign_node_for_relationships(node); };
    // The second call, with no data and a zero size, ends the stream so the parser finishes the
    // document. tail and current carry the parser's position between the two calls.
    parser.parse("_rels/.rels", text.data(), text.size(), tail, current, handler);
    parser.parse("_rels/.rels", nullptr, 0, tail, current, handler);
    // Frees the nodes the parser still holds once the read is done.
    parser.remove_nodes(parser.shift_nodes_out());
}

std::string relationships(const std::string& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           items + "</Relationships>";
}

// Records keep the order of the file, not of their Ids, so rId3 comes first. Attribute order does
// not matter, and the unknown attribute x is passed over.
TEST(Relationships, RecordsInFileOrder)
{
    xq::part_container container;
    read_relationships(container, relationships("<Relationship Target=\"sheet1.xml\" Type=\"" + T("worksheet") +
                                                "\" Id=\"rId3\"/>"
                                                "<Relationship Id=\"rId1\" Type=\"" + T("hyperlink") +
                                                "\" Target=\"http://a.example\" TargetMode=\"External\" x=\"y\"/>"
                                                "<Relationship Id=\"rId2\" Type=\"" + T("hyperlink") +
                                                "\" Target=\"http://b.example\" TargetMode=\"external\"/>"));
    const auto& items = container.rels_items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, "rId3");
    EXPECT_EQ(items[0].type, T("worksheet"));
    EXPECT_EQ(items[0].target, "sheet1.xml");
    EXPECT_TRUE(items[0].internal);
    EXPECT_FALSE(items[1].internal);
    EXPECT_TRUE(items[2].internal); // only the exact "External" marks an outside target
    // None of the three records is an officeDocument relationship, so the package has no main
    // part.
    EXPECT_FALSE(container.has_main_part());
}

TEST(Relationships, MalformedRecordsFailTheRead)
{
    xq::part_container container;
    // An element other than Relationship inside the root makes the whole read throw instead of
    // being skipped.
    EXPECT_THROW(read_relationships(container, relationships("<Other Id=\"rId1\" Type=\"t\" Target=\"x\"/>")),
                 xq::xml::sxml::parsing_error);
}

// A record that names no id or no target leads nowhere: it is left out, and the others are read.
TEST(Relationships, IncompleteRecordsAreSkippedWithAWarning)
{
    // The cases lack Target, lack Type, lack Id, and have an empty Id. Each is followed by a
    // complete rId2 record that must still be read.
    const std::string incomplete[] = {
        "<Relationship Id=\"rId1\" Type=\"t\"/>",
        "<Relationship Id=\"rId1\" Target=\"x\"/>",
        "<Relationship Type=\"t\" Target=\"x\"/>",
        "<Relationship Id=\"\" Type=\"t\" Target=\"x\"/>",
    };
    for (const auto& item : incomplete) {
        // A fresh container per case, so only this case's records are counted.
        xq::part_container container;
        read_relationships(container, relationships(item + "<Relationship Id=\"rId2\" Type=\"t\" Target=\"y\"/>"));
        ASSERT_EQ(container.rels_items().size(), 1u) << item;
        EXPECT_EQ(container.rels_items()[0].id, "rId2");
        // The warning comes from the shared runtime message log, and only its start is checked.
        EXPECT_TRUE(xq::runtime_message::get().last_message().starts_with(
            "A relationship without Id, Type or Target is skipped"))
            << item;
    }
}

TEST(Relationships, MainPartOfThePackage)
{
    xq::part_container container;
    read_relationships(container,
                       relationships("<Relationship Id=\"rId1\" Type=\"" + T("officeDocument") + "\" Target=\"xl/workbook.xml\"/>"));
    // An officeDocument relationship marks the main part; empty_relationships then clears the
    // records.
    EXPECT_TRUE(container.has_main_part());
    container.empty_relationships();
    EXPECT_TRUE(container.rels_items().empty());
}

TEST(Relationships, RenumberingFollowsChildOrder)
{
    package_tree tree;
    std::vector<xq::xml_part_t*> sheets;
    // Twelve sheets are loaded under ids rId40 down to rId29, the reverse of their creation order,
    // so the new ids show that they follow child order.
    for (int i = 0; i < 12; ++i) {
        const std::string loaded = "rId" + std::to_string(40 - i);
        sheets.push_back(tree.workbook->create_child_part(T("worksheet"), loaded.c_str()));
    }
    // Before make_child_read_id runs, a child has no read id.
    EXPECT_EQ(sheets[0]->get_read_id(), nullptr);
    // Numbers the children from rId1 in child order and returns how many it numbered.
    EXPECT_EQ(tree.workbook->get_part_container().make_child_read_id(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_STREQ(sheets[i]->get_read_id(), ("rId" + std::to_string(i + 1)).c_str());
    // Maps a loaded id to its new one: rId40, the first child, becomes rId1, and rId29, the
    // twelfth, becomes rId12. An id no child was loaded under, or null, gives null.
    EXPECT_STREQ(tree.workbook->get_child_read_id("rId40"), "rId1");
    EXPECT_STREQ(tree.workbook->get_child_read_id("rId29"), "rId12");
    EXPECT_EQ(tree.workbook->get_child_read_id("rId1"), nullptr);
    EXPECT_EQ(tree.workbook->get_child_read_id(nullptr), nullptr);
}

TEST(PartContainer, Removal)
{
    package_tree tree;
    xq::xml_part_t* a = tree.add(tree.workbook, "worksheet");
    xq::xml_part_t* b = tree.add(tree.workbook, "worksheet");
    tree.add(tree.workbook, "theme");
    a->set_sheet_id(4);
    b->set_sheet_id(5);
    auto& children = tree.workbook->get_part_container();

    // No child is a chart, so removing by that type changes nothing.
    children.remove_part(T("chart"));
    EXPECT_EQ(children.size(), 3u);
    // The uint32 argument picks removal by sheet id; sheet id 5 is b.
    tree.workbook->erase_subpart(std::uint32_t{5});
    EXPECT_EQ(children.size(), 2u);
    tree.workbook->erase_subpart(tree.workbook); // not a child of itself
    EXPECT_EQ(children.size(), 2u);
    // Removing by type theme drops the theme child and leaves only a.
    children.remove_part(T("theme"));
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children.begin()->get(), a);
    tree.workbook->erase_subpart(a);
    EXPECT_EQ(children.size(), 0u);
}

} // namespace
