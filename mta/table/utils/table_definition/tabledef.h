#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mta/types/range.h"

namespace xq::mta {

enum class tabledef_type_enum : int32_t { worksheet = 0, queryTable = 1, xml = 2 };

// One table definition of a sheet: its range (the header in the first row) and its column names.
class tabledef_t {
public:
    tabledef_t(tabledef_type_enum type, std::string_view display_name, const range_t& range, int32_t id);

    tabledef_type_enum get_type() const { return m_type; }
    int32_t get_id() const { return m_id; }
    range_t get_range() const { return m_range; }
    range_t get_header_range() const;
    std::string_view get_display_name() const { return m_display_name; }
    // An empty name leaves the display name unchanged.
    void set_display_name(std::string_view name);

    std::size_t get_column_num() const { return m_columns.size(); }
    // Empty beyond the last column.
    std::string_view get_column_name(std::size_t position) const;

private:
    tabledef_type_enum m_type;
    std::string m_display_name;
    range_t m_range;
    int32_t m_id;
    std::vector<std::string> m_columns;
};

} // namespace xq::mta
