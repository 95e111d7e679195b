#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace xq::mta::csv {

// What a column of the file is made into; the only status any setting records is ignore.
enum class column_status_enum : int32_t {
    ignore = -1,
};

// How the text is cut into records and fields.
struct csv_format_t {
    char delimiter = ',';
    char quote = '"';
    bool quoting = true;
    // Characters stripped around a field, in the order they were added (duplicates stay).
    std::string trim_chars;

    bool is_trim_char(char c) const noexcept { return trim_chars.find(c) != std::string::npos; }
};

// The settings a CSV file is read with. The separators are checked only when a load starts.
struct csv_policy_t {
    virtual ~csv_policy_t();

    csv_format_t format;
    std::string datetime_format;
    char thousands_separator = ',';
    char decimal_symbol = '.';
    int32_t group_size = 3;
    std::string currency_sign;
    // Column number (1 = first field of a record) to its status (a column_status_enum value;
    // kept as an integer so that no hash-map code of a library type leaves the shared library).
    std::unordered_map<int32_t, int32_t> column_statuses;

    bool is_ignored(int32_t column) const
    {
        const auto found = column_statuses.find(column);
        return found != column_statuses.end() && found->second == static_cast<int32_t>(column_status_enum::ignore);
    }
};

} // namespace xq::mta::csv
