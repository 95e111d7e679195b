#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/include/xml/xml_writer.h"
#include "mta/table/cell/phonetic_guide.h"
#include "mta/table/utils/table_definition/auto_filter.h"

namespace xq {

// The cell as "B3"; nothing for an unset or impossible cell, since an empty reference makes the
// part invalid.
void write_cell_attr(xml::xml_writer& writer, std::string_view name, const coord_t& cell);
// The range as "A1:B2", both corners always; nothing when a corner lies outside the sheet,
// as an unset range does, since no reader accepts such a reference.
void write_range_attr(xml::xml_writer& writer, std::string_view name, const range_t& range);
// A blank-separated list of ranges; those outside the sheet are left out.
void write_range_list_attr(xml::xml_writer& writer, std::string_view name, const range_t& first,
                           const std::vector<range_t>& further);

// The value's name in a comma-separated list; a value outside the list is left out rather than
// written as an empty name.
void write_name(xml::xml_writer& writer, std::string_view attribute, std::string_view names, std::int32_t value);

// The phoneticPr element of a sheet or a string; the type and alignment only where they are not
// what a file means without them.
void write_phonetic_properties(xml::xml_writer& writer, const mta::phonetic_prop& prop);

// A range list as validations, conditional formats and selections give it: a lone cell as
// "B3", other ranges as "A1:B2", blank-separated; ranges outside the sheet are left out.
void write_sqref_attr(xml::xml_writer& writer, std::string_view name, const std::vector<range_t>& ranges);

// Whether a differential format id names one of the dxf_count formats the style sheet writes.
bool names_dxf(std::int32_t id, std::size_t dxf_count) noexcept;

// The autoFilter and sortState elements that worksheets and tables share. A differential
// format id is written only when it names one of the dxf_count formats the style sheet
// writes, so that no element points past the dxfs list.
void write_sort_state(xml::xml_writer& writer, const mta::sort_state_t& state, std::size_t dxf_count);
void write_auto_filter(xml::xml_writer& writer, const mta::auto_filter_t& filter, std::size_t dxf_count);

} // namespace xq
