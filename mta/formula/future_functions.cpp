/*
 * Holds the sorted list of functions stored with a file prefix and uses it both to add the
 * prefixes when a formula is written and to strip them when it is read. Lookups go through
 * find_future, a case-insensitive binary search that also backs the argument-count check. Adding
 * and stripping both run visit_names over the lexer's tokens, which reports each call name and
 * each LET or LAMBDA parameter with its offset. The callbacks copy the text between reported
 * offsets into the output, inserting or skipping a prefix, and append the rest of the formula at
 * the end.
 */
#include "mta/formula/future_functions.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/include/ascii.h"
#include "mta/formula/formula_function.h"
#include "mta/formula/parser/formula_lexer.h"
#include "mta/formula/parser/function_parameters.h"
#include "mta/formula/parser/token_resolver.h"

namespace xq::mta::formula {

namespace {

constexpr std::string_view xlfn = "_xlfn.";
// xlws begins with xlfn, so stripping tries xlws first.
constexpr std::string_view xlws = "_xlfn._xlws.";

struct future_function {
    std::string_view name;
    int32_t least; // arguments a call passes
    int32_t most;
    // The counts between go by this step: LET takes names with their values in pairs, then
    // its calculation.
    int32_t step = 1;
};

// The file format's list of functions stored with the prefix, with their argument counts.
// Sorted, upper case: searched by halves.
constexpr future_function future_functions[] = {
    {"ACOT", 1, 1}, {"ACOTH", 1, 1}, {"AGGREGATE", 3, most_arguments}, {"ANCHORARRAY", 1, 1}, {"ARABIC", 1, 1},
    {"ARRAYTOTEXT", 1, 2}, {"BASE", 2, 3}, {"BETA.DIST", 4, 6}, {"BETA.INV", 3, 5}, {"BINOM.DIST", 4, 4},
    {"BINOM.DIST.RANGE", 3, 4}, {"BINOM.INV", 3, 3}, {"BITAND", 2, 2}, {"BITLSHIFT", 2, 2}, {"BITOR", 2, 2},
    {"BITRSHIFT", 2, 2}, {"BITXOR", 2, 2}, {"BYCOL", 2, 2}, {"BYROW", 2, 2}, {"CEILING.MATH", 1, 3},
    {"CEILING.PRECISE", 1, 2}, {"CHISQ.DIST", 3, 3}, {"CHISQ.DIST.RT", 2, 2}, {"CHISQ.INV", 2, 2},
    {"CHISQ.INV.RT", 2, 2}, {"CHISQ.TEST", 2, 2}, {"CHOOSECOLS", 2, most_arguments},
    {"CHOOSEROWS", 2, most_arguments}, {"COMBINA", 2, 2}, {"CONCAT", 1, most_arguments}, {"CONFIDENCE.NORM", 3, 3},
    {"CONFIDENCE.T", 3, 3}, {"COT", 1, 1}, {"COTH", 1, 1}, {"COVARIANCE.P", 2, 2}, {"COVARIANCE.S", 2, 2},
    {"CSC", 1, 1}, {"CSCH", 1, 1}, {"DAYS", 2, 2}, {"DECIMAL", 2, 2}, {"DROP", 2, 3}, {"ENCODEURL", 1, 1},
    {"ERF.PRECISE", 1, 1}, {"ERFC.PRECISE", 1, 1}, {"EXPAND", 2, 4}, {"EXPON.DIST", 3, 3}, {"F.DIST", 4, 4},
    {"F.DIST.RT", 3, 3}, {"F.INV", 3, 3}, {"F.INV.RT", 3, 3}, {"F.TEST", 2, 2}, {"FILTER", 2, 3},
    {"FILTERXML", 2, 2}, {"FLOOR.MATH", 1, 3}, {"FLOOR.PRECISE", 1, 2}, {"FORECAST.ETS", 3, 6},
    {"FORECAST.ETS.CONFINT", 3, 7}, {"FORECAST.ETS.SEASONALITY", 2, 4}, {"FORECAST.ETS.STAT", 3, 6},
    {"FORECAST.LINEAR", 3, 3}, {"FORMULATEXT", 1, 1}, {"GAMMA", 1, 1}, {"GAMMA.DIST", 4, 4}, {"GAMMA.INV", 3, 3},
    {"GAMMALN.PRECISE", 1, 1}, {"GAUSS", 1, 1}, {"HSTACK", 1, most_arguments}, {"HYPGEOM.DIST", 5, 5},
    {"IFNA", 2, 2}, {"IFS", 2, 254}, {"IMCOSH", 1, 1}, {"IMCOT", 1, 1}, {"IMCSC", 1, 1}, {"IMCSCH", 1, 1},
    {"IMSEC", 1, 1}, {"IMSECH", 1, 1}, {"IMSINH", 1, 1}, {"IMTAN", 1, 1}, {"ISFORMULA", 1, 1}, {"ISOMITTED", 1, 1},
    {"ISOWEEKNUM", 1, 1}, {"LAMBDA", 1, most_arguments}, {"LET", 3, most_arguments, 2}, {"LOGNORM.DIST", 4, 4},
    {"LOGNORM.INV", 3, 3}, {"MAKEARRAY", 3, 3}, {"MAP", 2, most_arguments}, {"MAXIFS", 3, most_arguments},
    {"MINIFS", 3, most_arguments}, {"MODE.MULT", 1, most_arguments}, {"MODE.SNGL", 1, most_arguments},
    {"MUNIT", 1, 1}, {"NEGBINOM.DIST", 4, 4}, {"NETWORKDAYS.INTL", 2, 4}, {"NORM.DIST", 4, 4}, {"NORM.INV", 3, 3},
    {"NORM.S.DIST", 2, 2}, {"NORM.S.INV", 1, 1}, {"NUMBERVALUE", 1, 3}, {"PDURATION", 3, 3},
    {"PERCENTILE.EXC", 2, 2}, {"PERCENTILE.INC", 2, 2}, {"PERCENTRANK.EXC", 2, 3}, {"PERCENTRANK.INC", 2, 3},
    {"PERMUTATIONA", 2, 2}, {"PHI", 1, 1}, {"POISSON.DIST", 3, 3}, {"QUARTILE.EXC", 2, 2}, {"QUARTILE.INC", 2, 2},
    {"RANDARRAY", 0, 5}, {"RANK.AVG", 2, 3}, {"RANK.EQ", 2, 3}, {"REDUCE", 2, 3}, {"RRI", 3, 3}, {"SCAN", 2, 3},
    {"SEC", 1, 1}, {"SECH", 1, 1}, {"SEQUENCE", 1, 4}, {"SHEET", 0, 1}, {"SHEETS", 0, 1}, {"SINGLE", 1, 1},
    {"SKEW.P", 1, most_arguments}, {"SORT", 1, 4}, {"SORTBY", 2, most_arguments}, {"STDEV.P", 1, most_arguments},
    {"STDEV.S", 1, most_arguments}, {"STOCKHISTORY", 2, 11}, {"SWITCH", 3, 254}, {"T.DIST", 3, 3},
    {"T.DIST.2T", 2, 2}, {"T.DIST.RT", 2, 2}, {"T.INV", 2, 2}, {"T.INV.2T", 2, 2}, {"T.TEST", 4, 4}, {"TAKE", 2, 3},
    {"TEXTAFTER", 2, 6}, {"TEXTBEFORE", 2, 6}, {"TEXTJOIN", 3, most_arguments}, {"TEXTSPLIT", 2, 6},
    {"TOCOL", 1, 3}, {"TOROW", 1, 3}, {"UNICHAR", 1, 1}, {"UNICODE", 1, 1}, {"UNIQUE", 1, 3}, {"VALUETOTEXT", 1, 2},
    {"VAR.P", 1, most_arguments}, {"VAR.S", 1, most_arguments}, {"VSTACK", 1, most_arguments}, {"WEBSERVICE", 1, 1},
    {"WEIBULL.DIST", 4, 4}, {"WORKDAY.INTL", 2, 4}, {"WRAPCOLS", 2, 3}, {"WRAPROWS", 2, 3}, {"XLOOKUP", 3, 6},
    {"XMATCH", 2, 4}, {"XOR", 1, most_arguments}, {"Z.TEST", 2, 3},
};

// Lowering both sides keeps the list's order valid, since its only non-letters, '.' and '2', sort
// below letters in either case.
bool less_ignoring_case(std::string_view listed, std::string_view name)
{
    return std::lexicographical_compare(listed.begin(), listed.end(), name.begin(), name.end(),
                                        [](char a, char b) { return ascii_lower(a) < ascii_lower(b); });
}

const future_function* find_future(std::string_view name)
{
    // lower_bound gives the first row not below the name; for "sum" that is "SWITCH", because
    // "sum" sorts after "STOCKHISTORY".
    const auto* found = std::lower_bound(std::begin(future_functions), std::end(future_functions), name,
                                         [](const future_function& row, std::string_view key) {
                                             return less_ignoring_case(row.name, key);
                                         });
    // found is not below the name; if the name is not below found either, the two are equal apart
    // from case. For "sum" against "SWITCH" the test is true, so nothing is returned.
    if (found == std::end(future_functions) || less_ignoring_case(name, found->name))
        return nullptr;
    return found;
}

// The function names of calls ("SUM(": a name token directly followed by "(") and the
// parameter names of LET and LAMBDA, in text order.
template <typename Visit>
void visit_names(std::string_view formula, Visit visit)
{
    formula_lexer_t lexer(formula);
    lexer.tokenize();
    const std::vector<lexer_token_t>& tokens = lexer.lexer_tokens();
    // The binary_search below needs these token indices in ascending order.
    const std::vector<std::size_t> parameters = parameter_tokens(formula, tokens);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const lexer_token_t& token = tokens[i];
        const auto start = static_cast<std::size_t>(token.start());
        // Parameters are checked first, so a parameter token is never also reported as a call.
        if (std::ranges::binary_search(parameters, i))
            visit(start, lexer_text(formula, token), true);
        else if (i + 1 < tokens.size() && token.get_lexer_opcode() == lexer_opcode_t::name
                 && tokens[i + 1].get_lexer_opcode() == lexer_opcode_t::separator
                 && lexer_text(formula, tokens[i + 1]) == "(")
            visit(start, lexer_text(formula, token), false);
    }
}

} // namespace

