#include "api/richtext_impl.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "api/handle_frame.h"
#include "api/style_impl.h"
#include "api/workbook_impl.h"
#include "common/include/runtime_message.h"
#include "common/include/text_caps.h"

namespace xq {

namespace {

// A run of the text with the style's whole font, or the empty font without a style; nothing for
// a text that is not UTF-8, or a style pointer that is no live style handle of the workbook,
// which would otherwise be read through (a font's theme colours belong to its own document).
std::optional<mta::rich_text_run> make_run(const char* text, iStyle* style, const iWorkbook_impl& workbook)
{
    if (!valid_utf8(text, "A rich text run"))
        return std::nullopt;
    mta::rich_text_run run;
    if (style) {
        const iStyle_impl* held = iStyle_impl::checked_for(style, workbook);
        if (!held)
            return std::nullopt;
        run.font = held->copy_settings().get_font();
    }
    run.text = text;
    return run;
}

// A run's size as a whole number of points, toward zero; 0 (which keeps the style's size) for a
// size no int holds.
int whole_points(double size)
{
    if (!(std::fabs(size) < static_cast<double>(std::numeric_limits<int>::max())))
        return 0;
    return static_cast<int>(size);
}

// No run has a negative number.
bool is_run(const mta::rich_text& text, int index)
{
    return index >= 0 && static_cast<std::uint64_t>(index) < text.size();
}

} // namespace

iRichtext_impl::iRichtext_impl(iWorkbook_impl& workbook) : m_workbook(&workbook) {}

iRichtext_impl::iRichtext_impl(iWorkbook_impl& workbook, mta::rich_text text) : m_workbook(&workbook)
{
    m_contents->text = std::move(text);
}

iRichtext_impl::~iRichtext_impl() = default;

int iRichtext_impl::segments_num() const
{
    return api::locked_call(m_contents->mutex, -1, [this] { return static_cast<int>(m_contents->text.size()); });
}

const char* iRichtext_impl::plain_text() const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [this]() -> const char* {
        const std::string_view joined = m_contents->text.get_string();
        // The view ends the value's own string buffer, so it is NUL-terminated.
        return joined.empty() ? nullptr : joined.data();
    });
}

const char* iRichtext_impl::text(int index, iStyle** style) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        if (!is_run(m_contents->text, index))
            return nullptr;
        const mta::rich_text_run& run = *m_contents->text.get_run(static_cast<std::uint64_t>(index));
        if (!style)
            return run.text.c_str();
        // The workbook handle's lock comes after this handle's.
        iStyle* made = m_workbook->get_named_style("normal");
        if (!made)
            return nullptr;
        made->set_font(run.font.name.c_str(), whole_points(run.font.sz));
        *style = made;
        return run.text.c_str();
    });
}

void iRichtext_impl::append(const char* text, iStyle* style)
{
    if (!text || !*text)
        return;
    api::locked_call(m_contents->mutex, [&] {
        if (auto run = make_run(text, style, *m_workbook))
            m_contents->text.append(*run);
    });
}

void iRichtext_impl::insert(int index, const char* text, iStyle* style)
{
    if (!text || !*text)
        return;
    api::locked_call(m_contents->mutex, [&] {
        auto run = make_run(text, style, *m_workbook);
        if (!run)
            return;
        if (is_run(m_contents->text, index))
            m_contents->text.insert(static_cast<std::uint64_t>(index), *run);
        else
            m_contents->text.append(*run);
    });
}

void iRichtext_impl::remove(int index)
{
    api::locked_call(m_contents->mutex, [&] {
        if (index < 0)
            runtime_message::get().add_msg("Sequence number error.");
        else
            m_contents->text.remove(static_cast<std::uint64_t>(index));
    });
}

void iRichtext_impl::modify(int index, const char* text, iStyle* style)
{
    if (!text || !*text)
        return;
    api::locked_call(m_contents->mutex, [&] {
        if (index < 0) {
            runtime_message::get().add_msg("Sequence number error.");
            return;
        }
        if (auto run = make_run(text, style, *m_workbook))
            m_contents->text.modify(static_cast<std::uint64_t>(index), *run);
    });
}

void iRichtext_impl::release()
{
    const api::release_call call;
    // A handle the workbook handle owned is destroyed in there: nothing of it may be touched after.
    if (m_workbook->release_irich_text(this))
        return;
    api::locked_call(m_contents->mutex, [this] { m_contents->text.init(); });
}

mta::rich_text iRichtext_impl::content() const
{
    std::lock_guard lock(m_contents->mutex);
    return m_contents->text;
}

} // namespace xq
