/*
 * Looks up whether a defined name exists, and its parsed tokens, through the sheet's defined-name
 * manager, answering false or null when the sheet has none.
 */
#include "mta/table/defined_names.h"
#include "mta/table/table/table.h"

namespace xq::mta {

bool Table::has_defined_name(const defined_name_key& key) const
{
    const defined_name_manager* names = get_defined_name_manager();
    return names && names->has(key);
}

const std::vector<formula::token_t>* Table::get_defined_name_tokens(const defined_name_key& key) const
{
    const defined_name_manager* names = get_defined_name_manager();
    return names ? names->get_tokens(key) : nullptr;
}

} // namespace xq::mta
