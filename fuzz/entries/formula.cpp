#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "common/include/general_error.h"
#include "fuzz/entries/fuzz_entries.h"
#include "mta/formula/parser/formula_lexer.h"
#include "mta/formula/parser/formula_parser.h"
#include "tests/formula/fake_context.h"

namespace xq_fuzz {

// Input: one byte choosing the reference mode (A1 or R1C1) and the origin cell, then the
// formula text without its "=". Lexed, then parsed against a context with a few sheets and names.
void formula(bytes_t bytes)
{
    if (bytes.empty())
        return;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data() + 1), bytes.size() - 1);

    xq::mta::formula::formula_lexer_t lexer(text);
    lexer.tokenize();
    for (const auto& token : lexer.lexer_tokens()) {
        if (token.start() > text.size() || (token.stop() >= text.size() && token.stop() >= token.start()))
            std::abort();
    }

    fake_context context;
    context.mode = bytes[0] & 1 ? 4 : 3;
    context.names = {{"Rate", 0}, {"Local", 1}};
    const int32_t corner = bytes[0] >> 1 & 3;
    const xq::coord_t origin{1, corner & 1 ? 1048576 : 1, corner & 2 ? 16384 : 1};
    try {
        xq::mta::formula::formula_parser parser(context, origin, text);
        (void)parser.parse();
    } catch (const xq::general_error&) {
    } catch (const std::runtime_error&) {
        // Unclosed parentheses and number literals past the double range.
    }
}

} // namespace xq_fuzz
