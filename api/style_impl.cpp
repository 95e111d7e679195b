/*
 * Keeps one style handle's settings behind its own mutex and lets C callers read and edit them
 * group by group. Setters check what they can outside the lock, turning public enum values into
 * model values through to_model and refusing bad sizes, names or ranges with a message; then they
 * edit a copy of one group (font, fill, alignment, border or protection) and store it back whole.
 * Getters answer under the same lock and map model values back through from_model. Number formats
 * are looked up in the table the workbook's worktables share, so those calls need a worktable to
 * exist.
 */
#include "api/style_impl.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "api/handle_frame.h"
#include "api/public_enums.h"
#include "api/workbook_impl.h"
#include "common/include/runtime_message.h"
#include "common/include/text_caps.h"
#include "mta/table/style/style_manager.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

namespace {

using mta::border_index;
using mta::border_t;
using mta::style_settings_t;

// ECMA-376 keeps downward text as 91 to 180; callers speak of -1 to -90 degrees.
constexpr int upright_limit = 90;
// The largest stored rotation: any request below -90 is stored as 180, which rotation() reads back
// as 90 - 180 = -90.
constexpr int downward_limit = 180;

// Copies one group of the settings, lets `edit` change it and stores it back, which turns the
// group's apply bit on; the group's other fields keep their values.
template <class Group, class Edit>
void edit_group(style_settings_t& settings, const Group& (style_settings_t::*get)() const,
                void (style_settings_t::*set)(const Group&), Edit edit)
{
    // The getter hands out a const reference, so the group is copied, edited and given back whole
    // through the setter, which is what turns the apply bit on.
    Group group = (settings.*get)();
    edit(group);
    (settings.*set)(group);
}

// Both bounds are inclusive; a size outside them is refused with a message naming the two caps,
// and callers then leave the settings untouched.
bool font_size_allowed(int size)
{
    if (size >= text_caps::min_font_size && size <= text_caps::max_font_size)
        return true;
    return refuse("A font size must lie between " + std::to_string(text_caps::min_font_size) + " and " +
                  std::to_string(text_caps::max_font_size) + " points.");
}

template <class Edit>
void edit_font(style_settings_t& settings, Edit edit)
{
    edit_group(settings, &style_settings_t::get_font, &style_settings_t::set_font, edit);
}

template <class Edit>
void edit_fill(style_settings_t& settings, Edit edit)
{
    edit_group(settings, &style_settings_t::get_fill, &style_settings_t::set_fill, edit);
}

template <class Edit>
void edit_alignment(style_settings_t& settings, Edit edit)
{
    edit_group(settings, &style_settings_t::get_alignment, &style_settings_t::set_alignment, edit);
}

template <class Edit>
void edit_border(style_settings_t& settings, Edit edit)
{
    edit_group(settings, &style_settings_t::get_border, &style_settings_t::set_border, edit);
}

template <class Edit>
void edit_protection(style_settings_t& settings, Edit edit)
{
    edit_group(settings, &style_settings_t::get_protection, &style_settings_t::set_protection, edit);
}

// A colour setter names the value alone; auto, indexed and tint stay as loaded.
void put_color(color_t& color, unsigned long value)
{
    color.set_rgb(value);
    color.set_theme(0);
}

unsigned long color_value(const color_t& color)
{
    // Only the RGB field is answered; a colour that a loaded file gave by theme or index reads as
    // whatever RGB value it carries.
    return static_cast<unsigned long>(color.rgb());
}

// The public border indexes: 0 to 5 one side each, 6 and 7 the diagonal in either direction,
// 8 the outline and 9 the two inner lines.
enum : int { diagonal_down_index = 6, diagonal_up_index = 7, outline_index = 8, inner_index = 9 };

// Index 8 touches these four sides in turn, each one marked present.
constexpr std::array<border_index, 4> outline_sides = {border_index::left, border_index::right, border_index::top,
                                                       border_index::bottom};
// Index 9 touches the horizontal and vertical inner lines.
constexpr std::array<border_index, 2> inner_sides = {border_index::horizontal, border_index::vertical};

// Calls `touch` for each plain side the index selects, with the side's present bit turned on.
template <class Touch>
void for_sides(border_t& border, int index, Touch touch)
{
    // The present bit is turned on for every touched side, whether or not it was on before.
    auto one = [&](border_index which) {
        touch(border.side(which));
        border.set(border_t::present_bit(which));
    };
    if (index == outline_index) {
        for (border_index which : outline_sides)
            one(which);
    } else if (index == inner_index) {
        for (border_index which : inner_sides)
            one(which);
    } else {
        // Indexes 0 to 5 are cast straight to border_index; callers have already checked the index
        // with to_model, and set_border and set_border_color send 6 and 7 elsewhere before they
        // get here.
        one(static_cast<border_index>(index));
    }
}

// The direction flag of a diagonal index, and the flag of the other direction.
std::pair<std::uint16_t, std::uint16_t> diagonal_flags(int index)
{
    // Index 6 gives {diagonal_down, diagonal_up}; every other index, 7 included, gives the same
    // pair the other way round.
    if (index == diagonal_down_index)
        return {border_t::diagonal_down, border_t::diagonal_up};
    return {border_t::diagonal_up, border_t::diagonal_down};
}

bool is_diagonal(int index)
{
    return index == diagonal_down_index || index == diagonal_up_index;
}

// The side a getter reads: the plain side, the diagonal while its direction is on, else none.
const mta::border_side* side_to_read(const border_t& border, int index)
{
    // A diagonal whose direction flag is off reads as no side, so its getter answers 0 even while
    // border.diagonal still holds a style shown by the other direction.
    if (is_diagonal(index))
        return border.has(diagonal_flags(index).first) ? &border.diagonal : nullptr;
    // The outline and inner indexes group several sides and have no single value to read.
    if (index == outline_index || index == inner_index)
        return nullptr;
    return &border.side(static_cast<border_index>(index));
}

// The workbook's one table of number formats, kept by the style manager its worktables share;
// the const lookup throws the workbook's own error when it has no worktable yet.
mta::style_manager_t& number_formats(workbook_t& workbook)
{
    // The result is discarded: this call comes first so that a workbook without a worktable ends
    // in the exception here rather than reaching the dereference on the next line.
    std::as_const(workbook).get_any_worktable();
    return *workbook.get_any_worktable()->get_style_manager();
}

} // namespace

