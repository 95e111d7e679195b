#pragma once

#include <string_view>

namespace xq {

// What a part class passes to the part base: its package vocabulary. Null texts stand for
// "none": a content type that depends on the file, or an XML part without a fixed extension.
struct part_constants {
    std::string_view name;
    const char* relationship_type;
    const char* content_type;
    const char* target_path;
    const char* target;
    const char* file_extension;
    const char* name_space;
};

inline constexpr int last_part_kind = 77;

// The constants of part kind 1..last_part_kind; the kind is not checked.
const part_constants& part_constants_of(int kind) noexcept;

} // namespace xq
