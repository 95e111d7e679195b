/*
 * Defines the policy's virtual destructor out of line, defaulted, in this source file.
 */
#include "csv/csv_policy.h"

namespace xq::mta::csv {

csv_policy_t::~csv_policy_t() = default;

} // namespace xq::mta::csv
