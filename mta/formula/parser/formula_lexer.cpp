/*
 * Splits formula text into lexer tokens in one forward pass, driven by a 256-entry byte class
 * table built at compile time. run dispatches on the class of the byte at m_pos. Operators and
 * separators become one-byte tokens, while quotes, error constants and all other bytes go to
 * scanners that advance m_pos themselves. m_start marks where the pending token began and push
 * closes it at m_pos, so each scanner must leave m_pos just past its token before pushing. Tokens
 * keep only inclusive byte positions, so the caller cuts their text from the formula it still
 * owns.
 */
#include "mta/formula/parser/formula_lexer.h"

#include <array>
#include <optional>

#include "common/include/ascii.h"

namespace xq::mta::formula {

namespace {

// Bytes not set in make_classes, including every byte of 128 and above, stay other, so they may
// belong to a number or a name.
enum class char_class : uint8_t { other, op, separator, blank };

constexpr std::array<char_class, 256> make_classes()
{
    std::array<char_class, 256> classes{};
    for (unsigned char c : std::string_view("%&*+-/:<=>^"))
        classes[c] = char_class::op;
    for (unsigned char c : std::string_view("(),;{}"))
        classes[c] = char_class::separator;
    for (unsigned char c : std::string_view(" \t\n\r"))
        classes[c] = char_class::blank;
    return classes;
}

constexpr std::array<char_class, 256> classes = make_classes();

// The cast keeps bytes above 127 from indexing the table with a negative value.
char_class class_of(char c) { return classes[static_cast<unsigned char>(c)]; }

// In the order of error_value_enum.
constexpr std::string_view error_constants[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", "#GETTING_DATA", "#SPILL!"};

} // namespace

void formula_lexer_t::tokenizer_t::run()
{
    // Resetting both cursors lets run be called again on the same text, and earlier tokens are
    // dropped.
    tokens.clear();
    m_start = 0;
    m_pos = 0;
    while (m_pos < m_formula.size()) {
        const char c = m_formula[m_pos];
        switch (class_of(c)) {
        case char_class::op:
            ++m_pos;
            push(lexer_opcode_t::op);
            break;
        case char_class::separator:
            ++m_pos;
            push(lexer_opcode_t::separator);
            break;
        case char_class::blank:
            // A run of blanks (spaces, tabs, line breaks) yields one separator, for its first blank.
            ++m_pos;
            // In "A1  B1" the blank at 2 follows '1' and is pushed as [2,2]. The blank at 3
            // follows a blank, so m_start only moves past it, to 4.
            if (m_pos >= 2 && class_of(m_formula[m_pos - 2]) == char_class::blank)
                m_start = m_pos;
            else
                push(lexer_opcode_t::separator);
            break;
        case char_class::other:
            // A quote opens a string wherever it stands, and any other byte is tried as an error
            // constant before it can start a number or a name.
            if (c == '"')
                scan_string();
            else if (!scan_error_constant())
                scan_number_or_name();
            break;
        }
    }
}

void formula_lexer_t::tokenizer_t::push(lexer_opcode_t kind)
{
    // An empty token at position 0 cannot occur: every token then covers the first byte.
    tokens.emplace_back(kind, m_start, static_cast<uint64_t>(m_pos) - 1);
    m_start = m_pos;
}

void formula_lexer_t::tokenizer_t::scan_string()
{
    // Skipping the opening quote here and the closing one below keeps both out of the token. For
    // "" the token is [1,0], which is empty.
    m_start = ++m_pos;
    while (m_pos < m_formula.size()) {
        if (m_formula[m_pos] != '"') {
            ++m_pos;
            continue;
        }
        // A doubled quote stays in the string as two bytes.
        if (m_pos + 1 < m_formula.size() && m_formula[m_pos + 1] == '"') {
            m_pos += 2;
            continue;
        }
        push(lexer_opcode_t::string);
        m_start = ++m_pos;
        return;
    }
    // Without a closing quote the token runs to the end of the text, and the loop in run stops
    // because m_pos has reached it.
    push(lexer_opcode_t::unterminated_string);
}

bool formula_lexer_t::tokenizer_t::scan_error_constant()
{
    const std::optional<error_constant_t> constant = error_constant_at(m_formula.substr(m_pos));
    if (!constant)
        return false;
    // Advancing by the table's spelling is sound because the match ignores only letter case, so
    // its length equals that of the matched text.
    m_pos += constant->text.size();
    push(lexer_opcode_t::error_constant);
    return true;
}

void formula_lexer_t::tokenizer_t::scan_number_or_name()
{
    // m_start is already at the first byte, set by the previous push. Digits and at most one point
    // are taken greedily.
    bool point_seen = false;
    for (; m_pos < m_formula.size(); ++m_pos) {
        const char c = m_formula[m_pos];
        if (c == '.' && !point_seen)
            point_seen = true;
        else if (!is_digit(c))
            break;
    }
    // An exponent ("1E5", "2.5e-3") after at least one digit.
    if (m_pos > m_start && m_pos < m_formula.size() && (m_formula[m_pos] == 'E' || m_formula[m_pos] == 'e')
        && !(m_pos == m_start + 1 && point_seen)) {
        // The exponent test is skipped for a lone ".". An E with no digit after its optional sign
        // is left unread, so "1E" or "1E+" falls through to the name scan below.
        std::size_t at = m_pos + 1;
        if (at < m_formula.size() && (m_formula[at] == '+' || m_formula[at] == '-'))
            ++at;
        if (at < m_formula.size() && is_digit(m_formula[at])) {
            while (at < m_formula.size() && is_digit(m_formula[at]))
                ++at;
            m_pos = at;
        }
    }
    // A number must be followed by the end of the text or a byte that ends a name. Otherwise, as
    // in "12ABC" or "A1", scanning continues from m_pos and the whole run from m_start becomes one
    // name.
    if (m_pos == m_formula.size() || ends_name(m_formula[m_pos])) {
        push(lexer_opcode_t::number);
        return;
    }

    // Apostrophes and square brackets open spans in which every byte belongs to the name. Inside
    // square brackets an apostrophe takes the next byte literally ("Tb[Item '#]", "Tb[Qty '[kg']]").
    std::vector<char> closers;
    // A doubled apostrophe inside an apostrophe span pops the span and pushes it again, so
    // "'It''s'!A1" stays one name.
    for (; m_pos < m_formula.size(); ++m_pos) {
        const char c = m_formula[m_pos];
        if (!closers.empty() && closers.back() == ']' && c == '\'' && m_pos + 1 < m_formula.size())
            ++m_pos;
        else if (!closers.empty() && c == closers.back())
            closers.pop_back();
        else if (c == '\'')
            closers.push_back('\'');
        else if (c == '[')
            closers.push_back(']');
        else if (closers.empty() && ends_name(c))
            break;
        else if (closers.empty() && c == '#' && m_pos > m_start && m_formula[m_pos - 1] == '!') {
            // "Other!#REF!": the error constant ends the name, operators in it included.
            if (const std::optional<error_constant_t> constant = error_constant_at(m_formula.substr(m_pos))) {
                // The constant is consumed whole and the loop is left by break, so m_pos is
                // already past it when push runs.
                m_pos += constant->text.size();
                break;
            }
        }
    }
    // A span left unclosed runs the name to the end of the text.
    push(lexer_opcode_t::name);
}

bool ends_name(char c) noexcept
{
    // Every operator, separator and blank byte ends a name.
    return class_of(c) != char_class::other;
}

std::optional<error_constant_t> error_constant_at(std::string_view text)
{
    // Matching is by prefix in table order, and the index i becomes the enum value, so the table
    // must keep the enum's order.
    for (std::size_t i = 0; i < std::size(error_constants); ++i) {
        const std::string_view constant = error_constants[i];
        if (text.size() >= constant.size() && equal_ignoring_ascii_case(text.substr(0, constant.size()), constant))
            return error_constant_t{constant, static_cast<error_value_enum>(i)};
    }
    return std::nullopt;
}

} // namespace xq::mta::formula