iStyle_impl::iStyle_impl(iWorkbook_impl& workbook) : m_workbook(&workbook) {}

iStyle_impl::~iStyle_impl() = default;

// Null and over-long codes are refused before the lock; the table's answer is passed back as it
// is, and only a non-negative id is stored, together with the code itself.
int iStyle_impl::set_numfmt_code(const char* code)
{
    if (!code) {
        refuse("Number format code cannot be empty.");
        return -1;
    }
    if (!within_cap(code, text_caps::number_format, "A number format code"))
        return -1;
    return api::locked_call(m_contents->mutex, -1, [&] {
        const std::int32_t id = number_formats(*get_workbook__()).add_numfmt_code(code);
        if (id >= 0) {
            m_contents->settings.set_numfmt_id(id);
            m_contents->settings.set_numfmt_code(code);
        }
        return static_cast<int>(id);
    });
}

// The code is looked up by the stored id, so after set_numfmt_id this answers the table's code for
// that id; an empty code answers nullptr.
const char* iStyle_impl::numfmt_code() const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        // Built-in codes are literals and custom ones stay in place while they are in the table.
        const std::string_view code = number_formats(*get_workbook__()).get_numfmt_code(m_contents->settings.get_numfmt_id());
        return code.empty() ? nullptr : code.data();
    });
}

int iStyle_impl::numfmt_id() const
{
    return api::locked_call(m_contents->mutex, -1, [&] { return static_cast<int>(m_contents->settings.get_numfmt_id()); });
}

// The id must already be in the workbook's table, and a refused id leaves the style as it was;
// only the id is stored here.
bool iStyle_impl::set_numfmt_id(int id)
{
    return api::locked_call(m_contents->mutex, false, [&] {
        if (!number_formats(*get_workbook__()).has_numfmt_id(id))
            return refuse("No such number format ID.");
        m_contents->settings.set_numfmt_id(id);
        return true;
    });
}

