#include "xqsheet/core/components/include/worksheet.h"

#include "common/include/runtime_message.h"

namespace xq {

namespace {

double not_negative(double value) noexcept
{
    return value < 0 ? 0 : value;
}

void store_at_least(std::int32_t& field, std::int32_t value, std::int32_t least) noexcept
{
    if (value >= least)
        field = value;
}

} // namespace

bool worksheet_t::print_gridlines() const noexcept
{
    return m_data.print.gridLines && m_data.print.gridLinesSet;
}

void worksheet_t::set_print_gridlines(bool on) noexcept
{
    m_data.print.gridLines = on;
    if (on)
        m_data.print.gridLinesSet = true;
}

void worksheet_t::set_left_margin(double value) noexcept
{
    m_data.margins.left = not_negative(value);
}

void worksheet_t::set_right_margin(double value) noexcept
{
    m_data.margins.right = not_negative(value);
}

void worksheet_t::set_top_margin(double value) noexcept
{
    m_data.margins.top = not_negative(value);
}

void worksheet_t::set_bottom_margin(double value) noexcept
{
    m_data.margins.bottom = not_negative(value);
}

void worksheet_t::set_header_margin(double value) noexcept
{
    m_data.margins.header = not_negative(value);
}

void worksheet_t::set_footer_margin(double value) noexcept
{
    m_data.margins.footer = not_negative(value);
}

bool worksheet_t::set_paper(std::int32_t id)
{
    if (id < 1 || id > 118)
        return refuse("No such paper id, please refer to the paper id in enum.h.");
    m_data.setup.paperSize = id;
    return true;
}

void worksheet_t::set_paper_size(double height, double width, std::int32_t unit) noexcept
{
    m_data.setup.paperSize = 0;
    m_data.setup.paperHeight = universal_measure{height, unit};
    m_data.setup.paperWidth = universal_measure{width, unit};
}

void worksheet_t::set_print_scale(std::int32_t scale) noexcept
{
    if (scale >= 10 && scale <= 400)
        m_data.setup.scale = scale;
}

void worksheet_t::set_print_copies(std::int32_t value) noexcept
{
    store_at_least(m_data.setup.copies, value, 1);
}

void worksheet_t::set_first_page_number(std::int32_t value) noexcept
{
    store_at_least(m_data.setup.firstPageNumber, value, 1);
}

void worksheet_t::set_h_pages_fit(std::int32_t value) noexcept
{
    store_at_least(m_data.setup.fitToHeight, value, 1);
}

void worksheet_t::set_v_pages_fit(std::int32_t value) noexcept
{
    store_at_least(m_data.setup.fitToWidth, value, 1);
}

void worksheet_t::set_h_print_dpi(std::int32_t value) noexcept
{
    store_at_least(m_data.setup.horizontalDpi, value, 72);
}

void worksheet_t::set_v_print_dpi(std::int32_t value) noexcept
{
    store_at_least(m_data.setup.verticalDpi, value, 72);
}

} // namespace xq
