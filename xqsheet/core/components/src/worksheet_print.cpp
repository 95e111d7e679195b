/*
 * Print and page-setup accessors for the worksheet, storing into m_data.print, m_data.setup and
 * m_data.header_and_footer. The fit-to-page flag lives in the active worktable's properties rather
 * than in the worksheet, so the page-fit and scale setters reach through m_active_worktable.
 * Invalid values are either refused with a false return or silently ignored, depending on the
 * setter.
 */
#include "xqsheet/core/components/include/worksheet.h"

#include <memory>

#include "common/include/runtime_message.h"
#include "common/include/text_caps.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

bool worksheet_t::print_gridlines() const noexcept
{
    // Gridlines print only when both the flag and its set marker are true.
    return m_data.print.gridLines && m_data.print.gridLinesSet;
}

void worksheet_t::set_print_gridlines(bool on) noexcept
{
    m_data.print.gridLines = on;
    // Turning gridlines off keeps the set marker, so print_gridlines then reports false from the
    // flag alone.
    if (on)
        m_data.print.gridLinesSet = true;
}

double worksheet_t::margin_value_(double value) noexcept
{
    // NaN as well: a margin is written out as a number.
    return value >= 0 ? value : 0;
}

bool worksheet_t::set_paper(std::int32_t id)
{
    // Accepts ids 1 to 118 only; anything else is refused and the current paper stays.
    if (id < 1 || id > 118)
        return refuse("No such paper id, please refer to the paper id in enum.h.");
    m_data.setup.paperSize = id;
    return true;
}

void worksheet_t::set_paper_size(double height, double width, std::int32_t unit) noexcept
{
    // Zeroes the paper id while storing an explicit height and width in the given unit.
    m_data.setup.paperSize = 0;
    m_data.setup.paperHeight = universal_measure{height, unit};
    m_data.setup.paperWidth = universal_measure{width, unit};
}

void worksheet_t::set_print_scale(std::int32_t scale) noexcept
{
    // A scale outside 10 to 400 is dropped silently; a valid scale clears fit-to-page only if the
    // worktable already has properties, without creating them.
    if (scale < 10 || scale > 400)
        return;
    m_data.setup.scale = scale;
    if (m_active_worktable && m_active_worktable->data().properties)
        m_active_worktable->data().properties->fitToPage = false;
}

bool worksheet_t::set_h_pages_fit(std::int32_t value)
{
    return store_pages_fit_(m_data.setup.fitToHeight, value);
}

bool worksheet_t::set_v_pages_fit(std::int32_t value)
{
    return store_pages_fit_(m_data.setup.fitToWidth, value);
}

bool worksheet_t::store_pages_fit_(std::int32_t& field, std::int32_t value)
{
    if (value < 0)
        return refuse("The number of pages to fit to cannot be negative (0 leaves that direction free).");
    // Zero is stored as is; any accepted value also turns fit-to-page on.
    field = value;
    set_fit_to_page_(true);
    return true;
}

bool worksheet_t::fit_to_page() const noexcept
{
    const sheet_prop* prop = m_active_worktable ? m_active_worktable->data().properties.get() : nullptr;
    return prop && prop->fitToPage;
}

void worksheet_t::set_fit_to_page_(bool on)
{
    // Without an active worktable nothing is recorded here, though store_pages_fit_ still returns
    // true.
    if (!m_active_worktable)
        return;
    std::unique_ptr<sheet_prop>& prop = m_active_worktable->data().properties;
    // Creates the properties on demand so the flag can be set.
    if (!prop)
        prop = std::make_unique<sheet_prop>();
    prop->fitToPage = on;
}

bool worksheet_t::set_page_header(std::string_view text)
{
    // Text over the header-footer cap is refused and leaves the current odd-page header unchanged.
    if (!within_cap(text, text_caps::header_footer, "A header or footer"))
        return false;
    m_data.header_and_footer.oddHeader = text;
    return true;
}

bool worksheet_t::set_page_footer(std::string_view text)
{
    if (!within_cap(text, text_caps::header_footer, "A header or footer"))
        return false;
    m_data.header_and_footer.oddFooter = text;
    return true;
}

} // namespace xq
