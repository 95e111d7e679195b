#pragma once

#include <cstdint>

namespace xq::mta::formula {

// Operation code of a formula token, grouped by hundreds.
enum class opcode_t : int32_t {
    open_paren = 100,
    close_paren = 101,
    open_brace = 104,
    close_brace = 105,
    semicolon = 106,
    comma = 107, // character class only
    array_col_sep = 108,
    array_row_sep = 109,
    arg_sep = 110,
    space = 111, // character class only
    range_op = 200,
    union_op = 201,
    intersection = 202,
    add = 300,
    sub = 301,
    mul = 302,
    div = 303,
    neg = 304,
    pow = 305,
    percent = 306,
    eq = 400,
    ne = 401,
    lt = 402,
    gt = 403,
    le = 404,
    ge = 405,
    concat = 500,
    number = 700,
    text = 701,
    boolean = 702,
    datetime = 703,
    ref = 704,
    range = 705,
    range_set = 706,
    table_ref = 707,
    defined_name = 708,
    function = 1000,
    matrix = 1001,
    error = -1,
};

// Number of a built-in function, from 1; 0 stands for no function, and unlisted_function for
// a newer function the table does not know, written with its prefix ("_xlfn.NEWFN"). A
// distinct type so that a plain integer is never taken for a function by mistake.
enum function_opcode_t : int32_t { no_function = 0, unlisted_function = -1 };

} // namespace xq::mta::formula
