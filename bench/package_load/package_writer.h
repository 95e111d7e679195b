#pragma once

#include <string>

namespace xq_bench {

// Writes the package of 100,000 rows x 10 columns through xq::zip_archive: half the cells
// numbers, half shared strings out of 5,000 texts, with workbook, styles and shared-strings
// parts. Without styles the package leaves the styles part out.
void write_cells_package(const std::string& path, bool with_styles = true);

} // namespace xq_bench
