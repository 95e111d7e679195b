#pragma once

#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include <mdds/multi_type_vector.hpp>
#include <mdds/multi_type_vector/custom_func3.hpp>
#include <mdds/multi_type_vector/macro.hpp>

#include "mta/formula/formula_cell.h"
#include "mta/table/cell/error_value.h"

namespace xq::mta {

// A text cell: its index in the process-wide shared-string pool.
struct mtv_string_type {
    int32_t index = -1;

    bool operator==(const mtv_string_type&) const = default;
};

// An error cell.
using mtv_error_type = error_value_enum;

// A 32-bit integer stored in a block of doubles, beside fractional numbers, keeps its kind in
// the double's bits: a quiet NaN marked in its upper half, the integer in its lower half. A cell
// never holds a NaN of its own, and the mark differs from the NaN arithmetic makes.
constexpr uint64_t joined_int_mark = 0x7FFC'0000'0000'0000u;

constexpr double join_int(int32_t value)
{
    return std::bit_cast<double>(joined_int_mark | static_cast<uint32_t>(value));
}

// The integer a double of the block stands for, if it is one.
constexpr std::optional<int32_t> joined_int(double stored)
{
    const auto bits = std::bit_cast<uint64_t>(stored);
    if ((bits >> 32) != (joined_int_mark >> 32))
        return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

// A number with few decimal places kept in 32 bits, so that a column of prices or measures
// costs what a column of integers does: the value m / 10^k, the signed m in the upper 29 bits,
// k (0 to 7) in the lower 3. k = 0 is a whole number, read as an integer; any other reads back
// as the very double it was made from, since the division is correctly rounded.
using packed_decimal = uint32_t;

constexpr int32_t packed_decimal_bound = 1 << 28;
constexpr double packed_decimal_scale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

constexpr std::optional<packed_decimal> pack_whole(int32_t value)
{
    if (value <= -packed_decimal_bound || value >= packed_decimal_bound)
        return std::nullopt;
    return static_cast<packed_decimal>(value) << 3;
}

// The packing of a number that is not whole, if it has at most 7 decimal places and fits. The
// first k that gives the value back is the least, so its m ends in no 0 unless the value is
// whole, which is left to the integer and double blocks.
inline std::optional<packed_decimal> pack_fraction(double value)
{
    for (uint32_t k = 1; k < std::size(packed_decimal_scale); ++k) {
        const double scaled = value * packed_decimal_scale[k];
        if (!(scaled > -packed_decimal_bound && scaled < packed_decimal_bound))
            return std::nullopt;
        // Rounded half away from zero without a library call: the bound keeps it exact.
        const auto m = static_cast<int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (m / packed_decimal_scale[k] == value) {
            if (m % 10 == 0)
                return std::nullopt;
            return (static_cast<packed_decimal>(m) << 3) | k;
        }
    }
    return std::nullopt;
}

constexpr bool packed_is_whole(packed_decimal packed)
{
    return (packed & 7u) == 0;
}

constexpr int32_t packed_mantissa(packed_decimal packed)
{
    return static_cast<int32_t>(packed) >> 3;
}

constexpr double packed_value(packed_decimal packed)
{
    return packed_mantissa(packed) / packed_decimal_scale[packed & 7u];
}

// The element blocks of a column's cells; the standard ids cover the other kinds:
// 0 boolean (bit-packed), 5 32-bit integer, 6 packed decimal, 7 64-bit integer, 10 double.
struct cell_value_store_traits {
    static constexpr mdds::mtv::element_t boolean_block = mdds::mtv::element_type_boolean;
    static constexpr mdds::mtv::element_t int32_block = mdds::mtv::element_type_int32;
    static constexpr mdds::mtv::element_t decimal_block = mdds::mtv::element_type_uint32;
    static constexpr mdds::mtv::element_t int64_block = mdds::mtv::element_type_int64;
    static constexpr mdds::mtv::element_t double_block = mdds::mtv::element_type_double;
    static constexpr mdds::mtv::element_t string_block = mdds::mtv::element_type_user_start;
    static constexpr mdds::mtv::element_t formula_block = mdds::mtv::element_type_user_start + 1;
    static constexpr mdds::mtv::element_t error_block = mdds::mtv::element_type_user_start + 2;
    static constexpr mdds::mtv::element_t empty_block = mdds::mtv::element_type_empty;

    using string_element_block = mdds::mtv::default_element_block<string_block, mtv_string_type>;
    // Owns its formula cells: they die with their element and cannot be copied.
    using formula_element_block = mdds::mtv::noncopyable_managed_element_block<formula_block, formula::formula_cell>;
    using error_element_block = mdds::mtv::default_element_block<error_block, mtv_error_type>;

    using block_funcs = mdds::mtv::custom_block_func3<string_element_block, formula_element_block, error_element_block>;
};

MDDS_MTV_DEFINE_ELEMENT_CALLBACKS(mtv_string_type, cell_value_store_traits::string_block, mtv_string_type{},
                                  cell_value_store_traits::string_element_block)
MDDS_MTV_DEFINE_ELEMENT_CALLBACKS(mtv_error_type, cell_value_store_traits::error_block, error_value_enum::null_error,
                                  cell_value_store_traits::error_element_block)

} // namespace xq::mta

namespace xq::mta::formula {

MDDS_MTV_DEFINE_ELEMENT_CALLBACKS_PTR(formula_cell, cell_value_store_traits::formula_block, nullptr,
                                      cell_value_store_traits::formula_element_block)

} // namespace xq::mta::formula

namespace xq::mta {

// Counts the formula blocks a column's cells hold, so that a walk for formula texts passes a
// column without any at once. The container reports every block it takes or lets go; a copy
// reports each block it clones, so a copied counter starts from none.
class formula_block_counter {
public:
    formula_block_counter() = default;
    formula_block_counter(const formula_block_counter&) noexcept {}
    formula_block_counter(formula_block_counter&& other) noexcept : m_blocks(std::exchange(other.m_blocks, 0)) {}
    formula_block_counter& operator=(const formula_block_counter&) noexcept
    {
        m_blocks = 0;
        return *this;
    }
    formula_block_counter& operator=(formula_block_counter&& other) noexcept
    {
        m_blocks = std::exchange(other.m_blocks, 0);
        return *this;
    }
    ~formula_block_counter() = default;

    void element_block_acquired(const mdds::mtv::base_element_block* block)
    {
        if (mdds::mtv::get_block_type(*block) == cell_value_store_traits::formula_block)
            ++m_blocks;
    }
    void element_block_released(const mdds::mtv::base_element_block* block)
    {
        if (mdds::mtv::get_block_type(*block) == cell_value_store_traits::formula_block)
            --m_blocks;
    }
    bool any() const { return m_blocks != 0; }

private:
    std::size_t m_blocks = 0;
};

struct cell_store_trait : mdds::mtv::default_trait {
    using event_func = formula_block_counter;
};

using cell_store_type = mdds::multi_type_vector<cell_value_store_traits::block_funcs, cell_store_trait>;

} // namespace xq::mta
