/*
 * Carries the worktable handle's reads and writes of single cells through to the model worktable.
 * Each public call checks its coordinate against the global limits, and its input, before it takes
 * the contents mutex. It then does the model work inside locked_call. Reads try the cell's own
 * value first and fall back to a formula's cached result of the matching kind, refusing when
 * neither fits. The formula-result setters route through set_formula_result__, which takes the
 * checks as done. The first and last data cells come from one scan of the columns, made anew on
 * each call.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "api/corners.h"
#include "api/handle_frame.h"
#include "api/public_enums.h"
#include "api/richtext_impl.h"
#include "api/workbook_impl.h"
#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "common/include/datetime/datetime_base.h"
#include "common/include/limits.h"
#include "common/include/number_class.h"
#include "common/include/runtime_message.h"
#include "common/include/text_caps.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/table/column_container.h"
#include "xqsheet/core/components/include/worktable.h"

// The worktable handle's cell values: extents, the current cell, reading and writing values,
// formulas and their cached results, clearing, and the first and last data cells.
namespace xq {

namespace {

using mta::cell_value_type;
using mta::formula::formula_cell;
using mta::formula::formula_error;

constexpr const char* illegal_coordinate = "Illegal row or column number.";
constexpr const char* cell_text = "A cell's text";
// This is -2^63, exact as a double. Its negation, 2^63, is the first value past the int64 range.
constexpr double min_int64 = -9223372036854775808.0;

bool within_limits(int row, int col)
{
    const Limits& limits = Limits::get();
    return limits.valid_row(row) && limits.valid_col(col);
}

// The cached result of a formula cell, or null for any other cell and a formula without one.
const mta::formula::formula_result_t* cached_result(const mta::cell_t& cell)
{
    if (cell.value_type() != cell_value_type::formula)
        return nullptr;
    // A formula cell's value holds a formula_cell pointer. An empty cached optional gives null.
    const auto& result = std::get<const formula_cell*>(*cell.value())->get_formula_value();
    return result ? &*result : nullptr;
}

// Null both when there is no cached result and when the result holds another alternative, so
// callers cannot tell these two cases apart.
template <class T>
const T* cached(const mta::cell_t& cell)
{
    const auto* result = cached_result(cell);
    return result ? std::get_if<T>(result) : nullptr;
}

// NaN and infinity would reach the saved file as "nan" and "inf".
bool finite_number(double value)
{
    return std::isfinite(value) || refuse("The number must be finite.");
}

// A date-time of a cell or of a formula's cached result is its serial, kept as it is, so that
// the file format's dates reach 9999-12-31, beyond the date-time type's nanosecond clock.
bool serial_in_range(double serial)
{
    return datetime_serial_in_range(serial) || refuse("Date-time out of range.");
}

bool datetime_serial(double serial)
{
    // Finiteness is tested first, so NaN and infinity get the finite-number message rather than
    // the range one.
    return finite_number(serial) && serial_in_range(serial);
}

// The first and last rows and columns holding a value, each axis on its own, so a corner need not
// be a cell that holds one; 0 when the table holds none. Styles do not count, nor do the empty
// columns the table creates on the way to a filled one.
struct value_span {
    int first_row = 0;
    int first_col = 0;
    int last_row = 0;
    int last_col = 0;
};

// Scans every column from 1 to the container's size, under the caller's lock. Example: values in
// column 2, rows 5 to 9, and in column 4, rows 1 to 3, give rows 1 to 9 and columns 2 to 4. The
// first corner (1, 2) is then an empty cell.
value_span value_span_of(const mta::Table& table)
{
    value_span span;
    const mta::column_container& columns = table.columns();
    for (std::size_t col = 1; col <= columns.size(); ++col) {
        const mta::Column* column = columns.get_column(static_cast<std::int64_t>(col));
        // A missing column, or one that holds no values, is skipped.
        const auto rows = column ? column->value_rows() : std::nullopt;
        if (!rows)
            continue;
        if (span.first_row == 0 || rows->first < span.first_row)
            span.first_row = rows->first;
        span.last_row = std::max(span.last_row, rows->second);
        // Columns rise through the loop, so the first one kept is the leftmost with a value, and
        // the last assignment leaves the rightmost.
        if (span.first_col == 0)
            span.first_col = static_cast<int>(col);
        span.last_col = static_cast<int>(col);
    }
    return span;
}

// Writes nothing and returns false when the coordinate fails the limits check. Each null output is
// skipped.
bool put_data_cell(int found_row, int found_col, int* row, int* col)
{
    if (!within_limits(found_row, found_col))
        return false;
    if (row)
        *row = found_row;
    if (col)
        *col = found_col;
    return true;
}

} // namespace

int iWorktable_impl::min_row() const
{
    return Limits::get().first_row;
}

int iWorktable_impl::min_col() const
{
    return Limits::get().first_col;
}

int iWorktable_impl::max_row() const
{
    return Limits::get().last_row;
}

int iWorktable_impl::max_col() const
{
    return Limits::get().last_col;
}

int iWorktable_impl::num_rows() const
{
    return m_worktable.row_count();
}

int iWorktable_impl::num_cols() const
{
    return m_worktable.col_count();
}

int iWorktable_impl::get_id() const
{
    return m_worktable.get_id();
}

void iWorktable_impl::get_cursor(int* row, int* col) const
{
    // Null outputs are skipped, and the cursor is read under the contents mutex.
    std::lock_guard lock(m_contents->mutex);
    const coord_t& cursor = m_worktable.get_cursor();
    if (row)
        *row = cursor.row;
    if (col)
        *col = cursor.col;
}

void iWorktable_impl::set_cursor(int row, int col)
{
    // A coordinate outside the limits is ignored without a refusal.
    if (!within_limits(row, col))
        return;
    std::lock_guard lock(m_contents->mutex);
    m_worktable.set_cur_rc(row, col);
}

int iWorktable_impl::cell_type(int row, int col) const
{
    if (!within_limits(row, col))
        return -1;
    return api::locked_call(m_contents->mutex, -1, [&] {
        // The model's role enum shifted down by one, so a role of value 1 comes back as 0. A
        // coordinate outside the limits gives -1.
        return static_cast<int>(m_worktable.get_cell(row, col).get_cell_role()) - 1;
    });
}

bool iWorktable_impl::contains_formula(int row, int col) const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.has_formula(row, col); });
}

bool iWorktable_impl::contains_richtext(int row, int col) const
{
    if (!within_limits(row, col))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        return m_worktable.get_cell(row, col).value_type() == cell_value_type::rich_text;
    });
}

double iWorktable_impl::get_num(int row, int col) const
{
    if (!within_limits(row, col)) {
        refuse(illegal_coordinate);
        return 0.0;
    }
    return api::locked_call(m_contents->mutex, 0.0, [&] {
        const mta::cell_t cell = m_worktable.get_cell(row, col);
        double number = 0.0;
        // A stored number comes first. A formula answers only with a cached double, so a formula
        // with no result, or with a text result, ends in the refusal and 0.
        if (cell.get_num_value(&number))
            return number;
        if (const double* result = cached<double>(cell))
            return *result;
        refuse("The cell does not contain a numerical value or is a formula cell that has not been calculated yet.");
        return 0.0;
    });
}

const char* iWorktable_impl::get_text(int row, int col) const
{
    if (!within_limits(row, col))
        return nullptr;
    return api::locked_call(m_contents->mutex, nullptr, [&]() -> const char* {
        const mta::cell_t cell = m_worktable.get_cell(row, col);
        // Rich text answers with its plain text.
        if (cell.value_type() == cell_value_type::text || cell.value_type() == cell_value_type::rich_text)
            return cell.get_text().data();
        if (const std::string* result = cached<std::string>(cell))
            return result->c_str();
        refuse("The cell does not contain a string value or is a formula cell that has not been calculated yet.");
        return nullptr;
    });
}

bool iWorktable_impl::get_boolean(int row, int col) const
{
    if (!within_limits(row, col))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        const mta::cell_t cell = m_worktable.get_cell(row, col);
        if (cell.value_type() == cell_value_type::boolean)
            return std::get<bool>(*cell.value());
        if (const bool* result = cached<bool>(cell))
            return *result;
        // refuse returns false, and that is also the answer.
        return refuse(
            "The cell does not contain a boolean value or is a formula cell that has not been calculated yet.");
    });
}

double iWorktable_impl::get_datetime(int row, int col) const
{
    if (!within_limits(row, col))
        return 0.0;
    return api::locked_call(m_contents->mutex, 0.0, [&] {
        constexpr const char* no_datetime = "The cell does not contain a datetime value.";
        const mta::cell_t cell = m_worktable.get_cell(row, col);
        // A formula's cached number is no date, whatever the cell's format.
        if (cell.value_type() == cell_value_type::formula) {
            if (const auto* result = cached<mta::formula::cached_datetime_t>(cell))
                return result->serial;
            refuse(no_datetime);
            return 0.0;
        }
        // The number first: telling the role marks the cell a date-time, no longer a number.
        double number = 0.0;
        if (!cell.get_num_value(&number) || cell.get_cell_role() != mta::cell_role_enum::datetime) {
            refuse(no_datetime);
            return 0.0;
        }
        // A serial outside the range is refused by serial_in_range and read as 0.
        return serial_in_range(number) ? number : 0.0;
    });
}

iRichtext* iWorktable_impl::get_richtext(int row, int col) const
{
    if (!within_limits(row, col))
        return nullptr;
    // Made outside the handle's mutex: the slot's lock is not nested in it.
    auto handle = api::locked_call(m_contents->mutex, std::unique_ptr<iRichtext_impl>(nullptr), [&] {
        const mta::cell_t cell = m_worktable.get_cell(row, col);
        const mta::rich_text* text = cell.value_type() == cell_value_type::rich_text ? cell.get_rich_text() : nullptr;
        if (!text) {
            refuse("The cell does not contain a rich text.");
            return std::unique_ptr<iRichtext_impl>();
        }
        return std::make_unique<iRichtext_impl>(get_iworkbook_impl(), *text);
    });
    if (!handle)
        return nullptr;
    // The workbook takes over the new handle. The pointer it returns is what the caller gets.
    return get_iworkbook_impl().keep_cell_richtext__(std::move(handle));
}

const char* iWorktable_impl::get_formula_expr(int row, int col) const
{
    if (!within_limits(row, col))
        return nullptr;
    return api::locked_call(m_contents->mutex, nullptr, [&]() -> const char* {
        const mta::cell_t cell = m_worktable.get_cell(row, col);
        if (cell.value_type() == cell_value_type::formula)
            return std::get<const formula_cell*>(*cell.value())->get_expr().data();
        refuse("The cell does not contain a formula.");
        return nullptr;
    });
}

// -1 on a failure too: 7 would read as #N/A.
ErrorCodeEnum iWorktable_impl::get_error(int row, int col) const
{
    constexpr auto refused = static_cast<ErrorCodeEnum>(-1);
    if (!within_limits(row, col))
        return refused;
    return api::locked_call(m_contents->mutex, refused, [&] {
        const mta::cell_t cell = m_worktable.get_cell(row, col);
        // A stored error is mapped to the public code through api::from_model, and a plain cell
        // without an error reads 0. A formula answers only with a cached error. A formula whose
        // result is not an error, or that has no result, ends in the refusal and -1.
        if (const auto error = cell.get_error())
            return static_cast<ErrorCodeEnum>(
                api::from_model(api::error_code, static_cast<std::int32_t>(*error)));
        if (cell.value_type() != cell_value_type::formula)
            return static_cast<ErrorCodeEnum>(0);
        if (const formula_error* result = cached<formula_error>(cell))
            return static_cast<ErrorCodeEnum>(
                api::from_model(api::error_code, static_cast<std::int32_t>(result->get_err_value())));
        refuse("The cell is a formula cell that has not been calculated yet");
        return refused;
    });
}

bool iWorktable_impl::set_num(int row, int col, double value)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    if (!finite_number(value))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        // type_of_double chooses the storage: kind 1 is rounded to an int32, kind 2 to an int64,
        // and any other value stays a double.
        const int kind = type_of_double(value);
        if (kind == 1)
            return m_worktable.set_value(row, col, static_cast<std::int32_t>(std::llround(value)), false);
        // Integral values of 2^63 and more stay doubles.
        if (kind == 2 && value >= min_int64 && value < -min_int64)
            return m_worktable.set_value(row, col, static_cast<std::int64_t>(std::llround(value)), false);
        return m_worktable.set_value(row, col, value, false);
    });
}

bool iWorktable_impl::set_text(int row, int col, const char* text)
{
    if (!within_limits(row, col))
        return refuse("Row or column out of range.");
    // Only a null pointer is refused here; an empty string passes.
    if (!text)
        return refuse("Text cannot be empty.");
    // within_cap reports a text over the cap with cell_text as its subject.
    if (!within_cap(text, text_caps::cell_text, cell_text))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.set_string(row, col, text, false); });
}

bool iWorktable_impl::set_richtext(int row, int col, iRichtext* text)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    // The pointer must be one the registry holds as a live rich-text handle before it is cast.
    if (!api::handle_registry::get().holds(text, api::handle_kind::richtext))
        return refuse("Invalid or released handle.");
    // Copied before the mutex: a rich-text handle's lock comes before this handle's.
    mta::rich_text copy = static_cast<iRichtext_impl*>(text)->content();
    // The cap applies to the copy's plain text.
    if (!within_cap(copy.text(), text_caps::cell_text, cell_text))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        // The copy is moved into the model once the lock is held.
        return m_worktable.set_rich_text(row, col, std::move(copy), nullptr, false);
    });
}

bool iWorktable_impl::set_datetime(int row, int col, double serial)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    if (!datetime_serial(serial))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.set_datetime(row, col, serial, false); });
}

bool iWorktable_impl::set_boolean(int row, int col, bool value)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.set_value(row, col, value, false); });
}

bool iWorktable_impl::set_error(int row, int col, ErrorCodeEnum code)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    // to_model gives no value for a code it cannot map, and the call then fails.
    const auto value = api::to_model(api::error_code, code);
    if (!value)
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        return m_worktable.set_value(row, col, static_cast<mta::error_value_enum>(*value), false);
    });
}

bool iWorktable_impl::set_formula(int row, int col, const char* expr)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    if (!expr)
        return refuse("The formula expression can not be empty.");
    if (!within_cap(expr, text_caps::formula, "A formula"))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.set_formula(row, col, expr); });
}

// The callers have checked the coordinate and the value.
bool iWorktable_impl::set_formula_result__(int row, int col, const mta::cell_value_t& value)
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_worktable.manually_set_formula_value(row, col, value); });
}

bool iWorktable_impl::set_formula_num(int row, int col, double value)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    if (!finite_number(value))
        return false;
    // No lock is taken here, because set_formula_result__ takes it.
    return set_formula_result__(row, col, value);
}

bool iWorktable_impl::set_formula_string(int row, int col, const char* text)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    if (!text)
        return refuse("Text cannot be empty.");
    if (!within_cap(text, text_caps::cell_text, cell_text))
        return false;
    return set_formula_result__(row, col, std::string_view(text));
}

bool iWorktable_impl::set_formula_boolean(int row, int col, bool value)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    return set_formula_result__(row, col, value);
}

bool iWorktable_impl::set_formula_datetime(int row, int col, double serial)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    if (!datetime_serial(serial))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        // The column is touched only after the model accepts the date-time result, still under the
        // same lock.
        if (!m_worktable.manually_set_formula_datetime(row, col, serial))
            return false;
        m_worktable.columns().get_column(col)->set_date_format_if_general(row);
        return true;
    });
}

bool iWorktable_impl::set_formula_error(int row, int col, ErrorCodeEnum code)
{
    if (!within_limits(row, col))
        return refuse(illegal_coordinate);
    const int value = static_cast<int>(code);
    // Public codes 1 to 9 map to model values 0 to 8 by subtracting one, without the error_code
    // table that set_error uses. Example: code 9 is stored as 8, and 0 or 10 is refused.
    if (value < 1 || value > 9)
        return refuse("Incorrect error code.");
    return set_formula_result__(row, col, static_cast<mta::error_value_enum>(value - 1));
}

void iWorktable_impl::clear_contents(int first_row, int first_col, int last_row, int last_col)
{
    // Corners in any order give the same range. An invalid range is ignored without a refusal.
    const range_t range = api::ordered_range(first_row, first_col, last_row, last_col);
    if (!m_worktable.valid_range(range))
        return;
    // Tables lying wholly inside go, and the drop watcher takes their handles and parts with them.
    api::locked_call(m_contents->mutex, [&] { m_worktable.delete_range_value(range); });
}

bool iWorktable_impl::first_data_cell(int* row, int* col) const
{
    // Only the span's first row and first column are used, so the cell reported may be empty.
    const value_span span = api::locked_call(m_contents->mutex, value_span(), [&] { return value_span_of(m_worktable); });
    return put_data_cell(span.first_row, span.first_col, row, col);
}

bool iWorktable_impl::last_data_cell(int* row, int* col) const
{
    const value_span span = api::locked_call(m_contents->mutex, value_span(), [&] { return value_span_of(m_worktable); });
    // last_row and last_col can come from different columns, so this corner need not hold a value.
    return put_data_cell(span.last_row, span.last_col, row, col);
}

} // namespace xq
