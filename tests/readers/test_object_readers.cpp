/*
 * Checks the shared readers of a worksheet's embedded objects, pivot areas and web publish items.
 * read_body or read_objects feeds each reader every node below the document element and returns
 * its failure text, and the records built are then inspected. The object reader keeps state across
 * nodes, so properties and anchors attach to the object being read. Compatibility blocks pair a
 * choice with its fallback and record the namespaces the choice requires. Unconvertible attributes
 * are dropped with a warning, while unconvertible anchor positions end the load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "readers_support.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace {

using namespace readers_test;

// Hands every node below the document element to the member, as the worktable reader does for
// the element's subtree.
template <class Record, class Member>
std::string read_body(const std::string& doc, Member member, Record& record)
{
    xq::shared_xml_assignment reader;
    // failure returns the failure text, empty when the read succeeds, as the tests assert with "".
    return failure(doc, [&](const xml_node_t* n) {
        // The document element itself is left, so the member sees only nodes under it; the
        // member's own status goes back to the parser.
        if (n->type == node_root)
            return leave;
        return (reader.*member)(n, record);
    });
}

// Hands every node below the document element to the reader of embedded objects, with the
// state it keeps between nodes.
std::string read_objects(const std::string& doc, std::vector<xq::ole_object>& objects)
{
    xq::shared_xml_assignment reader;
    // Created per call and passed to every node's call, so whatever the reader carries between
    // nodes starts afresh with each document.
    xq::shared_xml_assignment::ole_objects_reading reading;
    return failure(doc, [&](const xml_node_t* n) {
        if (n->type == node_root)
            return leave;
        return reader.assignment_oleObjects(n, objects, reading);
    });
}

// An embedded object as Excel writes it: SpreadsheetML elements, the markers in the drawing
// vocabulary.
const char* const icon_object =
    "<oleObjects><oleObject progId=\"Package\" dvAspect=\"DVASPECT_ICON\" autoLoad=\"true\" shapeId=\"1025\" "
    "r:id=\"rId3\" oleUpdate=\"OLEUPDATE_ONCALL\">"
    "<objectPr defaultSize=\"0\" autoPict=\"0\" r:id=\"rId4\" altText=\"icon\">"
    "<anchor moveWithCells=\"1\" order=\"2\">"
    "<from><xdr:col>2</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>5</xdr:row><xdr:rowOff>19050</xdr:rowOff></from>"
    "<to><xdr:col> 4 </xdr:col><xdr:colOff>304800</xdr:colOff><xdr:row>9</xdr:row><xdr:rowOff>-38100</xdr:rowOff>"
    "</to></anchor></objectPr></oleObject></oleObjects>";

TEST(OleObjectReader, ObjectPropertiesAndAnchor)
{
    std::vector<xq::ole_object> objects;
    ASSERT_EQ(read_objects(sheet(icon_object), objects), "");
    ASSERT_EQ(objects.size(), 1u) << "the closing tag of an object adds no second one";
    const xq::ole_object& object = objects[0];
    // DVASPECT_ICON and OLEUPDATE_ONCALL both map to 1.
    EXPECT_EQ(object.dvAspect, 1);
    EXPECT_TRUE(object.autoLoad);
    EXPECT_EQ(object.shapeId, 1025);
    EXPECT_EQ(object.oleUpdate, 1);
    EXPECT_EQ(object.progId, "Package");
    // r:id on the object and on objectPr go to separate fields: rId3 and rId4.
    EXPECT_EQ(object.r_id, "rId3");
    ASSERT_NE(object.objectPr, nullptr);
    const xq::object_prop& properties = *object.objectPr;
    EXPECT_EQ(properties.r_id, "rId4");
    EXPECT_EQ(properties.altText, "icon");
    // Set against the schema's default, or left to it.
    EXPECT_FALSE(properties.defaultSize);
    EXPECT_FALSE(properties.autoPict);
    EXPECT_TRUE(properties.autoFill);
    EXPECT_TRUE(properties.locked);
    EXPECT_TRUE(properties.print);
    EXPECT_FALSE(properties.dde);
    const xq::mta::Anchor& anchor = properties.anchor;
    EXPECT_TRUE(anchor.moveWithCells);
    // sizeWithCells is absent and stays false, while moveWithCells=1 and order are read.
    EXPECT_FALSE(anchor.sizeWithCells);
    EXPECT_EQ(anchor.order, 2);
    // Marker values are kept as written, counted from zero, unlike the drawing reader's plus one;
    // ' 4 ' is trimmed, and the negative rowOff is kept.
    EXPECT_EQ(anchor.from.col, 2);
    EXPECT_EQ(anchor.from.colOff, 0);
    EXPECT_EQ(anchor.from.row, 5);
    EXPECT_EQ(anchor.from.rowOff, 19050);
    EXPECT_EQ(anchor.to.col, 4);
    EXPECT_EQ(anchor.to.colOff, 304800);
    EXPECT_EQ(anchor.to.row, 9);
    EXPECT_EQ(anchor.to.rowOff, -38100);
}

TEST(OleObjectReader, OtherPrefixesForTheSameVocabularies)
{
    // The main vocabulary is under s, relationships under rel and drawing under d; one to col has
    // no prefix and is still read.
    const std::string doc = std::string("<s:worksheet xmlns:s=\"") + main_ns + "\" xmlns:rel=\"" + rel_ns +
                            "\" xmlns:d=\"" + drawing_ns +
                            "\"><s:oleObjects><s:oleObject shapeId=\"7\" rel:id=\"rId9\"><s:objectPr rel:id=\"rId2\">"
                            "<s:anchor><s:from><d:col>1</d:col><d:row>3</d:row></s:from>"
                            "<s:to><col>6</col><d:row>8</d:row></s:to></s:anchor>"
                            "</s:objectPr></s:oleObject></s:oleObjects></s:worksheet>";
    std::vector<xq::ole_object> objects;
    ASSERT_EQ(read_objects(doc, objects), "");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].shapeId, 7);
    // rel:id is read as the relationship id, just as r:id is.
    EXPECT_EQ(objects[0].r_id, "rId9");
    ASSERT_NE(objects[0].objectPr, nullptr);
    EXPECT_EQ(objects[0].objectPr->r_id, "rId2");
    const xq::mta::Anchor& anchor = objects[0].objectPr->anchor;
    EXPECT_EQ(anchor.from.col, 1);
    EXPECT_EQ(anchor.from.row, 3);
    EXPECT_EQ(anchor.to.col, 6);
    EXPECT_EQ(anchor.to.row, 8);
}

TEST(OleObjectReader, AnchorElementsWithoutAnObjectAreSkipped)
{
    // Anchor elements before any object, and under an object without properties.
    std::vector<xq::ole_object> objects;
    // objectPr and anchor come before any object, and then an anchor sits directly under an object
    // that has no objectPr; only the object is kept.
    ASSERT_EQ(read_objects(sheet("<objectPr/><anchor><from><xdr:col>1</xdr:col></from></anchor>"
                              "<oleObject shapeId=\"3\"><anchor><from><xdr:col>1</xdr:col></from></anchor>"
                              "</oleObject>"), objects),
              "");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].shapeId, 3);
    EXPECT_EQ(objects[0].objectPr, nullptr);

    // A marker value outside from and to goes nowhere.
    xq::mta::Anchor anchor;
    // assign_element_anchor alone, with a col directly under anchor and a row under ext.
    ASSERT_EQ(read_body(sheet("<anchor><xdr:col>4</xdr:col><ext><xdr:row>6</xdr:row></ext></anchor>"),
                        &xq::shared_xml_assignment::assign_element_anchor, anchor),
              "");
    EXPECT_EQ(anchor.from.col, 0);
    EXPECT_EQ(anchor.to.row, 0);
}

// A compatibility block gives an object as its choice and again as its fallback: the fallback
// becomes the choice's copy, whatever shape it names. The choice keeps the prefixes it requires
// that are bound and can be declared again; one requiring none of them is a plain object, whose
// fallback in its block is a form of it and goes, and a fallback of a block without a choice is an
// object of its own.
TEST(OleObjectReader, CompatibilityBlocksPairTheChoiceWithItsFallback)
{
    const std::string x14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
    // A block binding x14 whose choice requires the given prefixes and holds an object with
    // properties (rId2, from col 1); its fallback holds a bare object with rId3. Choice and
    // fallback take their own shape ids.
    const auto block = [&x14](const std::string& required, int choice, int fallback) {
        return "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
               "xmlns:x14=\"" + x14 + "\"><mc:Choice Requires=\"" + required + "\"><oleObject shapeId=\"" +
               std::to_string(choice) + "\" r:id=\"rId1\"><objectPr r:id=\"rId2\"><anchor><from><xdr:col>1</xdr:col>"
               "</from></anchor></objectPr></oleObject></mc:Choice><mc:Fallback><oleObject shapeId=\"" +
               std::to_string(fallback) + "\" r:id=\"rId3\"/></mc:Fallback></mc:AlternateContent>";
    };
    struct block_case {
        std::string name;
        std::string body;
        // Per object: the prefixes its choice requires, and whether it has a fallback copy.
        std::vector<std::pair<std::string, bool>> objects;
    };
    // ' x14\tx14 ' splits on spaces and tabs and keeps x14 once; zz, r, xmlns and mc are all left
    // out, leaving x14. With zz alone, a fallback of another shape stays as a second object.
    const block_case cases[] = {
        {"choice and fallback", block("x14", 1025, 1025), {{"x14", true}}},
        {"two blocks, x14 listed twice", block("x14", 1025, 1025) + block(" x14\tx14 ", 1026, 1026),
         {{"x14", true}, {"x14", true}}},
        {"a fallback of another shape", block("x14", 1025, 1026), {{"x14", true}}},
        {"fallbacks naming each other's shape", block("x14", 1025, 1026) + block("x14", 1026, 1025),
         {{"x14", true}, {"x14", true}}},
        {"unbound and reserved prefixes left out", block("zz x14 r xmlns mc", 1025, 1025), {{"x14", true}}},
        {"no prefix left", block("zz", 1025, 1025), {{"", false}}},
        {"no prefix left, a fallback of another shape", block("zz", 1025, 1026), {{"", false}, {"", false}}},
        {"a fallback alone",
         "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
         "<mc:Fallback><oleObject shapeId=\"1025\" r:id=\"rId3\"/></mc:Fallback></mc:AlternateContent>",
         {{"", false}}},
    };
    for (const block_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<xq::ole_object> objects;
        ASSERT_EQ(read_objects(sheet("<oleObjects>" + c.body + "</oleObjects>"), objects),
                  "");
        ASSERT_EQ(objects.size(), c.objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            std::string prefixes;
            // Joins the required prefixes for comparison and requires each one to resolve to the
            // x14 namespace.
            for (const xq::required_namespace& required : objects[i].choice_requires) {
                prefixes += required.prefix;
                EXPECT_EQ(*required.uri, x14);
            }
            EXPECT_EQ(prefixes, c.objects[i].first) << i;
            // A paired fallback hangs off the choice's object, with rId3 and no properties, while
            // the choice keeps objectPr rId2.
            ASSERT_EQ(objects[i].fallback != nullptr, c.objects[i].second) << i;
            if (!objects[i].fallback)
                continue;
            EXPECT_EQ(objects[i].fallback->r_id, "rId3");
            EXPECT_EQ(objects[i].fallback->objectPr, nullptr);
            ASSERT_NE(objects[i].objectPr, nullptr) << "the choice keeps its properties";
            EXPECT_EQ(objects[i].objectPr->r_id, "rId2");
            EXPECT_EQ(objects[i].objectPr->anchor.from.col, 1);
        }
    }
}

// A block of two choices keeps its fallback with the first choice; a prefix bound to no
// namespace is left out with a warning; a namespace bound above the blocks is held once for all.
TEST(OleObjectReader, ChoicesFallbacksAndTheirNamespaces)
{
    const std::string mc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
    // A 100000-character namespace bound once on oleObjects, so the two objects requiring it can
    // be shown to share one copy.
    const std::string long_ns(100000, 'n');
    const auto choice = [](const std::string& attributes, int shape, const std::string& pr) {
        return "<mc:Choice " + attributes + "><oleObject shapeId=\"" + std::to_string(shape) + "\" r:id=\"rId1\">"
               "<objectPr r:id=\"" + pr + "\"/></oleObject></mc:Choice>";
    };
    const auto fallback = [](int shape) {
        return "<mc:Fallback><oleObject shapeId=\"" + std::to_string(shape) + "\" r:id=\"rId3\"/></mc:Fallback>";
    };
    // Each such block binds mc, binds a to urn:a and declares pe with no namespace.
    const std::string block = "<mc:AlternateContent xmlns:mc=\"" + mc + "\" xmlns:pe=\"\" xmlns:a=\"urn:a\">";
    std::vector<xq::ole_object> objects;
    // Four blocks: two choices over one fallback; a choice requiring only pe; a choice requiring
    // ln and a; and a block binding neither a nor pe whose choice requires ln.
    const std::string warning = outcome([&] {
        return read_objects(sheet("<oleObjects xmlns:ln=\"" + long_ns + "\">" + block +
                                  choice("Requires=\"a\"", 1025, "rId2") + choice("Requires=\"a pe\"", 1025, "rId4") +
                                  fallback(1025) + "</mc:AlternateContent>" + block +
                                  choice("Requires=\"pe\"", 1026, "rId2") + fallback(1026) + "</mc:AlternateContent>" +
                                  block + choice("Requires=\"ln a\"", 1027, "rId2") + fallback(1027) +
                                  "</mc:AlternateContent><mc:AlternateContent xmlns:mc=\"" + mc +
                                  "\"><mc:Choice Requires=\"ln\"><oleObject shapeId=\"1028\"/></mc:Choice>"
                                  "</mc:AlternateContent></oleObjects>"),
                            objects);
    });
    EXPECT_EQ(warning, "<mc:Choice> requires the prefix pe, bound to no namespace: the prefix is left out.");
    ASSERT_EQ(objects.size(), 4u);
    // Two choices: the first stays with the block's fallback, the second goes.
    ASSERT_EQ(objects[0].choice_requires.size(), 1u);
    ASSERT_NE(objects[0].fallback, nullptr);
    // The fallback pairs with the first choice, whose objectPr rId2 stands, and the second
    // choice's rId4 is found nowhere.
    EXPECT_EQ(objects[0].fallback->r_id, "rId3");
    ASSERT_NE(objects[0].objectPr, nullptr);
    EXPECT_EQ(objects[0].objectPr->r_id, "rId2");
    // Requiring only the unbound prefix: a plain object with its properties; its fallback goes.
    EXPECT_TRUE(objects[1].choice_requires.empty());
    EXPECT_EQ(objects[1].fallback, nullptr);
    ASSERT_NE(objects[1].objectPr, nullptr);
    // The third object requires ln and a, and the fourth ln alone.
    ASSERT_EQ(objects[2].choice_requires.size(), 2u);
    ASSERT_EQ(objects[3].choice_requires.size(), 1u);
    const xq::required_namespace& ln = objects[2].choice_requires[0];
    EXPECT_EQ(ln.prefix, "ln");
    // ln is bound on oleObjects above the block, so on_block is false; a is bound on the block
    // itself.
    EXPECT_FALSE(ln.on_block);
    EXPECT_TRUE(objects[2].choice_requires[1].on_block);
    EXPECT_EQ(*ln.uri, long_ns);
    EXPECT_EQ(objects[3].choice_requires[0].uri, ln.uri) << "one copy of the long namespace";
}

// A choice's required prefix is bound as it stands there, whatever blocks it is nested in: an
// inner block's binding holds inside it only, and one on the object itself does not count.
TEST(OleObjectReader, RequiredPrefixesBoundWhereTheChoiceStands)
{
    const std::string mc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
    // Object 1 stands in a block nested in the outer choice that rebinds x14 to urn:inner; object
    // 2 follows that inner block inside the outer choice. Object 3's choice requires x15, bound
    // only on the object, and x14.
    const std::string doc =
        "<oleObjects xmlns:mc=\"" + mc + "\" xmlns:x14=\"urn:outer\"><mc:AlternateContent><mc:Choice Requires=\"x14\">"
        "<mc:AlternateContent xmlns:x14=\"urn:inner\"><mc:Choice Requires=\"x14\"><oleObject shapeId=\"1\"/>"
        "</mc:Choice></mc:AlternateContent><oleObject shapeId=\"2\"/></mc:Choice></mc:AlternateContent>"
        "<mc:AlternateContent><mc:Choice Requires=\"x15 x14\"><oleObject xmlns:x15=\"urn:own\" shapeId=\"3\"/>"
        "</mc:Choice></mc:AlternateContent></oleObjects>";
    std::vector<xq::ole_object> objects;
    ASSERT_EQ(read_objects(sheet(doc), objects), "");
    ASSERT_EQ(objects.size(), 3u);
    // Expected namespace and on_block per object: only the inner block binds x14 on itself, and
    // object 3 keeps x14 alone.
    const std::pair<const char*, bool> expected[] = {{"urn:inner", true}, {"urn:outer", false}, {"urn:outer", false}};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ASSERT_EQ(objects[i].choice_requires.size(), 1u) << i;
        const xq::required_namespace& required = objects[i].choice_requires[0];
        EXPECT_EQ(required.prefix, "x14") << i;
        EXPECT_EQ(*required.uri, expected[i].first) << i;
        EXPECT_EQ(required.on_block, expected[i].second) << i;
    }
}

TEST(OleObjectReader, BadValuesAreDroppedOrEndTheLoad)
{
    // An attribute that does not convert is dropped with a warning; an anchor's position text
    // that does not convert ends the load.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<oleObject dvAspect=\"DVASPECT_THUMBNAIL\"/>", ignored("oleObject", "dvAspect", "DVASPECT_THUMBNAIL")},
        {"<oleObject shapeId=\"x1\"/>", ignored("oleObject", "shapeId", "x1")},
        {"<oleObject><objectPr><anchor><from><xdr:col/></from></anchor></objectPr></oleObject>",
         "failure: failed to convert string to number(empty string)."},
        {"<oleObject><objectPr><anchor><from><xdr:rowOff>9223372036854775808</xdr:rowOff></from></anchor>"
         "</objectPr></oleObject>",
         "failure: failed to convert string to number: 9223372036854775808"},
        {"<oleObject><objectPr><anchor order=\"first\"/></objectPr></oleObject>", ignored("anchor", "order", "first")},
    };
    for (const auto& [body, message] : cases) {
        // A fresh object list per case, so records from one case do not carry into the next.
        std::vector<xq::ole_object> objects;
        EXPECT_EQ(outcome([&] { return read_objects(sheet(body), objects); }),
                  message)
            << body;
    }
}

TEST(PivotAreaReader, ReferencesAndTheirValues)
{
    std::unique_ptr<xq::pivot_area> area;
    // The second reference has three x elements, the middle one without v.
    ASSERT_EQ(read_body(sheet("<pivotArea type=\"data\" axis=\"axisRow\" dataOnly=\"0\" offset=\"B2:C3\" "
                              "field=\"-2\" fieldPosition=\"1\" outline=\"1\">"
                              "<references count=\"2\">"
                              "<reference field=\"1\" count=\"1\" selected=\"0\" sumSubtotal=\"1\"><x v=\"0\"/>"
                              "</reference>"
                              "<reference field=\"4\" count=\"2\" byPosition=\"1\"><x v=\"1\"/><x/><x v=\"3\"/>"
                              "</reference>"
                              "</references></pivotArea>"),
                        &xq::shared_xml_assignment::assignment_pivotArea, area),
              "");
    ASSERT_NE(area, nullptr);
    // type data maps to 4 and axisRow to 2; field -2 is kept negative, and B2:C3 gives (2,2,3,3).
    EXPECT_EQ(area->type, 4);
    EXPECT_EQ(area->axis, 2);
    EXPECT_TRUE(area->outline);
    EXPECT_FALSE(area->dataOnly);
    EXPECT_EQ(area->field, -2);
    EXPECT_EQ(area->fieldPosition, 1);
    EXPECT_EQ(area->offset.to_string(), "(2,2,3,3)");
    ASSERT_EQ(area->references.size(), 2u);
    EXPECT_EQ(area->references[0].field, 1);
    EXPECT_TRUE(area->references[0].sumSubtotal);
    // A reference holds one x: the single x gives 0, and of the second reference's three, the last
    // (v=3) is what remains.
    EXPECT_EQ(area->references[0].x, 0);
    EXPECT_EQ(area->references[1].field, 4);
    // count is taken from the attribute (2), not from the three x elements.
    EXPECT_EQ(area->references[1].count, 2);
    EXPECT_TRUE(area->references[1].byPosition);
    EXPECT_FALSE(area->references[1].sumSubtotal);
    EXPECT_EQ(area->references[1].x, 3);
}

TEST(PivotAreaReader, ReferencesWithoutTheirRecordAreSkipped)
{
    std::unique_ptr<xq::pivot_area> area;
    // x and reference with no pivotArea before them build nothing.
    ASSERT_EQ(read_body(sheet("<x v=\"1\"/><reference field=\"1\"><x v=\"2\"/></reference>"),
                        &xq::shared_xml_assignment::assignment_pivotArea, area),
              "");
    EXPECT_EQ(area, nullptr);
    // The same area pointer is reused; this read creates the record, and an x straight under
    // pivotArea adds no reference.
    ASSERT_EQ(read_body(sheet("<pivotArea field=\"5\"><x v=\"2\"/></pivotArea>"),
                        &xq::shared_xml_assignment::assignment_pivotArea, area),
              "");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->field, 5);
    EXPECT_TRUE(area->references.empty());
    // axisData is not accepted for axis and is dropped with a warning.
    EXPECT_EQ(outcome([&] {
                  return read_body(sheet("<pivotArea axis=\"axisData\"/>"), &xq::shared_xml_assignment::assignment_pivotArea,
                                   area);
              }),
              ignored("pivotArea", "axis", "axisData"));
}

TEST(WebPublishItemsReader, ItemsInOrderWithTheirDefaults)
{
    std::vector<xq::web_publish_item> items;
    // The first item has no sourceType and gets 3, and printArea maps to 6; the backslash in
    // destinationFile is kept.
    ASSERT_EQ(read_body(sheet("<webPublishItems count=\"2\">"
                              "<webPublishItem id=\"21\" divId=\"Book_21\" sourceRef=\"A1:C4\" "
                              "destinationFile=\"C:\\page.htm\" title=\"T\"/>"
                              "<webPublishItem id=\"22\" divId=\"Book_22\" sourceType=\"printArea\" "
                              "autoRepublish=\"1\" sourceObject=\"Print_Area\" destinationFile=\"p.htm\"/>"
                              "</webPublishItems>"),
                        &xq::shared_xml_assignment::assignment_webPublishItems, items),
              "");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].sourceType, 3);
    EXPECT_EQ(items[0].id, 21);
    // A1:C4 gives (1,1,4,3), and autoRepublish defaults to false.
    EXPECT_EQ(items[0].sourceRef.to_string(), "(1,1,4,3)");
    EXPECT_EQ(items[0].destinationFile, "C:\\page.htm");
    EXPECT_EQ(items[0].title, "T");
    EXPECT_FALSE(items[0].autoRepublish);
    EXPECT_EQ(items[1].sourceType, 6);
    EXPECT_TRUE(items[1].autoRepublish);
    EXPECT_EQ(items[1].sourceObject, "Print_Area");
    // sourceType table is not accepted and is dropped with a warning.
    EXPECT_EQ(outcome([&] {
                  return read_body(sheet("<webPublishItem sourceType=\"table\"/>"),
                                   &xq::shared_xml_assignment::assignment_webPublishItems, items);
              }),
              ignored("webPublishItem", "sourceType", "table"));
}

} // namespace
