#include "xqsheet/parts/internal/include/pivot_table_part.h"

#include "xqsheet/core/components/include/pivot_table.h"
#include "xqsheet/xml/xl_xml/writers/pivot_table_part_xml.h"

namespace xq {

pivot_table_part_t::pivot_table_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<pivot_table_t>(*this));
}

pivot_table_part_t::~pivot_table_part_t() = default;

void pivot_table_part_t::create_output_resolver(file_format_enum format)
{
    // The writer empties the part's relationships, so it takes the part writable.
    if (format == file_format_enum::standard_package)
        set_output_handler(std::make_unique<pivot_table_part_xml>(*this));
}

} // namespace xq
