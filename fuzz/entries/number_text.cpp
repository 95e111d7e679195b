#include <string_view>

#include "common/include/number_text.h"
#include "fuzz/entries/fuzz_entries.h"

namespace xq_fuzz {

// Input: one byte of options (decimal symbol, parentheses, currency, separator, group size),
// then the text. Both recognisers promise never to throw.
void number_text(bytes_t bytes)
{
    if (bytes.empty())
        return;
    const unsigned options = bytes[0];
    const std::string_view text(reinterpret_cast<const char*>(bytes.data() + 1), bytes.size() - 1);
    static constexpr std::string_view currencies[] = {"", "$", "\xE2\x82\xAC", "EUR"};
    static constexpr char separators[] = {',', '.', ' ', '\''};
    double value = 0;
    (void)xq::parse::parse_number(value, text, options & 1 ? ',' : '.', (options & 2) != 0, currencies[options >> 2 & 3],
                                  separators[options >> 4 & 3], static_cast<std::int32_t>(options >> 6));
    (void)xq::parse::parse_fraction_strict(text);
}

} // namespace xq_fuzz
