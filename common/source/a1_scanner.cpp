/*
 * Scans the leading cell reference of a text: an optional "$", letters, an optional "$", then
 * digits. It reports each value, the length of each run and the characters consumed.
 */
#include "common/include/a1_scanner.h"

#include "common/include/ascii.h"
#include "common/include/column_letters.h"

namespace xq {

a1_scan_t scan_a1(std::string_view text, std::int64_t cap, bool dollars) noexcept
{
    a1_scan_t scan;
    std::size_t at = 0;
    // A "$" marks the run that follows it, and is read only with that run.
    auto dollar_before = [&](bool (*in_run)(char) noexcept) {
        if (!dollars || at + 1 >= text.size() || text[at] != '$' || !in_run(text[at + 1]))
            return false;
        ++at;
        return true;
    };
    scan.col_absolute = dollar_before(is_letter);
    // Once a value reaches cap the loop stops, leaving any further characters unread. With dollars
    // allowed, "$B$12:" gives column 2 and row 12, both absolute, with length 5.
    for (; at < text.size() && is_letter(text[at]) && scan.col < cap; ++at, ++scan.letters)
        scan.col = scan.col * 26 + column_letter_value(text[at]);
    scan.row_absolute = dollar_before(is_digit);
    for (; at < text.size() && is_digit(text[at]) && scan.row < cap; ++at, ++scan.digits)
        scan.row = scan.row * 10 + (text[at] - '0');
    scan.length = at;
    return scan;
}

} // namespace xq
