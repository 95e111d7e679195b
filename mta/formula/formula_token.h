#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>

#include <mdds/multi_type_matrix.hpp>

#include "common/include/datetime/datetime_base.h"
#include "common/include/range.h"
#include "mta/formula/formula_error.h"
#include "mta/formula/opcode.h"
#include "mta/types/defined_name_key.h"
#include "mta/types/tabledef_ref.h"

namespace xq::mta::formula {

using range_set_t = std::unordered_set<range_t, range_t::hash>;
using matrix_t = mdds::multi_type_matrix<mdds::mtm::std_string_trait>;

// The alternatives keep this order: operators and visitors dispatch on the position.
using token_value_t = std::variant<double,                    // 0
                                   bool,                      // 1
                                   std::string_view,          // 2, not owned
                                   datetime_base_t<1900, true>, // 3
                                   ref_t,                     // 4
                                   range_t,                   // 5
                                   range_set_t,               // 6
                                   defined_name_key,          // 7
                                   tabledef_ref,              // 8
                                   function_opcode_t,         // 9
                                   matrix_t,                  // 10
                                   formula_error>;            // 11

// One formula token: an opcode and the value matching it. Text views (text tokens and
// defined-name keys) point into the formula text, which must outlive the token.
struct token_t {
    opcode_t opcode;
    token_value_t value;
    // Set only by external-workbook references.
    std::array<std::optional<std::string>, 3> texts;

    // Opcodes without a value of their own; the value-kind opcodes are refused.
    explicit token_t(opcode_t op);
    explicit token_t(double number);
    explicit token_t(bool flag);
    explicit token_t(std::string_view text);
    explicit token_t(const datetime_base_t<1900, true>& datetime);
    explicit token_t(const ref_t& ref);
    explicit token_t(const range_t& range);
    explicit token_t(const range_set_t& ranges);
    explicit token_t(const defined_name_key& key);
    // Takes the texts over; the argument is left with empty texts.
    explicit token_t(tabledef_ref& ref);
    explicit token_t(tabledef_ref&& ref) : token_t(ref) {}
    explicit token_t(function_opcode_t function);
    // Takes the matrix over; the argument is left empty.
    explicit token_t(matrix_t& matrix);
    explicit token_t(matrix_t&& matrix) : token_t(matrix) {}
    explicit token_t(const formula_error& error);

    // Neither an integer taken for an opcode or a function, nor a C string for a boolean.
    token_t(int) = delete;
    token_t(const char*) = delete;

    token_t(const token_t&) = default;
    token_t& operator=(const token_t&) = default;
    // The source keeps its opcode; its containers, texts and matrix are left empty.
    token_t(token_t&& other) noexcept;
    token_t& operator=(token_t&& other) noexcept;
    ~token_t() = default;
};

} // namespace xq::mta::formula
