#include "document/document_support.h"

#include <regex>
#include <string>
#include <vector>

#include "document/package_builder.h"
#include "xqsheet/core/components/include/workbook.h"

using document_test::managed_document;
using document_test::package_builder;
using document_test::saved_package;

namespace {

const std::string link_type = "application/vnd.openxmlformats-officedocument.spreadsheetml.externalLink+xml";
const std::string cache_type =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheDefinition+xml";

std::string external_link(const std::string& sheet)
{
    return "<externalLink xmlns=\"" + document_test::ns_main + "\"><externalBook><sheetNames><sheetName val=\"" +
           sheet + "\"/></sheetNames></externalBook></externalLink>";
}

// The values of the attribute in every element of that name, in document order.
std::vector<std::string> attribute_values(const std::string& text, const std::string& element,
                                          const std::string& attribute)
{
    std::vector<std::string> found;
    const std::regex tag("<" + element + "\\b[^>]*>");
    const std::regex value(attribute + "=\"([^\"]*)\"");
    for (std::sregex_iterator t(text.begin(), text.end(), tag), end; t != end; ++t) {
        std::smatch m;
        const std::string s = t->str();
        if (std::regex_search(s, m, value))
            found.push_back(m[1]);
    }
    return found;
}

// The entry a relationship id of the workbook's relationships leads to.
std::string target_of(saved_package& saved, const std::string& id)
{
    const std::string rels = saved.text("xl/_rels/workbook.xml.rels");
    const std::regex record("<Relationship\\b[^>]*Id=\"" + id + "\"[^>]*Target=\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(rels, m, record) ? "xl/" + m[1].str() : "";
}

} // namespace

TEST(WorkbookLinks, ExternalLinksAndPivotCachesAreSavedUnderTheirPartsNewIds)
{
    package_builder package;
    package.entries["xl/workbook.xml"] =
        "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
        document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
        "\"><workbookPr date1904=\"1\"/><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
        "<externalReferences><externalReference r:id=\"rId9\"/><externalReference r:id=\"rId4\"/>"
        "</externalReferences><calcPr calcMode=\"manual\" refMode=\"R1C1\"/>"
        "<pivotCaches><pivotCache cacheId=\"5\" r:id=\"rId7\"/></pivotCaches></workbook>";
    const std::string rels = "xl/_rels/workbook.xml.rels";
    // Listed in the other order than the workbook names them: formulas count by the workbook's.
    package.add_part("xl/externalLinks/externalLink1.xml", external_link("Second"), link_type, rels,
                     {"rId4", "externalLink", "externalLinks/externalLink1.xml"});
    package.add_part("xl/externalLinks/externalLink2.xml", external_link("First"), link_type, rels,
                     {"rId9", "externalLink", "externalLinks/externalLink2.xml"});
    package.add_part("xl/pivotCache/pivotCacheDefinition1.xml",
                     "<pivotCacheDefinition xmlns=\"" + document_test::ns_main + "\"/>", cache_type, rels,
                     {"rId7", "pivotCacheDefinition", "pivotCache/pivotCacheDefinition1.xml"});

    zip_test::scratch_dir dir;
    const auto source = dir.path / "links.xlsx";
    const auto target = dir.path / "saved.xlsx";
    package.write(source);
    managed_document doc;
    doc.load(source.string().c_str(), false);
    EXPECT_TRUE(doc.get_workbook()->is_date1904());
    doc.save(target.string().c_str(), xq::file_format_enum::standard_package);

    saved_package saved(target);
    const std::string workbook = saved.text("xl/workbook.xml");
    const std::vector<std::string> links = attribute_values(workbook, "externalReference", "r:id");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_NE(saved.text(target_of(saved, links[0])).find("\"First\""), std::string::npos);
    EXPECT_NE(saved.text(target_of(saved, links[1])).find("\"Second\""), std::string::npos);

    const std::vector<std::string> caches = attribute_values(workbook, "pivotCache", "r:id");
    ASSERT_EQ(caches.size(), 1u);
    EXPECT_NE(target_of(saved, caches[0]).find("pivotCacheDefinition"), std::string::npos);
    EXPECT_EQ(attribute_values(workbook, "pivotCache", "cacheId"), std::vector<std::string>{"5"});

    // The settings the file gave come back.
    EXPECT_NE(workbook.find("<workbookPr date1904=\"1\"/>"), std::string::npos);
    EXPECT_EQ(attribute_values(workbook, "calcPr", "calcMode"), std::vector<std::string>{"manual"});
    EXPECT_EQ(attribute_values(workbook, "calcPr", "refMode"), std::vector<std::string>{"R1C1"});
}
