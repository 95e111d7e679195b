#include "xqsheet/parts/internal/include/workbook_part.h"

#include "xqsheet/xml/xl_xml/writers/workbook_part_xml.h"

namespace xq {

std::atomic<std::int32_t> workbook_part_t::m_seq_num{0};

workbook_part_t::workbook_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_sheet_id(m_seq_num.fetch_add(1) + 1);
}

workbook_part_t::~workbook_part_t() = default;

void workbook_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<workbook_part_xml>(format, *this);
}

} // namespace xq
