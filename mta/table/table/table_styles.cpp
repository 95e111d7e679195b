/*
 * Keeps the styles of a table's cells, rows and columns as ids registered with the table's style
 * manager. Rows and columns carry a line style id in their run-length attribute arrays, and each
 * column holds an own id per cell. A setter reads the style an id stands for, applies the new
 * settings over it and registers the result, and it keeps the former id when the manager answers
 * invalid_style_id. Where a styled row crosses a styled column, the combination is written as the
 * cell's own id, so a lookup reads that id first and falls back to the two line styles only at 0.
 * Region calls split their settings into first, inner and last shares, and memos reuse one
 * computed id for every line or cell that starts from the same ids.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/table/cell/column.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/limits_clip.h"
#include "mta/table/table/style_ids.h"
#include "mta/table/table/table.h"

namespace xq::mta {

namespace {

// Id 0 marks a line or cell with no style of its own; get_cell_style then falls back to the row
// and column styles.
constexpr uint16_t no_style = 0;

// The manager's answer when it won't register a style; each setter keeps the former id on it.
constexpr uint16_t refused = style_manager_t::invalid_style_id;

// Calls f(first, last, style id) for every run of lines whose style is set.
template <typename Attr, typename F>
void for_each_styled_run(const segment_array<int, Attr>& attrs, F f)
{
    attrs.for_each_run([&](int first, int last, const Attr& attr) {
        // Runs of unstyled lines are skipped, so f sees only runs whose style can combine with a
        // crossing line.
        if (attr.style_id() != no_style)
            f(first, last, attr.style_id());
    });
}

// The id of a cell's own style with the settings applied over it.
uint16_t applied_id(style_manager_t& styles, uint16_t own, const style_settings_t& settings)
{
    // The present style of the id is the base, so the settings are added to what the cell has
    // rather than replacing it.
    style_settings_t cell = styles.get_style_by_id(own);
    cell.apply_cell_settings(settings);
    // The answer may be refused, and every caller checks for that before storing it.
    return styles.apply_style(cell);
}

// The id a cell takes where a styled row crosses a styled column: its own style, or else what
// the two lines give it, becomes a style of its own.
uint16_t crossing_id(style_manager_t& styles, uint16_t own, uint16_t row_id, uint16_t col_id)
{
    // A cell with an own style keeps that style as its base; an unstyled one takes the row and
    // column combination, so the crossing turns an inherited look into a stored own id.
    return applied_id(styles, own,
                      own != no_style ? styles.get_style_by_id(own) : detail::line_style(styles, row_id, col_id));
}

// What a row style works out for rows taking the same settings, kept from row to row: the new
// line id for each former one, the new cell id for each former own id.
struct row_share_ids {
    // The settings every row of the group takes, already cut to one row's cell share by the
    // caller.
    style_settings_t share;
    // Keyed by a row's former line id, so rows that shared a style get one new registered style.
    detail::style_id_memo line{};
    // Keyed by a cell's former own id; for example, every cell at id 7 applies the share to style
    // 7 only once.
    detail::style_id_memo cells{};
};

// The row takes the settings: its line style, the cells of the columns holding cells or styles,
// and the cells where a styled column crosses it. Crossings are kept in crossed by their own,
// row and column ids.
void style_row(Table& table, int32_t row, row_share_ids& ids, detail::style_id_memo& crossed)
{
    style_manager_t& styles = *table.get_style_manager();
    detail::row_attr_t attr = table.get_row_attr_(row);
    // The memo runs the lambda only for a former line id it has not seen yet.
    const uint16_t line_id = ids.line.get(attr.style_id(), no_style, [&] {
        style_settings_t line = styles.get_style_by_id(attr.style_id());
        line.apply_range_settings(ids.share);
        return styles.apply_style(line);
    });
    // On refusal the row attribute is left untouched.
    if (line_id != refused) {
        attr.set_style_id(line_id);
        table.set_row_attr_(row, row, attr);
    }

    // Only columns holding cells or styles are visited; no column is created for this step.
    table.columns().for_each_holding_column([&](Column& column) {
        const uint16_t own = column.get_style_id(row);
        const uint16_t id = ids.cells.get(own, no_style, [&] { return applied_id(styles, own, ids.share); });
        if (id != refused)
            column.set_style_id(row, id);
    });

    // Where a styled column crosses the row, the combination becomes the cell's own style.
    const uint16_t row_id = table.get_row_attr_(row).style_id();
    // The row id is read back after the update above, so crossings combine with the new line
    // style, or with the old one when it was refused.
    for_each_styled_run(table.col_attrs(), [&](int first, int last, uint16_t col_id) {
        for (int col = first; col <= last; ++col) {
            // A crossing creates the column if needed, because the cell needs a store for its own
            // id.
            Column& column = table.create_column_if_not_exists(col);
            const uint16_t own = column.get_style_id(row);
            // Keyed by own, row and column id together; set_row_style shares this memo across all
            // rows of a range.
            const uint16_t id =
                crossed.get(own, row_id, col_id, [&] { return crossing_id(styles, own, row_id, col_id); });
            if (id != refused)
                column.set_style_id(row, id);
        }
    });
}

// The share a line of a region of lines receives: first, last or inner.
template <typename Edge>
style_settings_t region_share(const style_settings_t& settings, int line, int first, int last, Edge first_edge,
                              Edge last_edge, Edge inner)
{
    if (line == first)
        return (settings.*first_edge)();
    if (line == last)
        return (settings.*last_edge)();
    return (settings.*inner)();
}

using share_fn = style_settings_t (style_settings_t::*)() const;

// Drops the style of the lines first..last run by run, keeping their other bits.
template <typename Attr>
void clear_line_styles(segment_array<int, Attr>& attrs, int first, int last)
{
    struct piece {
        int lo, hi;
        Attr attr;
    };
    // Changes are gathered first and written after the walk, because set_value reshapes the run
    // vector that runs refers to.
    std::vector<piece> pieces;
    const auto& runs = attrs.elements();
    // search gives the run holding first; the walk stops at the first run that starts past last.
    for (auto at = static_cast<std::size_t>(attrs.search(first)); at < runs.size() && runs[at].start <= last; ++at) {
        if (runs[at].value.style_id() == no_style)
            continue;
        // A run ends just before the next one starts, and the last run ends at max_key; for
        // example, runs at 0 and 10 with first 3 and last 20 clear 3..9 and 10..20.
        const int end = at + 1 < runs.size() ? runs[at + 1].start - 1 : attrs.max_key();
        Attr attr = runs[at].value;
        // Only the style id is dropped; the attribute's other fields are written back as they
        // were.
        attr.set_style_id(no_style);
        pieces.push_back({std::max(first, runs[at].start), std::min(last, end), attr});
    }
    for (const piece& p : pieces)
        attrs.set_value(p.lo, p.hi, p.attr);
}

} // namespace

detail::row_attr_t Table::get_row_attr_(int32_t row) const
{
    // Out of range, a message is posted and a default-constructed attribute is returned.
    if (!valid_row(row)) {
        runtime_message::get().add_msg("Row out of range.");
        return {};
    }
    // search gives the index of the run holding the row; that run's value is the row's attribute.
    return m_row_attrs.elements()[static_cast<std::size_t>(m_row_attrs.search(row))].value;
}

detail::col_attr_t Table::get_col_attr_(int32_t col) const
{
    if (!valid_col(col)) {
        runtime_message::get().add_msg("Column out of range.");
        return {};
    }
    return m_col_attrs.elements()[static_cast<std::size_t>(m_col_attrs.search(col))].value;
}

void Table::set_row_attr_(int32_t first, int32_t last, detail::row_attr_t attr)
{
    // Both ends must be valid; one value then replaces the whole span first..last.
    if (!valid_row(first) || !valid_row(last)) {
        runtime_message::get().add_msg("Row out of range.");
        return;
    }
    m_row_attrs.set_value(first, last, attr);
}

void Table::set_col_attr_(int32_t first, int32_t last, detail::col_attr_t attr)
{
    if (!valid_col(first) || !valid_col(last)) {
        runtime_message::get().add_msg("Column out of range.");
        return;
    }
    m_col_attrs.set_value(first, last, attr);
}

void Table::set_cell_style(int32_t row, int32_t col, const style_settings_t& settings)
{
    if (!valid_coord(row, col)) {
        runtime_message::get().add_msg("Invalid row or column.");
        return;
    }
    // written_column may give null, so reading the own id never creates a column.
    Column* column = m_columns->written_column(col);
    const uint16_t own = column ? column->get_style_id(row) : no_style;
    const uint16_t id = applied_id(*get_style_manager(), own, settings);
    // Settings that leave the cell as it is, a merge's among them, store nothing.
    if (id == refused || id == own)
        return;
    (column ? *column : create_column_if_not_exists(col)).set_style_id(row, id);
}

style_settings_t Table::get_cell_style(int32_t row, int32_t col) const
{
    if (!valid_coord(row, col))
        return {};
    // Any own id overrides the row and column styles; only 0 falls back to them.
    const Column* column = m_columns->get_column(col);
    const uint16_t id = column ? column->get_style_id(row) : no_style;
    if (id == no_style)
        return get_cell_style_from_row_col(row, col);
    return get_style_manager()->get_style_by_id(id);
}

style_settings_t Table::get_cell_style_from_row_col(int32_t row, int32_t col) const
{
    if (!valid_coord(row, col))
        return {};
    return detail::line_style(*get_style_manager(), get_row_attr_(row).style_id(), get_col_attr_(col).style_id());
}

void Table::set_row_style(int32_t row, const style_settings_t& settings)
{
    if (!valid_row(row))
        return;
    // A single row takes the interior-cell share of a one-row range, and its memos are fresh
    // because they serve only this row.
    row_share_ids ids{settings.internal_cell_on_single_row_settings()};
    detail::style_id_memo crossed;
    style_row(*this, row, ids, crossed);
}

void Table::set_col_style(int32_t col, const style_settings_t& settings)
{
    if (!valid_col(col)) {
        runtime_message::get().add_msg("Column out of range");
        return;
    }
    style_manager_t& styles = *get_style_manager();
    // This share goes only into the line style; the column's cells below get the full settings.
    const style_settings_t share = settings.internal_cell_on_single_col_settings();

    detail::col_attr_t attr = get_col_attr_(col);
    style_settings_t line = styles.get_style_by_id(attr.style_id());
    line.apply_range_settings(share);
    const uint16_t line_id = styles.apply_style(line);
    // On refusal the column attribute is left untouched.
    if (line_id != style_manager_t::invalid_style_id) {
        attr.set_style_id(line_id);
        set_col_attr_(col, col, attr);
    }

    // Only a column already written is touched here; none is created for this step.
    if (Column* column = m_columns->written_column(col))
        column->apply_style_to_non_default(settings);

    // Where a styled row crosses the column, the combination becomes the cell's own style, run by run.
    const uint16_t col_id = get_col_attr_(col).style_id();
    // The column id is read after the update above, so crossings combine with the new column
    // style.
    detail::style_id_memo crossed;
    for_each_styled_run(m_row_attrs, [&](int first, int last, uint16_t row_id) {
        // The column is created if missing; each own id in a styled row run is mapped, and own is
        // kept where the crossing is refused.
        create_column_if_not_exists(col).map_style_ids(first, last, [&](int, int, uint16_t own) {
            const uint16_t id =
                crossed.get(own, row_id, col_id, [&] { return crossing_id(styles, own, row_id, col_id); });
            return id == refused ? own : id;
        });
    });
}

void Table::set_row_style(int32_t first, int32_t last, const style_settings_t& settings)
{
    if (!valid_row(first) || !valid_row(last))
        return;
    // A single row takes set_row_style's single-row share, not the top edge.
    if (first == last) {
        set_row_style(first, settings);
        return;
    }
    if (last < first)
        std::swap(first, last);
    // The top, inner and bottom rows each keep the ids they work out for the rows after them.
    row_share_ids top{settings.top_on_row_region_settings().internal_cell_on_single_row_settings()};
    row_share_ids inner{settings.internal_on_row_region_settings().internal_cell_on_single_row_settings()};
    row_share_ids bottom{settings.bottom_on_row_region_settings().internal_cell_on_single_row_settings()};
    // One crossing memo serves all rows, since a crossing depends only on the own, row and column
    // ids.
    detail::style_id_memo crossed;
    style_row(*this, first, top, crossed);
    // With two rows this loop is empty: first takes the top share and last the bottom share.
    for (int32_t row = first + 1; row < last; ++row)
        style_row(*this, row, inner, crossed);
    style_row(*this, last, bottom, crossed);
}

void Table::set_col_style(int32_t first, int32_t last, const style_settings_t& settings)
{
    if (!valid_col(first) || !valid_col(last))
        return;
    // This test runs before the swap; a single column takes set_col_style's own single-column
    // share.
    if (first == last) {
        set_col_style(first, settings);
        return;
    }
    if (last < first)
        std::swap(first, last);
    // Each column gets the left, right or inner share, which set_col_style then cuts again to its
    // single-column interior share.
    for (int32_t col = first; col <= last; ++col)
        set_col_style(col, region_share<share_fn>(settings, col, first, last,
                                                  &style_settings_t::left_on_col_region_settings,
                                                  &style_settings_t::right_on_col_region_settings,
                                                  &style_settings_t::internal_on_col_region_settings));
}

style_settings_t Table::get_row_style(int32_t row) const
{
    if (!valid_row(row)) {
        runtime_message::get().add_msg("Row out of range.");
        return {};
    }
    return get_style_manager()->get_style_by_id(get_row_attr_(row).style_id());
}

style_settings_t Table::get_col_style(int32_t col) const
{
    if (!valid_col(col)) {
        runtime_message::get().add_msg("Column out of range.");
        return {};
    }
    return get_style_manager()->get_style_by_id(get_col_attr_(col).style_id());
}

void Table::remove_row_style(int32_t first, int32_t last)
{
    // A reversed pair is ignored, not swapped as in the setters; only line styles go, and cells
    // keep their own ids.
    if (!valid_row(first) || !valid_row(last) || first > last)
        return;
    clear_line_styles(m_row_attrs, first, last);
}

void Table::remove_col_style(int32_t first, int32_t last)
{
    if (!valid_col(first) || !valid_col(last) || first > last)
        return;
    clear_line_styles(m_col_attrs, first, last);
}

void Table::set_table_style(const style_settings_t& settings)
{
    // The whole table goes through column styles, so its leftmost and rightmost columns take the
    // edge shares.
    set_col_style(Limits::get().first_col, last_col(), settings);
}

void Table::set_range_style(const range_t& range, const style_settings_t& settings)
{
    // A range wholly outside the limits does nothing.
    const std::optional<range_box> cut = detail::clip_to_limits(range);
    if (!cut)
        return;
    const Limits& limits = Limits::get();
    const auto [r1, c1, r2, c2] = *cut;
    // The order of these tests matters: a range covering all rows becomes column styles even when
    // it also covers all columns.
    if (r1 == limits.first_row && r2 == limits.last_row) {
        set_col_style(c1, c2, settings);
    } else if (c1 == limits.first_col && c2 == limits.last_col) {
        set_row_style(r1, r2, settings);
    } else if (r1 == r2 && c1 == c2) {
        set_cell_style(r1, c1, settings);
    } else if (c1 == c2) {
        // Reached only with several rows in one column, which are split into top, inner and bottom
        // shares.
        style_column_rows_(c1, r1, r2, settings);
    } else if (r1 == r2) {
        // A single row splits into left, inner and right cells; for example, columns 2..4 give 2
        // left, 3 inner and 4 right.
        for (int col = c1; col <= c2; ++col)
            set_cell_style(r1, col, region_share<share_fn>(settings, col, c1, c2,
                                                          &style_settings_t::left_cell_on_single_row_settings,
                                                          &style_settings_t::right_cell_on_single_row_settings,
                                                          &style_settings_t::internal_cell_on_single_row_settings));
    } else {
        // A block: each column takes its column-region share, which style_column_rows_ then splits
        // into top, inner and bottom rows.
        for (int col = c1; col <= c2; ++col)
            style_column_rows_(col, r1, r2,
                               region_share<share_fn>(settings, col, c1, c2,
                                                      &style_settings_t::left_on_col_region_settings,
                                                      &style_settings_t::right_on_col_region_settings,
                                                      &style_settings_t::internal_on_col_region_settings));
    }
    resize_columns_();
}

void Table::style_column_rows_(int32_t col, int32_t first, int32_t last, const style_settings_t& settings)
{
    style_manager_t& styles = *get_style_manager();
    const style_settings_t top = settings.top_cell_on_single_col_settings();
    const style_settings_t inner = settings.internal_cell_on_single_col_settings();
    const style_settings_t bottom = settings.bottom_cell_on_single_col_settings();
    // A column never written has no style of its own anywhere: settings that leave no style
    // as it is need no store for it.
    if (!m_columns->written_column(col) &&
        std::ranges::all_of(std::array{&top, &inner, &bottom},
                            [&](const style_settings_t* share) { return applied_id(styles, no_style, *share) == no_style; }))
        return;
    Column& column = create_column_if_not_exists(col);
    // Each band gets a fresh memo, since the same own id maps differently under the top, inner and
    // bottom shares.
    const auto restyle = [&](int32_t from, int32_t to, const style_settings_t& share) {
        detail::style_id_memo applied;
        column.map_style_ids(from, to, [&](int, int, uint16_t own) {
            const uint16_t id = applied.get(own, no_style, [&] { return applied_id(styles, own, share); });
            // A refused style leaves the cell's own id as it was.
            return id == refused ? own : id;
        });
    };
    restyle(first, first, top);
    // With last equal to first + 1 there are no inner rows; for example, 3..6 gives top 3, inner
    // 4..5 and bottom 6.
    if (last > first + 1)
        restyle(first + 1, last - 1, inner);
    restyle(last, last, bottom);
}

style_settings_t Table::get_range_style(const range_t&, mixed_range_style&) const
{
    return {};
}

void Table::delete_range_style(const range_t& range)
{
    const std::optional<range_box> cut = detail::clip_to_limits(range);
    if (!cut)
        return;
    // Only columns already held in the box are visited; their own ids in the rows are cleared, and
    // row and column styles stay.
    detail::for_each_held_column(*m_columns, *cut, [&](Column& column, int32_t) {
        column.clear_range_style(cut->first_row, cut->last_row);
    });
    resize_columns_();
}

bool Table::set_default_style(const style_settings_t& settings)
{
    const uint16_t id = get_style_manager()->apply_style(settings);
    // A refused style returns false and keeps the former default id.
    if (id == style_manager_t::invalid_style_id)
        return false;
    m_default_style_id = id;
    return true;
}

style_settings_t Table::get_default_style() const
{
    return get_style_manager()->get_style_by_id(m_default_style_id);
}

void Table::set_default_style_id(uint16_t id)
{
    // An id the manager doesn't accept is ignored with no message.
    if (get_style_manager()->check_style_id(id))
        m_default_style_id = id;
}

void Table::set_default_font(const font_t& font)
{
    // The font goes over the present default style; if the manager refuses the result, the default
    // stays as it was.
    style_settings_t settings = get_default_style();
    settings.set_font(font);
    set_default_style(settings);
}

font_t Table::get_default_font() const
{
    // Read from the style manager, not from the style that m_default_style_id names.
    return get_style_manager()->get_default_font();
}

} // namespace xq::mta
