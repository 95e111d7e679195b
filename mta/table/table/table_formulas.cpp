/*
 * Sets, reads, invalidates and imports the formula cells of one sheet, leaving formula storage to
 * the formula model and cell storage to the columns. Lookups go through get_formula_cell__, which
 * gives null for an invalid coordinate or an unwritten column; callers that need a formula then
 * post a message through no_formula. An imported row must pass check_imported_row in full before
 * set_imported_row_cells_ stores any of it, so a row that throws loading_error adds nothing to the
 * sheet.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "common/include/a1.h"
#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "common/include/text_helpers.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/future_functions.h"
#include "mta/formula/opcode.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/cell/imported_row_cells.h"
#include "mta/table/formula_model/formula_model_context.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

namespace {

// Returns false so that a caller can return its result directly; discard_formula_value ignores it.
bool no_formula()
{
    runtime_message::get().add_msg("This cell does not contain a formula.");
    return false;
}

// Only a reference naming no sheet (table_id 0) takes this sheet and mark 1; one that already
// names a sheet is kept as it is.
void complete_table(ref_t& ref, int32_t table_id)
{
    if (ref.table_id != 0)
        return;
    ref.table_id = table_id;
    ref.mark = 1;
}

// Never returns; the message joins the cell's A1 position with the reason.
[[noreturn]] void refuse_cell(const cell_raw_t& raw, const std::string& why)
{
    throw loading_error("Loaded cell " + to_a1(raw.row, raw.col) + " " + why + ".");
}

// Whether the value is what a cell of its kind stores; a formula's cached result may be any
// plain value.
bool value_fits_kind(const cell_raw_t& raw)
{
    const std::optional<cell_value_t>& value = raw.value;
    switch (raw.type) {
    case cell_value_type::int32:
    // A text cell carries an int32, which set_imported_row_cells_ stores as an mtv_string_type.
    case cell_value_type::text: return value && std::holds_alternative<int32_t>(*value);
    case cell_value_type::int64: return value && std::holds_alternative<int64_t>(*value);
    case cell_value_type::number:
    case cell_value_type::datetime: return value && std::holds_alternative<double>(*value);
    case cell_value_type::boolean: return value && std::holds_alternative<bool>(*value);
    case cell_value_type::error: return value && std::holds_alternative<error_value_enum>(*value);
    // A formula with no cached value fits, and so does one caching any alternative except a rich
    // text or formula cell pointer.
    case cell_value_type::formula:
        return !value || !(std::holds_alternative<const rich_text*>(*value)
                           || std::holds_alternative<const formula::formula_cell*>(*value));
    default: return false;
    }
}

// The whole row is checked before anything of it is stored, so that a refused row leaves no
// cell, formula or style behind: positions, kinds and values, the master of every shared
// formula follower (met before it in this row or in an earlier one) and the style ids.
void check_imported_row(const imported_row_cells& record, const style_manager_t* styles,
                        const formula::table_formula_model& formulas)
{
    const Limits& limits = Limits::get();
    // Holds the si of each shared master met so far in this row.
    std::vector<int32_t> masters;
    for (const std::size_t at : record.value_index) {
        // Bounds are checked here because set_imported_row_cells_ later indexes record.cells with
        // no check.
        if (at >= record.cells.size())
            throw loading_error("A loaded row names cell " + std::to_string(at) + " of "
                                + std::to_string(record.cells.size()) + ".");
        const cell_raw_t& raw = record.cells[at];
        if (!limits.valid_row(raw.row) || !limits.valid_col(raw.col))
            throw loading_error("Loaded cell out of range: row " + std::to_string(raw.row) + ", column "
                                + std::to_string(raw.col) + ".");
        // Refuses none, rich_text and every kind ordered after error.
        if (raw.type == cell_value_type::none || raw.type == cell_value_type::rich_text
            || raw.type > cell_value_type::error)
            refuse_cell(raw, "has an unknown kind");
        if (!value_fits_kind(raw))
            refuse_cell(raw, "holds a value of another kind");
        // Only shared formulas need the master check; every other cell is done.
        if (raw.type != cell_value_type::formula || raw.prop.t != formula::formula_type_enum::shared)
            continue;
        // A follower passes only if its master came earlier in this row or the model already
        // counts its si. For example, a follower with si 4 at column 1 and its master at column 5
        // is refused, unless an earlier row stored si 4.
        if (raw.prop.shared_master())
            masters.push_back(raw.prop.si);
        else if (std::ranges::find(masters, raw.prop.si) == masters.end()
                 && formulas.get_shared_formula_count(raw.prop.si) == 0)
            refuse_cell(raw, "follows shared formula " + std::to_string(raw.prop.si) + ", which has no master");
    }
    // Skips the same segments, default style or last_col below first_col, that
    // set_imported_row_cells_ leaves out when it sizes the columns.
    for (const imported_row_cells::style_segment& segment : record.style_segments) {
        if (segment.style_id == limits.default_style_id || segment.last_col < segment.first_col)
            continue;
        if (!limits.valid_row(record.row) || !limits.valid_col(segment.first_col)
            || !limits.valid_col(segment.last_col))
            throw loading_error("Loaded row " + std::to_string(record.row) + " styles columns out of range: "
                                + std::to_string(segment.first_col) + " to " + std::to_string(segment.last_col)
                                + ".");
        // Without a style manager, any non-default style refuses the row.
        if (!styles || !styles->check_style_id(segment.style_id))
            throw loading_error("Loaded cell " + to_a1(record.row, segment.first_col) + " has style "
                                + std::to_string(segment.style_id) + ", which the workbook does not hold.");
    }
}

} // namespace

bool Table::set_formula(int32_t row, int32_t col, std::string_view text)
{
    // Only one leading '=' is removed. " = SUM(A1) " becomes "SUM(A1)", "==1" becomes "=1", and
    // "=" alone ends up empty.
    text = trim_blanks(text);
    if (!text.empty() && text.front() == '=')
        text = trim_blanks(text.substr(1));
    if (text.empty())
        return refuse("The formula expression can not be empty.");
    // The position is checked after the emptiness test, so an empty formula gets its own message
    // wherever it is.
    if (!can_set_value_(row, col))
        return false;
    // Kept without the file format's prefix before newer functions, which the writer adds.
    const std::string expression = formula::strip_future_prefixes(text);
    // If the model refuses the formula, the cell's phonetic flag, format and modified state stay
    // as they were.
    if (!m_formula_model->set_formula(coord_t(m_id, row, col), expression))
        return false;
    // The phonetic flag is cleared only when the column already exists.
    if (Column* column = m_columns->get_column(col))
        column->set_phonetic(row, false);
    format_non_empty_cell_(row, col);
    const ref_t corner(m_id, row, col);
    m_formula_model->set_modified_cells({range_t(corner, corner)}, false);
    return true;
}

void Table::set_formula_cell_(formula::formula_cell* cell)
{
    // Owned here until the cell store has taken it, so a refused position frees it.
    std::unique_ptr<formula::formula_cell> owned(cell);
    // The position is read from the cell itself, so the cell must already carry its final
    // coordinate.
    const coord_t where = owned->coordinate();
    Column& column = create_column_if_not_exists(where.col);
    // Rows count from 1 and the store from 0, so row 1 goes to index 0.
    column.cells().set(static_cast<std::size_t>(where.row - 1), owned.get());
    owned.release();
}

formula::formula_cell* Table::get_formula_cell__(int32_t row, int32_t col)
{
    if (!valid_coord(row, col))
        return nullptr;
    // written_column only looks a column up; a read never creates one.
    const Column* column = m_columns->written_column(col);
    return column ? column->get_formula_cell(row) : nullptr;
}

const formula::formula_cell* Table::get_formula_cell__(int32_t row, int32_t col) const
{
    // Shares the lookup with the non-const overload and returns its result as const.
    return const_cast<Table*>(this)->get_formula_cell__(row, col);
}

bool Table::has_formula(int32_t row, int32_t col) const
{
    return get_formula_cell__(row, col) != nullptr;
}

std::string_view Table::get_formula_expr(int32_t row, int32_t col, uint16_t*) const
{
    if (!valid_coord(row, col))
        return {};
    return get_cell(row, col).get_formula_expr();
}

std::vector<formula::token_t> Table::parse_formula_expr(const coord_t& where, const char* text) const
{
    // The sheet is always this one; where.table_id is not used.
    return m_formula_model->parse_formula_expr(coord_t(m_id, where.row, where.col), text, false);
}

void Table::discard_formula_value(int32_t row, int32_t col)
{
    if (formula::formula_cell* cell = get_formula_cell__(row, col))
        cell->set_dirty();
    else
        no_formula();
}

void Table::discard_formula_value(const range_t& range)
{
    // Both corners must name the same sheet, either none (0) or this one. A range from 0 to this
    // sheet's id is refused.
    if (range.first.table_id != range.last.table_id || (range.first.table_id != 0 && range.first.table_id != m_id)) {
        runtime_message::get().add_msg("Invalid range.");
        return;
    }
    range_t own = range;
    // The ids are set to this sheet before the query, so a range naming no sheet searches this
    // one.
    own.first.table_id = own.last.table_id = m_id;
    for (const range_t& found : m_formula_model->get_formulas_in_range(own))
        discard_formula_value(found.first.row, found.first.col);
}

void Table::discard_all_formula_value()
{
    discard_formula_value(extent());
}

bool Table::manually_set_formula_value(int32_t row, int32_t col, const std::optional<cell_value_t>& value)
{
    formula::formula_cell* cell = get_formula_cell__(row, col);
    if (!cell)
        return no_formula();
    // A nullopt value is passed through as it is.
    cell->set_formula_value(value);
    return true;
}

bool Table::manually_set_formula_datetime(int32_t row, int32_t col, double serial)
{
    formula::formula_cell* cell = get_formula_cell__(row, col);
    if (!cell)
        return no_formula();
    // The serial is wrapped as cached_datetime_t rather than given as a plain double.
    cell->set_formula_value(std::optional<formula::formula_result_t>(formula::cached_datetime_t{serial}));
    return true;
}

void Table::release_formula_cell_(const range_t& range)
{
    m_formula_model->remove_formulas(range);
}

void Table::set_formula_local_ref_(std::vector<formula::token_t>& tokens) const
{
    for (formula::token_t& token : tokens) {
        if (token.opcode == formula::opcode_t::ref) {
            // Tokens other than ref and range are left untouched.
            complete_table(std::get<ref_t>(token.value), m_id);
        } else if (token.opcode == formula::opcode_t::range) {
            range_t& range = std::get<range_t>(token.value);
            // Each corner is completed on its own, so a range where only one corner names a sheet
            // gets the other filled in.
            complete_table(range.first, m_id);
            complete_table(range.last, m_id);
        }
    }
}

void Table::convert_formula_value_(formula::formula_cell& cell, const cell_raw_t& raw) const
{
    if (raw.type != cell_value_type::formula || !raw.value)
        return;
    // std::get throws bad_variant_access unless the value holds a string_view; the cached result
    // keeps its own copy of the text.
    const std::string_view text = std::get<std::string_view>(*raw.value);
    cell.set_formula_value(std::optional<formula::formula_result_t>(std::string(text.data(), text.size())));
}

void Table::set_imported_row_cells_(const imported_row_cells& record)
{
    check_imported_row(record, get_style_manager(), *m_formula_model);
    // Every column the row reaches is made at once, so that each cell finds its own directly.
    int32_t last_col = 0;
    // Takes the highest column of the cells and of the styled segments. For cells at columns 2 and
    // 7 and a segment from 3 to 9, last_col is 9.
    for (const std::size_t at : record.value_index)
        last_col = std::max(last_col, record.cells[at].col);
    for (const imported_row_cells::style_segment& segment : record.style_segments)
        if (segment.style_id != Limits::get().default_style_id && segment.first_col <= segment.last_col)
            last_col = std::max(last_col, segment.last_col);
    // A row with no cells and only default or empty style segments stores nothing.
    if (last_col == 0)
        return;
    create_column_if_not_exists(last_col);
    // The lambda dereferences get_column without a check, so every column it is called with must
    // exist after the call above.
    const auto column = [this](int32_t col) -> Column& { return *m_columns->get_column(col); };
    for (const std::size_t at : record.value_index) {
        const cell_raw_t& raw = record.cells[at];
        // Direct store writes take the 0-based index, while set_number and set_double take the
        // 1-based row.
        const auto index = static_cast<std::size_t>(raw.row - 1);
        switch (raw.type) {
        case cell_value_type::int32:
            column(raw.col).set_number(raw.row, std::get<int32_t>(*raw.value));
            break;
        case cell_value_type::int64:
            column(raw.col).cells().set(index, std::get<int64_t>(*raw.value));
            break;
        case cell_value_type::number:
        case cell_value_type::datetime:
            column(raw.col).set_double(raw.row, std::get<double>(*raw.value));
            break;
        case cell_value_type::text:
            column(raw.col).cells().set(index, mtv_string_type{std::get<int32_t>(*raw.value)});
            break;
        case cell_value_type::boolean:
            column(raw.col).cells().set(index, std::get<bool>(*raw.value));
            break;
        case cell_value_type::error:
            column(raw.col).cells().set(index, std::get<error_value_enum>(*raw.value));
            break;
        case cell_value_type::formula: {
            auto cell = std::make_unique<formula::formula_cell>(*m_context, coord_t(m_id, raw.row, raw.col), raw.formula,
                                                                raw.prop);
            cell->set_formula_value(raw.value);
            // After release, the cell belongs to whatever set_formula__ does with it; this
            // function no longer frees it.
            m_formula_model->set_formula__(cell.release());
            break;
        }
        default:
            break;
        }
        // The phonetic flag is set for a cell of any kind.
        if (raw.phonetic)
            column(raw.col).set_phonetic(raw.row, true);
    }
    for (const imported_row_cells::style_segment& segment : record.style_segments) {
        if (segment.style_id == Limits::get().default_style_id)
            continue;
        // An empty segment runs this loop zero times.
        for (int32_t col = segment.first_col; col <= segment.last_col; ++col)
            column(col).set_style_id(record.row, segment.style_id);
    }
}

} // namespace xq::mta
