/*
 * Each workbook part built takes the counter's old value plus one, so ids start at 1.
 */
#include "xqsheet/parts/workbook_part.h"

namespace xq {

std::atomic<std::int32_t> workbook_part_t::m_seq_num{0};

workbook_part_t::workbook_part_t() : sheet_id(m_seq_num.fetch_add(1) + 1) {}

workbook_part_t::~workbook_part_t() = default;

} // namespace xq
