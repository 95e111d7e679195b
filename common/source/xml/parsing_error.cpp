/*
 * Builds the text of an XML parsing error with the line and column placed before the message.
 * Line, column and the bare message are also kept apart, so that a wrapping error can restate
 * them.
 */
#include "common/include/xml/parsing_error.h"

namespace xq::xml::sxml {

namespace {

std::string place(std::uint64_t line, std::uint64_t column)
{
    return "(line:" + std::to_string(line) + " column:" + std::to_string(column) + "): ";
}

} // namespace

parsing_error::parsing_error(std::uint64_t line, std::uint64_t column, const std::string& message,
                             const std::source_location& where)
    : general_error("XML parsing error" + place(line, column) + message, where), m_line(line), m_column(column),
      m_message(message)
{
}

parsing_error::parsing_error(const parsing_error& cause, std::string_view part, const std::source_location& where)
    : general_error("XML parsing error in " + std::string(part) + " " + place(cause.m_line, cause.m_column) +
                        cause.m_message,
                    where),
      m_line(cause.m_line), m_column(cause.m_column), m_message(cause.m_message)
{
}

parsing_error::~parsing_error() = default;

} // namespace xq::xml::sxml
