/*
 * Writes the shared-string table part: an sst root in the main namespace holding one si per id, in
 * the table's export order. Each id is looked up in the shared pool. Rich text becomes a sequence
 * of r runs, each with its font properties, while plain text becomes a single t. Any phonetic
 * guide follows as rPh runs and then its properties.
 */
#include "xqsheet/xml/xl_xml/writers/shared_string_table_part_xml.h"

#include "mta/table/cell/phonetic_guide.h"
#include "mta/table/cell/rich_text.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/table/table.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/writers/common_func.h"
#include "xqsheet/xml/xl_xml/writers/font_rules.h"

namespace xq {

namespace {

void write_sst_start(xml::xml_writer& writer)
{
    writer.label("sst");
    writer.attr("xmlns", ns::main);
    writer.close();
}

void write_t(xml::xml_writer& writer, mta::xml_space_enum space, std::string_view text)
{
    writer.label("t");
    // Either source is enough to add preserve: the space the string was read with, or
    // needs_preserve on the text itself.
    if (space == mta::xml_space_enum::preserve || needs_preserve(text))
        writer.attr("xml:space", "preserve");
    writer.close();
    write_string_item_text(writer, text);
    writer.close("t");
}

void write_r(xml::xml_writer& writer, const mta::rich_text_run& run)
{
    writer.open("r");
    writer.open("rPr");
    // Every run gets an rPr element, even when its font sets nothing, because the properties are
    // written unconditionally.
    write_run_properties(writer, run.font, run_spelling::fixed);
    writer.close("rPr");
    write_t(writer, run.space, run.text);
    writer.close("r");
}

void write_rPh(xml::xml_writer& writer, const mta::phonetic_run& run)
{
    writer.label("rPh");
    writer.attr_int("sb", run.sb);
    writer.attr_int("eb", run.eb);
    writer.close();
    write_t(writer, run.space, run.text);
    writer.close("rPh");
}

// The readings follow the text they belong to, their properties last.
void write_phonetic_guide(xml::xml_writer& writer, const mta::phonetic_guide* guide)
{
    if (!guide)
        return;
    for (const mta::phonetic_run& run : guide->runs)
        write_rPh(writer, run);
    if (guide->properties)
        write_phonetic_properties(writer, *guide->properties);
}

void write_rich_si(xml::xml_writer& writer, const mta::rich_text& text, const mta::phonetic_guide* guide)
{
    writer.open("si");
    // Runs are fetched by index until get_run returns null. A rich text with no runs therefore
    // yields an si holding only its phonetic guide, if any.
    for (std::uint64_t i = 0; const mta::rich_text_run* run = text.get_run(i); ++i)
        write_r(writer, *run);
    write_phonetic_guide(writer, guide);
    writer.close("si");
}

void write_plain_si(xml::xml_writer& writer, mta::xml_space_enum space, std::string_view text,
                    const mta::phonetic_guide* guide)
{
    writer.open("si");
    write_t(writer, space, text);
    write_phonetic_guide(writer, guide);
    writer.close("si");
}

// The strings in the order the cells asked for them; a table that lists none still gets one
// empty item, as a part without items is invalid.
void write_items(xml::xml_writer& writer, const shared_string_table_t* table)
{
    // A null table is treated like an empty one and also gets the single empty item.
    if (!table || table->export_order().empty()) {
        writer.label("si");
        writer.self_close();
        return;
    }
    // The pool is a static member of mta::Table; the ids from export_order index into it.
    const mta::shared_strings_t& pool = mta::Table::m_shared_strings;
    for (const std::int32_t id : table->export_order()) {
        const mta::phonetic_guide* guide = pool.get_phonetic_guide(id);
        // Rich text takes precedence: an id that has rich text never goes through get_string.
        if (const mta::rich_text* rich = pool.get_rich_text(id)) {
            write_rich_si(writer, *rich, guide);
            continue;
        }
        // get_string may set space through the pointer; default_ stands whenever it does not.
        mta::xml_space_enum space = mta::xml_space_enum::default_;
        const std::string_view text = pool.get_string(id, &space);
        write_plain_si(writer, space, text, guide);
    }
}

} // namespace

void shared_string_table_part_xml::output()
{
    xml::xml_writer& writer = m_part.output_writer();
    write_xml_declaration(writer);
    write_sst_start(writer);
    write_items(writer, &m_part.strings());
    writer.close("sst");
}

} // namespace xq
