/*
 * Evaluates the reference parts of a formula for the interpreter. Cell and range tokens become
 * absolute ranges pushed on the stack, table references are resolved through the model context,
 * and the range, intersection and union operators combine reference tokens. Results live in
 * m_reference_store or m_result_store, and the stack holds pointers to their elements.
 * get_reference_tokens walks a cell's tokens to collect its references, marks the cell volatile
 * when it calls now_function, and hands the collection to the cell.
 */
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "common/include/limits.h"
#include "mta/formula/address_translation.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/formula_interpreter_impl.h"
#include "mta/formula/model_context.h"

namespace xq::mta::formula {

namespace {

formula_error type_mismatch(const char* operation)
{
    // The operators below record error code 3 and throw this object.
    return formula_error(err::formula_error_enum::incompatible_type,
                         std::string("Type mismatch, ") + operation + " operation cannot be performed.");
}

const range_t* range_of(const token_t& token)
{
    // Only a token with the range opcode counts, whatever alternative its value holds.
    return token.opcode == opcode_t::range ? std::get_if<range_t>(&token.value) : nullptr;
}

// A corner as stored by the parser, made absolute from the formula's cell; empty when it lies
// past the sheet, written so or reached by adding a relative part.
std::optional<ref_t> absolute_corner(ref_t corner, const coord_t& origin)
{
    const Limits& limits = Limits::get();
    // A relative row is an offset from the formula's cell; an empty result means the sum falls
    // outside the sheet.
    if (!corner.row_abs) {
        const std::optional<int32_t> row = relative_to_absolute(corner.row, origin.row, limits.last_row);
        if (!row)
            return std::nullopt;
        corner.row = *row;
    }
    if (!corner.col_abs) {
        const std::optional<int32_t> col = relative_to_absolute(corner.col, origin.col, limits.last_col);
        if (!col)
            return std::nullopt;
        corner.col = *col;
    }
    // This also catches absolute corners written past the sheet limits.
    if (!limits.valid_row(corner.row) || !limits.valid_col(corner.col))
        return std::nullopt;
    return corner;
}

} // namespace

void formula_interpreter::impl::union_step(opcode_t, const token_t& left, const token_t& right)
{
    if (pass_error(left, right))
        return;
    // A set this level made is grown in place, so a long union stays linear.
    m_union_set = union_op(left, right, &left == m_union_set ? m_union_set : nullptr);
    push_stack(m_union_set);
}

void formula_interpreter::impl::intersect_step(opcode_t, const token_t& left, const token_t& right)
{
    if (!pass_error(left, right))
        push_reference(intersect_op(left, right));
}

void formula_interpreter::impl::range_step(opcode_t, const token_t& left, const token_t& right)
{
    if (!pass_error(left, right))
        push_reference(range_op(left, right));
}

void formula_interpreter::impl::reference()
{
    const std::optional<ref_t> corner = absolute_corner(std::get<ref_t>(current().value), m_cell.coordinate());
    // A single cell becomes a one-cell range, so later operators see only ranges.
    if (corner)
        push_reference(range_t(*corner, *corner));
    else
        push_reference_error();
}

// The parser's range: both corners made absolute, then ordered by the cells they denote.
void formula_interpreter::impl::range()
{
    const range_t& stored = std::get<range_t>(current().value);
    const std::optional<ref_t> first = absolute_corner(stored.first, m_cell.coordinate());
    const std::optional<ref_t> last = absolute_corner(stored.last, m_cell.coordinate());
    if (!first || !last) {
        push_reference_error();
        return;
    }
    const ref_t& a = *first;
    const ref_t& b = *last;
    range_t result(a, b);
    // Corners written in either order are normalised: B5:A1, and also mixed forms such as A5:B1,
    // give first A1 and last B5.
    result.first.row = std::min(a.row, b.row);
    result.first.col = std::min(a.col, b.col);
    result.last.row = std::max(a.row, b.row);
    result.last.col = std::max(a.col, b.col);
    push_reference(result);
}

void formula_interpreter::impl::table_ref()
{
    const auto& ref = std::get<tabledef_ref>(current().value);
    const std::string table_name = ref.table_name;
    const std::string first_column = ref.first_column;
    const std::string second_column = ref.second_column;
    range_set_t ranges =
        m_context.get_table_ref_range(m_cell.coordinate(), table_name, ref.item, first_column, second_column);
    // A single range is pushed with the range opcode so the range operators accept it; several
    // ranges go as one set.
    if (ranges.size() == 1)
        push_extra_token(token_t(*ranges.begin()));
    else
        push_extra_token(token_t(ranges));
}

range_t formula_interpreter::impl::range_op(const token_t& left, const token_t& right)
{
    const range_t* a = range_of(left);
    const range_t* b = range_of(right);
    // All four corners must lie on one table.
    if (!a || !b || a->first.table_id != a->last.table_id || a->first.table_id != b->first.table_id ||
        a->first.table_id != b->last.table_id) {
        m_error = 3;
        throw type_mismatch("region");
    }
    const int32_t table = a->first.table_id;
    // The result spans both operands: A1:B2 with C3:D4 gives A1:D4.
    return range_t(ref_t(table, std::min(a->first.row, b->first.row), std::min(a->first.col, b->first.col)),
                   ref_t(table, std::max(a->last.row, b->last.row), std::max(a->last.col, b->last.col)));
}

range_t formula_interpreter::impl::intersect_op(const token_t& left, const token_t& right)
{
    const range_t* a = range_of(left);
    const range_t* b = range_of(right);
    if (!a || !b) {
        m_error = 3;
        throw type_mismatch("intersection");
    }
    if (a->first.col > b->last.col || a->last.col < b->first.col || a->last.row < b->first.row ||
        a->first.row > b->last.row) {
        // Ranges that share no cell give a range whose corners are table 0, row 0, column 0.
        const ref_t empty(0, 0, 0);
        return range_t(empty, empty);
    }
    // Copying a keeps its table id and the other corner fields; A1:C3 with B2:D4 gives B2:C3.
    range_t overlap = *a;
    overlap.first.row = std::max(a->first.row, b->first.row);
    overlap.first.col = std::max(a->first.col, b->first.col);
    overlap.last.row = std::min(a->last.row, b->last.row);
    overlap.last.col = std::min(a->last.col, b->last.col);
    return overlap;
}

token_t* formula_interpreter::impl::union_op(const token_t& left, const token_t& right, token_t* into)
{
    const range_t* b = range_of(right);
    const bool left_set = left.opcode == opcode_t::range_set && std::holds_alternative<range_set_t>(left.value);
    if (!b || (!range_of(left) && !left_set)) {
        m_error = 3;
        throw type_mismatch("union");
    }
    // With no set to grow, a new one is made in m_result_store from the left operand: a copy of
    // its set, or its single range.
    if (!into) {
        range_set_t ranges = left_set ? std::get<range_set_t>(left.value) : range_set_t{*range_of(left)};
        m_result_store.emplace_back(ranges);
        into = &m_result_store.back();
    }
    // Inserting a range the set already holds leaves the set unchanged.
    std::get<range_set_t>(into->value).insert(*b);
    return into;
}

void formula_interpreter::impl::push_reference(const range_t& range)
{
    m_reference_store.emplace_back(range);
    push_stack(&m_reference_store.back());
}

void formula_interpreter::impl::push_reference_error()
{
    push_extra_token(token_t(formula_error(err::formula_error_enum::invalid_reference)));
}

void formula_interpreter::impl::put_reference_tokens()
{
    // The store's tokens go to the cell through the swap, and the cell's previous reference tokens
    // are moved back into the store.
    std::vector<token_t> collected(std::make_move_iterator(m_reference_store.begin()),
                                   std::make_move_iterator(m_reference_store.end()));
    collected.swap(m_cell.reference_tokens__());
    m_reference_store.assign(std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end()));
}

void formula_interpreter::impl::get_reference_tokens()
{
    // Only a cell not yet calculated is scanned; otherwise whatever the store holds is handed
    // over.
    if (m_cell.get_status() != formula_status_enum::calculated) {
        init();
        for (m_cursor = 0; has_token(); next()) {
            const token_t& token = current();
            // A cell of another workbook (it carries the workbook) is no cell of this one.
            if (token.texts[0])
                continue;
            if (token.opcode == opcode_t::ref)
                reference();
            else if (token.opcode == opcode_t::range)
                range();
            else if (token.opcode == opcode_t::function && std::get<function_opcode_t>(token.value) == now_function &&
                     !m_cell.is_volatile())
                m_cell.set_volatile__();
        }
    }
    put_reference_tokens();
}

} // namespace xq::mta::formula
