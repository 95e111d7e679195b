/*
 * Wraps a workbook_style_t component in an XML part: the constructor builds the component around
 * the part and stores it, and styles() casts that stored component back to its type.
 */
#include "xqsheet/parts/internal/include/workbook_styles_part.h"

#include "xqsheet/core/components/include/workbook_style.h"

namespace xq {

workbook_styles_part_t::workbook_styles_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<workbook_style_t>(*this));
}

workbook_styles_part_t::~workbook_styles_part_t() = default;

workbook_style_t& workbook_styles_part_t::styles() const
{
    return static_cast<workbook_style_t&>(*get_component());
}

} // namespace xq
