#include "xqsheet/document/concrete_resolver/excel_resolver.h"

#include "xqsheet/document/concrete_resolver/package_loader.h"

namespace xq {

excel_resolver::excel_resolver(xml_document_t& document, std::uint32_t parser_options)
    : m_document(document), m_parser_options(parser_options)
{
}

excel_resolver::~excel_resolver() = default;

void excel_resolver::load(const char* path, bool)
{
    // A light load reads the same parts: the parts themselves decline what they do not need.
    package_loader(m_document, m_parser_options).load(path);
}

} // namespace xq
