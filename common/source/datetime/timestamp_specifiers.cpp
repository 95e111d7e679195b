/*
 * Fills the parser's table that maps each conversion letter to a handler reading from the front of
 * a string_view. Every handler takes the same arguments, advances text and the consumed count
 * together, returns false when the input does not match, and stores a typed value under a field
 * name only when skip is false. A width of -1 means no width was given. Digit fields share
 * take_digits and a per-field convert function, name fields share name_handler__ with a per-letter
 * cap on letters, and the other letters have handlers of their own.
 */
#include <charconv>
#include <limits>

#include "common/include/datetime/text_scan.h"
#include "common/include/datetime/timestamp_parser.h"

namespace xq::detail::datetime {

namespace {

using parser_t = timestamp_parser_t<1900, true>;

constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();
constexpr std::int64_t int32_max = std::numeric_limits<std::int32_t>::max();

struct digit_run_t {
    std::size_t length;
    std::optional<std::int32_t> value; // none when it does not fit 32 bits
};

// Reads up to limit leading digits without moving text. Once the 64-bit sum passes int32_max it
// stops growing, so it cannot overflow, yet later digits are still counted: "2147483648" gives
// length 10 and no value, while "007" gives length 3 and value 7.
digit_run_t scan_digits(std::string_view text, std::size_t limit)
{
    std::size_t length = 0;
    std::int64_t value = 0;
    while (length < text.size() && length < limit && is_digit(text[length])) {
        if (value <= int32_max)
            value = value * 10 + (text[length] - '0');
        ++length;
    }
    if (value > int32_max)
        return {length, std::nullopt};
    return {length, static_cast<std::int32_t>(value)};
}

// Consumes 1 to width digits (default_width without a width); no value when the width is
// below 1 or no digit stands at the front.
std::optional<digit_run_t> take_digits(std::string_view& text, std::size_t& consumed, std::int32_t width,
                                       std::int32_t default_width)
{
    // With %Y the default of 4 applies, so "20240" yields 2024 and leaves "0". An explicit width
    // of 0 fails here before any input is read.
    const std::int32_t limit = width == -1 ? default_width : width;
    if (limit < 1)
        return std::nullopt;
    const digit_run_t run = scan_digits(text, static_cast<std::size_t>(limit));
    if (run.length == 0)
        return std::nullopt;
    advance(text, consumed, run.length);
    return run;
}

std::size_t scan_letters(std::string_view text, std::size_t limit)
{
    std::size_t length = 0;
    while (length < text.size() && length < limit && is_letter(text[length]))
        ++length;
    return length;
}

// MARCH, march and mArCh all become "March".
std::string normalised_name(std::string_view word)
{
    std::string name(word);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (name.front() >= 'a' && name.front() <= 'z')
        name.front() = static_cast<char>(name.front() - 'a' + 'A');
    return name;
}

// Only word is folded, so upper must already be in capitals: comparing against "utc" could never
// match.
bool equals_ignoring_case(std::string_view word, std::string_view upper)
{
    if (word.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
        if (c != upper[i])
            return false;
    }
    return true;
}

// Turns the digits read into the stored value; no value refuses them.
using digit_convert_t = std::optional<std::int32_t> (*)(std::optional<std::int32_t> value);

// Reads 1 to width digits (default_width without a width) into the field.
specifier_handler_t digit_handler(const char* field, std::int32_t default_width, digit_convert_t convert)
{
    return [field, default_width, convert](std::string_view& text, std::size_t& consumed, field_map_t& fields,
                                           bool skip, std::int32_t width) {
        const std::optional<digit_run_t> run = take_digits(text, consumed, width, default_width);
        if (!run)
            return false;
        // A skipped field succeeds as soon as digits are consumed, even a run too long for 32
        // bits, because convert is never called.
        if (skip)
            return true;
        const std::optional<std::int32_t> value = convert(run->value);
        if (!value)
            return false;
        fields[field] = *value;
        return true;
    };
}

std::optional<std::int32_t> as_read(std::optional<std::int32_t> value)
{
    return value;
}

// Both ends are included: within<0, 23> keeps 23 and refuses 24.
template <std::int32_t low, std::int32_t high>
std::optional<std::int32_t> within(std::optional<std::int32_t> value)
{
    if (value && *value >= low && *value <= high)
        return value;
    return std::nullopt;
}

// Below 69 in the current century, from 69 in the one before.
std::optional<std::int32_t> two_digit_year(std::optional<std::int32_t> value)
{
    if (!value)
        return std::nullopt;
    // With century year C from parser_t, 5 becomes C + 5 and 85 becomes C - 100 + 85. A width
    // above two lets larger runs through, so the sum is formed in 64 bits and checked against the
    // 32-bit range.
    const std::int64_t century = *value < 69 ? parser_t::m_century_year : parser_t::m_century_year - 100;
    const std::int64_t year = *value + century;
    if (year > int32_max || year < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(year);
}

// There is no range check here, and a run too long for 32 bits becomes month 0 instead of refusing
// the field.
std::optional<std::int32_t> month_number(std::optional<std::int32_t> value)
{
    return value.value_or(0);
}

bool seconds_handler(std::string_view& text, std::size_t& consumed, field_map_t& fields, bool skip, std::int32_t width)
{
    const std::optional<digit_run_t> run = take_digits(text, consumed, width, 2);
    if (!run)
        return false;
    std::string fraction_text = "0.";
    // The fraction is consumed before the skip test, so a skipped %S still steps over ".25".
    if (!text.empty() && text.front() == '.') {
        advance(text, consumed, 1);
        const std::size_t length = scan_digits(text, unlimited).length;
        fraction_text.append(text.substr(0, length));
        advance(text, consumed, length);
    }
    if (skip)
        return true;
    if (!run->value)
        return false;
    double fraction = 0.0;
    std::from_chars(fraction_text.data(), fraction_text.data() + fraction_text.size(), fraction);
    fields["second"] = *run->value + fraction;
    return true;
}

// "+0530" is 330 minutes; hours and minutes take no separator, so "+05:30" reads 300.
bool offset_handler(std::string_view& text, std::size_t& consumed, field_map_t& fields, bool skip, std::int32_t)
{
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    const bool negative = text.front() == '-';
    // Hours take one or two digits greedily, so "+530" reads hours 53 and minutes 0, giving 3180,
    // while "+5" gives 300; minutes are optional. Two digits always fit in 32 bits, so hours.value
    // is set whenever a digit was read.
    const digit_run_t hours = scan_digits(text.substr(1), 2);
    if (hours.length == 0)
        return false;
    const digit_run_t minutes = scan_digits(text.substr(1 + hours.length), 2);
    advance(text, consumed, 1 + hours.length + minutes.length);
    if (skip)
        return true;
    const std::int32_t offset = *hours.value * 60 + minutes.value.value_or(0);
    fields["offset_minutes"] = negative ? -offset : offset;
    return true;
}

// Only UTC, in any letter case, is understood; also when skipped.
bool zone_handler(std::string_view& text, std::size_t& consumed, field_map_t& fields, bool skip, std::int32_t)
{
    // The whole run of letters must match, so "UTCX" is refused; text moves only on a match.
    const std::size_t length = scan_letters(text, unlimited);
    if (length == 0)
        return false;
    const std::string_view word = text.substr(0, length);
    if (!equals_ignoring_case(word, "UTC"))
        return false;
    if (!skip)
        fields["tz_abbr"] = std::string(word);
    advance(text, consumed, length);
    return true;
}

bool percent_handler(std::string_view& text, std::size_t& consumed, field_map_t&, bool, std::int32_t)
{
    if (text.empty() || text.front() != '%')
        return false;
    advance(text, consumed, 1);
    return true;
}

bool blanks_handler(std::string_view& text, std::size_t& consumed, field_map_t&, bool, std::int32_t)
{
    skip_blanks(text, consumed);
    return true;
}

bool any_character_handler(std::string_view& text, std::size_t& consumed, field_map_t&, bool, std::int32_t)
{
    if (text.empty())
        return false;
    advance(text, consumed, 1);
    return true;
}

// b and h: the whole word without a width, else at most three letters whatever the width.
std::optional<std::size_t> abbreviated_month_letters(std::int32_t width)
{
    return width == -1 ? unlimited : 3;
}

// B and A: the whole word without a width, else at most width letters.
std::optional<std::size_t> full_name_letters(std::int32_t width)
{
    if (width == -1)
        return unlimited;
    if (width < 1)
        return std::nullopt;
    return static_cast<std::size_t>(width);
}

// a: three letters unless a width says otherwise.
std::optional<std::size_t> abbreviated_weekday_letters(std::int32_t width)
{
    return full_name_letters(width == -1 ? 3 : width);
}

} // namespace

// names is captured by reference, so the handler must not outlive that map; register_specifiers__
// passes this parser's own members. Letters up to the limit are normalised to one initial capital
// and looked up exactly: "jAN" becomes "Jan", and %3B on "January" looks up "Jan" and leaves
// "uary".
specifier_handler_t parser_t::name_handler__(const char* field, const name_map_t& names, letter_limit_t limit) const
{
    return [field, &names, limit](std::string_view& text, std::size_t& consumed, field_map_t& fields, bool skip,
                                  std::int32_t width) {
        const std::optional<std::size_t> max_letters = limit(width);
        if (!max_letters)
            return false;
        const std::size_t length = scan_letters(text, *max_letters);
        if (length == 0)
            return false;
        const std::string name = normalised_name(text.substr(0, length));
        // Text moves before the lookup, so an unknown name still advances text and consumed even
        // though false is returned.
        advance(text, consumed, length);
        if (skip)
            return true;
        const auto found = names.find(name);
        if (found == names.end())
            return false;
        fields[field] = found->second;
        return true;
    };
}

// Captures this, so the handler must not outlive the parser. The word runs over letters and dots
// with no limit and no case folding, so "p.m." is looked up whole, as written. A true mapped value
// stores "PM" and a false one stores "AM".
specifier_handler_t parser_t::ampm_handler__() const
{
    return [this](std::string_view& text, std::size_t& consumed, field_map_t& fields, bool skip, std::int32_t) {
        std::size_t length = 0;
        while (length < text.size() && (is_letter(text[length]) || text[length] == '.'))
            ++length;
        if (length == 0)
            return false;
        const std::string_view word = text.substr(0, length);
        advance(text, consumed, length);
        if (skip)
            return true;
        const auto found = m_ampm_names.find(word);
        if (found == m_ampm_names.end())
            return false;
        fields["ampm"] = std::string(found->second ? "PM" : "AM");
        return true;
    };
}

void parser_t::register_specifiers__()
{
    // Y and y both write year, so when a format has both, the one read later wins.
    m_specifiers.emplace('Y', digit_handler("year", 4, as_read));
    m_specifiers.emplace('y', digit_handler("year", 2, two_digit_year));
    // Month 13 is kept: it runs on into the next year.
    m_specifiers.emplace('m', digit_handler("month", 2, month_number));
    // b receives a copy and the original is then moved into h, so the local must not be used after
    // this.
    specifier_handler_t month_abbreviation = name_handler__("month", m_month_names, abbreviated_month_letters);
    m_specifiers.emplace('b', month_abbreviation);
    m_specifiers.emplace('h', std::move(month_abbreviation));
    m_specifiers.emplace('B', name_handler__("month", m_month_names, full_name_letters));
    m_specifiers.emplace('d', digit_handler("day", 2, as_read));
    m_specifiers.emplace('a', name_handler__("weekday", m_weekday_names, abbreviated_weekday_letters));
    m_specifiers.emplace('A', name_handler__("weekday", m_weekday_names, full_name_letters));
    m_specifiers.emplace('H', digit_handler("hour", 2, within<0, 23>));
    m_specifiers.emplace('I', digit_handler("hour12", 2, within<1, 12>));
    m_specifiers.emplace('M', digit_handler("minute", 2, within<0, 59>));
    m_specifiers.emplace('S', seconds_handler);
    m_specifiers.emplace('p', ampm_handler__());
    m_specifiers.emplace('z', offset_handler);
    m_specifiers.emplace('Z', zone_handler);
    m_specifiers.emplace('%', percent_handler);
    m_specifiers.emplace('n', blanks_handler);
    m_specifiers.emplace('t', blanks_handler);
    m_specifiers.emplace('.', any_character_handler);
}

} // namespace xq::detail::datetime
