#pragma once

#include <string>
#include <string_view>

namespace xq::mta::formula {

// The formula text as files hold it: the prefixes of newer functions added, and every this-row
// reference written with an at sign ("[@Q1]", "Sales[@[Q 1]]") in the file format's form
// ("[[#This Row],[Q1]]"), which is the only one its grammar has, and every item of a structured
// reference in the file's spelling ("#all" as "#All"). Formulas are kept as they were typed and
// take this form when written.
std::string file_formula_text(std::string_view formula);

} // namespace xq::mta::formula
