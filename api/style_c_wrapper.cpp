#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

int style_set_numfmt(xq_style* style, const char* code)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->set_numfmt_code(code) : -1;
}

const char* style_numfmt_code(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->numfmt_code() : nullptr;
}

int style_numfmt_id(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->numfmt_id() : -1;
}

int style_set_numfmt_id(xq_style* style, int id)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->set_numfmt_id(id) ? 1 : 0;
}

void style_set_font(xq_style* style, const char* name, int size)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_font(name, size);
}

const char* style_font_name(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->font_name() : nullptr;
}

int style_font_size(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->font_size() : -1;
}

void style_set_font_size(xq_style* style, int size)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_font_size(size);
}

int style_italic(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->italic() ? 1 : 0;
}

void style_set_italic(xq_style* style, int on)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_italic(on != 0);
}

int style_strikeout(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->strikeout() ? 1 : 0;
}

void style_set_strikeout(xq_style* style, int on)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_strikeout(on != 0);
}

unsigned long style_font_color(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->font_color() : 0;
}

void style_set_font_color(xq_style* style, unsigned long color)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_font_color(color);
}

int style_bold(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->bold() ? 1 : 0;
}

void style_set_bold(xq_style* style, int on)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_bold(on != 0);
}

VertAlignRunEnum style_font_vert_align(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->font_vert_align() : static_cast<VertAlignRunEnum>(0);
}

void style_set_font_vert_align(xq_style* style, VertAlignRunEnum align)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_font_vert_align(align);
}

UnderlineEnum style_underlined(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->underlined() : static_cast<UnderlineEnum>(0);
}

void style_set_underline(xq_style* style, UnderlineEnum underline)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_underline(underline);
}

BorderStyleEnum style_border(xq_style* style, BorderIndexEnum index)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->border(index) : static_cast<BorderStyleEnum>(0);
}

int style_set_border(xq_style* style, BorderIndexEnum index, BorderStyleEnum line)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->set_border(index, line) ? 1 : 0;
}

unsigned long style_border_color(xq_style* style, BorderIndexEnum index)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->border_color(index) : 0;
}

int style_set_border_color(xq_style* style, BorderIndexEnum index, unsigned long color)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->set_border_color(index, color) ? 1 : 0;
}

PatternTypeEnum style_fill_pattern(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->fill_pattern() : static_cast<PatternTypeEnum>(0);
}

void style_set_fill_pattern(xq_style* style, PatternTypeEnum pattern)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_fill_pattern(pattern);
}

unsigned long style_pattern_fg_color(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->pattern_fg_color() : 0;
}

void style_set_pattern_fg_color(xq_style* style, unsigned long color)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_pattern_fg_color(color);
}

unsigned long style_pattern_bg_color(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->pattern_bg_color() : 0;
}

void style_set_pattern_bg_color(xq_style* style, unsigned long color)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_pattern_bg_color(color);
}

HAlignEnum style_align_h(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->align_h() : static_cast<HAlignEnum>(0);
}

void style_set_align_h(xq_style* style, HAlignEnum align)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_align_h(align);
}

VAlignEnum style_align_v(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->align_v() : static_cast<VAlignEnum>(0);
}

void style_set_align_v(xq_style* style, VAlignEnum align)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_align_v(align);
}

int style_wrap(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->wrap() ? 1 : 0;
}

void style_set_wrap(xq_style* style, int on)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_wrap(on != 0);
}

int style_rotation(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->rotation() : -1;
}

void style_set_rotation(xq_style* style, int degrees)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_rotation(degrees);
}

int style_indent(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle ? handle->indent() : -1;
}

void style_set_indent(xq_style* style, int level)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_indent(level);
}

int style_shrink_to_fit(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->shrink_to_fit() ? 1 : 0;
}

void style_set_shrink_to_fit(xq_style* style, int on)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_shrink_to_fit(on != 0);
}

int style_cell_locked(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->locked() ? 1 : 0;
}

void style_set_cell_locked(xq_style* style, int on)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_locked(on != 0);
}

int style_cell_hidden(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    return handle && handle->hidden() ? 1 : 0;
}

void style_set_cell_hidden(xq_style* style, int on)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->set_hidden(on != 0);
}

void style_unapply_numfmt(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->unapply_numfmt();
}

void style_unapply_font(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->unapply_font();
}

void style_unapply_border(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->unapply_border();
}

void style_unapply_fill(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->unapply_fill();
}

void style_unapply_alignment(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->unapply_alignment();
}

void style_unapply_protection(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->unapply_protection();
}

void style_release(xq_style* style)
{
    xq::iStyle* handle = xq::api::checked(style);
    if (handle)
        handle->release();
}

} // extern "C"
