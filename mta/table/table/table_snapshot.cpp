#include "mta/table/table/table_snapshot.h"

#include "common/include/limits.h"
#include "mta/table/cell/column.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/segment_update.h"

namespace xq::mta {

namespace {

using marks_t = segment_array<int, bool>;

// The attribute bits the snapshots compare: a row's style id and flags, a column's style id
// and the flags up to phonetic.
constexpr uint32_t row_attr_bits = 0x00ffffffu;
constexpr uint32_t col_attr_bits = 0x007fffffu;

marks_t no_marks()
{
    return marks_t(Limits::get().first_row, Limits::get().last_row, false);
}

// Marks the lines of every run that differs, its keys moved by offset.
template <typename T, typename F>
void mark_runs(marks_t& marks, const segment_array<int, T>& lines, int offset, F differs)
{
    lines.for_each_run([&](int first, int last, const T& value) {
        if (differs(value))
            marks.set_value(first + offset, last + offset, true);
    });
}

// Sets the field in every row of a marked run, keeping the other fields.
void merge_marks(table_row_set& rows, const marks_t& marks, bool table_row_item::*field)
{
    marks.for_each_run([&](int first, int last, bool marked) {
        if (marked)
            update_runs(rows, first, last, [field](table_row_item item) {
                item.*field = true;
                return item;
            });
    });
}

} // namespace

table_row_set::table_row_set() : segment_array(Limits::get().first_row, Limits::get().last_row, {}) {}

table_row_set& table_row_set::operator()(const Table& table)
{
    segment_array::operator=(segment_array(min_key(), max_key(), {}));
    const column_container& columns = table.columns();

    for (std::size_t col = 1; col <= columns.size(); ++col)
        for (const auto& block : columns.get_column(static_cast<int64_t>(col))->cells())
            if (block.type != mdds::mtv::element_type_empty)
                set_value(static_cast<int>(block.position) + 1, static_cast<int>(block.position + block.size),
                          row_item{.has_cells = true});

    marks_t styled = no_marks();
    for (std::size_t col = 1; col <= columns.size(); ++col) {
        const Column& column = *columns.get_column(static_cast<int64_t>(col));
        if (column.is_style_empty())
            continue;
        const unsigned short plain = column.styles().default_value();
        mark_runs(styled, column.styles(), 1, [plain](unsigned short id) { return id != plain; });
    }
    merge_marks(*this, styled, &row_item::has_styles);

    marks_t attributed = no_marks();
    const uint32_t plain_row = table.row_attrs().default_value().word;
    mark_runs(attributed, table.row_attrs(), 0,
              [plain_row](detail::row_attr_t attr) { return ((attr.word ^ plain_row) & row_attr_bits) != 0; });
    merge_marks(*this, attributed, &row_item::has_attr);

    marks_t outlined = no_marks();
    const auto& levels = table.get_row_outline().levels();
    mark_runs(outlined, levels, 0, [plain = levels.default_value()](int level) { return level != plain; });
    merge_marks(*this, outlined, &row_item::has_outline);
    return *this;
}

table_col_attrs::table_col_attrs() : segment_array(Limits::get().first_col, Limits::get().last_col, {}) {}

table_col_attrs& table_col_attrs::operator()(const Table& table, const segment_array<int, detail::col_attr_t>& attrs)
{
    const table_outline& outline = table.get_col_outline();
    const int outline_first = outline.first_data_line().value_or(0);
    const int outline_last = outline.last_data_line().value_or(0);
    const uint32_t plain = attrs.default_value().word;
    attrs.for_each_run([&](int first, int last, detail::col_attr_t attr) {
        if (((attr.word ^ plain) & col_attr_bits) == 0)
            return;
        for (int col = first; col <= last; ++col) {
            col_item item{.attr = attr};
            if (attr.has(detail::col_attr_t::custom_width) || attr.has(detail::col_attr_t::width_read))
                item.width = table.get_custom_col_width(col, col, width_unit_enum::characters).value_or(0.0);
            if (col >= outline_first && col <= outline_last) {
                item.outline_level = table.col_outline_level(col);
                item.collapsed = outline.collapsed(col);
            }
            set_value(col, col, item);
        }
    });
    return *this;
}

} // namespace xq::mta
