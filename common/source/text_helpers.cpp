#include "common/include/text_helpers.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/include/xml/xml_byte_classes.h"

namespace xq {

bool name_is(const char* a, const char* b) noexcept
{
    return a && b && std::strcmp(a, b) == 0;
}

int get_value_sn(const char* name, const char* const* names, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        if (name_is(name, names[i]))
            return i;
    return -1;
}

const char* get_attr_value(const char* name, const xml::sxml::node_attr_t* first) noexcept
{
    for (const auto* a = first; a; a = a->next)
        if (name_is(name, a->name))
            return a->value;
    return nullptr;
}

std::uint32_t get_attr_value(const char** names, int count, const xml::sxml::node_attr_t* first) noexcept
{
    std::uint32_t found = 0;
    for (int i = 0; i < count; ++i) {
        names[i] = get_attr_value(names[i], first);
        found += names[i] != nullptr;
    }
    return found;
}

std::size_t measure(const char* text) noexcept
{
    return std::strlen(text);
}

int RGB2String(char* buffer, std::uint64_t value) noexcept
{
    static constexpr char digits[] = "0123456789ABCDEF";
    for (int i = 7; i >= 0; --i) {
        buffer[i] = digits[value & 0xF];
        value >>= 4;
    }
    return 0;
}

std::uint32_t HexStringToNumber(char* text) noexcept
{
    strupr(text);
    std::uint32_t value = 0;
    for (int i = 0; i < 8 && text[i]; ++i) {
        const std::uint8_t digit = xml::sxml::lookup_digits[static_cast<unsigned char>(text[i])];
        if (digit == 255)
            break;
        value = value << 4 | digit;
    }
    return value;
}

int string_to_relationship_id(const std::string& text)
{
    const auto digit = text.find_first_of("0123456789");
    return std::stoi(digit == std::string::npos ? std::string() : text.substr(digit));
}

int variant_type(const char* text) noexcept
{
    if (!text)
        return 0;
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    if (*p && !std::isdigit(static_cast<unsigned char>(*p)) && *p != '.')
        return 4;
    bool point = false;
    for (; *p; ++p) {
        if (*p == '.') {
            if (point)
                return 4;
            point = true;
        } else if (!std::isdigit(static_cast<unsigned char>(*p))) {
            return 4;
        }
    }
    if (point)
        return 3;
    const long long v = std::strtoll(text, nullptr, 10);
    return v >= INT32_MIN && v <= INT32_MAX ? 1 : 2;
}

int type_of_double(double value) noexcept
{
    const double d = std::fabs(value - std::round(value));
    if (!(d < DBL_EPSILON))
        return 3;
    const double t = std::trunc(value);
    return t >= -2147483648.0 && t <= 2147483647.0 ? 1 : 2;
}

bool DoubleIsEqual(double a, double b) noexcept
{
    return std::fabs(a - b) <= 1e-6;
}

std::string trim_double_string(double value)
{
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%f", value);
    std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    text.erase(text.find_last_not_of('0') + 1);
    text.erase(text.find_last_not_of('.') + 1);
    return text;
}

std::size_t utf8_strlen(std::string_view text) noexcept
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80)
            i += 1;
        else if ((lead & 0xE0) == 0xC0)
            i += 2;
        else if ((lead & 0xF0) == 0xE0)
            i += 3;
        else if ((lead & 0xF8) == 0xF0)
            i += 4;
        else
            i += 1;
    }
    return count;
}

char* strupr(char* text) noexcept
{
    if (text)
        for (char* p = text; *p; ++p)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return text;
}

char* strlwr(char* text) noexcept
{
    if (text)
        for (char* p = text; *p; ++p)
            *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return text;
}

std::uint16_t GetPasswordHash(const char* password, int count) noexcept
{
    if (count <= 0)
        return 0;
    std::uint32_t hash = 0;
    for (int i = count - 1; i >= 0; --i) {
        hash = ((hash >> 14) & 1) | ((hash << 1) & 0x7FFF);
        hash ^= static_cast<unsigned char>(password[i]);
    }
    hash = ((hash >> 14) & 1) | ((hash << 1) & 0x7FFF);
    hash ^= static_cast<std::uint32_t>(count);
    hash ^= 0xCE4B;
    return static_cast<std::uint16_t>(hash);
}

std::string_view trim_blanks(std::string_view text) noexcept
{
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace xq
