#pragma once

#include <cstdint>
#include <string_view>

namespace xq::xml {

// How the parts of a known content type are opened, and their default file extension.
struct content_type_pr {
    std::string_view type;
    std::int32_t open_mode; // 0 XML, parsed when the part has a component; 2 binary, held as bytes
    const char* extension;  // without the dot; null when the type has none
};

// The entry of exactly that type, or null for a type the library does not know.
const content_type_pr* find_content_type(std::string_view type);

} // namespace xq::xml
