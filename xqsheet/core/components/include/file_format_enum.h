#pragma once

#include <cstdint>

namespace xq {

// The package format of a document.
enum class file_format_enum : std::int32_t {
    unknown = 0,
    grid_entity = 1,      // marked by the library's own "grid-entity" content type
    standard_package = 2,
    open_document = 3,    // a package holding "content.xml"
};

} // namespace xq
