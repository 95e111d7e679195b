#include "xqsheet/xml/xl_xml/writers/vml_drawing_part_xml.h"

#include <vector>

#include "mta/table/comment.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

constexpr std::string_view prologue = "<o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"1\"/>"
                                      "</o:shapelayout><v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" "
                                      "o:spt=\"202\" path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/>"
                                      "<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>";

// Every note gets the same hidden box; the cell it belongs to is in its client data.
constexpr std::string_view shape_rest =
    " type=\"#_x0000_t202\" style='position:absolute; margin-left:1015.5pt;margin-top:9pt;width:96pt;"
    "height:63.5pt;z-index:1; visibility:hidden' fillcolor=\"infoBackground [80]\" strokecolor=\"none [81]\" "
    "o:insetmode=\"auto\"><v:fill color2=\"infoBackground [80]\"/><v:shadow color=\"none [81]\" obscured=\"t\"/>"
    "<v:path o:connecttype=\"none\"/><v:textbox style='mso-direction-alt:auto'><div style='text-align:left'/>"
    "</v:textbox><x:ClientData ObjectType=\"Note\"><x:MoveWithCells/><x:SizeWithCells/><x:AutoFill>False"
    "</x:AutoFill>";

} // namespace

void vml_drawing_part_xml::output()
{
    m_writer = &m_part.output_writer();
    m_writer->label("xml");
    m_writer->attr("xmlns:v", ns::vml);
    m_writer->attr("xmlns:o", ns::vml_office);
    m_writer->attr("xmlns:x", ns::vml_excel);
    m_writer->close();
    m_writer->text(prologue);
    if (const worktable_t* worktable = m_part.get_component()->parent_worktable_())
        for (const coord_t& cell : worktable->get_comments().get_comment_coords())
            write_shape__(cell.row - 1, cell.col - 1);
    m_writer->close("xml");
}

void vml_drawing_part_xml::write_shape__(std::int32_t row, std::int32_t col)
{
    number_buffer buffer;
    m_writer->text("<v:shape id=\"");
    m_writer->text(m_prefix);
    m_writer->text(integer_text(buffer, m_next_shape++));
    m_writer->text("\"");
    m_writer->text(shape_rest);
    m_writer->text("<x:Row>");
    m_writer->text(integer_text(buffer, row));
    m_writer->text("</x:Row><x:Column>");
    m_writer->text(integer_text(buffer, col));
    m_writer->text("</x:Column></x:ClientData></v:shape>");
}

} // namespace xq