std::string_view future_function_prefix(std::string_view name)
{
    const future_function* found = find_future(name);
    if (!found)
        return {};
    // FILTER and SORT are the only entries that take the longer prefix.
    return found->name == "FILTER" || found->name == "SORT" ? xlws : xlfn;
}

std::optional<bool> future_function_takes(std::string_view name, int32_t count)
{
    const future_function* found = find_future(name);
    if (!found)
        return std::nullopt;
    // The step applies to the count above the least: for LET, 5 arguments give (5 - 3) % 2 == 0
    // and are accepted, while 4 give 1 and are refused.
    return count >= found->least && count <= found->most && (count - found->least) % found->step == 0;
}

std::string add_future_prefixes(std::string_view formula)
{
    std::string out;
    std::size_t copied = 0;
    visit_names(formula, [&](std::size_t start, std::string_view name, bool parameter) {
        // A parameter always takes parameter_prefix; a call takes a prefix only if the list holds
        // its name.
        const std::string_view prefix = parameter ? parameter_prefix : future_function_prefix(name);
        // An already prefixed call name such as "_xlfn.CONCAT" is not in the list, so it gets no
        // second prefix.
        if (prefix.empty() || (parameter && istarts_with(name, parameter_prefix)))
            return;
        // Copies the text up to the name, then the prefix; the name itself goes out with the next
        // copy. For "CONCAT(A1)", start is 0, so out becomes "_xlfn." and the final append adds
        // the whole text.
        out.append(formula.substr(copied, start - copied)).append(prefix);
        copied = start;
    });
    return out.append(formula.substr(copied));
}

