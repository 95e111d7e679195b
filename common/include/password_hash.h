#pragma once

#include <cstdint>

namespace xq {

// The legacy 16-bit password hash of sheet and workbook protection (ECMA-376); 0 for count <= 0.
std::uint16_t GetPasswordHash(const char* password, int count) noexcept;

} // namespace xq