// Both checks run before the lock and either one refuses the whole call, so a name with a size
// beyond the caps changes neither the name nor the size.
void iStyle_impl::set_font(const char* name, int size)
{
    if (!name) {
        refuse("Font name cannot be empty.");
        return;
    }
    // A size of 0 keeps the style's own.
    if (!within_cap(name, text_caps::font_name, "A font name") || (size != 0 && !font_size_allowed(size)))
        return;
    api::locked_call(m_contents->mutex, [&] {
        edit_font(m_contents->settings, [&](mta::font_t& font) {
            // Name and size go into one copy of the font group, so they are stored together in a
            // single step.
            font.name = name;
            if (size != 0)
                font.sz = size;
        });
    });
}

const char* iStyle_impl::font_name() const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr),
                            [&] { return m_contents->settings.get_font().name.c_str(); });
}

int iStyle_impl::font_size() const
{
    return api::locked_call(m_contents->mutex, -1, [&] { return static_cast<int>(m_contents->settings.get_font().sz); });
}

// Unlike set_font, 0 is no special value here: it is refused unless the lower cap allows it.
void iStyle_impl::set_font_size(int size)
{
    if (!font_size_allowed(size))
        return;
    api::locked_call(m_contents->mutex, [&] { edit_font(m_contents->settings, [&](mta::font_t& font) { font.sz = size; }); });
}

bool iStyle_impl::italic() const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_contents->settings.get_font().i; });
}

void iStyle_impl::set_italic(bool on)
{
    api::locked_call(m_contents->mutex, [&] { edit_font(m_contents->settings, [&](mta::font_t& font) { font.i = on; }); });
}

bool iStyle_impl::strikeout() const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_contents->settings.get_font().strike; });
}

void iStyle_impl::set_strikeout(bool on)
{
    api::locked_call(m_contents->mutex, [&] { edit_font(m_contents->settings, [&](mta::font_t& font) { font.strike = on; }); });
}

unsigned long iStyle_impl::font_color() const
{
    return api::locked_call(m_contents->mutex, 0UL, [&] { return color_value(m_contents->settings.get_font().color); });
}

void iStyle_impl::set_font_color(unsigned long color)
{
    api::locked_call(m_contents->mutex, [&] { edit_font(m_contents->settings, [&](mta::font_t& font) { put_color(font.color, color); }); });
}

bool iStyle_impl::bold() const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_contents->settings.get_font().b; });
}

void iStyle_impl::set_bold(bool on)
{
    api::locked_call(m_contents->mutex, [&] { edit_font(m_contents->settings, [&](mta::font_t& font) { font.b = on; }); });
}

VertAlignRunEnum iStyle_impl::font_vert_align() const
{
    // A model value without a public counterpart reads as vert_align_run's fallback.
    return api::locked_call(m_contents->mutex, static_cast<VertAlignRunEnum>(0), [&] {
        return static_cast<VertAlignRunEnum>(
            api::from_model(api::vert_align_run, static_cast<std::int32_t>(m_contents->settings.get_font().vertAlign)));
    });
}

void iStyle_impl::set_font_vert_align(VertAlignRunEnum align)
{
    // A value outside the enumeration posts to_model's refusal message and leaves the font as it
    // was.
    const auto value = api::to_model(api::vert_align_run, align);
    if (!value)
        return;
    api::locked_call(m_contents->mutex, [&] {
        edit_font(m_contents->settings, [&](mta::font_t& font) { font.vertAlign = static_cast<mta::v_align_run_enum>(*value); });
    });
}

UnderlineEnum iStyle_impl::underlined() const
{
    return api::locked_call(m_contents->mutex, static_cast<UnderlineEnum>(0), [&] {
        return static_cast<UnderlineEnum>(
            api::from_model(api::underline, static_cast<std::int32_t>(m_contents->settings.get_font().u)));
    });
}

void iStyle_impl::set_underline(UnderlineEnum underline)
{
    const auto value = api::to_model(api::underline, underline);
    if (!value)
        return;
    api::locked_call(m_contents->mutex, [&] {
        edit_font(m_contents->settings, [&](mta::font_t& font) { font.u = static_cast<mta::underline_enum>(*value); });
    });
}

