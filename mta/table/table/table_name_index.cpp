/*
 * Collects table display names and answers whether a formula text mentions one. calls accepts any
 * name that the set's ordering finds, while spells needs an exact spelling, so add keeps one entry
 * per spelling.
 */
#include "mta/table/table/table_name_index.h"

#include <algorithm>

#include "mta/formula/parser/formula_lexer.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

namespace xq::mta {

void table_name_index::add(std::string_view name)
{
    // Empty names and exact repeats are skipped; names the ordering matches but spelled
    // differently are each kept.
    if (!name.empty() && !spells(name))
        m_names.emplace(name);
}

void table_name_index::add_tables(const tabledef_manager_t& tables)
{
    for (const auto& [name, def] : tables.tabledef())
        add(def->get_display_name());
}

bool table_name_index::calls(std::string_view name) const
{
    return m_names.find(name) != m_names.end();
}

bool table_name_index::spells(std::string_view name) const
{
    const auto [first, last] = m_names.equal_range(name);
    return std::any_of(first, last, [name](const std::string& held) { return held == name; });
}

bool table_name_index::named_in(std::string_view text) const
{
    if (m_names.empty())
        return false;
    // Splits the text at name ends, '[' and '!'. In "Sales[Total]", the piece "Sales" is tested
    // when the loop reaches '['.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !formula::ends_name(text[i]) && text[i] != '[' && text[i] != '!')
            continue;
        // The last piece is tested when i equals the text's size.
        if (i > start && calls(text.substr(start, i - start)))
            return true;
        start = i + 1;
    }
    return false;
}

} // namespace xq::mta
