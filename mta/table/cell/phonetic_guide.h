#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/include/xml_space_enum.h"

namespace xq::mta {

inline constexpr const char* phonetic_type_names = "fullwidthKatakana, halfwidthKatakana, Hiragana, noConversion";
inline constexpr const char* phonetic_alignment_names = "noControl, center, left, distributed";

// The phoneticPr element of a sheet or of a string; starts at the values a file means when it
// leaves an attribute out.
struct phonetic_prop {
    // Position in phonetic_type_names.
    std::int32_t type = 0;
    // Position in phonetic_alignment_names.
    std::int32_t alignment = 2;
    std::int32_t fontId = 0;

    bool operator==(const phonetic_prop&) const = default;
};

// One reading (furigana) over the characters sb up to eb of the base text, as the file counts
// them.
struct phonetic_run {
    std::uint32_t sb = 0;
    std::uint32_t eb = 0;
    xml_space_enum space = xml_space_enum::default_;
    std::string text;

    bool operator==(const phonetic_run&) const = default;
};

// The readings of a string and their display properties, kept as read so that a saved file
// still shows them and its phonetic functions still find them.
struct phonetic_guide {
    std::vector<phonetic_run> runs;
    std::unique_ptr<phonetic_prop> properties;

    bool empty() const noexcept { return runs.empty() && !properties; }
    bool operator==(const phonetic_guide& other) const
    {
        if (runs != other.runs || !properties != !other.properties)
            return false;
        return !properties || *properties == *other.properties;
    }
};

} // namespace xq::mta
