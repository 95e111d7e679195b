#pragma once

#include <string>

namespace xq::numfmt {

// A finite number as the General format shows it in a column of standard width: at most 11
// characters, the sign included; whole numbers below 1E+11 in full, others rounded to fit,
// scientific ("1E+20", "1.23457E-05") where the plain form would not fit or would keep fewer
// significant digits.
std::string general_text(double value);

} // namespace xq::numfmt
