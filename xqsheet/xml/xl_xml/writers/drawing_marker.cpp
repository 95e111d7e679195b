#include "xqsheet/xml/xl_xml/writers/drawing_marker.h"

#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

void write_integer_element(xml::xml_writer& writer, std::string_view name, std::int64_t value)
{
    number_buffer buffer;
    writer.label(name);
    writer.close();
    writer.text(integer_text(buffer, value));
    writer.close(name);
}

} // namespace

void write_drawing_marker(xml::xml_writer& writer, std::string_view element, std::int64_t col, std::int64_t col_off,
                          std::int64_t row, std::int64_t row_off)
{
    writer.label(element);
    writer.close();
    write_integer_element(writer, "xdr:col", col);
    write_integer_element(writer, "xdr:colOff", col_off);
    write_integer_element(writer, "xdr:row", row);
    write_integer_element(writer, "xdr:rowOff", row_off);
    writer.close(element);
}

} // namespace xq