BorderStyleEnum iStyle_impl::border(BorderIndexEnum index) const
{
    // An out-of-range index posts to_model's message and reads as 0; only the check matters here,
    // and the mapped value goes unused.
    if (!api::to_model(api::border_index, index))
        return static_cast<BorderStyleEnum>(0);
    return api::locked_call(m_contents->mutex, static_cast<BorderStyleEnum>(0), [&] {
        const mta::border_side* side = side_to_read(m_contents->settings.get_border(), index);
        // 0 is answered as it is, not through from_model, when there is no side to read.
        const int style = side ? api::from_model(api::border_style, static_cast<std::int32_t>(side->style)) : 0;
        return static_cast<BorderStyleEnum>(style);
    });
}

bool iStyle_impl::set_border(BorderIndexEnum index, BorderStyleEnum line)
{
    // Both enum checks run before the lock, so a refused value never touches the settings or their
    // apply bits.
    if (!api::to_model(api::border_index, index))
        return false;
    const auto model = api::to_model(api::border_style, line);
    if (!model)
        return false;
    const auto style = static_cast<mta::border_style_enum>(*model);
    const bool drawn = style != mta::border_style_enum::none;
    return api::locked_call(m_contents->mutex, false, [&] {
        edit_border(m_contents->settings, [&](border_t& border) {
            if (!is_diagonal(index)) {
                for_sides(border, index, [&](mta::border_side& side) { side.style = style; });
                return;
            }
            // Taking one direction off keeps the line while the other direction still shows it.
            const auto [own, other] = diagonal_flags(index);
            // Example: with both directions on and a thin line, set_border(6, none) keeps the thin
            // style, because up is still on, and only clears the down flag; a later set_border(7,
            // none) finds down off, so the style becomes none as well.
            if (drawn || !border.has(other))
                border.diagonal.style = style;
            // The direction flag is on exactly when the new style is not none.
            border.set(own, drawn);
            // diagonal_present is turned on even when both directions end up off.
            border.set(border_t::diagonal_present);
        });
        return true;
    });
}

unsigned long iStyle_impl::border_color(BorderIndexEnum index) const
{
    if (!api::to_model(api::border_index, index))
        return 0;
    return api::locked_call(m_contents->mutex, 0UL, [&] {
        const mta::border_side* side = side_to_read(m_contents->settings.get_border(), index);
        return side ? color_value(side->color) : 0UL;
    });
}

bool iStyle_impl::set_border_color(BorderIndexEnum index, unsigned long color)
{
    if (!api::to_model(api::border_index, index))
        return false;
    return api::locked_call(m_contents->mutex, false, [&] {
        edit_border(m_contents->settings, [&](border_t& border) {
            if (!is_diagonal(index)) {
                for_sides(border, index, [&](mta::border_side& side) { put_color(side.color, color); });
                return;
            }
            // Both directions share one diagonal colour, and colouring one turns its direction on
            // even if set_border never drew it.
            put_color(border.diagonal.color, color);
            border.set(diagonal_flags(index).first);
            border.set(border_t::diagonal_present);
        });
        return true;
    });
}

PatternTypeEnum iStyle_impl::fill_pattern() const
{
    return api::locked_call(m_contents->mutex, static_cast<PatternTypeEnum>(0), [&] {
        return static_cast<PatternTypeEnum>(
            api::from_model(api::pattern_type, static_cast<std::int32_t>(m_contents->settings.get_fill().patternType)));
    });
}

void iStyle_impl::set_fill_pattern(PatternTypeEnum pattern)
{
    const auto value = api::to_model(api::pattern_type, pattern);
    if (!value)
        return;
    api::locked_call(m_contents->mutex, [&] {
        edit_fill(m_contents->settings,
                  [&](mta::fill_t& fill) { fill.patternType = static_cast<mta::pattern_type_enum>(*value); });
    });
}

unsigned long iStyle_impl::pattern_fg_color() const
{
    return api::locked_call(m_contents->mutex, 0UL, [&] { return color_value(m_contents->settings.get_fill().fgColor); });
}

