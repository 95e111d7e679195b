#include "mta/formula/parser/file_formula_text.h"

#include <optional>

#include "mta/formula/future_functions.h"
#include "mta/formula/parser/structured_reference.h"

namespace xq::mta::formula {

std::string file_formula_text(std::string_view formula)
{
    // Most formulas hold no at sign nor item: one scan of the text spares them a second lexing.
    if (formula.find_first_of("@#") == std::string_view::npos)
        return add_future_prefixes(formula);
    return add_future_prefixes(
        with_structured_references_replaced(formula, [](std::string_view name, std::size_t bracket) {
            return name.find_first_of("@#") == std::string_view::npos
                       ? std::nullopt
                       : structured_reference_in_file_form(name, bracket);
        }));
}

} // namespace xq::mta::formula
