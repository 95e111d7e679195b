/*
 * Converts attribute texts of parsed XML elements into record fields. Each read_attr overload
 * looks the attribute up by name and leaves the field untouched when it is absent; otherwise it
 * converts through number_attr, boolean_attr, enum_attr or the range and reference parsers. The
 * number, boolean and enumeration converters give an empty optional and one warning through
 * warn_attr_ignored when the text does not convert, and callers then keep the field's current
 * value with value_or. References are stripped of "$" before parsing, and a range list is
 * deduplicated against the ranges the field already holds.
 */
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <string_view>

#include "common/include/a1.h"
#include "common/include/ascii.h"
#include "common/include/convert.h"
#include "common/include/runtime_message.h"
#include "common/include/text_helpers.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/core/components/include/icon_set.h"
#include "xqsheet/core/components/include/object_records.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"

namespace xq {

namespace {

// Shared body of the numeric read_attr overloads: the field changes only when the attribute is
// present and converts. On a failed conversion number_attr has already warned, and the old value
// stays.
template <class T>
void read_number(const xml::sxml::xml_node_t* node, const char* name, T& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        if (const std::optional<T> number = number_attr<T>(node, name, value))
            field = *number;
}

// An optional sign and digits, blanks around them: a whole number, whatever its size.
bool is_integer_text(std::string_view text)
{
    // Blanks are trimmed before the sign check, so " -12 " counts. A lone "+" or "-" leaves an
    // empty text and is rejected, as is any text with a decimal point.
    text = trim_blanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// The reference text without its absolute markers: "$A$1:B$2" reads as "A1:B2".
std::string without_markers(std::string_view text)
{
    // Every '$' is dropped wherever it stands. The result is never longer than the input, so
    // reserving its size avoids regrowth.
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != '$')
            plain += c;
    return plain;
}

bool is_boolean_text(std::string_view text)
{
    // Of the digits, only 0 and 1 pass, so "2" or "yes" fails here and boolean_attr warns instead
    // of converting.
    return text == "0" || text == "1" || iequals(text, "true") || iequals(text, "false");
}

} // namespace

void warn_attr_ignored(const xml::sxml::xml_node_t* node, const char* name, const char* text, const char* fault)
{
    // A null text prints as empty quotes and a nameless node as "<>". For example, node sz, name
    // val, text "x" and fault "is not valid" give: <sz> val="x" is not valid: the attribute is
    // ignored.
    runtime_message::get().add_msg(std::string("<") + (node->name ? node->name : "") + "> " + name + "=\"" +
                                   (text ? text : "") + "\" " + fault + ": the attribute is ignored.");
}

template <class T>
std::optional<T> number_attr(const xml::sxml::xml_node_t* node, const char* name, const char* text)
{
    try {
        return to_number<T>(text, true);
    } catch (const std::logic_error&) {
        // invalid_argument for a text that is no number or a whole number past T, out_of_range
        // for a decimal past the double range.
        const bool whole = std::is_integral_v<T> && text && is_integer_text(text);
        // The fault is chosen after the throw. For an integral T, a text that is itself a whole
        // number can only have failed by its size, so "4294967292" read as int is out of range
        // while "x" is not valid. For double every failure reads as not valid.
        warn_attr_ignored(node, name, text, whole ? "is out of range" : "is not valid");
        return std::nullopt;
    }
}

// The template body lives only in this file, so other files can use number_attr only with the
// types instantiated here.
template std::optional<int> number_attr<int>(const xml::sxml::xml_node_t*, const char*, const char*);
template std::optional<long> number_attr<long>(const xml::sxml::xml_node_t*, const char*, const char*);
template std::optional<unsigned char> number_attr<unsigned char>(const xml::sxml::xml_node_t*, const char*,
                                                                 const char*);
template std::optional<unsigned short> number_attr<unsigned short>(const xml::sxml::xml_node_t*, const char*,
                                                                   const char*);
template std::optional<unsigned int> number_attr<unsigned int>(const xml::sxml::xml_node_t*, const char*, const char*);
template std::optional<double> number_attr<double>(const xml::sxml::xml_node_t*, const char*, const char*);

std::optional<bool> boolean_attr(const xml::sxml::xml_node_t* node, const char* name, const char* text)
{
    // A null text fails the check and is warned about with empty quotes.
    if (text && is_boolean_text(text))
        return string_to_boolean(text);
    warn_attr_ignored(node, name, text, "is not valid");
    return std::nullopt;
}

std::optional<std::int32_t> enum_attr(const xml::sxml::xml_node_t* node, const char* name, const char* list,
                                      const char* text)
{
    // A null text is treated as unlisted without a lookup, and any negative position counts as
    // unlisted.
    const std::int32_t position = text ? get_enum_value_position(list, text) : -1;
    if (position >= 0)
        return position;
    warn_attr_ignored(node, name, text, "is not valid");
    return std::nullopt;
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, bool& field)
{
    // On a bad value, value_or hands back the field itself, so the field keeps its prior value.
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = boolean_attr(node, name, value).value_or(field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::int32_t& field)
{
    read_number(node, name, field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint8_t& field)
{
    read_number(node, name, field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint16_t& field)
{
    read_number(node, name, field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::uint32_t& field)
{
    read_number(node, name, field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, double& field)
{
    read_number(node, name, field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::string& field)
{
    // Text attributes are not checked: the decoded value replaces the field even when empty.
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = decoded_text(value);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, range_t& field)
{
    // With the markers removed, "$A$1:$B$2" and "A1:B2" give the same range. A text the parser
    // rejects is not caught here.
    if (const char* value = get_attr_value(name, node->first_attribute))
        string_to_range(without_markers(value).c_str(), field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, std::vector<range_t>& field)
{
    const char* value = get_attr_value(name, node->first_attribute);
    if (!value)
        return;
    // The set starts from the ranges already in the field. A range repeated in the list, or read
    // again by a second call, is therefore added once, and the vector keeps first-seen order.
    range_set_t seen(field.begin(), field.end());
    const std::string_view list(value);
    std::size_t at = 0;
    // Tokens are split on space, tab, CR and LF, and runs of blanks give no empty tokens. For "A1
    // B2  A1", A1 is read at 0..2 and B2 at 3..5; the second A1, at 7..9, is already in the set
    // and is skipped.
    while ((at = list.find_first_not_of(" \t\r\n", at)) != std::string_view::npos) {
        // For the last token find_first_of gives npos, and min turns it into the list's end, so
        // the substring length stays exact.
        const std::size_t end = std::min(list.find_first_of(" \t\r\n", at), list.size());
        range_t range;
        string_to_range(without_markers(list.substr(at, end - at)).c_str(), range);
        if (seen.insert(range).second)
            field.push_back(range);
        at = end;
    }
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, coord_t& field)
{
    if (const char* value = get_attr_value(name, node->first_attribute))
        string_to_ref(without_markers(value).c_str(), field);
}

void read_attr(const xml::sxml::xml_node_t* node, const char* name, universal_measure& field)
{
    const char* value = get_attr_value(name, node->first_attribute);
    if (!value)
        return;
    try {
        // The measure is parsed into a local first, so a failed parse leaves the field as it was
        // rather than half written.
        universal_measure measure;
        str_to_universal_measure(value, measure);
        field = measure;
    } catch (const std::exception&) {
        // stod's invalid_argument / out_of_range, or the error of an unknown unit.
        warn_attr_ignored(node, name, value, "is not valid");
    }
}

void read_r_id(const xml::sxml::xml_node_t* node, std::string& field)
{
    // The attribute is matched by namespace, not by prefix.
    if (const char* value = get_ns_attr_value(node, "id", ns::relationships))
        field = value;
}

void read_enum_attr(const xml::sxml::xml_node_t* node, const char* name, const char* list, std::int32_t& field)
{
    // As with the other readers, an unlisted name warns and the field keeps its value.
    if (const char* value = get_attr_value(name, node->first_attribute))
        field = enum_attr(node, name, list, value).value_or(field);
}

void read_icon_set_attr(const xml::sxml::xml_node_t* node, std::int32_t& field)
{
    if (const char* value = get_attr_value("iconSet", node->first_attribute))
        field = enum_attr(node, "iconSet", icon_set_names, value).value_or(field);
}

} // namespace xq
