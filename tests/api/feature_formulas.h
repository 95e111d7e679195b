#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "xqsheet/core/components/include/worktable.h"

// Formulas put where the interface sets none: a custom validation, a conditional-format rule
// and a table's calculated-column and totals-row formulas.
namespace api_test {

// A custom validation of the range whose formula is the text.
inline void add_validation(xq::worktable_t& table, const xq::range_t& range, std::string formula)
{
    xq::data_validation validation;
    validation.type = 1; // custom
    validation.sqref = {range};
    validation.formula1 = std::move(formula);
    table.data().validations.emplace().validations.push_back(validation);
}

inline void add_conditional_format(xq::worktable_t& table, const xq::range_t& range, std::string formula)
{
    xq::conditional_format format;
    format.sqref = {range};
    format.rules.emplace_back().formulas = {std::move(formula)};
    table.data().conditional_formats.push_back(format);
}

// The formulas of one column of a table; an empty text leaves the column without one.
struct column_formulas {
    std::size_t column;
    std::string calculated;
    std::string totals;
};

inline void set_column_formulas(xq::worktable_t& table, std::string_view name,
                                std::initializer_list<column_formulas> set)
{
    xq::mta::tabledef_t& def = *table.get_tabledef_manager().get_tabledef(name);
    std::deque<xq::mta::tabledef_column_t> columns;
    for (std::size_t i = 0; i < def.get_column_num(); ++i)
        columns.push_back(def.get_column(i));
    for (const column_formulas& given : set) {
        columns[given.column].calculated_formula = given.calculated;
        columns[given.column].totals_formula = given.totals;
    }
    def.set_columns(columns);
}

} // namespace api_test
