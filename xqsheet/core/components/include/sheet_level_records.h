#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/include/range.h"
#include "common/include/xml/xml_node.h"
#include "mta/table/style/color.h"
#include "xqsheet/core/components/include/icon_set.h"
#include "xqsheet/parts/kept_nodes.h"

// Sheet-level records of a worksheet that are read and kept: validations, conditional formats,
// scenarios, smart tags, consolidation, ignored errors, custom properties and controls. A record
// starts at the values a file means when it leaves an attribute out. Range lists keep their
// reading order, each range once.
namespace xq {

// The names of the enumerations below, in value order, as comma-separated lists.
inline constexpr const char* validation_type_names = "none, custom, time, date, decimal, textLength, list, whole";
inline constexpr const char* validation_operator_names =
    "equal, notEqual, lessThan, lessThanOrEqual, greaterThan, greaterThanOrEqual, between, notBetween";
inline constexpr const char* ime_mode_names = "disabled, noControl, on, off, hiragana, halfAlpha, halfHangul, "
                                              "halfKatakana, fullAlpha, fullHangul, fullKatakana";
inline constexpr const char* validation_error_style_names = "information, stop, warning";
inline constexpr const char* cf_operator_names =
    "beginsWith, endsWith, between, notBetween, containsText, notContains, equal, notEqual, lessThan, "
    "lessThanOrEqual, greaterThan, greaterThanOrEqual";
inline constexpr const char* cf_time_period_names =
    "last7Days, yesterday, today, tomorrow, lastWeek, thisWeek, nextWeek, lastMonth, thisMonth, nextMonth";
inline constexpr const char* cf_type_names =
    "aboveAverage, beginsWith, endsWith, cellIs, colorScale, containsBlanks, containsText, containsErrors, dataBar, "
    "duplicateValues, expression, iconSet, notContainsBlanks, notContainsText, notContainsErrors, timePeriod, top10, "
    "uniqueValues";
inline constexpr const char* cfvo_type_names = "min, max, num, percent, percentile, formula";
inline constexpr const char* consolidate_function_names =
    "average, count, countNums, max, min, product, stdDev, stdDevp, sum, var, varp";

struct data_validation {
    bool allowBlank = false;
    bool showDropDown = false;
    bool showErrorMessage = false;
    bool showInputMessage = false;
    // Position in validation_type_names.
    int32_t type = 0;
    // Position in validation_operator_names; between.
    int32_t operator_ = 6;
    // Position in ime_mode_names; noControl.
    int32_t imeMode = 1;
    // Position in validation_error_style_names; stop.
    int32_t errorStyle = 1;
    std::vector<range_t> sqref;
    std::string prompt;
    std::string promptTitle;
    std::string error;
    std::string errorTitle;
    std::string formula1;
    std::string formula2;
};

struct data_validations {
    bool disablePrompts = false;
    int32_t xWindow = 0;
    int32_t yWindow = 0;
    std::vector<data_validation> validations;
};

// A threshold of a colour scale, data bar or icon set.
struct Cfvo {
    bool gte = true;
    // Position in cfvo_type_names.
    int32_t type = 0;
    std::string val;
};

struct color_scale {
    std::vector<Cfvo> cfvo;
    std::vector<color_t> colors;
};

struct data_bar {
    bool showValue = true;
    int32_t minLength = 10;
    int32_t maxLength = 90;
    std::vector<Cfvo> cfvo;
    std::vector<color_t> colors;
};

struct cf_icon_set {
    icon_set settings;
    std::vector<Cfvo> cfvo;
};

struct cf_rule {
    bool aboveAverage = true;
    bool bottom = false;
    bool equalAverage = false;
    bool percent = false;
    bool stopIfTrue = false;
    // Positions in cf_operator_names, cf_time_period_names and cf_type_names; -1 where the file
    // left the attribute out, so that a save does not add one.
    int32_t operator_ = -1;
    int32_t timePeriod = -1;
    int32_t type = 0;
    std::string text;
    // -1: no differential format (colour scales, data bars and icon sets have none).
    int32_t dxfId = -1;
    int32_t priority = 0;
    int32_t rank = 0;
    int32_t stdDev = 0;
    // A rule holds up to three formulas ("between" needs two).
    std::vector<std::string> formulas;
    std::optional<color_scale> colorScale;
    std::optional<data_bar> dataBar;
    std::optional<cf_icon_set> iconSet;
    // The rule's own extension list as read, as markup with its prefixes bound (the id that links
    // a data bar or icon set to its extended copy in the sheet's list); empty when it had none.
    std::string extLst;
};

struct conditional_format {
    bool pivot = false;
    std::vector<range_t> sqref;
    std::vector<cf_rule> rules;
};

struct input_cell {
    bool deleted = false;
    bool undone = false;
    coord_t r;
    // -1 where the file left it out.
    int32_t numFmtId = -1;
    std::string val;
};

struct Scenario {
    bool hidden = false;
    bool locked = false;
    // -1 where the file left it out.
    int32_t count = -1;
    std::string name;
    std::string comment;
    std::string user;
    std::vector<input_cell> inputCells;
};

struct scenarios_t {
    // -1 where the file left them out.
    int32_t current = -1;
    int32_t show = -1;
    // As written.
    std::string sqref;
    std::vector<Scenario> scenarios;
};

struct cell_smart_tag {
    bool deleted = false;
    bool xmlBased = false;
    int32_t type = 0;
    // The key and value of each property, in reading order.
    std::vector<std::pair<std::string, std::string>> properties;
};

struct cell_smart_tags {
    coord_t r;
    std::vector<cell_smart_tag> tags;
};

struct data_reference {
    range_t ref;
    // The relationship id as written.
    std::string r_id;
    std::string name;
    std::string sheet;
};

struct data_consolidate {
    bool leftLabels = false;
    bool link = false;
    bool startLabels = false;
    bool topLabels = false;
    // Position in consolidate_function_names; sum.
    int32_t function = 8;
    std::vector<data_reference> dataRefs;
};

struct ignored_error {
    bool calculatedColumn = false;
    bool emptyCellReference = false;
    bool evalError = false;
    bool formula = false;
    bool formulaRange = false;
    bool listDataValidation = false;
    bool numberStoredAsText = false;
    bool twoDigitTextYear = false;
    bool unlockedFormula = false;
    // As written.
    std::string sqref;
};

struct custom_prop {
    int32_t id = 0;
    std::string name;
    std::string r_id;
};

struct Control {
    int32_t id = 0;
    std::string name;
    int32_t shapeId = 0;
    std::string r_id;
};

// An element of a loaded sheet written back as read (the controls, or the compatibility wrapper
// around them), with the namespace bindings of the sheet's document element it may use.
struct kept_sheet_element {
    xml::kept_nodes_t nodes;
    const xml::sxml::xml_node_t* element = nullptr;
};

} // namespace xq
