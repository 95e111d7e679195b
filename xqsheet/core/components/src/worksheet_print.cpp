#include "xqsheet/core/components/include/worksheet.h"

#include "common/include/runtime_message.h"

namespace xq {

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

void worksheet_t::store_at_least_(std::int32_t& field, std::int32_t value, std::int32_t least) noexcept
{
    if (value >= least)
        field = value;
}

double worksheet_t::margin_value_(double value) noexcept
{
    // NaN as well: a margin is written out as a number.
    return value >= 0 ? value : 0;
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

} // namespace xq
