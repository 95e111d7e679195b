#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/range.h"

#include "mta/formula/formula_token.h"

namespace xq::mta::formula {

// Whether the tokens of a formula, in source order, form one whole expression: operands
// joined by operators, balanced brackets, function names followed by their argument lists,
// array constants of constants. The parser's tokens say nothing of this by themselves: "A1+"
// and "1+*2" tokenize without a fault.
bool is_whole_expression(const std::vector<token_t>& tokens);

// Whether every cell and range the tokens refer to lies within the sheet: the parser keeps
// "XFE1" as a reference past it, which evaluates to #REF!.
bool refers_within_sheet(const std::vector<token_t>& tokens);

class model_context;

// The first name of the text whose sheet prefix names no sheet of the workbook ("NoSheet!A1",
// "'S:NoSheet'!A1"), or nothing. The parser takes such a sheet for the formula's own, as a
// loaded formula naming a sheet since deleted needs; a formula set anew is refused for it, as
// for an undefined name. References into other workbooks are not looked at.
std::optional<std::string> name_of_unknown_sheet(model_context& context, const coord_t& origin, std::string_view text);

// The first name of the text that refers to an external workbook by a link number the
// workbook does not hold ("[2]Data!A1" with one link), or by a text in brackets that is no such
// number ("'x[0]S'!A1", "[1a]S!A1"), or nothing. The parser reads such a reference whatever
// its number, as a loaded formula needs; a formula set anew is refused.
std::optional<std::string> name_of_unlinked_workbook(model_context& context, std::string_view text);

// The first structured reference of the text that joins items the file format does not join
// ("Sales[[#This Row],[#Data]]"), or nothing. The parser takes such a text for an undefined name.
std::optional<std::string> name_joining_items_files_lack(std::string_view text);

} // namespace xq::mta::formula
