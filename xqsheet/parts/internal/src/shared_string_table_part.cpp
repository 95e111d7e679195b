#include "xqsheet/parts/internal/include/shared_string_table_part.h"

#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/xml/xl_xml/writers/shared_string_table_part_xml.h"

namespace xq {

shared_string_table_part_t::shared_string_table_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<shared_string_table_t>(*this));
}

shared_string_table_part_t::~shared_string_table_part_t() = default;

void shared_string_table_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<shared_string_table_part_xml>(format, *this);
}

} // namespace xq
