#pragma once

namespace xq::mta {

// The units of row heights and column widths at the interface; sizes are kept in EMU.
enum class height_unit_enum { points = 0, inches = 1, millimetres = 2 };
enum class width_unit_enum { characters = 0, inches = 1, millimetres = 2 };

} // namespace xq::mta
