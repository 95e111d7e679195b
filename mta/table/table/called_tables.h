#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/include/name_rules.h"

namespace xq::mta {

// The tables a rewrite of the workbook's references is after, among the tables whose names equal
// theirs ignoring letter case, each under the name it had before the edit. A written name calls
// the table of exactly that spelling, else the first in the workbook's order whose name equals it
// ignoring case, as formulas find tables: a loaded file may hold names that differ in case only,
// and a reference keeps naming the table it named.
class called_tables {
public:
    // Where a table stands in the workbook's order: its sheet's registry id, then its place
    // among the tables the sheet added.
    using place_t = std::pair<int32_t, uint64_t>;

    // A table the rewrite is after, by a number from 0 that called() gives back, or with -1 one
    // it leaves alone. A table already added at that place keeps its first entry: the tables
    // sought come first, under their former names.
    void add(std::string_view name, place_t place, int target = -1);
    // The number of the table sought that the written name called; -1 for another table or none.
    int called(std::string_view written) const;

private:
    struct entry {
        std::string name;
        place_t place;
        int target;
    };
    // Those equal ignoring case together, in the workbook's order.
    std::unordered_map<std::string, std::vector<entry>, hash_ignoring_case, same_ignoring_case> m_names;
};

} // namespace xq::mta