void iStyle_impl::set_pattern_fg_color(unsigned long color)
{
    api::locked_call(m_contents->mutex, [&] { edit_fill(m_contents->settings, [&](mta::fill_t& fill) { put_color(fill.fgColor, color); }); });
}

unsigned long iStyle_impl::pattern_bg_color() const
{
    return api::locked_call(m_contents->mutex, 0UL, [&] { return color_value(m_contents->settings.get_fill().bgColor); });
}

void iStyle_impl::set_pattern_bg_color(unsigned long color)
{
    api::locked_call(m_contents->mutex, [&] { edit_fill(m_contents->settings, [&](mta::fill_t& fill) { put_color(fill.bgColor, color); }); });
}

HAlignEnum iStyle_impl::align_h() const
{
    return api::locked_call(m_contents->mutex, static_cast<HAlignEnum>(0), [&] {
        return static_cast<HAlignEnum>(
            api::from_model(api::h_align, static_cast<std::int32_t>(m_contents->settings.get_alignment().horizontal)));
    });
}

void iStyle_impl::set_align_h(HAlignEnum align)
{
    const auto value = api::to_model(api::h_align, align);
    if (!value)
        return;
    api::locked_call(m_contents->mutex, [&] {
        edit_alignment(m_contents->settings, [&](mta::alignment_t& alignment) {
            alignment.horizontal = static_cast<mta::h_align_enum>(*value);
        });
    });
}

VAlignEnum iStyle_impl::align_v() const
{
    return api::locked_call(m_contents->mutex, static_cast<VAlignEnum>(0), [&] {
        return static_cast<VAlignEnum>(
            api::from_model(api::v_align, static_cast<std::int32_t>(m_contents->settings.get_alignment().vertical)));
    });
}

void iStyle_impl::set_align_v(VAlignEnum align)
{
    const auto value = api::to_model(api::v_align, align);
    if (!value)
        return;
    api::locked_call(m_contents->mutex, [&] {
        edit_alignment(m_contents->settings, [&](mta::alignment_t& alignment) {
            alignment.vertical = static_cast<mta::v_align_enum>(*value);
        });
    });
}

bool iStyle_impl::wrap() const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_contents->settings.get_alignment().wrapText; });
}

void iStyle_impl::set_wrap(bool on)
{
    api::locked_call(m_contents->mutex,
                     [&] { edit_alignment(m_contents->settings, [&](mta::alignment_t& alignment) { alignment.wrapText = on; }); });
}

int iStyle_impl::rotation() const
{
    return api::locked_call(m_contents->mutex, -1, [&] {
        const int stored = m_contents->settings.get_alignment().textRotation;
        // Stored values above 90 mean downward text: 135 reads as 90 - 135 = -45 and 91 as -1,
        // while 0 to 90 read unchanged.
        return stored > upright_limit ? upright_limit - stored : stored;
    });
}

void iStyle_impl::set_rotation(int degrees)
{
    // The mapping is done before the lock: 120 is cut to 90, -45 becomes 90 + 45 = 135, -90
    // becomes 180 and -100 is held at 180, and none of these raises a message.
    int stored = degrees;
    if (degrees > upright_limit)
        stored = upright_limit;
    else if (degrees < -upright_limit)
        stored = downward_limit;
    else if (degrees < 0)
        stored = upright_limit - degrees;
    api::locked_call(m_contents->mutex, [&] {
        edit_alignment(m_contents->settings, [&](mta::alignment_t& alignment) { alignment.textRotation = stored; });
    });
}

int iStyle_impl::indent() const
{
    return api::locked_call(m_contents->mutex, -1, [&] { return static_cast<int>(m_contents->settings.get_alignment().indent); });
}

void iStyle_impl::set_indent(int level)
{
    // Both ends are inclusive; a refused level leaves the alignment group untouched and does not
    // turn its apply bit on.
    if (level < 0 || level > text_caps::max_indent) {
        refuse("An indent must lie between 0 and " + std::to_string(text_caps::max_indent) + ".");
        return;
    }
    api::locked_call(m_contents->mutex,
                     [&] { edit_alignment(m_contents->settings, [&](mta::alignment_t& alignment) { alignment.indent = level; }); });
}

