#include "xqsheet/core/components/include/workbook_style.h"

namespace xq {

workbook_style_t::workbook_style_t(xml_part_t& part) : component_base_t(part) {}

workbook_style_t::~workbook_style_t() = default;

xml::sxml::status_t workbook_style_t::assign_node_(const xml::sxml::xml_node_t* node)
{
    // The sheet is mended before the reader goes, so the style manager takes what was read.
    if (ends_part(node) && m_reader)
        m_reader->end_of_part();
    return read_node_(m_reader, node, [this] {
        m_style_sheet = std::make_unique<mta::style_sheet>();
        return make_workbook_style_reader(*this);
    });
}

} // namespace xq
