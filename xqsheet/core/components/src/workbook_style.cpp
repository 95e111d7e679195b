/*
 * Constructs the workbook's style component over its XML part; destruction is defaulted.
 */
#include "xqsheet/core/components/include/workbook_style.h"

namespace xq {

workbook_style_t::workbook_style_t(xml_part_t& part) : component_base_t(part) {}

workbook_style_t::~workbook_style_t() = default;

} // namespace xq
