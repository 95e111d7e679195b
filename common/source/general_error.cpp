/*
 * Builds general_error from a message and a short file:line location, taken either from a
 * source_location or from an explicit file and line, and defines the error types' destructors.
 */
#include "common/include/general_error.h"

#include <string_view>

namespace xq {

namespace {

std::string make_location(const char* file_name, long line)
{
    std::string_view file = file_name;
    auto cut = file.find_last_of("/\\");
    if (cut != std::string_view::npos)
        file.remove_prefix(cut + 1);
    std::string location(file);
    location += ':';
    location += std::to_string(line);
    return location;
}

} // namespace

general_error::general_error(std::string message, const std::source_location& where)
    : m_message(std::move(message)), m_location(make_location(where.file_name(), static_cast<long>(where.line())))
{
}

general_error::general_error(std::string message, const char* file_name, long line)
    : m_message(std::move(message)), m_location(make_location(file_name, line))
{
}

general_error::~general_error() = default;
xqsheet_error::~xqsheet_error() = default;
opendoc_error::~opendoc_error() = default;
loading_error::~loading_error() = default;
part_container_error::~part_container_error() = default;
mta_error::~mta_error() = default;
archive_error::~archive_error() = default;
assigning_error::~assigning_error() = default;
formula_exception::~formula_exception() = default;
numfmt::numfmt_error::~numfmt_error() = default;

} // namespace xq
