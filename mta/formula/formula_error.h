#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "mta/types/error_value_enum.h"

namespace xq::mta::formula {

namespace err {

// Codes 1..9 map to the cell error values 0..8 by a fixed shift.
enum class formula_error_enum : int32_t {
    none = 0,
    range_disjoint = 1,
    divided_by_zero = 2,
    incompatible_type = 3,
    invalid_reference = 4,
    undefined_name = 5,
    outside_domain = 6,
    invalid_range = 7,
    invalid_value = 8,
    spill_error = 9,
};

} // namespace err

// A failed formula step: a value carried by tokens and cached results, and thrown while evaluating.
// The message is read through err_msg(), not what().
class formula_error : public std::exception {
public:
    formula_error() = default;
    explicit formula_error(err::formula_error_enum code) : m_code(code) {}
    formula_error(err::formula_error_enum code, std::string message) : m_code(code), m_message(std::move(message)) {}
    // Values outside 0..8 leave the code at none.
    explicit formula_error(error_value_enum value);

    err::formula_error_enum code() const noexcept { return m_code; }

    // #REF! for none and for every code without a cell error value.
    error_value_enum get_err_value() const noexcept;

    // The given message, or the code's own text, stored on first request.
    std::string_view err_msg() const;

private:
    err::formula_error_enum m_code = err::formula_error_enum::none;
    mutable std::string m_message;
};

} // namespace xq::mta::formula
