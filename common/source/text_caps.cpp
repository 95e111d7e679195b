#include "common/include/text_caps.h"

#include <string>

#include <utf8.h>

#include "common/include/runtime_message.h"
#include "common/include/text_helpers.h"

namespace xq {

bool valid_utf8(std::string_view text, std::string_view what)
{
    if (utf8::is_valid(text.begin(), text.end()))
        return true;
    return refuse(std::string(what) + " is not valid UTF-8.");
}

bool within_cap(std::string_view text, std::size_t cap, std::string_view what)
{
    if (!valid_utf8(text, what))
        return false;
    // Each UTF-16 unit takes at least one byte: a short text needs no count.
    if (text.size() <= cap || utf16_length(text) <= cap)
        return true;
    return refuse(std::string(what) + " is limited to " + std::to_string(cap) + " characters.");
}

} // namespace xq
