#pragma once

#include <string>
#include <utility>

#include "xqcells/xqcells.h"

// A document handle released with its holder, and the formulas a saved sheet part holds.
namespace api_test {

struct document {
    explicit document(xq_document* made) : doc(made) {}
    document(const document&) = delete;
    document& operator=(const document&) = delete;
    ~document() { close(); }

    // A saved file loads again only once its document is released.
    void close()
    {
        if (doc)
            doc_release(doc);
        doc = nullptr;
    }

    xq_workbook* wb() const { return doc_get_workbook(doc); }
    xq_worksheet* sheet(int index) const { return wb_get_sheet(wb(), index); }

    xq_document* doc;
};

inline std::string unescaped_xml(std::string text)
{
    const std::pair<std::string, std::string> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, entity.size(), character);
    return text;
}

// The formula text a saved sheet part holds for a cell of the columns A to Z; "(none)" without one.
inline std::string saved_formula(const std::string& xml, int row, int col)
{
    const std::string cell = std::string(1, static_cast<char>('A' + col - 1)) + std::to_string(row);
    const std::size_t at = xml.find("<c r=\"" + cell + "\"");
    const std::size_t end = xml.find("</c>", at);
    const std::size_t open = xml.find("<f", at);
    if (at == std::string::npos || open == std::string::npos || open > end)
        return "(none)";
    const std::size_t text = xml.find('>', open) + 1;
    return unescaped_xml(xml.substr(text, xml.find("</f>", text) - text));
}

} // namespace api_test
