/*
 * Implements style_settings_t. Each setter stores a part and raises its apply bit, and each
 * unapply call resets the part and clears its bit. A range's settings are built with
 * apply_range_settings, which also keeps the inner horizontal and vertical lines. The position
 * methods then split them through region_settings, which copies the non-border parts and maps each
 * side of a cell to a range side or inner line through a six-entry side_sources table matched with
 * region_targets.
 */
#include "mta/table/style/style_settings.h"

#include <array>
#include <optional>

namespace xq::mta {

// Entry i names the side of the range that is copied into side region_targets[i] of the cell, and
// nullopt leaves that side absent; a braced list shorter than six leaves the trailing entries
// nullopt.
struct style_settings_t::side_sources {
    std::array<std::optional<border_index>, 6> from;
};

namespace {

using bi = border_index;

// The sides a split cell receives, in the order of side_sources.
constexpr std::array<border_index, 6> region_targets = {bi::left,   bi::right,     bi::top,
                                                        bi::bottom, bi::horizontal, bi::vertical};

// True for any style whose enumerator lies from medium to thick inclusive, so the result follows
// the declaration order of border_style_enum.
bool is_thick(border_style_enum style)
{
    return style >= border_style_enum::medium && style <= border_style_enum::thick;
}

} // namespace

// Clearing the code makes the id the only source of the number format, even when a code was set
// before.
void style_settings_t::set_numfmt_id(int32_t id)
{
    m_numfmt_id = id;
    m_numfmt_code.clear();
    m_apply |= apply_numfmt;
}

// The id is left as it is, so a code set after an id is held beside it; the manager turns a code
// into an id only when the id is 0.
void style_settings_t::set_numfmt_code(std::string_view code)
{
    if (code.empty())
        return;
    m_numfmt_code.assign(code);
    m_apply |= apply_numfmt;
}

void style_settings_t::set_font(const font_t& font)
{
    m_font = font;
    m_apply |= apply_font;
}

void style_settings_t::set_fill(const fill_t& fill)
{
    m_fill = fill;
    m_apply |= apply_fill;
}

void style_settings_t::set_border(const border_t& border)
{
    m_border = border;
    m_apply |= apply_border;
}

void style_settings_t::set_alignment(const alignment_t& alignment)
{
    m_alignment = alignment;
    m_apply |= apply_alignment;
}

void style_settings_t::set_protection(const Protection& protection)
{
    m_protection = protection;
    m_apply |= apply_protection;
}

void style_settings_t::set_lock(bool locked)
{
    m_protection.locked = locked;
    m_apply |= apply_protection;
}

void style_settings_t::set_hidden(bool hidden)
{
    m_protection.hidden = hidden;
    m_apply |= apply_protection;
}

// The code becomes "General" rather than empty, so a record after this call differs from a default
// one under operator== and is not empty().
void style_settings_t::unapply_numfmt()
{
    m_numfmt_id = 0;
    m_numfmt_code = "General";
    m_apply &= ~uint64_t{apply_numfmt};
}

void style_settings_t::unapply_font()
{
    m_font = font_t();
    m_apply &= ~uint64_t{apply_font};
}

void style_settings_t::unapply_fill()
{
    m_fill = fill_t();
    m_apply &= ~uint64_t{apply_fill};
}

// Marking every side present makes apply_cell_settings copy all sides, default ones included, over
// the target's sides.
void style_settings_t::carry_every_group()
{
    m_apply |= apply_numfmt | apply_font | apply_fill | apply_border | apply_alignment | apply_protection;
    for (border_index which : all_border_sides)
        m_border.set(border_t::present_bit(which));
}

void style_settings_t::unapply_border()
{
    m_border = border_t();
    m_apply &= ~uint64_t{apply_border};
}

void style_settings_t::unapply_alignment()
{
    m_alignment = alignment_t();
    m_apply &= ~uint64_t{apply_alignment};
}

void style_settings_t::unapply_protection()
{
    m_protection.hidden = false;
    m_protection.locked = false;
    m_apply &= ~uint64_t{apply_protection};
}

bool style_settings_t::operator==(const style_settings_t& other) const
{
    return m_numfmt_id == other.m_numfmt_id && m_numfmt_code == other.m_numfmt_code && m_font == other.m_font &&
           m_fill == other.m_fill && m_border == other.m_border && m_alignment == other.m_alignment &&
           m_protection == other.m_protection && m_apply == other.m_apply &&
           m_quote_prefix == other.m_quote_prefix && m_pivot_button == other.m_pivot_button;
}

bool style_settings_t::empty() const
{
    return *this == style_settings_t();
}

bool style_settings_t::thick_top() const
{
    return is_thick(m_border.top.style);
}

bool style_settings_t::thick_bottom() const
{
    return is_thick(m_border.bottom.style);
}

// Marks the target side present and the border group applied, so later overlays and splits treat
// the copied side as set even when it holds default values.
void style_settings_t::take_side(border_index target, const border_t& from, border_index source)
{
    m_border.side(target) = from.side(source);
    m_border.set(border_t::present_bit(target));
    m_apply |= apply_border;
}

// A group is copied only when other's mask has its bit, and it goes through the setters so this
// record's bit rises too. set_numfmt_id clears the code, so when other holds id 0 with only a
// code, this record ends at id 0 with no code. The two flags are copied whatever the mask.
void style_settings_t::apply_outside_border__(const style_settings_t& other)
{
    if (other.m_apply & apply_numfmt)
        set_numfmt_id(other.m_numfmt_id);
    if (other.m_apply & apply_font)
        set_font(other.m_font);
    if (other.m_apply & apply_fill)
        set_fill(other.m_fill);
    if (other.m_apply & apply_alignment)
        set_alignment(other.m_alignment);
    if (other.m_apply & apply_protection)
        set_protection(other.m_protection);
    m_quote_prefix = other.m_quote_prefix;
    m_pivot_button = other.m_pivot_button;
}

// Direction flags are only added, never cleared: a record that already has diagonal_up and takes a
// diagonal_down diagonal ends with both.
void style_settings_t::apply_border_diagonal__(const style_settings_t& other)
{
    const border_t& from = other.m_border;
    if (!from.has(border_t::diagonal_present))
        return;
    if (from.has(border_t::diagonal_down))
        m_border.set(border_t::diagonal_down);
    if (from.has(border_t::diagonal_up))
        m_border.set(border_t::diagonal_up);
    take_side(bi::diagonal, from, bi::diagonal);
}

// Sides that other does not mark present keep this record's values, and the inner horizontal and
// vertical lines are never taken here.
void style_settings_t::apply_cell_settings(const style_settings_t& other)
{
    apply_outside_border__(other);
    if (!(other.m_apply & apply_border))
        return;
    for (border_index which : {bi::left, bi::right, bi::top, bi::bottom}) {
        if (other.m_border.is_present(which))
            take_side(which, other.m_border, which);
    }
    apply_border_diagonal__(other);
}

void style_settings_t::apply_range_settings(const style_settings_t& other)
{
    apply_cell_settings(other);
    if (!(other.m_apply & apply_border))
        return;
    for (border_index which : {bi::horizontal, bi::vertical}) {
        if (other.m_border.is_present(which))
            take_side(which, other.m_border, which);
    }
}

// result starts from a default record, not a copy, so its parent id is 0 and any number-format
// code is dropped. A source side that this record does not mark present leaves the target side
// absent.
style_settings_t style_settings_t::region_settings(const side_sources& sources) const
{
    style_settings_t result;
    result.apply_outside_border__(*this);
    if (!(m_apply & apply_border))
        return result;
    for (size_t i = 0; i < region_targets.size(); ++i) {
        const std::optional<border_index>& source = sources.from[i];
        if (source && m_border.is_present(*source))
            result.take_side(region_targets[i], m_border, *source);
    }
    result.apply_border_diagonal__(*this);
    return result;
}

// Sources in the order left, right, top, bottom, horizontal, vertical; none (or a source left
// out) keeps the side empty.

style_settings_t style_settings_t::top_cell_on_single_col_settings() const
{
    // Trace for a column of three cells: the top cell takes the range's top and gets the
    // horizontal line as its bottom; the internal cell gets the horizontal line on both; the
    // bottom cell gets it above and the range's bottom below.
    return region_settings({{bi::left, bi::right, bi::top, bi::horizontal, std::nullopt}});
}

style_settings_t style_settings_t::internal_cell_on_single_col_settings() const
{
    return region_settings({{bi::left, bi::right, bi::horizontal, bi::horizontal, std::nullopt}});
}

style_settings_t style_settings_t::bottom_cell_on_single_col_settings() const
{
    return region_settings({{bi::left, bi::right, bi::horizontal, bi::bottom, std::nullopt}});
}

style_settings_t style_settings_t::left_on_col_region_settings() const
{
    // The column's right side is the vertical line, and its horizontal line is kept so the column
    // can later be split again as a single column.
    return region_settings({{bi::left, bi::vertical, bi::top, bi::bottom, bi::horizontal}});
}

style_settings_t style_settings_t::internal_on_col_region_settings() const
{
    return region_settings({{bi::vertical, bi::vertical, bi::top, bi::bottom, bi::horizontal}});
}

style_settings_t style_settings_t::right_on_col_region_settings() const
{
    return region_settings({{bi::vertical, bi::right, bi::top, bi::bottom, bi::horizontal}});
}

style_settings_t style_settings_t::left_cell_on_single_row_settings() const
{
    return region_settings({{bi::left, bi::vertical, bi::top, bi::bottom, std::nullopt}});
}

style_settings_t style_settings_t::internal_cell_on_single_row_settings() const
{
    return region_settings({{bi::vertical, bi::vertical, bi::top, bi::bottom, std::nullopt}});
}

style_settings_t style_settings_t::right_cell_on_single_row_settings() const
{
    return region_settings({{bi::vertical, bi::right, bi::top, bi::bottom, std::nullopt}});
}

// A row of a region is styled as a single row, whose cells take the vertical line as their left
// and right sides; the row's share therefore keeps the region's vertical line, as a column's
// share keeps the horizontal one.
style_settings_t style_settings_t::top_on_row_region_settings() const
{
    return region_settings({{bi::left, bi::right, bi::top, bi::horizontal, std::nullopt, bi::vertical}});
}

style_settings_t style_settings_t::internal_on_row_region_settings() const
{
    return region_settings({{bi::left, bi::right, bi::horizontal, bi::horizontal, std::nullopt, bi::vertical}});
}

style_settings_t style_settings_t::bottom_on_row_region_settings() const
{
    return region_settings({{bi::left, bi::right, bi::horizontal, bi::bottom, std::nullopt, bi::vertical}});
}

} // namespace xq::mta
