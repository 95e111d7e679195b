#pragma once

#include "xqcells/enum.h"

namespace xq {

// One detached cell format, edited field by field and applied to cells, rows, columns or named styles.
// Code built against this class depends on the order of its operations.
class iStyle {
public:
    virtual int set_numfmt_code(const char* code) = 0;
    virtual const char* numfmt_code() const = 0;
    virtual int numfmt_id() const = 0;
    virtual bool set_numfmt_id(int id) = 0;
    virtual void set_font(const char* name, int size) = 0;
    virtual const char* font_name() const = 0;
    virtual int font_size() const = 0;
    virtual void set_font_size(int size) = 0;
    virtual bool italic() const = 0;
    virtual void set_italic(bool on) = 0;
    virtual bool strikeout() const = 0;
    virtual void set_strikeout(bool on) = 0;
    virtual unsigned long font_color() const = 0;
    virtual void set_font_color(unsigned long color) = 0;
    virtual bool bold() const = 0;
    virtual void set_bold(bool on) = 0;
    virtual VertAlignRunEnum font_vert_align() const = 0;
    virtual void set_font_vert_align(VertAlignRunEnum align) = 0;
    virtual UnderlineEnum underlined() const = 0;
    virtual void set_underline(UnderlineEnum underline) = 0;
    virtual BorderStyleEnum border(BorderIndexEnum index) const = 0;
    virtual bool set_border(BorderIndexEnum index, BorderStyleEnum line) = 0;
    virtual unsigned long border_color(BorderIndexEnum index) const = 0;
    virtual bool set_border_color(BorderIndexEnum index, unsigned long color) = 0;
    virtual PatternTypeEnum fill_pattern() const = 0;
    virtual void set_fill_pattern(PatternTypeEnum pattern) = 0;
    virtual unsigned long pattern_fg_color() const = 0;
    virtual void set_pattern_fg_color(unsigned long color) = 0;
    virtual unsigned long pattern_bg_color() const = 0;
    virtual void set_pattern_bg_color(unsigned long color) = 0;
    virtual HAlignEnum align_h() const = 0;
    virtual void set_align_h(HAlignEnum align) = 0;
    virtual VAlignEnum align_v() const = 0;
    virtual void set_align_v(VAlignEnum align) = 0;
    virtual bool wrap() const = 0;
    virtual void set_wrap(bool on) = 0;
    virtual int rotation() const = 0;
    virtual void set_rotation(int degrees) = 0;
    virtual int indent() const = 0;
    virtual void set_indent(int level) = 0;
    virtual bool shrink_to_fit() const = 0;
    virtual void set_shrink_to_fit(bool on) = 0;
    virtual bool locked() const = 0;
    virtual void set_locked(bool on) = 0;
    virtual bool hidden() const = 0;
    virtual void set_hidden(bool on) = 0;
    virtual void unapply_numfmt() = 0;
    virtual void unapply_font() = 0;
    virtual void unapply_fill() = 0;
    virtual void unapply_border() = 0;
    virtual void unapply_alignment() = 0;
    virtual void unapply_protection() = 0;
    virtual void unapply_all() = 0;
    virtual void release() = 0;
    virtual ~iStyle() = default;
};

} // namespace xq
