#pragma once

#include <cstddef>
#include <string_view>

namespace xq {

// What other spreadsheet programs refuse a file for or cut, checked where the interface sets
// it. Lengths count UTF-16 code units, as those programs do.
struct text_caps {
    static constexpr std::size_t cell_text = 32767;
    static constexpr std::size_t formula = 8192;
    static constexpr std::size_t hyperlink = 2079;
    static constexpr std::size_t header_footer = 255;
    static constexpr std::size_t number_format = 255;
    static constexpr std::size_t font_name = 31;
    static constexpr int min_font_size = 1;
    static constexpr int max_font_size = 409;
    static constexpr int max_indent = 250;
};

// True when the text is well-formed UTF-8; otherwise false with the message
// "<what> is not valid UTF-8.". A text stored as given would read back raw but save as U+FFFD,
// so what the caller set would change on the way to the file.
bool valid_utf8(std::string_view text, std::string_view what);

// True when the text is valid UTF-8 (as above) and at most cap units long; otherwise false
// with the message "<what> is limited to <cap> characters.".
bool within_cap(std::string_view text, std::size_t cap, std::string_view what);

} // namespace xq
