/*
 * Checks the shared-string part. Strings are numbered by their first use, going through the sheets
 * in order; a string no cell holds any more is dropped, and saving again gives the same bytes.
 * sst_written runs the part's writer into a string without saving, which needs the import/export
 * map set up first. The other tests check that an empty table is written as a single empty item
 * and how rich-text runs and their font properties are written.
 */
#include "writers/writers_support.h"

#include "mta/table/cell/rich_text.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/xml/xl_xml/writers/part_writers.h"

using writers_test::book;
using writers_test::declaration;
using writers_test::saved_package;
using zip_test::scratch_dir;

namespace {

constexpr std::string_view sst_open = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";

// The shared-string part as its writer writes it now, without a save around it.
std::string sst_written(book& doc)
{
    xq::shared_string_table_t* table = doc.get_workbook()->get_shared_string_table();
    EXPECT_NE(table, nullptr);
    xq::xml_part_t& part = table->part_();
    std::string out;
    // The lambda holds a reference to the local out, so the writer and the output handler are
    // released before returning. The order of calls is: set the writer, create the resolver,
    // output, then release both.
    part.set_xml_writer([&](const char* p, std::uint32_t n) { out.append(p, n); });
    xq::create_output_resolver(part, xq::file_format_enum::standard_package);
    part.output();
    part.release_xml_writer();
    part.release_output_handler();
    return out;
}

xq::mta::rich_text_run run_of(std::string text)
{
    xq::mta::rich_text_run run;
    run.text = std::move(text);
    return run;
}

} // namespace

TEST(SharedStringWriter, NumberedByFirstUseAndWrittenOnce)
{
    scratch_dir dir;
    // Cells are given as (row, column) starting at 1, so (1, 2) is B1. In the first sheet, zeta in
    // B1 is met before alpha in A2. zeta therefore gets 0 and alpha gets 1, so the numbering is
    // not alphabetical.
    book doc({"One", "Two"});
    ASSERT_TRUE(doc.table(0).set_string(1, 2, "zeta", false));
    ASSERT_TRUE(doc.table(0).set_string(2, 1, "alpha", false));
    ASSERT_TRUE(doc.table(1).set_string(1, 1, "alpha", false));
    ASSERT_TRUE(doc.table(1).set_string(2, 1, " padded ", false));
    // Overwritten: its pool entry is no cell's any more.
    ASSERT_TRUE(doc.table(1).set_string(3, 1, "gone", false));
    // Replacing the string with a number leaves "gone" unused; it is not written and " padded "
    // keeps index 2.
    ASSERT_TRUE(doc.table(1).set_value(3, 1, 1.0, false));
    const auto path = doc.save_to(dir);
    saved_package saved(path);
    EXPECT_EQ(saved.text("xl/sharedStrings.xml"),
              std::string(declaration) + std::string(sst_open) +
                  R"(<si><t>zeta</t></si><si><t>alpha</t></si><si><t xml:space="preserve"> padded </t></si></sst>)");
    EXPECT_EQ(saved.sheet_body(1), R"(<sheetData><row r="1"><c r="B1" t="s"><v>0</v></c></row>)"
                                   R"(<row r="2"><c r="A2" t="s"><v>1</v></c></row></sheetData>)");
    EXPECT_EQ(saved.sheet_body(2), R"(<sheetData><row r="1"><c r="A1" t="s"><v>1</v></c></row>)"
                                   R"(<row r="2"><c r="A2" t="s"><v>2</v></c></row><row r="3"><c r="A3"><v>1</v></c></row></sheetData>)");
    // The numbering starts afresh with every save, and the bytes do not change.
    EXPECT_EQ(zip_test::read_file(doc.save_to(dir, "again.xlsx")), zip_test::read_file(path));
}

TEST(SharedStringWriter, WithoutStringsOneEmptyItem)
{
    book doc;
    ASSERT_TRUE(doc.table().set_string(1, 1, "x", false));
    ASSERT_TRUE(doc.table().set_value(1, 1, 1.0, false));
    // No save runs here to prepare the table, so the map is set up by hand before the direct
    // write. With no string in use, a single empty si is written.
    doc.get_workbook()->get_shared_string_table()->init_import_export_map();
    EXPECT_EQ(sst_written(doc), std::string(declaration) + std::string(sst_open) + "<si/></sst>");
}

TEST(SharedStringWriter, RichTextRunsAndTheirProperties)
{
    using namespace xq::mta;
    rich_text text;
    rich_text_run bare = run_of("plain");
    // A run with a default font is still written with an empty rPr.
    text.append(bare);
    rich_text_run styled = run_of(" all <set> ");
    font_t& font = styled.font;
    font.sz = 11;
    font.color.set_indexed(10);
    font.color.set_tint(0.5);
    font.name = "Noto & Sans";
    font.family = font_family_enum::swiss;
    font.charset = 1;
    font.condense = font.extend = font.outline = font.shadow = font.strike = font.b = font.i = true;
    font.u = underline_enum::double_;
    font.vertAlign = v_align_run_enum::superscript;
    font.scheme = font_scheme_enum::minor;
    text.append(styled);
    rich_text_run themed = run_of("t\x02");
    themed.font.sz = 10.5;
    themed.font.color.set_theme(4);
    themed.font.color.set_rgb(0xFF112233);
    themed.font.color.set_tint(-0.25);
    themed.font.u = underline_enum::single_accounting;
    text.append(themed);

    scratch_dir dir;
    book doc;
    ASSERT_TRUE(doc.table().set_rich_string(1, 1, text, false));
    const std::string sst = saved_package(doc.save_to(dir)).text("xl/sharedStrings.xml");
    // Font size is written with six decimals (11 becomes "11.000000"). The indexed color is
    // written without its tint, while the themed color writes theme, rgb and tint. The swiss
    // family is written as 2. Leading spaces need xml:space="preserve", and the control character
    // is written as _x0002_.
    EXPECT_EQ(sst, std::string(declaration) + std::string(sst_open) +
                       R"(<si><r><rPr></rPr><t>plain</t></r>)"
                       R"(<r><rPr><sz val="11.000000"/><color indexed="10"/><rFont val="Noto &amp; Sans"/>)"
                       R"(<family val="2"/><charset val="1"/><condense val="1"/><extend val="1"/><outline val="1"/>)"
                       R"(<shadow val="1"/><strike val="1"/><b val="1"/><i val="1"/><u val="double"/>)"
                       R"(<vertAlign val="superscript"/><scheme val="minor"/></rPr>)"
                       R"(<t xml:space="preserve"> all &lt;set&gt; </t></r>)"
                       R"(<r><rPr><sz val="10.500000"/><color theme="4" rgb="FF112233" tint="-0.25"/>)"
                       R"(<u val="singleAccounting"/></rPr><t>t_x0002_</t></r></si></sst>)");
}
