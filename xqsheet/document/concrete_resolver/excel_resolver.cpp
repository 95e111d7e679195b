#include "xqsheet/document/concrete_resolver/excel_resolver.h"

#include <string>

#include "common/include/general_error.h"

namespace xq {

excel_resolver::excel_resolver(xml_document_t& document, std::uint32_t parser_options)
    : m_document(document), m_parser_options(parser_options)
{
}

excel_resolver::~excel_resolver() = default;

// The package reader is not there yet: a standard package fails plainly instead of leaving the
// document half filled.
void excel_resolver::load(const char* path, bool)
{
    throw loading_error("Loading standard packages is not supported yet: " + std::string(path));
}

} // namespace xq
