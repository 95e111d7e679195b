#include "xqsheet/xml/xl_xml/writers/vml_drawing_part_xml.h"

#include <string>

#include "mta/table/comment.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

// VML spells its style attributes between apostrophes.
void write_style_attr(xml::xml_writer& writer, std::string_view style)
{
    writer.text(" style='");
    writer.text(style);
    writer.text("'");
}

void write_empty(xml::xml_writer& writer, std::string_view name, std::string_view attr_name, std::string_view value)
{
    writer.label(name);
    writer.attr(attr_name, value);
    writer.self_close();
}

void write_xml_start(xml::xml_writer& writer)
{
    writer.label("xml");
    writer.attr("xmlns:v", ns::vml);
    writer.attr("xmlns:o", ns::vml_office);
    writer.attr("xmlns:x", ns::vml_excel);
    writer.close();
}

void write_shape_layout(xml::xml_writer& writer)
{
    writer.label("o:shapelayout");
    writer.attr("v:ext", "edit");
    writer.close();
    writer.label("o:idmap");
    writer.attr("v:ext", "edit");
    writer.attr("data", "1");
    writer.self_close();
    writer.close("o:shapelayout");
}

// The text box type every note shape refers to.
void write_shape_type(xml::xml_writer& writer)
{
    writer.label("v:shapetype");
    writer.attr("id", "_x0000_t202");
    writer.attr("coordsize", "21600,21600");
    writer.attr("o:spt", "202");
    writer.attr("path", "m,l,21600r21600,l21600,xe");
    writer.close();
    write_empty(writer, "v:stroke", "joinstyle", "miter");
    writer.label("v:path");
    writer.attr("gradientshapeok", "t");
    writer.attr("o:connecttype", "rect");
    writer.self_close();
    writer.close("v:shapetype");
}

// Every note gets the same hidden box.
void write_note_box(xml::xml_writer& writer)
{
    writer.attr("type", "#_x0000_t202");
    write_style_attr(writer, "position:absolute; margin-left:1015.5pt;margin-top:9pt;width:96pt;"
                             "height:63.5pt;z-index:1; visibility:hidden");
    writer.attr("fillcolor", "infoBackground [80]");
    writer.attr("strokecolor", "none [81]");
    writer.attr("o:insetmode", "auto");
    writer.close();
    write_empty(writer, "v:fill", "color2", "infoBackground [80]");
    writer.label("v:shadow");
    writer.attr("color", "none [81]");
    writer.attr("obscured", "t");
    writer.self_close();
    write_empty(writer, "v:path", "o:connecttype", "none");
    writer.label("v:textbox");
    write_style_attr(writer, "mso-direction-alt:auto");
    writer.close();
    writer.label("div");
    write_style_attr(writer, "text-align:left");
    writer.self_close();
    writer.close("v:textbox");
}

// The cell the note belongs to, as 0-based row and column.
void write_client_data(xml::xml_writer& writer, std::int32_t row, std::int32_t col)
{
    number_buffer buffer;
    writer.label("x:ClientData");
    writer.attr("ObjectType", "Note");
    writer.close();
    for (const std::string_view flag : {"x:MoveWithCells", "x:SizeWithCells"}) {
        writer.label(flag);
        writer.self_close();
    }
    writer.open("x:AutoFill");
    writer.text("False");
    writer.close("x:AutoFill");
    writer.open("x:Row");
    writer.text(integer_text(buffer, row));
    writer.close("x:Row");
    writer.open("x:Column");
    writer.text(integer_text(buffer, col));
    writer.close("x:Column");
    writer.close("x:ClientData");
}

} // namespace

void vml_drawing_part_xml::output()
{
    m_writer = &m_part.output_writer();
    write_xml_start(*m_writer);
    write_shape_layout(*m_writer);
    write_shape_type(*m_writer);
    if (const worktable_t* worktable = m_part.get_component()->parent_worktable_())
        for (const coord_t& cell : worktable->get_comments().get_comment_coords())
            write_shape__(cell.row - 1, cell.col - 1);
    m_writer->close("xml");
}

void vml_drawing_part_xml::write_shape__(std::int32_t row, std::int32_t col)
{
    number_buffer buffer;
    m_writer->label("v:shape");
    m_writer->plain_attr("id", std::string(m_prefix) + std::string(integer_text(buffer, m_next_shape++)));
    write_note_box(*m_writer);
    write_client_data(*m_writer, row, col);
    m_writer->close("v:shape");
}

} // namespace xq
