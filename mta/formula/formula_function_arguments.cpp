/*
 * Decides whether a call of a built-in function may pass a given number of arguments.
 * takes_arguments turns the function number into its name and first lets the newer functions' own
 * check answer. When that check has no answer, it scans a constant table of blank-separated name
 * lists, each row with its least and most count. A name found in no row accepts any count up to
 * most_arguments, and counts above that cap are refused before any lookup.
 */
#include "mta/formula/formula_function.h"

#include <string_view>

#include "mta/formula/future_functions.h"

namespace xq::mta::formula {

namespace {

// One row of the table: every function named in names takes from least to most arguments, both
// ends included.
struct argument_counts {
    std::string_view names; // blank-separated
    int32_t least;
    int32_t most;
};

// The functions of the first file-format version whose argument counts readers check (the
// newer ones have theirs in their own list); a function not listed takes any count up to the
// most a call passes.
constexpr argument_counts counts_by_function[] = {
    {"FALSE NA NOW PI RAND TODAY TRUE", 0, 0},
    {"COLUMN ROW", 0, 1},
    {"ABS ACOS ACOSH AREAS ASC ASIN ASINH ATAN ATANH BIN2DEC CHAR CLEAN CODE COLUMNS COS COSH COUNTBLANK "
     "CUBESETCOUNT DATEVALUE DAY DBCS DEGREES ERFC ERROR.TYPE EVEN EXP FACT FACTDOUBLE FISHER FISHERINV "
     "GAMMALN HEX2DEC HOUR IMABS IMAGINARY IMARGUMENT IMCONJUGATE IMCOS IMEXP IMLN IMLOG10 IMLOG2 IMREAL IMSIN "
     "IMSQRT INFO INT ISBLANK ISERR ISERROR ISEVEN ISLOGICAL ISNA ISNONTEXT ISNUMBER ISODD ISREF ISTEXT JIS "
     "LEN LENB LN LOG10 LOWER MDETERM MINUTE MINVERSE MONTH N NORMSDIST NORMSINV NOT OCT2DEC ODD PROPER "
     "RADIANS ROWS SECOND SIGN SIN SINH SQRT SQRTPI T TAN TANH TIMEVALUE TRANSPOSE TRIM TYPE UPPER VALUE YEAR",
     1, 1},
    {"CELL DELTA DOLLAR ERF GESTEP HYPERLINK INDIRECT IRR LEFT LEFTB LOG RIGHT RIGHTB ROMAN TRUNC WEEKDAY "
     "WEEKNUM",
     1, 2},
    {"FIXED IF", 1, 3},
    {"GROWTH LINEST LOGEST TREND", 1, 4},
    {"AND AVEDEV AVERAGE AVERAGEA CONCATENATE COUNT COUNTA DEVSQ GCD GEOMEAN HARMEAN IMPRODUCT IMSUM KURT LCM "
     "MAX MAXA MEDIAN MIN MINA MODE MULTINOMIAL OR PRODUCT SKEW STDEV STDEVA STDEVP STDEVPA SUM SUMPRODUCT "
     "SUMSQ VAR VARA VARP VARPA",
     1, most_arguments},
    {"ATAN2 CHITEST COMBIN CORREL COUNTIF COVAR DOLLARDE DOLLARFR EDATE EFFECT EOMONTH EXACT FTEST FREQUENCY "
     "FVSCHEDULE IFERROR IMDIV IMPOWER IMSUB INTERCEPT LARGE MMULT MOD MROUND NOMINAL PEARSON PERCENTILE "
     "PERMUT POWER QUARTILE QUOTIENT RANDBETWEEN REPT ROUND ROUNDDOWN ROUNDUP RSQ SLOPE SMALL STEYX SUMX2MY2 "
     "SUMX2PY2 SUMXMY2 TEXT TINV TRIMMEAN",
     2, 2},
    {"AVERAGEIF DAYS360 FIND FINDB LOOKUP MATCH NETWORKDAYS PERCENTRANK RANK SEARCH SEARCHB SUMIF WORKDAY XIRR "
     "YEARFRAC",
     2, 3},
    {"INDEX", 2, 4},
    {"ADDRESS", 2, 5},
    {"CHOOSE NPV SUBTOTAL", 2, most_arguments},
    {"COUNTIFS GETPIVOTDATA", 2, 254},
    {"CONFIDENCE CONVERT CRITBINOM DATE DATEDIF DAVERAGE DCOUNT DCOUNTA DGET DMAX DMIN DPRODUCT DSTDEV DSTDEVP "
     "DSUM DVAR DVARP EXPONDIST FORECAST MID MIDB MIRR NORMINV POISSON SLN STANDARDIZE TDIST TIME XNPV",
     3, 3},
    {"HLOOKUP SUBSTITUTE VLOOKUP", 3, 4},
    {"FV NPER OFFSET PMT PV", 3, 5},
    {"RATE", 3, 6},
    {"AVERAGEIFS SUMIFS", 3, most_arguments},
    {"BINOMDIST NORMDIST REPLACE REPLACEB SYD TTEST WEIBULL", 4, 4},
    {"DB DDB", 4, 5},
    {"IPMT PPMT", 4, 6},
    {"VDB", 5, 7},
};

} // namespace

// Example: for LEFT with 3 arguments, if the newer list has no answer, the scan finds LEFT in the
// 1-to-2 row and 3 > 2 gives false.
bool formula_function::takes_arguments(int32_t function, int32_t count)
{
    // Checked first, so even a function in no row is refused above 255 arguments.
    if (count > most_arguments)
        return false;
    // A number no function has gives an empty name, which equals no word of the table, so the
    // table never limits its count.
    const std::string_view name = get_function_name(function);
    // An empty optional means the newer list does not know the name, and the table decides.
    if (const std::optional<bool> newer = future_function_takes(name, count))
        return *newer;
    for (const argument_counts& row : counts_by_function) {
        // Walks the row word by word without building a list: at is the start of a word, end the
        // blank after it or the end of the text.
        for (std::size_t at = 0; at < row.names.size();) {
            std::size_t end = row.names.find(' ', at);
            if (end == std::string_view::npos)
                end = row.names.size();
            // A whole-word comparison, so LOG does not match LOG10 and N does not match NA.
            if (row.names.substr(at, end - at) == name)
                return count >= row.least && count <= row.most;
            // After the last word, at becomes size + 1, which ends the loop.
            at = end + 1;
        }
    }
    // In no row: any count up to the cap is taken.
    return true;
}

} // namespace xq::mta::formula
