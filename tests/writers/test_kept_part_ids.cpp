#include <gtest/gtest.h>

#include <string>

#include "xqsheet/xml/xl_xml/writers/control_part_ids.h"

// A part carried as bytes is parsed on loading only where its bytes may name a relationship: a
// prefix bound to the relationships namespace starting an attribute. The search must never miss
// one (any quote, blank or prefix), and leave alone a part that declares the namespace unused.
TEST(KeptPartIds, OnlyBytesThatMayNameARelationshipAreParsed)
{
    const std::string uri = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const struct {
        const char* name;
        std::string text;
        bool parsed;
    } cases[] = {
        {"an r:id", "<a xmlns:r=\"" + uri + "\" r:id=\"rId1\"/>", true},
        {"another prefix after a tab, single quotes", "<a xmlns:rel='" + uri + "'>\n<b\trel:embed=\"x\"/></a>", true},
        {"a declaration with blanks", "<a xmlns:r = \"" + uri + "\"><b\nr:id=\"x\"/></a>", true},
        {"the namespace as text", "<a><t>" + uri + "</t></a>", true},
        {"declared, unused", "<a xmlns:r=\"" + uri + "\"><b v=\"r:1\"/></a>", false},
        {"an element of the namespace only", "<a xmlns:r=\"" + uri + "\"><r:b/></a>", false},
        {"the default namespace", "<a xmlns=\"" + uri + "\" id=\"x\"/>", false},
        {"no namespace", "<a id=\"rId1\"/>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xq::may_name_relationships(c.text), c.parsed) << c.name;
}
