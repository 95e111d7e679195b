#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "common/include/name_rules.h"

namespace xq::mta {

class tabledef_manager_t;

// The names formulas call a workbook's tables by, gathered once for a walk over its formulas,
// so that what a formula costs does not grow with the number of tables. Letter case is ignored
// as formulas ignore it.
class table_name_index {
public:
    void add(std::string_view name);
    // The names of the sheet's tables.
    void add_tables(const tabledef_manager_t& tables);
    // Whether a formula calls a table by the name.
    bool calls(std::string_view name) const;
    // Whether a table has exactly that name.
    bool spells(std::string_view name) const;
    // Whether the text holds one of the names as a word of its own, cut where the formula lexer
    // ends a name, at "[" and at "!": every name a formula calls a table by is such a word,
    // alone ("Sales") or before its brackets ("Sales[Q1]").
    bool named_in(std::string_view text) const;

private:
    // Every spelling once, those equal ignoring case together.
    std::unordered_multiset<std::string, hash_ignoring_case, same_ignoring_case> m_names;
};

} // namespace xq::mta
