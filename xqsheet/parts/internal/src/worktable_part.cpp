#include "xqsheet/parts/internal/include/worktable_part.h"

#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"

namespace xq {

worktable_part_t::worktable_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind)) {}

worktable_part_t::~worktable_part_t() = default;

void worktable_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<worktable_part_xml>(format, *this);
}

} // namespace xq
