#include "common/include/xml/parsing_error.h"

namespace xq::xml::sxml {

parsing_error::parsing_error(std::uint64_t line, std::uint64_t column, const std::string& message,
                             const std::source_location& where)
    : general_error("XML parsing error(line:" + std::to_string(line) + " column:" + std::to_string(column) + "): " +
                        message,
                    where),
      m_line(line), m_column(column)
{
}

parsing_error::~parsing_error() = default;

} // namespace xq::xml::sxml
