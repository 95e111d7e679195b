#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mta/formula/formula_token.h"
#include "mta/formula/opcode.h"

namespace xq::mta::formula {

class model_context;

// A function call passes at most this many arguments.
inline constexpr int32_t most_arguments = 255;

namespace buildin_func {

struct buildin_func_info_t {
    int32_t category; // 0, 1, 2, 3, 4 or 6; not read by the engine
    function_opcode_t opcode;
};

using function_map_t = std::unordered_map<std::string, buildin_func_info_t>;

// Upper-case name to function, built once on first use and only read afterwards.
const function_map_t& buildin_functions();

} // namespace buildin_func

// The built-in functions by name and number; evaluating them is not supported.
class formula_function {
public:
    explicit formula_function(model_context& context) : m_context(context) {}

    // Case-insensitive for a to z only; 0 for an unknown or empty name.
    static function_opcode_t function_opcode(std::string_view name);
    // Empty for a number that no function has.
    static std::string_view get_function_name(int32_t function);
    // Whether a call of the function may pass that many arguments.
    static bool takes_arguments(int32_t function, int32_t count);

    // Evaluates nothing and leaves the arguments as they are.
    void interpret(function_opcode_t function, std::deque<token_value_t>& args);

private:
    [[maybe_unused]] model_context& m_context;
};

} // namespace xq::mta::formula
