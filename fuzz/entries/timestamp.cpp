#include <algorithm>
#include <string_view>

#include "common/include/datetime/datetime_base.h"
#include "common/include/datetime/timestamp_parser.h"
#include "common/include/general_error.h"
#include "fuzz/entries/fuzz_entries.h"

namespace xq_fuzz {

// Input: a format, a NUL byte, then the date-time text (no NUL: the format reads itself).
void timestamp(bytes_t bytes)
{
    const std::string_view input(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string_view format = input.substr(0, split);
    const std::string_view text = split < input.size() ? input.substr(split + 1) : input;
    using datetime_t = xq::datetime_base_t<1900, true>;
    try {
        (void)datetime_t::m_parser.parse(format, text);
    } catch (const xq::general_error&) {
        // A match that recorded no month.
    }
}

} // namespace xq_fuzz
