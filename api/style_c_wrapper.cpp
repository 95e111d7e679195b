/*
 * Exposes a style handle to C callers: each function passes its handle and arguments to one iStyle
 * method through forward, along with the value to answer in place of the method's result. Flags
 * cross as int and become bool by testing against zero, so any nonzero value, 2 or -1 alike, turns
 * a setting on. Enum and colour values pass through as they are, and the implementation does the
 * checking.
 */
#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

int style_set_numfmt(xq_style* style, const char* code)
{
    // In iStyle_impl the answer is the code's id in the workbook's table, or a negative value when
    // the code is refused or the table does not add it.
    return xq::api::forward(style, -1, &xq::iStyle::set_numfmt_code, code);
}

const char* style_numfmt_code(xq_style* style)
{
    // A format whose code is empty also answers nullptr.
    return xq::api::forward(style, nullptr, &xq::iStyle::numfmt_code);
}

int style_numfmt_id(xq_style* style)
{
    return xq::api::forward(style, -1, &xq::iStyle::numfmt_id);
}

int style_set_numfmt_id(xq_style* style, int id)
{
    // The bool result arrives as 1 or 0, so 0 means the id was not taken, whatever the reason.
    return xq::api::forward(style, 0, &xq::iStyle::set_numfmt_id, id);
}

void style_set_font(xq_style* style, const char* name, int size)
{
    // A size of 0 changes only the name; any other size outside the font-size caps refuses the
    // whole call, so the name is not changed either.
    xq::api::forward(style, &xq::iStyle::set_font, name, size);
}

const char* style_font_name(xq_style* style)
{
    return xq::api::forward(style, nullptr, &xq::iStyle::font_name);
}

int style_font_size(xq_style* style)
{
    return xq::api::forward(style, -1, &xq::iStyle::font_size);
}

void style_set_font_size(xq_style* style, int size)
{
    xq::api::forward(style, &xq::iStyle::set_font_size, size);
}

int style_italic(xq_style* style)
{
    return xq::api::forward(style, 0, &xq::iStyle::italic);
}

void style_set_italic(xq_style* style, int on)
{
    xq::api::forward(style, &xq::iStyle::set_italic, on != 0);
}

int style_strikeout(xq_style* style)
{
    return xq::api::forward(style, 0, &xq::iStyle::strikeout);
}

void style_set_strikeout(xq_style* style, int on)
{
    xq::api::forward(style, &xq::iStyle::set_strikeout, on != 0);
}

unsigned long style_font_color(xq_style* style)
{
    // The colour reads as its RGB value alone, whether the style's colour came from a theme or an
    // index.
    return xq::api::forward(style, 0, &xq::iStyle::font_color);
}

void style_set_font_color(xq_style* style, unsigned long color)
{
    // Only the RGB value and the theme field change; auto, indexed and tint keep what was loaded.
    xq::api::forward(style, &xq::iStyle::set_font_color, color);
}

int style_bold(xq_style* style)
{
    return xq::api::forward(style, 0, &xq::iStyle::bold);
}

void style_set_bold(xq_style* style, int on)
{
    xq::api::forward(style, &xq::iStyle::set_bold, on != 0);
}

VertAlignRunEnum style_font_vert_align(xq_style* style)
{
    // A stored value without a public counterpart reads as the enumeration's fallback rather than
    // as an error.
    return xq::api::forward(style, static_cast<VertAlignRunEnum>(0), &xq::iStyle::font_vert_align);
}

void style_set_font_vert_align(xq_style* style, VertAlignRunEnum align)
{
    // A value outside VertAlignRunEnum is refused with a message naming the parameter, and the
    // font stays as it was.
    xq::api::forward(style, &xq::iStyle::set_font_vert_align, align);
}

UnderlineEnum style_underlined(xq_style* style)
{
    return xq::api::forward(style, static_cast<UnderlineEnum>(0), &xq::iStyle::underlined);
}

void style_set_underline(xq_style* style, UnderlineEnum underline)
{
    xq::api::forward(style, &xq::iStyle::set_underline, underline);
}

BorderStyleEnum style_border(xq_style* style, BorderIndexEnum index)
{
    // The outline index (8) and the inner index (9) read as 0, as does a diagonal whose direction
    // is off.
    return xq::api::forward(style, static_cast<BorderStyleEnum>(0), &xq::iStyle::border, index);
}

int style_set_border(xq_style* style, BorderIndexEnum index, BorderStyleEnum line)
{
    // Answers 1 when the line was set and 0 when the index or line style was refused; setting a
    // diagonal to none keeps its line while the other direction still shows it.
    return xq::api::forward(style, 0, &xq::iStyle::set_border, index, line);
}

