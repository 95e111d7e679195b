#pragma once

#include <cstdint>
#include <string_view>

namespace xq::mta::csv {

enum class field_kind_enum : uint8_t {
    text,
    boolean,
    int32,
    int64,
    // An integer or a number no cell type holds: kept as the text it is.
    out_of_range,
    number,
    timestamp,
};

struct field_value_t {
    field_kind_enum kind = field_kind_enum::text;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0;
    // The 1900-system serial of a timestamp.
    double timestamp = 0;
};

// What a field is by its own text: "true"/"false" in any case, an integer (sign and digits),
// a number (sign, digits with an optional point, exponent), an ISO 8601 timestamp from
// 1900-01-01 to 9999-12-31, else text. Blanks around the field make it text. Numbers with a
// point or an exponent are text when `point_numbers` is false, for a policy whose decimal
// symbol differs.
field_value_t classify_field(std::string_view text, bool point_numbers);

} // namespace xq::mta::csv
