#include "xqsheet/xml/xl_xml/writers/shared_string_table_part_xml.h"


#include "mta/table/cell/rich_text.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/table/table.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/xml/xl_xml/writers/font_rules.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"

namespace xq {

namespace {

void write_t(xml::xml_writer& writer, mta::xml_space_enum space, std::string_view text)
{
    writer.label("t");
    if (space == mta::xml_space_enum::preserve)
        writer.attr("xml:space", "preserve");
    writer.close();
    write_text(writer, text);
    writer.close("t");
}

} // namespace

void shared_string_table_part_xml::output()
{
    xml::xml_writer* writer = &m_part.output_writer();
    const auto* table = static_cast<const shared_string_table_t*>(m_part.get_component());
    const mta::shared_strings_t& pool = mta::Table::m_shared_strings;
    write_xml_declaration(*writer);
    writer->label("sst");
    writer->attr("xmlns", ns::main);
    writer->close();
    if (!table || table->export_order().empty()) {
        writer->text("<si/>");
    } else {
        for (const std::int32_t id : table->export_order()) {
            if (const mta::rich_text* rich = pool.get_rich_text(id)) {
                write_richtext_(*writer, *rich);
                continue;
            }
            mta::xml_space_enum space = mta::xml_space_enum::default_;
            const std::string_view text = pool.get_string(id, &space);
            writer->text("<si>");
            write_t(*writer, space, text);
            writer->text("</si>");
        }
    }
    writer->close("sst");
}

void shared_string_table_part_xml::write_richtext_(xml::xml_writer& writer, const mta::rich_text& text) const
{
    writer.text("<si>");
    for (std::uint64_t i = 0; const mta::rich_text_run* run = text.get_run(i); ++i) {
        writer.text("<r><rPr>");
        write_run_properties(writer, run->font, run_spelling::fixed);
        writer.text("</rPr>");
        write_t(writer, run->space, run->text);
        writer.text("</r>");
    }
    writer.text("</si>");
}

} // namespace xq
