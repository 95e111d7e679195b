#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace xq::api {

// One enumeration of enum.h against the model's numbering: public value `first + i` stands for
// model value `model[i]`.
struct public_enum {
    const char* parameter;
    const char* name;
    int first;
    std::span<const std::int32_t> model;
    // What a getter answers for a model value without a public counterpart.
    int fallback;
};

extern const public_enum border_index;
extern const public_enum border_style;
extern const public_enum calc_type;
extern const public_enum col_width_unit;
extern const public_enum error_code;
extern const public_enum h_align;
extern const public_enum page_orient;
extern const public_enum pattern_type;
extern const public_enum print_error;
extern const public_enum row_height_unit;
extern const public_enum sheet_state;
extern const public_enum totals_func;
extern const public_enum underline;
extern const public_enum v_align;
extern const public_enum vert_align_run;

// The model value of a public value; out of range (tested as unsigned, so negatives are out), the
// refusal "<parameter>: Invalid parameter value. Please refer to enum <name> in enum.h" goes to the
// last-message channel and nothing is answered.
std::optional<std::int32_t> to_model(const public_enum& type, int value);
// The public value of a model value, or the enumeration's fallback; never a message.
int from_model(const public_enum& type, std::int32_t value);

// A SheetProtectEnum set moved bit by bit onto the model's protection items; the two whole values
// 0x0FFF and 0x7FFF stand for sets of their own. The result may carry bit 15, which stands for
// nothing: `stored_protect_items` drops it.
std::uint32_t protect_items_to_model(int value);
std::uint32_t stored_protect_items(std::uint32_t items);

} // namespace xq::api
