#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "mta/types/error_value_enum.h"

namespace xq::mta::formula {

enum class lexer_opcode_t : int32_t {
    unterminated_string = 0,
    op = 1,
    separator = 2,
    number = 3,
    string = 4,
    name = 5,
    error_constant = 6,
};

// A run of formula text: positions of its first and last byte; stop below start means empty.
class lexer_token_t {
public:
    lexer_token_t(lexer_opcode_t kind, uint64_t start, uint64_t stop) : m_kind(kind), m_start(start), m_stop(stop) {}

    lexer_opcode_t get_lexer_opcode() const noexcept { return m_kind; }
    uint64_t start() const noexcept { return m_start; }
    uint64_t stop() const noexcept { return m_stop; }
    void start(uint64_t value) noexcept { m_start = value; }
    void stop(uint64_t value) noexcept { m_stop = value; }

private:
    lexer_opcode_t m_kind;
    uint64_t m_start;
    uint64_t m_stop;
};

struct error_constant_t {
    std::string_view text; // as the value writes it
    error_value_enum value;
};

// The error constant ("#N/A", "#REF!", in any letter case) the text starts with, or nothing.
std::optional<error_constant_t> error_constant_at(std::string_view text);

// Whether the byte ends a name outside quotes and brackets: an operator, a separator or a blank.
bool ends_name(char c) noexcept;

// Cuts formula text (without its "=") into operators, separators, numbers, strings and
// names by character class alone. One pass, never beyond the text's end.
class formula_lexer_t {
public:
    explicit formula_lexer_t(std::string_view formula) : m_tokenizer(formula) {}

    void tokenize() { m_tokenizer.run(); }
    // The caller may swap the tokens out.
    std::vector<lexer_token_t>& lexer_tokens() noexcept { return m_tokenizer.tokens; }

    class tokenizer_t {
    public:
        explicit tokenizer_t(std::string_view formula) : m_formula(formula) {}

        void run();

        std::vector<lexer_token_t> tokens;

    private:
        void push(lexer_opcode_t kind);
        void scan_string();
        bool scan_error_constant();
        void scan_number_or_name();

        std::string_view m_formula; // owned by the caller
        size_t m_start = 0;
        size_t m_pos = 0;
    };

private:
    tokenizer_t m_tokenizer;
};

} // namespace xq::mta::formula
