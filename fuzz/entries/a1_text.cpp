#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/include/a1.h"
#include "common/include/column_letters.h"
#include "fuzz/entries/fuzz_entries.h"
#include "mta/formula/address_translation.h"

namespace xq_fuzz {

namespace {

// A range read back from its own A1 text must come out unchanged.
void check_round_trip(const xq::range_t& range)
{
    if (range.first.row < 1 || range.first.col < 1 || range.last.row < 1 || range.last.col < 1)
        return;
    xq::range_t again;
    xq::string_to_range(xq::to_a1_range_string(range).c_str(), again);
    if (again.first.row != range.first.row || again.first.col != range.first.col ||
        again.last.row != range.last.row || again.last.col != range.last.col)
        std::abort();
}

} // namespace

// Input: cell, range or range-list text. Read by the A1 helpers (which refuse with
// std::runtime_error, or std::out_of_range for a row past int) and by the formula
// address readers (which answer nothing).
void a1_text(bytes_t bytes)
{
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    try {
        xq::range_t range;
        xq::string_to_range(text.c_str(), range);
        check_round_trip(range);
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    }
    try {
        xq::coord_t cell;
        xq::string_to_ref(text.c_str(), cell);
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    }
    try {
        xq::range_set_t ranges;
        xq::string_to_cell_range_set(text.c_str(), ranges);
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    }

    using namespace xq::mta::formula;
    (void)xq::to_column_num(text);
    for (const xq::coord_t origin : {xq::coord_t(1, 1, 1), xq::coord_t(1, 1048576, 16384)}) {
        (void)a1_to_address(text, origin);
        (void)r1c1_to_address(text, origin);
    }
}

} // namespace xq_fuzz
