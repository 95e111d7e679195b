#pragma once

#include <cstdint>

namespace xq::mta::detail {

// A packed 32-bit attribute word: the style id in bits 0-15, flags above.
struct attr_word {
    uint32_t word = 0;

    uint16_t style_id() const { return static_cast<uint16_t>(word & 0xffffu); }
    void set_style_id(uint16_t id) { word = (word & ~0xffffu) | id; }
    bool has(uint32_t flag) const { return (word & flag) != 0; }
    void set(uint32_t flag, bool on) { word = on ? (word | flag) : (word & ~flag); }

    bool operator==(const attr_word&) const = default;
};

struct row_attr_t : attr_word {
    static constexpr uint32_t custom_format = 1u << 16;
    static constexpr uint32_t custom_height = 1u << 17;
    // A file gave the row a height without customHeight: that height is still the row's.
    static constexpr uint32_t height_read = 1u << 18;
    static constexpr uint32_t hidden = 1u << 20;
    static constexpr uint32_t phonetic = 1u << 21;
    static constexpr uint32_t thick_top = 1u << 22;
    static constexpr uint32_t thick_bottom = 1u << 23;

    bool operator==(const row_attr_t&) const = default;
};

struct col_attr_t : attr_word {
    static constexpr uint32_t best_fit = 1u << 16;
    static constexpr uint32_t custom_width = 1u << 17;
    static constexpr uint32_t outline_level_read = 1u << 18;
    static constexpr uint32_t collapsed_read = 1u << 19;
    static constexpr uint32_t hidden = 1u << 20;
    static constexpr uint32_t phonetic = 1u << 21;
    // A file gave the column a width without customWidth: that width is still the column's.
    static constexpr uint32_t width_read = 1u << 22;

    bool operator==(const col_attr_t&) const = default;
};

} // namespace xq::mta::detail
