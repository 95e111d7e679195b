/*
 * Puts the hyperlink look, a font colour and underline, on the styles of a range's cells, rows or
 * columns, or takes it off. Each change copies a current style, changes only its font, and
 * registers the result with the style manager to get an id. Cells are walked in runs of rows over
 * which both the cell's own style id and its row's style stay the same, so one registration serves
 * a whole run. For ranges of whole rows or columns the line formats change as well, after the
 * cells that do not simply show them.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "common/include/limits.h"
#include "mta/table/cell/column.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/style/style_settings.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/table_hyperlink.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

namespace {

constexpr uint16_t no_style = 0;

style_settings_t with_link_look(style_settings_t settings, bool linked)
{
    font_t font = settings.get_font();
    if (linked) {
        font.color.set_theme(10);
        font.color.set_rgb(0);
        font.u = underline_enum::single;
    } else {
        // Unlinking clears the colour instead of restoring an earlier one; the other font fields
        // stay as read.
        font.color.clear();
        font.u = underline_enum::none;
    }
    settings.set_font(font);
    return settings;
}

// The last key of the run holding key.
template <typename K, typename V>
K run_end(const segment_array<K, V>& runs, K key)
{
    // search answers the index of the run holding key; that run ends one before the next run's
    // start, or at the last key for the final run. Example: runs starting at 1, 5 and 9 with last
    // key 100: key 6 gives index 1 and end 8, and key 20 gives 100.
    const auto at = static_cast<std::size_t>(runs.search(key));
    return at + 1 < runs.elements().size() ? runs.elements()[at + 1].start - 1 : runs.max_key();
}

template <typename Attr>
bool has_styled_line(const segment_array<int, Attr>& runs)
{
    // Any run with a style id counts, wherever it lies on the axis.
    return std::ranges::any_of(runs.elements(), [](const auto& run) { return run.value.style_id() != no_style; });
}

// Gives every run of lines first..last the link look on its line format, run by run.
template <typename Attr, typename Set>
void restyle_lines(const segment_array<int, Attr>& runs, int first, int last, style_manager_t& styles, bool linked,
                   Set set)
{
    // Changes are gathered first and applied after the walk, as set rewrites the same runs the
    // walk reads.
    std::vector<std::pair<std::pair<int, int>, Attr>> changed;
    for (int line = first; line <= last;) {
        const int end = std::min(last, run_end(runs, line));
        Attr attr = runs.elements()[static_cast<std::size_t>(runs.search(line))].value;
        // A run whose changed settings cannot be registered keeps its attribute.
        const uint16_t id = styles.apply_style(with_link_look(styles.get_style_by_id(attr.style_id()), linked));
        if (id != style_manager_t::invalid_style_id) {
            attr.set_style_id(id);
            changed.push_back({{line, end}, attr});
        }
        line = end + 1;
    }
    for (const auto& [lines, attr] : changed)
        set(lines.first, lines.second, attr);
}

} // namespace

void table_hyperlink_manager::restyle__(const range_t& range, bool linked)
{
    const range_box box(range);
    const Limits& limits = Limits::get();
    const bool rows_whole = box.first_col == limits.first_col && box.last_col == limits.last_col;
    const bool cols_whole = box.first_row == limits.first_row && box.last_row == limits.last_row;
    style_manager_t& styles = *m_table.get_style_manager();

    // As the range style does: whole columns (the whole sheet too) take the look on the column
    // formats, whole rows on the row formats. The cells that do not simply show that line
    // format are changed first, from the formats they show now.
    const whole_lines whole = cols_whole ? whole_lines::columns : rows_whole ? whole_lines::rows : whole_lines::none;
    if (whole != whole_lines::none) {
        // With a styled line on the other axis, cells past the held columns show that line's style
        // too, so every column of the box is visited; without one, columns beyond those held have
        // no cells to change.
        const bool any_crossing_line =
            cols_whole ? has_styled_line(m_table.row_attrs()) : has_styled_line(m_table.col_attrs());
        const int32_t held = static_cast<int32_t>(m_table.columns().size());
        const int32_t last_col = any_crossing_line ? box.last_col : std::min(box.last_col, held);
        for (int32_t col = box.first_col; col <= last_col; ++col)
            restyle_column_(col, box.first_row, box.last_row, linked, whole);
        if (cols_whole)
            restyle_lines(m_table.col_attrs(), box.first_col, box.last_col, styles, linked,
                          [this](int first, int last, detail::col_attr_t attr) { m_table.set_col_attr_(first, last, attr); });
        else
            restyle_lines(m_table.row_attrs(), box.first_row, box.last_row, styles, linked,
                          [this](int first, int last, detail::row_attr_t attr) { m_table.set_row_attr_(first, last, attr); });
        return;
    }
    for (int32_t col = box.first_col; col <= box.last_col; ++col)
        restyle_column_(col, box.first_row, box.last_row, linked, whole_lines::none);
}

void table_hyperlink_manager::restyle_column_(int32_t col, int32_t first, int32_t last, bool linked, whole_lines whole)
{
    // With whole rows, a column with a format of its own crosses every row, so its cells change
    // even where they have no own style.
    const bool crossed_col = whole == whole_lines::rows && m_table.get_col_attr_(col).style_id() != no_style;
    // An unheld column without a format has no cell that differs from its row format.
    if (whole == whole_lines::rows && !crossed_col && m_table.columns().size() < static_cast<std::size_t>(col))
        return;

    // Runs of rows along which the cell's own format and its row's format stay the same.
    std::vector<std::pair<int32_t, int32_t>> runs;
    const Column* held = m_table.columns().written_column(col);
    for (int32_t row = first; row <= last;) {
        int32_t end = std::min(last, run_end(m_table.row_attrs(), row));
        uint16_t own = no_style;
        if (held) {
            // The column's own style runs are zero-based, so the row is shifted down for the
            // search and the run end shifted back: a style run over indices 2..6 ends row 3's run
            // at row 7.
            end = std::min(end, run_end<int, unsigned short>(held->styles(), row - 1) + 1);
            own = held->get_style_id(row);
        }
        const bool crossed =
            whole == whole_lines::columns ? m_table.get_row_attr_(row).style_id() != no_style : crossed_col;
        // With whole lines, cells that only show the line format are left to the change of that
        // format.
        if (whole == whole_lines::none || own != no_style || crossed)
            runs.emplace_back(row, end);
        row = end + 1;
    }
    if (runs.empty())
        return;

    style_manager_t& styles = *m_table.get_style_manager();
    // The column is created only once some run needs a change.
    Column& column = m_table.create_column_if_not_exists(col);
    for (const auto& [from, to] : runs) {
        style_settings_t cell = column.get_style(from);
        // The style the cell shows, with the look changed, is merged onto the cell's own style,
        // and the new id is set over the whole run.
        cell.apply_cell_settings(with_link_look(m_table.get_cell_style(from, col), linked));
        const uint16_t id = styles.apply_style(cell);
        if (id != style_manager_t::invalid_style_id)
            column.set_style_id(from, to, id);
    }
}

} // namespace xq::mta
