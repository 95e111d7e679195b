#include <string_view>

#include "common/include/general_error.h"
#include "fuzz/entries/fuzz_entries.h"
#include "mta/table/style/num_fmt.h"
#include "number_format/number_format.h"
#include "number_format/shown_text.h"

namespace xq_fuzz {

// Input: one number-format code. Parsed alone, asked for its type, rendered for numbers of
// every kind, then stored in a workbook's table the way a loaded file stores it.
void number_format(bytes_t bytes)
{
    const std::string_view code(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    try {
        xq::numfmt::number_format_t format(code);
        if (format.is_valid()) {
            for (double value : {-1.5, 0.0, 2.0, 1e300})
                (void)format.get_format_type(value);
        }
    } catch (const xq::numfmt::numfmt_error&) {
    }
    for (double value : {-1.5, 0.0, 0.5, 45000.75, 1e300, -1e-300})
        (void)xq::numfmt::shown_text(code, value, value > 1);
    xq::mta::num_fmt_t table;
    try {
        const std::int32_t id = table.add(code);
        if (id >= xq::mta::num_fmt_t::first_custom_id) {
            (void)table.is_datetime(code, -1);
            (void)table.is_datetime(code, 0);
            (void)table.sorted_numfmts();
            table.erase(id);
        }
    } catch (const xq::numfmt::numfmt_error&) {
    }
}

} // namespace xq_fuzz