bool has_future_prefix(std::string_view formula) noexcept
{
    // This is a plain text scan that tests only at underscores, so "_xlfn." inside a string
    // literal also counts.
    for (std::size_t at = formula.find('_'); at != std::string_view::npos; at = formula.find('_', at + 1))
        if (istarts_with(formula.substr(at), xlfn))
            return true;
    return false;
}

std::string strip_future_prefixes(std::string_view formula)
{
    std::string out;
    std::size_t copied = 0;
    visit_names(formula, [&](std::size_t start, std::string_view name, bool parameter) {
        std::size_t cut = 0;
        if (parameter) {
            // The number of characters without_parameter_prefix took off; zero when the name has
            // none.
            cut = name.size() - without_parameter_prefix(name).size();
        } else {
            for (const std::string_view prefix : {xlws, xlfn})
                if (istarts_with(name, prefix) && iequals(future_function_prefix(name.substr(prefix.size())), prefix)) {
                    cut = prefix.size();
                    break;
                }
        }
        if (cut == 0)
            return;
        out.append(formula.substr(copied, start - copied));
        // Moving copied past the prefix drops it; the rest of the name is copied by the next
        // append.
        copied = start + cut;
    });
    return out.append(formula.substr(copied));
}

} // namespace xq::mta::formula
