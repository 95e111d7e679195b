/*
 * Checks the model of a package's [Content_Types].xml. It covers lookups by part name over parsed
 * Default and Override entries, the static tables that map a content type to an extension, an open
 * mode or its own text, the exact text written after parts are registered, and the escaping of
 * part names. keep gives the model a parse tree the way the loader does, and written collects what
 * the model writes through an xml_writer. Lookups find entries only while the model holds kept
 * nodes.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/include/general_error.h"
#include "common/include/xml/sxml_parser.h"
#include "xqsheet/xml/xl_xml/content_type/content_types.h"

using xq::xml::content_types_t;

namespace {

const std::string ns = "http://schemas.openxmlformats.org/package/2006/content-types";
const std::string main_type = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";

// Keeps the parse tree of a "[Content_Types].xml" text in the model, as the loader hands it over.
void keep(content_types_t& types, const std::string& text)
{
    xq::xml::sxml::sxml_parser parser(0x301);
    parser.init();
    xq::xml::sxml::xml_node_t* current = nullptr;
    std::size_t tail = 0;
    auto leave = [](const xq::xml::sxml::xml_node_t*) { return xq::xml::sxml::leave; };
    // The second call passes no bytes, which ends the input so the parser can finish the document.
    // current is then handed to the model as the root.
    parser.parse("[Content_Types].xml", text.data(), text.size(), tail, current, leave);
    parser.parse("[Content_Types].xml", nullptr, 0, tail, current, leave);
    // The node memory moves from the parser into the model because the parser is a local that goes
    // away when keep returns.
    types.take_nodes_mem(parser.shift_nodes_out());
    types.set_root(current);
}

std::string file(const std::string& entries)
{
    return "<Types xmlns=\"" + ns + "\">" + entries + "</Types>";
}

std::string written(const content_types_t& types)
{
    std::string out;
    // The writer hands its output in chunks, and out is complete only after submit.
    xq::xml::xml_writer writer([&](const char* p, std::uint32_t n) { out.append(p, n); });
    types.write(writer);
    writer.submit();
    return out;
}

TEST(ContentTypes, OverrideBeatsDefaultInEitherOrder)
{
    const std::string def = "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    const std::string over = "<Override ContentType=\"" + main_type + "\" PartName=\"/xl/workbook.xml\"/>";
    // The workbook Override must win whether it comes after or before the xml Default. Other .xml
    // names fall back to the Default.
    for (const std::string& entries : {def + over, over + def}) {
        content_types_t types;
        keep(types, file(entries));
        EXPECT_STREQ(types.get_type("xl/workbook.xml"), main_type.c_str());
        EXPECT_STREQ(types.get_type("xl/other.xml"), "application/xml");
    }
}

TEST(ContentTypes, LookupByNameIsExact)
{
    content_types_t types;
    EXPECT_EQ(types.get_type("xl/workbook.xml"), nullptr); // nothing kept
    // The first bin Default has no ContentType. The assertion on printerSettings1.bin shows the
    // lookup returns the second one.
    keep(types, file("<Default Extension=\"png\" ContentType=\"image/png\"/>"
                     "<Default Extension=\"rels\" ContentType=\"r\"/>"
                     "<Default Extension=\"bin\"/>"
                     "<Default Extension=\"bin\" ContentType=\"application/octet-stream\"/>"
                     "<Override PartName=\"/docProps/thumbnail\" ContentType=\"image/jpeg\"/>"));
    EXPECT_STREQ(types.get_type("xl/media/image1.png"), "image/png");
    // Extension matching is case sensitive, so PNG does not match png.
    EXPECT_EQ(types.get_type("xl/media/image1.PNG"), nullptr);
    EXPECT_EQ(types.get_type("xl/media/image1"), nullptr);
    // A dot in a folder name does not give the file an extension.
    EXPECT_EQ(types.get_type("xl/media.png/image1"), nullptr);
    EXPECT_EQ(types.get_type("_rels/.rels"), nullptr); // a leading dot starts no extension
    EXPECT_STREQ(types.get_type("docProps/thumbnail"), "image/jpeg");
    EXPECT_STREQ(types.get_type("xl/printerSettings1.bin"), "application/octet-stream");
    EXPECT_EQ(types.get_type(std::string_view()), nullptr);
    // Once the nodes are released, nothing can be looked up any more.
    types.release_nodes();
    EXPECT_EQ(types.get_type("xl/media/image1.png"), nullptr);
}

TEST(ContentTypes, TableOfKnownTypes)
{
    EXPECT_EQ(content_types_t::get_extension("image/jpeg"), "jpg");
    EXPECT_EQ(content_types_t::get_extension("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"),
              "xml");
    // A type outside the table gives an empty extension without throwing, while the types below
    // throw.
    EXPECT_EQ(content_types_t::get_extension("application/binary"), "");
    EXPECT_EQ(content_types_t::get_extension("application/vnd.openxmlformats-officedocument.vmlDrawing"), "vml");
    EXPECT_EQ(content_types_t::get_open_mode("application/vnd.openxmlformats-officedocument.vmlDrawing"), 0);
    EXPECT_EQ(content_types_t::get_open_mode("application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings"),
              2);
    // A known type maps to its own text, but the match is exact, so image/PNG is not found.
    EXPECT_EQ(content_types_t::get_content_type("image/png"), "image/png");
    EXPECT_EQ(content_types_t::get_content_type("image/PNG"), "");

    const char* unknown[] = {"text/plain",
                             "application/vnd.openxmlformats-officedocument.spreadsheetml.worktable+xml",
                             "application/vnd.openxmlformats-officedocument.spreadsheetml.grid-entity+xml"};
    for (const char* type : unknown) {
        const std::string message = "Content type: " + std::string(type) + " error.";
        // The handler checks the message, which has the form "Content type: <type> error.", and
        // then rethrows so EXPECT_THROW still sees the exception.
        EXPECT_THROW(
            {
                try {
                    content_types_t::get_open_mode(type);
                } catch (const xq::general_error& e) {
                    EXPECT_EQ(e.what(), message);
                    throw;
                }
            },
            xq::general_error);
        EXPECT_THROW(content_types_t::get_extension(type), xq::general_error);
    }
}

TEST(ContentTypes, ViewsAreReadToTheirLength)
{
    // Characters 0 to 9 of the text are image/jpeg and characters 14 to 23 are text/plain, so each
    // method has to stop at the end of the view instead of reading the characters that follow.
    const std::string text = "image/jpegXYZ text/plainjunk";
    EXPECT_EQ(content_types_t::get_extension(std::string_view(text).substr(0, 10)), "jpg");
    EXPECT_EQ(content_types_t::get_content_type(std::string_view(text).substr(0, 10)), "image/jpeg");
    try {
        content_types_t::get_open_mode(std::string_view(text).substr(14, 10));
        ADD_FAILURE();
    } catch (const xq::general_error& e) {
        EXPECT_STREQ(e.what(), "Content type: text/plain error.");
    }
}

TEST(ContentTypes, WrittenFileIsByteExact)
{
    content_types_t types;
    // The output below has the fixed rels and xml Defaults first, then jpg before png even though
    // a png was registered first. The second png adds nothing. The workbook becomes an Override
    // because its type differs from the xml Default.
    types.register_part("xl/media/image2.png", "image/png");
    types.register_part("xl/workbook.xml", main_type);
    types.register_part("xl/media/image1.jpg", "image/jpeg");
    types.register_part("xl/media/image1.png", "image/png");
    EXPECT_EQ(written(types),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<Types xmlns=\"" + ns + "\">"
              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Default Extension=\"jpg\" ContentType=\"image/jpeg\"/>"
              "<Default Extension=\"png\" ContentType=\"image/png\"/>"
              "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + main_type + "\"/>"
              "</Types>");
    types.clear();
    EXPECT_TRUE(types.defaults().empty());
    EXPECT_TRUE(types.overrides().empty());
}

TEST(ContentTypes, NeverTwoDefaultsForOneExtension)
{
    content_types_t types;
    // Each registration is traced against the lists below. The first bin registration becomes the
    // bin Default. The later octet-stream bins, the .rels and .xml names with other types, and the
    // name without an extension all become Overrides. The Overrides are listed in name order.
    types.register_part("customXml/item1.xml", "application/xml");        // the fixed Default covers it
    types.register_part("xl/printerSettings/printerSettings1.bin",
                        "application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings");
    types.register_part("xl/embeddings/oleObject1.bin", "application/octet-stream");
    types.register_part("xl/embeddings/oleObject2.bin", "application/octet-stream");
    types.register_part("xl/custom.rels", "application/x-other");
    types.register_part("xl/userCustomization/customUI.xml", "application/x-ui");
    types.register_part("xl/media/image", "image/png");                  // no extension to default
    types.register_part("xl/workbook.xml", main_type);
    types.register_part("xl/workbook.xml", "application/x-second");     // the first registration stays

    const content_types_t::entries_t defaults{
        {"bin", "application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings"}};
    const content_types_t::entries_t overrides{
        {"xl/custom.rels", "application/x-other"},
        {"xl/embeddings/oleObject1.bin", "application/octet-stream"},
        {"xl/embeddings/oleObject2.bin", "application/octet-stream"},
        {"xl/media/image", "image/png"},
        {"xl/userCustomization/customUI.xml", "application/x-ui"},
        {"xl/workbook.xml", main_type},
    };
    // defaults() does not include the fixed rels and xml Defaults, although the written text has
    // them.
    EXPECT_EQ(types.defaults(), defaults);
    EXPECT_EQ(types.overrides(), overrides);

    const std::string text = written(types);
    // Each extension may open exactly one Default entry in the written text.
    for (const char* extension : {"xml", "bin", "rels"}) {
        const std::string entry = "<Default Extension=\"" + std::string(extension) + "\"";
        const std::size_t first = text.find(entry);
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(text.find(entry, first + 1), std::string::npos) << extension;
    }
}

TEST(ContentTypes, PartNamesAreEscaped)
{
    content_types_t types;
    types.register_part("xl/a&b\".xml", main_type);
    // Written part names get a leading slash, with & and " escaped.
    EXPECT_NE(written(types).find("PartName=\"/xl/a&amp;b&quot;.xml\""), std::string::npos);
}

} // namespace
