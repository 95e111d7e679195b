/*
 * Reads the number in a relationship id from its first digit on; for example, "rId12" gives 12.
 */
#include "common/include/relationship_id.h"

namespace xq {

int string_to_relationship_id(const std::string& text)
{
    const auto digit = text.find_first_of("0123456789");
    return std::stoi(digit == std::string::npos ? std::string() : text.substr(digit));
}

} // namespace xq
