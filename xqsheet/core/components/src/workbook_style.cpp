#include "xqsheet/core/components/include/workbook_style.h"

namespace xq {

workbook_style_t::workbook_style_t(xml_part_t& part) : component_base_t(part) {}

workbook_style_t::~workbook_style_t() = default;

xml::sxml::status_t workbook_style_t::assign_node_(const xml::sxml::xml_node_t* node)
{
    if (ends_part(node)) {
        m_reader.reset();
        return xml::sxml::erase;
    }
    if (!m_reader) {
        m_style_sheet = std::make_unique<mta::style_sheet>();
        m_reader = make_workbook_style_reader(*this);
    }
    return m_reader->assign_node(node);
}

} // namespace xq
