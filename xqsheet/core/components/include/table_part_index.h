#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace xq {

class table_definition_t;

// A worktable's table-definition parts by the name of the table each stands for, so that a
// table's part is found without a walk over the sheet's parts. A part enters when it is named
// and leaves when renamed or destroyed; parts of one name stay in the order they entered.
class table_part_index {
public:
    void add(std::string_view name, table_definition_t& part);
    void remove(std::string_view name, const table_definition_t& part);
    // The first part that entered under the name, or null.
    table_definition_t* find(std::string_view name) const;

private:
    std::map<std::string, std::vector<table_definition_t*>, std::less<>> m_parts;
};

} // namespace xq
