/*
 * Converts row heights and column widths between the EMUs the table stores and points, inches,
 * millimetres or characters. It also keeps the default sizes, the custom sizes in the row and
 * column size trees, and the hidden and thick-border flags. Setters convert through
 * to_emus_height__ or to_emus_width__, clamp to the tallest row or widest column, mark the lines'
 * custom attribute and shift m_rect by the change in total. Getters sum a span with scan_sizes and
 * convert the sum back.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/table/table/edit_checks.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/segment_update.h"

namespace xq::mta {

namespace {

constexpr double emu_per_inch = 914400;
constexpr double emu_per_point = 12700;
constexpr double emu_per_mm = 36000;
constexpr double points_per_inch = 72;
constexpr double mm_per_inch = 25.4;
constexpr double pixels_per_inch = 96;
constexpr double pixels_per_char = 8;
// Five pixels of padding around the text of a column; widths are kept to 1/256 of a character.
constexpr double padding_pixels = 5;
constexpr double width_steps = 256;
// 409.5 points, the tallest row a file may give.
constexpr double max_row_points = 409.5;
constexpr int64_t max_row_emu = 5200650;

// 8 pixels per character at 96 pixels per inch makes one character 1/12 inch, which is 76200 EMU.
double chars_to_emu(double characters)
{
    return characters * pixels_per_char * emu_per_inch / pixels_per_inch;
}

double emu_to_chars(double emu)
{
    return emu * pixels_per_inch / emu_per_inch / pixels_per_char;
}

// The widest column, whatever the unit it was given in.
int64_t max_col_emu()
{
    return static_cast<int64_t>(chars_to_emu(Limits::get().col_width_cap) + 0.5);
}

// The custom sizes of the lines first..last: their sum and whether some or all of them have none.
struct span_sizes {
    bool inside = true;
    bool any_default = false;
    bool all_default = true;
    long sum = 0;
};

span_sizes scan_sizes(const Table::size_tree& sizes, int first, int last)
{
    const auto& tree = sizes.tree();
    span_sizes out;
    // A span whose last line equals max_key counts as outside.
    if (first < tree.min_key() || last >= tree.max_key()) {
        out.inside = false;
        return out;
    }
    long ignored = 0;
    // search_tree needs a built tree; when it has not been built, the linear search finds the same
    // segment.
    auto it = tree.is_tree_valid() ? tree.search_tree(first, ignored).first : tree.search(first, ignored).first;
    for (; it->first <= last; ++it) {
        // Each segment runs from its start up to one line before the next segment's start, clipped
        // to first..last. With segments at 1 (no size), 5 (300) and 10, the span 3..7 counts 2
        // lines of the first, which sets any_default, and 3 lines of the second, which add 900.
        const long count = std::min(std::next(it)->first - 1, last) - std::max(it->first, first) + 1;
        if (it->second == Table::size_tree::no_size) {
            out.any_default = true;
        } else {
            out.all_default = false;
            out.sum += count * it->second;
        }
    }
    return out;
}

// A size given in a unit the table does not know converts to this.
constexpr double unknown_unit = 0;

double height_in(int64_t emu, height_unit_enum unit)
{
    switch (unit) {
    case height_unit_enum::points:
        return static_cast<double>(emu) / emu_per_point;
    case height_unit_enum::inches:
        return static_cast<double>(emu) / emu_per_inch;
    case height_unit_enum::millimetres:
        return static_cast<double>(emu) / emu_per_mm;
    }
    return unknown_unit;
}

double width_in(int64_t emu, width_unit_enum unit)
{
    switch (unit) {
    case width_unit_enum::characters:
        return emu_to_chars(static_cast<double>(emu));
    case width_unit_enum::inches:
        return static_cast<double>(emu) / emu_per_inch;
    case width_unit_enum::millimetres:
        return static_cast<double>(emu) / emu_per_mm;
    }
    return unknown_unit;
}

bool known_unit(int unit)
{
    // Only the integer values 0, 1 and 2 count as known; for any other, set_default_row_height and
    // set_default_col_width leave the default as it was.
    return unit >= 0 && unit <= 2;
}

using detail::order;

// A row of a custom height keeps its borders thin: the height was chosen without them.
void set_thick_flag(Table& table, int32_t row, uint32_t flag)
{
    if (!table.valid_row(row)) {
        runtime_message::get().add_msg("Row out of range.");
        return;
    }
    detail::row_attr_t attr = table.get_row_attr_(row);
    if (attr.has(detail::row_attr_t::custom_height))
        return;
    attr.set(flag, true);
    // Only this row is rewritten. Its other flags are kept because attr was read from it first.
    table.set_row_attr_(row, row, attr);
}

} // namespace

int64_t Table::to_emus_height__(double value, height_unit_enum unit)
{
    double points = 0;
    switch (unit) {
    case height_unit_enum::points:
        points = value;
        break;
    case height_unit_enum::inches:
        points = value * points_per_inch;
        break;
    case height_unit_enum::millimetres:
        points = value * points_per_inch / mm_per_inch;
        break;
    default:
        return 0;
    }
    // NaN and negative sizes never reach the integer conversion.
    if (!(points >= 0))
        return 0;
    // Anything taller than 409.5 points gives exactly max_row_emu. Otherwise the value is rounded
    // to the nearest EMU: 15 points is 190500 EMU, and 1 inch is 72 points, 914400 EMU.
    if (points > max_row_points)
        return max_row_emu;
    return static_cast<int64_t>(points * emu_per_point + 0.5);
}

int64_t Table::to_emus_width__(double value, width_unit_enum unit)
{
    double emu = 0;
    switch (unit) {
    case width_unit_enum::characters:
        // calc_column_width__ adds the padding and floors the count to 1/256 of a character. The
        // count is then capped again, since the padding can take it past col_width_cap. For
        // example, 8.43 characters becomes 2318/256 = 9.0546875, which is 689967 EMU after
        // rounding.
        emu = chars_to_emu(std::min(calc_column_width__(value), double(Limits::get().col_width_cap))) + 0.5;
        break;
    case width_unit_enum::inches:
        emu = std::round(value * emu_per_inch);
        break;
    case width_unit_enum::millimetres:
        emu = std::round(value * emu_per_mm);
        break;
    default:
        return 0;
    }
    if (!(emu >= 0))
        return 0;
    return static_cast<int64_t>(std::min(emu, double(max_col_emu())));
}

double Table::calc_column_width__(double width)
{
    const double w = std::min(width, double(Limits::get().col_width_cap));
    // The cap applies before the padding, so the result can reach col_width_cap plus 5/8 of a
    // character.
    return std::floor((w * pixels_per_char + padding_pixels) / pixels_per_char * width_steps) / width_steps;
}

int32_t Table::to_pixs__(int32_t emu)
{
    // 9525 EMU make one pixel, with rounding: 190500 EMU is 20 pixels. The product is taken in
    // double, so a large emu does not overflow.
    return static_cast<int32_t>(emu * pixels_per_inch / emu_per_inch + 0.5);
}

bool Table::to_builtin_unit__(int64_t emu, double* points, double* characters)
{
    if (!points && !characters)
        return false;
    if (points)
        *points = static_cast<double>(emu) / emu_per_point;
    if (characters)
        *characters = emu_to_chars(static_cast<double>(emu));
    return true;
}

void Table::set_default_row_height(double value, height_unit_enum unit)
{
    if (!std::isfinite(value))
        throw general_error("The default row height must be a finite number.");
    if (value <= 0)
        throw general_error("The default row height cannot be less than or equal to 0.");
    // Non-finite and non-positive values throw, but an unknown unit is ignored without a message.
    if (known_unit(static_cast<int>(unit)))
        m_default_row_height = to_emus_height__(value, unit);
}

void Table::set_default_col_width(double value, width_unit_enum unit)
{
    if (!std::isfinite(value))
        throw general_error("The default column width must be a finite number.");
    if (value <= 0)
        throw general_error("The default column width cannot be less than or equal to 0.");
    if (known_unit(static_cast<int>(unit)))
        m_default_col_width = to_emus_width__(value, unit);
}

double Table::get_default_row_height(height_unit_enum unit) const
{
    return height_in(m_default_row_height, unit);
}

double Table::get_default_col_width(width_unit_enum unit) const
{
    return width_in(m_default_col_width, unit);
}

void Table::set_custom_row_height(int32_t first, int32_t last, double value, height_unit_enum unit)
{
    // Bad ranges and values return without a message; zero is accepted.
    if (last < first || !valid_row(first) || !valid_row(last) || !std::isfinite(value) || value < 0)
        return;
    // old sums the span's current sizes, using the default for lines without one, so m_rect.height
    // moves by the difference. For rows 2..4 at a default of 300 set to 500, that is 3*500-900 =
    // 600. The line count is widened to int64 before the multiply.
    const long old = m_row_heights.get_sum_value(m_default_row_height, first, last);
    const int64_t height = to_emus_height__(value, unit);
    m_row_heights.set_value(first, last, height);
    // Marking every row custom_height also stops set_thick_top_ and set_thick_bottom_ from
    // flagging those rows.
    update_runs(m_row_attrs, first, last, [](detail::row_attr_t attr) {
        attr.set(detail::row_attr_t::custom_height, true);
        return attr;
    });
    m_rect.height += (int64_t(last) - first + 1) * height - old;
}

void Table::set_custom_col_width(int32_t first, int32_t last, double value, width_unit_enum unit)
{
    if (last < first || !valid_col(first) || !valid_col(last) || !std::isfinite(value) || value < 0)
        return;
    const long old = m_col_widths.get_sum_value(m_default_col_width, first, last);
    const int64_t width = to_emus_width__(value, unit);
    m_col_widths.set_value(first, last, width);
    update_runs(m_col_attrs, first, last, [](detail::col_attr_t attr) {
        attr.set(detail::col_attr_t::custom_width, true);
        return attr;
    });
    m_rect.width += (int64_t(last) - first + 1) * width - old;
}

std::optional<double> Table::get_custom_row_height(int32_t first, int32_t last, height_unit_enum unit) const
{
    order(first, last);
    const span_sizes sizes = scan_sizes(m_row_heights, first, last);
    // The result is the span's sizes summed, not one line's size, and only when every line of the
    // span has a custom size.
    if (!sizes.inside || sizes.any_default)
        return std::nullopt;
    return height_in(sizes.sum, unit);
}

std::optional<double> Table::get_custom_col_width(int32_t first, int32_t last, width_unit_enum unit) const
{
    order(first, last);
    const span_sizes sizes = scan_sizes(m_col_widths, first, last);
    if (!sizes.inside || sizes.any_default)
        return std::nullopt;
    return width_in(sizes.sum, unit);
}

bool Table::is_default_row_height(int32_t first, int32_t last) const
{
    // last == 0 asks about the single line first.
    if (last == 0)
        last = first;
    order(first, last);
    const span_sizes sizes = scan_sizes(m_row_heights, first, last);
    return sizes.inside && sizes.all_default;
}

bool Table::is_default_col_width(int32_t first, int32_t last) const
{
    if (last == 0)
        last = first;
    order(first, last);
    const span_sizes sizes = scan_sizes(m_col_widths, first, last);
    return sizes.inside && sizes.all_default;
}

void Table::save_columns_width_(int32_t first, int32_t last, double characters)
{
    order(first, last);
    // A file's width is taken as it stands, up to the widest column a file may hold.
    if (!valid_col(first) || !valid_col(last) || !std::isfinite(characters) || characters < 0)
        throw loading_error("Error reading column width.");
    // The cap is stored_col_width_cap, not col_width_cap, and the width is stored as given, with
    // no padding or 1/256 step. Unlike set_custom_col_width, it neither marks custom_width nor
    // changes m_rect.width.
    const double stored = std::min(characters, double(Limits::get().stored_col_width_cap));
    m_col_widths.set_value(first, last, static_cast<long>(chars_to_emu(stored) + 0.5));
}

bool Table::row_hidden(int32_t row) const
{
    return get_row_attr_(row).has(detail::row_attr_t::hidden);
}

bool Table::col_hidden(int32_t col) const
{
    return get_col_attr_(col).has(detail::col_attr_t::hidden);
}

void Table::set_row_hidden(int32_t row, bool flag)
{
    // An out-of-range row only adds a message. The row's other attribute bits are kept.
    if (!valid_row(row)) {
        runtime_message::get().add_msg("Row out of range.");
        return;
    }
    detail::row_attr_t attr = get_row_attr_(row);
    attr.set(detail::row_attr_t::hidden, flag);
    set_row_attr_(row, row, attr);
}

void Table::set_col_hidden(int32_t col, bool flag)
{
    if (!valid_col(col)) {
        runtime_message::get().add_msg("Column out of range.");
        return;
    }
    detail::col_attr_t attr = get_col_attr_(col);
    attr.set(detail::col_attr_t::hidden, flag);
    set_col_attr_(col, col, attr);
}

bool Table::thick_top(int32_t row) const
{
    return get_row_attr_(row).has(detail::row_attr_t::thick_top);
}

bool Table::thick_bottom(int32_t row) const
{
    return get_row_attr_(row).has(detail::row_attr_t::thick_bottom);
}

void Table::set_thick_top_(int32_t row)
{
    set_thick_flag(*this, row, detail::row_attr_t::thick_top);
}

void Table::set_thick_bottom_(int32_t row)
{
    set_thick_flag(*this, row, detail::row_attr_t::thick_bottom);
}

} // namespace xq::mta
