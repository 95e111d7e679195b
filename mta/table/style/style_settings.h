#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mta/table/style/alignment.h"
#include "mta/table/style/border.h"
#include "mta/table/style/fill.h"
#include "mta/table/style/font.h"
#include "mta/table/style/xf.h"

namespace xq::mta {

// One cell format as the library handles it before the style manager turns it into a cell
// style id: each part with its bit in the apply mask (apply_bits), plus the parent style and
// two flags. The parent id, the flags, copy_numfmt_id and copy_border never touch the mask.
class style_settings_t {
public:
    style_settings_t() = default;
    style_settings_t(const style_settings_t&) = default;
    style_settings_t(style_settings_t&&) = default;
    style_settings_t& operator=(const style_settings_t&) = default;
    style_settings_t& operator=(style_settings_t&&) = default;
    virtual ~style_settings_t() = default;

    void set_xfId(int32_t id) { m_xfId = id; }
    void set_numfmt_id(int32_t id);
    // An empty code is ignored; otherwise the id stays as it is.
    void set_numfmt_code(std::string_view code);
    void copy_numfmt_id(int32_t id) { m_numfmt_id = id; }
    void set_font(const font_t& font);
    void set_fill(const fill_t& fill);
    void set_border(const border_t& border);
    void copy_border(const border_t& border) { m_border = border; }
    void set_alignment(const alignment_t& alignment);
    void set_protection(const Protection& protection);
    void set_lock(bool locked);
    void set_hidden(bool hidden);
    void set_quote_pre(bool on) { m_quote_prefix = on; }
    void set_pivot_button(bool on) { m_pivot_button = on; }
    // The mask of a stored format, taken as it is when the format is read back into settings.
    void set_apply(uint64_t mask) { m_apply = mask; }
    // Every group applied and every border side present, whatever the mask said: settings taken
    // from a cell then make the cell they are applied to look as that one, a group without a
    // fill or a border included.
    void carry_every_group();

    void unapply_numfmt();
    void unapply_font();
    void unapply_fill();
    void unapply_border();
    void unapply_alignment();
    // Unlocked, not the default locked: the cell is explicitly left unprotected.
    void unapply_protection();

    int32_t get_xfId() const { return m_xfId; }
    int32_t get_numfmt_id() const { return m_numfmt_id; }
    std::string_view get_numfmt_code() const { return m_numfmt_code; }
    const font_t& get_font() const { return m_font; }
    const border_t& get_border() const { return m_border; }
    const fill_t& get_fill() const { return m_fill; }
    const alignment_t& get_alignment() const { return m_alignment; }
    const Protection& get_protection() const { return m_protection; }
    uint64_t get_apply() const { return m_apply; }
    bool quote_pre() const { return m_quote_prefix; }
    bool privot_button() const { return m_pivot_button; }

    // Modifiable parts; the mask is left as it is.
    font_t& font() { return m_font; }
    border_t& border() { return m_border; }
    fill_t& fill() { return m_fill; }
    alignment_t& alignment() { return m_alignment; }
    Protection& protection() { return m_protection; }

    // Everything but the parent id: a record whose only change is its parent is empty().
    bool operator==(const style_settings_t& other) const;
    bool empty() const;
    void init() { *this = style_settings_t(); }

    // The top (bottom) line is one of "medium" to "thick".
    bool thick_top() const;
    bool thick_bottom() const;

    // Overlay other's applied parts onto this record; only the border sides other marks
    // present are taken. The range form also takes the inner lines, for splitting later.
    void apply_cell_settings(const style_settings_t& other);
    void apply_range_settings(const style_settings_t& other);

    // The settings of one cell of a range whose settings this record holds, by its position
    // in the range. A cell's outer sides come from the range's outer sides or inner lines.
    style_settings_t top_cell_on_single_col_settings() const;
    style_settings_t internal_cell_on_single_col_settings() const;
    style_settings_t bottom_cell_on_single_col_settings() const;
    style_settings_t left_on_col_region_settings() const;
    style_settings_t internal_on_col_region_settings() const;
    style_settings_t right_on_col_region_settings() const;
    style_settings_t left_cell_on_single_row_settings() const;
    style_settings_t internal_cell_on_single_row_settings() const;
    style_settings_t right_cell_on_single_row_settings() const;
    style_settings_t top_on_row_region_settings() const;
    style_settings_t internal_on_row_region_settings() const;
    style_settings_t bottom_on_row_region_settings() const;

    // Every applied part of other but its border (the number format by id only).
    void apply_outside_border__(const style_settings_t& other);
    // Other's diagonal, when other marks it present.
    void apply_border_diagonal__(const style_settings_t& other);

private:
    // Sources of the left, right, top, bottom, horizontal and vertical sides of a split cell.
    struct side_sources;

    style_settings_t region_settings(const side_sources& sources) const;
    void take_side(border_index target, const border_t& from, border_index source);

    int32_t m_xfId = 0;
    int32_t m_numfmt_id = 0;
    std::string m_numfmt_code;
    font_t m_font;
    border_t m_border;
    fill_t m_fill;
    alignment_t m_alignment;
    Protection m_protection;
    bool m_quote_prefix = false;
    bool m_pivot_button = false;
    uint64_t m_apply = 0;
};

} // namespace xq::mta
