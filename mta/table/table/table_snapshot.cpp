#include "mta/table/table/table_snapshot.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/include/limits.h"
#include "mta/table/cell/column.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"

namespace xq::mta {

namespace {

// The attribute bits the snapshots compare: a row's style id and flags, a column's style id
// and the flags up to phonetic.
constexpr uint32_t row_attr_bits = 0x00ffffffu;
constexpr uint32_t col_attr_bits = 0x007fffffu;

constexpr std::array<bool table_row_item::*, 4> row_fields{&table_row_item::has_cells, &table_row_item::has_styles,
                                                           &table_row_item::has_attr, &table_row_item::has_outline};

// Where a span of rows setting one field of the item starts (step 1) or has ended (step -1).
struct row_edge {
    int row;
    uint8_t field;
    int8_t step;
};

// The spans of every field, gathered from all columns in any order and sorted once: adding
// them one by one to the snapshot would move every run after each, and columns whose rows
// interleave would cost the square of the rows.
class row_edges {
public:
    row_edges(int min, int max) : m_min(min), m_max(max) {}

    void add(int first, int last, std::size_t field)
    {
        first = std::max(first, m_min);
        last = std::min(last, m_max);
        if (first > last)
            return;
        m_edges.push_back({first, static_cast<uint8_t>(field), 1});
        if (last < m_max)
            m_edges.push_back({last + 1, static_cast<uint8_t>(field), -1});
    }

    // The runs of the lines whose value differs, their keys moved by offset.
    template <typename T, typename F>
    void add_runs(const segment_array<int, T>& lines, int offset, std::size_t field, F differs)
    {
        lines.for_each_run([&](int first, int last, const T& value) {
            if (differs(value))
                add(first + offset, last + offset, field);
        });
    }

    // The runs of equal items, left to right; the first starts at the lowest row.
    std::vector<segment_array<int, table_row_item>::element_t> runs()
    {
        std::ranges::sort(m_edges, {}, &row_edge::row);
        std::vector<segment_array<int, table_row_item>::element_t> runs{{m_min, {}}};
        std::array<int, row_fields.size()> open{};
        for (std::size_t at = 0; at < m_edges.size();) {
            const int row = m_edges[at].row;
            for (; at < m_edges.size() && m_edges[at].row == row; ++at)
                open[m_edges[at].field] += m_edges[at].step;
            table_row_item item;
            for (std::size_t field = 0; field < row_fields.size(); ++field)
                item.*row_fields[field] = open[field] > 0;
            if (item == runs.back().value)
                continue;
            if (runs.back().start == row)
                runs.back().value = item;
            else
                runs.push_back({row, item});
        }
        return runs;
    }

private:
    int m_min;
    int m_max;
    std::vector<row_edge> m_edges;
};

} // namespace

table_row_set::table_row_set() : segment_array(Limits::get().first_row, Limits::get().last_row, {}) {}

table_row_set& table_row_set::operator()(const Table& table)
{
    row_edges edges(min_key(), max_key());
    const column_container& columns = table.columns();
    for (std::size_t col = 1; col <= columns.size(); ++col) {
        const Column& column = *columns.get_column(static_cast<int64_t>(col));
        for (const auto& block : column.cells())
            if (block.type != mdds::mtv::element_type_empty)
                edges.add(static_cast<int>(block.position) + 1, static_cast<int>(block.position + block.size), 0);
        if (column.is_style_empty())
            continue;
        const unsigned short plain = column.styles().default_value();
        edges.add_runs(column.styles(), 1, 1, [plain](unsigned short id) { return id != plain; });
    }

    const uint32_t plain_row = table.row_attrs().default_value().word;
    edges.add_runs(table.row_attrs(), 0, 2,
                   [plain_row](detail::row_attr_t attr) { return ((attr.word ^ plain_row) & row_attr_bits) != 0; });

    const auto& levels = table.get_row_outline().levels();
    edges.add_runs(levels, 0, 3, [plain = levels.default_value()](int level) { return level != plain; });
    elements_() = edges.runs();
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
