#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace xq::parse {

// Recognises a plain or digit-grouped number. On success stores it in `value` and gives true;
// otherwise gives false and leaves `value` as it was. Never throws.
//   decimal_symbol     the character before the fraction digits
//   paren_negative     "(5)" means -5; the text inside may then carry no sign
//   currency           removed from the start, or else from the end (empty: none)
//   thousands_sep      separator between digit groups
//   group_size         digits per group; below 1 grouping is not accepted
bool parse_number(double& value, std::string_view text, char decimal_symbol, bool paren_negative,
                  std::string_view currency, char thousands_sep, int32_t group_size);

// "7", "1/2", "3 1/2", "-1 1/2" (the sign applies to the whole mixed number); nothing otherwise.
std::optional<double> parse_fraction_strict(std::string_view text);

} // namespace xq::parse
