#pragma once

namespace xq::mta::csv {

// The settings a CSV file is read with. Holds nothing yet: the reader that would use the settings
// is not built, so every load takes the defaults.
struct csv_policy_t {
    virtual ~csv_policy_t();
};

} // namespace xq::mta::csv
