#pragma once

#include "xqcells/enum.h"

namespace xq {

/** One detached cell format, edited field by field and applied to cells, rows, columns or named styles.
 *  Code built against this class depends on the order of its operations. */
class iStyle {
public:
    /** \copydoc ::style_set_numfmt() */
    virtual int set_numfmt_code(const char* code) = 0;
    /** \copydoc ::style_numfmt_code() */
    virtual const char* numfmt_code() const = 0;
    /** \copydoc ::style_numfmt_id() */
    virtual int numfmt_id() const = 0;
    /** \copydoc ::style_set_numfmt_id() */
    virtual bool set_numfmt_id(int id) = 0;
    /** \copydoc ::style_set_font() */
    virtual void set_font(const char* name, int size) = 0;
    /** \copydoc ::style_font_name() */
    virtual const char* font_name() const = 0;
    /** \copydoc ::style_font_size() */
    virtual int font_size() const = 0;
    /** \copydoc ::style_set_font_size() */
    virtual void set_font_size(int size) = 0;
    /** \copydoc ::style_italic() */
    virtual bool italic() const = 0;
    /** \copydoc ::style_set_italic() */
    virtual void set_italic(bool on) = 0;
    /** \copydoc ::style_strikeout() */
    virtual bool strikeout() const = 0;
    /** \copydoc ::style_set_strikeout() */
    virtual void set_strikeout(bool on) = 0;
    /** \copydoc ::style_font_color() */
    virtual unsigned long font_color() const = 0;
    /** \copydoc ::style_set_font_color() */
    virtual void set_font_color(unsigned long color) = 0;
    /** \copydoc ::style_bold() */
    virtual bool bold() const = 0;
    /** \copydoc ::style_set_bold() */
    virtual void set_bold(bool on) = 0;
    /** \copydoc ::style_font_vert_align() */
    virtual VertAlignRunEnum font_vert_align() const = 0;
    /** \copydoc ::style_set_font_vert_align() */
    virtual void set_font_vert_align(VertAlignRunEnum align) = 0;
    /** \copydoc ::style_underlined() */
    virtual UnderlineEnum underlined() const = 0;
    /** \copydoc ::style_set_underline() */
    virtual void set_underline(UnderlineEnum underline) = 0;
    /** \copydoc ::style_border() */
    virtual BorderStyleEnum border(BorderIndexEnum index) const = 0;
    /** \copydoc ::style_set_border() */
    virtual bool set_border(BorderIndexEnum index, BorderStyleEnum line) = 0;
    /** \copydoc ::style_border_color() */
    virtual unsigned long border_color(BorderIndexEnum index) const = 0;
    /** \copydoc ::style_set_border_color() */
    virtual bool set_border_color(BorderIndexEnum index, unsigned long color) = 0;
    /** \copydoc ::style_fill_pattern() */
    virtual PatternTypeEnum fill_pattern() const = 0;
    /** \copydoc ::style_set_fill_pattern() */
    virtual void set_fill_pattern(PatternTypeEnum pattern) = 0;
    /** \copydoc ::style_pattern_fg_color() */
    virtual unsigned long pattern_fg_color() const = 0;
    /** \copydoc ::style_set_pattern_fg_color() */
    virtual void set_pattern_fg_color(unsigned long color) = 0;
    /** \copydoc ::style_pattern_bg_color() */
    virtual unsigned long pattern_bg_color() const = 0;
    /** \copydoc ::style_set_pattern_bg_color() */
    virtual void set_pattern_bg_color(unsigned long color) = 0;
    /** \copydoc ::style_align_h() */
    virtual HAlignEnum align_h() const = 0;
    /** \copydoc ::style_set_align_h() */
    virtual void set_align_h(HAlignEnum align) = 0;
    /** \copydoc ::style_align_v() */
    virtual VAlignEnum align_v() const = 0;
    /** \copydoc ::style_set_align_v() */
    virtual void set_align_v(VAlignEnum align) = 0;
    /** \copydoc ::style_wrap() */
    virtual bool wrap() const = 0;
    /** \copydoc ::style_set_wrap() */
    virtual void set_wrap(bool on) = 0;
    /** \copydoc ::style_rotation() */
    virtual int rotation() const = 0;
    /** \copydoc ::style_set_rotation() */
    virtual void set_rotation(int degrees) = 0;
    /** \copydoc ::style_indent() */
    virtual int indent() const = 0;
    /** \copydoc ::style_set_indent() */
    virtual void set_indent(int level) = 0;
    /** \copydoc ::style_shrink_to_fit() */
    virtual bool shrink_to_fit() const = 0;
    /** \copydoc ::style_set_shrink_to_fit() */
    virtual void set_shrink_to_fit(bool on) = 0;
    /** \copydoc ::style_cell_locked() */
    virtual bool locked() const = 0;
    /** \copydoc ::style_set_cell_locked() */
    virtual void set_locked(bool on) = 0;
    /** \copydoc ::style_cell_hidden() */
    virtual bool hidden() const = 0;
    /** \copydoc ::style_set_cell_hidden() */
    virtual void set_hidden(bool on) = 0;
    /** \copydoc ::style_unapply_numfmt() */
    virtual void unapply_numfmt() = 0;
    /** \copydoc ::style_unapply_font() */
    virtual void unapply_font() = 0;
    /** \copydoc ::style_unapply_fill() */
    virtual void unapply_fill() = 0;
    /** \copydoc ::style_unapply_border() */
    virtual void unapply_border() = 0;
    /** \copydoc ::style_unapply_alignment() */
    virtual void unapply_alignment() = 0;
    /** \copydoc ::style_unapply_protection() */
    virtual void unapply_protection() = 0;
    /** Leaves every group (number format, font, fill, border, alignment, protection) out of the style, so that applying it changes nothing. */
    virtual void unapply_all() = 0;
    /** \copydoc ::style_release() */
    virtual void release() = 0;

protected:
    /** Not for callers: a style is given back with release(). */
    virtual ~iStyle() = default;
};

} // namespace xq
