/*
 * Checks the tables that translate the C API's public enum values to model values and back.
 * to_model gives an optional model value, empty with a message naming the parameter when the value
 * is out of range; from_model maps a model value back and answers a fixed fallback for model
 * values no public one maps to. Protection item masks have their own pair of bit-by-bit
 * converters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/public_enums.h"
#include "common/include/runtime_message.h"

namespace {

using namespace xq::api;

// Reads the message held by runtime_message::get(), which the converters set on a refusal.
std::string last_message()
{
    return xq::runtime_message::get().last_message();
}

// One public value and the model value it must map to, checked in both directions.
struct mapping_case {
    const public_enum* type;
    int value;
    std::int32_t model;
};

TEST(PublicEnums, ReorderedValuesMapBothWays)
{
    // Pairs such as pattern_type 2 to 7 and 5 to 11 show the public order differs from the
    // model's; identity pairs keep every type covered.
    const std::vector<mapping_case> cases = {
        {&pattern_type, 2, 7},   {&pattern_type, 5, 11},  {&pattern_type, 18, 18}, {&border_style, 2, 7},
        {&border_style, 4, 12},  {&border_style, 13, 6},  {&totals_func, 1, 8},    {&totals_func, 2, 1},
        {&totals_func, 9, 9},    {&calc_type, 1, 2},      {&calc_type, 2, 1},      {&error_code, 1, 0},
        {&error_code, 9, 8},     {&h_align, 7, 7},        {&sheet_state, 2, 2},    {&page_orient, 1, 1},
        {&print_error, 3, 3},    {&row_height_unit, 2, 2}, {&col_width_unit, 1, 1}, {&underline, 4, 4},
        {&v_align, 4, 4},        {&vert_align_run, 2, 2}, {&border_index, 9, 9},
    };
    for (const mapping_case& c : cases) {
        EXPECT_EQ(to_model(*c.type, c.value), c.model) << c.type->name << " " << c.value;
        EXPECT_EQ(from_model(*c.type, c.model), c.value) << c.type->name << " " << c.value;
    }
}

TEST(PublicEnums, EveryValueInRangeReadsBackAsSet)
{
    for (const public_enum* type : {&border_style, &calc_type, &col_width_unit, &error_code, &h_align, &page_orient,
                                    &pattern_type, &print_error, &row_height_unit, &sheet_state, &totals_func,
                                    &underline, &v_align, &vert_align_run}) {
        // Public values run from type->first for as many values as the model table has, so
        // calc_type covers 1 and 2 and error_code starts at 1, matching the refusals below.
        for (int value = type->first; value < type->first + static_cast<int>(type->model.size()); ++value)
            EXPECT_EQ(from_model(*type, *to_model(*type, value)), value) << type->name << " " << value;
    }
}

TEST(PublicEnums, ModelValuesWithoutAPublicOneReadAsTheFallback)
{
    // Model values no public one maps to: print_error answers 3, error_code 7, and the others 0;
    // -1 for sheet_state is handled the same way.
    EXPECT_EQ(from_model(print_error, 7), 3);
    EXPECT_EQ(from_model(h_align, 9), 0);
    EXPECT_EQ(from_model(pattern_type, 25), 0);
    EXPECT_EQ(from_model(border_style, 14), 0);
    EXPECT_EQ(from_model(calc_type, 0), 0);
    EXPECT_EQ(from_model(error_code, 9), 7);
    EXPECT_EQ(from_model(sheet_state, -1), 0);
}

TEST(PublicEnums, OutOfRangeValuesAreRefusedByParameterName)
{
    struct refusal {
        const public_enum* type;
        std::vector<int> values;
        const char* message;
    };
    // Each enum is tried just past its last value and at -1, and calc_type and error_code also at
    // 0, below their first.
    const std::vector<refusal> cases = {
        {&border_index, {10, -1}, "index: Invalid parameter value. Please refer to enum BorderIndexEnum in enum.h"},
        {&border_style, {14, -1}, "style: Invalid parameter value. Please refer to enum BorderStyleEnum in enum.h"},
        {&calc_type, {0, 3, -1}, "type: Invalid parameter value. Please refer to enum CalcTypeEnum in enum.h"},
        {&col_width_unit, {3, -1}, "unit: Invalid parameter value. Please refer to enum ColWidthUnitEnum in enum.h"},
        {&error_code, {0, 10, -1}, "code: Invalid parameter value. Please refer to enum ErrorCodeEnum in enum.h"},
        {&h_align, {8, -1}, "h_alignment: Invalid parameter value. Please refer to enum HAlignEnum in enum.h"},
        {&page_orient, {3, -1}, "orientation: Invalid parameter value. Please refer to enum PageOrientEnum in enum.h"},
        {&pattern_type, {19, -1}, "pattern: Invalid parameter value. Please refer to enum PatternTypeEnum in enum.h"},
        {&print_error, {4, -1}, "way: Invalid parameter value. Please refer to enum PrintErrorEnum in enum.h"},
        {&row_height_unit, {3, -1}, "unit: Invalid parameter value. Please refer to enum RowHeightUnitEnum in enum.h"},
        {&sheet_state, {3, -1}, "state: Invalid parameter value. Please refer to enum SheetStateEnum in enum.h"},
        {&totals_func, {10, -1}, "func: Invalid parameter value. Please refer to enum TotalsFuncEnum in enum.h"},
        {&underline, {5, -1}, "underline: Invalid parameter value. Please refer to enum UnderlineEnum in enum.h"},
        {&v_align, {5, -1}, "v_alignment: Invalid parameter value. Please refer to enum VAlignEnum in enum.h"},
        {&vert_align_run, {3, -1}, "v_alignRun: Invalid parameter value. Please refer to enum VertAlignRunEnum in enum.h"},
    };
    for (const refusal& c : cases) {
        for (const int value : c.values) {
            // A different message is set first so the expected text proves that each refusal wrote
            // its own.
            xq::runtime_message::get().add_msg("before");
            EXPECT_EQ(to_model(*c.type, value), std::nullopt) << c.type->name << " " << value;
            EXPECT_EQ(last_message(), c.message);
        }
    }
}

TEST(PublicEnums, AcceptedValuesLeaveTheLastMessage)
{
    // An accepted value sets no message, so the earlier one must still be there.
    xq::runtime_message::get().add_msg("before");
    EXPECT_EQ(to_model(pattern_type, 0), 0);
    EXPECT_EQ(last_message(), "before");
}

TEST(PublicEnums, ProtectionItemsMoveBitByBit)
{
    struct protect_case {
        int value;
        std::uint32_t converted;
        std::uint32_t stored;
    };
    // Each case gives an input mask, what protect_items_to_model returns and what
    // stored_protect_items keeps of that: 0x0FFF converts to 0xFFFC but is stored as 0x7FFC, so
    // storing drops 0x8000; 0x8000 converts to 0, and -1 converts to 0x7FFF.
    for (const protect_case& c : std::vector<protect_case>{{0x0FFF, 0xFFFC, 0x7FFC},
                                                           {0x7FFF, 0xFFFF, 0x7FFF},
                                                           {0x0010, 0x0400, 0x0400},
                                                           {0x2000, 0x0010, 0x0010},
                                                           {0x0080, 0x0020, 0x0020},
                                                           {0x1000, 0x2000, 0x2000},
                                                           {0x8000, 0, 0},
                                                           {0x0003, 0x0003, 0x0003},
                                                           {-1, 0x7FFF, 0x7FFF}}) {
        EXPECT_EQ(protect_items_to_model(c.value), c.converted) << std::hex << c.value;
        EXPECT_EQ(stored_protect_items(protect_items_to_model(c.value)), c.stored) << std::hex << c.value;
    }
}

} // namespace
