#include "api/style_impl.h"

#include <exception>

#include "api/not_built.h"
#include "api/workbook_impl.h"
#include "common/include/runtime_message.h"

namespace xq {

namespace {

constexpr const char* handle_name = "style handle";

} // namespace

iStyle_impl::iStyle_impl(iWorkbook_impl& workbook) : m_workbook(&workbook) {}

iStyle_impl::~iStyle_impl() = default;

int iStyle_impl::set_numfmt_code(const char*)
{
    api::report_not_built(handle_name, "set_numfmt_code");
    return -1;
}

const char* iStyle_impl::numfmt_code() const
{
    api::report_not_built(handle_name, "numfmt_code");
    return nullptr;
}

int iStyle_impl::numfmt_id() const
{
    api::report_not_built(handle_name, "numfmt_id");
    return -1;
}

bool iStyle_impl::set_numfmt_id(int)
{
    api::report_not_built(handle_name, "set_numfmt_id");
    return false;
}

void iStyle_impl::set_font(const char*, int)
{
    api::report_not_built(handle_name, "set_font");
}

const char* iStyle_impl::font_name() const
{
    api::report_not_built(handle_name, "font_name");
    return nullptr;
}

int iStyle_impl::font_size() const
{
    api::report_not_built(handle_name, "font_size");
    return -1;
}

void iStyle_impl::set_font_size(int)
{
    api::report_not_built(handle_name, "set_font_size");
}

bool iStyle_impl::italic() const
{
    api::report_not_built(handle_name, "italic");
    return false;
}

void iStyle_impl::set_italic(bool)
{
    api::report_not_built(handle_name, "set_italic");
}

bool iStyle_impl::strikeout() const
{
    api::report_not_built(handle_name, "strikeout");
    return false;
}

void iStyle_impl::set_strikeout(bool)
{
    api::report_not_built(handle_name, "set_strikeout");
}

unsigned long iStyle_impl::font_color() const
{
    api::report_not_built(handle_name, "font_color");
    return 0;
}

void iStyle_impl::set_font_color(unsigned long)
{
    api::report_not_built(handle_name, "set_font_color");
}

bool iStyle_impl::bold() const
{
    api::report_not_built(handle_name, "bold");
    return false;
}

void iStyle_impl::set_bold(bool)
{
    api::report_not_built(handle_name, "set_bold");
}

VertAlignRunEnum iStyle_impl::font_vert_align() const
{
    api::report_not_built(handle_name, "font_vert_align");
    return static_cast<VertAlignRunEnum>(0);
}

void iStyle_impl::set_font_vert_align(VertAlignRunEnum)
{
    api::report_not_built(handle_name, "set_font_vert_align");
}

UnderlineEnum iStyle_impl::underlined() const
{
    api::report_not_built(handle_name, "underlined");
    return static_cast<UnderlineEnum>(0);
}

void iStyle_impl::set_underline(UnderlineEnum)
{
    api::report_not_built(handle_name, "set_underline");
}

BorderStyleEnum iStyle_impl::border(BorderIndexEnum) const
{
    api::report_not_built(handle_name, "border");
    return static_cast<BorderStyleEnum>(0);
}

bool iStyle_impl::set_border(BorderIndexEnum, BorderStyleEnum)
{
    api::report_not_built(handle_name, "set_border");
    return false;
}

unsigned long iStyle_impl::border_color(BorderIndexEnum) const
{
    api::report_not_built(handle_name, "border_color");
    return 0;
}

bool iStyle_impl::set_border_color(BorderIndexEnum, unsigned long)
{
    api::report_not_built(handle_name, "set_border_color");
    return false;
}

PatternTypeEnum iStyle_impl::fill_pattern() const
{
    api::report_not_built(handle_name, "fill_pattern");
    return static_cast<PatternTypeEnum>(0);
}

void iStyle_impl::set_fill_pattern(PatternTypeEnum)
{
    api::report_not_built(handle_name, "set_fill_pattern");
}

unsigned long iStyle_impl::pattern_fg_color() const
{
    api::report_not_built(handle_name, "pattern_fg_color");
    return 0;
}

void iStyle_impl::set_pattern_fg_color(unsigned long)
{
    api::report_not_built(handle_name, "set_pattern_fg_color");
}

unsigned long iStyle_impl::pattern_bg_color() const
{
    api::report_not_built(handle_name, "pattern_bg_color");
    return 0;
}

void iStyle_impl::set_pattern_bg_color(unsigned long)
{
    api::report_not_built(handle_name, "set_pattern_bg_color");
}

HAlignEnum iStyle_impl::align_h() const
{
    api::report_not_built(handle_name, "align_h");
    return static_cast<HAlignEnum>(0);
}

void iStyle_impl::set_align_h(HAlignEnum)
{
    api::report_not_built(handle_name, "set_align_h");
}

VAlignEnum iStyle_impl::align_v() const
{
    api::report_not_built(handle_name, "align_v");
    return static_cast<VAlignEnum>(0);
}

void iStyle_impl::set_align_v(VAlignEnum)
{
    api::report_not_built(handle_name, "set_align_v");
}

bool iStyle_impl::wrap() const
{
    api::report_not_built(handle_name, "wrap");
    return false;
}

void iStyle_impl::set_wrap(bool)
{
    api::report_not_built(handle_name, "set_wrap");
}

int iStyle_impl::rotation() const
{
    api::report_not_built(handle_name, "rotation");
    return -1;
}

void iStyle_impl::set_rotation(int)
{
    api::report_not_built(handle_name, "set_rotation");
}

int iStyle_impl::indent() const
{
    api::report_not_built(handle_name, "indent");
    return -1;
}

void iStyle_impl::set_indent(int)
{
    api::report_not_built(handle_name, "set_indent");
}

bool iStyle_impl::shrink_to_fit() const
{
    api::report_not_built(handle_name, "shrink_to_fit");
    return false;
}

void iStyle_impl::set_shrink_to_fit(bool)
{
    api::report_not_built(handle_name, "set_shrink_to_fit");
}

bool iStyle_impl::locked() const
{
    api::report_not_built(handle_name, "locked");
    return false;
}

void iStyle_impl::set_locked(bool)
{
    api::report_not_built(handle_name, "set_locked");
}

bool iStyle_impl::hidden() const
{
    api::report_not_built(handle_name, "hidden");
    return false;
}

void iStyle_impl::set_hidden(bool)
{
    api::report_not_built(handle_name, "set_hidden");
}

void iStyle_impl::unapply_numfmt()
{
    api::report_not_built(handle_name, "unapply_numfmt");
}

void iStyle_impl::unapply_font()
{
    api::report_not_built(handle_name, "unapply_font");
}

void iStyle_impl::unapply_fill()
{
    api::report_not_built(handle_name, "unapply_fill");
}

void iStyle_impl::unapply_border()
{
    api::report_not_built(handle_name, "unapply_border");
}

void iStyle_impl::unapply_alignment()
{
    api::report_not_built(handle_name, "unapply_alignment");
}

void iStyle_impl::unapply_protection()
{
    api::report_not_built(handle_name, "unapply_protection");
}

void iStyle_impl::unapply_all()
{
    api::report_not_built(handle_name, "unapply_all");
}

workbook_t* iStyle_impl::get_workbook__() const
{
    return m_workbook->get_workbook();
}

// A handle the workbook handle did not make (a worktable's scratch style) only starts afresh.
// Once the workbook handle has taken it back, this object is gone.
void iStyle_impl::release()
{
    try {
        if (!m_workbook->release_istyle(this))
            m_settings.init();
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
    }
}

} // namespace xq
