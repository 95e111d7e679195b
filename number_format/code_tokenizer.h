#pragma once

#include <cstdint>
#include <string_view>

#include "number_format/token.h"

namespace xq::numfmt {

// Positions of the tokenizer in a code: where pending literal text began, where the current token
// began, and how far the code has been read.
struct CReader {
    explicit CReader(std::string_view code) : code(code) {}

    bool at_end() const { return pos >= code.size(); }
    // The byte `offset` past the position, or 0 past the end.
    char peek(size_t offset = 0) const { return pos + offset < code.size() ? code[pos + offset] : '\0'; }
    bool looking_at(std::string_view text) const { return code.substr(pos).starts_with(text); }
    size_t read_one_or_more(char letter, bool ignore_case);

    std::string_view code;
    size_t literal_start = 0;
    size_t pos = 0;
    size_t token_start = 0;
};

// Splits a whole code into tokens in one pass. Raises numfmt_error on malformed UTF-8 and on a
// "\", "_" or "*" with nothing after it.
class CTokenizer {
public:
    explicit CTokenizer(std::string_view code);

    token_list tokenize();

private:
    bool read_bracket();
    bool read_general();
    bool read_single();
    bool read_ampm();
    bool read_letter_run();
    bool read_month();
    bool read_seconds();
    bool read_exponent();
    bool read_escaped();
    bool read_quoted();

    void hold_literal(token_kind kind);
    void push_literal();
    void push_token(token_t token, size_t end);
    void turn_previous_month_into_minute();

    std::string_view m_code;
    CReader m_reader;
    token_list m_tokens;
    dt_part m_last_date_letter = dt_part::none;
    // Tokens below this index cannot hold a month that a seconds run would still turn into a minute;
    // keeps that backward search linear over the whole code.
    size_t m_month_search_floor = 0;
    size_t m_last_close_bracket;
    size_t m_last_quote;
};

} // namespace xq::numfmt
