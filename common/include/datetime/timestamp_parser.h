#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "common/include/datetime/datetime_base.h"

namespace xq::detail::datetime {

// Values the specifier handlers record: "year", "month", "day", "weekday", "hour",
// "hour12", "minute", "offset_minutes" (integers), "second" (double), "ampm", "tz_abbr" (text).
using field_value_t = std::variant<std::int32_t, double, std::string>;
using field_map_t = std::unordered_map<std::string, field_value_t>;

// (rest of the text, consumed count, fields, skip flag, width or -1) -> matched.
// The handler advances the text view and the count by what it consumed; it never looks
// beyond the end of the view.
using specifier_handler_t =
    std::function<bool(std::string_view& text, std::size_t& consumed, field_map_t& fields, bool skip, std::int32_t width)>;

// Reads date-time text under a strptime-like format: "%" starts a conversion
// ("%*" skips what it reads, "%5d" gives a width), a blank matches any run of blanks,
// every other character matches itself.
template <>
class timestamp_parser_t<1900, true> {
public:
    timestamp_parser_t();
    ~timestamp_parser_t() = default;
    // The handlers hold a reference to their parser.
    timestamp_parser_t(const timestamp_parser_t&) = delete;
    timestamp_parser_t& operator=(const timestamp_parser_t&) = delete;

    // The 1900-system serial of the UTC date-time the text names; no value when the format does
    // not match the whole text or the date-time is not one cells take (to 9999-12-31); throws
    // xq::general_error when a match recorded no month.
    std::optional<double> parse(std::string_view format, std::string_view text) const;

    // The handler of a conversion specifier, or null.
    const specifier_handler_t* find_specifier(char key) const;

    // The serial of recorded fields (missing year: this year; day: 1; time: 0), moved to UTC
    // by "offset_minutes"; no value past the range cells take.
    std::optional<double> to_serial(const field_map_t& fields) const;

    // Read from the clock once, while the library is loaded; constant afterwards.
    static const std::int32_t m_this_year;
    static const std::int32_t m_century_year;

private:
    using name_map_t = std::map<std::string, std::int32_t, std::less<>>;
    // How many letters a name specifier may read for a width; no value refuses the width.
    using letter_limit_t = std::optional<std::size_t> (*)(std::int32_t width);

    void init_month_names__();
    void init_weekday_names__();
    void register_specifiers__();

    specifier_handler_t name_handler__(const char* field, const name_map_t& names, letter_limit_t limit) const;
    specifier_handler_t ampm_handler__() const;

    std::unordered_map<char, specifier_handler_t> m_specifiers;
    name_map_t m_month_names;
    name_map_t m_weekday_names;
    std::map<std::string, bool, std::less<>> m_ampm_names;
};

} // namespace xq::detail::datetime
