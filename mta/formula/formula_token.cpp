/*
 * Builds formula tokens, each constructor pairing an opcode with the variant alternative at a
 * fixed index, and gives tokens a move that leaves the source's owned parts empty. Both move
 * operations go through move_value, which swaps a matrix across and otherwise move-assigns the
 * variant and then clears the source's range set, table-reference texts or error message;
 * afterwards they reset each of the source's external-workbook texts.
 */
#include "mta/formula/formula_token.h"

#include <stdexcept>

namespace xq::mta::formula {

namespace {

// Position of matrix_t in token_value_t; it has to match the alternative order in the header.
constexpr size_t matrix_index = 10;

bool carries_value(opcode_t op)
{
    const int32_t code = static_cast<int32_t>(op);
    // Codes 700 to 707, together with function, matrix and error, are the opcodes the bare-opcode
    // constructor refuses.
    return (code >= 700 && code <= 707) || op == opcode_t::function || op == opcode_t::matrix
        || op == opcode_t::error;
}

// Leaves the owned parts of a moved-from value empty, whatever the library's moves leave.
void clear_moved(token_value_t& value)
{
    if (auto* ranges = std::get_if<range_set_t>(&value))
        ranges->clear();
    else if (auto* table = std::get_if<tabledef_ref>(&value)) {
        table->table_name.clear();
        table->first_column.clear();
        table->second_column.clear();
    }
    else if (auto* error = std::get_if<formula_error>(&value))
        *error = formula_error(error->code());
}

// The matrix has no move constructor, so it changes hands by swap; every other
// alternative moves as usual.
void move_value(token_value_t& target, token_value_t& source)
{
    if (source.index() == matrix_index) {
        // emplace destroys the target's old value and makes an empty matrix, and the swap then
        // leaves that empty matrix in the source.
        target.emplace<matrix_index>().swap(std::get<matrix_index>(source));
        return;
    }
    target = std::move(source);
    clear_moved(source);
}

} // namespace

// The value starts as 0.0 so that an opcode without a value still holds a defined alternative.
token_t::token_t(opcode_t op) : opcode(op), value(0.0)
{
    if (carries_value(op))
        throw std::invalid_argument("This opcode cannot be instantiated by this constructor");
}

token_t::token_t(double number) : opcode(opcode_t::number), value(std::in_place_index<0>, number) {}

token_t::token_t(bool flag) : opcode(opcode_t::boolean), value(std::in_place_index<1>, flag) {}

token_t::token_t(std::string_view text) : opcode(opcode_t::text), value(std::in_place_index<2>, text) {}

token_t::token_t(const datetime_base_t<1900, true>& datetime)
    : opcode(opcode_t::datetime), value(std::in_place_index<3>, datetime)
{
}

token_t::token_t(const ref_t& ref) : opcode(opcode_t::ref), value(std::in_place_index<4>, ref) {}

token_t::token_t(const range_t& range) : opcode(opcode_t::range), value(std::in_place_index<5>, range) {}

token_t::token_t(const range_set_t& ranges) : opcode(opcode_t::range_set), value(std::in_place_index<6>, ranges) {}

token_t::token_t(const defined_name_key& key) : opcode(opcode_t::defined_name), value(std::in_place_index<7>, key)
{
}

token_t::token_t(tabledef_ref& ref) : opcode(opcode_t::table_ref), value(std::in_place_index<8>, std::move(ref))
{
    // A moved-from std::string is valid but unspecified, so the three texts are cleared
    // explicitly.
    ref.table_name.clear();
    ref.first_column.clear();
    ref.second_column.clear();
}

token_t::token_t(function_opcode_t function)
    : opcode(opcode_t::function), value(std::in_place_index<9>, function)
{
}

token_t::token_t(matrix_t& matrix) : opcode(opcode_t::matrix), value(std::in_place_index<matrix_index>)
{
    std::get<matrix_index>(value).swap(matrix);
}

token_t::token_t(const formula_error& error) : opcode(opcode_t::error), value(std::in_place_index<11>, error) {}

// texts is moved first and the source's optionals are reset afterwards, because a moved-from
// optional<string> stays engaged.
token_t::token_t(token_t&& other) noexcept : opcode(other.opcode), texts(std::move(other.texts))
{
    move_value(value, other.value);
    for (auto& text : other.texts)
        text.reset();
}

token_t& token_t::operator=(token_t&& other) noexcept
{
    // On a self-move, move_value would clear the value it had just assigned to itself.
    if (this == &other)
        return *this;
    opcode = other.opcode;
    move_value(value, other.value);
    texts = std::move(other.texts);
    for (auto& text : other.texts)
        text.reset();
    return *this;
}

} // namespace xq::mta::formula
