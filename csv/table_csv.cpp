#include "common/include/runtime_message.h"
#include "mta/table/table/table.h"

namespace xq::mta {

// The CSV reader and writer are not there yet; callers get a plain refusal and no file.
bool Table::load_csv(std::string_view, const csv::csv_policy_t*)
{
    return refuse("Reading CSV files is not supported yet.");
}

bool Table::save_to_csv(std::string_view, const csv::csv_policy_t*) const
{
    return refuse("Writing CSV files is not supported yet.");
}

} // namespace xq::mta