unsigned long style_border_color(xq_style* style, BorderIndexEnum index)
{
    return xq::api::forward(style, 0, &xq::iStyle::border_color, index);
}

int style_set_border_color(xq_style* style, BorderIndexEnum index, unsigned long color)
{
    // Colouring a diagonal also turns that direction on.
    return xq::api::forward(style, 0, &xq::iStyle::set_border_color, index, color);
}

PatternTypeEnum style_fill_pattern(xq_style* style)
{
    return xq::api::forward(style, static_cast<PatternTypeEnum>(0), &xq::iStyle::fill_pattern);
}

void style_set_fill_pattern(xq_style* style, PatternTypeEnum pattern)
{
    xq::api::forward(style, &xq::iStyle::set_fill_pattern, pattern);
}

unsigned long style_pattern_fg_color(xq_style* style)
{
    return xq::api::forward(style, 0, &xq::iStyle::pattern_fg_color);
}

void style_set_pattern_fg_color(xq_style* style, unsigned long color)
{
    xq::api::forward(style, &xq::iStyle::set_pattern_fg_color, color);
}

unsigned long style_pattern_bg_color(xq_style* style)
{
    return xq::api::forward(style, 0, &xq::iStyle::pattern_bg_color);
}

void style_set_pattern_bg_color(xq_style* style, unsigned long color)
{
    xq::api::forward(style, &xq::iStyle::set_pattern_bg_color, color);
}

HAlignEnum style_align_h(xq_style* style)
{
    return xq::api::forward(style, static_cast<HAlignEnum>(0), &xq::iStyle::align_h);
}

void style_set_align_h(xq_style* style, HAlignEnum align)
{
    xq::api::forward(style, &xq::iStyle::set_align_h, align);
}

VAlignEnum style_align_v(xq_style* style)
{
    return xq::api::forward(style, static_cast<VAlignEnum>(0), &xq::iStyle::align_v);
}

void style_set_align_v(xq_style* style, VAlignEnum align)
{
    xq::api::forward(style, &xq::iStyle::set_align_v, align);
}

int style_wrap(xq_style* style)
{
    return xq::api::forward(style, 0, &xq::iStyle::wrap);
}

void style_set_wrap(xq_style* style, int on)
{
    xq::api::forward(style, &xq::iStyle::set_wrap, on != 0);
}

int style_rotation(xq_style* style)
{
    return xq::api::forward(style, -1, &xq::iStyle::rotation);
}

void style_set_rotation(xq_style* style, int degrees)
{
    // Values above 90 are cut to 90 and values below -90 to -90, with no message.
    xq::api::forward(style, &xq::iStyle::set_rotation, degrees);
}

int style_indent(xq_style* style)
{
    return xq::api::forward(style, -1, &xq::iStyle::indent);
}

void style_set_indent(xq_style* style, int level)
{
    xq::api::forward(style, &xq::iStyle::set_indent, level);
}

int style_shrink_to_fit(xq_style* style)
{
    return xq::api::forward(style, 0, &xq::iStyle::shrink_to_fit);
}

void style_set_shrink_to_fit(xq_style* style, int on)
{
    xq::api::forward(style, &xq::iStyle::set_shrink_to_fit, on != 0);
}

int style_cell_locked(xq_style* style)
{
    return xq::api::forward(style, 0, &xq::iStyle::locked);
}

void style_set_cell_locked(xq_style* style, int on)
{
    xq::api::forward(style, &xq::iStyle::set_locked, on != 0);
}

int style_cell_hidden(xq_style* style)
{
    return xq::api::forward(style, 0, &xq::iStyle::hidden);
}

void style_set_cell_hidden(xq_style* style, int on)
{
    xq::api::forward(style, &xq::iStyle::set_hidden, on != 0);
}

void style_unapply_numfmt(xq_style* style)
{
    // A later setter of the same group applies the group again, since storing a group turns its
    // apply bit on.
    xq::api::forward(style, &xq::iStyle::unapply_numfmt);
}

void style_unapply_font(xq_style* style)
{
    xq::api::forward(style, &xq::iStyle::unapply_font);
}

void style_unapply_border(xq_style* style)
{
    xq::api::forward(style, &xq::iStyle::unapply_border);
}

void style_unapply_fill(xq_style* style)
{
    xq::api::forward(style, &xq::iStyle::unapply_fill);
}

void style_unapply_alignment(xq_style* style)
{
    xq::api::forward(style, &xq::iStyle::unapply_alignment);
}

void style_unapply_protection(xq_style* style)
{
    xq::api::forward(style, &xq::iStyle::unapply_protection);
}

void style_release(xq_style* style)
{
    // A style made by the workbook handle is destroyed by this call; any other style handle only
    // has its settings reset and stays usable.
    xq::api::forward(style, &xq::iStyle::release);
}

} // extern "C"
