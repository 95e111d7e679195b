#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "csv/csv_policy.h"
#include "fuzz/entries/fuzz_entries.h"
#include "mta/table/table/table.h"

namespace xq_fuzz {

// Input: one byte choosing the policy (none, default, decimal comma with a date format,
// semicolon with trimming and no quoting), then the CSV text. Loading may refuse the file but
// must never fail otherwise: the loader reports every problem through its result.
void csv_text(bytes_t bytes)
{
    if (bytes.empty())
        return;
    xq::mta::csv::csv_policy_t policy;
    const xq::mta::csv::csv_policy_t* chosen = &policy;
    switch (bytes[0] % 4) {
    case 0:
        chosen = nullptr;
        break;
    case 2:
        policy.decimal_symbol = ',';
        policy.thousands_separator = '.';
        policy.datetime_format = "%d.%m.%Y %H:%M";
        policy.currency_sign = "EUR";
        break;
    case 3:
        policy.format.delimiter = ';';
        policy.format.quoting = false;
        policy.format.trim_chars = " \t";
        policy.column_statuses[2] = static_cast<int32_t>(xq::mta::csv::column_status_enum::ignore);
        break;
    }
    const std::string path = "/tmp/xq_fuzz_csv_" + std::to_string(::getpid()) + ".csv";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()) + 1, static_cast<std::streamsize>(bytes.size() - 1));
    xq::mta::Table table{xq::Rect<int64_t>{}, 1048576, 16384};
    const bool loaded = table.load_csv(path, chosen);
    std::remove(path.c_str());
    if (!loaded)
        std::abort();
}

} // namespace xq_fuzz
