#pragma once

#include <string>

namespace xq_bench {

// Worksheet XML of rows x cols cells: even columns numbers, odd columns shared-string indexes.
// 100,000 x 10 gives about 40 MB.
inline std::string make_sheet_xml(int rows = 100000, int cols = 10)
{
    std::string xml;
    xml.reserve(static_cast<std::size_t>(rows) * cols * 42 + 1024);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<dimension ref=\"A1:J" +
           std::to_string(rows) + "\"/><sheetData>";
    for (int r = 1; r <= rows; ++r) {
        const std::string row = std::to_string(r);
        xml += "<row r=\"" + row + "\" spans=\"1:" + std::to_string(cols) + "\">";
        for (int c = 0; c < cols; ++c) {
            std::string ref;
            for (int n = c + 1; n > 0; n = (n - 1) / 26)
                ref.insert(ref.begin(), static_cast<char>('A' + (n - 1) % 26));
            ref += row;
            if (c % 2 == 0) {
                xml += "<c r=\"" + ref + "\" s=\"1\"><v>" + std::to_string(r * 31 + c) + "." + std::to_string(c * 7) +
                       "</v></c>";
            } else {
                xml += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string((r * 7 + c) % 5000) + "</v></c>";
            }
        }
        xml += "</row>";
    }
    xml += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
    return xml;
}

} // namespace xq_bench
