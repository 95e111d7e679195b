#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/include/range.h"

// The auto filter and sort state of a sheet or a table, as read. Each sub-record of a filter
// column is absent until its element is read; a later one of the same kind replaces it. Flags
// start at the value a file means by leaving the attribute out.
namespace xq::mta {

// The names of the enumerations below, in value order, as comma-separated lists.
inline constexpr const char* custom_filter_operator_names =
    "equal, notEqual, lessThan, lessThanOrEqual, greaterThan, greaterThanOrEqual";
inline constexpr const char* dynamic_filter_type_names =
    "null, belowAverage, aboveAverage, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, M12, Q1, Q2, Q3, Q4, "
    "yesterday, today, tomorrow, yearToDate, lastWeek, thisWeek, nextWeek, lastMonth, thisMonth, nextMonth, "
    "lastQuarter, thisQuarter, nextQuarter, lastYear, thisYear, nextYear";
inline constexpr const char* date_time_grouping_names = "second, minute, hour, day, month, year";
inline constexpr const char* calendar_type_names =
    "none, gregorian, gregorianArabic, gregorianMeFrench, gregorianUs, gregorianXlitEnglish, "
    "gregorianXlitFrench, hebrew, hijri, japan, korea, saka, taiwan, thai";
inline constexpr const char* sort_by_names = "value, cellColor, fontColor, icon";
inline constexpr const char* sort_method_names = "none, pinYin, stroke";

struct color_filter_t {
    bool cellColor = true;
    int32_t dxfId = -1;
};

struct custom_filter_t {
    // Position in custom_filter_operator_names.
    int32_t operator_ = 0;
    std::string val;
};

struct custom_filters_t {
    bool and_ = false;
    std::vector<custom_filter_t> filters;
};

struct dynamic_filter_t {
    // Position in dynamic_filter_type_names.
    int32_t type = 0;
    double maxValIso = 0;
    double valIso = 0;
    double val = 0;
};

// A field not given stays 65535.
struct date_group_item_t {
    // Position in date_time_grouping_names.
    int32_t dateTimeGrouping = 0;
    uint16_t year = 65535;
    uint16_t month = 65535;
    uint16_t day = 65535;
    uint16_t hour = 65535;
    uint16_t minute = 65535;
    uint16_t second = 65535;
};

struct filters_t {
    bool blank = false;
    // Position in calendar_type_names.
    int32_t calendarType = 0;
    // Every filter element's value, in file order.
    std::vector<std::string> values;
    std::vector<date_group_item_t> dateGroupItems;
};

struct icon_filter_t {
    int32_t iconSet = 0;
    int32_t iconId = -1;
};

struct top10_t {
    bool top = true;
    bool percent = false;
    double val = 0;
    double filterVal = 0;
};

struct sort_condition_t {
    bool descending = false;
    // Position in sort_by_names.
    int32_t sortBy = 0;
    int32_t iconSet = 0;
    range_t ref;
    int32_t dxfId = -1;
    int32_t iconId = -1;
    std::string customList;
};

// The sort conditions in file order, the first the primary key.
struct sort_state_t {
    bool caseSensitive = false;
    bool columnSort = false;
    // Position in sort_method_names.
    int32_t sortMethod = 0;
    range_t ref;
    std::vector<sort_condition_t> conditions;
};

// One filter column: its column's offset from the filter's first column and the criteria on it.
struct filter_column_t {
    int32_t colId = 0;
    bool hiddenButton = false;
    bool showButton = true;
    std::unique_ptr<color_filter_t> colorFilter;
    std::unique_ptr<custom_filters_t> customFilters;
    std::unique_ptr<dynamic_filter_t> dynamicFilter;
    std::unique_ptr<filters_t> filters;
    std::unique_ptr<icon_filter_t> iconFilter;
    std::unique_ptr<top10_t> top10;
};

// The filter columns in file order.
struct auto_filter_t {
    range_t ref;
    std::vector<filter_column_t> columns;
    std::unique_ptr<sort_state_t> sortState;
};

} // namespace xq::mta
