/*
 * Builds an in-memory worksheet document for benchmarks: a fixed header, one row element per row
 * with cols cells, then a fixed footer. Cell values come from a linear congruential sequence
 * seeded the same way on every call, so equal arguments always give identical text.
 */
#pragma once

#include <cstddef>
#include <string>

namespace xq_bench {

// Worksheet XML of rows x cols cells, alternating numbers and shared-string cells, much as a
// spreadsheet application writes it (100,000 x 10 gives about 40 MB).
inline std::string make_sheet_xml(int rows, int cols)
{
    static const char* const columns[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                                          "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"};
    std::string xml;
    // About 42 bytes per cell plus 512 for the header and footer, so appending rarely reallocates.
    xml.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 42 + 512);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<dimension ref=\"A1:J100000\"/><sheetData>";
    unsigned seed = 12345;
    for (int r = 1; r <= rows; ++r) {
        const std::string row = std::to_string(r);
        xml += "<row r=\"" + row + "\" spans=\"1:" + std::to_string(cols) + "\">";
        for (int c = 0; c < cols; ++c) {
            // Unsigned arithmetic wraps modulo 2^32, so the sequence never overflows.
            seed = seed * 1103515245u + 12345u;
            xml += "<c r=\"";
            xml += columns[c % 20];
            xml += row;
            // Odd columns hold shared-string indexes 0 to 4999, and even columns hold styled
            // decimals.
            if (c % 2) {
                xml += "\" t=\"s\"><v>" + std::to_string(seed % 5000) + "</v></c>";
            } else {
                xml += "\" s=\"1\"><v>" + std::to_string(seed % 100000) + "." + std::to_string(seed % 97) + "</v></c>";
            }
        }
        xml += "</row>";
    }
    xml += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
    return xml;
}

} // namespace xq_bench
