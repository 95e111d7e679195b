#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "common/include/general_error.h"

namespace xq::xml::sxml {

// Failure of the XML parser; what() reads "XML parsing error(line:N column:M): message", or,
// once the package loader has named the part, "XML parsing error in <part> (line:N column:M):
// message".
class parsing_error : public general_error {
public:
    parsing_error(std::uint64_t line, std::uint64_t column, const std::string& message,
                  const std::source_location& where = std::source_location::current());
    // The same failure, in the part of that name.
    parsing_error(const parsing_error& cause, std::string_view part,
                  const std::source_location& where = std::source_location::current());
    parsing_error(const parsing_error&) = default;
    ~parsing_error() override;

    std::uint64_t line() const noexcept { return m_line; }
    std::uint64_t column() const noexcept { return m_column; }

private:
    std::uint64_t m_line;
    std::uint64_t m_column;
    std::string m_message;
};

} // namespace xq::xml::sxml