bool iStyle_impl::shrink_to_fit() const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_contents->settings.get_alignment().shrinkToFit; });
}

void iStyle_impl::set_shrink_to_fit(bool on)
{
    api::locked_call(m_contents->mutex, [&] {
        edit_alignment(m_contents->settings, [&](mta::alignment_t& alignment) { alignment.shrinkToFit = on; });
    });
}

bool iStyle_impl::locked() const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_contents->settings.get_protection().locked; });
}

void iStyle_impl::set_locked(bool on)
{
    api::locked_call(m_contents->mutex,
                     [&] { edit_protection(m_contents->settings, [&](mta::Protection& protection) { protection.locked = on; }); });
}

bool iStyle_impl::hidden() const
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_contents->settings.get_protection().hidden; });
}

void iStyle_impl::set_hidden(bool on)
{
    api::locked_call(m_contents->mutex,
                     [&] { edit_protection(m_contents->settings, [&](mta::Protection& protection) { protection.hidden = on; }); });
}

void iStyle_impl::unapply_numfmt()
{
    // The settings object decides what becomes of the group's fields; a later setter of the group
    // applies it again.
    api::locked_call(m_contents->mutex, [&] { m_contents->settings.unapply_numfmt(); });
}

void iStyle_impl::unapply_font()
{
    api::locked_call(m_contents->mutex, [&] { m_contents->settings.unapply_font(); });
}

void iStyle_impl::unapply_fill()
{
    api::locked_call(m_contents->mutex, [&] { m_contents->settings.unapply_fill(); });
}

void iStyle_impl::unapply_border()
{
    api::locked_call(m_contents->mutex, [&] { m_contents->settings.unapply_border(); });
}

void iStyle_impl::unapply_alignment()
{
    api::locked_call(m_contents->mutex, [&] { m_contents->settings.unapply_alignment(); });
}

void iStyle_impl::unapply_protection()
{
    api::locked_call(m_contents->mutex, [&] { m_contents->settings.unapply_protection(); });
}

void iStyle_impl::unapply_all()
{
    // Each group is unapplied under its own hold of the mutex, one after another, not in one
    // locked step.
    unapply_numfmt();
    unapply_font();
    unapply_fill();
    unapply_border();
    unapply_alignment();
    unapply_protection();
}

workbook_t* iStyle_impl::get_workbook__() const
{
    // The model workbook behind the owning workbook handle; number-format calls reach the shared
    // table through it.
    return m_workbook->get_workbook();
}

const iStyle_impl* iStyle_impl::checked_for(const iStyle* style, const iWorkbook_impl& workbook)
{
    // The registry is asked first, so the pointer is cast only once it is known as a live style
    // handle.
    if (!api::handle_registry::get().holds(style, api::handle_kind::style)) {
        runtime_message::get().add_msg("Invalid or released handle.");
        return nullptr;
    }
    const auto* held = static_cast<const iStyle_impl*>(style);
    // A style of another workbook handle is refused; make_run in the rich-text code relies on this
    // check before it copies the style's font.
    if (held->m_workbook != &workbook) {
        runtime_message::get().add_msg("Style belongs to another document.");
        return nullptr;
    }
    return held;
}

mta::style_settings_t iStyle_impl::copy_settings() const
{
    // The copy is taken under the lock, so a caller gets settings that no setter is halfway
    // through, and then works on them without holding the lock.
    std::lock_guard lock(m_contents->mutex);
    return m_contents->settings;
}

void iStyle_impl::replace_settings(const mta::style_settings_t& settings)
{
    // Every group is replaced at once, apply bits included, under the lock.
    std::lock_guard lock(m_contents->mutex);
    m_contents->settings = settings;
}

// A handle the workbook handle did not make (a worktable's scratch style) only starts afresh.
// Once the workbook handle has taken it back, this object is gone.
void iStyle_impl::release()
{
    const api::release_call call;
    try {
        // Nothing after this call touches a member, since on true this object no longer exists; on
        // false the settings become a default-constructed style_settings_t.
        if (!m_workbook->release_istyle(this))
            replace_settings(mta::style_settings_t());
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
    }
}

} // namespace xq
