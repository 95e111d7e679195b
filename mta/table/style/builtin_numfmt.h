#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "number_format/format_type.h"

namespace xq::mta {

constexpr int32_t builtin_numfmt_count = 164;

// The fixed classification of a built-in code's sections; places after the last section hold `empty`.
struct fmtcode_section_types {
    std::array<numfmt::format_type, 4> types;
};

// Ids 0 to 163 with their codes.
const std::array<std::string_view, builtin_numfmt_count>& builtin_numfmt_codes();
// The 36 distinct built-in codes to their lowest id.
const std::unordered_map<std::string_view, int32_t>& builtin_numfmt_code_id_map();
// The 36 distinct built-in codes to their section types.
const std::unordered_map<std::string_view, fmtcode_section_types>& builtin_numfmt_code_section_types();

} // namespace xq::mta
