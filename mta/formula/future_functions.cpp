#include "mta/formula/future_functions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "common/include/ascii.h"
#include "mta/formula/parser/formula_lexer.h"
#include "mta/formula/parser/token_resolver.h"

namespace xq::mta::formula {

namespace {

constexpr std::string_view xlfn = "_xlfn.";
constexpr std::string_view xlws = "_xlfn._xlws.";

// Sorted, upper case: searched by halves.
constexpr std::array<std::string_view, 133> future_names = {
    "ACOT", "ACOTH", "AGGREGATE", "ARABIC", "ARRAYTOTEXT", "BASE", "BETA.DIST", "BETA.INV", "BINOM.DIST",
    "BINOM.DIST.RANGE", "BINOM.INV", "BITAND", "BITLSHIFT", "BITOR", "BITRSHIFT", "BITXOR", "CEILING.MATH",
    "CEILING.PRECISE", "CHISQ.DIST", "CHISQ.DIST.RT", "CHISQ.INV", "CHISQ.INV.RT", "CHISQ.TEST", "COMBINA",
    "CONCAT", "CONFIDENCE.NORM", "CONFIDENCE.T", "COT", "COTH", "COVARIANCE.P", "COVARIANCE.S", "CSC", "CSCH",
    "DAYS", "DECIMAL", "ENCODEURL", "ERF.PRECISE", "ERFC.PRECISE", "EXPON.DIST", "F.DIST", "F.DIST.RT", "F.INV",
    "F.INV.RT", "F.TEST", "FILTER", "FILTERXML", "FLOOR.MATH", "FLOOR.PRECISE", "FORECAST.ETS",
    "FORECAST.ETS.CONFINT", "FORECAST.ETS.SEASONALITY", "FORECAST.ETS.STAT", "FORECAST.LINEAR", "FORMULATEXT",
    "GAMMA", "GAMMA.DIST", "GAMMA.INV", "GAMMALN.PRECISE", "GAUSS", "HYPGEOM.DIST", "IFNA", "IFS", "IMCOSH",
    "IMCOT", "IMCSC", "IMCSCH", "IMSEC", "IMSECH", "IMSINH", "IMTAN", "ISFORMULA", "ISOWEEKNUM", "LET",
    "LOGNORM.DIST", "LOGNORM.INV", "MAXIFS", "MINIFS", "MODE.MULT", "MODE.SNGL", "MUNIT", "NEGBINOM.DIST",
    "NETWORKDAYS.INTL", "NORM.DIST", "NORM.INV", "NORM.S.DIST", "NORM.S.INV", "NUMBERVALUE", "PDURATION",
    "PERCENTILE.EXC", "PERCENTILE.INC", "PERCENTRANK.EXC", "PERCENTRANK.INC", "PERMUTATIONA", "PHI",
    "POISSON.DIST", "QUARTILE.EXC", "QUARTILE.INC", "RANDARRAY", "RANK.AVG", "RANK.EQ", "RRI", "SEC", "SECH",
    "SEQUENCE", "SHEET", "SHEETS", "SKEW.P", "SORT", "SORTBY", "STDEV.P", "STDEV.S", "STOCKHISTORY", "SWITCH",
    "T.DIST", "T.DIST.2T", "T.DIST.RT", "T.INV", "T.INV.2T", "T.TEST", "TEXTJOIN", "UNICHAR", "UNICODE",
    "UNIQUE", "VALUETOTEXT", "VAR.P", "VAR.S", "WEBSERVICE", "WEIBULL.DIST", "WORKDAY.INTL", "XLOOKUP",
    "XMATCH", "XOR", "Z.TEST",
};

bool less_ignoring_case(std::string_view listed, std::string_view name)
{
    return std::lexicographical_compare(listed.begin(), listed.end(), name.begin(), name.end(),
                                        [](char a, char b) { return ascii_lower(a) < ascii_lower(b); });
}

// A name token directly followed by "(": the name of a function call.
template <typename Visit>
void visit_calls(std::string_view formula, Visit visit)
{
    formula_lexer_t lexer(formula);
    lexer.tokenize();
    const std::vector<lexer_token_t>& tokens = lexer.lexer_tokens();
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const lexer_token_t& token = tokens[i];
        if (token.get_lexer_opcode() == lexer_opcode_t::name && tokens[i + 1].get_lexer_opcode() == lexer_opcode_t::separator
            && lexer_text(formula, tokens[i + 1]) == "(")
            visit(static_cast<std::size_t>(token.start()), lexer_text(formula, token));
    }
}

} // namespace

std::string_view future_function_prefix(std::string_view name)
{
    const auto found = std::lower_bound(future_names.begin(), future_names.end(), name, less_ignoring_case);
    if (found == future_names.end() || less_ignoring_case(name, *found))
        return {};
    return *found == "FILTER" || *found == "SORT" ? xlws : xlfn;
}

std::string add_future_prefixes(std::string_view formula)
{
    std::string out;
    std::size_t copied = 0;
    visit_calls(formula, [&](std::size_t start, std::string_view name) {
        const std::string_view prefix = future_function_prefix(name);
        if (prefix.empty())
            return;
        out.append(formula.substr(copied, start - copied)).append(prefix);
        copied = start;
    });
    return out.append(formula.substr(copied));
}

bool has_future_prefix(std::string_view formula) noexcept
{
    for (std::size_t at = formula.find('_'); at != std::string_view::npos; at = formula.find('_', at + 1))
        if (istarts_with(formula.substr(at), xlfn))
            return true;
    return false;
}

std::string strip_future_prefixes(std::string_view formula)
{
    std::string out;
    std::size_t copied = 0;
    visit_calls(formula, [&](std::size_t start, std::string_view name) {
        for (const std::string_view prefix : {xlws, xlfn}) {
            if (!istarts_with(name, prefix) || !iequals(future_function_prefix(name.substr(prefix.size())), prefix))
                continue;
            out.append(formula.substr(copied, start - copied));
            copied = start + prefix.size();
            return;
        }
    });
    return out.append(formula.substr(copied));
}

} // namespace xq::mta::formula
