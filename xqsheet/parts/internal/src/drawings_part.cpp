#include "xqsheet/parts/internal/include/drawings_part.h"

#include "xqsheet/core/components/include/drawings.h"
#include "xqsheet/xml/xl_xml/writers/drawings_part_xml.h"

namespace xq {

drawings_part_t::drawings_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<drawings_t>(*this));
}

drawings_part_t::~drawings_part_t() = default;

void drawings_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<drawings_part_xml>(format, *this);
}

} // namespace xq
