#pragma once

#include <cstdint>

#include "xqsheet/document/archive_resolver.h"

namespace xq {

class xml_document_t;

// The loader and saver of a standard package.
class excel_resolver : public archive_resolver {
public:
    excel_resolver(xml_document_t& document, std::uint32_t parser_options);
    ~excel_resolver() override;

    void load(const char* path, bool light) override;
    void save(const char* path) override;

    xml_document_t& document() const noexcept { return m_document; }
    std::uint32_t parser_options() const noexcept { return m_parser_options; }

private:
    xml_document_t& m_document;
    std::uint32_t m_parser_options;
};

} // namespace xq
