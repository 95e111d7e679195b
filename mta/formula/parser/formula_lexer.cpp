#include "mta/formula/parser/formula_lexer.h"

#include <array>

#include "common/include/ascii.h"

namespace xq::mta::formula {

namespace {

enum class char_class : uint8_t { other, op, separator };

constexpr std::array<char_class, 256> make_classes()
{
    std::array<char_class, 256> classes{};
    for (unsigned char c : std::string_view("%&*+-/:<=>^"))
        classes[c] = char_class::op;
    for (unsigned char c : std::string_view(" (),;{}"))
        classes[c] = char_class::separator;
    return classes;
}

constexpr std::array<char_class, 256> classes = make_classes();

char_class class_of(char c) { return classes[static_cast<unsigned char>(c)]; }
bool ends_name(char c) { return class_of(c) != char_class::other; }

} // namespace

void formula_lexer_t::tokenizer_t::run()
{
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
            // A run of spaces yields one separator, for its first space.
            if (c == ' ' && m_pos >= 2 && m_formula[m_pos - 2] == ' ')
                m_start = m_pos;
            else
                push(lexer_opcode_t::separator);
            break;
        case char_class::other:
            if (c == '"')
                scan_string();
            else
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
    push(lexer_opcode_t::unterminated_string);
}

void formula_lexer_t::tokenizer_t::scan_number_or_name()
{
    bool point_seen = false;
    for (; m_pos < m_formula.size(); ++m_pos) {
        const char c = m_formula[m_pos];
        if (c == '.' && !point_seen)
            point_seen = true;
        else if (!is_digit(c))
            break;
    }
    if (m_pos == m_formula.size() || ends_name(m_formula[m_pos])) {
        push(lexer_opcode_t::number);
        return;
    }

    // Apostrophes and square brackets open spans in which every byte belongs to the name.
    std::vector<char> closers;
    for (; m_pos < m_formula.size(); ++m_pos) {
        const char c = m_formula[m_pos];
        if (!closers.empty() && c == closers.back())
            closers.pop_back();
        else if (c == '\'')
            closers.push_back('\'');
        else if (c == '[')
            closers.push_back(']');
        else if (closers.empty() && ends_name(c))
            break;
    }
    push(lexer_opcode_t::name);
}

} // namespace xq::mta::formula
