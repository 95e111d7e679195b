#pragma once

#include <cstddef>
#include <string>

namespace xq_bench {

// The column letters of a 0-based column index.
inline std::string column_letters(int col)
{
    std::string letters;
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// Worksheet XML of rows x cols cells, much as a spreadsheet application writes it: even columns
// styled numbers, odd columns shared-string indexes, the values pseudo-random but the same on
// every run so that parsing and compression figures compare. 100,000 x 10 gives about 40 MB.
inline std::string make_sheet_xml(int rows = 100000, int cols = 10)
{
    std::string xml;
    xml.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 42 + 1024);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<dimension ref=\"A1:" +
           column_letters(cols - 1) + std::to_string(rows) + "\"/><sheetData>";
    unsigned seed = 12345;
    for (int r = 1; r <= rows; ++r) {
        const std::string row = std::to_string(r);
        xml += "<row r=\"" + row + "\" spans=\"1:" + std::to_string(cols) + "\">";
        for (int c = 0; c < cols; ++c) {
            seed = seed * 1103515245u + 12345u;
            xml += "<c r=\"" + column_letters(c) + row;
            if (c % 2)
                xml += "\" t=\"s\"><v>" + std::to_string(seed % 5000) + "</v></c>";
            else
                xml += "\" s=\"1\"><v>" + std::to_string(seed % 100000) + "." + std::to_string(seed % 97) + "</v></c>";
        }
        xml += "</row>";
    }
    xml += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
    return xml;
}

} // namespace xq_bench
