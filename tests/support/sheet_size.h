#pragma once

#include <cstdint>

// The rows and columns of a whole sheet, as the tests span it.
inline constexpr int32_t sheet_rows = 1048576;
inline constexpr int32_t sheet_cols = 16384;
